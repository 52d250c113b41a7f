#!/usr/bin/env bash
# Compares the browser build (build-web/, from scripts/web.sh) with the native
# headless program (build/gravilune) on the scripts of compare.js, in headless
# Chromium (served and from the disk) and Firefox ESR (from the disk), then runs
# the page as a class meets it (classroom.js: storage, loading, failures).
#   bash tests/web/run.sh [WEB_FOLDER] [NATIVE_EXE]
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tests/web/setup.sh
status=0
node tests/web/compare.js "${1:-build-web}" "${2:-build/gravilune}" || status=1
node tests/web/classroom.js "${1:-build-web}" "${2:-build/gravilune}" || status=1
exit $status
