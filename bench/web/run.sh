#!/usr/bin/env bash
# The physics figures of the page beside the native ones, measured in the same run:
# ns per pair of one galaxy force evaluation (241 bodies, gravity) and ms per galaxy
# frame (64 RK4 sub-steps), for the page in headless Chromium (its plain, portable
# and SIMD paths, and the build without SIMD that engines lacking it run) and for the native Google Benchmark program (portable, AVX2, AVX-512).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash bench/web/build.sh build-bench-web
bash tests/web/setup.sh
cmake --build build -j"$(nproc)" --target bench_physics >/dev/null
out=build-bench-web/out
rm -rf "$out"
node tests/web/run_page.js build-bench-web bench.html "$out"
node tests/web/run_page.js build-bench-web-nosimd bench.html "$out/nosimd"
sed 's/^\([a-z]*\) \([a-z0-9]*\) /\1 \2-nosimd /' "$out/nosimd/bench" >>"$out/bench"
# Many short repetitions, of which report.js keeps the fastest, as the page does.
build/bench/bench_physics --benchmark_filter='BM_Accel/[123]/0$|BM_GalaxyFrameRk4/[123]$' \
  --benchmark_repetitions=30 --benchmark_min_time=0.02 --benchmark_format=json >"$out/native.json" 2>/dev/null
node bench/web/report.js "$out/bench" "$out/native.json"
