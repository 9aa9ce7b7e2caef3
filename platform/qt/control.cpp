// What every control on Qt does alike, through its widget; its caption through its kind's side.
#include "platform/qt/native.h"
#include "platform/qt/support.h"

namespace ui {

Rect Control::BoundsRect() const {
    const QRect g = qt::Widget(*this)->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

std::string Control::Caption() const {
    return qt::NativeOf(*this).caption().toStdString();
}

void Control::SetCaption(const std::string& caption) {
    qt::NativeOf(*this).setCaption(qt::FromUtf8(caption));
}

bool Control::Visible() const {
    return !qt::Widget(*this)->isHidden();
}

void Control::SetVisible(bool visible) {
    qt::Widget(*this)->setVisible(visible);
}

bool Control::Enabled() const {
    return qt::Widget(*this)->isEnabled();
}

void Control::SetEnabled(bool enabled) {
    qt::Widget(*this)->setEnabled(enabled);
}

void Control::SetFocus() {
    qt::Widget(*this)->setFocus();
}

}  // namespace ui
