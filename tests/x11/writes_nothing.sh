#!/usr/bin/env bash
# Runs the real game under strace with a home and XDG folders of its own, as a fresh user of a
# desktop session has them: plays rounds, opens the author window, ends with "Выход", and checks
# that it created, changed or removed no file, opened none for writing, and read none of the
# settings files a Qt program could keep.
# Usage: writes_nothing.sh KANOBU
set -uo pipefail
game=$1
source "$(dirname "$0")/lib.sh"

home=$tmp/home
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
    XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
# Settings files the game could read if it kept settings the Qt way; they must stay unread.
mkdir -p "$XDG_CONFIG_HOME/kanobu"
for decoy in kanobu.conf kanobu/kanobu.conf QtProject.conf Trolltech.conf; do
    echo '[General]' >"$XDG_CONFIG_HOME/$decoy"
done
snapshot() { (cd "$tmp" && find home run -printf '%p %s %T@\n' | sort); }
before=$(snapshot)

trace=$tmp/trace
strace -f -qq -o "$trace" -e trace=open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,rmdir,truncate,link,linkat,symlink,symlinkat,chmod,fchmodat \
    "$game" 2>>"$tmp/stderr" &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name "^$caption\$" | head -1)
[ -n "$wid" ] || { fail "the game window did not appear"; finish ""; }
xdotool windowfocus --sync "$wid"
sleep 0.3
for _ in 1 2 3; do
    click 220 268  # "Начать игру"
    click 293 136  # "Ножницы"
done
click 100 100 3
sleep 0.3
xdotool key Down Return
sleep 0.5
xdotool search --onlyvisible --name "^$author_caption\$" >/dev/null || fail "the author window did not open"
xdotool key Escape
click 333 268  # "Выход"
wait "$pid"
check "the game ends with status 0" 0 $?

writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC' "$trace" | grep -vE '"/dev/(null|tty|shm/)')
check "no file opened for writing" "" "$writes"
changes=$(grep -E '^[0-9]+ +(creat|rename|renameat2?|unlink|unlinkat|mkdir|mkdirat|rmdir|truncate|link|linkat|symlink|symlinkat|chmod|fchmodat)\(' "$trace" |
    grep -v ' = -1 ')
check "no file created, renamed, removed or changed" "" "$changes"
check "nothing new or changed in the home and XDG folders" "$before" "$(snapshot)"
settings=$(grep -F "$XDG_CONFIG_HOME" "$trace" | grep -E 'kanobu|QtProject.conf|Trolltech.conf')
check "no settings file read" "" "$settings"
check "nothing on stderr" "" "$(cat "$tmp/stderr")"
finish "the game wrote nothing"
