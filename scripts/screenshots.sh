#!/usr/bin/env bash
# Takes screenshots of the desktop program under a virtual X server, for a person to look at.
# The main window is started with a folder of invoices as argument and photographed after its batch.
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]
# Invoices come from ../shared/corpus when present, else from our own fixtures; they are copied to a
# scratch folder first, so the PDFs never land beside the originals. The settings go to a scratch file.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/out/screenshots}
program=$build/bin/vellumo
[ -x "$program" ] || { echo "missing $program (cmake --build build --target vellumo)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps.sh)" >&2; exit 1; }

mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

inbox=$scratch/Eingang
mkdir -p "$inbox"
corpus=$root/../shared/corpus/xml
if [ -d "$corpus" ]; then
  for f in ubl/xrts/business-standard/*.xml cii/xrts/business-standard/*.xml ubl/cen/examples/guide-example1.xml \
           ubl/peppol/examples/base-negative-inv-correction.xml; do
    for g in $corpus/$f; do [ -f "$g" ] && cp "$g" "$inbox/"; done
  done
  ls "$inbox" | head -n 14 >"$scratch/keep"
  (cd "$inbox" && ls | grep -vxF -f "$scratch/keep" | xargs -r rm --)
else
  cp "$root"/tests/fixtures/ui/*.xml "$inbox/"
fi
# One file that is no invoice, so the list also shows a failure.
printf '<Bestellung/>\n' >"$inbox/Bestellung & Co.xml"

# Runs the program with the given skin and arguments, waits until the batch has saved the settings
# (or a fixed time without arguments) and photographs the screen.
shoot() {
  local name=$1 skin=$2; shift 2
  local ini=$scratch/$name.ini
  printf '[Allgemein]\nDarstellung=%s\n' "$skin" >"$ini"
  local before; before=$(stat -c %Y "$ini")
  VELLUMO_CONFIG=$ini xvfb-run -a -s "-screen 0 1100x760x24" bash -c '
    ini=$1; before=$2; shot=$3; shift 3
    "$@" & pid=$!
    for i in $(seq 1 300); do
      sleep 0.2
      if [ $# -le 1 ] && [ "$i" -ge 10 ]; then break; fi
      if [ "$(stat -c %Y "$ini")" != "$before" ] || grep -q LetzterOrdner "$ini"; then sleep 0.8; break; fi
    done
    import -window root "$shot"
    kill $pid; wait $pid 2>/dev/null || true
  ' _ "$ini" "$before" "$out/$name.png" "$program" "$@"
  echo "$out/$name.png"
}

shoot main-empty Hell
shoot main-batch-light Hell "$inbox"
rm -f "$inbox"/*.pdf
shoot main-batch-dark Dunkel "$inbox"

# The settings and about dialogs in every colour scheme have their own script.
if [ -x "$root/scripts/screenshots-dialogs.sh" ] && [ "${1:-}" = "" ]; then "$root/scripts/screenshots-dialogs.sh"; fi
