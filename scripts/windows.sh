#!/usr/bin/env bash
# Installs what is missing and builds the Windows program with MinGW-w64: build/windows/kanobu.exe
# (one static exe), a portable .zip and an installer (NSIS) beside it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_missing "${windows_packages[@]}"
windows_build -DBUILD_TESTING=OFF
cd "$root/build/windows"
cpack -G ZIP >/dev/null
cpack -G NSIS >/dev/null
ls -l "$root/build/windows/kanobu.exe" "$root"/build/windows/kanobu-*-windows.{zip,exe}
