#!/usr/bin/env bash
# Packages the Windows program of a cross build (scripts/windows.sh runs it last):
#   bash packaging/windows/package.sh BUILD_DIR
# writes into BUILD_DIR
#   Gravilune-VERSION-win64.zip  the portable program: gravilune.exe, LISEZMOI.txt,
#                                LICENCE.txt and FONT-LICENSES.txt, to unzip anywhere;
#   Gravilune-VERSION-win64.msi  the per-user installer (gravilune.wxs), built with wixl.
# VERSION is the one the build put into the program's resources.
set -euo pipefail
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
resources=$build/packaging/windows
for f in "$build/gravilune.exe" "$resources/package-info.txt" "$resources/gravilune.ico" \
         "$resources/FONT-LICENSES.txt"; do
  if [ ! -f "$f" ]; then
    echo "package: $f is missing; build the program first (bash scripts/windows.sh)" >&2
    exit 1
  fi
done
bash scripts/setup.sh wixl binutils-mingw-w64-x86-64

info() { sed -n "s/^$1=//p" "$resources/package-info.txt"; }
version=$(info version)
holder=$(info holder)
# The version after this one, so that the installer also replaces a rebuild of its own version.
next=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }')
name=Gravilune-$version-win64

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# Notepad shows accents and line breaks of every Windows 10 release with a BOM and CRLF.
windows_text() { { printf '\357\273\277'; sed 's/\r$//; s/$/\r/' "$1"; } > "$2"; }

x86_64-w64-mingw32-strip -o "$stage/gravilune.exe" "$build/gravilune.exe"
sed "s/@VERSION@/$version/g" packaging/windows/LISEZMOI.txt > "$stage/lisezmoi.utf8"
windows_text "$stage/lisezmoi.utf8" "$stage/LISEZMOI.txt"
windows_text LICENSE "$stage/LICENCE.txt"
windows_text "$resources/FONT-LICENSES.txt" "$stage/FONT-LICENSES.txt"
rm "$stage/lisezmoi.utf8"

# Only this build's packages stay, so that nobody hands out an older one.
rm -f "$build"/Gravilune-*-win64.zip "$build"/Gravilune-*-win64.msi
# Files at the top of the archive: Windows' "Extraire tout" already makes the folder.
zip=$build/$name.zip
stamp=$(TZ=UTC git log -1 --format=%cd --date=format-local:'%Y-%m-%d %H:%M:%S UTC' 2>/dev/null || date -u '+%Y-%m-%d %H:%M:%S UTC')
(cd "$stage" && cmake -E tar cf "$zip" --format=zip --mtime="$stamp" \
   gravilune.exe LISEZMOI.txt LICENCE.txt FONT-LICENSES.txt)

msi=$build/$name.msi
cp "$resources/gravilune.ico" "$stage/"
wxs=$(pwd)/packaging/windows/gravilune.wxs
(cd "$stage" && wixl -a x64 -D Version="$version" -D NextVersion="$next" -D Manufacturer="$holder" -o "$msi" "$wxs")

size() { echo "$(( ($(stat -c %s "$1") + 1023) / 1024 )) KiB"; }
echo "package: $zip ($(size "$zip"))"
echo "package: $msi ($(size "$msi"))"
