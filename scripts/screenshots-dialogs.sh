#!/usr/bin/env bash
# Takes pictures of the settings and the about dialog in every colour scheme under a virtual
# X server; they land in build/screenshots/dialogs/ (<scheme>-einstellungen.png, <scheme>-info.png).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target uiTestAppTheme
export VELLUMO_BINARY_DIR="$PWD/build"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bin/uiTestAppTheme dialogsTakeTheSkin
ls -1 build/screenshots/dialogs/*.png
