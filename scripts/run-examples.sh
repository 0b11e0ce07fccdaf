#!/usr/bin/env bash
# Installs what is missing, builds the command-line tool and converts the example invoices
# in examples/ into ZUGFeRD PDFs in out/.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vellumo-cli
mkdir -p out
./build/bin/vellumo-cli --output-dir out examples/*.xml
