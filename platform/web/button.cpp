// A push button on the DOM: a <button> of the page, never a default button: Enter and Space press
// it while it has the focus, as the browser does for every button.
#include "platform/web/native.h"

// The page's side of a button (button.js), described there.
extern "C" void web_listen_button(int element);

namespace ui {

namespace {

using namespace web;

struct ButtonNative : ControlNative {
    ButtonNative(Button& button, Rect layout, const std::string& caption)
        : ControlNative(button, Make("button", "k-button", InsideOf(*button.Parent())), layout),
          text(caption) {
        SetAttribute(element, "type", "button");
        Place(element, layout);
        SetText(caption);
        web_listen_button(element);
    }

    std::string Text() const override { return text; }
    void SetText(const std::string& caption) override {
        text = caption;
        web::SetText(element, caption);
    }
    void SetEnabled(bool enable) override {
        enabled = enable;
        SetAttribute(element, "disabled", enable ? "" : "disabled");
    }
    bool TakesFocus() const override { return shown && enabled; }
    void SetFocus() override { Focus(element); }

    void Handle(Event event, int, int, int, int) override {
        const auto& button = static_cast<const Button&>(control);
        if (event == Event::Click && enabled && button.OnClick) {
            button.OnClick();
        }
    }

    std::string text;
};

}  // namespace

Button::Button(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    native_ = std::make_unique<ButtonNative>(*this, bounds, caption);
}

void Button::Click() {
    static_cast<ButtonNative&>(native()).Handle(web::Event::Click, 0, 0, 0, 0);
}

}  // namespace ui
