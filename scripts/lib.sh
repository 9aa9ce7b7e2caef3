# Shared by play.sh, test.sh and screenshot.sh: installs what is missing and builds the game.
# Sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the game needs.
build_packages=(cmake make g++ pkg-config qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev libxcb1-dev
    fonts-liberation2)
# What the tests need besides: doctest, an X server for the real program, tools that drive and
# inspect it, clang for the sanitizer build, the checkers of the Windows resources, the desktop
# files and the Debian package (dpkg-dev, and file for CPack), the accessibility bus with a client
# of it and a screen reader (orca), strace, and a window manager that frames windows (openbox).
test_packages=(doctest-dev xvfb xauth xdotool x11-utils imagemagick libx11-dev clang
    libclang-rt-14-dev binutils-mingw-w64-x86-64 icoutils desktop-file-utils appstream dpkg-dev file
    dbus dbus-daemon at-spi2-core python3 python3-pyatspi python3-gi strace procps openbox orca)

# install_missing PACKAGE...: installs those of the packages that are not installed yet.
install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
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
