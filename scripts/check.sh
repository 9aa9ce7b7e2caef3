#!/usr/bin/env bash
# The checkers, the test suite's first stage, before anything is built: clang-format finds every
# C++ file laid out as .clang-format says, ShellCheck finds nothing to remark in the shell scripts
# (following the files they source, .shellcheckrc), and ESLint nothing in the JavaScript
# (tests/web/eslint.config.mjs). Each reads every file of its kind that git tracks, or would track
# (a new file not ignored). Installs what is missing; a checker that cannot run fails the stage, as
# one that finds something does, and each checker runs whatever the ones before it found.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_missing clang-format shellcheck git
# ESLint and the rules it runs come from npm, pinned with the web tests' drivers
# (tests/web/package-lock.json); node and npm as the web build has them (web_install), without the
# browsers.
npm=()
command -v npm >/dev/null || npm=(npm)
install_missing --no-install-recommends nodejs "${npm[@]}"
web_test_driver
cd "$root"

# listed PATTERN...: the files of the work tree that git tracks or would track, one a line, less
# those deleted from the work tree; fails when there are none. A tree that is not git's (a copy, an
# unpacked archive) is read whole, less the builds and the test drivers' node_modules.
listed() {
    local list file found=0
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        list=$(git ls-files --cached --others --exclude-standard -- "$@")
    else
        list=$(find . \( -path ./build -o -path ./.git -o -name node_modules \) -prune -o -type f -print |
            sed 's|^\./||' | while IFS= read -r file; do
                for pattern in "$@"; do
                    # shellcheck disable=SC2053  # the pattern is a glob, as git's pathspec is
                    [[ $pattern == . || $file == $pattern ]] && echo "$file" && break
                done
            done)
    fi
    while IFS= read -r file; do
        [ -f "$file" ] && echo "$file" && found=1
    done <<<"$list"
    [ $found -eq 1 ] || { echo "FAIL: no file matches $*" >&2 && return 1; }
}

# The shell scripts: those named *.sh, and those of other names whose first line is a shell's #!
# line (.ci/run).
shell_scripts() {
    local all file first
    listed '*.sh' || return 1
    all=$(listed .)
    while IFS= read -r file; do
        [[ $file == *.sh ]] && continue
        first=
        IFS= read -r first <"$file" || true
        [[ $first =~ ^#![[:space:]]*(/usr)?/bin/(env[[:space:]]+)?(ba|da|k)?sh([[:space:]]|$) ]] &&
            echo "$file"
    done <<<"$all"
    return 0
}

list=$(listed '*.cpp' '*.h')
mapfile -t cpp <<<"$list"
list=$(shell_scripts)
mapfile -t scripts <<<"$list"
list=$(listed '*.js' '*.mjs' '*.cjs')
mapfile -t javascript <<<"$list"
failed=()

echo "clang-format $(clang-format --version | sed 's/.*version //'), on ${#cpp[@]} files"
clang-format --dry-run --Werror "${cpp[@]}" || failed+=(clang-format)

echo "ShellCheck $(shellcheck --version | sed -n 's/^version: //p'), on ${#scripts[@]} files"
shellcheck -x "${scripts[@]}" || failed+=(ShellCheck)

eslint=tests/web/node_modules/.bin/eslint
echo "ESLint $("$eslint" --version), on ${#javascript[@]} files"
"$eslint" -c tests/web/eslint.config.mjs --max-warnings 0 "${javascript[@]}" || failed+=(ESLint)

[ ${#failed[@]} -eq 0 ] || { echo "FAIL: ${failed[*]}" && exit 1; }
echo "ok: clang-format, ShellCheck and ESLint find nothing"
