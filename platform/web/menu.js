// The page's side of the popup menu (menu.cpp): the arrows move among its items, Enter and Space
// choose one, Esc, Tab or a press elsewhere close it.

mergeInto(LibraryManager.library, {
    web_make_menu__deps: ['$Page'],
    web_make_menu: function(element) {
        var menu = Page.el[element];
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

    web_make_item__deps: ['$Page'],
    web_make_item: function(element, menuElement) {
        var item = Page.el[element];
        var menu = Page.el[menuElement];
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        item.addEventListener('click', function() {
            menu.kanobuClose(true);
            Page.fire(element, Page.event.Choose);
        });
        item.addEventListener('pointermove', function() {
            if (document.activeElement !== item) {
                item.focus({preventScroll: true});
            }
        });
    },

    web_popup__deps: ['$Page'],
    web_popup: function(element, x, y) {
        var menu = Page.el[element];
        var back = document.activeElement;
        menu.kanobuClose(false);
        menu.kanobuBack = back;
        menu.style.display = '';
        // Kept inside the page's view, as a desktop keeps a menu on the screen.
        var view = Page.view();
        var left = Math.max(view.left, Math.min(x, view.left + view.width - menu.offsetWidth));
        var top = Math.max(view.top, Math.min(y, view.top + view.height - menu.offsetHeight));
        menu.style.left = left + 'px';
        menu.style.top = top + 'px';
        document.addEventListener('pointerdown', menu.kanobuOutside, true);
        var first = menu.querySelector('[role=menuitem]');
        if (first) {
            first.focus({preventScroll: true});
        }
    }
});
