# shellcheck shell=bash
# What the start-up benchmarks share: the rows of their tables, from the probe's lines of the game
# and of the bare window. Sourced, not run.

# stats FILE COLUMN: the median and the interquartile range of a column.
stats() {
    sort -n -k "$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.6g %.6g %.6g\n", m, v[int(NR / 4) + 1], v[int(3 * NR / 4) + 1]
    }'
}

# row GAME BARE COLUMN MEASURE TARGET: a table row of a measure in milliseconds (columns 1 and 2),
# the game's as a ratio of the bare window's, or in kilobytes (column 3), as a difference in MB.
row() {
    local g g1 g3 b b1 b3
    read -r g g1 g3 < <(stats "$1" "$3")
    read -r b b1 b3 < <(stats "$2" "$3")
    awk -v g="$g" -v b="$b" -v g1="$g1" -v g3="$g3" -v b1="$b1" -v b3="$b3" -v c="$3" \
        -v measure="$4" -v target="$5" 'BEGIN {
        if (c == 3)
            printf "| %s | %+.2f MB | %.2f MB (%.2f–%.2f) | %.2f MB (%.2f–%.2f) | %s |\n", measure,
                (g - b) / 1024, g / 1024, g1 / 1024, g3 / 1024, b / 1024, b1 / 1024, b3 / 1024, target
        else
            printf "| %s | %.2f × | %.1f ms (%.1f–%.1f) | %.1f ms (%.1f–%.1f) | %s |\n", measure,
                g / b, g, g1, g3, b, b1, b3, target
    }'
}

table_head() {
    echo "| measure | game / bare | game, median (quartiles) | bare window, median (quartiles) | target |"
    echo "|---|---|---|---|---|"
}
