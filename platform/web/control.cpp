// What every control on the DOM does, through the native side of its kind.
#include "platform/web/native.h"

namespace ui {

using web::NativeOf;

namespace web {

// The layout is only recorded here; placing the element is left to the kind: a button does it in
// its constructor, a form when first shown.
ControlNative::ControlNative(Control& owner, Element made, Rect layout)
    : Target(made), control(owner), bounds(layout) {
    SetAttribute(element, "data-name", owner.Name());
}

// The flag and the element change together, since Visible() and the form's focus chain read the
// flag, not the page.
void ControlNative::SetVisible(bool visible) {
    shown = visible;
    SetShown(element, visible);
}

}  // namespace web

// Asks Bounds() rather than reading the field: a label's recorded size is 0 by 0, and its override
// measures the current text.
Rect Control::BoundsRect() const {
    return NativeOf(*this).Bounds();
}

std::string Control::Caption() const {
    return NativeOf(*this).Text();
}

void Control::SetCaption(const std::string& caption) {
    NativeOf(*this).SetText(caption);
}

// The control's own flag: hiding a parent does not change it.
bool Control::Visible() const {
    return NativeOf(*this).shown;
}

void Control::SetVisible(bool visible) {
    NativeOf(*this).SetVisible(visible);
}

bool Control::Enabled() const {
    return NativeOf(*this).enabled;
}

void Control::SetEnabled(bool enabled) {
    NativeOf(*this).SetEnabled(enabled);
}

void Control::SetFocus() {
    NativeOf(*this).SetFocus();
}

}  // namespace ui
