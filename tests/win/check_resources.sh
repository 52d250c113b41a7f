#!/usr/bin/env bash
# The resources of the Windows program, in the build and in the portable zip
# (stripping must keep them):
#   bash tests/win/check_resources.sh [BUILD_DIR]     (default: $WIN_BUILD)
# Two icons, the program's (id 1, the one Explorer and the taskbar show) and
# the scenes' (id 2, the ".gvl" association's), each with an image for every
# size of the icon theme; the version information with this build's version
# and the French description; the manifest declaring per-monitor DPI
# awareness, no elevation and no UTF-8 code page. Needs no wine.
set -euo pipefail
build=$(cd "${1:-${WIN_BUILD:?usage: check_resources.sh BUILD_DIR, or WIN_BUILD set as tests/win/run.sh does}}" && pwd)

fail() {
  echo "check_resources: $*" >&2
  exit 1
}

version=$(sed -n 's/^version=//p' "$build/packaging/windows/package-info.txt")
zip=$build/Gravilune-$version-win64.zip
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip" gravilune.exe) || fail "no gravilune.exe in $zip"

# Each group icon's directory as windres prints it: "\020\020..." width and height, in octal.
sides='\020\020 \030\030 \040\040 \060\060 \100\100 \200\200 \000\000'
check_exe() {
  local exe=$1 rc
  rc=$(x86_64-w64-mingw32-windres -i "$exe" -O rc) || fail "windres cannot read the resources of $exe"
  for id in 1 2; do
    local group
    group=$(awk -v head="$id 14 /* RT_GROUP_ICON */" '$0 == head { on = 1 } on { print } on && /^END/ { exit }' <<<"$rc")
    [ -n "$group" ] || fail "$exe has no icon $id"
    local found
    found=$(grep -o '"\\[0-7]*\\[0-7]*' <<<"$group" | tr -d '"' | tr '\n' ' ')
    [ "$found" = "$sides " ] || fail "icon $id of $exe holds the sizes $found, not $sides"
  done
  for value in "ProductName\", \"Gravilune\"" "FileVersion\", \"$version\"" "ProductVersion\", \"$version\"" \
               "FileDescription\", \"Gravilune, laboratoire de physique\""; do
    grep -qF "VALUE \"$value" <<<"$rc" || fail "the version information of $exe lacks $value"
  done
  grep -qF "FILEVERSION ${version//./, }, 0" <<<"$rc" || fail "the file version of $exe is not $version"
  grep -q '^1 24 /\* RT_MANIFEST \*/' <<<"$rc" || fail "$exe has no manifest"
  for needle in PerMonitorV2 '""asInvoker""'; do
    grep -qF "$needle" <<<"$rc" || fail "the manifest of $exe lacks $needle"
  done
  ! grep -q activeCodePage <<<"$rc" || fail "the manifest of $exe sets the code page"
}
check_exe "$build/gravilune.exe"
check_exe "$unpacked/gravilune.exe"
echo "check_resources: the icons, version $version and the manifest are in gravilune.exe and in the zip's copy"
