# shellcheck shell=bash
# What the package tests share. Sourced, not run.

# make_deb BUILD-DIR OUT-DIR: makes the Debian package of the build folder with cpack in OUT-DIR and
# sets deb to its path; ends the test when there is none.
make_deb() {
    (cd "$1" && cpack -G DEB -B "$2" >"$2/cpack.log" 2>&1) ||
        { cat "$2/cpack.log"; echo "FAIL: cpack failed"; exit 1; }
    local made=("$2"/*.deb)
    deb=${made[0]}
    [ -f "$deb" ] || { echo "FAIL: cpack made no package"; exit 1; }
}

# package_in_scratch BUILD-DIR: makes the Debian package of the build folder in a temporary folder,
# out, removed when the test ends, and sets deb to its path.
package_in_scratch() {
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    make_deb "$1" "$out"
}
