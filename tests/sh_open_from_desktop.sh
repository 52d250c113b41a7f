#!/usr/bin/env bash
# Opens a scene the way a desktop does, through the handler the program
# registered for the user: xdg-open with no desktop named (its generic path,
# the one of a bare window manager, which runs the Exec line's first word) and
# GIO (which follows the desktop-entry quoting rules, tried with a copy of the
# program in a folder whose name needs quotes). The started copy hands the file
# to a headless copy waiting on the same display name, which must open it.
set -euo pipefail
exe=${1:?usage: sh_open_from_desktop.sh PATH_TO_GRAVILUNE}
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in xdg-open xdg-mime mimetype update-mime-database; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

unset XDG_CURRENT_DESKTOP DESKTOP_SESSION XDG_DATA_HOME XDG_CONFIG_HOME XDG_DOCUMENTS_DIR WAYLAND_DISPLAY
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS="$work/etc"
# No X server answers here: the copy the opener starts must hand the file over before it needs one.
export DISPLAY=":gvl$$"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# register PROGRAM: a headless save registers the program as the user's handler.
register() {
    rm -rf "$HOME/.local/share/mime"
    printf 'save %s\n' "$work/scene.gvl" | "$1" --headless --seed 1 --script - || fail "save with $1"
    for _ in $(seq 100); do
        grep -qs 'gvl' "$HOME/.local/share/mime/globs2" && return
        sleep 0.1
    done
    fail "the MIME database was not refreshed"
}

# open_with LABEL COMMAND...: runs the opener while a headless copy waits, then checks what that copy opened.
open_with() {
    local label=$1 dump="$work/dump-$1.txt"
    shift
    rm -f "$XDG_RUNTIME_DIR"/gravilune*.sock
    printf 'wait 6000\ndump %s\n' "$dump" >"$work/wait.txt"
    "$exe" --headless --seed 1 --script "$work/wait.txt" &
    local waiting=$!
    pids+=("$waiting")
    for _ in $(seq 100); do
        compgen -G "$XDG_RUNTIME_DIR/gravilune*.sock" >/dev/null && break
        sleep 0.05
    done
    "$@" "$work/scene.gvl" >"$work/opener.log" 2>&1 || { cat "$work/opener.log"; fail "$label could not open the scene"; }
    wait "$waiting" || fail "the waiting copy failed"
    grep -qx "sceneFile $work/scene.gvl" "$dump" || { cat "$work/opener.log"; fail "$label: the scene did not reach the running copy"; }
    echo "$label: opened"
}

register "$exe"
[ "$(xdg-mime query filetype "$work/scene.gvl")" = application/x-gravilune-scene ] || fail "scene type"
[ "$(xdg-mime query default application/x-gravilune-scene)" = gravilune.desktop ] || fail "default handler"
open_with xdg-open xdg-open

if command -v gio >/dev/null; then
    mkdir -p "$work/Mon labo"
    cp "$exe" "$work/Mon labo/gravilune"
    register "$work/Mon labo/gravilune"
    grep -q '^Exec="'"$work"'/Mon labo/gravilune" %f$' "$HOME/.local/share/applications/gravilune.desktop" ||
        fail "the entry of a program in a folder with a space"
    open_with gio gio open
fi
