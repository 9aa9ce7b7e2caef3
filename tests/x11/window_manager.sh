#!/usr/bin/env bash
# Both windows of the real game under a window manager that frames them (openbox, on the X server
# that xvfb-run gives): each is centred on the screen by its outer frame from its first showing,
# at a scale factor of 1 and of 2.
# Usage: window_manager.sh KANOBU
set -uo pipefail
# shellcheck disable=SC2034  # read by start_game in lib.sh
game=$1
source "$(dirname "$0")/lib.sh"

openbox --sm-disable --config-file /dev/null 2>>"$tmp/openbox" &
wm=$!
trap 'kill "$wm" 2>/dev/null; rm -rf "$tmp"' EXIT
# Ready once it says which hints it keeps, the frame-extents request among them.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_REQUEST_FRAME_EXTENTS && break
    sleep 0.1
done
xprop -root _NET_SUPPORTED | grep -q _NET_REQUEST_FRAME_EXTENTS || { fail "openbox did not start"; exit 1; }

# The outermost window that holds a client window: the frame the window manager put round it.
frame_of() {
    local w=$1 parent root
    while :; do
        read -r root parent < <(xwininfo -tree -id "$w" |
            awk '/Root window id/ {r=$4} /Parent window id/ {p=$4} END {print r, p}')
        [ "$parent" == "$root" ] && break
        w=$parent
    done
    echo "$w"
}

# centred WHAT WINDOW TOLERANCE: the window's frame centred on the screen, to within TOLERANCE
# pixels of the screen (the layout's pixels are whole at scale 1, halves of them at scale 2).
centred() {
    local x y w h sw sh dx dy
    read -r x y w h < <(geometry "$(frame_of "$2")")
    read -r _ _ sw sh < <(geometry root)
    dx=$((x - (sw - w) / 2)) dy=$((y - (sh - h) / 2))
    if [ ${dx#-} -le "$3" ] && [ ${dy#-} -le "$3" ] && [ "$w" -gt "$4" ]; then
        echo "ok: $1 centred by its frame ($w x $h at $x,$y on $sw x $sh)"
    else
        fail "$1: frame $w x $h at $x,$y on a $sw x $sh screen; centred would be $(((sw - w) / 2)),$(((sh - h) / 2))"
    fi
}

for scale in 1 2; do
    export QT_SCALE_FACTOR=$scale
    start_game
    centred "the game window at scale $scale" "$wid" $((scale - 1)) $((400 * scale))
    click $((60 * scale)) $((60 * scale)) 3
    sleep 0.3
    xdotool key Down Return
    aid=$(find_window 5 --all --onlyvisible --pid "$pid" --name "^$author_caption\$")
    if [ -n "$aid" ]; then
        sleep 0.3
        centred "the author window at scale $scale" "$aid" $((scale - 1)) $((396 * scale))
    else
        fail "the author window did not appear at scale $scale"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
done
finish "both windows centred by their frames under a window manager"
