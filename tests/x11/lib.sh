# shellcheck shell=bash
# Shared by the end-to-end checks of the real program on an X server (and by those of the Windows
# program under Wine, which draws on one): starting the game under the X server that xvfb-run
# gives, clicking, looking at pixels, and waiting for the end of the program; the game's texts, from
# tests/common/game.json. Sourced, not run; expects $game set to the program.

export DBUS_SESSION_BUS_ADDRESS=disabled:
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# game_text KEY...: a text of the game from tests/common/game.json, by its keys and a list's
# indexes ("game caption", "moves 0").
game_text() {
    python3 -c 'import functools, json, sys
game = json.load(open(sys.argv[1], encoding="utf-8"))
step = lambda value, key: value[int(key) if isinstance(value, list) else key]
print(functools.reduce(step, sys.argv[2:], game))' \
        "$(dirname "${BASH_SOURCE[0]}")/../common/game.json" "$@"
}
caption=$(game_text game caption)  # the game window's
# shellcheck disable=SC2034  # read by the scripts that source this file
author_caption=$(game_text author caption) title=$(game_text title)  # title: the taskbar's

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

