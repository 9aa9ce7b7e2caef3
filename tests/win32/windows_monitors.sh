#!/usr/bin/env bash
# The Windows program under Wine on a desktop of two monitors of two sizes side by side: the game
# window centred by its outer size on the two together, the author window centred the first time
# and shown again where it was left. Wine finds the monitors through XRandR, as on a machine with
# two displays plugged in: the test starts an X server of its own, Xorg with its dummy driver,
# whose RandR has an output and a CRTC for each monitor. (Xvfb's RandR has one; and Wine's other
# way to the monitors, the Xinerama screens, gives Wine 10 every monitor the size of the first.)
# Usage: windows_monitors.sh XORG KANOBU.EXE WINE_DESKTOP.EXE
set -uo pipefail
xorg=$1
exe=$2
desktop=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"

# The prefix is shared with the other Windows tests, whose Wine runs on another X server: its
# server is ended before and after, also when the run ends early, and the X server with it.
wineserver -k 2>/dev/null
server=
# shellcheck disable=SC2317  # run by the EXIT trap
stop() {
    wineserver -k 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server"
    rm -rf "$tmp"
}
trap stop EXIT

# None of the machine's keyboards and mice: the test's keys and clicks come through XTEST. The
# screen grows as the monitors are set up.
cat >"$tmp/xorg.conf" <<'END'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 16384
EndSection
END
# On a free display, which it writes once it takes clients; on the console it was started from,
# with no switch to a console of its own.
"$xorg" -displayfd 3 -config "$tmp/xorg.conf" -logfile "$tmp/xorg.log" -noreset -nolisten tcp \
    -sharevts -keeptty 3>"$tmp/display" </dev/null >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    grep -q '^[0-9]' "$tmp/display" && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
grep -q '^[0-9]' "$tmp/display" ||
    { fail "Xorg did not start:"; tail -20 "$tmp/xorg.log"; exit 1; }
DISPLAY=:$(head -1 "$tmp/display")
export DISPLAY

# Two monitors side by side, the first (the primary) the larger. The driver's second output is
# connected only once it shows something, and the server knows it only when its outputs are asked
# again, as the check after does; Wine leaves out an output that the server has as not connected.
{ xrandr --addmode DUMMY1 800x600 &&
    xrandr --output DUMMY0 --primary --mode 1024x768 --pos 0x0 \
        --output DUMMY1 --mode 800x600 --pos 1024x0; } ||
    { fail "the two monitors could not be set up"; exit 1; }
check "Xorg's two outputs show the two monitors" \
    "DUMMY0 connected primary 1024x768+0+0|DUMMY1 connected 800x600+1024+0" \
    "$(xrandr | sed -n 's/^\([^ ]* connected [a-z ]*[0-9x+]*\) .*/\1/p' | paste -sd '|')"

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
{ [ "$x" -ge "$left" ] && [ $((x + w)) -le $((left + width)) ] && [ "$y" -ge "$top" ] &&
    [ $((y + h)) -le $((top + height)) ]; } ||
    fail "the game window is not on the screen where Wine has it: $w x $h at $x, $y"

# The author window, from the game window's menu.
open_author_or_stop() {
    open_author || { fail "the author window did not appear"; exit 1; }
}
open_author_or_stop
centred "the author window" "$(where "$author_caption")"
# Dragged by its caption, which Wine draws inside the X window, onto the second monitor; hidden by
# Esc and shown again: where it was left.
read -r _ ay _ _ < <(geometry "$aid")
xdotool mousemove --window "$aid" 60 8 mousedown 1 sleep 0.3 mousemove 1300 $((ay + 8 - 100)) \
    sleep 0.3 mouseup 1
sleep 0.5
moved=$(where "$author_caption")
read -r mx my _ _ <<<"$moved"
{ [ "$mx" -ge 1024 ] && [ "$my" -ne "$ay" ]; } ||
    { fail "the author window could not be dragged onto the second monitor: at $moved"; exit 1; }
xdotool windowfocus --sync "$aid"
xdotool key Escape
[ -z "$(where "$author_caption" hidden)" ] || fail "Esc did not hide the author window"
xdotool windowfocus --sync "$wid"
open_author_or_stop
check "the author window shown again where it was left" "$moved" "$(where "$author_caption")"

click 333 268  # "Выход"
expect_exit "\"Выход\""

finish "the Windows program places its windows on a desktop of two monitors under Wine"
