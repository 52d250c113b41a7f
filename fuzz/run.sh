#!/usr/bin/env bash
# Builds the scene-file fuzzer with clang in build-fuzz/ and runs it for 60 seconds
# on a copy of the seed corpus; fails when it finds a crash or a broken invariant.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz: clang not found, skipping the fuzzers"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRAVILUNE_FUZZ=ON -DGRAVILUNE_TESTS=OFF -DGRAVILUNE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_scene_file -j"$(nproc)"

# The fuzzer adds what it learns to its first folder: keep the committed seeds untouched.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work"/
# Long inputs only repeat body lines and slow every run down; 8 KiB keeps every line kind in reach.
build-fuzz/fuzz/fuzz_scene_file -max_total_time=60 -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build-fuzz/ "$work"
