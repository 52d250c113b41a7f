#!/usr/bin/env bash
# Records the behaviour corpus (tests/corpus/*.txt: every window, scene, tool, the Scenes window, the
# powder sandbox and the commands' greying and scopes) into a folder, or compares two recordings byte for byte. A change that should not alter
# behaviour records before and after and compares:
#   bash scripts/corpus.sh record /tmp/before [build/gravilune]
#   bash scripts/corpus.sh compare /tmp/before /tmp/after
set -euo pipefail
cd "$(dirname "$0")/.."

record() {
    local out=$1 exe=${2:-build/gravilune}
    exe=$(realpath "$exe")
    mkdir -p "$out"
    out=$(realpath "$out")
    for script in tests/corpus/*.txt; do
        local name work path
        name=$(basename "$script" .txt)
        path=$(realpath "$script")
        work=$(mktemp -d)
        mkdir -p "$work/home" "$work/run" "$out/$name"
        chmod 700 "$work/run"
        # A private home and runtime folder: the user's scenes and running copies stay out of it, and the
        # scene folder's path is the same on every run.
        (cd "$work" && env -i PATH="$PATH" HOME=/tmp/gravilune-corpus-home XDG_RUNTIME_DIR="$work/run" \
            bash -c 'rm -rf "$HOME" && mkdir -p "$HOME" && "$0" --headless --seed 1 --clock 10:00 --script "$1"; echo "exit $?" > status.txt' \
            "$exe" "$path" > "$work/stdout.txt" 2> "$work/stderr.txt") || true
        cp "$work"/*.png "$work"/*.txt "$out/$name/" 2>/dev/null || true
        rm -rf "$work" /tmp/gravilune-corpus-home
    done
    echo "corpus recorded in $out"
}

compare() {
    if diff -r "$1" "$2" >/dev/null; then
        echo "corpus identical ($(find "$1" -type f | wc -l) files)"
    else
        diff -rq "$1" "$2" || true
        return 1
    fi
}

case "${1:-}" in
record) record "$2" "${3:-}" ;;
compare) compare "$2" "$3" ;;
*) echo "usage: corpus.sh record DIR [EXE] | compare DIR1 DIR2" >&2; exit 2 ;;
esac
