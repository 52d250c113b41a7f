#!/usr/bin/env bash
# The behaviour corpus and the page's scripts run headless under wine and
# natively: same pixels, same dumps (body states within 1e-9).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tests/web/setup.sh >/dev/null
node tests/win/compare.js "$WIN_BUILD/gravilune.exe" "$NATIVE_BUILD/gravilune" "$WIN_DOCUMENTS"
