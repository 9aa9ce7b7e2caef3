#include "platform/win32/support.h"

#include <map>
#include <tuple>

#include "platform/form.h"

namespace ui::win32 {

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

int Unscale(int value, UINT dpi) {
    return MulDiv(value, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi));
}

Rect Scaled(const Rect& bounds, UINT dpi) {
    return {Scale(bounds.left, dpi), Scale(bounds.top, dpi), Scale(bounds.width, dpi),
            Scale(bounds.height, dpi)};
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
    // system would make a small copy of it for each class.
    static const HICON programIcon = LoadIconW(Instance(), L"MAINICON");
    windowClass.hIcon = windowClass.hIconSm = icon ? programIcon : nullptr;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace ui::win32
