#!/usr/bin/env bash
# Runs one case of tst_win32 at another DPI than the layout's 96: Wine's density (LogPixels) set in
# the build's prefix for the run, and put back at its end, also when the run ends early, as the
# prefix is shared with the other Windows tests. The case is told the DPI (KANOBU_DPI) and fails
# when the system's is another.
# Usage: dpi.sh DPI TST_WIN32.EXE TEST-CASE
set -uo pipefail
dpi=$1 exe=$2 case=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_run=$root/scripts/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}  # wine-run.sh's
export WINEDEBUG=-all

density() {  # density 192 | density 96: the DPI Wine gives the programs started next
    wineserver -k 2>/dev/null
    if [ "$1" == 96 ]; then
        "$wine_run" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
    else
        "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
            >/dev/null 2>&1 &&
            "$wine_run" reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null |
            grep -qi "$(printf '0x%x' "$1")"
    fi || { echo "FAIL: Wine's density could not be set to $1 DPI" >&2; return 1; }
    wineserver -w
}
trap 'density 96; wineserver -k 2>/dev/null' EXIT

density "$dpi" || exit 1
output=$(KANOBU_DPI=$dpi "$wine_run" "$exe" --test-case="$case" 2>&1)
status=$?
echo "$output"
# A name that matched no case would pass with nothing run.
echo "$output" | grep -Eq 'test cases: +1 \| +1 passed' ||
    { echo "FAIL: the case did not run and pass"; exit 1; }
exit "$status"
