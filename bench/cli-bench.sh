#!/usr/bin/env bash
# Times vellumo-cli as a whole process with /usr/bin/time: a one-page invoice converted cold,
# a batch of corpus invoices with one and with two jobs, and a synthetic 1000-line invoice
# (time and peak memory). Usage: bench/cli-bench.sh [CORPUS_FOLDER]   (default ../shared/corpus/xml)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/bin/vellumo-cli
corpus=${1:-../shared/corpus/xml}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELLUMO_CONFIG="$work/none.ini"   # absent: the built-in defaults

[ -x "$cli" ] || { echo "build/bin/vellumo-cli fehlt: erst bauen (cmake --build build --target vellumo-cli)" >&2; exit 1; }

measure() {  # label, then the command; prints wall seconds and peak resident memory
  local label=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
  read -r wall kb <"$work/time"
  printf '%-34s %8.3f s %8.1f MB\n' "$label" "$wall" "$(echo "$kb / 1024" | bc -l)"
}

small=tests/fixtures/convert/invoice-cii.xml
"$cli" --output-dir "$work/warm" "$small" >/dev/null   # writes the colour profile once
for i in 1 2 3 4 5; do
  measure "one-page invoice, cold start #$i" "$cli" --overwrite --output-dir "$work/one" "$small"
done

mapfile -t files < <(find "$corpus" -name '*.xml' | sort)
for jobs in 1 2; do
  rm -rf "$work/batch"
  start=$(date +%s.%N)
  "$cli" --jobs "$jobs" --quiet --output-dir "$work/batch" "${files[@]}" >/dev/null || true
  end=$(date +%s.%N)
  echo "batch of ${#files[@]} files, --jobs $jobs: $(echo "$end - $start" | bc -l | cut -c1-6) s," \
       "$(echo "${#files[@]} / ($end - $start)" | bc -l | cut -d. -f1) invoices/s"
done

bench/make-large-invoice.py "$work/large.xml" 1000
measure "1000-line invoice" "$cli" --overwrite --output-dir "$work/large" "$work/large.xml"
