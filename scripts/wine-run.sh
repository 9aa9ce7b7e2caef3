#!/usr/bin/env bash
# Runs a Windows program under Wine for the Windows build's tests and build steps: in a Wine prefix
# of the build's own (WINEPREFIX, or build/windows/wine), made on first use, with Wine's own
# messages and its Mono and Gecko installers off. The program's exit status is this script's.
#   wine-run.sh PROGRAM.exe [ARGUMENT...]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # One maker at a time, when tests start together.
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            wineboot -i >/dev/null 2>&1
            # The test programs' windows left unmanaged: the tests' X servers run no window
            # manager, and Wine 8 waits two seconds for one each time a managed window is
            # hidden. The game itself stays managed, as on a desktop.
            for program in tst_forms tst_application tst_win32; do
                wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program.exe\\X11 Driver" \
                    /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
            done
        fi
        wineserver -w
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
