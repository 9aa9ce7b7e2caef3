#!/usr/bin/env bash
# Reads the real game through the desktop's accessibility bus, as a screen reader would, under an
# X server of its own (run through xvfb-run) and a D-Bus session of its own.
# Usage: a11y.sh KANOBU
set -uo pipefail
if [ -z "${A11Y_SESSION:-}" ]; then
    A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 -B "$(dirname "$0")/a11y.py" "$1"
