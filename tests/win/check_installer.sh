#!/usr/bin/env bash
# The Windows packages of a cross build, under wine:
#   WINEPREFIX=PREFIX bash tests/win/check_installer.sh [BUILD_DIR]     (default: $WIN_BUILD)
# The portable zip holds the program, LISEZMOI.txt and the licences. The MSI
# installs silently for the current user; the installed program answers
# --version; the Start-menu shortcut, the ".gvl" association (the values the
# program itself writes), the installed folder's registry value and the entry
# of "Applications et fonctionnalités" are there; a scene saved by the installed
# program lands in Documents\Gravilune\Scenes. The silent uninstall takes all
# of that away and leaves the scene.
set -euo pipefail
build=$(cd "${1:-${WIN_BUILD:?usage: check_installer.sh BUILD_DIR, or WIN_BUILD set as tests/win/run.sh does}}" && pwd)
: "${WINEPREFIX:?WINEPREFIX must name a prepared wine prefix}"
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all}

fail() {
  echo "check_installer: $*" >&2
  [ -z "${installed:-}" ] || wine msiexec /x "$(winepath -w "$msi")" /qn >/dev/null 2>&1 || true
  exit 1
}

version=$(sed -n 's/^version=//p' "$build/packaging/windows/package-info.txt")
zip=$build/Gravilune-$version-win64.zip
msi=$build/Gravilune-$version-win64.msi
[ -f "$zip" ] || fail "$zip is missing"
[ -f "$msi" ] || fail "$msi is missing"

# ---- the portable zip: the files at its top, the version in LISEZMOI.txt
listing=$(cmake -E tar tf "$zip")
for f in gravilune.exe LISEZMOI.txt LICENCE.txt FONT-LICENSES.txt; do
  grep -qx "$f" <<<"$listing" || fail "the zip lacks $f (it holds: $(echo $listing))"
done
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
grep -q "Gravilune-$version-win64.msi" "$unpacked/LISEZMOI.txt" || fail "LISEZMOI.txt does not name this version's MSI"
grep -q "Documents.Gravilune.Scenes" "$unpacked/LISEZMOI.txt" || fail "LISEZMOI.txt does not say where scenes are kept"
[ -s "$unpacked/FONT-LICENSES.txt" ] || fail "FONT-LICENSES.txt is empty"

# ---- the user's folders in the prefix
win_var() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
appdata=$(win_var APPDATA)
localappdata=$(win_var LOCALAPPDATA)
documents=$(win_var USERPROFILE)\\Documents
# A fresh prefix links Documents to the real home folder: the scene saved here must stay in the prefix.
docs_unix=$(unix_path "$documents")
if [ -L "$docs_unix" ]; then
  rm "$docs_unix"
  mkdir -p "$docs_unix"
fi
install_dir="$localappdata\\Programs\\Gravilune"
shortcut=$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Gravilune.lnk")
scene="$documents\\Gravilune\\Scenes\\essai-installateur.gvl"

# The default value of KEY under HKCU as .reg text writes it, empty when the key is missing.
reg_default() {
  local out=$unpacked/key.reg
  rm -f "$out"
  wine reg export "HKCU\\$1" "$(winepath -w "$out")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$out" | tr -d '\r' |
    awk -v key="[HKEY_CURRENT_USER\\$1]" '$0 == key { inside = 1; next } /^\[/ { inside = 0 } inside && /^@=/ { print substr($0, 3) }'
}
reg_text() { printf '"%s"' "$(printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g')"; }
arp_entry() {
  for root in HKCU HKLM; do
    wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null | tr -d '\r' |
      grep -q "DisplayName *REG_SZ *Gravilune$" && return 0
  done
  return 1
}

# ---- install
wine msiexec /x "$(winepath -w "$msi")" /qn >/dev/null 2>&1 || true
installed=1
wine msiexec /i "$(winepath -w "$msi")" /qn || fail "the silent install failed (exit code $?)"

exe="$install_dir\\gravilune.exe"
[ -f "$(unix_path "$exe")" ] || fail "the program is not in $install_dir"
answer=$(wine "$exe" --version 2>/dev/null | tr -d '\r')
[ "$answer" != "${answer#Gravilune }" ] || fail "the installed program answered --version with: $answer"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
grep -aqi "gravilune.exe" "$shortcut" || fail "the shortcut does not start gravilune.exe"

expect_default() {
  local got
  got=$(reg_default "$1")
  [ "$got" = "$2" ] || fail "HKCU\\$1 holds ${got:-nothing}, not $2"
}
expect_association() {
  expect_default 'Software\Classes\.gvl' '"Gravilune.Scene"'
  expect_default 'Software\Classes\Gravilune.Scene' '"Scène Gravilune"'
  expect_default 'Software\Classes\Gravilune.Scene\DefaultIcon' "$(reg_text "$exe,1")"
  expect_default 'Software\Classes\Gravilune.Scene\shell\open\command' "$(reg_text "\"$exe\" \"%1\"")"
}
expect_association
wine reg query 'HKCU\Software\Gravilune' /v InstallDir 2>/dev/null | tr -d '\r' |
  grep -qF "REG_SZ    $install_dir\\" || fail "HKCU\\Software\\Gravilune InstallDir does not name $install_dir\\"
arp_entry || fail "no Gravilune entry among the installed applications"

# ---- a scene saved by the installed program
scene_unix=$(unix_path "$scene")
mkdir -p "$(dirname "$scene_unix")"
script=$unpacked/save.txt
printf 'save %s\n' "$scene" >"$script"
wine "$exe" --headless --script "$(winepath -w "$script")" >/dev/null 2>&1 || fail "the installed program could not save $scene"
[ -f "$scene_unix" ] || fail "no scene at $scene"
# The installed copy leaves the installer's association as it is.
expect_association

# ---- uninstall
wine msiexec /x "$(winepath -w "$msi")" /qn || fail "the silent uninstall failed (exit code $?)"
installed=
[ ! -e "$(unix_path "$install_dir")" ] || fail "$install_dir is still there"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
for key in 'Software\Classes\.gvl' 'Software\Classes\Gravilune.Scene' 'Software\Gravilune'; do
  ! wine reg query "HKCU\\$key" >/dev/null 2>&1 || fail "HKCU\\$key is still there"
done
! arp_entry || fail "Gravilune is still among the installed applications"
[ -f "$scene_unix" ] || fail "the uninstall removed the saved scene"
rm -f "$scene_unix"
echo "check_installer: $(basename "$zip") and $(basename "$msi") pass"
