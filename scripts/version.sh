#!/usr/bin/env bash
# Prints the version of this checkout for packages and archives: the project's version followed by the
# number of commits behind HEAD (1.0.170), so that every commit's build installs over the one before.
# Outside a git checkout (a source archive) the count is 0.
set -euo pipefail
cd "$(dirname "$0")/.."
base=$(sed -n 's/^project(gravilune VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
count=$(git rev-list --count HEAD 2>/dev/null || echo 0)
echo "$base.$count"
