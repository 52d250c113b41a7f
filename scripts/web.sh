#!/usr/bin/env bash
# Builds Gravilune as a web page into build-web/, installing what is missing,
# and says how to serve it: index.html, its style sheet style-<hash>.css and its loader start-<hash>.js, the
# program as gravilune-<hash>.js and .wasm and, for engines without WebAssembly
# SIMD, gravilune-<hash>-nosimd.js and .wasm (<hash> from the files' contents,
# so a browser's cache never pairs files of two builds), favicon.png and
# FONT-LICENSES.txt; the web application's manifest, icons and service worker
# (sw.js, which keeps the files for use offline); beside them gravilune.html, the whole program in one file
# that runs when opened from the disk (a USB stick, a double-click). The fonts' glyphs and the favicon come from a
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
plain=build-web-cmake-nosimd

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
"$native/packaging/gravilune_desktop_files" --page-icons "$(pwd)/$site"

configure() {
  emcmake cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DGRAVILUNE_FONT_TABLES="$tables" "${@:2}" >/dev/null
}
configure "$wasm" -DGRAVILUNE_WEB_SIMD=ON
configure "$plain" -DGRAVILUNE_WEB_SIMD=OFF
cmake --build "$wasm" -j"$(nproc)" --target gravilune gravilune_single
cmake --build "$plain" -j"$(nproc)" --target gravilune

hash=$(cat "$wasm"/web/gravilune.js "$wasm"/web/gravilune.wasm "$plain"/web/gravilune.js "$plain"/web/gravilune.wasm \
  web/start.js web/style.css web/index.html web/sw.js web/manifest.webmanifest | sha256sum | cut -c1-12)
build=gravilune-$hash
cp "$wasm/web/gravilune.js" "$site/$build.js"
cp "$wasm/web/gravilune.wasm" "$site/$build.wasm"
cp "$plain/web/gravilune.js" "$site/$build-nosimd.js"
cp "$plain/web/gravilune.wasm" "$site/$build-nosimd.wasm"
sed "s/@GRAVILUNE_BUILD@/$build/" web/start.js >"$site/start-$hash.js"
cp web/style.css "$site/style-$hash.css"
sed -e "s/src=\"start.js\"/src=\"start-$hash.js\"/" -e "s/href=\"style.css\"/href=\"style-$hash.css\"/" web/index.html \
  >"$site/index.html"
cp "$(dirname "$tables")/FONT-LICENSES.txt" "$site/FONT-LICENSES.txt"
cp web/manifest.webmanifest "$site/"

# The service worker keeps every file the served page uses (not the single file, which is for the disk).
kept=$(cd "$site" && ls | grep -v '^gravilune\.html$' | sed 's/.*/"&"/' | paste -sd, -)
sed -e "s/@GRAVILUNE_HASH@/$hash/" -e "s/@GRAVILUNE_FILES@/$kept/" web/sw.js >"$site/sw.js"

# The single file: the page with its loader and the program inline (the WebAssembly
# in base64 inside the program's script), since a page opened from the disk may fetch nothing.
python3 scripts/web_single.py web/index.html web/start.js web/style.css "$wasm/web/gravilune_single.js" \
  "$site/favicon.png" "$site/gravilune.html"

echo "web: the page is in $site/ ($(du -sh "$site" | cut -f1)). Serve it with"
echo "    python3 -m http.server -d $site"
echo "and open http://localhost:8000/ in a browser."
