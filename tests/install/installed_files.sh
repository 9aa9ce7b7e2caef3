#!/usr/bin/env bash
# Installs the build into an empty folder and checks what lands there: the program, a valid desktop
# entry named by the application title, the icons of the icon theme, valid AppStream metainfo.
# Usage: installed_files.sh BUILD-DIR APP-ID
set -uo pipefail
build=$1
id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
source "$(dirname "$0")/../checks.sh"

cmake --install "$build" --prefix "$root/usr" >/dev/null || fail "cmake --install failed"
[ -x "$root/usr/bin/kanobu" ] || fail "no program in bin"

desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Name=Камень, ножницы, бумага' "$desktop" || fail "the desktop entry's Name is not the title"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names no icon of the theme"
grep -q '^Categories=.*Game;' "$desktop" || fail "the desktop entry is not in the Game category"

for size in 32 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" == "${size}x${size}" ] ||
        fail "no ${size}x${size} icon"
done
# The larger icons are the 32 x 32 one with every pixel made a square block.
small=$root/usr/share/icons/hicolor/32x32/apps/$id.png
large=$root/usr/share/icons/hicolor/256x256/apps/$id.png
convert "$large" -sample 32x32 "$root/sampled.png"
[ "$(compare -metric AE "$small" "$root/sampled.png" null: 2>&1)" == "0" ] ||
    fail "the 256 x 256 icon is not the 32 x 32 one scaled up cleanly"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "the metainfo is not valid"
grep -q '<release version="1.0.1.0" date="' "$metainfo" || fail "the metainfo has no release 1.0.1.0"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the desktop entry"

finish "the installed files are in order"
