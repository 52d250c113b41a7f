#!/usr/bin/env bash
# Compares the browser build (build-web/, from scripts/web.sh) with the native
# headless program (build/gravilune) on the scripts of compare.js, in headless Chromium.
#   bash tests/web/run.sh [WEB_FOLDER] [NATIVE_EXE]
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tests/web/setup.sh
node tests/web/compare.js "${1:-build-web}" "${2:-build/gravilune}"
