# shellcheck shell=bash
# Shared by the end-to-end checks of the Windows program under Wine, on top of the X11 checks'
# lib.sh (Wine draws on an X server): the build's own Wine prefix, Wine kept quiet, and the longer
# waits Wine needs. Sourced, not run.
win32_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$win32_dir/../x11/lib.sh"
wine_run=$win32_dir/../../scripts/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-$(cd "$win32_dir/../.." && pwd)/build/windows/wine}  # wine-run.sh's
export WINEDEBUG=-all
exit_wait=100     # tenths of a second: Wine takes longer to end a program
click_pause=0.3   # and to answer a click

# open_author: the author window opened from the game window's context menu, its X window in $aid
# (empty, and false, when it does not appear), given half a second to be drawn.
open_author() {
    click 60 60 3
    xdotool key Down Return
    aid=$(find_window 10 --onlyvisible --name "^$author_caption\$")
    [ -n "$aid" ] && sleep 0.5
}

# density 192 | density 96: the DPI Wine gives the programs started next, set in the prefix and
# read back; false when it cannot be set. The prefix is shared by the Windows tests: a script that
# changes it puts 96 back when it ends, also early.
density() {
    wineserver -k 2>/dev/null
    if [ "$1" == 96 ]; then
        # Gone, whether or not it was there.
        "$wine_run" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
        ! "$wine_run" reg query 'HKCU\Control Panel\Desktop' /v LogPixels >/dev/null 2>&1
    else
        "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
            >/dev/null 2>&1 &&
            "$wine_run" reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null |
            grep -qi "$(printf '0x%x' "$1")"
    fi || return 1
    wineserver -w
}
