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
    [lab]=7
    [tools]=8 [sandbox]=8
    [app]=9
    [sdl]=10
)
system_headers='<(unistd|fcntl|dirent|spawn|signal|pwd|dlfcn|poll|SDL|emscripten)[^>]*>|<sys/'
status=0
for dir in */; do
    layer=${dir%/}
    if [[ -z ${rank[$layer]+set} ]]; then
        echo "src/$layer: a folder with no place in the layer order (scripts/check_layers.sh)"
        status=1
        continue
    fi
    while IFS=: read -r file line text; do
        used=$(sed -E 's|.*#include "([a-z_]+)/.*|\1|' <<<"$text")
        [[ $used == "$layer" ]] && continue
        [[ -n ${rank[$used]+set} ]] && ((rank[$used] < rank[$layer])) && continue
        echo "$file:$line: $layer may not use $used: $text"
        status=1
    done < <(grep -rnE '^#include "[a-z_]+/' "$layer" || true)
    if [[ $layer != platform && $layer != sdl ]]; then
        if grep -rnE "^#include $system_headers" "$layer"; then
            echo "^ operating-system headers belong in src/platform or a backend"
            status=1
        fi
    fi
done
exit $status
