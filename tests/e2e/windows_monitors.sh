#!/usr/bin/env bash
# The Windows program under Wine on a desktop of two monitors of two sizes side by side: the game
# window centred by its outer size on the two together, the author window centred the first time
# and shown again where it was left. Wine finds the monitors through the X server's Xinerama
# screens (its XRandR path, which sees one screen only, is turned off for the run), and the X screen
# is split into two monitors with xrandr. Run on an X server of its own with one screen 1824 x 768.
# Usage: windows_monitors.sh KANOBU.EXE WINE_DESKTOP.EXE
set -uo pipefail
exe=$1
desktop=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"

# The X screen split into two monitors side by side, the first (the primary) the larger.
xrandr --setmonitor left 1024/270x768/203+0+0 screen >/dev/null &&
    xrandr --setmonitor right 800/211x600/158+1024+0 none >/dev/null ||
    { fail "the X screen could not be split into two monitors"; exit 1; }

# The prefix is shared with the other Windows tests, whose Wine runs on another X server: its
# server is ended before and after, and its XRandR setting put back at the end, also when the run
# ends early.
key='HKCU\Software\Wine\X11 Driver'
wineserver -k 2>/dev/null
before=$("$wine_run" reg query "$key" /v UseXRandR 2>/dev/null | awk '$1 == "UseXRandR" {print $3}')
changed=
restore() {
    wineserver -k 2>/dev/null
    [ -z "$changed" ] && return
    if [ -n "$before" ]; then
        wine reg add "$key" /v UseXRandR /d "$before" /f >/dev/null 2>&1
    else
        wine reg delete "$key" /v UseXRandR /f >/dev/null 2>&1
    fi || echo "FAIL: Wine's XRandR setting could not be put back"
    wineserver -k 2>/dev/null
}
trap 'restore; rm -rf "$tmp"' EXIT
changed=yes
wine reg add "$key" /v UseXRandR /d N /f >/dev/null 2>&1 ||
    { fail "Wine's XRandR path could not be turned off"; exit 1; }
wineserver -w

# What Wine tells its programs: two monitors, the first (the primary) larger, and the desktop over
# both.
seen=$("$wine_run" "$desktop" | tr -d '\r')
check "Wine sees two monitors side by side on a desktop of 1824 x 768" \
    "2 0 0 1824 768|0 0 1024 768|1024 0 800 600" "$(paste -sd '|' <<<"$seen")"
[ $failures -eq 0 ] || { fail "the desktop of two monitors could not be set up"; exit 1; }

# where CAPTION: the shown window's outer rectangle as Wine has it, "LEFT TOP WIDTH HEIGHT",
# waiting up to about 5 s for it to show (the X window can show before Wine has done with it); where
# CAPTION hidden: nothing, waiting as long for the window to go, or the rectangle.
where() {
    local found
    for _ in $(seq 10); do
        found=$("$wine_run" "$desktop" "$1" | tr -d '\r')
        [ -n "$found" ] && [ -z "${2-}" ] && break
        [ -z "$found" ] && [ -n "${2-}" ] && break
        sleep 0.3
    done
    echo "$found"
}
# centred WHAT "LEFT TOP WIDTH HEIGHT": whether the rectangle stands centred on the whole desktop.
centred() {
    local left top width height
    read -r left top width height <<<"$2"
    [ -n "$height" ] || { fail "$1: not found"; return; }
    local x=$(((1824 - width) / 2)) y=$(((768 - height) / 2))
    ((x < 0)) && x=0
    ((y < 0)) && y=0
    check "$1 centred on both monitors by its outer size" "$x $y" "$left $top"
}

"$wine_run" "$exe" &
pid=$!
wid=$(find_window 30 --onlyvisible --name "^$caption\$")
[ -n "$wid" ] || { fail "the game window did not appear"; exit 1; }
game=$(where "$caption")
centred "the game window" "$game"
# And on the screen there: its client area, the X window, inside that rectangle.
read -r left top width height <<<"$game"
read -r x y w h < <(geometry "$wid")
[ "$x" -ge "$left" ] && [ $((x + w)) -le $((left + width)) ] && [ "$y" -ge "$top" ] &&
    [ $((y + h)) -le $((top + height)) ] ||
    fail "the game window is not on the screen where Wine has it: $w x $h at $x, $y"

# The author window, from the game window's menu.
open_author_or_stop() {
    open_author || { fail "the author window did not appear"; exit 1; }
}
open_author_or_stop
centred "the author window" "$(where 'Автор программы ')"
# Dragged by its caption, which Wine draws inside the X window, onto the second monitor; hidden by
# Esc and shown again: where it was left.
read -r _ ay _ _ < <(geometry "$aid")
xdotool mousemove --window "$aid" 60 8 mousedown 1 sleep 0.3 mousemove 1300 $((ay + 8 - 100)) \
    sleep 0.3 mouseup 1
sleep 0.5
moved=$(where 'Автор программы ')
read -r mx my _ _ <<<"$moved"
[ "$mx" -ge 1024 ] && [ "$my" -ne "$ay" ] ||
    { fail "the author window could not be dragged onto the second monitor: at $moved"; exit 1; }
xdotool windowfocus --sync "$aid"
xdotool key Escape
[ -z "$(where 'Автор программы ' hidden)" ] || fail "Esc did not hide the author window"
xdotool windowfocus --sync "$wid"
open_author_or_stop
check "the author window shown again where it was left" "$moved" "$(where 'Автор программы ')"

click 333 268  # "Выход"
expect_exit "\"Выход\""

finish "the Windows program places its windows on a desktop of two monitors under Wine"
