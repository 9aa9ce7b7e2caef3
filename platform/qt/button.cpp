// A push button on Qt: a QPushButton that is never a default button.
#include <QPushButton>

#include "platform/qt/native.h"
#include "platform/qt/support.h"

namespace ui {

namespace {

struct ButtonNative : qt::WidgetNative {
    using WidgetNative::WidgetNative;

    QPushButton* button() const { return static_cast<QPushButton*>(widget.data()); }
    QString caption() const override { return button()->text(); }
    void setCaption(const QString& caption) override { button()->setText(caption); }
    // True means the click was made; false tells the caller that Enter pressed nothing. Visibility
    // is checked here because click() would still fire on a hidden button.
    bool pressByEnter() override {
        if (!button()->isEnabled() || !button()->isVisible()) {
            return false;
        }
        button()->click();
        return true;
    }
};

}  // namespace

Button::Button(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    auto* button = new QPushButton(qt::FromUtf8(caption), qt::Widget(*parent));
    qt::Place(button, *this, bounds);
    button->setAutoDefault(false);
    button->setDefault(false);
    // OnClick is looked up at each click, so it may be set or replaced after construction; while
    // it is empty, a click calls nothing.
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (OnClick) {
            OnClick();
        }
    });
    native_ = std::make_unique<ButtonNative>(button);
}

// Goes through Qt's clicked signal, so OnClick has run by the time this returns, and a disabled
// button does nothing.
void Button::Click() {
    static_cast<ButtonNative&>(native()).button()->click();
}

}  // namespace ui
