// The page's side of what every part of the layer needs (support.cpp), an Emscripten JavaScript
// library like each script here beside its C++ file. The page's elements are known to the program
// by number; the page's listeners hand their events back to the component they belong to through
// kanobu_event. The state every part shares is the library object Page, reached through __deps.

mergeInto(LibraryManager.library, {
    $Page: {
        // The page's elements by number; 0 is the windows' area, the page's main part.
        el: [],
        // The events of support.h, by their numbers there.
        event: {Click: 1, Press: 2, Key: 3, Menu: 4, Close: 5, Choose: 6},
        fire: function(id, event, a, b, c, d) {
            _kanobu_event(id, event, a | 0, b | 0, c | 0, d | 0);
        },
        shift: function(e) {
            return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
        },
        // The z-index of the window in front.
        z: 1,
        // Where the last mouse press was made, if by the right button: the window, or the page.
        rightPress: null,
        // Whether a long press of a finger opened a menu, whose ending press and click are not
        // presses of what lies under the finger.
        longPressMenu: false,
        // While the focus is held (from the start of the run until its first frame), where it goes.
        focusHeld: false,
        focusNext: null,
        // The main window, what its end calls, and whether the run's end is watched for its status.
        main: 0,
        onEnd: null,
        exitWatched: false,
        // The width the windows' area is fitted to: the main window's with its frame, and a pixel
        // each side; 0 until the main window is known.
        fitWidth: 0,
        // The scale of the windows' area: below 1 on a screen narrower than fitWidth.
        scale: 1,
        // The view's size without its scroll bars.
        width: function() {
            return document.documentElement.clientWidth || window.innerWidth;
        },
        height: function() {
            return document.documentElement.clientHeight || window.innerHeight;
        },
        // The windows' area fitted to the view's width (`width`, or the width without scroll bars):
        // scaled to it on a narrower screen, its own coordinates left as they are.
        fit: function(width) {
            if (!Page.fitWidth) {
                return;
            }
            var view = width || Page.width();
            var scale = Math.min(1, view / Page.fitWidth);
            var desk = Page.el[0];
            Page.scale = scale;
            desk.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
            desk.style.width = scale < 1 ? view / scale + 'px' : '';
        },
        // A point of the page's view in the area's coordinates.
        toDesk: function(x, y) {
            var box = Page.el[0].getBoundingClientRect();
            return [(x - box.left) / Page.scale, (y - box.top) / Page.scale];
        },
        // The part of the area in view.
        view: function() {
            var at = Page.toDesk(0, 0);
            return {
                left: at[0],
                top: at[1],
                width: Page.width() / Page.scale,
                height: Page.height() / Page.scale
            };
        },
        // The page's windows that are shown.
        shownWindows: function() {
            return Array.from(Page.el[0].querySelectorAll('.k-window')).filter(function(win) {
                return win.style.display !== 'none';
            });
        }
    },

    // Makes the windows' area and the page's listeners, once, when the first element is made.
    web_setup__deps: ['$Page'],
    web_setup: function() {
        if (Page.el.length) {
            return;
        }
        // The press and click that end a long press, which opened the menu, are not presses of
        // what lies under the finger (the menu keeps its focus).
        document.addEventListener('mousedown', function(e) {
            Page.rightPress = e.button === 2 ?
                (e.target.closest && e.target.closest('.k-window')) || document.body :
                null;
            if (Page.longPressMenu) {
                e.preventDefault();
                e.stopPropagation();
            }
        }, true);
        document.addEventListener('pointerdown', function() {
            Page.longPressMenu = false;
        }, true);
        document.addEventListener('click', function(e) {
            if (Page.longPressMenu) {
                Page.longPressMenu = false;
                e.preventDefault();
                e.stopPropagation();
            }
        }, true);
        var desk = document.createElement('main');
        desk.className = 'k-desk';
        document.body.appendChild(desk);
        Page.el.push(desk);
        // A turned phone, a narrower window: the area fitted again, and every window kept where it
        // can be seen and taken by its caption.
        window.addEventListener('resize', function() {
            Page.fit();
            var view = Page.view();
            Page.shownWindows().forEach(function(win) {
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

    // Makes an element `tag` of the CSS class `className`, the last child of `parent` (none: of
    // the page's body), and returns its number.
    web_make__deps: ['$Page'],
    web_make: function(tag, className, parent) {
        var element = document.createElement(UTF8ToString(tag));
        var name = UTF8ToString(className);
        if (name) {
            element.className = name;
        }
        (Page.el[parent] || document.body).appendChild(element);
        Page.el.push(element);
        return Page.el.length - 1;
    },

    // Removes an element, its children and its listeners from the page.
    web_remove__deps: ['$Page'],
    web_remove: function(element) {
        var node = Page.el[element];
        if (node) {
            node.remove();
            Page.el[element] = null;
        }
    },

    web_set_text__deps: ['$Page'],
    web_set_text: function(element, text) {
        Page.el[element].textContent = UTF8ToString(text);
    },

    web_set_style__deps: ['$Page'],
    web_set_style: function(element, property, value) {
        Page.el[element].style.setProperty(UTF8ToString(property), UTF8ToString(value));
    },

    // An empty value removes the attribute.
    web_set_attribute__deps: ['$Page'],
    web_set_attribute: function(element, name, value) {
        var node = Page.el[element];
        var text = UTF8ToString(value);
        if (text) {
            node.setAttribute(UTF8ToString(name), text);
        } else {
            node.removeAttribute(UTF8ToString(name));
        }
    },

    // Places an element at left, top and, where the width is given, width × height, in CSS pixels.
    web_place__deps: ['$Page'],
    web_place: function(element, left, top, width, height) {
        var style = Page.el[element].style;
        style.left = left + 'px';
        style.top = top + 'px';
        if (width > 0) {
            style.width = width + 'px';
            style.height = height + 'px';
        }
    },

    web_set_shown__deps: ['$Page'],
    web_set_shown: function(element, shown) {
        Page.el[element].style.display = shown ? '' : 'none';
    },

    // While the focus is held (from the start of the run until its first frame), where it goes is
    // noted and given in that frame: given now, it would lay the page out ahead of the frame.
    web_focus__deps: ['$Page'],
    web_focus: function(element) {
        if (Page.focusHeld) {
            Page.focusNext = Page.el[element];
            return;
        }
        Page.el[element].focus({preventScroll: true});
    },

    web_has_focus__deps: ['$Page'],
    web_has_focus: function(element) {
        return (Page.focusHeld ? Page.focusNext : document.activeElement) === Page.el[element];
    },

    // The width and height of a line of text in a font (CSS), as a label lays it out, measured in
    // an element of its own out of sight: the width in the high half of the result, the height in
    // the low.
    $Measure: {node: null},
    web_text_extent__deps: ['$Measure'],
    web_text_extent: function(text, font) {
        if (!Measure.node) {
            Measure.node = document.createElement('span');
            Measure.node.className = 'k-measure';
            Measure.node.setAttribute('aria-hidden', 'true');
            document.body.appendChild(Measure.node);
        }
        Measure.node.style.font = UTF8ToString(font);
        Measure.node.textContent = UTF8ToString(text);
        var box = Measure.node.getBoundingClientRect();
        return (Math.ceil(box.width) << 16) | Math.ceil(box.height);
    }
});
