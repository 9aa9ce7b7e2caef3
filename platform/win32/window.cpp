// Controls with a window of their own: how their windows are made and placed, and what they answer
// through them. The standard BUTTON keeps its class's procedure; the layer's own classes (the
// frame, the picture, the bevel) are painted whole by their control's side.
#include "platform/win32/accessible.h"
#include "platform/win32/container.h"
#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui::win32 {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Whether a control being made at `bounds` lies over one made before it in the same parent.
bool OverlapsEarlier(const Control& control, const Rect& bounds) {
    for (const Control* other : control.Parent()->Controls()) {
        if (other == &control) {
            break;
        }
        if (Overlap(NativeOf(*other).bounds, bounds)) {
            return true;
        }
    }
    return false;
}

// A standard control runs its class's procedure for everything but the painting of its
// non-client area: the layer's controls have no frame of the window's own, so there is nothing to
// paint there, and asking the system to paint it costs each control a device context when its
// window is shown.
LRESULT CALLBACK StandardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCPAINT) {
        return 0;
    }
    const auto standard = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    return CallWindowProcW(standard, hwnd, message, wParam, lParam);
}

// The procedure of a class of the layer's own; a container also holds controls.
template <bool Container>
LRESULT CALLBACK PaintedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowNative* native = NativeOfWindow(hwnd);
    if constexpr (Container) {
        if (native != nullptr) {
            if (const std::optional<LRESULT> result =
                    HandleContainer(*native, message, wParam, lParam)) {
                return *result;
            }
        }
    }
    switch (message) {
        case WM_NCPAINT:
            return 0;  // no frame of the window's own, as with the standard controls
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            RECT area;
            GetClientRect(hwnd, &area);
            if (native != nullptr) {
                native->Paint(dc, area);
            }
            EndPaint(hwnd, &paint);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WindowNative* NativeOfWindow(HWND hwnd) {
    return reinterpret_cast<WindowNative*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The windows stay in the order they were made, which is the buttons' tab order; a control that
// takes no focus and lies over one made before it goes in front of it.
void MakeWindow(WindowNative& native, DWORD exStyle, const wchar_t* windowClass, DWORD style,
                const std::wstring& text) {
    const Control& control = native.control;
    HWND parent = WindowOf(*control.Parent());
    const UINT dpi = DpiOf(parent);
    const Rect at = Scaled(native.bounds, dpi);
    native.hwnd =
        CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | style, at.left, at.top,
                        at.width, at.height, parent, nullptr, Instance(), nullptr);
    SetWindowLongPtrW(native.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&native));
    SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.Font(), dpi)),
                 FALSE);
    if (!(style & WS_TABSTOP) && OverlapsEarlier(control, native.bounds)) {
        SetWindowPos(native.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void MakeStandardWindow(WindowNative& native, const wchar_t* windowClass, DWORD style,
                        const std::wstring& text) {
    MakeWindow(native, 0, windowClass, style, text);
    SetWindowLongPtrW(native.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandardProc));
}

void RegisterPaintedClass(const wchar_t* name, bool container) {
    RegisterWindowClass(name, container ? PaintedProc<true> : PaintedProc<false>);
}

WindowNative::~WindowNative() {
    if (hwnd != nullptr && IsWindow(hwnd)) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
}

std::wstring WindowNative::Text() const {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void WindowNative::SetText(const std::wstring& text) {
    SetWindowTextW(hwnd, text.c_str());
    InvalidateRect(hwnd, nullptr, TRUE);
}

bool WindowNative::Visible() const {
    return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void WindowNative::SetVisible(bool visible) {
    ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool WindowNative::Enabled() const {
    return IsWindowEnabled(hwnd) != FALSE;
}

void WindowNative::SetEnabled(bool enabled) {
    EnableWindow(hwnd, enabled);
}

void WindowNative::SetFocus() {
    ::SetFocus(hwnd);
}

void WindowNative::Relayout() {
    const UINT dpi = DpiOf(hwnd);
    const Rect at = Scaled(bounds, dpi);
    SetWindowPos(hwnd, nullptr, at.left, at.top, at.width, at.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.Font(), dpi)), FALSE);
}

RECT WindowNative::ScreenRect() const {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

// A control with a window is known by the system's object for that window: its client area
// answers for it (a button's name and state), the window itself stands for it among its siblings.
HRESULT WindowNative::Ask(const AccessibleQuestion& question, HRESULT) const {
    IAccessible* object = WindowObject<IAccessible>(hwnd, OBJID_CLIENT, IID_IAccessible);
    if (object == nullptr) {
        return E_FAIL;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const HRESULT result = question(object, self);
    object->Release();
    return result;
}

HRESULT WindowNative::HandOut(LONG, VARIANT* out) const {
    out->pdispVal = WindowObject<IDispatch>(hwnd, OBJID_WINDOW, IID_IDispatch);
    out->vt = out->pdispVal != nullptr ? VT_DISPATCH : VT_EMPTY;
    return out->pdispVal != nullptr ? S_OK : E_FAIL;
}

}  // namespace ui::win32
