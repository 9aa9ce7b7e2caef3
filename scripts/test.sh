#!/usr/bin/env bash
# The whole test suite, in stages:
#   bash scripts/test.sh [STAGE...]
# With no STAGE, every one, in this order; else those named:
#   checkers  clang-format, ShellCheck and ESLint on the sources (check.sh), before anything is built;
#   release   the game built with warnings as errors, and its suite;
#   sanitize  the game built again with AddressSanitizer and UndefinedBehaviorSanitizer, and its
#             suite once more;
#   windows   the Windows program, its archive and its installer, tested under Wine;
#   web       the web page, tested in Chromium, Firefox ESR and WebKitGTK, and with the Orca screen
#             reader in Chromium and Firefox ESR.
# First it installs what is missing, timed on its own. Each stage says its name as it begins, and
# its result, its tests and its time as it ends; a stage that fails leaves the ones after it to run.
# The run ends with a table of the stages, and fails where any stage did.
# shellcheck disable=SC2317  # the stages' functions are called by their names (stage_NAME)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

all_stages=(checkers release sanitize windows web)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
    [[ " ${all_stages[*]} " == *" $stage "* ]] ||
        { echo "test.sh: no stage $stage (${all_stages[*]})" >&2 && exit 2; }
done

# Each stage's tests, as ctest counted them ("PASSED FAILED"), in build/test-stages.
counts=$root/build/test-stages
rm -rf "$counts"
mkdir -p "$counts"

# run_ctest STAGE DIR CTEST-ARGUMENT...: the suite of build/DIR, run by the command in ctest_runner
# where there is one, each failing test's output whole, and its count of passed and failed tests
# kept for the table.
ctest_runner=()
run_ctest() {
    local stage=$1 dir=$root/build/$2 status=0
    shift 2
    (cd "$dir" && "${ctest_runner[@]}" ctest --output-on-failure --no-tests=error "$@") |
        tee "$counts/$stage.log" || status=$?
    sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' \
        "$counts/$stage.log" | awk '{print $2 - $1, $1}' >"$counts/$stage"
    return "$status"
}

stage_checkers() {
    bash "$root/scripts/check.sh"
}

stage_release() {
    build release -DCMAKE_BUILD_TYPE=Release -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
    run_ctest release release --parallel "$(nproc)"
}

stage_sanitize() {
    CXX=clang++ build sanitize -DCMAKE_BUILD_TYPE=Debug -DKANOBU_WERROR=ON -DKANOBU_SANITIZE=ON \
        -DBUILD_TESTING=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_ctest sanitize sanitize --parallel "$(nproc)"
}

stage_windows() {
    windows_build -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
    (cd "$root/build/windows" && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
    # One X server for all of Wine's windows, and no Wine process left behind. No X server of the
    # tests resets when its last client leaves: a client that connects just then would find no
    # display.
    local status=0
    ctest_runner=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
    run_ctest windows windows || status=$?
    ctest_runner=()
    WINEPREFIX=$root/build/windows/wine wineserver -k 2>/dev/null || true
    return "$status"
}

stage_web() {
    web_test_driver
    web_build -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
    run_ctest web web-cmake --parallel "$(nproc)"
}

# tests_of STAGE: how many of the stage's tests passed and failed, where it ran its suite.
tests_of() {
    local passed failures
    [ -s "$counts/$1" ] && read -r passed failures <"$counts/$1" &&
        echo "$passed passed, $failures failed"
    return 0
}

# minutes SECONDS: the time as minutes and seconds.
minutes() {
    printf '%d:%02d' $(($1 / 60)) $(($1 % 60))
}

declare -A result took
failed=0
start=$SECONDS
echo "== Installing what is missing"
install_missing "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
install_missing --no-install-recommends "${lean_test_packages[@]}"
[[ " ${stages[*]} " != *" web "* ]] || web_install
took[install]=$((SECONDS - start))
echo "-- installing: done in $(minutes "${took[install]}")"

for stage in "${stages[@]}"; do
    echo "== Stage $stage"
    began=$SECONDS
    # The stage in a shell of its own that stops at its first failing command.
    set +e
    (
        set -e
        "stage_$stage"
    )
    status=$?
    set -e
    took[$stage]=$((SECONDS - began))
    if [ $status -eq 0 ]; then
        result[$stage]=passed
    else
        result[$stage]=FAILED
        failed=1
    fi
    tests=$(tests_of "$stage")
    echo "-- $stage: ${result[$stage]}${tests:+, $tests}, in $(minutes "${took[$stage]}")"
done

echo "== Summary"
printf '%-10s %-7s %-22s %s\n' stage result tests time
printf '%-10s %-7s %-22s %s\n' installing 'done' '' "$(minutes "${took[install]}")"
for stage in "${stages[@]}"; do
    tests=$(tests_of "$stage")
    printf '%-10s %-7s %-22s %s\n' "$stage" "${result[$stage]}" "$tests" "$(minutes "${took[$stage]}")"
done
total=$((SECONDS - start))
printf '%-10s %-7s %-22s %s (%s after installing)\n' all "$([ $failed -eq 0 ] && echo passed ||
    echo FAILED)" '' "$(minutes $total)" "$(minutes $((total - took[install])))"
exit $failed
