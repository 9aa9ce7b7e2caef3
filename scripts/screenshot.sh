#!/usr/bin/env bash
# Remakes the pictures in docs/ under an X server of its own: the game window after one round
# (game-window.png), both windows at a scale factor of 2 (game-window-2x.png,
# author-window-2x.png), both windows of the Windows program under Wine
# (windows-game-window.png, windows-author-window.png), and both windows of the web page in
# headless Chromium (web-game-window.png, web-author-window.png).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_missing "${build_packages[@]}" "${windows_packages[@]}" xdotool imagemagick
build release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -- kanobu
windows_build -DBUILD_TESTING=OFF
web_install
web_test_driver
web_build -DBUILD_TESTING=OFF

if [ -z "${SCREENSHOT_INSIDE_X:-}" ]; then
    SCREENSHOT_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1600x1200x24" bash "$0"
fi
export DBUS_SESSION_BUS_ADDRESS=disabled:
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# shoot SCALE SUFFIX: one round played, then the game window and, at scale 2, the author window.
shoot() {
    local scale=$1 suffix=$2 pid wid aid
    QT_SCALE_FACTOR=$scale "$root/build/release/app/kanobu" &
    pid=$!
    wid=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name 'бумага$' | head -1)
    xdotool windowfocus --sync "$wid"
    xdotool mousemove --window "$wid" $((220 * scale)) $((268 * scale)) click 1 # "Начать игру"
    xdotool mousemove --window "$wid" $((293 * scale)) $((136 * scale)) click 1 # "Ножницы"
    xdotool mousemove --window "$wid" $((390 * scale)) $((290 * scale))         # out of the way
    sleep 0.5
    import -window "$wid" "$root/docs/game-window$suffix.png"
    if [ "$scale" -gt 1 ]; then
        xdotool mousemove --window "$wid" 60 60 click 3
        sleep 0.3
        xdotool key Down Return
        aid=$(timeout 5 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Автор программы $' | head -1)
        sleep 0.5
        import -window "$aid" "$root/docs/author-window$suffix.png"
    fi
    kill "$pid"
}
shoot 1 ""
shoot 2 "-2x"

# The Windows program under Wine: the game window after one round, then the author window.
export WINEPREFIX=$root/build/windows/wine
"$root/scripts/wine-run.sh" "$root/build/windows/kanobu.exe" &
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Камень,  ножницы,  бумага$' | head -1)
sleep 0.5
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 220 268 click 1  # "Начать игру"
sleep 0.3
xdotool mousemove --window "$wid" 293 136 click 1  # "Ножницы"
xdotool mousemove --window "$wid" 390 290          # out of the way
sleep 0.5
import -window "$wid" "$root/docs/windows-game-window.png"
xdotool mousemove --window "$wid" 60 60 click 3
sleep 0.5
xdotool key Down Return
aid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Автор программы $' | head -1)
sleep 0.5
import -window "$aid" "$root/docs/windows-author-window.png"
wineserver -k
node "$root/tests/web/screenshot.mjs" "$root/build/web" "$root/docs"
ls "$root"/docs/*.png
