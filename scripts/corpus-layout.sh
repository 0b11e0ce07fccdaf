#!/usr/bin/env bash
# Records what the renderer makes of every corpus invoice, so a layout change can be judged
# against the state before it:
#   scripts/corpus-layout.sh snapshot DIR       page count and `pdftotext -layout` text per invoice
#   scripts/corpus-layout.sh compare OLD NEW    lists every invoice whose record differs (exit 1 if any)
#   scripts/corpus-layout.sh pages DIR          pages per invoice: totals, and the short invoices
# The corpus is ../shared/corpus; the command-line tool is build/bin/vellumo-cli or $VELLUMO_CLI.
set -euo pipefail
cd "$(dirname "$0")/.."

corpus=../shared/corpus
cli=${VELLUMO_CLI:-build/bin/vellumo-cli}

snapshot() {
    local out=$1
    if [ ! -d "$corpus" ]; then
        echo "corpus-layout: $corpus not found, nothing recorded" >&2
        exit 2
    fi
    mkdir -p "$out"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    tail -n +2 "$corpus/MANIFEST.tsv" | while IFS=$'\t' read -r path _ _ _ _ _ lines _; do
        local name=${path//\//_}
        name=${name%.xml}
        rm -rf "${work:?}/pdf"
        mkdir -p "$work/pdf"
        if ! "$cli" --quiet --overwrite --output-dir "$work/pdf" "$corpus/$path" >"$work/log" 2>&1; then
            { echo "failed"; cat "$work/log"; } >"$out/$name.txt"
            continue
        fi
        local pdf
        pdf=$(find "$work/pdf" -name '*.pdf' | head -n 1)
        {
            echo "lines: $lines"
            echo "pages: $(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
            pdftotext -layout -enc UTF-8 "$pdf" -
        } >"$out/$name.txt"
    done
}

compare() {
    local old=$1 new=$2 changed=0
    for file in "$old"/*.txt; do
        local name
        name=$(basename "$file")
        if ! cmp -s "$file" "$new/$name"; then
            echo "changed: ${name%.txt}"
            changed=$((changed + 1))
        fi
    done
    echo "$(ls "$old"/*.txt | wc -l) invoices compared, $changed changed"
    [ "$changed" -eq 0 ]
}

pages() {
    local dir=$1
    awk '
        FNR == 1 { lines = $2 }
        FNR == 2 {
            n++; total += $2; count[$2]++
            if (lines <= 5) { short++; if ($2 == 1) shortOne++ }
        }
        END {
            printf "%d invoices, %d pages (%.2f per invoice)\n", n, total, total / n
            for (p in count) printf "  %d page(s): %d invoices\n", p, count[p]
            printf "invoices with 5 lines or fewer: %d, of them on one page: %d\n", short, shortOne
        }' "$dir"/*.txt
}

case "${1:-}" in
    snapshot) snapshot "$2" ;;
    compare) compare "$2" "$3" ;;
    pages) pages "$2" ;;
    *) sed -n '2,7p' "$0" >&2; exit 2 ;;
esac
