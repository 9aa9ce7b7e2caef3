#!/usr/bin/env bash
# Runs a test of what the Orca screen reader presents, under an X server of its own (run through
# xvfb-run), a D-Bus session of its own (and so an accessibility bus of its own) and fresh runtime
# and home folders: by default the real game's, which plays a round from the keyboard.
# Usage: screen_reader.sh KANOBU, or screen_reader.sh TEST.py ARGUMENT... for another such test
set -uo pipefail
if [ -z "${ORCA_SESSION:-}" ]; then
    ORCA_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
test=$(dirname "$0")/screen_reader.py
if [[ $1 == *.py ]]; then
    test=$1
    shift
fi
/usr/bin/python3 -B "$test" "$@"
