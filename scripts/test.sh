#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (conformance tests
# against ../shared included when it is there), then builds and checks the Debian package.
# Arguments go to ctest; a run narrowed by them skips the package, which needs a release build.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
if [ $# -eq 0 ]; then ./scripts/check-package.sh; fi
