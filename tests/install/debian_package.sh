#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks its contents and run-time dependencies.
# Usage: debian_package.sh BUILD-DIR APP-ID
set -uo pipefail
build=$1
id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/../checks.sh"

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: cpack made no package"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" == "1.0.1.0" ] || fail "the package's version is not 1.0.1.0"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kanobu ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/32x32/apps/$id.png \
    ./usr/share/icons/hicolor/256x256/apps/$id.png; do
    grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libstdc++6 qt6-qpa-plugins \
    fonts-liberation2; do
    grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

finish "the package $(basename "$deb") is in order"
