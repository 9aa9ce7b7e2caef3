// The Qt side of the controls: the widget or menu action behind each component. For the Qt
// implementation itself, and for tests of what is Qt's own (events, rendering, accessibility).
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "controls.h"

struct ui::Component::Native {
    QPointer<QWidget> widget;  // a control's widget, a form's window, a popup menu's QMenu
    QPointer<QAction> action;  // a menu item's
};

namespace ui::qt {

inline QWidget* Widget(const Component& component) {
    return component.native().widget;
}
inline QMenu* Menu(const PopupMenu& menu) {
    return qobject_cast<QMenu*>(menu.native().widget);
}
inline QAction* Action(const MenuItem& item) {
    return item.native().action;
}

// The window font in a given character height.
QFont WindowFont(const Font& font);
QColor ToQColor(Color color);

}  // namespace ui::qt
