#!/usr/bin/env bash
# Builds the page's physics benchmark (bench.html) and the pair-kernel test for
# WebAssembly into build-bench-web/ (or $1), then runs that test under node; the
# same without SIMD, as the page's build for engines without it, into $1-nosimd/.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-bench-web}
command -v emcmake >/dev/null || { echo "emscripten is missing: scripts/web.sh installs it" >&2; exit 1; }
# Debian's emscripten finds its node modules there when the node on PATH is not Debian's.
export NODE_PATH=/usr/share/nodejs
for simd in ON OFF; do
  out=$dir
  [ "$simd" = ON ] || out=$dir-nosimd
  emcmake cmake -S bench/web -B "$out" -DCMAKE_BUILD_TYPE=Release -DGRAVILUNE_WEB_SIMD=$simd >/dev/null
  cmake --build "$out" -j"$(nproc)"
  (cd "$out" && ctest --output-on-failure --no-tests=error)
done
