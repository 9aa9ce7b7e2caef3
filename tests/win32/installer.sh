#!/usr/bin/env bash
# The installer, run silently under Wine in a prefix of its own on the X server it is given
# (DISPLAY): it installs the exe with the licence and the notices beside it, an uninstaller, a
# Start-menu shortcut and an uninstall entry; the uninstaller, run silently, removes them all.
#   Usage: installer.sh SETUP.EXE LICENSE
set -uo pipefail
setup=$1 licence=$2
source "$(dirname "$0")/../checks.sh"
WINEPREFIX=$(mktemp -d)/wine || { echo "FAIL: no temporary folder for the prefix"; exit 1; }
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
wineboot -i >/dev/null 2>&1
wineserver -w

folder="$WINEPREFIX/drive_c/Program Files/Камень, ножницы, бумага"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Камень, ножницы, бумага'
# wait_for TEST...: up to 30 s for the test to pass; the wine command may return first.
wait_for() {
    for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
    return 1
}
shortcuts() { find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '*.lnk' 2>/dev/null; }

wine "$setup" /S
wait_for test -f "$folder/Uninstall.exe" || fail "no Uninstall.exe in $folder"
wait_for test -f "$folder/kanobu.exe" || fail "no kanobu.exe in $folder"
cmp -s "$folder/kanobu.exe" "$(dirname "$setup")/kanobu.exe" || fail "the installed exe is not the built one"
# The licence and the notices beside it, as built.
cmp -s "$folder/LICENSE" "$licence" || fail "LICENSE is not the game's licence"
cmp -s "$folder/NOTICES.txt" "$(dirname "$setup")/NOTICES.txt" || fail "NOTICES.txt is not the built one"
grep -q 'based in part on the work of the Independent JPEG Group' "$folder/NOTICES.txt" ||
    fail "the installed notices lack the IJG sentence"
shortcuts | grep -q 'Камень, ножницы, бумага.lnk' || fail "no Start-menu shortcut: $(shortcuts)"
wine reg query "$key" /v DisplayName >/dev/null 2>&1 || fail "no uninstall entry"
echo "ok: installed, with $(shortcuts | wc -l) Start-menu shortcuts"

wine "$folder/Uninstall.exe" /S
# The uninstaller runs on from a copy of itself after the command returns: until every program of
# the prefix has ended.
wineserver -w
wait_for test ! -e "$folder/kanobu.exe" || fail "the uninstaller left kanobu.exe"
for file in LICENSE NOTICES.txt; do
    wait_for test ! -e "$folder/$file" || fail "the uninstaller left $file"
done
wait_for test ! -e "$folder/Uninstall.exe" || fail "the uninstaller left itself"
wait_for test -z "$(shortcuts)" || fail "the uninstaller left shortcuts: $(shortcuts)"
# reg answers 1 for a key that is not there; anything else is reg itself failing, which must not
# pass for the entry's absence. The uninstall key above the entry is always there.
wine reg query "${key%\\*}" >/dev/null 2>&1 || fail "wine reg cannot read the uninstall entries"
wine reg query "$key" >/dev/null 2>&1
check "the uninstaller removed its registry entry (reg's status)" 1 $?
finish "the installer installs and the uninstaller removes"
