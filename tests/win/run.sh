#!/usr/bin/env bash
# The Windows program's tests: builds it (scripts/windows.sh), makes one wine
# prefix for the whole run and a private X server for the windowed checks, then
# runs every tests/win/check_*.sh and prints the pair kernels' speed under wine
# beside the native figures.
#   bash tests/win/run.sh [NATIVE_BUILD]      (default build/, for build/gravilune)
# WIN_CHECKS="window files" runs only those checks. Each check gets WINEPREFIX, DISPLAY, WIN_BUILD (build-windows), NATIVE_BUILD and
# WIN_DOCUMENTS (the prefix's Documents folder).
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$(realpath "${1:-build}")
bash scripts/windows.sh
# xwd and netpbm keep a picture of the window for whoever reads the run.
bash scripts/setup.sh x11-apps netpbm

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# A window manager, as on a pupil's desktop: it draws the frame and carries out "maximised".
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!

# One prefix for every check. Wine links the prefix's Documents and the other
# shell folders to the home folder; they become plain folders inside the prefix,
# so nothing the program saves lands in the real user's files.
# A fixed locale keeps wine's code pages, and so what reg prints, the same on every machine.
export LC_ALL=C.UTF-8
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$work/home"
mkdir -p "$HOME"
start=$(date +%s)
wineboot -i >/dev/null 2>&1
users="$WINEPREFIX/drive_c/users/$(id -un)"
for folder in Desktop Documents Downloads Music Pictures Videos; do
    if [ -L "$users/$folder" ]; then rm "$users/$folder"; fi
    mkdir -p "$users/$folder"
done
echo "wine prefix ready in $(($(date +%s) - start)) s"

export WIN_BUILD WIN_DOCUMENTS NATIVE_BUILD
WIN_BUILD=$(realpath build-windows)
WIN_DOCUMENTS="$users/Documents"
NATIVE_BUILD=$native

failed=()
for check in tests/win/check_*.sh; do
    # WIN_CHECKS="window files" runs only those checks, while working on them.
    name=${check#tests/win/check_}
    if [ -n "${WIN_CHECKS:-}" ] && [[ " $WIN_CHECKS " != *" ${name%.sh} "* ]]; then continue; fi
    echo "-- $check"
    if ! bash "$check"; then failed+=("$check"); fi
done

if [ -x "$native/bench/bench_win_kernels" ]; then
    echo "-- pair kernels: native Linux, then the Windows program under wine (same machine, same run)"
    "$native/bench/bench_win_kernels" | sed 's/^/linux   /'
    wine "$WIN_BUILD/gravilune_win_bench.exe" | tr -d '\r' | sed 's/^/windows /'
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "windows: FAILED: ${failed[*]}"
    exit 1
fi
echo "windows: every check passed"
