// The frames on the DOM: the group box, an etched outline whose top line its caption breaks, known
// to screen readers as a group named by its caption; and the bevel, an etched outline alone over
// what lies beneath it, which keeps the presses made on it from the window.
#include "platform/web/native.h"

namespace ui {

namespace {

using namespace web;

struct GroupBoxNative : ControlNative {
    GroupBoxNative(GroupBox& box, Rect layout, const std::string& caption)
        : ControlNative(box, Make("div", "k-group-box", InsideOf(*box.Parent())), layout),
          line(Make("div", "k-group-box-line", element)),
          title(Make("span", "k-group-box-caption", element)) {
        Place(element, layout);
        SetAttribute(element, "role", "group");
        SetAttribute(title, "aria-hidden", "true");
        SetText(caption);
    }
    ~GroupBoxNative() override {
        Remove(title);
        Remove(line);
    }

    std::string Text() const override { return text; }
    void SetText(const std::string& caption) override {
        text = caption;
        web::SetText(title, caption);
        SetAttribute(element, "aria-label", caption);
    }

    Element line;
    Element title;
    std::string text;
};

}  // namespace

GroupBox::GroupBox(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    native_ = std::make_unique<GroupBoxNative>(*this, bounds, caption);
}

Bevel::Bevel(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    auto native = std::make_unique<web::ControlNative>(
        *this, web::Make("div", "k-sunken-frame", web::InsideOf(*parent)), bounds);
    web::Place(native->element, bounds);
    web::SetAttribute(native->element, "aria-hidden", "true");
    native_ = std::move(native);
}

}  // namespace ui
