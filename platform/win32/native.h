// The Win32 side of the controls. Buttons, frames, pictures, bevels and forms are windows of their
// own; a label is text that the window of its parent paints, takes the mouse over and tells screen
// readers of. Each kind's native side answers for it; the window that holds controls (a form, a
// frame) asks its children's sides, whatever their kind.
#pragma once

#include <windows.h>
// After windows.h:
#include <oleacc.h>

#include <functional>
#include <string>

#include "platform/controls.h"

namespace ui::win32 {

// A question of a screen reader's, put to an accessible object about one of its children.
using AccessibleQuestion = std::function<HRESULT(IAccessible* object, VARIANT child)>;

struct ControlNative : Component::Native {
    ControlNative(Control& owner, Rect layout) : control(owner), bounds(layout) {}

    Control& control;
    Rect bounds;  // in the parent's client area, in layout pixels (96 per inch)

    // The control's state, as its kind keeps it.
    virtual std::wstring Text() const = 0;
    virtual void SetText(const std::wstring& text) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFocus() {}
    // Lays the control out again at the DPI of its window, which has changed.
    virtual void Relayout() = 0;

    // The window the control is drawn in (its own, or its parent's for a label), and where it lies
    // on the screen.
    virtual HWND Window() const = 0;
    virtual RECT ScreenRect() const = 0;

    // What the parent's window does for the control: paints it over its own background; hands it
    // the presses made at a point of the parent's client area that it takes; clicks it on a left
    // press and release there; shows its cursor over it (null: the window's own).
    virtual void PaintOn(HDC) const {}
    virtual bool TakesPressAt(POINT) const { return false; }
    virtual void Click() {}
    virtual HCURSOR CursorOver() const { return nullptr; }

    // Enter pressed while the control has the focus: a button is pressed by it (true).
    virtual bool PressByEnter() { return false; }
    // A notification the control's window sends its parent (WM_COMMAND).
    virtual void Notified(WORD) {}

    // What screen readers learn of the control as a child of its parent's accessible object:
    // `question` put to the object that answers for it, or `none` where the control has no answer;
    // the control handed out as a child (its id, or its own object).
    virtual HRESULT Ask(const AccessibleQuestion& question, HRESULT none) const = 0;
    virtual HRESULT HandOut(LONG id, VARIANT* out) const = 0;
    virtual HRESULT AccessibleName(BSTR* name) const;
    virtual HRESULT AccessibleRole(VARIANT* role) const;
    virtual HRESULT AccessibleState(VARIANT* state) const;
};

// A control with a window of its own, which keeps a pointer to this side of it.
struct WindowNative : ControlNative {
    using ControlNative::ControlNative;
    ~WindowNative() override;

    std::wstring Text() const override;
    void SetText(const std::wstring& text) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    void SetFocus() override;
    void Relayout() override;
    HWND Window() const override { return hwnd; }
    RECT ScreenRect() const override;
    HRESULT Ask(const AccessibleQuestion& question, HRESULT none) const override;
    HRESULT HandOut(LONG id, VARIANT* out) const override;

    // Paints the window whole, for the window classes of the layer's own.
    virtual void Paint(HDC, const RECT&) const {}

    HWND hwnd = nullptr;
};

inline ControlNative& NativeOf(const Control& control) {
    return static_cast<ControlNative&>(control.native());
}
// The window a control is drawn in.
inline HWND WindowOf(const Control& control) {
    return NativeOf(control).Window();
}
// The side of a window of the layer's, or null for another window.
WindowNative* NativeOfWindow(HWND hwnd);

// Makes a control's window, child of its parent's, at its place and with its font; the control
// takes no focus unless `style` has WS_TABSTOP. A standard control (BUTTON) keeps its class's
// procedure but for its frame, which it has none of.
void MakeWindow(WindowNative& native, DWORD exStyle, const wchar_t* windowClass, DWORD style,
                const std::wstring& text);
void MakeStandardWindow(WindowNative& native, const wchar_t* windowClass, DWORD style,
                        const std::wstring& text);

// A window class of the layer's own, whose windows the side of their control paints whole; a
// container holds controls, as the frame does.
void RegisterPaintedClass(const wchar_t* name, bool container);

// Handles the keys a form gives a meaning to (Tab, Enter) before they are dispatched: true for a
// key it has taken. Made with the form.
bool PreTranslate(const MSG& msg);

// A control's child id in its parent's accessible object: its place among the parent's controls.
LONG AccessibleId(const Control& control);

}  // namespace ui::win32
