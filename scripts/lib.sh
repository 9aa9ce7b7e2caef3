# shellcheck shell=bash
# Shared by play.sh, test.sh, windows.sh, package.sh and screenshot.sh, and by the benchmarks in
# bench/: installs what is missing and builds the game.
# Sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the game needs; dpkg-dev gives the flags of a hardened build
# (dpkg-buildflags), libpng and icoutils make the icon's files (app/icon_maker/, icotool).
# shellcheck disable=SC2034  # read by the scripts that source this file
build_packages=(cmake make g++ pkg-config qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev libxcb1-dev
    fonts-liberation2 dpkg-dev libpng-dev icoutils)
# What the tests need besides: doctest, an X server for the real program, tools that drive and
# inspect it, clang for the sanitizer build, the checkers of the Windows resources, the desktop
# files and the Debian package (dpkg-dev, and file for CPack, and Debian's package checker lintian),
# the accessibility bus with a client of it and a screen reader (orca), strace, a window manager
# that frames windows (openbox), xrandr to split the X screen into two monitors, and Xorg with its
# dummy driver for two monitors that Wine sees through XRandR.
# shellcheck disable=SC2034  # read by the scripts that source this file
test_packages=(doctest-dev xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick libx11-dev
    clang libclang-rt-dev binutils-mingw-w64-x86-64 icoutils desktop-file-utils appstream
    dpkg-dev file lintian dbus dbus-daemon at-spi2-core python3 python3-pyatspi python3-gi strace
    procps openbox orca xserver-xorg-core xserver-xorg-video-dummy)
# Debian's checker of hardened programs, hardening-check, without the many tools that devscripts
# recommends.
# shellcheck disable=SC2034  # read by the scripts that source this file
lean_test_packages=(devscripts)

# install_missing [--no-install-recommends] PACKAGE...: installs those of the packages that are not
# installed yet.
install_missing() {
    local options=() missing=() package
    [ "${1-}" = --no-install-recommends ] && options+=("$1") && shift
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${options[@]}" "${missing[@]}"
}

# build DIR CMAKE-ARGUMENT... [-- TARGET...]: configures the tree in build/DIR and builds the
# targets named after --, or everything.
build() {
    local dir=$root/build/$1 arguments=() targets=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        arguments+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift && targets=(--target "$@")
    cmake -S "$root" -B "$dir" "${arguments[@]}" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

# What the Windows build needs: the MinGW-w64 cross compiler, Wine to run its tests (under an X
# server), the machine's own compiler with libpng and icoutils for the icon's files, NSIS for the
# installer, zip for the portable archive, and dpkg-dev to unpack libjpeg-turbo's Debian source.
# shellcheck disable=SC2034  # read by the scripts that source this file
windows_packages=(cmake make pkg-config g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine
    wine64 g++ libpng-dev icoutils nsis zip dpkg-dev xvfb xauth)

# jpeg_source DIR: fetches and unpacks libjpeg-turbo's Debian source package into DIR/source, once.
# apt is given a sources list of its own, made from the machine's; the system's apt set-up is not
# touched.
jpeg_source() {
    local dir=$1
    [ -f "$dir/source/jpeglib.h" ] && return 0
    rm -rf "$dir" && mkdir -p "$dir/apt/sources" "$dir/apt/lists/partial" \
        "$dir/apt/cache/archives/partial"
    local list
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] && sed 's/^Types:.*/Types: deb-src/' "$list" >"$dir/apt/sources/$(basename "$list")"
    done
    # The one-line list only where there are no deb822 ones: the same source named twice with
    # different keys is an error to apt.
    if [ -z "$(ls "$dir/apt/sources")" ] && [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$dir/apt/sources/list.list"
    fi
    local apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$dir/apt/sources"
        -o "Dir::State::Lists=$dir/apt/lists" -o "Dir::Cache=$dir/apt/cache")
    apt-get "${apt_options[@]}" update -qq
    ({ cd "$dir" && apt-get "${apt_options[@]}" source --download-only -qq libjpeg-turbo 2>&1 |
        grep -v 'unsandboxed'; } || true)
    # apt has checked each file it fetched against the signed release lists. The tree is made from
    # the upstream tarball and the Debian one, not by dpkg-source from the .dsc, which not every
    # mirror serves (this workplace's has none for Debian 13): upstream's files, the debian folder
    # over them, and Debian's patches in the order of their series.
    local upstream=("$dir"/libjpeg-turbo_*.orig.tar.gz) debian=("$dir"/libjpeg-turbo_*.debian.tar.xz)
    { [ -f "${upstream[0]}" ] && [ -f "${debian[0]}" ]; } ||
        { echo "libjpeg-turbo's source could not be fetched" >&2 && return 1; }
    mkdir "$dir/source"
    tar -xzf "${upstream[0]}" -C "$dir/source" --strip-components=1
    tar -xJf "${debian[0]}" -C "$dir/source"
    local patch level
    while read -r patch level; do
        case $patch in '' | '#'*) continue ;; esac
        patch -d "$dir/source" -s "${level:--p1}" <"$dir/source/debian/patches/$patch"
    done < <(cat "$dir/source/debian/patches/series" 2>/dev/null)
}

# jpeg_cross NAME C-FLAGS CMAKE-ARGUMENT...: builds libjpeg-turbo as a static library from Debian's
# own source package with the given toolchain, C flags (and any other setting given), once for
# those flags, into build/NAME/install, with its licences and version in share/doc/libjpeg-turbo for
# the notices that go with the program.
jpeg_cross() {
    local dir=$root/build/$1 flags=$2
    shift 2
    [ -f "$dir/install/lib/libjpeg.a" ] && [ -f "$dir/install/share/doc/libjpeg-turbo/copyright" ] &&
        [ "$(cat "$dir/install/cflags" 2>/dev/null)" == "$flags" ] && return 0
    jpeg_source "$dir"
    rm -rf "$dir/build"
    cmake -S "$dir/source" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF \
        -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DCMAKE_C_FLAGS="-ffile-prefix-map=$dir=. $flags" \
        -DCMAKE_INSTALL_PREFIX="$dir/install" "$@" >/dev/null
    cmake --build "$dir/build" --parallel "$(nproc)" --target jpeg-static >/dev/null
    mkdir -p "$dir/install/lib" "$dir/install/include"
    cp "$dir/build/libjpeg.a" "$dir/install/lib/"
    cp "$dir/build/jconfig.h" "$dir/source/jpeglib.h" "$dir/source/jmorecfg.h" \
        "$dir/source/jerror.h" "$dir/install/include/"
    local doc=$dir/install/share/doc/libjpeg-turbo
    mkdir -p "$doc"
    cp "$dir/source/LICENSE.md" "$dir/source/README.ijg" "$doc/"
    dpkg-parsechangelog -l "$dir/source/debian/changelog" -S Version >"$doc/version"
    cp "$dir/source/debian/copyright" "$doc/"
    echo "$flags" >"$dir/install/cflags"
}

# windows_jpeg: libjpeg-turbo for MinGW, into build/windows-jpeg/install, hardened as the program
# it is linked into (CMakeLists.txt): with the stack protector and checked buffer functions.
windows_jpeg() {
    jpeg_cross windows-jpeg "-fstack-protector-strong -D_FORTIFY_SOURCE=2" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake"
}

# windows_build CMAKE-ARGUMENT...: libjpeg for Windows, then the Windows program in build/windows,
# with build/windows/kanobu.exe beside the build's own folders.
windows_build() {
    windows_jpeg
    cmake -S "$root" -B "$root/build/windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$root/build/windows" --parallel "$(nproc)"
}

# What the web build needs: Debian's Emscripten and node, the machine's own compiler with libpng and
# icoutils for the icons, the browsers to test the page in (Chromium, Firefox ESR, and WebKitGTK's
# MiniBrowser with its WebDriver, which runs in an X server; the screen reader is among the test
# packages), npm for the test drivers, dpkg-dev to unpack libjpeg-turbo's Debian source, and fonts
# with Cyrillic letters for the page.
web_packages=(cmake make dpkg-dev emscripten g++ libpng-dev icoutils chromium firefox-esr
    webkit2gtk-driver xvfb xauth nodejs fonts-liberation fonts-dejavu-core doctest-dev python3)

# web_install: what the web build needs, without the recommended packages (a much larger set). A
# node of the machine's own may bring its npm; Debian's npm comes with Debian's node.
web_install() {
    local npm=()
    command -v npm >/dev/null || npm=(npm)
    install_missing --no-install-recommends "${web_packages[@]}" "${npm[@]}"
}

# Emscripten's optimiser needs Debian's node modules, which a node of the machine's own does not
# look for by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# web_build CMAKE-ARGUMENT...: libjpeg for WebAssembly, then the page in build/web-cmake, copied
# alone to build/web.
web_build() {
    # Small rather than fast: it decodes one small picture, and the page loads it.
    jpeg_cross web-jpeg "" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel
    cmake -S "$root" -B "$root/build/web-cmake" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel "$@" >/dev/null
    cmake --build "$root/build/web-cmake" --parallel "$(nproc)"
    rm -rf "$root/build/web"
    cp -r "$root/build/web-cmake/page" "$root/build/web"
}

# web_test_driver: the test drivers (puppeteer-core, selenium-webdriver) and axe-core, as
# tests/web/package-lock.json pins them, into tests/web; not again where they were installed from
# that same lock (its digest kept in node_modules), so that no test running meanwhile loses them.
web_test_driver() {
    local dir=$root/tests/web lock
    lock=$(sha256sum <"$dir/package-lock.json")
    [ "$(cat "$dir/node_modules/.kanobu-lock" 2>/dev/null)" = "$lock" ] && return 0
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    echo "$lock" >"$dir/node_modules/.kanobu-lock"
}
