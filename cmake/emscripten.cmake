# Building the web page with Debian's Emscripten. Programs of the build that need no page (the
# try-runs of configure checks, the tests of the round rules) run under node; the loader of this
# Emscripten must not meet node's own fetch, which newer nodes turn on.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING
    "How programs of the build are run")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
