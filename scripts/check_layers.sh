#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a layer that its own may not use,
# or when an operating-system or SDL header is included outside the platform
# implementation and the backends. The order is read from cmake/layers.cmake,
# whose lines CMake links the libraries with: a layer may use the layers its line
# names and, through them, everything they may use. tests/layers/ checks the same
# order at link time; this names the offending line.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each folder's line: "set(GRAVILUNE_USES_<folder> <folders>)".
declare -A uses=()
while read -r layer used; do
    uses[$layer]=$used
done < <(sed -nE 's/^set\(GRAVILUNE_USES_([a-z_]+)[[:space:]]*([a-z_ ]*)\)[[:space:]]*$/\1 \2/p' cmake/layers.cmake)
if [[ ${#uses[@]} -eq 0 ]]; then
    echo "cmake/layers.cmake: no line of the form set(GRAVILUNE_USES_<folder> <folders>)"
    exit 1
fi

# Everything a layer may use, its line followed down to the bottom.
declare -A below=()
for layer in "${!uses[@]}"; do
    reached=" "
    todo=${uses[$layer]}
    while [[ -n ${todo// /} ]]; do
        read -r next todo <<< "$todo"
        [[ $reached == *" $next "* ]] && continue
        reached+="$next "
        todo+=" ${uses[$next]-}"
    done
    below[$layer]=$reached
done

cd src
system_headers='<(unistd|fcntl|dirent|spawn|signal|pwd|dlfcn|poll|SDL|emscripten)[^>]*>|<sys/|<(windows|windowsx|shellapi|shlobj|knownfolders|timeapi|io)\.h>'
status=0
for layer in "${!uses[@]}"; do
    for used in ${uses[$layer]}; do
        if [[ -z ${uses[$used]+set} ]]; then
            echo "cmake/layers.cmake: $layer uses $used, which has no line"
            status=1
        elif [[ ${below[$used]} == *" $layer "* ]]; then
            echo "cmake/layers.cmake: $layer and $used use each other"
            status=1
        fi
    done
done
for dir in */; do
    layer=${dir%/}
    if [[ -z ${uses[$layer]+set} ]]; then
        echo "src/$layer: a folder with no line in cmake/layers.cmake"
        status=1
    elif [[ $layer != platform && $layer != sdl && $layer != web && $layer != win ]] && grep -rnE "^#include $system_headers" "$layer"; then
        echo "^ operating-system headers belong in src/platform or a backend"
        status=1
    fi
done
# One pass over every include of a project header: the used folder must be below the user's.
allowed=$(for layer in "${!below[@]}"; do echo "$layer ${below[$layer]}"; done)
grep -rnE '^#include "[a-z_]+/' -- */ | awk -v allowed="$allowed" '
    BEGIN {
        n = split(allowed, lines, "\n")
        for (i = 1; i <= n; ++i) {
            m = split(lines[i], words, " ")
            for (j = 2; j <= m; ++j) may[words[1], words[j]] = 1
        }
    }
    {
        split($0, part, ":")
        layer = part[1]; sub(/\/.*/, "", layer)
        match($0, /#include "[a-z_]+\//)
        used = substr($0, RSTART + 10, RLENGTH - 11)
        if (used != layer && !((layer, used) in may)) {
            print part[1] ":" part[2] ": " layer " may not use " used
            bad = 1
        }
    }
    END { exit bad }' || status=1
exit $status
