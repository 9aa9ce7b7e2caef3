#!/usr/bin/env bash
# The Windows program imports only DLLs that Windows itself ships: no C++ run-time, winpthread or
# libjpeg DLL beside it.   Usage: imports.sh OBJDUMP KANOBU.EXE
set -uo pipefail
source "$(dirname "$0")/../checks.sh"
imports=$("$1" -p "$2" | awk '/DLL Name:/ {print toupper($3)}' | sort)
echo "imports:" $imports
for dll in $imports; do
    case $dll in
        KERNEL32.DLL | USER32.DLL | GDI32.DLL | SHELL32.DLL | COMCTL32.DLL | OLE32.DLL | \
            OLEAUT32.DLL | OLEACC.DLL | MSVCRT.DLL | ADVAPI32.DLL | IMM32.DLL) ;;
        *) fail "$dll is not part of Windows" ;;
    esac
done
[ -n "$imports" ] || fail "no imports read"
finish "the exe imports only Windows' own DLLs"
