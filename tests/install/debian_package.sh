#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks its contents and run-time dependencies.
# Usage: debian_package.sh BUILD-DIR APP-ID
set -uo pipefail
build=$1
id=$2
source "$(dirname "$0")/../checks.sh"
source "$(dirname "$0")/lib.sh"

package_in_scratch "$build"
[ "$(dpkg-deb -f "$deb" Version)" == "1.0.1.0" ] || fail "the package's version is not 1.0.1.0"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/games/kanobu ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/32x32/apps/$id.png \
    ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/man/man6/kanobu.6.gz \
    ./usr/share/doc/kanobu/copyright ./usr/share/doc/kanobu/changelog.gz; do
    grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done
[ "$(dpkg-deb -f "$deb" Section)" == "games" ] || fail "the package is not in section games"

# The copyright file names the game's licence, in the machine-readable format, with its full text.
files=$out/files
mkdir -p "$files" && dpkg-deb -x "$deb" "$files"
copyright=$files/usr/share/doc/kanobu/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
    fail "the copyright file is not machine-readable"
grep -qx 'Copyright: [0-9]* The Kanobu developers' "$copyright" || fail "the copyright file names no holder"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file does not name the MIT (Expat) licence"
licence=$(dirname "$0")/../../LICENSE
sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//' |
    diff -q - <(sed -n '/^Permission/,$p' "$licence") >/dev/null ||
    fail "the copyright file's licence text is not that of LICENSE"

# The run-time dependencies: the package of each library that the program links, by the name that
# this system gives it (Debian 13 renamed some for its 64-bit time_t: libqt6core6 is libqt6core6t64
# there), Qt Widgets, Gui and Core and libjpeg among them; and what the program loads without
# linking it, Qt's platform plugins and the font that it draws its texts with.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/ //g')
linked=$(objdump -p "$files/usr/games/kanobu" | awk '$1 == "NEEDED" {print $2}')
for library in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libjpeg.so.62 libstdc++.so.6; do
    grep -qxF "$library" <<<"$linked" || fail "the program does not link $library"
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
packages=()
while read -r library; do
    package=$(dpkg-query -S "/usr/lib/$multiarch/$library" "/lib/$multiarch/$library" 2>/dev/null |
        sed -n '1s/:.*//p')
    if [ -n "$package" ]; then
        packages+=("$package")
    else
        fail "no package of this system holds $library"
    fi
done <<<"$linked"
for package in "${packages[@]}" qt6-qpa-plugins fonts-liberation2; do
    grep -qxF "$package" <<<"$names" || fail "the package does not depend on $package: $depends"
done

finish "the package $(basename "$deb") is in order"
