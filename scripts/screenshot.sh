#!/usr/bin/env bash
# Remakes docs/game-window.png: the game window after one round, under an X server of its own.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_missing "${build_packages[@]}" xvfb xauth xdotool imagemagick
build release -DCMAKE_BUILD_TYPE=Release

if [ -z "${SCREENSHOT_INSIDE_X:-}" ]; then
    SCREENSHOT_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0"
fi
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR=$(mktemp -d)
"$root/build/release/app/kanobu" &
pid=$!
wid=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name 'бумага$' | head -1)
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 220 268 click 1 # "Начать игру"
xdotool mousemove --window "$wid" 293 136 click 1 # "Ножницы"
xdotool mousemove --window "$wid" 390 290          # the pointer out of the way
sleep 0.5
import -window "$wid" "$root/docs/game-window.png"
kill "$pid"
rm -rf "$XDG_RUNTIME_DIR"
echo "docs/game-window.png"
