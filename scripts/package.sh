#!/usr/bin/env bash
# Installs what is missing and builds the Debian package into build-package/
# (an optimised build of its own, without tests), then checks it with lintian.
# Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build-package
bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DGRAVILUNE_TESTS=OFF -DGRAVILUNE_BENCH=OFF >/dev/null
rm -f "$dir"/gravilune_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/gravilune_*.deb)
# Errors fail the build; warnings are shown.
lintian --fail-on error "$deb" >&2
echo "$deb"
