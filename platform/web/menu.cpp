// The popup menu on the DOM: a menu of the page's own (role menu, items of role menuitem) over
// everything else; the arrows move among its items, Enter and Space choose one, Esc, Tab or a press
// elsewhere close it.
#include "platform/web/menu.h"

#include <emscripten.h>

#include "platform/form.h"
#include "platform/web/native.h"

// clang-format off
EM_JS(void, web_make_menu, (int element), {
    var K = Module.K;
    var menu = K.el[element];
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
            menu.kanobuBack.focus({preventScroll : true});
        }
    };
    menu.kanobuOutside = function(e) {
        if (!menu.contains(e.target)) {
            menu.kanobuClose(true);
        }
    };
    menu.addEventListener(
        'keydown', function(e) {
            var all = items();
            var at = all.indexOf(document.activeElement);
            if (e.key === 'ArrowDown' || e.key === 'ArrowUp' || e.key === 'Home' ||
                                                                             e.key === 'End') {
                var step = e.key === 'ArrowDown' ? 1 : e.key === 'ArrowUp' ? -1 : 0;
                var next =
                    e.key === 'Home' ? 0
                                      : e.key === 'End' ? all.length - 1
                                                         : (at + step + all.length) % all.length;
                all[next].focus();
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
    menu.addEventListener(
        'contextmenu', function(e) { e.preventDefault(); });
});
// clang-format on

// clang-format off
EM_JS(void, web_make_item, (int element, int menuElement), {
    var K = Module.K;
    var item = K.el[element];
    var menu = K.el[menuElement];
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.addEventListener(
        'click', function() {
            menu.kanobuClose(true);
            K.fire(element, K.event.Choose);
        });
    item.addEventListener(
        'pointermove', function() {
            if (document.activeElement !== item) {
                item.focus({preventScroll : true});
            }
        });
});
// clang-format on

// clang-format off
EM_JS(void, web_popup, (int element, int x, int y), {
    var menu = Module.K.el[element];
    var back = document.activeElement;
    menu.kanobuClose(false);
    menu.kanobuBack = back;
    menu.style.display = "";
    /* Kept inside the page, as a desktop keeps a menu on the screen. */
    var box = menu.getBoundingClientRect();
    var left = Math.max(0, Math.min(x, window.innerWidth - box.width));
    var top = Math.max(0, Math.min(y, window.innerHeight - box.height));
    menu.style.left = left + 'px';
    menu.style.top = top + 'px';
    document.addEventListener('pointerdown', menu.kanobuOutside, true);
    var first = menu.querySelector('[role=menuitem]');
    if (first) {
        first.focus({preventScroll : true});
    }
});
// clang-format on

namespace ui {

namespace {

using namespace web;

struct MenuNative : Component::Native, Target {
    MenuNative(const std::string& name) : Target(Make("div", "km", 0)) {
        web_make_menu(element);
        SetAttribute(element, "data-name", name);
    }
};

struct ItemNative : Component::Native, Target {
    ItemNative(MenuItem& owner, Element menu, const std::string& caption)
        : Target(Make("div", "km-item", menu)), item(owner), text(caption) {
        web_make_item(element, menu);
        SetAttribute(element, "data-name", owner.Name());
        SetText(element, caption);
    }

    void Handle(Event event, int, int, int, int) override {
        if (event == Event::Choose) {
            item.Click();
        }
    }

    MenuItem& item;
    std::string text;
};

}  // namespace

namespace web {

void Popup(const PopupMenu& menu, int x, int y) {
    web_popup(static_cast<const MenuNative&>(menu.native()).element, x, y);
}

}  // namespace web

PopupMenu::PopupMenu(Form* owner, std::string name) : Component(owner, std::move(name)) {
    native_ = std::make_unique<MenuNative>(Name());
}

MenuItem::MenuItem(PopupMenu* menu, std::string name, const std::string& caption)
    : Component(menu->Owner(), std::move(name)) {
    native_ = std::make_unique<ItemNative>(
        *this, static_cast<const MenuNative&>(menu->native()).element, caption);
}

std::string MenuItem::Caption() const {
    return static_cast<const ItemNative&>(native()).text;
}

void MenuItem::Click() {
    if (OnClick) {
        OnClick();
    }
}

}  // namespace ui
