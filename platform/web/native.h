// The DOM side of the controls: each control is an element of the page, placed in its parent's
// element in CSS pixels, which are the layout's pixels. Each kind's native side answers for it;
// the window that holds controls asks its children's sides, whatever their kind.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/web/support.h"

namespace ui::web {

struct ControlNative : Component::Native, Target {
    ControlNative(Control& owner, Element made, Rect layout);

    Control& control;
    Rect bounds;  // in the parent's client area
    bool shown = true;
    bool enabled = true;

    // The element the control's children go in.
    virtual Element Inside() const { return element; }
    // Where the control lies in its parent: a label's size is its text's.
    virtual Rect Bounds() const { return bounds; }
    // The control's text as its kind keeps it: none for a picture or a frame.
    virtual std::string Text() const { return {}; }
    virtual void SetText(const std::string&) {}
    virtual void SetVisible(bool visible);
    virtual void SetEnabled(bool enable) { enabled = enable; }
    // Whether the control takes the keyboard focus now, and gives it to it.
    virtual bool TakesFocus() const { return false; }
    virtual void SetFocus() {}
};

inline ControlNative& NativeOf(const Control& control) {
    return static_cast<ControlNative&>(control.native());
}
// The element a control's new child goes in.
inline Element InsideOf(const Control& parent) {
    return NativeOf(parent).Inside();
}

// A window's size with its frame, known without laying the page out (form.cpp).
Size OuterSizeOf(const Form& form);

}  // namespace ui::web
