#!/usr/bin/env bash
# The Windows program as its PE header and imports show it: one file that imports only DLLs that
# Windows itself ships (no C++ run-time, winpthread, libssp or libjpeg DLL beside it), placed at a
# random address of the whole 64-bit space (ASLR with high entropy, dynamic base), with its data
# never run (DEP), and with GCC's stack protector and checked buffer functions linked in.
#   Usage: exe.sh OBJDUMP KANOBU.EXE
set -uo pipefail
source "$(dirname "$0")/../checks.sh"
headers=$("$1" -p "$2") || { echo "FAIL: $1 cannot read $2"; exit 1; }

# The DLLs it imports, exactly: a new one is a DLL that must be shipped beside the exe, or one that
# a Windows may lack. ADVAPI32 is the stack protector's: libssp draws its canary from the system's
# random numbers (CryptGenRandom).
imports=$(awk '/DLL Name:/ {print toupper($3)}' <<<"$headers" | sort | tr '\n' ' ')
check "the DLLs it imports" "ADVAPI32.DLL GDI32.DLL IMM32.DLL KERNEL32.DLL MSVCRT.DLL USER32.DLL " \
    "$imports"

characteristics=$(awk '/^DllCharacteristics/ {on = 1; next} on && /^\t/ {print $1; next} {on = 0}' \
    <<<"$headers")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    { grep -qx "$flag" <<<"$characteristics" && echo "ok: $flag"; } ||
        fail "the PE header's DllCharacteristics lack $flag: $(tr '\n' ' ' <<<"$characteristics")"
done
grep -q '^DllCharacteristics' <<<"$headers" || fail "no DllCharacteristics read"

# The handlers of the stack protector and of the checked buffer functions, from libssp: linked in
# only where the code has canaries and checked calls.
{ grep -qa 'stack smashing detected' "$2" &&
    echo "ok: the stack protector is linked in"; } ||
    fail "the exe has no stack protector (libssp's __stack_chk_fail is not linked in)"
{ grep -qa 'buffer overflow detected' "$2" &&
    echo "ok: checked buffer functions are linked in"; } ||
    fail "the exe has no checked buffer functions (_FORTIFY_SOURCE; libssp's __chk_fail)"

finish "the exe imports only Windows' own DLLs and keeps ASLR, DEP and its protections"
