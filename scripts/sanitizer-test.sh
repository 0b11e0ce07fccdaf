#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs the test suite there; any memory error or undefined behaviour fails
# the test that caused it. Arguments go to ctest (e.g. -LE conformance for the fast tests only).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLUMO_SANITIZE=ON \
  -DVELLUMO_BUILD_BENCH=OFF ${VELLUMO_SANITIZE_CMAKE_ARGS:-} >/dev/null
cmake --build build-sanitize -j"$(nproc)"
# Qt and fontconfig keep caches for the life of the process; those are not our leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" "$@"
