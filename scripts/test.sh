#!/usr/bin/env bash
# The whole test suite, in stages:
#   bash scripts/test.sh [STAGE...]
# With no STAGE, every one, in this order; else those named:
#   checkers  clang-format, ShellCheck and ESLint on the sources (check.sh), while the game is built;
#   release   the game built with warnings as errors, and its suite;
#   sanitize  the game built again with AddressSanitizer and UndefinedBehaviorSanitizer, and its
#             suite once more;
#   windows   the Windows program, its archive and its installer, tested under Wine;
#   web       the web page, tested in Chromium, Firefox ESR and WebKitGTK, and with the Orca screen
#             reader in Chromium and Firefox ESR.
# First it installs what is missing, timed on its own. A stage is built, then tested; the builds
# come one after another, and a stage's tests run while the next stage builds. A stage's tests wait
# for those of the stages before it, which would take the processor from them, but the web tests:
# they begin once the page is built, beside the Windows tests, which mostly wait on Wine. The
# checkers build nothing, and check while the first build is made. Each stage says its name as it
# begins, and its result, its tests and its times as it ends, with its tests' output whole; a stage
# that fails leaves the ones after it to run. The run ends with a table of the stages, and fails
# where any stage did.
# shellcheck disable=SC2317  # the stages' functions are called by their names (build_NAME, test_NAME)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

all_stages=(checkers release sanitize windows web)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
    [[ " ${all_stages[*]} " == *" $stage "* ]] ||
        { echo "test.sh: no stage $stage (${all_stages[*]})" >&2 && exit 2; }
done

# Each stage's tests, as ctest counted them ("PASSED FAILED"), and their output, in
# build/test-stages.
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
    (cd "$dir" && "${ctest_runner[@]}" ctest --output-on-failure --no-tests=error "$@") ||
        status=$?
    sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' \
        "$counts/$stage.log" | awk '{print $2 - $1, $1}' >"$counts/$stage"
    return "$status"
}

# Each stage's build (build_STAGE) and tests (test_STAGE), where it has them.
test_checkers() {
    bash "$root/scripts/check.sh"
}

build_release() {
    build release -DCMAKE_BUILD_TYPE=Release -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
}

test_release() {
    run_ctest release release --parallel "$(nproc)"
}

build_sanitize() {
    CXX=clang++ build sanitize -DCMAKE_BUILD_TYPE=Debug -DKANOBU_WERROR=ON -DKANOBU_SANITIZE=ON \
        -DBUILD_TESTING=ON
}

test_sanitize() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_ctest sanitize sanitize --parallel "$(nproc)"
}

build_windows() {
    windows_build -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
    (cd "$root/build/windows" && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
}

test_windows() {
    # One X server for all of Wine's windows, and no Wine process left behind. No X server of the
    # tests resets when its last client leaves: a client that connects just then would find no
    # display.
    local status=0
    ctest_runner=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
    run_ctest windows windows || status=$?
    WINEPREFIX=$root/build/windows/wine wineserver -k 2>/dev/null || true
    return "$status"
}

build_web() {
    web_test_driver
    web_build -DKANOBU_WERROR=ON -DBUILD_TESTING=ON
}

test_web() {
    # One test of each engine at once, whatever the cores: the engines' locks allow no more, and
    # each engine's tests spend part of their time waiting (on WebKit's driver, on the page's
    # timers), which the others' take up.
    run_ctest web web-cmake --parallel 3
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

# step STEP STAGE: the stage's build or tests in a shell of their own that stops at its first
# failing command (never in a condition, where the shell would not stop); its status in
# step_status.
step() {
    set +e
    (
        set -e
        "$1_$2"
    )
    step_status=$?
    set -e
}

declare -A result built tested
failed=0
start=$SECONDS
echo "== Installing what is missing"
install_missing "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
install_missing --no-install-recommends "${lean_test_packages[@]}"
[[ " ${stages[*]} " != *" web "* ]] || web_install
took_install=$((SECONDS - start))
echo "-- installing: done in $(minutes "$took_install")"

# The stages whose tests are running, in the background, and each one's process; each writes the
# time its tests took to build/test-stages/STAGE.took.
declare -A testing_pid=()

# end_tests: waits for the tests of every stage testing, and as each stage's end, shows their
# output whole and says how the stage went.
end_tests() {
    local stage pid status
    while [ ${#testing_pid[@]} -gt 0 ]; do
        status=0
        wait -n -p pid "${testing_pid[@]}" || status=$?
        for stage in "${!testing_pid[@]}"; do
            [ "${testing_pid[$stage]}" = "$pid" ] || continue
            unset "testing_pid[$stage]"
            tested[$stage]=$(cat "$counts/$stage.took")
            cat "$counts/$stage.log"
            [ $status -eq 0 ] || result[$stage]=FAILED
            end_stage "$stage"
        done
    done
}

# end_stage STAGE: the stage's line, and the run failed where the stage did.
end_stage() {
    local tests times
    [ "${result[$1]}" = passed ] || failed=1
    tests=$(tests_of "$1")
    times=${built[$1]+built in $(minutes "${built[$1]}")}
    [ -z "${tested[$1]:-}" ] || times+="${times:+, }tested in $(minutes "${tested[$1]}")"
    echo "-- $1: ${result[$1]}${tests:+, $tests}, $times"
}

for stage in "${stages[@]}"; do
    testing=${!testing_pid[*]}
    echo "== Stage $stage${testing:+ (the tests of $testing running)}"
    began=$SECONDS
    result[$stage]=passed
    if declare -F "build_$stage" >/dev/null; then
        step build "$stage"
        [ $step_status -eq 0 ] || result[$stage]=FAILED
        built[$stage]=$((SECONDS - began))
    fi
    # The page's tests, in browsers and X servers of their own, need not wait for the Windows
    # tests, which spend much of their time waiting on Wine.
    [ "$stage" = web ] || end_tests
    if [ "${result[$stage]}" = passed ] && declare -F "test_$stage" >/dev/null; then
        echo "-- $stage:${built[$stage]+ built in $(minutes "${built[$stage]}");} its tests begin"
        {
            began=$SECONDS
            step test "$stage"
            echo $((SECONDS - began)) >"$counts/$stage.took"
            exit $step_status
        } >"$counts/$stage.log" 2>&1 &
        testing_pid[$stage]=$!
    else
        end_stage "$stage"
    fi
done
end_tests

echo "== Summary"
row() {
    printf '%-10s %-7s %-22s %-8s %s\n' "$@"
}
row stage result tests built tested
row installing 'done' '' "$(minutes "$took_install")" ''
for stage in "${stages[@]}"; do
    row "$stage" "${result[$stage]}" "$(tests_of "$stage")" \
        "$([ -z "${built[$stage]:-}" ] || minutes "${built[$stage]}")" \
        "$([ -z "${tested[$stage]:-}" ] || minutes "${tested[$stage]}")"
done
total=$((SECONDS - start))
echo "all: $([ $failed -eq 0 ] && echo passed || echo FAILED), in $(minutes $total)" \
    "($(minutes $((total - took_install))) after installing)"
exit $failed
