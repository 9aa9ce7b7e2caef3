// What every control on Win32 does, through the native side of its kind.
#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui {

using win32::NativeOf;

// The bounds as stored in the native side; no window is asked for them.
Rect Control::BoundsRect() const {
    return NativeOf(*this).bounds;
}

std::string Control::Caption() const {
    return win32::Utf8(NativeOf(*this).Text());
}

void Control::SetCaption(const std::string& caption) {
    NativeOf(*this).SetText(win32::Wide(caption));
}

bool Control::Visible() const {
    return NativeOf(*this).Visible();
}

void Control::SetVisible(bool visible) {
    NativeOf(*this).SetVisible(visible);
}

bool Control::Enabled() const {
    return NativeOf(*this).Enabled();
}

void Control::SetEnabled(bool enabled) {
    NativeOf(*this).SetEnabled(enabled);
}

void Control::SetFocus() {
    NativeOf(*this).SetFocus();
}

namespace win32 {

// The lambda has the object write straight into the caller's `name`. S_FALSE is the IAccessible
// result for a value the object doesn't have.
HRESULT ControlNative::AccessibleName(BSTR* name) const {
    return Ask([name](IAccessible* object, VARIANT id) { return object->get_accName(id, name); },
               S_FALSE);
}

HRESULT ControlNative::AccessibleRole(VARIANT* role) const {
    return Ask([role](IAccessible* object, VARIANT id) { return object->get_accRole(id, role); },
               S_FALSE);
}

HRESULT ControlNative::AccessibleState(VARIANT* state) const {
    return Ask([state](IAccessible* object, VARIANT id) { return object->get_accState(id, state); },
               S_FALSE);
}

// Ids are positions among the parent's controls counted from 1, since 0 is CHILDID_SELF: the third
// control gets 3. An id therefore shifts when an earlier sibling goes. The control must have a
// parent, which is dereferenced unchecked.
LONG AccessibleId(const Control& control) {
    const std::vector<Control*>& siblings = control.Parent()->Controls();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == &control) {
            return static_cast<LONG>(i + 1);
        }
    }
    // Reached when the parent doesn't list the control; the id then means the container itself.
    return CHILDID_SELF;
}

}  // namespace win32

}  // namespace ui
