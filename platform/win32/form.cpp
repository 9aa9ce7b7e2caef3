// The form on the Win32 API: a top-level window of the layer's own class, named as the form's
// class is ("T" and the form's name), owned by the application's hidden window (or, for a tool
// window, by the main window), laid out at its DPI.
#include "form.h"

#include "native.h"

namespace ui {

namespace win32 {

HWND applicationWindow = nullptr;
Form* mainForm = nullptr;

namespace {

// No WS_CLIPCHILDREN, as with dialog boxes: the form's background is painted under its controls,
// and each control then erases and paints itself with one device context, when its turn to paint
// comes, instead of being erased on its own as the form is shown (a millisecond each under Wine).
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
SIZE OuterSize(const Form& form, UINT dpi) {
    const Size client = form.native().bounds.Extent();
    RECT rect{0, 0, Scale(client.width, dpi), Scale(client.height, dpi)};
    AdjustWindowRectExForDpi(&rect, StyleFor(form.Border()), FALSE, ExStyleFor(form.Border()), dpi);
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

void OpenPopup(Form& form, LPARAM at) {
    ui::PopupMenu* menu = form.PopupMenu();
    if (menu == nullptr) {
        return;
    }
    HWND hwnd = form.native().hwnd;
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {  // from the keyboard: at the client area's top-left corner
        point = {0, 0};
        ClientToScreen(hwnd, &point);
    }
    TrackPopupMenu(menu->native().menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x,
                   point.y, 0, hwnd, nullptr);
}

void Command(Form& form, UINT command) {
    if (ui::PopupMenu* menu = form.PopupMenu()) {
        for (MenuItem* item : menu->Items()) {
            if (item->native().command == command) {
                item->Click();
            }
        }
    }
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

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = dynamic_cast<Form*>(ComponentOf(hwnd));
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
            PaintLabels(*form, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_COMMAND:
            if (lParam == 0 && HIWORD(wParam) == 0) {
                Command(*form, LOWORD(wParam));
            }
            return 0;
        case WM_CONTEXTMENU:
            OpenPopup(*form, lParam);
            return 0;
        case WM_CLOSE:
            form->Close();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(hwnd, focus)) {
                    form->native().lastFocus = focus;
                }
            } else {
                // The focus goes back where it was, or to the first control that takes it.
                HWND focus = form->native().lastFocus;
                if (focus == nullptr || !IsWindowEnabled(focus) || !IsWindowVisible(focus)) {
                    focus = GetNextDlgTabItem(hwnd, nullptr, FALSE);
                }
                ::SetFocus(focus != nullptr && IsChild(hwnd, focus) ? focus : hwnd);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (form->OnMouseDown) {
                const UINT dpi = DpiOf(hwnd);
                const Point at{
                    MulDiv(static_cast<short>(LOWORD(lParam)), 96, static_cast<int>(dpi)),
                    MulDiv(static_cast<short>(HIWORD(lParam)), 96, static_cast<int>(dpi))};
                form->OnMouseDown(ButtonOf(message), ShiftNow(), at);
            }
            return 0;
        case WM_KEYDOWN:
            if (form->OnKeyDown) {
                form->OnKeyDown(static_cast<KeyCode>(wParam), ShiftNow());
            }
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            Relayout(*form);
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void Relayout(Form& form) {
    for (const auto& component : form.Components()) {
        auto* control = dynamic_cast<Control*>(component.get());
        if (control == nullptr) {
            continue;
        }
        if (auto* label = dynamic_cast<Label*>(control)) {
            FitLabel(*label);
        } else {
            Place(*control);
        }
    }
    RedrawWindow(form.native().hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool PreTranslate(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_TAB && msg.wParam != VK_RETURN)) {
        return false;
    }
    HWND top = GetAncestor(msg.hwnd, GA_ROOT);
    auto* form = dynamic_cast<Form*>(ComponentOf(top));
    if (form == nullptr) {
        return false;
    }
    if (msg.wParam == VK_TAB) {
        form->SelectNext(GetKeyState(VK_SHIFT) >= 0);
        return true;
    }
    // Enter presses the focused button, as Space does; no button is a default button.
    auto* button = dynamic_cast<Button*>(ComponentOf(GetFocus()));
    if (button != nullptr && button->Owner() == form) {
        button->Click();
        return true;
    }
    return false;
}

}  // namespace win32

using namespace win32;

Form::Form(std::string name, BorderStyle border, Size clientSize, const std::string& caption)
    : Control(nullptr, std::move(name), {}), border_(border) {
    RegisterClasses();
    const std::wstring className = L"T" + Wide(Name());
    RegisterWindowClass(className.c_str(), FormProc, FormBrush(), true);
    native_.reset(new Native{});
    native_->bounds = {0, 0, clientSize.width, clientSize.height};
    // Tool windows belong to the main window, the others to the application's window.
    HWND owner = border == BorderStyle::ToolWindow && mainForm != nullptr ? mainForm->native().hwnd
                                                                          : applicationWindow;
    // Made at its size and place for its first showing, at the DPI it most likely gets (the
    // system's); sized again where the monitor it lands on has another.
    const UINT dpi = GetDpiForSystem();
    const SIZE outer = OuterSize(*this, dpi);
    const POINT at = CentredOnDesktop(outer);
    native_->hwnd = CreateWindowExW(ExStyleFor(border), className.c_str(), Wide(caption).c_str(),
                                    StyleFor(border), at.x, at.y, outer.cx, outer.cy, owner,
                                    nullptr, Instance(), nullptr);
    SetWindowLongPtrW(native_->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (const UINT got = DpiOf(native_->hwnd); got != dpi) {
        const SIZE resized = OuterSize(*this, got);
        SetWindowPos(native_->hwnd, nullptr, 0, 0, resized.cx, resized.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

Size Form::ClientSize() const {
    return native().bounds.Extent();
}

void ShowForm(Form& form, bool visible) {
    Component::Native& n = form.native();
    if (!visible) {
        ShowWindow(n.hwnd, SW_HIDE);
        return;
    }
    if (!n.placed) {
        // Centred on the whole virtual desktop by its outer size, the first time: moved only if
        // its size or the desktop changed since it was made there.
        n.placed = true;
        RECT outer;
        GetWindowRect(n.hwnd, &outer);
        const POINT at = CentredOnDesktop({outer.right - outer.left, outer.bottom - outer.top});
        if (at.x != outer.left || at.y != outer.top) {
            SetWindowPos(n.hwnd, nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ShowWindow(n.hwnd, SW_SHOW);
}

void Form::Close() {
    ShowWindow(native().hwnd, SW_HIDE);
    if (mainForm == this) {
        PostQuitMessage(0);
    }
}

void Form::BringToFront() {
    HWND hwnd = native().hwnd;
    BringWindowToTop(hwnd);
    SetForegroundWindow(hwnd);
}

void Form::SetPopupMenu(ui::PopupMenu* menu) {
    popupMenu_ = menu;
}

Control* Form::ActiveControl() const {
    HWND hwnd = native().hwnd;
    HWND focus = GetForegroundWindow() == hwnd || GetActiveWindow() == hwnd ? GetFocus()
                                                                            : native().lastFocus;
    if (focus == nullptr || !IsChild(hwnd, focus)) {
        return nullptr;
    }
    return dynamic_cast<Control*>(ComponentOf(focus));
}

void Form::SelectNext(bool forward) {
    HWND hwnd = native().hwnd;
    HWND focus = GetFocus();
    HWND next = GetNextDlgTabItem(hwnd, IsChild(hwnd, focus) ? focus : nullptr, !forward);
    if (next != nullptr) {
        ::SetFocus(next);
    }
}

}  // namespace ui
