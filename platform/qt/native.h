// The Qt side of the components: the widget behind each control, the menu behind a popup menu and
// the action behind a menu item. For the Qt implementation itself, and for tests of what is Qt's
// own (events, rendering, accessibility).
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/controls.h"

namespace ui::qt {

// A control's widget, which goes with it. What differs between the kinds of control is answered
// by the kind's own native side.
struct WidgetNative : Component::Native {
    explicit WidgetNative(QWidget* made) : widget(made) {}
    ~WidgetNative() override { delete widget; }

    // The text the control shows as its caption: none unless the kind has one.
    virtual QString caption() const { return {}; }
    virtual void setCaption(const QString&) {}
    // Enter pressed while the control has the focus: a button is pressed by it (true).
    virtual bool pressByEnter() { return false; }
    // What a screen reader reads of the control in a window that tells what it shows: a label's
    // text while it is in sight; nothing for the other kinds.
    virtual QString readText() const { return {}; }

    QPointer<QWidget> widget;
};

struct MenuNative : Component::Native {
    explicit MenuNative(QMenu* made) : menu(made) {}
    ~MenuNative() override { delete menu; }
    QPointer<QMenu> menu;
};

struct ActionNative : Component::Native {
    explicit ActionNative(QAction* made) : action(made) {}
    ~ActionNative() override { delete action; }
    QPointer<QAction> action;
};

inline WidgetNative& NativeOf(const Control& control) {
    return static_cast<WidgetNative&>(control.native());
}
inline QWidget* Widget(const Control& control) {
    return NativeOf(control).widget;
}
inline QMenu* Menu(const PopupMenu& menu) {
    return static_cast<MenuNative&>(menu.native()).menu;
}
inline QAction* Action(const MenuItem& item) {
    return static_cast<ActionNative&>(item.native()).action;
}

}  // namespace ui::qt
