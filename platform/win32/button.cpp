// A push button on Win32: the standard BUTTON, never a default button.
#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui {

namespace {

using namespace win32;

struct ButtonNative : WindowNative {
    using WindowNative::WindowNative;

    void Notified(WORD code) override {
        const auto& button = static_cast<const Button&>(control);
        if (code == BN_CLICKED && button.OnClick) {
            button.OnClick();
        }
    }
    // Enter presses the focused button, as Space does.
    bool PressByEnter() override {
        static_cast<Button&>(control).Click();
        return true;
    }
};

}  // namespace

Button::Button(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    auto* native = new ButtonNative(*this, bounds);
    native_.reset(native);  // before its window, which may ask for it
    MakeStandardWindow(*native, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, Wide(caption));
}

void Button::Click() {
    if (Enabled()) {
        SendMessageW(WindowOf(*this), BM_CLICK, 0, 0);
    }
}

}  // namespace ui
