// A label on Win32: text that the window of its parent paints, takes the presses over and tells
// screen readers of, as text on a form has no window of its own. Its news reaches screen readers
// as a polite live region.
#include "platform/win32/accessible.h"
#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui {

namespace {

using namespace win32;

// The size of a text in layout pixels, as a label draws it.
Size TextExtent(const std::wstring& text, const Font& font, UINT dpi) {
    // Any device context measures alike: the font's height is given in pixels. One is kept for the
    // run.
    static HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontFor(font, dpi));
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    // One pixel more: a smoothed glyph's edge reaches a little past its advance.
    return {extent.right > 0 ? Unscale(static_cast<int>(extent.right), dpi) + 1 : 0,
            Unscale(static_cast<int>(metrics.tmHeight), dpi)};
}

struct LabelNative : ControlNative {
    LabelNative(Label& label, Point position, std::wstring caption)
        : ControlNative(label, {position.x, position.y, 0, 0}), text(std::move(caption)) {
        Fit();
        Invalidate();
    }

    const Label& label() const { return static_cast<const Label&>(control); }
    HWND ParentWindow() const { return WindowOf(*control.Parent()); }

    // Where the label lies in its parent window's client area, in that window's pixels.
    RECT Rect() const {
        const ui::Rect at = Scaled(bounds, DpiOf(ParentWindow()));
        return {at.left, at.top, at.left + at.width, at.top + at.height};
    }

    // Sized to its text.
    void Fit() {
        const Size extent = TextExtent(text, control.Font(), DpiOf(ParentWindow()));
        bounds.width = extent.width;
        bounds.height = extent.height;
    }

    // Has the label's place painted again with the next frame; a window out of sight is painted
    // whole when it is shown.
    void Invalidate() const {
        if (IsWindowVisible(ParentWindow())) {
            const RECT rect = Rect();
            InvalidateRect(ParentWindow(), &rect, TRUE);
        }
    }

    std::wstring Text() const override { return text; }
    void SetText(const std::wstring& caption) override {
        if (caption == text) {
            return;
        }
        // The new text is painted with the next frame, not at once: a handler that hides the
        // label after setting its text never shows that text.
        if (shown) {
            Invalidate();
        }
        text = caption;
        Fit();
        if (shown) {
            Invalidate();
        }
    }
    bool Visible() const override { return shown; }
    void SetVisible(bool visible) override {
        if (shown != visible) {
            shown = visible;
            Invalidate();
        }
    }
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool enable) override {
        enabled = enable;
        Invalidate();
    }
    void Relayout() override { Fit(); }

    HWND Window() const override { return ParentWindow(); }
    RECT ScreenRect() const override {
        RECT rect = Rect();
        MapWindowPoints(ParentWindow(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    void PaintOn(HDC dc) const override {
        if (!shown || text.empty()) {
            return;
        }
        HGDIOBJ old = SelectObject(dc, FontFor(control.Font(), DpiOf(ParentWindow())));
        SetTextColor(dc, enabled ? ColorRef(control.Font().color) : GetSysColor(COLOR_GRAYTEXT));
        RECT at = Rect();
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        SelectObject(dc, old);
    }
    bool TakesPressAt(POINT at) const override {
        const RECT rect = Rect();
        return shown && PtInRect(&rect, at);
    }
    void Click() override {
        if (label().OnClick) {
            label().OnClick();
        }
    }
    HCURSOR CursorOver() const override {
        return label().Cursor() == Cursor::HandPoint ? LoadCursorW(nullptr, IDC_HAND) : nullptr;
    }

    // A simple element of its parent's object: static text, named by its text (or its last news)
    // while it is shown, and by nothing of what it holds while it is hidden.
    HRESULT Ask(const AccessibleQuestion&, HRESULT none) const override { return none; }
    HRESULT HandOut(LONG id, VARIANT* out) const override {
        *out = Long(id);
        return S_OK;
    }
    HRESULT AccessibleName(BSTR* name) const override {
        if (!shown) {
            return S_FALSE;
        }
        *name = Bstr(news.empty() ? text : news);
        return S_OK;
    }
    HRESULT AccessibleRole(VARIANT* role) const override {
        *role = Long(ROLE_SYSTEM_STATICTEXT);
        return S_OK;
    }
    HRESULT AccessibleState(VARIANT* state) const override {
        *state = Long(STATE_SYSTEM_READONLY | (shown ? 0 : STATE_SYSTEM_INVISIBLE) |
                      (enabled ? 0 : STATE_SYSTEM_UNAVAILABLE));
        return S_OK;
    }

    std::wstring text;
    bool shown = true;
    bool enabled = true;
    std::wstring news;  // what the label last told screen readers
};

}  // namespace

Label::Label(Control* parent, std::string name, Point position, const std::string& caption,
             const ui::Font& font)
    : Control(parent, std::move(name), font) {
    native_ = std::make_unique<LabelNative>(*this, position, Wide(caption));
}

void Label::SetCursor(ui::Cursor cursor) {
    cursor_ = cursor;
}

void Label::Announce(const std::string& text) {
    static_cast<LabelNative&>(native()).news = Wide(text);
    HWND hwnd = WindowOf(*Parent());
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

}  // namespace ui
