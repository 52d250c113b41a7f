#!/usr/bin/env bash
# The page's files end to end (page_check.mjs) on a built page:
#   bash tests/web_files/page_check.sh [SITE]   (SITE: the served folder, default build-web)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$(realpath "${1:-$root/build-web}")
work=$(mktemp -d)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 -d "$site" >/dev/null 2>&1 &
server=$!
trap 'kill $server; rm -rf "$work" 2>/dev/null || true' EXIT
sleep 0.5
node --experimental-websocket "$root/tests/web_files/page_check.mjs" "http://127.0.0.1:$port/index.html" "$work"
