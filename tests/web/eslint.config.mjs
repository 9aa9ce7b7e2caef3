// ESLint's rules for the project's JavaScript: the page's side of the layer on the DOM (Emscripten
// JavaScript library files, platform/web/*.js) and its service worker, and the web tests and the web benchmark (Node
// modules, whose callbacks given to page.evaluate run in the page). It sits beside the packages it
// needs, and is run from the repository's root, as scripts/check.sh runs it:
//   tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.mjs FILE...
import js from '@eslint/js';
import globals from 'globals';

export default [
    js.configs.recommended,
    {
        linterOptions: {reportUnusedDisableDirectives: 'error'},
    },
    {
        // Scripts that Emscripten puts into the program's own script: the library's functions, and
        // what runs before them (program.js, offline.js). They see the page and the names of Emscripten's runtime.
        files: ['platform/web/*.js'],
        ignores: ['platform/web/service-worker.js'],
        languageOptions: {
            sourceType: 'script',
            globals: {
                ...globals.browser,
                // The library's frame and the program's module.
                LibraryManager: 'readonly',
                mergeInto: 'readonly',
                Module: 'readonly',
                // The runtime's memory, strings, waits (ASYNCIFY) and end of a program.
                HEAP32: 'readonly',
                HEAPU8: 'readonly',
                UTF8ToString: 'readonly',
                Asyncify: 'readonly',
                ExitStatus: 'readonly',
                // Where the program's files are, and its end where it cannot go on (program.js).
                locateFile: 'readonly',
                abort: 'readonly',
                // C functions, by Emscripten's names for them: the C library's exit (a __deps of
                // the library) and the layer's own.
                _exit: 'readonly',
                _kanobu_event: 'readonly',
                // The libraries' shared state, each object reached through __deps.
                Page: 'readonly',
                Measure: 'readonly',
                PictureRows: 'readonly',
                // The picture decoder's module, which the page loads with a script of its own
                // (-sEXPORT_NAME in platform/web/CMakeLists.txt).
                KanobuPicture: 'readonly',
            },
        },
    },
    {
        // The page's service worker, a script of its own.
        files: ['platform/web/service-worker.js'],
        languageOptions: {sourceType: 'script', globals: globals.serviceworker},
    },
    {
        files: ['tests/web/*.mjs', 'bench/web.mjs'],
        languageOptions: {globals: {...globals.node, ...globals.browser}},
    },
];
