// The page's side of the layer on the DOM, linked into the program as an Emscripten JavaScript
// library: each function here is one that the layer's C++ declares extern "C". The page's elements
// are known to the program by number (Module.K.el); the page's listeners hand their events back to
// the component they belong to through kanobu_event. The windows' style sheet is in windows.css,
// put into the page itself by the build.

mergeInto(LibraryManager.library, {
    // The page's side of the layer, made once, when the first element is.
    web_setup: function() {
        if (Module.K) {
            return;
        }
        // Where the last mouse press was made, if by the right button: the window, or the page.
        // The press and click that end a long press, which opened the menu, are not presses of
        // what lies under the finger (the menu keeps its focus).
        document.addEventListener('mousedown', function(e) {
            Module.K.rightPress = e.button === 2 ?
                (e.target.closest && e.target.closest('.kw')) || document.body :
                null;
            if (Module.K.held) {
                e.preventDefault();
                e.stopPropagation();
            }
        }, true);
        document.addEventListener('pointerdown', function() {
            Module.K.held = false;
        }, true);
        document.addEventListener('click', function(e) {
            if (Module.K.held) {
                Module.K.held = false;
                e.preventDefault();
                e.stopPropagation();
            }
        }, true);
        // The area the windows live in, the page's main part. On a screen narrower than the game
        // window (408 pixels with its frame) and a pixel each side, it is scaled to the screen's
        // width, its own coordinates left as they are.
        var desk = document.createElement('main');
        desk.className = 'k-desk';
        document.body.appendChild(desk);
        Module.K = {
            el: [desk],
            // The events of support.h, by their numbers there.
            event: {Click: 1, Press: 2, Key: 3, Menu: 4, Close: 5, Choose: 6},
            z: 1,
            fire: function(id, event, a, b, c, d) {
                _kanobu_event(id, event, a | 0, b | 0, c | 0, d | 0);
            },
            shift: function(e) {
                return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
            },
            scale: 1,
            // The view's size without its scroll bars.
            width: function() {
                return document.documentElement.clientWidth || window.innerWidth;
            },
            height: function() {
                return document.documentElement.clientHeight || window.innerHeight;
            },
            // Fitted to the view's width: WIDTH, or the width without scroll bars.
            fit: function(width) {
                var K = Module.K;
                var view = width || K.width();
                var scale = Math.min(1, view / 410);
                K.scale = scale;
                desk.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
                desk.style.width = scale < 1 ? view / scale + 'px' : '';
            },
            // A point of the page's view in the area's coordinates.
            toDesk: function(x, y) {
                var K = Module.K;
                var box = desk.getBoundingClientRect();
                return [(x - box.left) / K.scale, (y - box.top) / K.scale];
            },
            // The part of the area in view.
            view: function() {
                var K = Module.K;
                var at = K.toDesk(0, 0);
                return {
                    left: at[0],
                    top: at[1],
                    width: K.width() / K.scale,
                    height: K.height() / K.scale
                };
            }
        };
        // At the start, with nothing in the page to scroll, without laying it out.
        Module.K.fit(window.innerWidth);
        // A turned phone, a narrower window: the area fitted again, and every window kept where it
        // can be seen and taken by its caption.
        window.addEventListener('resize', function() {
            var K = Module.K;
            K.fit();
            var view = K.view();
            Array.from(desk.querySelectorAll('.kw')).forEach(function(win) {
                if (win.style.display === 'none') {
                    return;
                }
                var left = Math.max(
                    view.left, Math.min(win.offsetLeft, view.left + view.width - win.offsetWidth));
                var top = Math.max(
                    view.top, Math.min(win.offsetTop, view.top + view.height - win.offsetHeight));
                if (left !== win.offsetLeft || top !== win.offsetTop) {
                    win.style.left = Math.round(left) + 'px';
                    win.style.top = Math.round(top) + 'px';
                }
            });
        });
    },

    // Elements: made, removed, and their texts, styles, attributes, places and focus.

    web_make: function(tag, className, parent) {
        var K = Module.K;
        var element = document.createElement(UTF8ToString(tag));
        var name = UTF8ToString(className);
        if (name) {
            element.className = name;
        }
        (K.el[parent] || document.body).appendChild(element);
        K.el.push(element);
        return K.el.length - 1;
    },

    web_remove: function(element) {
        var K = Module.K;
        var node = K.el[element];
        if (node) {
            node.remove();
            K.el[element] = null;
        }
    },

    web_set_text: function(element, text) {
        Module.K.el[element].textContent = UTF8ToString(text);
    },

    web_set_style: function(element, property, value) {
        Module.K.el[element].style.setProperty(UTF8ToString(property), UTF8ToString(value));
    },

    web_set_attribute: function(element, name, value) {
        var node = Module.K.el[element];
        var text = UTF8ToString(value);
        if (text) {
            node.setAttribute(UTF8ToString(name), text);
        } else {
            node.removeAttribute(UTF8ToString(name));
        }
    },

    web_place: function(element, left, top, width, height) {
        var style = Module.K.el[element].style;
        style.left = left + 'px';
        style.top = top + 'px';
        if (width > 0) {
            style.width = width + 'px';
            style.height = height + 'px';
        }
    },

    web_set_shown: function(element, shown) {
        Module.K.el[element].style.display = shown ? '' : 'none';
    },

    // While the focus is held (K.focusHeld, from the start of the run until its first frame),
    // where it goes is noted and given in that frame: given now, it would lay the page out ahead of
    // the frame.
    web_focus: function(element) {
        var K = Module.K;
        if (K.focusHeld) {
            K.focusNext = K.el[element];
            return;
        }
        K.el[element].focus({preventScroll: true});
    },

    web_has_focus: function(element) {
        var K = Module.K;
        return (K.focusHeld ? K.focusNext : document.activeElement) === K.el[element];
    },

    // Measures in an element of its own, out of sight, as a label lays its text out: the width in
    // the high half of the result, the height in the low.
    web_text_extent: function(text, font) {
        var K = Module.K;
        if (!K.measure) {
            K.measure = document.createElement('span');
            K.measure.className = 'k-measure';
            K.measure.setAttribute('aria-hidden', 'true');
            document.body.appendChild(K.measure);
        }
        K.measure.style.font = UTF8ToString(font);
        K.measure.textContent = UTF8ToString(text);
        var box = K.measure.getBoundingClientRect();
        return (Math.ceil(box.width) << 16) | Math.ceil(box.height);
    },

    // Buttons and labels.

    // The page reports the clicks of a button: by the mouse, Enter or Space.
    web_listen_button: function(element) {
        var K = Module.K;
        K.el[element].addEventListener('click', function() {
            K.fire(element, K.event.Click);
        });
    },

    // The page reports a left click on a label.
    web_listen_label: function(element) {
        var K = Module.K;
        K.el[element].addEventListener('click', function(e) {
            if (e.button === 0) {
                K.fire(element, K.event.Click);
            }
        });
    },

    // News for screen readers, in the live region of the element's window.
    web_announce: function(element, text) {
        var node = Module.K.el[element].closest('.kw');
        var live = node && node.querySelector('.k-live');
        if (live) {
            // The same news twice is news again: the region is emptied first.
            live.textContent = '';
            var news = UTF8ToString(text);
            setTimeout(function() {
                live.textContent = news;
            }, 50);
        }
    },

    // Draws `rgb` (width × height, three bytes a pixel) on the canvas at the device's resolution,
    // or clears it (no pixels).
    web_draw_picture: function(element, width, height, rgb) {
        var canvas = Module.K.el[element];
        var scale = window.devicePixelRatio || 1;
        if (!rgb) {
            canvas.width = 0;
            canvas.height = 0;
            return;
        }
        var pixels = new ImageData(width, height);
        for (var i = 0, j = 0; i < width * height * 3; i += 3, j += 4) {
            pixels.data[j] = HEAPU8[rgb + i];
            pixels.data[j + 1] = HEAPU8[rgb + i + 1];
            pixels.data[j + 2] = HEAPU8[rgb + i + 2];
            pixels.data[j + 3] = 255;
        }
        var source = document.createElement('canvas');
        source.width = width;
        source.height = height;
        source.getContext('2d').putImageData(pixels, 0, 0);
        canvas.width = Math.round(width * scale);
        canvas.height = Math.round(height * scale);
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
        var context = canvas.getContext('2d');
        context.imageSmoothingEnabled = true;
        context.imageSmoothingQuality = 'high';
        context.drawImage(source, 0, 0, canvas.width, canvas.height);
    },

    // Windows.

    // The listeners of a window: its close box; presses on its bare background; the context menu
    // from a right click anywhere in its client area (also over disabled buttons, which leave the
    // pointer to what lies beneath) or from the keyboard (the Menu key, Shift+F10) at the client
    // area's top-left; the keys pressed in it; dragging by the caption bar; coming to the front
    // when pressed.
    web_make_form: function(element, bar, close, client) {
        var K = Module.K;
        var win = K.el[element];
        var barNode = K.el[bar];
        var closeNode = K.el[close];
        var clientNode = K.el[client];
        var menuAt = function(x, y, fromKeyboard) {
            var at = K.toDesk(x, y);
            K.fire(
                element, K.event.Menu, fromKeyboard ? 1 : 0, 0, Math.round(at[0]),
                Math.round(at[1]));
        };
        var menuFromKeyboard = function() {
            var box = clientNode.getBoundingClientRect();
            menuAt(box.left, box.top, true);
        };
        // A long press of a finger or a pen, held still, anywhere in the client area: the menu at
        // the finger, once, whether the press's time or the browser's own menu event comes first.
        var hold = null;
        var endHold = function() {
            if (hold) {
                clearTimeout(hold.timer);
                hold = null;
            }
        };
        var held = function() {
            var at = hold;
            endHold();
            K.held = true;
            menuAt(at.x, at.y, false);
        };
        win.addEventListener('pointerdown', function(e) {
            endHold();
            if (e.pointerType !== 'mouse' && e.isPrimary && clientNode.contains(e.target)) {
                hold = {id: e.pointerId, x: e.clientX, y: e.clientY, timer: setTimeout(held, 500)};
            }
        });
        win.addEventListener('pointermove', function(e) {
            if (hold && e.pointerId === hold.id &&
                Math.abs(e.clientX - hold.x) + Math.abs(e.clientY - hold.y) > 10) {
                endHold();
            }
        });
        win.addEventListener('pointerup', endHold);
        win.addEventListener('pointercancel', endHold);
        closeNode.tabIndex = -1;
        closeNode.addEventListener('click', function() {
            K.fire(element, K.event.Close);
        });
        closeNode.addEventListener('pointerdown', function(e) {
            e.stopPropagation();
        });
        win.addEventListener('focusin', function(e) {
            win.kanobuLast = e.target;
        });
        win.addEventListener('pointerdown', function() {
            if (win.style.zIndex != K.z) {
                win.style.zIndex = ++K.z;
            }
        }, true);
        win.addEventListener('mousedown', function(e) {
            if (e.target === clientNode) {
                var box = clientNode.getBoundingClientRect();
                K.fire(
                    element, K.event.Press, e.button, K.shift(e),
                    Math.floor((e.clientX - box.left) / K.scale),
                    Math.floor((e.clientY - box.top) / K.scale));
                // A press on the background keeps the focus where it is.
                e.preventDefault();
            } else if (
                win.contains(document.activeElement) && document.activeElement !== win &&
                !e.target.closest('button:enabled, a[href]')) {
                // So does a press on a label or a frame of the window that has the focus.
                e.preventDefault();
            }
        }, true);
        win.addEventListener('contextmenu', function(e) {
            e.preventDefault();
            if (hold) {
                held();
                return;
            }
            if (!clientNode.contains(e.target) || K.held || e.pointerType === 'touch' ||
                e.pointerType === 'pen') {
                return;
            }
            // A right press opens the menu of the window it was made in; none, the keyboard.
            var from = K.rightPress;
            K.rightPress = null;
            if (from === win) {
                menuAt(e.clientX, e.clientY, false);
            } else if (!from) {
                menuFromKeyboard();
            }
        });
        win.addEventListener('keydown', function(e) {
            if (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey)) {
                e.preventDefault();
                K.rightPress = null;
                menuFromKeyboard();
                return;
            }
            K.fire(element, K.event.Key, e.keyCode, K.shift(e));
        });
        barNode.addEventListener('pointerdown', function(e) {
            if (e.button !== 0) {
                return;
            }
            var start = K.toDesk(e.clientX, e.clientY);
            var startX = start[0] - win.offsetLeft;
            var startY = start[1] - win.offsetTop;
            barNode.setPointerCapture(e.pointerId);
            var move = function(m) {
                var at = K.toDesk(m.clientX, m.clientY);
                win.style.left = Math.round(at[0] - startX) + 'px';
                win.style.top = Math.round(at[1] - startY) + 'px';
            };
            var stop = function() {
                barNode.removeEventListener('pointermove', move);
                barNode.removeEventListener('pointerup', stop);
                barNode.removeEventListener('pointercancel', stop);
            };
            barNode.addEventListener('pointermove', move);
            barNode.addEventListener('pointerup', stop);
            barNode.addEventListener('pointercancel', stop);
            e.preventDefault();
        });
    },

    // The size of the page's view in the windows' area, asked without laying the page out.
    web_view_size: function(size) {
        var scale = Module.K.scale;
        HEAP32[size >> 2] = Math.floor(window.innerWidth / scale);
        HEAP32[(size >> 2) + 1] = Math.floor(window.innerHeight / scale);
    },

    // Raises the window over the others; true when the focus is in it already.
    web_raise: function(element) {
        var K = Module.K;
        var win = K.el[element];
        win.style.zIndex = ++K.z;
        return win.contains(document.activeElement);
    },

    // Gives the focus back to the control of the window that last had it there, if it can still
    // take it; false if none can.
    web_refocus: function(element) {
        var win = Module.K.el[element];
        var last = win.kanobuLast;
        if (last && last.isConnected && !last.disabled && last.offsetParent !== null &&
            last !== win) {
            last.focus({preventScroll: true});
            return true;
        }
        return false;
    },

    // A window hidden: the focus that was in it goes to the window in front of the others; the
    // main window's end ends the run.
    web_form_hidden: function(element) {
        var K = Module.K;
        var win = K.el[element];
        if (win.contains(document.activeElement) || document.activeElement === document.body) {
            var shown = Array.from(document.querySelectorAll('.kw')).filter(function(w) {
                return w !== win && w.style.display !== 'none';
            });
            shown.sort(function(a, b) {
                return (b.style.zIndex | 0) - (a.style.zIndex | 0);
            });
            if (shown.length) {
                var last = shown[0].kanobuLast;
                (last && last.isConnected && !last.disabled ? last : shown[0]).focus({
                    preventScroll: true
                });
            } else {
                document.activeElement.blur();
            }
        }
        if (K.main === element && K.onEnd) {
            K.onEnd();
        }
    },

    // The popup menu: the arrows move among its items, Enter and Space choose one, Esc, Tab or a
    // press elsewhere close it.

    web_make_menu: function(element) {
        var menu = Module.K.el[element];
        menu.setAttribute('role', 'menu');
        menu.style.display = 'none';
        var items = function() {
            return Array.from(menu.querySelectorAll('[role=menuitem]'));
        };
        menu.kanobuClose = function(restore) {
            if (menu.style.display === 'none') {
                return;
            }
            menu.style.display = 'none';
            document.removeEventListener('pointerdown', menu.kanobuOutside, true);
            if (restore && menu.kanobuBack && menu.kanobuBack.isConnected) {
                menu.kanobuBack.focus({preventScroll: true});
            }
        };
        menu.kanobuOutside = function(e) {
            if (!menu.contains(e.target)) {
                menu.kanobuClose(true);
            }
        };
        menu.addEventListener('keydown', function(e) {
            var all = items();
            var at = all.indexOf(document.activeElement);
            if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
                var step = e.key === 'ArrowDown' ? 1 : -1;
                all[(at + step + all.length) % all.length].focus();
            } else if (e.key === 'Home' || e.key === 'End') {
                all[e.key === 'Home' ? 0 : all.length - 1].focus();
            } else if (e.key === 'Enter' || e.key === ' ') {
                if (at >= 0) {
                    all[at].click();
                }
            } else if (e.key === 'Escape' || e.key === 'Tab') {
                menu.kanobuClose(true);
            } else {
                return;
            }
            e.preventDefault();
            e.stopPropagation();
        });
        menu.addEventListener('contextmenu', function(e) {
            e.preventDefault();
        });
    },

    web_make_item: function(element, menuElement) {
        var K = Module.K;
        var item = K.el[element];
        var menu = K.el[menuElement];
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        item.addEventListener('click', function() {
            menu.kanobuClose(true);
            K.fire(element, K.event.Choose);
        });
        item.addEventListener('pointermove', function() {
            if (document.activeElement !== item) {
                item.focus({preventScroll: true});
            }
        });
    },

    web_popup: function(element, x, y) {
        var menu = Module.K.el[element];
        var back = document.activeElement;
        menu.kanobuClose(false);
        menu.kanobuBack = back;
        menu.style.display = '';
        // Kept inside the page's view, as a desktop keeps a menu on the screen.
        var view = Module.K.view();
        var left = Math.max(view.left, Math.min(x, view.left + view.width - menu.offsetWidth));
        var top = Math.max(view.top, Math.min(y, view.top + view.height - menu.offsetHeight));
        menu.style.left = left + 'px';
        menu.style.top = top + 'px';
        document.addEventListener('pointerdown', menu.kanobuOutside, true);
        var first = menu.querySelector('[role=menuitem]');
        if (first) {
            first.focus({preventScroll: true});
        }
    },

    // Links: a mail link in the user's mail program, any other link in a new tab of the browser
    // that knows nothing of the game's page (noopener).
    web_open_link: function(file) {
        var link = document.createElement('a');
        link.href = UTF8ToString(file);
        if (link.protocol !== 'mailto:') {
            link.target = '_blank';
            link.rel = 'noopener noreferrer';
        }
        link.click();
    },

    // The application's run.

    web_set_title: function(title) {
        document.title = UTF8ToString(title);
    },

    web_set_main: function(element) {
        Module.K.main = element;
    },

    web_has_page: function() {
        return typeof document !== 'undefined';
    },

    // When the program's main function has returned after a wait, the page's runtime does not hear
    // of it by itself: its status is handed on here, as a main function that never waited hands it
    // on, through the C library's exit, which Emscripten makes in JavaScript only for a program
    // that asks for it.
    web_exit_when_done__deps: ['exit'],
    web_exit_when_done: function() {
        var K = Module.K;
        if (K.exitWatched) {
            return;
        }
        K.exitWatched = true;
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
    web_hold_focus: function() {
        Module.K.focusHeld = true;
        Module.K.focusNext = null;
    },

    // Until the window's first frame is on the screen, or half a second where frames are held back
    // (a page out of sight): the next frame's callback comes once the first has been shown. What
    // the program does then no longer holds the first frame up. The held focus is given in the
    // first frame's callback, with the layout the frame makes anyway.
    web_first_frame: function() {
        return Asyncify.handleAsync(async function() {
            var K = Module.K;
            var giveFocus = function() {
                var next = K.focusNext;
                K.focusHeld = false;
                K.focusNext = null;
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
                setTimeout(done, 500);
            });
            giveFocus();
        });
    },

    // Until the page's parts that the first frame does without (Module.later, functions that fetch
    // them) have come, or failed to.
    web_later_parts: function() {
        return Asyncify.handleAsync(async function() {
            await Promise.all((Module.later || []).map(function(fetchPart) {
                return fetchPart().catch(function() {});
            }));
        });
    },

    // Until the main window closes.
    web_until_end: function() {
        return Asyncify.handleAsync(async function() {
            await new Promise(function(done) {
                Module.K.onEnd = done;
            });
            Module.K.onEnd = null;
        });
    },

    // The line that says the game is over, with a link to a new one.
    web_show_end: function() {
        var line = document.createElement('p');
        line.className = 'k-end';
        line.setAttribute('role', 'status');
        line.appendChild(document.createTextNode('Игра окончена. '));
        var again = document.createElement('a');
        again.href = location.pathname + location.search;
        again.textContent = 'Начать новую игру';
        line.appendChild(again);
        Module.K.el[0].appendChild(line);
        again.focus();
    },

    // The author picture, decoded in a module of its own (kanobu-picture.js and .wasm) that the
    // page fetches after the game window's first frame.

    // Adds the fetching of the decoder to the page's later parts (Module.later).
    page_picture_register: function() {
        (Module.later = Module.later || []).push(function() {
            if (Module.pictureDecoder) {
                return Promise.resolve();
            }
            return new Promise(function(loaded, failed) {
                       var script = document.createElement('script');
                       script.src = 'kanobu-picture.js';
                       script.onload = loaded;
                       script.onerror = failed;
                       document.head.appendChild(script);
                   })
                .then(function() {
                    return KanobuPicture();
                })
                .then(function(decoder) {
                    Module.pictureDecoder = decoder;
                });
        });
    },

    // Decodes `size` bytes at `data`. On a picture, writes its width, height and completeness to
    // `header`, keeps its rows for page_picture_take and returns 1; returns 0 when there is none.
    page_picture_decode: function(data, size, header) {
        var decoder = Module.pictureDecoder;
        if (!decoder) {
            return 0;
        }
        var input = decoder._malloc(size + 1);
        if (!input) {
            return 0;
        }
        decoder.HEAPU8.set(HEAPU8.subarray(data, data + size), input);
        var result = decoder._kanobu_decode(input, size);
        decoder._free(input);
        if (!result) {
            return 0;
        }
        var view = new DataView(decoder.HEAPU8.buffer, result, 12);
        for (var i = 0; i < 3; ++i) {
            HEAP32[(header >> 2) + i] = view.getInt32(4 * i, true);
        }
        Module.pictureRows = result;
        return 1;
    },

    // Copies the rows of the picture page_picture_decode found to `rgb`, `size` bytes, and frees
    // them.
    page_picture_take: function(rgb, size) {
        var decoder = Module.pictureDecoder, rows = Module.pictureRows + 12;
        HEAPU8.set(decoder.HEAPU8.subarray(rows, rows + size), rgb);
        decoder._free(Module.pictureRows);
        Module.pictureRows = 0;
    }
});
