#!/usr/bin/env bash
# Checks that the builds are reproducible: builds the last commit (or the commit given) twice, each
# from its own copy in a folder of its own (of different names and depths), the second some time
# after the first and in another time zone and locale, with the commands of the README (scripts/package.sh and
# scripts/windows.sh), and compares what they make byte for byte: the Debian package, the Windows
# exe, its archive and its installer. Any difference is shown with diffoscope, and fails the run.
# What both builds made is kept in build/reproduce/ for a closer look; the copies are built outside
# the repository, in a temporary folder, and removed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
install_missing "${build_packages[@]}" "${windows_packages[@]}" dpkg-dev git diffoscope-minimal

commit=$(git -C "$root" rev-parse "${1:-HEAD}^{commit}")
# What Debian's reproducible builds go by: the time of the last commit.
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(kanobu VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
artifacts=("build/release/kanobu_${version}_amd64.deb" build/windows/kanobu.exe
    "build/windows/kanobu-$version-windows.zip" "build/windows/kanobu-$version-windows.exe")
results=$root/build/reproduce
rm -rf "$results" && mkdir -p "$results"
work=$(mktemp -d "${TMPDIR:-/tmp}/kanobu-reproduce.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Building $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH) twice in $work"

# build N FOLDER ENVIRONMENT...: the commit unpacked into FOLDER and built there.
build() {
    local n=$1 folder=$2 artifact
    shift 2
    mkdir -p "$folder"
    git -C "$root" archive "$commit" | tar -x -C "$folder"
    echo "== Build $n in $folder ($*), $(date -u '+%H:%M:%S UTC')"
    (cd "$folder" && env "$@" bash scripts/package.sh >"$results/build$n.log" 2>&1 &&
        env "$@" bash scripts/windows.sh >>"$results/build$n.log" 2>&1) ||
        { tail -30 "$results/build$n.log"; echo "FAIL: build $n failed"; exit 1; }
    mkdir -p "$results/$n"
    for artifact in "${artifacts[@]}"; do cp "$folder/$artifact" "$results/$n/"; done
}
build 1 "$work/first/kanobu" TZ=UTC LC_ALL=C.UTF-8
sleep 2
build 2 "$work/second/a/longer/path/kanobu-$version" TZ=Asia/Tokyo LC_ALL=C

status=0
for artifact in "${artifacts[@]}"; do
    name=$(basename "$artifact")
    if cmp -s "$results/1/$name" "$results/2/$name"; then
        echo "identical: $name (SHA-256 $(sha256sum <"$results/1/$name" | cut -c1-16)...)"
    else
        echo "DIFFERENT: $name"
        diffoscope --text - "$results/1/$name" "$results/2/$name" || true
        status=1
    fi
done
[ $status -eq 0 ] && echo "Both builds made the same files."
exit $status
