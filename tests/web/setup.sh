#!/usr/bin/env bash
# Installs what the page tests need and is missing: Debian's chromium and firefox-esr, node and
# npm (unless a node and an npm are already on PATH), and the node modules of
# package-lock.json into tests/web/node_modules (no browser is downloaded:
# puppeteer-core drives Debian's chromium).
set -euo pipefail
cd "$(dirname "$0")"
extra=(chromium firefox-esr)
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
bash ../../scripts/setup.sh "${extra[@]}"
# Reinstalls only when the lock file changed since the last install (its copy is the stamp).
stamp=node_modules/.installed-lock.json
if ! cmp -s package-lock.json "$stamp" 2>/dev/null; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json "$stamp"
fi
