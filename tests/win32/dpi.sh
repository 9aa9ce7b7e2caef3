#!/usr/bin/env bash
# Runs one case of tst_win32 at another DPI than the layout's 96: first at 96 DPI, keeping its
# captures of the windows, then with Wine's density (LogPixels) set in the build's prefix, comparing
# its drawing with those captures scaled. The density is put back at its end, also when the run ends
# early, as the prefix is shared with the other Windows tests. The case is told the DPI (KANOBU_DPI)
# and fails when the system's is another.
# Usage: dpi.sh DPI TST_WIN32.EXE TEST-CASE
set -uo pipefail
dpi=$1 exe=$2 case=$3
source "$(dirname "$0")/wine.sh"
restore() {
    density 96 || echo "FAIL: Wine's density could not be put back"
    wineserver -k 2>/dev/null
    rm -rf "$tmp"
}
trap restore EXIT
mkdir "$tmp/shots"
export KANOBU_SHOTS=Z:$tmp/shots

# run DPI: the case at that density; fails unless it ran and passed. A name that matched no case
# would pass with nothing run.
run() {
    density "$1" || { echo "FAIL: Wine's density could not be set to $1 DPI"; return 1; }
    local output status
    output=$(KANOBU_DPI=$1 "$wine_run" "$exe" --test-case="$case" 2>&1)
    status=$?
    echo "$output"
    echo "$output" | grep -Eq 'test cases: +1 \| +1 passed' ||
        { echo "FAIL: the case did not run and pass at $1 DPI"; return 1; }
    return "$status"
}
run 96 && run "$dpi"
