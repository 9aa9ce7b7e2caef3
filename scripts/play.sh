#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_missing "${build_packages[@]}"
build release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -- kanobu
exec "$root/build/release/app/kanobu"
