#!/usr/bin/env bash
# The portable archive holds, in one folder, the built exe, the game's licence and the notices of
# what is linked into the exe; the notices begin with the game's licence and carry each licence of
# libjpeg-turbo (with the sentence the IJG licence asks for), of the MinGW-w64 run-time and
# winpthreads, and of GCC's run-time libraries.
#   Usage: archive.sh KANOBU.ZIP KANOBU.EXE LICENSE
set -uo pipefail
zip=$1 exe=$2 licence=$3
source "$(dirname "$0")/../checks.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

unzip -q "$zip" -d "$out" || { echo "FAIL: $zip cannot be unpacked"; exit 1; }
folder=$out/$(basename "$zip" .zip)
check "what the archive holds" "LICENSE NOTICES.txt kanobu.exe" "$(cd "$folder" && echo *)"
cmp -s "$folder/kanobu.exe" "$exe" || fail "the exe in the archive is not the built one"
cmp -s "$folder/LICENSE" "$licence" || fail "the archive's LICENSE is not the game's"

notices=$folder/NOTICES.txt
# As Windows reads it: UTF-8 with a byte-order mark, Windows line ends.
check "the notices' first bytes" "efbbbf" "$(head -c 3 "$notices" | od -An -tx1 | tr -d ' ')"
[ "$(grep -c $'\r$' "$notices")" -eq "$(wc -l <"$notices")" ] || fail "not every line ends in CR LF"
text=$(tail -c +4 "$notices" | tr -d '\r')
grep -qF "$(cat "$licence")" <<<"$text" || fail "the notices do not hold the game's licence"
while IFS='|' read -r what phrase; do
    { grep -qF -- "$phrase" <<<"$text" && echo "ok: $what"; } ||
        fail "the notices lack $what: '$phrase'"
done <<'TABLE'
the IJG sentence|This software is based in part on the work of the Independent JPEG Group.
the IJG licence|Permission is hereby granted to use, copy, modify, and distribute this
the IJG copyright|This software is copyright (C) 1991-
the Modified BSD licence|Neither the name of the libjpeg-turbo Project nor the names of its
libjpeg-turbo's copyright|D. R. Commander.  All Rights Reserved.
the zlib licence|Permission is granted to anyone to use this software for any purpose,
the MinGW-w64 run-time's licence|Copyright: 2009-2016 the mingw-w64 project
the MinGW-w64 run-time's terms|Redistributions in binary form must reproduce the accompanying
winpthreads' licence|Files: mingw-w64-libraries/winpthreads/*
winpthreads' terms|Neither the name of Lockless Inc. nor the names of its
GCC's copyright|GCC is Copyright (C) 1986
the GCC Runtime Library Exception|GCC RUNTIME LIBRARY EXCEPTION
the exception's grant|You have permission to propagate a work of Target Code formed by
TABLE
finish "the archive holds the exe, LICENSE and the notices"
