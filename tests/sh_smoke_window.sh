#!/usr/bin/env bash
# Starts the real windowed program on a private X server, lets it draw for a
# moment, then asks it to stop the way a session logout would (SIGTERM) and
# checks that it closed cleanly.
set -euo pipefail
exe=${1:?usage: sh_smoke_window.sh PATH_TO_GRAVILUNE}
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display and reports it, so parallel runs never collide.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Scenes would otherwise be looked for in the real user's documents.
export HOME="$work/home"
mkdir -p "$HOME"
# Under the sanitizers, D-Bus (which SDL opens for input methods) keeps a few
# blocks to the end of the process; the leak check is left to the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$exe" --seed 7 >"$work/out.log" 2>&1 &
app_pid=$!
sleep 3
if ! kill -0 "$app_pid" 2>/dev/null; then
    wait "$app_pid" || true
    echo "gravilune stopped by itself:"; cat "$work/out.log"
    exit 1
fi

kill -TERM "$app_pid"
rc=0
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "gravilune did not quit within 10 s of SIGTERM"
    exit 1
fi
wait "$app_pid" || rc=$?
app_pid=""
if [ "$rc" -ne 0 ]; then
    echo "gravilune exited with $rc:"; cat "$work/out.log"
    exit 1
fi
echo "windowed smoke test: drew for 3 s and quit cleanly"
