#!/usr/bin/env bash
# The page's file half (src/web/web_files.cpp with web/files.js) built with
# emscripten and run under node on a fake page (tests/web_files/). Skipped,
# saying so, where emscripten is not installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v em++ >/dev/null; then
    echo "em++ absent : vérification des fichiers de la page sautée"
    exit 0
fi
export NODE_PATH=/usr/share/nodejs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
em++ -std=c++20 -O1 -Wall -Wextra -I"$root/src" \
    "$root/tests/web_files/web_files_check.cpp" "$root/src/web/web_files.cpp" "$root/src/platform/posix_env.cpp" "$root/src/platform/utf8.cpp" \
    --js-library "$root/web/files.js" -lidbfs.js --pre-js "$root/tests/web_files/fake_page.js" \
    -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sASSERTIONS=1 -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString \
    -o "$work/check.js"
# Node's own fetch breaks this emscripten's loader.
cd "$work" && node --no-experimental-fetch check.js
