#!/usr/bin/env bash
# Installs what is missing and builds the game's web page with Emscripten: build/web/ holds
# index.html, kanobu.js, kanobu.wasm, the picture decoder (kanobu-picture.js and .wasm, fetched after
# the first frame), the icon and the notices of libjpeg-turbo (NOTICES.txt). Serve
# it from any static host, for example
#   python3 -m http.server -d build/web
set -euo pipefail
source "$(dirname "$0")/lib.sh"
web_install
web_build -DBUILD_TESTING=OFF
ls -l "$root/build/web"
