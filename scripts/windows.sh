#!/usr/bin/env bash
# Cross-builds Gravilune for 64-bit Windows into build-windows/, installing what
# is missing (Debian's mingw-w64 compiler, wine for the tests, the installer
# tools): gravilune.exe, one static program that imports Windows' own DLLs
# only, then the portable zip and the installer when packaging/windows/ is there.
# The glyphs are baked from a native build in build-fontbake/, as for the page.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 msitools wixl

native=build-fontbake
out=build-windows

cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DGRAVILUNE_TESTS=OFF -DGRAVILUNE_BENCH=OFF >/dev/null
cmake --build "$native" -j"$(nproc)" --target gravilune_font_tables
tables=$(pwd)/$native/fontbake/baked/font_tables.cpp

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$(pwd)/scripts/windows-toolchain.cmake" \
  -DGRAVILUNE_FONT_TABLES="$tables" "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$(nproc)"

if [ -f packaging/windows/package.sh ]; then
  bash packaging/windows/package.sh "$out"
fi
echo "windows: $out/gravilune.exe ($(du -k "$out/gravilune.exe" | cut -f1) KB)"
