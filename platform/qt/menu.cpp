// The popup menu on Qt: a QMenu of the form's window, an action for each item.
#include "platform/form.h"
#include "platform/qt/native.h"
#include "platform/qt/support.h"

namespace ui {

PopupMenu::PopupMenu(Form* owner, std::string name) : Component(owner, std::move(name)) {
    // Both the window, as Qt parent, and MenuNative delete the menu; the QPointer there turns null
    // if the window goes first.
    auto* menu = new QMenu(qt::Widget(*owner));
    menu->setObjectName(qt::FromUtf8(Name()));
    native_ = std::make_unique<qt::MenuNative>(menu);
}

MenuItem::MenuItem(PopupMenu* menu, std::string name, const std::string& caption)
    : Component(menu->Owner(), std::move(name)) {
    QAction* action = qt::Menu(*menu)->addAction(qt::FromUtf8(caption));
    action->setObjectName(qt::FromUtf8(Name()));
    // OnClick is looked up at each trigger, so it may be set or replaced after construction.
    QObject::connect(action, &QAction::triggered, [this] {
        if (OnClick) {
            OnClick();
        }
    });
    native_ = std::make_unique<qt::ActionNative>(action);
}

std::string MenuItem::Caption() const {
    return qt::Action(*this)->text().toStdString();
}

void MenuItem::Click() {
    // Emits the same signal as a user's choice, so OnClick runs; a disabled action ignores it.
    qt::Action(*this)->trigger();
}

}  // namespace ui
