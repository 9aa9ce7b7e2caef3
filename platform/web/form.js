// The page's side of a window (form.cpp): a window drawn in the page, dragged by its caption bar,
// brought to the front when pressed, with its close box, its keys and its context menu.

mergeInto(LibraryManager.library, {
    // The listeners of a window: its close box; presses on its bare background; the context menu
    // from a right click anywhere in its client area (also over disabled buttons, which leave the
    // pointer to what lies beneath), from a long press of a finger or from the keyboard (the Menu
    // key, Shift+F10) at the client area's top-left; the keys pressed in it; dragging by the
    // caption bar; coming to the front when pressed.
    web_make_form__deps: ['$Page'],
    web_make_form: function(element, bar, close, client) {
        var win = Page.el[element];
        var barNode = Page.el[bar];
        var closeNode = Page.el[close];
        var clientNode = Page.el[client];
        var menuAt = function(x, y, fromKeyboard) {
            var at = Page.toDesk(x, y);
            Page.fire(
                element, Page.event.Menu, fromKeyboard ? 1 : 0, 0, Math.round(at[0]),
                Math.round(at[1]));
        };
        var menuFromKeyboard = function() {
            var box = clientNode.getBoundingClientRect();
            menuAt(box.left, box.top, true);
        };
        // A long press of a finger or a pen, held still, anywhere in the client area: the menu at
        // the finger, once, whether the press's time or the browser's own menu event comes first.
        var longPress = null;
        var endLongPress = function() {
            if (longPress) {
                clearTimeout(longPress.timer);
                longPress = null;
            }
        };
        var openLongPressMenu = function() {
            var at = longPress;
            endLongPress();
            Page.longPressMenu = true;
            menuAt(at.x, at.y, false);
        };
        win.addEventListener('pointerdown', function(e) {
            endLongPress();
            if (e.pointerType !== 'mouse' && e.isPrimary && clientNode.contains(e.target)) {
                longPress = {id: e.pointerId, x: e.clientX, y: e.clientY,
                    timer: setTimeout(openLongPressMenu, 500)};
            }
        });
        win.addEventListener('pointermove', function(e) {
            if (longPress && e.pointerId === longPress.id &&
                Math.abs(e.clientX - longPress.x) + Math.abs(e.clientY - longPress.y) > 10) {
                endLongPress();
            }
        });
        win.addEventListener('pointerup', endLongPress);
        win.addEventListener('pointercancel', endLongPress);
        closeNode.tabIndex = -1;
        closeNode.addEventListener('click', function() {
            Page.fire(element, Page.event.Close);
        });
        closeNode.addEventListener('pointerdown', function(e) {
            e.stopPropagation();
        });
        win.addEventListener('focusin', function(e) {
            win.kanobuLast = e.target;
        });
        win.addEventListener('pointerdown', function() {
            if (win.style.zIndex != Page.z) {
                win.style.zIndex = ++Page.z;
            }
        }, true);
        win.addEventListener('mousedown', function(e) {
            if (e.target === clientNode) {
                var box = clientNode.getBoundingClientRect();
                Page.fire(
                    element, Page.event.Press, e.button, Page.shift(e),
                    Math.floor((e.clientX - box.left) / Page.scale),
                    Math.floor((e.clientY - box.top) / Page.scale));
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
            if (longPress) {
                openLongPressMenu();
                return;
            }
            if (!clientNode.contains(e.target) || Page.longPressMenu || e.pointerType === 'touch' ||
                e.pointerType === 'pen') {
                return;
            }
            // A right press opens the menu of the window it was made in; none, the keyboard.
            var from = Page.rightPress;
            Page.rightPress = null;
            if (from === win) {
                menuAt(e.clientX, e.clientY, false);
            } else if (!from) {
                menuFromKeyboard();
            }
        });
        win.addEventListener('keydown', function(e) {
            if (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey)) {
                e.preventDefault();
                Page.rightPress = null;
                menuFromKeyboard();
                return;
            }
            Page.fire(element, Page.event.Key, e.keyCode, Page.shift(e));
        });
        barNode.addEventListener('pointerdown', function(e) {
            if (e.button !== 0) {
                return;
            }
            var start = Page.toDesk(e.clientX, e.clientY);
            var startX = start[0] - win.offsetLeft;
            var startY = start[1] - win.offsetTop;
            barNode.setPointerCapture(e.pointerId);
            var move = function(m) {
                var at = Page.toDesk(m.clientX, m.clientY);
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
    web_view_size__deps: ['$Page'],
    web_view_size: function(size) {
        var scale = Page.scale;
        HEAP32[size >> 2] = Math.floor(window.innerWidth / scale);
        HEAP32[(size >> 2) + 1] = Math.floor(window.innerHeight / scale);
    },

    // Raises the window over the others; true when the focus is in it already.
    web_raise__deps: ['$Page'],
    web_raise: function(element) {
        var win = Page.el[element];
        win.style.zIndex = ++Page.z;
        return win.contains(document.activeElement);
    },

    // Gives the focus back to the control of the window that last had it there, if it can still
    // take it; false if none can.
    web_refocus__deps: ['$Page'],
    web_refocus: function(element) {
        var win = Page.el[element];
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
    web_form_hidden__deps: ['$Page'],
    web_form_hidden: function(element) {
        var win = Page.el[element];
        if (win.contains(document.activeElement) || document.activeElement === document.body) {
            var shown = Page.shownWindows().filter(function(w) {
                return w !== win;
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
        if (Page.main === element && Page.onEnd) {
            Page.onEnd();
        }
    }
});
