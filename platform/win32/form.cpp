// The form on the Win32 API: a top-level window of the layer's own class, named as the form's
// class is ("T" and the form's name), owned by the application's hidden window (or, for a tool
// window, by the main window), laid out at its DPI.
#include "platform/form.h"

#include "platform/win32/application.h"
#include "platform/win32/container.h"
#include "platform/win32/menu.h"
#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui {

namespace {

using namespace win32;

// No WS_CLIPCHILDREN, as with dialog boxes: the form's background is painted under its controls,
// and each control then erases and paints itself with one device context, when its turn to paint
// comes, instead of being erased on its own as the form is shown.
DWORD StyleFor(BorderStyle) {
    return WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

DWORD ExStyleFor(BorderStyle border) {
    return border == BorderStyle::ToolWindow ? WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT
                                             : WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
}

ShiftState ShiftNow() {
    return (GetKeyState(VK_SHIFT) < 0 ? kShift : 0) | (GetKeyState(VK_CONTROL) < 0 ? kCtrl : 0) |
           (GetKeyState(VK_MENU) < 0 ? kAlt : 0);
}

// The outer size of a form's window for its client size at a DPI.
SIZE OuterSize(Size client, BorderStyle border, UINT dpi) {
    RECT rect{0, 0, Scale(client.width, dpi), Scale(client.height, dpi)};
    AdjustWindowRectExForDpi(&rect, StyleFor(border), FALSE, ExStyleFor(border), dpi);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Where a window of an outer size goes: centred on the whole virtual desktop.
POINT CentredOnDesktop(SIZE outer) {
    const Point at = Form::DesktopCentre(
        {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
         GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)},
        {outer.cx, outer.cy});
    return {at.x, at.y};
}

MouseButton ButtonOf(UINT message) {
    switch (message) {
        case WM_RBUTTONDOWN:
            return MouseButton::Right;
        case WM_MBUTTONDOWN:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

// Lays out every control placed in `parent`, and further in, again for a new DPI.
void RelayoutControls(const Control& parent) {
    for (Control* control : parent.Controls()) {
        NativeOf(*control).Relayout();
        RelayoutControls(*control);
    }
}

struct FormNative : WindowNative {
    using WindowNative::WindowNative;

    Form& form() const { return static_cast<Form&>(control); }

    void SetText(const std::wstring& text) override { SetWindowTextW(hwnd, text.c_str()); }

    // Centred on the whole virtual desktop by its outer size the first time it is shown: moved
    // only if its size or the desktop changed since it was made there.
    void SetVisible(bool visible) override {
        if (!visible) {
            ShowWindow(hwnd, SW_HIDE);
            return;
        }
        if (!placed) {
            placed = true;
            RECT outer;
            GetWindowRect(hwnd, &outer);
            const POINT at = CentredOnDesktop({outer.right - outer.left, outer.bottom - outer.top});
            if (at.x != outer.left || at.y != outer.top) {
                SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        ShowWindow(hwnd, SW_SHOW);
    }

    void Paint(HDC dc, const RECT&) const override { PaintChildren(control, dc); }

    void OpenPopup(LPARAM at) const {
        ui::PopupMenu* menu = form().PopupMenu();
        if (menu == nullptr) {
            return;
        }
        POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        if (at == -1) {  // from the keyboard: at the client area's top-left corner
            point = {0, 0};
            ClientToScreen(hwnd, &point);
        }
        TrackPopupMenu(MenuOf(*menu), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x,
                       point.y, 0, hwnd, nullptr);
    }

    void Command(UINT command) const {
        if (ui::PopupMenu* menu = form().PopupMenu()) {
            for (MenuItem* item : menu->Items()) {
                if (CommandOf(*item) == command) {
                    item->Click();
                }
            }
        }
    }

    void Activated(bool active) {
        if (!active) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(hwnd, focus)) {
                lastFocus = focus;
            }
            return;
        }
        // The focus goes back where it was, or to the first control that takes it.
        HWND focus = lastFocus;
        if (focus == nullptr || !IsWindowEnabled(focus) || !IsWindowVisible(focus)) {
            focus = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        }
        ::SetFocus(focus != nullptr && IsChild(hwnd, focus) ? focus : hwnd);
    }

    void MouseDown(UINT message, LPARAM lParam) const {
        if (form().OnMouseDown) {
            const UINT dpi = DpiOf(hwnd);
            const Point at{Unscale(static_cast<short>(LOWORD(lParam)), dpi),
                           Unscale(static_cast<short>(HIWORD(lParam)), dpi)};
            form().OnMouseDown(ButtonOf(message), ShiftNow(), at);
        }
    }

    // Tab and Shift+Tab move the focus; Enter presses the focused button.
    bool PreTranslate(const MSG& msg) const {
        if (msg.wParam == VK_TAB) {
            form().SelectNext(GetKeyState(VK_SHIFT) >= 0);
            return true;
        }
        HWND focus = GetFocus();
        WindowNative* focused = IsChild(hwnd, focus) ? NativeOfWindow(focus) : nullptr;
        return focused != nullptr && focused->PressByEnter();
    }

    HWND lastFocus = nullptr;  // the control that had the focus when the window went inactive
    bool placed = false;       // centred on its first showing
};

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The form whose window `hwnd` is, or null for another window. The forms' window classes are
// their own, each with this procedure.
FormNative* FormOfWindow(HWND hwnd) {
    const auto procedure = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    return procedure == FormProc ? static_cast<FormNative*>(NativeOfWindow(hwnd)) : nullptr;
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    FormNative* form = FormOfWindow(hwnd);
    if (form == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (const std::optional<LRESULT> result = HandleContainer(*form, message, wParam, lParam)) {
        return *result;
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            form->Paint(dc, paint.rcPaint);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_COMMAND:
            if (lParam == 0 && HIWORD(wParam) == 0) {
                form->Command(LOWORD(wParam));
            }
            return 0;
        case WM_CONTEXTMENU:
            form->OpenPopup(lParam);
            return 0;
        case WM_CLOSE:
            form->form().Close();
            return 0;
        case WM_ACTIVATE:
            form->Activated(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            form->MouseDown(message, lParam);
            return 0;
        case WM_KEYDOWN:
            if (form->form().OnKeyDown) {
                form->form().OnKeyDown(static_cast<KeyCode>(wParam), ShiftNow());
            }
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            RelayoutControls(form->control);
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

FormNative& NativeOf(const Form& form) {
    return static_cast<FormNative&>(form.native());
}

}  // namespace

namespace win32 {

bool PreTranslate(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_TAB && msg.wParam != VK_RETURN)) {
        return false;
    }
    const FormNative* form = FormOfWindow(GetAncestor(msg.hwnd, GA_ROOT));
    return form != nullptr && form->PreTranslate(msg);
}

}  // namespace win32

Form::Form(std::string name, BorderStyle border, Size clientSize, const std::string& caption)
    : Control(nullptr, std::move(name), {}), border_(border) {
    const std::wstring className = L"T" + Wide(Name());
    RegisterWindowClass(className.c_str(), FormProc, FormBrush(), true);
    auto* native = new FormNative(*this, Rect{0, 0, clientSize.width, clientSize.height});
    native_.reset(native);  // before its window, which may ask for it
    // Tool windows belong to the main window, the others to the application's window.
    const Form* main = MainForm();
    HWND owner = border == BorderStyle::ToolWindow && main != nullptr ? WindowOf(*main)
                                                                      : ApplicationWindow();
    // Made at its size and place for its first showing, at the DPI it most likely gets (the
    // system's); sized again where the monitor it lands on has another.
    const UINT dpi = GetDpiForSystem();
    const SIZE outer = OuterSize(clientSize, border, dpi);
    const POINT at = CentredOnDesktop(outer);
    native->hwnd = CreateWindowExW(ExStyleFor(border), className.c_str(), Wide(caption).c_str(),
                                   StyleFor(border), at.x, at.y, outer.cx, outer.cy, owner, nullptr,
                                   Instance(), nullptr);
    SetWindowLongPtrW(native->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native));
    if (const UINT got = DpiOf(native->hwnd); got != dpi) {
        const SIZE resized = OuterSize(clientSize, border, got);
        SetWindowPos(native->hwnd, nullptr, 0, 0, resized.cx, resized.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

Size Form::ClientSize() const {
    return NativeOf(*this).bounds.Extent();
}

void Form::Close() {
    ShowWindow(WindowOf(*this), SW_HIDE);
    if (MainForm() == this) {
        PostQuitMessage(0);
    }
}

void Form::BringToFront() {
    HWND hwnd = WindowOf(*this);
    BringWindowToTop(hwnd);
    SetForegroundWindow(hwnd);
}

void Form::SetPopupMenu(ui::PopupMenu* menu) {
    popupMenu_ = menu;
}

Control* Form::ActiveControl() const {
    const FormNative& n = NativeOf(*this);
    HWND focus =
        GetForegroundWindow() == n.hwnd || GetActiveWindow() == n.hwnd ? GetFocus() : n.lastFocus;
    if (focus == nullptr || !IsChild(n.hwnd, focus)) {
        return nullptr;
    }
    WindowNative* focused = NativeOfWindow(focus);
    return focused != nullptr ? &focused->control : nullptr;
}

void Form::SelectNext(bool forward) {
    HWND hwnd = WindowOf(*this);
    HWND focus = GetFocus();
    HWND next = GetNextDlgTabItem(hwnd, IsChild(hwnd, focus) ? focus : nullptr, !forward);
    if (next != nullptr) {
        ::SetFocus(next);
    }
}

}  // namespace ui
