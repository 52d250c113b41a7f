#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in an optimised
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

echo "== optimised build"
bash scripts/build.sh build
(cd build && ctest --output-on-failure -j"$jobs")

echo "== sanitizer build"
bash scripts/build.sh build-asan -DGRAVILUNE_SANITIZE=ON -DGRAVILUNE_BENCH=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j"$jobs")

echo "== Debian package"
bash scripts/check_package.sh

if [ -f fuzz/run.sh ]; then
  echo "== fuzzers"
  bash fuzz/run.sh
fi
