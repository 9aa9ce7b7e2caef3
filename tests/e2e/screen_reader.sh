#!/usr/bin/env bash
# Plays a round of the real game from the keyboard with the Orca screen reader listening, under an
# X server of its own (run through xvfb-run) and a D-Bus session of its own.
# Usage: screen_reader.sh KANOBU
set -uo pipefail
if [ -z "${ORCA_SESSION:-}" ]; then
    ORCA_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
/usr/bin/python3 -B "$(dirname "$0")/screen_reader.py" "$1"
