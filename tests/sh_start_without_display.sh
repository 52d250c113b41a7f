#!/usr/bin/env bash
# Starts the real program without any display: --help and --version answer on
# standard output and exit 0, an unknown option exits 2, and a plain start
# refuses SDL's invisible fallback drivers with a French message and exit 1
# instead of running unseen for ever. A driver the user names is honoured.
set -euo pipefail
exe=${1:?usage: sh_start_without_display.sh PATH_TO_GRAVILUNE}
work=$(mktemp -d)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_RUNTIME_DIR
export HOME="$work/home" PATH=/usr/bin:/bin
mkdir -p "$HOME"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail() { echo "FAIL: $*"; for f in "$work"/out "$work"/err; do echo "--- $f"; cat "$f"; done; exit 1; }

# expect CODE ARGS...: runs with a time limit, keeping standard output and error apart.
expect() {
    local want=$1 rc=0
    shift
    timeout 20 "$exe" "$@" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq "$want" ] || fail "gravilune $* exited with $rc, not $want"
}

expect 0 --version
grep -qx "Gravilune [0-9][0-9.]*" "$work/out" || fail "--version"
[ ! -s "$work/err" ] || fail "--version wrote to standard error"
expect 0 --help
grep -q "^Utilisation : gravilune" "$work/out" || fail "--help"
[ ! -s "$work/err" ] || fail "--help wrote to standard error"
expect 2 --frobnicate
grep -q "option inconnue : --frobnicate" "$work/err" || fail "unknown option message"
[ ! -s "$work/out" ] || fail "an unknown option wrote to standard output"

expect 1
grep -q "aucun affichage graphique" "$work/err" || fail "no-display message"
expect 1 scene.gvl
[ ! -e "$HOME/.local" ] || fail "a refused start registered itself"

# Asked for by name, the invisible driver runs until told to stop.
SDL_VIDEODRIVER=dummy "$exe" --seed 1 >"$work/out" 2>"$work/err" &
app_pid=$!
sleep 2
kill -0 "$app_pid" 2>/dev/null || fail "with SDL_VIDEODRIVER=dummy the program stopped by itself"
kill -TERM "$app_pid"
rc=0
wait "$app_pid" || rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "with SDL_VIDEODRIVER=dummy the program exited with $rc"
echo "start without a display: help, version, unknown option and invisible drivers answered"
