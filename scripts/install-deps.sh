#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; skips what is already there.
set -euo pipefail
pkgs=(
  cmake g++ make pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev qt6-image-formats-plugins qt6-svg-dev libjpeg62-turbo-dev libfontconfig-dev
  libqpdf-dev libcurl4-openssl-dev qt6-webengine-dev
  libpoppler-qt6-dev poppler-utils
  xvfb xauth x11-utils libxtst-dev python3-pyftpdlib python3-openssl desktop-file-utils
  fonts-dejavu-core fonts-liberation2 fonts-urw-base35
  fonts-lato fonts-open-sans fonts-ebgaramond fonts-linuxlibertine fonts-comic-neue fonts-cabin fonts-dancingscript fonts-lobster fonts-quicksand fonts-oldstandard
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
