#!/usr/bin/env bash
# Plays the real game under an X server of its own (run through xvfb-run), as a person would:
# checks the window's caption, taskbar name, kind and place on a desktop of two monitors, plays
# rounds by mouse and keyboard, looks at what the labels show, and ends the program every way it
# can end.
# Usage: game.sh KANOBU WM_CLOSE
set -uo pipefail
game=$1
wm_close=$2
source "$(dirname "$0")/lib.sh"

# The desktop: two monitors side by side, the X screen split in two, the first one (the primary)
# narrower. The window is centred on both together.
{ xrandr --setmonitor left 400/106x768/203+0+0 screen >/dev/null &&
    xrandr --setmonitor right 624/165x768/203+400+0 none >/dev/null; } ||
    fail "the screen could not be split into two monitors"
check "two monitors" 2 "$(xrandr --listmonitors | sed -n 's/^Monitors: //p')"

# The window.
start_game
check "caption, two spaces after each comma" "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" \
    "$(xprop -id "$wid" _NET_WM_NAME)"
check "taskbar name, one space after each comma" \
    "_NET_WM_ICON_NAME(UTF8_STRING) = \"$title\"" "$(xprop -id "$wid" _NET_WM_ICON_NAME)"
check "an ordinary window" '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL' \
    "$(xprop -id "$wid" _NET_WM_WINDOW_TYPE)"
check "not transient for another window" "WM_TRANSIENT_FOR:  not found." \
    "$(xprop -id "$wid" WM_TRANSIENT_FOR)"
# Qt 6.8 may set the icon a moment after the window is mapped (seen under the sanitizers): looked
# for again until it is there, for up to 5 s.
for ((i = 0; i < 50; i++)); do
    xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)' && break
    sleep 0.1
done
[ $i -lt 50 ] || fail "the window has no 32 x 32 icon"
check "fixed size" "400 by 297" \
    "$(xprop -id "$wid" WM_NORMAL_HINTS | sed -n 's/.*maximum size: //p')"
read -r _ _ sw sh < <(geometry root)
check "centred on the desktop" "$(((sw - 400) / 2)) $(((sh - 297) / 2)) 400 297" "$(geometry "$wid")"

# Rounds by mouse: a move shows the computer's with the result, the next round's start hides it.
# (Before the first round the move's label is hidden already: only a later round can show that
# the start hides it.)
move_shown && fail "a computer's move is shown before the first round"
message_shown && fail "a result is shown before the first round"
click 220 268  # "Начать игру"
click 293 92  # "Камень"
move_shown || fail "the computer's move is not shown after the player's move"
message_shown || fail "no result is shown after the player's move"
# The next round by keyboard: the focus is back on the start button.
xdotool key space
move_shown && fail "the second round's move is shown before the player has moved"
message_shown || fail "the first round's result went away when the second round started"
xdotool key Return
move_shown || fail "the second round's move is not shown after the player's move"
echo "ok: rounds by mouse and keyboard"

# A second instance is a game of its own.
first=$pid
start_game
second=$pid
check "a second instance has a window of its own" 2 \
    "$(xdotool search --onlyvisible --name "^$caption\$" | wc -l)"
"$wm_close" "$wid"
expect_exit "the window manager's close command"
pid=$first
wid=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$caption\$" | head -1)
kill -0 "$pid" 2>/dev/null || fail "closing the second instance ended the first"
[ "$second" != "$first" ] || fail "the two instances are one process"

click 333 268  # "Выход"
expect_exit "\"Выход\""

# "Выход" and the close command while the game waits for the player's move.
start_game
click 220 268
"$wm_close" "$wid"
expect_exit "closing while a move is awaited"
start_game
click 220 268
click 333 268
expect_exit "\"Выход\" while a move is awaited"

check "nothing on stderr" "" "$(cat "$tmp/stderr")"

# Without a display the game says so in one line and fails.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" 2>&1)
status=$?
check "without a display the game exits with status 1" 1 $status
check "without a display the game says so in one line" 1 "$(printf '%s\n' "$output" | wc -l)"
[[ "$output" == *"no display"* ]] || fail "the message does not say that there is no display: $output"

finish "all end-to-end checks passed"
