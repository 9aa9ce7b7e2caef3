#!/usr/bin/env bash
# Both windows of the real game at a scale factor of 2 (run through xvfb-run): the layout of
# 96 dpi, scaled twice, and the picture drawn at its place and size.
# Usage: high_dpi.sh KANOBU
set -uo pipefail
# shellcheck disable=SC2034  # read by start_game in lib.sh
game=$1
source "$(dirname "$0")/lib.sh"
export QT_SCALE_FACTOR=2

start_game
read -r _ _ sw sh < <(geometry root)
# Centred in the layout's own pixels, each of which is two of the screen's.
check "the game window twice as large, centred" \
    "$((2 * ((sw / 2 - 400) / 2))) $((2 * ((sh / 2 - 297) / 2))) 800 594" "$(geometry "$wid")"
click $((220 * 2)) $((268 * 2))  # "Начать игру"
click $((293 * 2)) $((92 * 2))   # "Камень"
count "$wid" 300 48 352 32 008000
[ "$counted" -gt 0 ] || fail "the computer's move is not at its place"
count "$wid" 300 48 32 128 FF0000
[ "$counted" -gt 0 ] || fail "the result is not at its place"

click 60 60 3
sleep 0.3
xdotool key Down Return
aid=$(find_window 5 --all --onlyvisible --pid "$pid" --name "^$author_caption\$")
sleep 0.3
check "the author window twice as large" "792 412" "$(geometry "$aid" | cut -d' ' -f3-)"
count "$aid" 196 254 26 50 ABADF8
[ "$counted" -lt 500 ] || fail "the picture does not fill its place: $counted background pixels"
count "$aid" 40 254 230 50 ABADF8
[ "$counted" -gt 9000 ] || fail "the picture spills out of its place"

click 666 536  # "Выход", twice as far
expect_exit "\"Выход\" at a scale factor of 2"
finish "both windows scale twice"
