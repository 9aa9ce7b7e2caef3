// What screen readers learn of the windows: COM when first needed, the system's objects for a
// window, and the accessible object of a window that holds controls.
#pragma once

#include <windows.h>
// After windows.h:
#include <oleacc.h>

#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui::win32 {

// A text for a screen reader, as COM hands texts out.
BSTR Bstr(const std::wstring& text);
// A number, as COM hands numbers out.
VARIANT Long(LONG value);

// Whether COM is ready on the thread, which it is made once, when first needed.
bool ComReady();

// The system's object for a window (OBJID_WINDOW, what a child window is among its parent's
// children) or for its client area (OBJID_CLIENT, the control itself: a button's name and role).
// oleacc is loaded when a screen reader first asks, not at start-up.
template <class Interface>
Interface* WindowObject(HWND hwnd, LONG part, REFIID iid) {
    static auto* fromWindow =
        Later<decltype(AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    void* object = nullptr;
    if (fromWindow == nullptr || FAILED(fromWindow(hwnd, static_cast<DWORD>(part), iid, &object))) {
        return nullptr;
    }
    return static_cast<Interface*>(object);
}

// The answer to WM_GETOBJECT for a window that holds controls: for the client area, an accessible
// object whose children are the controls placed in it, labels among them; 0 for what the system
// answers.
LRESULT AccessibleObject(WindowNative& container, WPARAM wParam, LPARAM lParam);

}  // namespace ui::win32
