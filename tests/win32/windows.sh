#!/usr/bin/env bash
# Plays the Windows program under Wine on the X server it is given (DISPLAY), as a person would:
# its caption, size and place, rounds by mouse and keyboard, a link handed to the desktop, the end
# of the program by "Выход", the close box and Alt+F4, and both windows at 192 DPI.
# Usage: windows.sh KANOBU.EXE
set -uo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
# The prefix is shared with the other Windows tests: a density changed here is put back at the end,
# also when the run ends early.
dpi_changed=
dpi() {  # dpi 192 | dpi 96
    density "$1" || fail "Wine's density could not be set to $1 DPI"
}
trap '[ -z "$dpi_changed" ] || dpi 96; wineserver -k 2>/dev/null; rm -rf "$tmp"' EXIT

# A window manager's close command (WM_DELETE_WINDOW), built here for the X server.
g++ -o "$tmp/wm_close" "$here/../x11/wm_close.cpp" -lX11 || fail "wm_close could not be built"

start() {
    "$wine_run" "$exe" &
    pid=$!
    wid=$(find_window 30 --onlyvisible --name "^$caption\$")
    [ -n "$wid" ] || { fail "the game window did not appear"; exit 1; }
    xdotool windowfocus --sync "$wid"
    sleep 0.5
}

# The window.
start
check "caption, two spaces after each comma" "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" \
    "$(xprop -id "$wid" _NET_WM_NAME)"
read -r x _ w h < <(geometry "$wid")
read -r _ _ sw _ < <(geometry root)
check "client area of 400 x 297" "400 297" "$w $h"
# Centred by its outer size: a border on each side, so the client area sits that far right.
{ [ $((x - (sw - 400) / 2)) -ge 0 ] && [ $((x - (sw - 400) / 2)) -le 4 ]; } ||
    fail "not centred across: client area at $x on a screen $sw wide"
xdotool search --name "^$title\$" >/dev/null ||
    fail "no window carries the application's title for the taskbar"

# move_in_sight yes|no: whether the computer's move is shown, waiting up to about 4 s for the window
# to be painted as it should.
move_in_sight() {
    for _ in $(seq 15); do
        count "$wid" 150 24 176 16 008000
        [ "$1" == yes ] && [ "$counted" -gt 0 ] && return 0
        [ "$1" == no ] && [ "$counted" -eq 0 ] && return 0
    done
    return 1
}

# Rounds by mouse, then by keyboard: the second round's start is the one that can show the drawn
# move hidden, as the move's label is hidden before the first round anyway.
move_in_sight no || fail "a computer's move is shown before the first round"
click 220 268  # "Начать игру"
click 293 92   # "Камень"
move_in_sight yes || fail "the computer's move is not shown after the move"
count "$wid" 150 24 16 64 FF0000
[ "$counted" -gt 0 ] || fail "the result is not shown after the move"
# A round by the keyboard: Space on the focused "Продолжить игру", Enter on "Камень". With no
# window manager nothing gives the window the keyboard as a click would: it is given it here.
xdotool windowfocus --sync "$wid"
xdotool key space
move_in_sight no || fail "Space did not start a round"
xdotool key Return
move_in_sight yes || fail "Enter did not play the focused move"
echo "ok: two rounds, by mouse and by keyboard"

# The e-mail link, through the shell, reaches the desktop's mail program.
mkdir "$tmp/bin"
# shellcheck disable=SC2016  # $# and $1 are the stand-in's own, expanded when it runs
printf '#!/bin/sh\necho "$#|$1" >>%s/opened\n' "$tmp" >"$tmp/bin/xdg-email"
chmod +x "$tmp/bin/xdg-email"
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$tmp/bin/xdg-email" /f >/dev/null 2>&1
if open_author; then
    # Wine draws this window's caption itself, inside the X window: the client area is below it.
    read -r _ _ _ ah < <(geometry "$aid")
    click 230 $((72 + ah - 206 - 2)) 1 "$aid"  # the e-mail address
    for _ in $(seq 50); do [ -s "$tmp/opened" ] && break; sleep 0.1; done
    check "the e-mail link handed to the mail program" "1|mailto:kelmar@example.org" \
        "$(cat "$tmp/opened" 2>/dev/null)"
else
    fail "the author window did not appear"
fi

click 333 268  # "Выход"
expect_exit "\"Выход\""

start
click 220 268
"$tmp/wm_close" "$wid"
expect_exit "the close box, while a move is awaited"

start
xdotool key alt+F4
expect_exit "Alt+F4"

# At 192 DPI everything is twice as large.
dpi_changed=yes
dpi 192
start
read -r _ _ w h < <(geometry "$wid")
check "client area at 192 DPI" "800 594" "$w $h"
click 440 536  # "Начать игру", twice as far
click 586 184  # "Камень"
# Each control twice as large at twice the distance: the labels' texts reach where only text twice
# as wide does, and the button's face stands where only a button twice as far does.
count "$wid" 300 48 352 32 008000
[ "$counted" -gt 0 ] || fail "the computer's move is not at its place at 192 DPI"
count "$wid" 300 48 32 128 FF0000
[ "$counted" -gt 0 ] || fail "the result is not at its place at 192 DPI"
count "$wid" 100 32 200 32 008000
[ "$counted" -gt 0 ] || fail "\"Выбор компьютера :\" is not twice as large at 192 DPI"
count "$wid" 130 40 600 516 FFFFFF
[ "$counted" -gt 3000 ] || fail "\"Выход\" is not twice as large at 192 DPI"

# The author window at 192 DPI: its client area twice as large, with the picture and the e-mail
# address at their places. Wine draws the frame inside the X window, as wide at the sides as at the
# bottom, with the caption above the client area.
if open_author; then
    read -r _ _ aw ah < <(geometry "$aid")
    border=$(((aw - 792) / 2))
    top=$((ah - 412 - border))
    { [ "$border" -ge 0 ] && [ "$border" -le 8 ] && [ "$top" -gt "$border" ] &&
        [ "$top" -le 64 ]; } ||
        fail "the author window's client area is not 792 x 412 at 192 DPI: a window of $aw x $ah"
    count "$aid" 196 254 $((26 + border)) $((50 + top)) ABADF8
    [ "$counted" -lt 500 ] || fail "the picture does not fill its place at 192 DPI"
    count "$aid" 40 254 $((230 + border)) $((50 + top)) ABADF8
    [ "$counted" -gt 9000 ] || fail "the picture spills out of its place at 192 DPI"
    count "$aid" 120 32 $((500 + border)) $((128 + top)) 0000FF
    [ "$counted" -gt 0 ] || fail "the e-mail address is not twice as large at 192 DPI"
    xdotool windowfocus --sync "$aid"
    xdotool key Escape
    sleep 0.5
else
    fail "the author window did not appear at 192 DPI"
fi
click 666 536  # "Выход"
expect_exit "\"Выход\" at 192 DPI"
dpi 96
dpi_changed=

finish "the Windows program plays, opens its link and ends well under Wine"
