#!/usr/bin/env bash
# Installs what is missing and builds the Debian package into build-package/
# (an optimised build of its own, without tests), then checks it with lintian.
# Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build-package
# Hardened as Debian builds its own packages; versioned by the commit count, so that apt
# installs each build over the one before.
bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DGRAVILUNE_TESTS=OFF -DGRAVILUNE_BENCH=OFF \
  -DGRAVILUNE_BUILD_VERSION="$(bash scripts/version.sh)" \
  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" >/dev/null
rm -f "$dir"/gravilune_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/gravilune_*.deb)
# Errors fail the build; warnings are shown.
lintian --fail-on error "$deb" >&2
echo "$deb"
