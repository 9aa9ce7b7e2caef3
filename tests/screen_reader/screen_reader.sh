#!/usr/bin/env bash
# Runs a test of what the Orca screen reader presents, under an X server of its own (run through
# xvfb-run), a D-Bus session of its own (and so an accessibility bus of its own) and fresh runtime
# and home folders: the desktop program's (tests/x11/screen_reader.py) or the web page's
# (tests/web/screen_reader.py).
# Usage: screen_reader.sh TEST.py ARGUMENT...
set -uo pipefail
if [ -z "${ORCA_SESSION:-}" ]; then
    ORCA_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
test=$1
shift
/usr/bin/python3 -B "$test" "$@"
