// The page's side of the application's run (application.cpp): the page's title, the main window,
// the waits of the run (Asyncify), and the line left on the page when the game is over.

mergeInto(LibraryManager.library, {
    web_set_title: function(title) {
        document.title = UTF8ToString(title);
    },

    // The main window, whose end ends the run; the windows' area is fitted to its width, `width`
    // with its frame, and a pixel each side. At the start, with nothing in the page to scroll, the
    // view's width is known without laying the page out.
    web_set_main__deps: ['$Page'],
    web_set_main: function(element, width) {
        Page.main = element;
        Page.fitWidth = width + 2;
        Page.fit(window.innerWidth);
    },

    web_has_page: function() {
        return typeof document !== 'undefined';
    },

    // When the program's main function has returned after a wait, the page's runtime does not hear
    // of it by itself: its status is handed on here, as a main function that never waited hands it
    // on, through the C library's exit, which Emscripten makes in JavaScript only for a program
    // that asks for it.
    web_exit_when_done__deps: ['exit', '$Page'],
    web_exit_when_done: function() {
        if (Page.exitWatched) {
            return;
        }
        Page.exitWatched = true;
        Promise.resolve().then(function() {
            if (Asyncify.currData) {
                Asyncify.whenDone().then(function(status) {
                    try {
                        _exit(status);
                    } catch (e) {
                        // The runtime's way out of a program that has exited.
                        if (!(e instanceof ExitStatus)) {
                            throw e;
                        }
                    }
                });
            }
        });
    },

    // The focus that the windows shown at the start of the run take is given in their first frame.
    web_hold_focus__deps: ['$Page'],
    web_hold_focus: function() {
        Page.focusHeld = true;
        Page.focusNext = null;
    },

    // Until the window's first frame is on the screen: the next frame's callback comes once the
    // first has been shown. What the program does then no longer holds the first frame up. A page
    // out of sight gets no frames: a hidden one waits for none, and one whose frames are held back
    // all the same (a frame scrolled out of view) waits three seconds, long enough for a first
    // frame on a slow or busy machine. The held focus is given in the first frame's callback, with
    // the layout the frame makes anyway.
    web_first_frame__deps: ['$Page'],
    web_first_frame: function() {
        return Asyncify.handleAsync(async function() {
            var giveFocus = function() {
                var next = Page.focusNext;
                Page.focusHeld = false;
                Page.focusNext = null;
                if (next && next.isConnected) {
                    next.focus({preventScroll: true});
                }
            };
            await new Promise(function(done) {
                requestAnimationFrame(function() {
                    giveFocus();
                    requestAnimationFrame(function() {
                        setTimeout(done, 0);
                    });
                });
                if (document.hidden) {
                    done();
                } else {
                    setTimeout(done, 3000);
                }
            });
            giveFocus();
        });
    },

    // Until the page's parts that the first frame does without (Module.laterParts, functions that
    // fetch them) have come, or failed to; then what waits for them (Module.onLaterParts) is told.
    // Each part on its own: one that throws or fails, as the service worker's does in a sandboxed
    // frame, leaves the others to come.
    web_later_parts: function() {
        return Asyncify.handleAsync(async function() {
            await Promise.all((Module.laterParts || []).map(function(fetchPart) {
                return new Promise(function(done) {
                    done(fetchPart());
                }).catch(function() {});
            }));
            (Module.onLaterParts || []).forEach(function(partsCame) {
                new Promise(function(done) {
                    done(partsCame());
                }).catch(function() {});
            });
        });
    },

    // Until the main window closes.
    web_until_end__deps: ['$Page'],
    web_until_end: function() {
        return Asyncify.handleAsync(async function() {
            await new Promise(function(done) {
                Page.onEnd = done;
            });
            Page.onEnd = null;
        });
    },

    // The line that says the game is over, `text` and a link, `newGame`, that starts a new one.
    web_show_end__deps: ['$Page'],
    web_show_end: function(text, newGame) {
        var line = document.createElement('p');
        line.className = 'k-end';
        line.setAttribute('role', 'status');
        line.appendChild(document.createTextNode(UTF8ToString(text)));
        var again = document.createElement('a');
        again.href = location.pathname + location.search;
        again.textContent = UTF8ToString(newGame);
        line.appendChild(again);
        Page.el[0].appendChild(line);
        again.focus();
    }
});
