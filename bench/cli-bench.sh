#!/usr/bin/env bash
# Times vellumo-cli as a whole process with /usr/bin/time: a one-page invoice converted cold, a
# batch of corpus invoices with one and with two jobs, and synthetic invoices of 1,000, 5,000 and
# 20,000 lines (time, CPU time and peak memory, which should grow in step with the lines).
# Usage: bench/cli-bench.sh [CORPUS_FOLDER]   (default ../shared/corpus/xml)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${VELLUMO_CLI:-build/bin/vellumo-cli}   # another build to compare: VELLUMO_CLI=/path/vellumo-cli
corpus=${1:-../shared/corpus/xml}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELLUMO_CONFIG="$work/none.ini"   # absent: the built-in defaults

[ -x "$cli" ] || { echo "build/bin/vellumo-cli fehlt: erst bauen (cmake --build build --target vellumo-cli)" >&2; exit 1; }

measure() {  # label, then the command; prints wall seconds, CPU seconds and peak resident memory
  local label=$1; shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
  read -r wall user sys kb < <(tail -n 1 "$work/time")
  printf '%-40s %8.3f s %8.3f s CPU %8.1f MB\n' "$label" "$wall" "$(echo "$user + $sys" | bc -l)" \
    "$(echo "$kb / 1024" | bc -l)"
}

small=tests/fixtures/convert/invoice-cii.xml
for i in 1 2 3 4 5; do
  measure "one-page invoice, cold start #$i" "$cli" --overwrite --output-dir "$work/one" "$small"
done

mapfile -t files < <(find "$corpus" -name '*.xml' | sort)
for jobs in 1 2; do
  rm -rf "$work/batch"
  measure "batch of ${#files[@]} files, --jobs $jobs" "$cli" --jobs "$jobs" --quiet --output-dir "$work/batch" "${files[@]}"
  read -r wall _ < <(tail -n 1 "$work/time")
  echo "  = $(echo "${#files[@]} / $wall" | bc -l | cut -d. -f1) invoices/s"
done

for lines in 1000 5000 20000; do
  bench/make-large-invoice.py "$work/lines-$lines.xml" "$lines"
  measure "$lines-line invoice" "$cli" --overwrite --output-dir "$work/lines-$lines" "$work/lines-$lines.xml"
done
sizes=$(find "$work/batch" -name '*.pdf' -printf '%s\n' | sort -n)
median=$(echo "$sizes" | sed -n "$(( ($(echo "$sizes" | wc -l) + 1) / 2 ))p")
echo "PDF sizes: one-page $(stat -c %s "$work"/one/*.pdf) B, batch median $median B," \
  "1000 lines $(stat -c %s "$work"/lines-1000/*.pdf) B, batch $(du -sb "$work/batch" | cut -f1) B"
