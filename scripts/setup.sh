#!/usr/bin/env bash
# Installs the Debian packages Gravilune needs to build, run and test,
# only those that are missing. Safe to run again. Packages given as arguments
# (scripts/web.sh asks for emscripten) are installed the same way.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wine fonts-liberation2 fonts-liberation
  xvfb xauth openbox libxtst6
  xdg-utils libfile-mimeinfo-perl libglib2.0-bin shared-mime-info desktop-file-utils
  appstream lintian
  clang libclang-rt-14-dev clang-format
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
