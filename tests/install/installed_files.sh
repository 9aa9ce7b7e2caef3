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
[ -x "$root/usr/games/kanobu" ] || fail "no program in games"

desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Name=Камень, ножницы, бумага' "$desktop" || fail "the desktop entry's Name is not the title"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names no icon of the theme"
grep -q '^Categories=.*Game;' "$desktop" || fail "the desktop entry is not in the Game category"
# The command the entry starts is the installed program, found where a game's program is looked for.
command=$(sed -n 's/^Exec=//p' "$desktop")
[ "$(PATH=$root/usr/local/games:$root/usr/games command -v "$command")" == "$root/usr/games/kanobu" ] ||
    fail "the desktop entry's command ($command) is not the program in games"

# The manual page: section 6, with no complaint from man, and the keys in it.
page=$root/usr/share/man/man6/kanobu.6.gz
manual=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>"$root/man.err")
[ -s "$root/man.err" ] && fail "man complains of the manual page: $(cat "$root/man.err")"
for text in 'KANOBU(6)' 'takes no options' 'Shift+F10' 'Esc' 'reads no file'; do
    grep -qF -- "$text" <<<"$manual" || fail "the manual page does not say '$text'"
done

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
# The name is the title, short enough for a software centre's layouts: 40 characters at most.
title='Камень, ножницы, бумага'
grep -qxF "  <name>$title</name>" "$metainfo" || fail "the metainfo's name is not the title"
characters=$(printf '%s' "$title" | LC_ALL=C.UTF-8 wc -m)
[ "$characters" -le 40 ] || fail "the name has $characters characters, more than 40"
# Valid at the pedantic level, without a single remark but one: AppStream 1.0 measures the name in
# bytes, and the title's 23 characters are 42 bytes. It refuses to lower that warning (--override),
# so it is let through here, alone, and only while the name has 40 characters or fewer (above).
appstream=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)
status=$?
line=$(grep -nxF "  <name>$title</name>" "$metainfo" | cut -d: -f1)
bytes_remark="W: $id:$line: component-name-too-long $title"
remarks=$(grep -E '^[EWIP]: ' <<<"$report" | grep -vxF "$bytes_remark")
[ -z "$remarks" ] || fail "appstreamcli has remarks on the metainfo:"$'\n'"$remarks"
if grep -qxF "$bytes_remark" <<<"$report"; then
    bytes=$(printf '%s' "$title" | wc -c)
    echo "note: AppStream $appstream counts the name's $bytes bytes, not its $characters characters"
elif [ $status -ne 0 ]; then
    fail "the metainfo is not valid: $report"
fi
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no licence"
# The developer, in the form that the installed AppStream reads: from 1.0, a <developer> element with
# the reverse-DNS domain of the app ID for its id and a <name>; before, <developer_name>.
developer_id=${id%.*}
if dpkg --compare-versions "$appstream" ge 1.0; then
    sed -n "/<developer id=\"${developer_id//./\\.}\">/,/<\/developer>/p" "$metainfo" |
        grep -q '<name>The Kanobu developers</name>' ||
        fail "the metainfo names no developer (AppStream $appstream)"
else
    grep -q '<developer_name>The Kanobu developers</developer_name>' "$metainfo" ||
        fail "the metainfo names no developer (AppStream $appstream)"
fi
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the metainfo has no OARS content rating"
grep -q '<binary>kanobu</binary>' "$metainfo" || fail "the metainfo does not name the program"
grep -q '<release version="1.0.1.0" date="' "$metainfo" || fail "the metainfo has no release 1.0.1.0"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the desktop entry"

finish "the installed files are in order"
