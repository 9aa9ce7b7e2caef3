# shellcheck shell=bash
# What the shell-script tests share: counting failed checks and saying how they went.
# Sourced, not run.

failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

check() {  # check DESCRIPTION EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        fail "$1: expected '$2', got '$3'"
    fi
}

# finish MESSAGE: says MESSAGE when every check passed, and ends with the status to match.
finish() {
    [ $failures -eq 0 ] && echo "$1"
    exit $((failures > 0))
}
