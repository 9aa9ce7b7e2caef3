#!/usr/bin/env bash
# The start-up benchmark: the game against a bare Qt window built in the same tree, interleaved,
# each started RUNS times after a warm-up, under an X server of its own. Prints a Markdown table of
# medians and spreads, the game's as ratios of the bare window's first, and the game's idle cost.
#   bash bench/run.sh [RUNS]        (30 when not given)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/lib.sh"
runs=${1:-30}

if [ -z "${BENCH_INSIDE_X:-}" ]; then
    install_missing "${build_packages[@]}" xvfb xauth libx11-dev
    build release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -- kanobu bare_window startup_probe
    BENCH_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$runs"
fi

export DBUS_SESSION_BUS_ADDRESS=disabled:
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
out=$(mktemp -d)
trap 'rm -rf "$out" "$XDG_RUNTIME_DIR"' EXIT
probe=$root/build/release/bench/startup_probe
game=$root/build/release/app/kanobu
bare=$root/build/release/bench/bare_window

for _ in 1 2 3; do  # warm-up: caches of the disk, fontconfig and the X server
    "$probe" "$game" >/dev/null
    "$probe" "$bare" >/dev/null
done
for ((i = 0; i < runs; i++)); do
    "$probe" "$game" >>"$out/game"
    "$probe" "$bare" >>"$out/bare"
done
idle=$("$probe" --idle 10 "$game" | awk '{print $4}')

echo "Start-up of the game against a bare Qt Widgets window, $runs interleaved runs each, $(date -u +%Y-%m-%d),"
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Xvfb, no window manager."
echo
table_head
row "$out/game" "$out/bare" 1 "start to first painted frame" "≤ 1.10 ×"
row "$out/game" "$out/bare" 2 "CPU time, start to exit" "–"
row "$out/game" "$out/bare" 3 "peak resident memory" "≤ bare + 2 MB"
echo "| CPU ticks in 10 s left alone | $idle | $idle | – | 0 |"
