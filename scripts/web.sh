#!/usr/bin/env bash
# Builds Gravilune as a web page into build-web/ (index.html, gravilune.js,
# gravilune.wasm, favicon.png, FONT-LICENSES.txt), installing what is missing,
# and says how to serve it. The fonts' glyphs and the favicon come from a
# native build in build-fontbake/ (FreeType rendering baked into tables, the
# program's icon drawn by its own code); the page itself is built by Debian's
# emscripten in build-web-cmake/. Nothing is downloaded at build time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh emscripten

# Debian's emscripten finds its node modules there, whichever node comes first on PATH.
export NODE_PATH=/usr/share/nodejs

native=build-fontbake
site=build-web
wasm=build-web-cmake

cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DGRAVILUNE_TESTS=OFF -DGRAVILUNE_BENCH=OFF >/dev/null
cmake --build "$native" -j"$(nproc)" --target gravilune_font_tables gravilune_desktop_files
tables=$(pwd)/$native/fontbake/baked/font_tables.cpp

# Only what is served goes into the site folder.
rm -rf "$site"
mkdir -p "$site"
icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
"$native/packaging/gravilune_desktop_files" "$icons" gravilune
cp "$icons/icons/hicolor/32x32/apps/gravilune.png" "$site/favicon.png"

emcmake cmake -S . -B "$wasm" -DCMAKE_BUILD_TYPE=Release -DGRAVILUNE_FONT_TABLES="$tables" \
  -DGRAVILUNE_WEB_SITE="$(pwd)/$site" >/dev/null
cmake --build "$wasm" -j"$(nproc)"

echo "web: the page is in $site/ ($(du -sh "$site" | cut -f1)). Serve it with"
echo "    python3 -m http.server -d $site"
echo "and open http://localhost:8000/ in a browser."
