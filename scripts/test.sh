#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in an optimised
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# browser build's page runs against the native ones, the Windows program under
# wine against them too, then the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# Every option is given, so a build folder configured otherwise before (scripts/run.sh
# turns the tests off) still builds the whole suite; ctest fails if it finds no test.
echo "== optimised build"
bash scripts/build.sh build -DGRAVILUNE_TESTS=ON -DGRAVILUNE_BENCH=ON -DGRAVILUNE_SANITIZE=OFF -DGRAVILUNE_FUZZ=OFF
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

echo "== sanitizer build"
bash scripts/build.sh build-asan -DGRAVILUNE_TESTS=ON -DGRAVILUNE_BENCH=OFF -DGRAVILUNE_SANITIZE=ON -DGRAVILUNE_FUZZ=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure --no-tests=error -j"$jobs")

echo "== browser build"
bash scripts/web.sh
# The pair kernels built for WebAssembly SIMD, checked against the plain loop under node.
bash bench/web/build.sh

echo "== page against native"
bash tests/web/run.sh build-web build/gravilune

echo "== Windows build"
# Cross-built, then run under wine: the corpus against build/gravilune, the window, the imports.
bash tests/win/run.sh build

echo "== Debian package"
bash scripts/check_package.sh

if [ -f fuzz/run.sh ]; then
  echo "== fuzzers"
  bash fuzz/run.sh
fi
