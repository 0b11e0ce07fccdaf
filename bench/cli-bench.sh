#!/usr/bin/env bash
# Times vellumo-cli as a whole process with /usr/bin/time: a one-page invoice converted cold
# (with the compressed fonts in the disk cache, and once without it), a batch of corpus invoices
# with one and with two jobs, and a synthetic 1000-line invoice (time, CPU time and peak memory).
# Usage: bench/cli-bench.sh [CORPUS_FOLDER]   (default ../shared/corpus/xml)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${VELLUMO_CLI:-build/bin/vellumo-cli}   # another build to compare: VELLUMO_CLI=/path/vellumo-cli
corpus=${1:-../shared/corpus/xml}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELLUMO_CONFIG="$work/none.ini"   # absent: the built-in defaults
export XDG_CACHE_HOME="$work/cache"      # a disk cache of this run only

[ -x "$cli" ] || { echo "build/bin/vellumo-cli fehlt: erst bauen (cmake --build build --target vellumo-cli)" >&2; exit 1; }

measure() {  # label, then the command; prints wall seconds, CPU seconds and peak resident memory
  local label=$1; shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
  read -r wall user sys kb < <(tail -n 1 "$work/time")
  printf '%-40s %8.3f s %8.3f s CPU %8.1f MB\n' "$label" "$wall" "$(echo "$user + $sys" | bc -l)" \
    "$(echo "$kb / 1024" | bc -l)"
}

small=tests/fixtures/convert/invoice-cii.xml
"$cli" --output-dir "$work/warm" "$small" >/dev/null   # writes the colour profile and the disk cache once
for i in 1 2 3 4 5; do
  measure "one-page invoice, cold start #$i" "$cli" --overwrite --output-dir "$work/one" "$small"
done
VELLUMO_NO_DISK_CACHE=1 measure "one-page invoice, without disk cache" "$cli" --overwrite --output-dir "$work/one" "$small"

mapfile -t files < <(find "$corpus" -name '*.xml' | sort)
for jobs in 1 2; do
  rm -rf "$work/batch"
  measure "batch of ${#files[@]} files, --jobs $jobs" "$cli" --jobs "$jobs" --quiet --output-dir "$work/batch" "${files[@]}"
  read -r wall _ < <(tail -n 1 "$work/time")
  echo "  = $(echo "${#files[@]} / $wall" | bc -l | cut -d. -f1) invoices/s"
done

bench/make-large-invoice.py "$work/large.xml" 1000
measure "1000-line invoice" "$cli" --overwrite --output-dir "$work/large" "$work/large.xml"
bench/make-large-invoice.py "$work/huge.xml" 20000
measure "20000-line invoice" "$cli" --overwrite --output-dir "$work/huge" "$work/huge.xml"
echo "PDF sizes: one-page $(stat -c %s "$work"/one/*.pdf) B, 1000 lines $(stat -c %s "$work"/large/*.pdf) B, batch $(du -sb "$work/batch" | cut -f1) B"
