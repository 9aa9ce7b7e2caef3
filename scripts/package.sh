#!/usr/bin/env bash
# Installs what is missing, builds the game and makes a Debian package of it in build/release.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_missing "${build_packages[@]}" dpkg-dev
build release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cd "$root/build/release"
cpack -G DEB
