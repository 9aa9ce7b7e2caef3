# Prints the part of a machine-readable Debian copyright file (DEP-5) that concerns some of the
# source's files: the Files paragraphs with a pattern that matches the regular expression `files`,
# then the stand-alone License paragraphs that they name, and those named in `licences` (a list
# separated by commas).
#   awk -v files='^(\\*|src/)' [-v licences=Zlib] -f dep5-select.awk COPYRIGHT COPYRIGHT
# (The file is read twice: first the Files paragraphs, then the licences they need.)
BEGIN {
    RS = ""; FS = "\n"
    n = split(licences, wanted, /,/)
    for (j = 1; j <= n; j++) needed[tolower(wanted[j])] = 1
}
FNR == 1 { pass++ }
pass == 1 && /^Files:/ {
    matched = 0
    for (i = 1; i <= NF; i++) {
        line = $i
        if (i > 1 && line !~ /^[ \t]/) break
        sub(/^Files:/, "", line)
        n = split(line, patterns, /[ \t]+/)
        for (j = 1; j <= n; j++) if (patterns[j] != "" && patterns[j] ~ files) matched = 1
    }
    if (!matched) next
    print $0 "\n"
    for (i = 1; i <= NF; i++) {
        if ($i !~ /^License:/) continue
        # A licence given by name alone has its text in a paragraph of its own.
        if (i < NF && $(i + 1) ~ /^[ \t]/) break
        names = $i
        sub(/^License:[ \t]*/, "", names)
        n = split(names, parts, /[ \t]+(and|or)[ \t]+|,[ \t]*/)
        for (j = 1; j <= n; j++) needed[tolower(parts[j])] = 1
    }
}
pass == 2 && /^License:/ {
    name = $1
    sub(/^License:[ \t]*/, "", name)
    sub(/[ \t]+$/, "", name)
    if (tolower(name) in needed) print $0 "\n"
}
