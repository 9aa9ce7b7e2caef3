#!/usr/bin/env bash
# Opens the author window of the real game under an X server of its own (run through xvfb-run):
# its kind, caption and place; the links it hands to the desktop, seen by a stand-in for xdg-open;
# the ways it closes; and the end of the program while it is shown.
# Usage: author.sh KANOBU
set -uo pipefail
# shellcheck disable=SC2034  # read by start_game in lib.sh
game=$1
source "$(dirname "$0")/lib.sh"

# xdg-open as the desktop's opener: notes how many arguments it got and the first.
mkdir "$tmp/bin"
cat >"$tmp/bin/xdg-open" <<OPENER
#!/bin/sh
echo "\$#|\$1" >>"$tmp/opened"
exit 0
OPENER
chmod +x "$tmp/bin/xdg-open"
export PATH=$tmp/bin:$PATH

# Shows the author window through the game window's context menu.
open_author() {
    xdotool windowfocus --sync "$wid"
    click 100 100 3
    sleep 0.3
    xdotool key Down Return
    aid=$(find_window 5 --all --onlyvisible --pid "$pid" --name "^$author_caption\$")
    [ -n "$aid" ] || { fail "the author window did not appear"; return 1; }
    sleep 0.3
}
# Whether the author window is shown: hidden, it is unmapped or its X window is gone. An answer
# that says neither ends the run with a failure.
author_shown() {
    local info
    info=$(xwininfo -id "$aid" 2>&1)
    case $info in
        *"Map State: IsViewable"*) return 0 ;;
        *"Map State: "* | *"No such window"*) return 1 ;;
    esac
    fail "the author window could not be looked at: $info"
    exit 1
}
opened() {  # the links handed over so far
    sleep 0.5
    cat "$tmp/opened" 2>/dev/null
}

start_game
open_author
check "the author window's caption, with its trailing space" \
    "_NET_WM_NAME(UTF8_STRING) = \"$author_caption\"" "$(xprop -id "$aid" _NET_WM_NAME)"
xprop -id "$aid" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY ||
    fail "the author window is not a tool window"
xprop -id "$aid" WM_TRANSIENT_FOR | grep -q 'window id' ||
    fail "the author window is not transient, so taskbars would list it"
check "the author window centred on the desktop" \
    "$(((1024 - 396) / 2)) $(((768 - 206) / 2)) 396 206" "$(geometry "$aid")"
count "$aid" 100 129 12 24 ABADF8
[ "$counted" -lt 100 ] || fail "the picture is not drawn"

click 230 72 1 "$aid"  # the e-mail address
check "the e-mail link handed over as one argument" "1|mailto:kelmar@example.org" "$(opened)"
: >"$tmp/opened"
click 260 104 1 "$aid"  # the home page
check "the home page handed over as one argument" "1|http://kelmar.example.net" "$(opened)"
author_shown || fail "a click on a link closed the author window"
children=$(cat /proc/"$pid"/task/*/children) || fail "the game's child processes cannot be listed"
# shellcheck disable=SC2086,SC2116  # echo puts the pids, split at any space, on one line
check "no child process left behind" "" "$(echo $children)"

# When nothing can open the link, nothing happens.
: >"$tmp/opened"
sed -i 's/^exit 0$/exit 3/' "$tmp/bin/xdg-open"
click 230 72 1 "$aid"
check "a link that cannot be opened is still handed over" "1|mailto:kelmar@example.org" "$(opened)"
author_shown || fail "a link that could not be opened closed the author window"

click 60 80 1 "$aid"  # the picture
click 11 80 3 "$aid"  # its frame
author_shown || fail "a press on the picture or its frame closed the author window"
xdotool windowfocus --sync "$aid"
xdotool key Return space a
sleep 0.3
author_shown || fail "a key other than Esc closed the author window"
xdotool key Escape
sleep 0.3
author_shown && fail "Esc did not close the author window"

# Moved, closed by a middle press on the background, shown again where it was left.
open_author
xdotool windowmove --sync "$aid" 40 30
sleep 0.3
click 350 190 2 "$aid"
sleep 0.3
author_shown && fail "a middle press on the background did not close the author window"
open_author
check "shown again where it was left" "40 30" \
    "$(geometry "$aid" | cut -d' ' -f1-2)"
check "one author window" 1 "$(xdotool search --all --onlyvisible --pid "$pid" --name "^$author_caption\$" | wc -l)"

# The game goes on while the author window is shown, and "Выход" ends both.
click 220 268
click 293 92
move_shown || fail "the game did not play a round while the author window was shown"
author_shown || fail "playing a round closed the author window"
click 333 268
expect_exit "\"Выход\" while the author window is shown"
check "nothing on stderr" "" "$(cat "$tmp/stderr")"
finish "all end-to-end checks passed"
