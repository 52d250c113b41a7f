#!/usr/bin/env bash
# Builds the page's physics benchmark (bench.html) and the pair-kernel test for
# WebAssembly into build-bench-web/ (or $1), then runs that test under node.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-bench-web}
command -v emcmake >/dev/null || { echo "emscripten is missing: scripts/web.sh installs it" >&2; exit 1; }
# Debian's emscripten finds its node modules there when the node on PATH is not Debian's.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S bench/web -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && ctest --output-on-failure --no-tests=error)
