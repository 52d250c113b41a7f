#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it without
# installing it on this machine: its files, that the desktop entry and the
# AppStream data validate, that its version grows with the commits and it
# recommends xdg-utils, that its declared dependencies cover every library
# the program loads and the fonts it opens, that apt could install it here, and
# that the program unpacked into a throwaway root starts headless, answers
# --version and leaves the user's desktop settings alone.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(bash scripts/package.sh | tail -n1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

echo "== package $deb"
root="$work/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
expected=(
  usr/bin/gravilune
  usr/share/applications/gravilune.desktop
  usr/share/mime/packages/gravilune.xml
  usr/share/metainfo/org.example.gravilune.metainfo.xml
  usr/share/man/man1/gravilune.1.gz
  usr/share/doc/gravilune/copyright
  usr/share/doc/gravilune/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/gravilune.png"
             "usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-gravilune-scene.png")
done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "missing /$f"; done
# The caches belong to the machine, rebuilt by the triggers of their own packages.
! dpkg-deb -c "$deb" | grep -E '(mimeinfo|icon-theme|mime)\.cache$' || fail "the package ships a cache file"
for size in 16 256; do
  file "$share/icons/hicolor/${size}x${size}/apps/gravilune.png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "the ${size} px icon is not a ${size} x ${size} RGBA PNG"
done

desktop-file-validate "$share/applications/gravilune.desktop"
grep -qx "Exec=/usr/bin/gravilune %f" "$share/applications/gravilune.desktop" || fail "Exec line"
appstreamcli validate --no-net "$share/metainfo/org.example.gravilune.metainfo.xml" >/dev/null
zcat "$share/man/man1/gravilune.1.gz" | groff -k -man -Tutf8 -ww -z 2>&1 | (! grep .) || fail "manual page warnings"

# Each commit's package must install over the one before: its version is the commit count's.
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "$(bash scripts/version.sh)" ] || fail "version $version, not $(bash scripts/version.sh)"
grep -Eq '(^|, )xdg-utils(,|$)' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks xdg-utils"

# Every library the program links must come from a package it depends on.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
has_dependency() { grep -Eq "(^|, )$1( |,|$)" <<<"$depends"; }
# The package that holds a file, whichever side of the /usr merge it was registered on.
owner() {
  local real
  real=$(readlink -f "$1")
  for path in "$1" "$real" "${1#/usr}" "${real#/usr}" "/usr$1" "/usr$real"; do
    dpkg -S "$path" 2>/dev/null | head -n1 | cut -d: -f1 && return
  done
  return 1
}
# The libraries the program names itself; theirs come with their own packages.
libs=$(ldd "$root/usr/bin/gravilune")
for needed in $(readelf -d "$root/usr/bin/gravilune" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  lib=$(awk -v n="$needed" '$1 == n && $3 ~ /^\// {print $3}' <<<"$libs")
  [ -n "$lib" ] || fail "$needed is not found"
  pkg=$(owner "$lib") || fail "no package holds $lib"
  case "$pkg" in libc6|libgcc-s1|libstdc++6) ;; *) has_dependency "$pkg" || fail "$lib comes from $pkg, not in Depends" ;; esac
done
for pkg in libsdl2-2.0-0 libfreetype6 libfontconfig1 libpng16-16 fonts-wine fonts-liberation2 fonts-liberation; do
  has_dependency "$pkg" || fail "Depends lacks $pkg"
done
apt-get install --simulate "./$deb" >/dev/null || fail "apt cannot install the package here"

echo "== installed program"
# The system's data folder as the package fills it, its entry naming the program where it was unpacked.
system="$work/system"
mkdir -p "$system/applications"
sed "s|^Exec=/usr/bin/|Exec=$root/usr/bin/|" "$share/applications/gravilune.desktop" >"$system/applications/gravilune.desktop"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_DIRS="$system:/usr/share"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
[ "$("$root/usr/bin/gravilune" --version)" = "Gravilune $(dpkg-deb -f "$deb" Version)" ] || fail "--version"
printf 'frames 3\nsave %s\nscreenshot %s\n' "$work/essai.gvl" "$work/essai.png" |
  "$root/usr/bin/gravilune" --headless --seed 1 --script - || fail "headless run"
file "$work/essai.png" | grep -q "PNG image data, 1280 x 772" || fail "headless screenshot"
# Its system entry opens scenes, so saving one wrote nothing into the user's home.
[ ! -e "$HOME/.local" ] && [ ! -e "$HOME/.config" ] || fail "the installed copy registered itself for the user"
echo "package check: all good"
