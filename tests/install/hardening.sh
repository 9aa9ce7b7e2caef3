#!/usr/bin/env bash
# The packaged program is built as Debian hardens its packages' programs: Debian's own checker,
# hardening-check, finds it position-independent, with the stack protector, fortified functions,
# read-only relocations and immediate binding. And the program's own functions carry their
# landing pads for indirect branches (Intel CET's ENDBR64), looked for in the build's program,
# which is the package's with its symbols: the two have the same code.
#   Usage: hardening.sh BUILD-DIR
set -uo pipefail
build=$1
source "$(dirname "$0")/../checks.sh"
source "$(dirname "$0")/lib.sh"

package_in_scratch "$build"
dpkg-deb -x "$deb" "$out/files"
packaged=$out/files/usr/games/kanobu
report=$(hardening-check "$packaged" 2>&1)
echo "$report"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    grep -q "^ $feature: yes" <<<"$report" || fail "hardening-check: $feature is not yes"
done

program=$build/app/kanobu
objcopy -O binary --only-section=.text "$packaged" "$out/packaged.text"
objcopy -O binary --only-section=.text "$program" "$out/built.text"
cmp -s "$out/packaged.text" "$out/built.text" ||
    fail "the packaged program's code is not the build's $program"

# Every function of the program that another can reach through a pointer begins with the landing
# pad: each with external linkage, as the symbol table lists them. A local function that only its
# own file calls directly needs none, and the compiler gives it none. The C start-up files' own
# functions (Debian's C library, 12's as 13's, is built without CET) are not the program's.
nm --defined-only "$program" | awk '$2 ~ /^[TW]$/ && $3 !~ /^_(start|init|fini)$/ {print $1, $3}' |
    sort >"$out/global"
objdump -d --no-show-raw-insn "$program" | awk '
    /^[0-9a-f]+ <.*>:$/ { address = $1; first = 1; next }
    first && /^ +[0-9a-f]+:/ { sub(/^ +[0-9a-f]+:\t/, ""); print address, $1; first = 0 }' |
    sort >"$out/first"
# (Joined by address: a symbol that is no code, as data_start, has no instruction there.)
join "$out/global" "$out/first" >"$out/functions"
total=$(wc -l <"$out/functions")
without=$(awk '$3 != "endbr64" {print $2}' "$out/functions")
echo "$((total - $(grep -c . <<<"$without"))) of the program's $total external functions begin with ENDBR64"
[ "$total" -gt 50 ] || fail "only $total external functions read from $program"
[ -z "$without" ] || fail "functions without a landing pad: $(head -5 <<<"$without" | tr '\n' ' ')"

finish "the packaged program is hardened"
