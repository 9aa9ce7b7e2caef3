// The popup menu on Win32: a menu of the system's, an item a command of it.
#include "platform/win32/menu.h"

#include "platform/win32/support.h"

namespace ui {

namespace win32 {

namespace {

struct PopupMenuNative : Component::Native {
    // Destroying the menu frees the entries appended to it too, so items have nothing of the
    // system's to release.
    ~PopupMenuNative() override { DestroyMenu(menu); }
    HMENU menu = CreatePopupMenu();
};

struct MenuItemNative : Component::Native {
    UINT command = 0;
    std::wstring text;
};

}  // namespace

HMENU MenuOf(const PopupMenu& menu) {
    return static_cast<PopupMenuNative&>(menu.native()).menu;
}

UINT CommandOf(const MenuItem& item) {
    return static_cast<MenuItemNative&>(item.native()).command;
}

}  // namespace win32

using namespace win32;

PopupMenu::PopupMenu(Form* owner, std::string name) : Component(owner, std::move(name)) {
    native_ = std::make_unique<PopupMenuNative>();
}

MenuItem::MenuItem(PopupMenu* menu, std::string name, const std::string& caption)
    : Component(menu->Owner(), std::move(name)) {
    // Shared by the items of every menu, so no two get the same number: the first is 100, the next
    // 101. The form matches it against the low word of WM_COMMAND's wParam, so it must stay within
    // 65535.
    static UINT nextCommand = 100;
    auto native = std::make_unique<MenuItemNative>();
    native->command = nextCommand++;
    native->text = Wide(caption);
    AppendMenuW(MenuOf(*menu), MF_STRING, native->command, native->text.c_str());
    native_ = std::move(native);
}

std::string MenuItem::Caption() const {
    return Utf8(static_cast<MenuItemNative&>(native()).text);
}

// Reached from the form's Command once the number matches; without a handler the choice does
// nothing.
void MenuItem::Click() {
    if (OnClick) {
        OnClick();
    }
}

}  // namespace ui
