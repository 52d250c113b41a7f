#!/usr/bin/env bash
# The windowed program under wine on the run's X server: the window appears
# with its title and registers the ".gvl" association (the four keys); a second
# start with a scene path hands it over and ends with code 0, and the first
# copy shows the scene; malformed hand-over messages change nothing; the end of
# the session ends the program with code 0. A copy the installer put in its
# recorded folder leaves the installer's association alone.
set -euo pipefail
exe="$WIN_BUILD/gravilune.exe"
send() { wine "$WIN_BUILD/gravilune_win_send.exe" "$@" | tr -d '\r' || true; }
work=$(mktemp -d)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail=0
report() { if [ "$1" = ok ]; then echo "PASS $2"; else echo "FAIL $2"; fail=1; fi; }

classes='HKCU\Software\Classes'
# The registry's default value of a key, or nothing. reg prints in the console's
# code page, which for run.sh's locale is 437.
reg_default() { wine reg query "$1" /ve 2>/dev/null | iconv -f CP437 -t UTF-8 | tr -d '\r' | sed -n 's/^.*REG_SZ *//p'; }
forget_association() {
    wine reg delete "$classes\\.gvl" /f >/dev/null 2>&1 || true
    wine reg delete "$classes\\Gravilune.Scene" /f >/dev/null 2>&1 || true
    wine reg delete 'HKCU\Software\Gravilune' /f >/dev/null 2>&1 || true
}

# Starts the program in the background; waits until its window answers.
start_window() {
    (wine "$exe" "$@" >"$work/app.log" 2>&1; echo $? >"$work/app.rc") &
    app_pid=$!
    for _ in $(seq 120); do
        [ -n "$(send title 2>/dev/null)" ] && return 0
        sleep 0.5
    done
    return 1
}
# Ends it as a session logout would; true when it ended with code 0.
end_window() {
    send end >/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    [ "$(cat "$work/app.rc" 2>/dev/null)" = 0 ]
}
wait_for_title() {
    for _ in $(seq 40); do
        [ "$(send title)" = "$1" ] && return 0
        sleep 0.25
    done
    return 1
}

forget_association
if start_window --seed 7; then report ok "the window appears"; else report no "no window within 60 s"; cat "$work/app.log"; exit 1; fi
title=$(send title)
[ "$title" = "Gravilune - Laboratoire de simulation" ] && report ok "title: $title" || report no "title: '$title'"

winexe=$(winepath -w "$exe" 2>/dev/null | tr -d '\r')
expect() {
    local got
    got=$(reg_default "$1")
    [ "$got" = "$2" ] && report ok "registry $1 = $got" || report no "registry $1 = '$got', expected '$2'"
}
expect "$classes\\.gvl" "Gravilune.Scene"
expect "$classes\\Gravilune.Scene" "Scène Gravilune"
expect "$classes\\Gravilune.Scene\\DefaultIcon" "$winexe,0"
expect "$classes\\Gravilune.Scene\\shell\\open\\command" "\"$winexe\" \"%1\""

# A scene in a folder and with a name outside ASCII, written by the native program.
scene="$work/Été à Noël/Système étoilé.gvl"
mkdir -p "$(dirname "$scene")" "$work/home"
printf 'save %s\n' "$scene" >"$work/save.txt"
HOME="$work/home" "$NATIVE_BUILD/gravilune" --headless --script "$work/save.txt"
rc=0
timeout 60 wine "$exe" "$scene" >/dev/null 2>&1 || rc=$?
[ "$rc" = 0 ] && report ok "a second start with a scene hands it over and ends with code 0" ||
    report no "the second start ended with code $rc"
wait_for_title "Gravilune - Système étoilé" && report ok "the first copy shows the scene: $(send title)" ||
    report no "the first copy's title stayed '$(send title)'"

send malformed | sed 's/^/  /'
[ "${PIPESTATUS[0]}" = 0 ] && kill -0 "$app_pid" 2>/dev/null && report ok "malformed hand-overs are ignored, the program runs on" ||
    report no "the program did not survive malformed hand-overs"
[ "$(send title)" = "Gravilune - Système étoilé" ] && report ok "the scene stayed after them" || report no "the title changed to '$(send title)'"

if xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$WIN_BUILD/window-under-wine.png" 2>/dev/null; then
    echo "picture of the window: $WIN_BUILD/window-under-wine.png"
fi
end_window && report ok "the end of the session ends the program with code 0" ||
    report no "the program did not end with code 0 ($(cat "$work/app.rc" 2>/dev/null))"

# The installed copy: the installer's recorded folder holds this executable.
forget_association
# (No backslash at the end here: before the closing quote it would escape it on the command line.)
wine reg add 'HKCU\Software\Gravilune' /v InstallDir /t REG_SZ /d "${winexe%\\*}" /f >/dev/null
wine reg add "$classes\\Gravilune.Scene\\shell\\open\\command" /ve /t REG_SZ /d "installer's command" /f >/dev/null
if start_window; then
    expect "$classes\\Gravilune.Scene\\shell\\open\\command" "installer's command"
    end_window || true
else
    report no "the installed copy's window did not appear"
fi
forget_association
exit $fail
