#!/usr/bin/env bash
# The Windows program's start-up under Wine against a bare Win32 window built in the same tree,
# interleaved, each started RUNS times after a warm-up, under an X server of its own and one Wine
# server kept running for both. Prints a Markdown table of medians and spreads, the game's as
# ratios of the bare window's first, and the sizes of the two exes.
#   bash bench/run-windows.sh [RUNS]        (20 when not given)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
runs=${1:-20}

if [ -z "${BENCH_INSIDE_X:-}" ]; then
    install_missing "${windows_packages[@]}" g++ libx11-dev
    windows_build -DBUILD_TESTING=OFF
    mkdir -p "$root/build/windows-bench"
    g++ -O2 -std=c++20 -o "$root/build/windows-bench/startup_probe" "$root/bench/startup_probe.cpp" -lX11
    BENCH_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$runs"
fi

export WINEPREFIX=$root/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
out=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$out"' EXIT
probe=$root/build/windows-bench/startup_probe
game=$root/build/windows/kanobu.exe
bare=$root/build/windows/bare_win32.exe
"$root/scripts/wine-run.sh" cmd /c exit  # the prefix, made once
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p                            # one server for every run, kept running

for _ in 1 2 3; do
    "$probe" wine "$game" >/dev/null
    "$probe" wine "$bare" >/dev/null
done
for ((i = 0; i < runs; i++)); do
    "$probe" wine "$game" >>"$out/game"
    "$probe" wine "$bare" >>"$out/bare"
done

stats() {  # stats FILE COLUMN: the median and the interquartile range of a column
    sort -n -k "$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.6g %.6g %.6g\n", m, v[int(NR / 4) + 1], v[int(3 * NR / 4) + 1]
    }'
}
read -r gw gw1 gw3 < <(stats "$out/game" 1)
read -r bw bw1 bw3 < <(stats "$out/bare" 1)
read -r gm gm1 gm3 < <(stats "$out/game" 3)
read -r bm bm1 bm3 < <(stats "$out/bare" 3)

echo "Start-up of the Windows program against a bare Win32 window under Wine $(wine --version | sed 's/wine-//'),"
echo "$runs interleaved runs each, $(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Xvfb."
echo
echo "| measure | game / bare | game, median (quartiles) | bare window, median (quartiles) | target |"
echo "|---|---|---|---|---|"
awk -v g="$gw" -v b="$bw" -v g1="$gw1" -v g3="$gw3" -v b1="$bw1" -v b3="$bw3" 'BEGIN {
    printf "| start to first painted frame | %.2f × | %.1f ms (%.1f–%.1f) | %.1f ms (%.1f–%.1f) | ≤ 1.05 × |\n", g / b, g, g1, g3, b, b1, b3 }'
awk -v g="$gm" -v b="$bm" -v g1="$gm1" -v g3="$gm3" -v b1="$bm1" -v b3="$bm3" 'BEGIN {
    printf "| peak resident memory | %+.2f MB | %.2f MB (%.2f–%.2f) | %.2f MB (%.2f–%.2f) | – |\n", (g - b) / 1024, g / 1024, g1 / 1024, g3 / 1024, b / 1024, b1 / 1024, b3 / 1024 }'
echo "| size of the exe | – | $(($(stat -c %s "$game") / 1024)) KB | $(($(stat -c %s "$bare") / 1024)) KB | – |"
