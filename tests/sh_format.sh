#!/usr/bin/env bash
# The sources keep the layout of .clang-format (`bash scripts/check_format.sh --fix` applies it).
exec bash "$(dirname "$0")/../scripts/check_format.sh"
