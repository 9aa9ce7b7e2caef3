#!/usr/bin/env bash
# The web page's start-up benchmark: the page against a bare page built the same way with one label
# (bench/bare_web.cpp), loaded in turn RUNS times each, cold, in headless Chromium and then in
# headless Firefox ESR, with the page again as a returning player loads it, its service worker
# running and stopped; and the size of what the page transfers, gzip-compressed, file by file.
# Prints Markdown tables.
#   bash bench/run-web.sh [RUNS]        (20 when not given)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
runs=${1:-20}
web_install
web_test_driver
web_build -DBUILD_TESTING=OFF >/dev/null
for engine in chromium firefox; do
    node "$root/bench/web.mjs" "$engine" "$root/build/web" "$root/build/web-cmake/bare-page" "$runs"
    echo
done
