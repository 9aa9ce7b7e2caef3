// The popup menu on the DOM: a menu of the page's own (role menu, items of role menuitem) over
// everything else; the arrows move among its items, Enter and Space choose one, Esc, Tab or a press
// elsewhere close it.
#include "platform/web/menu.h"

#include "platform/form.h"
#include "platform/web/native.h"

// The page's side of the menu (menu.js), each function described there.
extern "C" {
void web_make_menu(int element);
void web_make_item(int element, int menuElement);
void web_popup(int element, int x, int y);
}

namespace ui {

namespace {

using namespace web;

struct MenuNative : Component::Native, Target {
    MenuNative(const std::string& name) : Target(Make("div", "k-menu", 0)) {
        web_make_menu(element);
        SetAttribute(element, "data-name", name);
    }
};

struct ItemNative : Component::Native, Target {
    ItemNative(MenuItem& owner, Element menu, const std::string& caption)
        : Target(Make("div", "k-menu-item", menu)), item(owner), text(caption) {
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
