#!/usr/bin/env bash
# Builds the Debian package from a build folder and has Debian's package checker, lintian, check it:
# it must report nothing, not even at the pedantic level and with its informational tags.
# Usage: lintian.sh BUILD-DIR
set -uo pipefail
build=$1
source "$(dirname "$0")/../checks.sh"
source "$(dirname "$0")/lib.sh"

package_in_scratch "$build"

echo "lintian $(lintian --version 2>&1)"
# lintian says on standard error that it runs as root; what it finds goes to standard output.
tags=$(lintian --display-info --pedantic --display-experimental --no-tag-display-limit "$deb" \
    2>"$out/lintian.err")
status=$?
[ $status -eq 0 ] || fail "lintian ended with status $status: $(cat "$out/lintian.err")"
[ -z "$tags" ] || fail "lintian reports on $(basename "$deb"):"$'\n'"$tags"
finish "lintian reports nothing on $(basename "$deb")"
