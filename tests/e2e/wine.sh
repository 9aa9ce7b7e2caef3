# Shared by the end-to-end checks of the Windows program under Wine, on top of lib.sh: the build's
# own Wine prefix, Wine kept quiet, and the longer waits Wine needs. Sourced, not run.
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$e2e_dir/lib.sh"
wine_run=$e2e_dir/../../scripts/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-$(cd "$e2e_dir/../.." && pwd)/build/windows/wine}  # wine-run.sh's
export WINEDEBUG=-all
exit_wait=100     # tenths of a second: Wine takes longer to end a program
click_pause=0.3   # and to answer a click
