#!/usr/bin/env bash
# Files through the Windows program's wide-character API, under wine: a scene
# saved and opened again at a path longer than 260 characters with accents and
# a character outside the ANSI code page; a read-only scene refused like any
# failed save and left whole; a stale temporary of a save whose writer is gone
# removed when the scene folder is read, a scene beside it kept; a script and a
# dump whose names are outside ASCII.
set -euo pipefail
exe="$WIN_BUILD/gravilune.exe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
report() { if [ "$1" = ok ]; then echo "PASS ${*:2}"; else echo "FAIL ${*:2}"; fail=1; fi; }
headless() { (cd "$work" && wine "$exe" --headless --seed 1 --script "$1" >/dev/null 2>"$work/err.txt"); }

# 4 levels of 70 characters: well past the old limit.
deep="$work"
for n in 1 2 3 4; do deep="$deep/Dossier $n des élèves de la classe de première — ωμέγα — $(printf 'x%.0s' $(seq 12))"; done
mkdir -p "$deep"
scene="$deep/Système ☄ très loin.gvl"
printf 'save %s\nopen %s\nframes 1\ndump long-dump.txt\n' "$scene" "$scene" >"$work/long.txt"
rc=0
headless long.txt || rc=$?
if [ "$rc" = 0 ] && [ -s "$scene" ] && grep -q '^sceneFile .*Système ☄ très loin.gvl$' "$work/long-dump.txt"; then
    report ok "a scene saved and opened again at a path of ${#scene} bytes"
else
    report no "long path: exit $rc, $(cat "$work/err.txt")"
fi

locked="$work/Verrouillée.gvl"
printf 'GVL read-only\n' >"$locked"
chmod 444 "$locked"
printf 'save %s\n' "$locked" >"$work/readonly.txt"
rc=0
headless readonly.txt || rc=$?
[ "$rc" = 2 ] && [ "$(cat "$locked")" = "GVL read-only" ] && report ok "a read-only scene is refused (exit 2) and left whole" ||
    report no "read-only scene: exit $rc, contents '$(cat "$locked")'"
chmod 644 "$locked"

scenes="$WIN_DOCUMENTS/Gravilune/Scenes"
rm -rf "$WIN_DOCUMENTS/Gravilune"
mkdir -p "$scenes"
stale="$scenes/.Vieille.gvl.4000000-0.tmp"  # no process of wine has such an id
printf 'half a scene' >"$stale"
cp "$scene" "$scenes/Gardée.gvl"
# Command 4 opens the Scenes window, which reads the folder.
# (The script and its dump have names outside ASCII too.)
printf 'cmd 4\nframes 2\ndump liste ☄.txt\n' >"$work/scènes ☄.txt"
rc=0
headless "scènes ☄.txt" || rc=$?
[ "$rc" = 0 ] && [ ! -e "$stale" ] && [ -e "$scenes/Gardée.gvl" ] && [ -s "$work/liste ☄.txt" ] &&
    report ok "a stale temporary is removed when the scene folder is read, the scene stays" ||
    report no "stale temporary: exit $rc, $(ls -a "$scenes" | tr '\n' ' ')"
rm -rf "$WIN_DOCUMENTS/Gravilune"
exit $fail
