#!/usr/bin/env bash
# Installs what is missing, builds the command-line tool and converts the example invoices
# in examples/ into ZUGFeRD PDFs in out/.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vellumo-cli
# out/ holds only this script's results; starting afresh keeps a second run from adding " (3).pdf".
mkdir -p out
rm -f out/*.pdf
./build/bin/vellumo-cli --output-dir out examples/*.xml
