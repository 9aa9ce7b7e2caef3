// The controls on the Win32 API: standard BUTTON windows for the buttons, small window classes of
// the layer's own for the frame, the picture and the bevel, and labels painted by the window they
// are placed in, as text on a form has no window of its own.
#include "controls.h"

#include <windows.h>
// After windows.h:
#include <oleacc.h>

#include <map>
#include <tuple>

#include "native.h"

namespace ui {

namespace win32 {

namespace {

constexpr wchar_t kGroupBoxClass[] = L"TGroupBox";
constexpr wchar_t kImageClass[] = L"TImage";
constexpr wchar_t kBevelClass[] = L"TBevel";

void DrawGroupBox(HWND hwnd, HDC dc, const RECT& area) {
    FillRect(dc, &area, FormBrush());
    const auto* box = static_cast<const Control*>(ComponentOf(hwnd));
    if (box == nullptr) {
        return;
    }
    const UINT dpi = DpiOf(hwnd);
    HGDIOBJ old = SelectObject(dc, FontFor(box->Font(), dpi));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    RECT frame = area;
    frame.top = metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::wstring caption = Wide(box->Caption());
    SetBkColor(dc, ColorRef(kFormColor));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT text{Scale(8, dpi), 0, area.right, metrics.tmHeight};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    PaintLabels(*box, dc);
}

void DrawImage(HWND hwnd, HDC dc, const RECT& area) {
    const Component* image = ComponentOf(hwnd);
    if (image == nullptr || image->native().bgr.empty()) {
        FillRect(dc, &area, FormBrush());
        return;
    }
    const Component::Native& n = image->native();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = n.pictureWidth;
    info.bmiHeader.biHeight = n.pictureHeight;  // rows bottom up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, HALFTONE);  // smooth on screens scaled up
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, 0, 0, area.right, area.bottom, 0, 0, n.pictureWidth, n.pictureHeight,
                  n.bgr.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// The bevel is transparent but for its outline: what lies beneath it is painted first.
void DrawBevel(HWND, HDC dc, const RECT& area) {
    RECT frame = area;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
}

// A window procedure for a class of the layer's own that `draw` paints whole; a frame also holds
// controls.
template <void (*Draw)(HWND, HDC, const RECT&), bool Container>
LRESULT CALLBACK PaintedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if constexpr (Container) {
        if (auto* container = dynamic_cast<Control*>(ComponentOf(hwnd))) {
            if (const std::optional<LRESULT> result =
                    HandleContainer(*container, message, wParam, lParam)) {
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
            Draw(hwnd, dc, area);
            EndPaint(hwnd, &paint);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// A standard control (BUTTON) runs its class's procedure for everything but the painting
// of its non-client area: the layer's controls have no frame of the window's own, so there is
// nothing to paint there, and asking the system to paint it costs each control a device context
// when its window is shown (a millisecond each under Wine).
LRESULT CALLBACK StandardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCPAINT) {
        return 0;
    }
    const auto standard = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    return CallWindowProcW(standard, hwnd, message, wParam, lParam);
}

// Layout bounds in a window's pixels at a DPI.
Rect Scaled(const Rect& bounds, UINT dpi) {
    return {Scale(bounds.left, dpi), Scale(bounds.top, dpi), Scale(bounds.width, dpi),
            Scale(bounds.height, dpi)};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Whether a control lies over one made before it in the same parent.
bool OverlapsEarlier(const Control& control) {
    for (const Control* other : ChildrenOf(*control.Parent())) {
        if (other == &control) {
            break;
        }
        if (Overlap(other->native().bounds, control.native().bounds)) {
            return true;
        }
    }
    return false;
}

// Makes a control's window, child of its parent's, at its place and with its font. The windows
// stay in the order they were made, which is the buttons' tab order; a control that takes no focus
// and lies over one made before it goes in front of it.
HWND MakeWindow(Control& control, DWORD exStyle, const wchar_t* windowClass, DWORD style,
                const std::wstring& text) {
    HWND parent = control.Parent()->native().hwnd;
    const UINT dpi = DpiOf(parent);
    const Rect at = Scaled(control.native().bounds, dpi);
    HWND hwnd = CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | style, at.left,
                                at.top, at.width, at.height, parent, nullptr, Instance(), nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.Font(), dpi)), FALSE);
    if (!(style & WS_TABSTOP) && OverlapsEarlier(control)) {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return hwnd;
}

HWND MakeStandardWindow(Control& control, const wchar_t* windowClass, DWORD style,
                        const std::wstring& text) {
    HWND hwnd = MakeWindow(control, 0, windowClass, style, text);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandardProc));
    return hwnd;
}

}  // namespace

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

UINT DpiOf(HWND hwnd) {
    const UINT dpi = hwnd != nullptr ? GetDpiForWindow(hwnd) : 0;
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int Scale(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

Component* ComponentOf(HWND hwnd) {
    return reinterpret_cast<Component*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

HFONT FontFor(const Font& font, UINT dpi) {
    static std::map<std::tuple<int, bool, UINT>, HFONT> fonts;
    HFONT& made = fonts[{font.height, font.bold, dpi}];
    if (made == nullptr) {
        // A negative height asks for the character height. Where "MS Sans Serif" is missing (Wine
        // has none of its own), the font mapper picks a sans-serif face of the same height.
        made =
            CreateFontW(-Scale(font.height, dpi), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                        FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"MS Sans Serif");
    }
    return made;
}

COLORREF ColorRef(Color color) {
    return color.windowText ? GetSysColor(COLOR_WINDOWTEXT) : RGB(color.r, color.g, color.b);
}

HBRUSH FormBrush() {
    static HBRUSH brush = CreateSolidBrush(ColorRef(kFormColor));
    return brush;
}

void Place(Control& control) {
    const Component::Native& n = control.native();
    const UINT dpi = DpiOf(n.hwnd);
    const Rect at = Scaled(n.bounds, dpi);
    SetWindowPos(n.hwnd, nullptr, at.left, at.top, at.width, at.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(n.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.Font(), dpi)), FALSE);
}

namespace {

// The size of a label's text in layout pixels.
Size TextExtent(const std::wstring& text, const Font& font, UINT dpi) {
    // Any device context measures alike: the font's height is given in pixels.
    static HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontFor(font, dpi));
    // Measured as a label draws it.
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    const auto unscale = [dpi](LONG value) {
        return MulDiv(static_cast<int>(value), USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi));
    };
    // One pixel more: a smoothed glyph's edge reaches a little past its advance.
    return {extent.right > 0 ? unscale(extent.right) + 1 : 0, unscale(metrics.tmHeight)};
}

}  // namespace

void FitLabel(Label& label) {
    Component::Native& n = label.native();
    const Size extent = TextExtent(n.text, label.Font(), DpiOf(label.Parent()->native().hwnd));
    n.bounds.width = extent.width;
    n.bounds.height = extent.height;
}

std::vector<Control*> ChildrenOf(const Control& parent) {
    std::vector<Control*> children;
    for (const auto& component : parent.Owner()->Components()) {
        auto* control = dynamic_cast<Control*>(component.get());
        if (control != nullptr && control->Parent() == &parent) {
            children.push_back(control);
        }
    }
    return children;
}

LONG AccessibleId(const Control& control) {
    const std::vector<Control*> siblings = ChildrenOf(*control.Parent());
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == &control) {
            return static_cast<LONG>(i + 1);
        }
    }
    return CHILDID_SELF;
}

RECT LabelRect(const Label& label) {
    const Rect at = Scaled(label.native().bounds, DpiOf(label.Parent()->native().hwnd));
    return {at.left, at.top, at.left + at.width, at.top + at.height};
}

namespace {

// The shown labels placed in a control, in the order they were made.
std::vector<Label*> ShownLabelsOf(const Control& parent) {
    std::vector<Label*> labels;
    for (Control* child : ChildrenOf(parent)) {
        auto* label = dynamic_cast<Label*>(child);
        if (label != nullptr && label->native().shown) {
            labels.push_back(label);
        }
    }
    return labels;
}

}  // namespace

Label* LabelAt(const Control& parent, POINT at) {
    for (Label* label : ShownLabelsOf(parent)) {
        const RECT rect = LabelRect(*label);
        if (PtInRect(&rect, at)) {
            return label;
        }
    }
    return nullptr;
}

void PaintLabels(const Control& parent, HDC dc) {
    const UINT dpi = DpiOf(parent.native().hwnd);
    SetBkMode(dc, TRANSPARENT);
    for (Label* label : ShownLabelsOf(parent)) {
        if (label->native().text.empty()) {
            continue;
        }
        const Component::Native& n = label->native();
        HGDIOBJ old = SelectObject(dc, FontFor(label->Font(), dpi));
        SetTextColor(dc, n.enabled ? ColorRef(label->Font().color) : GetSysColor(COLOR_GRAYTEXT));
        RECT at = LabelRect(*label);
        DrawTextW(dc, n.text.c_str(), static_cast<int>(n.text.size()), &at,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        SelectObject(dc, old);
    }
}

namespace {

// Has the label's place painted again with the next frame; a window out of sight is painted whole
// when it is shown.
void InvalidateLabel(const Label& label) {
    HWND parent = label.Parent()->native().hwnd;
    if (IsWindowVisible(parent)) {
        const RECT rect = LabelRect(label);
        InvalidateRect(parent, &rect, TRUE);
    }
}

// The label the left button went down on, until it comes up.
Label* pressedLabel = nullptr;

POINT ClientPoint(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The mouse over a label: a left press and release on it clicks it; any press on it is the
// label's, not its parent's; the cursor is the label's.
std::optional<LRESULT> LabelMouse(Control& container, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = container.native().hwnd;
    switch (message) {
        case WM_LBUTTONDOWN:
            if (Label* label = LabelAt(container, ClientPoint(lParam))) {
                pressedLabel = label;
                SetCapture(hwnd);
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (pressedLabel != nullptr && GetCapture() == hwnd) {
                Label* pressed = pressedLabel;
                ReleaseCapture();
                if (LabelAt(container, ClientPoint(lParam)) == pressed && pressed->OnClick) {
                    pressed->OnClick();
                }
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            pressedLabel = nullptr;
            break;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (LabelAt(container, ClientPoint(lParam)) != nullptr) {
                return 0;
            }
            break;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) == hwnd && LOWORD(lParam) == HTCLIENT) {
                POINT at;
                GetCursorPos(&at);
                ScreenToClient(hwnd, &at);
                const Label* label = LabelAt(container, at);
                if (label != nullptr && label->Cursor() == Cursor::HandPoint) {
                    SetCursor(LoadCursorW(nullptr, IDC_HAND));
                    return TRUE;
                }
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LRESULT> HandleContainer(Control& container, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (auto* button = dynamic_cast<Button*>(ComponentOf(reinterpret_cast<HWND>(lParam)))) {
                if (HIWORD(wParam) == BN_CLICKED && button->OnClick) {
                    button->OnClick();
                }
                return 0;
            }
            break;
        case WM_CTLCOLORBTN: {
            auto* dc = reinterpret_cast<HDC>(wParam);
            if (auto* control =
                    dynamic_cast<Control*>(ComponentOf(reinterpret_cast<HWND>(lParam)))) {
                SetTextColor(dc, ColorRef(control->Font().color));
            }
            SetBkColor(dc, ColorRef(kFormColor));
            return reinterpret_cast<LRESULT>(FormBrush());
        }
        case WM_GETOBJECT:
            if (const LRESULT object = AccessibleObject(container, wParam, lParam)) {
                return object;
            }
            break;
        default:
            return LabelMouse(container, message, wParam, lParam);
    }
    return std::nullopt;
}

void RegisterClasses() {
    static const bool registered = [] {
        RegisterWindowClass(kGroupBoxClass, PaintedProc<DrawGroupBox, true>);
        RegisterWindowClass(kImageClass, PaintedProc<DrawImage, false>);
        RegisterWindowClass(kBevelClass, PaintedProc<DrawBevel, false>);
        return true;
    }();
    (void)registered;
}

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, bool icon) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(Instance(), name, &windowClass)) {
        return;  // made once for the run
    }
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    // The icon serves as the small icon too, shrunk where a small one is drawn: left out, the
    // system would make a small copy for each class (milliseconds each under Wine).
    static const HICON programIcon = LoadIconW(Instance(), L"MAINICON");
    windowClass.hIcon = windowClass.hIconSm = icon ? programIcon : nullptr;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace win32

using namespace win32;

void Component::NativeDeleter::operator()(Native* native) const {
    if (native->hwnd != nullptr && IsWindow(native->hwnd)) {
        SetWindowLongPtrW(native->hwnd, GWLP_USERDATA, 0);
        DestroyWindow(native->hwnd);
    }
    if (native->menu != nullptr) {
        DestroyMenu(native->menu);
    }
    delete native;
}

// Control

Rect Control::BoundsRect() const {
    return native().bounds;
}

std::string Control::Caption() const {
    if (dynamic_cast<const Label*>(this) != nullptr) {
        return Utf8(native().text);
    }
    const int length = GetWindowTextLengthW(native().hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(native().hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return Utf8(text);
}

void Control::SetCaption(const std::string& caption) {
    const std::wstring text = Wide(caption);
    auto* label = dynamic_cast<Label*>(this);
    if (label == nullptr) {
        SetWindowTextW(native().hwnd, text.c_str());
        if (Parent() != nullptr) {
            InvalidateRect(native().hwnd, nullptr, TRUE);
        }
        return;
    }
    if (text == native().text) {
        return;
    }
    // The new text is painted with the next frame, not at once: a handler that hides the label
    // after setting its text never shows that text.
    if (native().shown) {
        InvalidateLabel(*label);
    }
    native().text = text;
    FitLabel(*label);
    if (native().shown) {
        InvalidateLabel(*label);
    }
}

bool Control::Visible() const {
    if (native().hwnd == nullptr) {
        return native().shown;
    }
    return (GetWindowLongW(native().hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::SetEnabled(bool enabled) {
    if (native().hwnd == nullptr) {
        native().enabled = enabled;
        InvalidateLabel(static_cast<Label&>(*this));
        return;
    }
    EnableWindow(native().hwnd, enabled);
}

bool Control::Enabled() const {
    if (native().hwnd == nullptr) {
        return native().enabled;
    }
    return IsWindowEnabled(native().hwnd) != FALSE;
}

void Control::SetFocus() {
    if (native().hwnd != nullptr) {
        ::SetFocus(native().hwnd);
    }
}

// Button

Button::Button(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    native_.reset(new Native{});
    native_->bounds = bounds;
    native_->hwnd = MakeStandardWindow(*this, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                       Wide(caption));
}

void Button::Click() {
    if (Enabled()) {
        SendMessageW(native().hwnd, BM_CLICK, 0, 0);
    }
}

// Label: text painted by its parent's window, which also takes the mouse presses made on it.

Label::Label(Control* parent, std::string name, Point position, const std::string& caption,
             const ui::Font& font)
    : Control(parent, std::move(name), font) {
    native_.reset(new Native{});
    native_->text = Wide(caption);
    native_->bounds = {position.x, position.y, 0, 0};
    FitLabel(*this);
    InvalidateLabel(*this);
}

void Label::SetCursor(ui::Cursor cursor) {
    cursor_ = cursor;
}

void Label::Announce(const std::string& text) {
    native().news = Wide(text);
    HWND hwnd = Parent()->native().hwnd;
    const LONG child = AccessibleId(*this);
    // The label becomes a polite live region named by the news; screen readers (Narrator, NVDA)
    // speak it when told that the region changed. COM is loaded for it when first needed.
    const bool com = ComReady();
    static auto* create = Later<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    IAccPropServices* services = nullptr;
    if (com && create != nullptr &&
        SUCCEEDED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                         reinterpret_cast<void**>(&services)))) {
        // UI Automation's LiveSetting property; 1 is Polite.
        static const GUID kLiveSetting = {
            0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = 1;
        services->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(child),
                              kLiveSetting, polite);
        services->Release();
    }
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd, OBJID_CLIENT, child);
}

// GroupBox

GroupBox::GroupBox(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    RegisterClasses();
    native_.reset(new Native{});
    native_->bounds = bounds;
    native_->hwnd = MakeWindow(*this, WS_EX_CONTROLPARENT, L"TGroupBox",
                               WS_VISIBLE | WS_CLIPCHILDREN, Wide(caption));
}

// Image

Image::Image(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    RegisterClasses();
    native_.reset(new Native{});
    native_->bounds = bounds;
    native_->hwnd = MakeWindow(*this, 0, L"TImage", WS_VISIBLE, L"");
}

void Image::SetPicture(int width, int height, std::span<const std::uint8_t> rgb) {
    Native& n = native();
    const bool whole =
        width > 0 && height > 0 && rgb.size() >= std::size_t(width) * std::size_t(height) * 3;
    n.bgr.clear();
    if (whole) {
        // A bottom-up DIB: rows from the last, each padded to four bytes, blue first.
        const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
        n.bgr.assign(stride * std::size_t(height), 0);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* from = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
            std::uint8_t* to = n.bgr.data() + std::size_t(height - 1 - y) * stride;
            for (int x = 0; x < width; ++x) {
                to[3 * x] = from[3 * x + 2];
                to[3 * x + 1] = from[3 * x + 1];
                to[3 * x + 2] = from[3 * x];
            }
        }
        n.pictureWidth = width;
        n.pictureHeight = height;
        n.bounds.width = width;  // the control takes the picture's size
        n.bounds.height = height;
        Place(*this);
    }
    InvalidateRect(n.hwnd, nullptr, FALSE);
}

bool Image::Empty() const {
    return native().bgr.empty();
}

// Bevel

Bevel::Bevel(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    RegisterClasses();
    native_.reset(new Native{});
    native_->bounds = bounds;
    native_->hwnd = MakeWindow(*this, WS_EX_TRANSPARENT, L"TBevel", WS_VISIBLE, L"");
}

// PopupMenu, MenuItem

PopupMenu::PopupMenu(Form* owner, std::string name) : Component(owner, std::move(name)) {
    native_.reset(new Native{});
    native_->menu = CreatePopupMenu();
}

MenuItem::MenuItem(PopupMenu* menu, std::string name, const std::string& caption)
    : Component(menu->Owner(), std::move(name)) {
    static UINT nextCommand = 100;
    native_.reset(new Native{});
    native_->command = nextCommand++;
    native_->text = Wide(caption);
    AppendMenuW(menu->native().menu, MF_STRING, native_->command, native_->text.c_str());
}

std::string MenuItem::Caption() const {
    return Utf8(native().text);
}

void MenuItem::Click() {
    if (OnClick) {
        OnClick();
    }
}

}  // namespace ui

namespace ui {

void ShowForm(Form& form, bool visible);

void Control::SetVisible(bool visible) {
    if (auto* form = dynamic_cast<Form*>(this)) {
        ShowForm(*form, visible);
        return;
    }
    if (auto* label = dynamic_cast<Label*>(this)) {
        if (native().shown != visible) {
            native().shown = visible;
            InvalidateLabel(*label);
        }
        return;
    }
    ShowWindow(native().hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

}  // namespace ui
