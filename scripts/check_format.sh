#!/usr/bin/env bash
# Every C++ file of the tree is as clang-format (.clang-format) lays it out.
#   bash scripts/check_format.sh          reports, exit 1 on a difference
#   bash scripts/check_format.sh --fix    rewrites the files instead
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run -Werror "${files[@]}"
fi
