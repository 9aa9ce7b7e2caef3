#!/usr/bin/env bash
# Runs the checkers (check.sh) on the sources; installs what is missing, builds the game with
# warnings as errors and runs the whole test suite; then builds it again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the suite once more; then builds the Windows program, its
# archive and its installer, and runs their tests under Wine; then builds the web page and runs its
# tests in Chromium, Firefox ESR and WebKitGTK, and with the Orca screen reader in Chromium and
# Firefox ESR.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

echo "== Checkers: clang-format, shellcheck, ESLint"
bash "$root/scripts/check.sh"

install_missing "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
install_missing --no-install-recommends "${lean_test_packages[@]}"

echo "== Release build"
build release -DCMAKE_BUILD_TYPE=Release -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
(cd "$root/build/release" && ctest --output-on-failure --no-tests=error --parallel "$(nproc)")

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
CXX=clang++ build sanitize -DCMAKE_BUILD_TYPE=Debug -DKANOBU_WERROR=ON -DKANOBU_SANITIZE=ON -DBUILD_TESTING=ON
(cd "$root/build/sanitize" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --output-on-failure --no-tests=error --parallel "$(nproc)")

echo "== Windows build (MinGW-w64), tested under Wine"
windows_build -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
(cd "$root/build/windows" && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
# One X server for all of Wine's windows, and no Wine process left behind. No X server of the tests
# resets when its last client leaves: a client that connects just then would find no display.
status=0
(cd "$root/build/windows" &&
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        ctest --output-on-failure --no-tests=error) || status=$?
WINEPREFIX=$root/build/windows/wine wineserver -k 2>/dev/null || true
[ $status -eq 0 ] || exit $status

echo "== Web build (Emscripten), tested in Chromium, Firefox ESR and WebKitGTK, and with Orca"
web_install
web_test_driver
web_build -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
(cd "$root/build/web-cmake" && ctest --output-on-failure --no-tests=error)
