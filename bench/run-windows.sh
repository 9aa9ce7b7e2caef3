#!/usr/bin/env bash
# The Windows program's start-up under Wine against a bare Win32 window built in the same tree,
# interleaved, each started RUNS times after a warm-up, under an X server of its own and one Wine
# server kept running for both. Prints a Markdown table of medians and spreads, the game's as
# ratios of the bare window's first, and the sizes of the two exes. Under Wine one start differs
# much from the next, so the medians need many runs to settle (docs/performance.md says how many).
#   bash bench/run-windows.sh [RUNS]        (60 when not given)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/lib.sh"
runs=${1:-60}

if [ -z "${BENCH_INSIDE_X:-}" ]; then
    install_missing "${windows_packages[@]}" g++ libx11-dev
    windows_build -DBUILD_TESTING=OFF
    mkdir -p "$root/build/windows-bench"
    g++ -O2 -std=c++20 -o "$root/build/windows-bench/startup_probe" "$root/bench/startup_probe.cpp" -lX11
    BENCH_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$runs"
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

echo "Start-up of the Windows program against a bare Win32 window under Wine $(wine --version | sed 's/wine-//'),"
echo "$runs interleaved runs each, $(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Xvfb."
echo
table_head
row "$out/game" "$out/bare" 1 "start to first painted frame" "≤ 1.05 ×"
row "$out/game" "$out/bare" 3 "peak resident memory" "–"
echo "| size of the exe | – | $(($(stat -c %s "$game") / 1024)) KB | $(($(stat -c %s "$bare") / 1024)) KB | – |"
