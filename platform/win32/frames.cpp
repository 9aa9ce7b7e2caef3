// The frames on Win32, windows of the layer's own classes: the group box, an etched outline whose
// top line its caption breaks, which holds controls; and the bevel, an etched outline alone, drawn
// over what lies beneath it.
#include "platform/form.h"
#include "platform/win32/container.h"
#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui {

namespace {

using namespace win32;

struct GroupBoxNative : WindowNative {
    using WindowNative::WindowNative;

    void Paint(HDC dc, const RECT& area) const override {
        FillRect(dc, &area, FormBrush());
        const UINT dpi = DpiOf(hwnd);
        HGDIOBJ old = SelectObject(dc, FontFor(control.Font(), dpi));
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        RECT frame = area;
        frame.top = metrics.tmHeight / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        const std::wstring caption = Text();
        SetBkColor(dc, ColorRef(kFormColor));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT text{Scale(8, dpi), 0, area.right, metrics.tmHeight};
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        PaintChildren(control, dc);
    }
};

// Transparent but for its outline: what lies beneath it is painted first.
struct BevelNative : WindowNative {
    using WindowNative::WindowNative;

    void Paint(HDC dc, const RECT& area) const override {
        RECT frame = area;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    }
};

constexpr wchar_t kGroupBoxClass[] = L"TGroupBox";
constexpr wchar_t kBevelClass[] = L"TBevel";

}  // namespace

GroupBox::GroupBox(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    RegisterPaintedClass(kGroupBoxClass, /*container=*/true);
    auto* native = new GroupBoxNative(*this, bounds);
    native_.reset(native);  // before its window, which may ask for it
    MakeWindow(*native, WS_EX_CONTROLPARENT, kGroupBoxClass, WS_VISIBLE | WS_CLIPCHILDREN,
               Wide(caption));
}

Bevel::Bevel(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    RegisterPaintedClass(kBevelClass, /*container=*/false);
    auto* native = new BevelNative(*this, bounds);
    native_.reset(native);  // before its window, which may ask for it
    MakeWindow(*native, WS_EX_TRANSPARENT, kBevelClass, WS_VISIBLE, L"");
}

}  // namespace ui
