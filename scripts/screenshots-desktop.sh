#!/usr/bin/env bash
# Photographs the main window under a virtual X server with a window manager, at the smallest
# width, the default size and 1920 px, light and dark, once while a long batch runs (progress bar)
# and once after it:  <scheme>-<width>-waehrend.png, <scheme>-<width>-danach.png
#   scripts/screenshots-desktop.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$build/screenshots/desktop}
program=$build/bin/vellumo
[ -x "$program" ] || { echo "missing $program (cmake --build build --target vellumo)" >&2; exit 1; }
for tool in xvfb-run openbox import; do
  command -v $tool >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A batch long enough to be seen running: our own invoices and those of the corpus, many times over.
inbox=$scratch/Eingang
mkdir -p "$inbox"
sources=("$root"/tests/fixtures/ui/*.xml)
corpus=$root/../shared/corpus/xml
[ -d "$corpus" ] && sources+=($(ls "$corpus"/ubl/xrts/business-standard/*.xml "$corpus"/cii/xrts/business-standard/*.xml 2>/dev/null | head -n 12))
for i in $(seq -w 1 12); do
  for f in "${sources[@]}"; do cp "$f" "$inbox/$i-$(basename "$f")"; done
done
printf '<Bestellung/>\n' >"$inbox/Bestellung & Co.xml"

shoot() {
  local scheme=$1 name=$2 width=$3 height=$4
  local ini=$scratch/$scheme-$name.ini
  printf '[Allgemein]\nDarstellung=%s\n[Fenster]\nLinks=0\nOben=0\nBreite=%s\nHoehe=%s\n' "$scheme" "$width" "$height" >"$ini"
  rm -f "$inbox"/*.pdf
  local stem; stem=$(echo "$scheme" | tr 'A-Z' 'a-z')-$name
  VELLUMO_CONFIG=$ini xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    ini=$1; during=$2; after=$3; shift 3
    openbox >/dev/null 2>&1 & wm=$!
    sleep 1
    "$@" & pid=$!
    sleep 2.5
    import -window root "$during"
    for i in $(seq 1 600); do
      sleep 0.2
      if grep -q LetzterOrdner "$ini"; then sleep 0.8; break; fi
    done
    import -window root "$after"
    kill $pid $wm; wait $pid 2>/dev/null || true
  ' _ "$ini" "$out/$stem-waehrend.png" "$out/$stem-danach.png" "$program" "$inbox"
  echo "$out/$stem-waehrend.png $out/$stem-danach.png"
}

for scheme in Hell Dunkel; do
  shoot $scheme minimal 200 640
  shoot $scheme standard 1040 700
  shoot $scheme 1920 1920 1040
done
