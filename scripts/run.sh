#!/usr/bin/env bash
# Installs what is missing, builds and starts Gravilune (arguments go to the program).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DGRAVILUNE_TESTS=OFF -DGRAVILUNE_BENCH=OFF
exec ./build/gravilune "$@"
