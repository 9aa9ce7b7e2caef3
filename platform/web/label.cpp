// A label on the DOM: text placed on its parent's background, sized to its text. Screen readers
// read it as text while it is shown; a hidden label is out of the page's layout and of its
// accessibility tree alike. News goes to screen readers through the polite live region of its
// window.
#include "platform/form.h"
#include "platform/web/native.h"

// The page's side of a label (label.js), each function described there.
extern "C" {
void web_listen_label(int element);
void web_announce(int element, const char* text);
}

namespace ui {

namespace {

using namespace web;

struct LabelNative : ControlNative {
    LabelNative(Label& label, Point position, const std::string& caption)
        : ControlNative(label, Make("span", "k-label", InsideOf(*label.Parent())),
                        {position.x, position.y, 0, 0}) {
        Place(element, bounds);
        Dress(element, control.Font());
        SetText(caption);
        web_listen_label(element);
    }

    Rect Bounds() const override {
        const Size extent = TextExtent(text, control.Font());
        return {bounds.left, bounds.top, extent.width, extent.height};
    }
    std::string Text() const override { return text; }
    void SetText(const std::string& caption) override {
        text = caption;
        web::SetText(element, caption);
    }

    void Handle(Event event, int, int, int, int) override {
        const auto& label = static_cast<const Label&>(control);
        if (event == Event::Click && label.OnClick) {
            label.OnClick();
        }
    }

    std::string text;
};

}  // namespace

Label::Label(Control* parent, std::string name, Point position, const std::string& caption,
             const ui::Font& font)
    : Control(parent, std::move(name), font) {
    native_ = std::make_unique<LabelNative>(*this, position, caption);
}

void Label::SetCursor(ui::Cursor cursor) {
    cursor_ = cursor;
    web::SetStyle(web::NativeOf(*this).element, "cursor",
                  cursor == ui::Cursor::HandPoint ? "pointer" : "");
}

void Label::Announce(const std::string& text) {
    web_announce(web::NativeOf(*this).element, text.c_str());
}

}  // namespace ui
