#!/usr/bin/env bash
# The executable is a 64-bit program of the window subsystem that imports
# Windows' own DLLs only (nothing to ship beside it), and its options answer
# under wine with the same exit codes as on Linux.
set -euo pipefail
exe="$WIN_BUILD/gravilune.exe"
fail=0
report() { if [ "$1" = ok ]; then echo "PASS ${*:2}"; else echo "FAIL ${*:2}"; fail=1; fi; }

# The DLLs that every Windows 10 and 11 installation holds.
allowed=" kernel32.dll user32.dll gdi32.dll shell32.dll advapi32.dll ole32.dll winmm.dll msvcrt.dll "
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
foreign=""
for dll in $imports; do [[ "$allowed" == *" $dll "* ]] || foreign+=" $dll"; done
if [ -z "$foreign" ]; then report ok "imports only Windows DLLs:" $imports; else report no "imports$foreign"; fi
grep -q 'Magic.*020b' <<<"$headers" && report ok "64-bit (PE32+)" || report no "not a PE32+ program"
grep -q 'Subsystem.*00000002' <<<"$headers" && report ok "window subsystem" || report no "not of the window subsystem"
echo "size of gravilune.exe: $(stat -c %s "$exe") bytes"

version=$(wine "$exe" --version | tr -d '\r')
[ "$version" = "$("$NATIVE_BUILD/gravilune" --version)" ] && report ok "--version: $version" || report no "--version gave '$version'"
wine "$exe" --help | grep -q -- '--headless' && report ok "--help prints the usage" || report no "--help"
rc=0
wine "$exe" --no-such-option >/dev/null 2>&1 || rc=$?
[ "$rc" = 2 ] && report ok "an unknown option ends with code 2" || report no "an unknown option ended with code $rc"
exit $fail
