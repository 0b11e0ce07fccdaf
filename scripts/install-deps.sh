#!/usr/bin/env bash
# Installs everything Vellumo needs to build, test and look at its output on Debian 12.
# Safe to run again: apt-get skips what is present, the locale is generated only once.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev zlib1g-dev libssl-dev libfontconfig-dev liblcms2-dev
  libturbojpeg0-dev libpng-dev libqrencode-dev
  qt6-base-dev libgl-dev
  # fonts the PDFs and the window use
  fontconfig fonts-liberation2 fonts-dejavu-core
  # conformance checkers and tools that read our output back
  poppler-utils qpdf python3 python3-pikepdf python3-fonttools python3-lxml libxml2-utils
  # reads the payment QR codes back from rendered pages
  zbar-tools
  # benchmark script
  time bc
  # GUI tests and screenshots
  xvfb xauth imagemagick
  # locale-independence tests run under a German locale
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
