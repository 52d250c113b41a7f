#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a layer that is not below its own, or when an
# operating-system or SDL header is included outside the platform implementation and the backends.
# The CMake libraries enforce the same order at link time; this names the offending line.
set -euo pipefail
cd "$(dirname "$0")/../src"

# Each folder's rank, bottom first: a folder may use the folders of lower rank only.
declare -A rank=(
    [platform]=0
    [physics]=1 [powder]=1
    [session]=2
    [kit]=3
    [scenes]=4
    [desktop]=5
    [documents]=6
    [lab]=7 [tools]=7 [sandbox]=7
    [app]=8
    [sdl]=9 [web]=9 [win]=9
)
system_headers='<(unistd|fcntl|dirent|spawn|signal|pwd|dlfcn|poll|SDL|emscripten)[^>]*>|<sys/|<(windows|windowsx|shellapi|shlobj|knownfolders|timeapi|io)\.h>'
status=0
for dir in */; do
    layer=${dir%/}
    if [[ -z ${rank[$layer]+set} ]]; then
        echo "src/$layer: a folder with no place in the layer order (scripts/check_layers.sh)"
        status=1
    elif [[ $layer != platform && $layer != sdl && $layer != web && $layer != win ]] && grep -rnE "^#include $system_headers" "$layer"; then
        echo "^ operating-system headers belong in src/platform or a backend"
        status=1
    fi
done
# One pass over every include of a project header: the used folder must rank below the user's.
ranks=$(for layer in "${!rank[@]}"; do echo "$layer ${rank[$layer]}"; done)
grep -rnE '^#include "[a-z_]+/' -- */ | awk -v ranks="$ranks" '
    BEGIN {
        n = split(ranks, lines, "\n")
        for (i = 1; i <= n; ++i) { split(lines[i], kv, " "); r[kv[1]] = kv[2] }
    }
    {
        split($0, part, ":")
        layer = part[1]; sub(/\/.*/, "", layer)
        match($0, /#include "[a-z_]+\//)
        used = substr($0, RSTART + 10, RLENGTH - 11)
        if (used != layer && !((used in r) && (layer in r) && r[used] < r[layer])) {
            print part[1] ":" part[2] ": " layer " may not use " used
            bad = 1
        }
    }
    END { exit bad }' || status=1
exit $status
