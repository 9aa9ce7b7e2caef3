#!/usr/bin/env bash
# Writes the notices that go with the Windows program: the game's own licence, then those of the
# third-party code linked into the exe, taken at build time from the licence texts that Debian's
# packages carry. What is linked in is found from the compiler: the packages that installed its
# C++ run-time, libgcc, winpthread and C run-time, and libjpeg-turbo built from Debian's source
# (its LICENSE.md, README.ijg and Debian's copyright file, which scripts/lib.sh keeps).
# The file is UTF-8 with a byte-order mark and Windows line ends, as the installer's licence page
# and Windows' text editors read it.
#   make-notices.sh OUTPUT LICENSE JPEG-DOC-DIR C++-COMPILER TITLE VERSION
set -euo pipefail
out=$1 license=$2 jpeg=$3 cxx=$4 title=$5 version=$6
here=$(cd "$(dirname "$0")" && pwd)

# package_of LIBRARY: the Debian package that installed the compiler's LIBRARY.
package_of() {
    local path
    path=$(readlink -f "$("$cxx" -print-file-name="$1")")
    [ -f "$path" ] || { echo "make-notices: the compiler has no $1" >&2; exit 1; }
    dpkg-query -S "$path" | head -1 | cut -d: -f1
}
version_of() { dpkg-query -W -f='${Version}' "$1"; }
# copyright_of PACKAGE: the package's copyright file.
copyright_of() {
    local file=/usr/share/doc/$1/copyright
    [ -f "$file" ] || { echo "make-notices: $file is missing" >&2; exit 1; }
    echo "$file"
}
# between FILE FIRST NEXT: the lines of FILE from the first that matches the regular expression
# FIRST up to the one before the next that matches NEXT; fails if there are none.
between() {
    local text
    text=$(awk -v first="$2" -v next_="$3" '!on && $0 ~ first { on = 1; print; next }
        on && $0 ~ next_ { exit } on' "$1")
    [ -n "$text" ] || { echo "make-notices: nothing from \"$2\" in $1" >&2; exit 1; }
    printf '%s\n' "$text"
}
heading() { printf '\n\n%s\n%s\n\n' "$1" "${1//?/=}"; }

cxx_runtime=$(package_of libstdc++.a)
gcc_runtime=$(package_of libgcc.a)
mingw=$(package_of libwinpthread.a)
crt=$(package_of libmsvcrt.a)
[ "$crt" == "$mingw" ] || { echo "make-notices: winpthread and the C run-time come apart" >&2; exit 1; }
gcc_copyright=$(copyright_of "$cxx_runtime")
[ "$(readlink -f "$gcc_copyright")" == "$(readlink -f "$(copyright_of "$gcc_runtime")")" ] ||
    { echo "make-notices: libstdc++ and libgcc have different copyright files" >&2; exit 1; }
mingw_copyright=$(copyright_of "$mingw")
for file in LICENSE.md README.ijg copyright version; do
    [ -f "$jpeg/$file" ] || { echo "make-notices: $jpeg/$file is missing" >&2; exit 1; }
done
jpeg_version=$(cat "$jpeg/version")

{
    echo "$title (kanobu.exe) $version"
    echo
    echo "The game's own code is under the MIT licence (the file LICENSE, repeated in part 1)."
    echo "Linked into kanobu.exe besides, with their notices in the parts after it:"
    echo
    echo "2. libjpeg-turbo $jpeg_version, which decodes the author picture: the IJG licence,"
    echo "   the Modified (3-clause) BSD licence and the zlib licence."
    echo "   This software is based in part on the work of the Independent JPEG Group."
    echo "3. The MinGW-w64 C run-time and winpthreads ($mingw $(version_of "$mingw"))."
    echo "4. The GCC run-time libraries libstdc++ and libgcc ($cxx_runtime"
    echo "   $(version_of "$cxx_runtime")): the GNU General Public License, version 3, with the"
    echo "   GCC Runtime Library Exception, version 3.1."

    heading "1. The game"
    cat "$license"

    heading "2. libjpeg-turbo $jpeg_version"
    echo "This software is based in part on the work of the Independent JPEG Group."
    echo
    echo "From libjpeg-turbo's LICENSE.md:"
    echo
    cat "$jpeg/LICENSE.md"
    echo
    echo "From libjpeg-turbo's README.ijg, the IJG licence:"
    echo
    between "$jpeg/README.ijg" '^LEGAL ISSUES$' '^REFERENCES$'
    echo
    echo "From the copyright file of Debian's libjpeg-turbo source package, the zlib licence:"
    echo
    zlib=$(awk -v files='^$' -v licences=Zlib -f "$here/dep5-select.awk" "$jpeg/copyright" \
        "$jpeg/copyright")
    [ -n "$zlib" ] || { echo "make-notices: no zlib licence in $jpeg/copyright" >&2; exit 1; }
    printf '%s\n' "$zlib"

    heading "3. MinGW-w64: the C run-time and winpthreads"
    echo "From Debian's copyright file of $mingw $(version_of "$mingw"), the parts that"
    echo "concern the C run-time and winpthreads:"
    echo
    awk -v files='^(\\*|mingw-w64-crt/|mingw-w64-libraries/winpthreads/(\\*|include/|src/))' \
        -f "$here/dep5-select.awk" "$mingw_copyright" "$mingw_copyright"

    heading "4. GCC: libstdc++ and libgcc"
    echo "From Debian's copyright file of $cxx_runtime $(version_of "$cxx_runtime"):"
    echo
    between "$gcc_copyright" '^GCC is Copyright' '^The libbacktrace library'
    echo
    between "$gcc_copyright" '^GCC RUNTIME LIBRARY EXCEPTION$' '^libquadmath/'
} >"$out.tmp"
grep -q 'based in part on the work of the Independent JPEG Group' "$out.tmp"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$out.tmp"; } >"$out"
rm "$out.tmp"
