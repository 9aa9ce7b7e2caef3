# shellcheck shell=bash
# Shared by the end-to-end checks: starting the game under the X server that xvfb-run gives,
# clicking, looking at pixels, and waiting for the end of the program. Sourced, not run; expects
# $game set to the program.

export DBUS_SESSION_BUS_ADDRESS=disabled:
caption='Камень,  ножницы,  бумага'
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# find_window SECONDS SEARCH-ARGUMENT...: the first window that `xdotool search` finds, waiting up
# to SECONDS. xdotool gives up the whole search when a window goes away while it looks (a menu that
# closes), so each search is made again until one finds the window.
find_window() {
    local tenths=$(($1 * 10)) found
    shift
    for _ in $(seq "$tenths"); do
        found=$(xdotool search "$@" 2>/dev/null | head -1)
        [ -n "$found" ] && echo "$found" && return 0
        sleep 0.1
    done
    return 1
}

start_game() {
    # shellcheck disable=SC2154  # game is set by the script that sources this file
    "$game" 2>>"$tmp/stderr" &
    pid=$!
    wid=$(find_window 10 --all --onlyvisible --pid "$pid" --name "^$caption\$")
    [ -n "$wid" ] || { fail "the game window did not appear"; exit 1; }
    xdotool windowfocus --sync "$wid"
    sleep 0.3
}

# Waits for the game to end and checks that it ended well.
expect_exit() {
    local what=$1 waited=0
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt "${exit_wait:-50}" ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$what: the game is still running"
        kill -9 "$pid"
        return
    fi
    wait "$pid"
    check "$what ends the game with status 0" 0 $?
}

# How many pixels of a colour a rectangle of a window shows, into $counted: count WINDOW W H X Y
# RRGGBB. A rectangle that cannot be read whole ends the run with a failure, so that no check of
# what is not shown passes without looking.
count() {
    sleep 0.2
    local pixels
    if ! pixels=$(import -window "$1" -crop "$2x$3+$4+$5" +repage -depth 8 txt:-) ||
        [ "$(grep -c '^[0-9]*,[0-9]*: ' <<<"$pixels")" -ne $(($2 * $3)) ]; then
        fail "the $2 x $3 pixels at $4, $5 of window $1 could not be read"
        exit 1
    fi
    counted=$(grep -ci "#$6 " <<<"$pixels")
}
# What the game window's labels show: the computer's move in green, the result in red.
move_shown() { count "$wid" 150 24 176 16 008000 && [ "$counted" -gt 0 ]; }
message_shown() { count "$wid" 150 24 16 64 FF0000 && [ "$counted" -gt 0 ]; }
# Where a window is and how large: "X Y W H" (the root window's "W H" is the screen's size).
geometry() {
    if [ "$1" == root ]; then set -- -root; else set -- -id "$1"; fi
    xwininfo "$@" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
click() {  # click X Y [BUTTON [WINDOW]]: a click inside the game window or another
    xdotool mousemove --window "${4:-$wid}" "$1" "$2" click "${3:-1}"
    sleep "${click_pause:-0}"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export XDG_RUNTIME_DIR=$tmp/run

