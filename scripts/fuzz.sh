#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs one of them on a copy of the
# corpus as seed: scripts/fuzz.sh loader|truetype [SECONDS] [more libFuzzer options].
# Findings (crash-*, leak-*, timeout-*) are written to build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:?usage: scripts/fuzz.sh loader|truetype [SECONDS] [libFuzzer options]}"
seconds="${2:-1200}"
shift $(( $# >= 2 ? 2 : 1 ))

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELLUMO_FUZZ=ON -DVELLUMO_BUILD_GUI=OFF -DVELLUMO_BUILD_TESTS=OFF -DVELLUMO_BUILD_BENCH=OFF >/dev/null

seeds="build-fuzz/seeds/$target"
mkdir -p "$seeds" "build-fuzz/findings/$target"
case "$target" in
  loader)
    cmake --build build-fuzz --target fuzz_invoice_loader
    # Our own fixtures and, when it is there, the third-party corpus beside the project.
    find tests/fixtures examples ../shared/corpus -name '*.xml' -size -2M -exec cp -t "$seeds" {} + 2>/dev/null || true
    program=build-fuzz/bin/fuzz_invoice_loader
    ;;
  truetype)
    cmake --build build-fuzz --target fuzz_truetype
    # The fonts installed on this machine, cut to their first 256 kB: the tables the reader needs
    # lie at the start, and small seeds keep the runs fast.
    find /usr/share/fonts -name '*.ttf' | head -n 40 | while read -r font; do
      head -c 262144 "$font" >"$seeds/$(basename "$font")"
    done
    program=build-fuzz/bin/fuzz_truetype
    ;;
  *) echo "unknown target: $target (loader or truetype)" >&2; exit 2 ;;
esac

# One process, one job: the machine is shared (and -jobs would send the log to ./fuzz-0.log).
# Inputs are capped at 1 MB, each run at 10 s.
exec "$program" -max_total_time="$seconds" -max_len=1048576 -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="build-fuzz/findings/$target/" "$@" "$seeds"
