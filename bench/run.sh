#!/usr/bin/env bash
# The start-up benchmark: the game against a bare Qt window built in the same tree, interleaved,
# each started RUNS times after a warm-up, under an X server of its own. Prints a Markdown table of
# medians and spreads, the game's as ratios of the bare window's first, and the game's idle cost.
#   bash bench/run.sh [RUNS]        (30 when not given)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
runs=${1:-30}

if [ -z "${BENCH_INSIDE_X:-}" ]; then
    install_missing "${build_packages[@]}" xvfb xauth libx11-dev
    build release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -- kanobu bare_window startup_probe
    BENCH_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$runs"
fi

export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR=$(mktemp -d)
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

# stats FILE COLUMN: the median and the interquartile range of a column.
stats() {
    sort -n -k "$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.6g %.6g %.6g\n", m, v[int(NR / 4) + 1], v[int(3 * NR / 4) + 1]
    }'
}
read -r gw gw1 gw3 < <(stats "$out/game" 1)
read -r bw bw1 bw3 < <(stats "$out/bare" 1)
read -r gc gc1 gc3 < <(stats "$out/game" 2)
read -r bc bc1 bc3 < <(stats "$out/bare" 2)
read -r gm gm1 gm3 < <(stats "$out/game" 3)
read -r bm bm1 bm3 < <(stats "$out/bare" 3)

echo "Start-up of the game against a bare Qt Widgets window, $runs interleaved runs each, $(date -u +%Y-%m-%d),"
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Xvfb, no window manager."
echo
echo "| measure | game / bare | game, median (quartiles) | bare window, median (quartiles) | target |"
echo "|---|---|---|---|---|"
awk -v g="$gw" -v b="$bw" -v g1="$gw1" -v g3="$gw3" -v b1="$bw1" -v b3="$bw3" 'BEGIN {
    printf "| start to first painted frame | %.2f × | %.1f ms (%.1f–%.1f) | %.1f ms (%.1f–%.1f) | ≤ 1.10 × |\n", g / b, g, g1, g3, b, b1, b3 }'
awk -v g="$gc" -v b="$bc" -v g1="$gc1" -v g3="$gc3" -v b1="$bc1" -v b3="$bc3" 'BEGIN {
    printf "| CPU time, start to exit | %.2f × | %.1f ms (%.1f–%.1f) | %.1f ms (%.1f–%.1f) | – |\n", g / b, g, g1, g3, b, b1, b3 }'
awk -v g="$gm" -v b="$bm" -v g1="$gm1" -v g3="$gm3" -v b1="$bm1" -v b3="$bm3" 'BEGIN {
    printf "| peak resident memory | %+.2f MB | %.2f MB (%.2f–%.2f) | %.2f MB (%.2f–%.2f) | ≤ bare + 2 MB |\n", (g - b) / 1024, g / 1024, g1 / 1024, g3 / 1024, b / 1024, b1 / 1024, b3 / 1024 }'
echo "| CPU ticks in 10 s left alone | $idle | $idle | – | 0 |"
