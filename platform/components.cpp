// What every implementation of the controls shares: who owns what, names, and placement rules.
#include <algorithm>

#include "platform/application.h"
#include "platform/form.h"

namespace ui {

Component::Component(Form* owner, std::string name) : name_(std::move(name)), owner_(owner) {
    if (owner != nullptr) {
        owner->components_.emplace_back(this);
    }
}

Component::~Component() = default;

Control::Control(Control* parent, std::string name, const ui::Font& font)
    : Component(parent != nullptr ? parent->Owner() : nullptr, std::move(name)),
      parent_(parent),
      font_(font) {
    if (parent != nullptr) {
        parent->controls_.push_back(this);
    }
}

bool Control::Focused() const {
    const Form* form = Owner();
    return form != nullptr && form->ActiveControl() == this;
}

Form::~Form() {
    // The controls go before the window they are in, the last made first.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

Component* Form::FindComponent(std::string_view name) const {
    for (const auto& component : components_) {
        if (component->Name() == name) {
            return component.get();
        }
    }
    return nullptr;
}

Point Form::DesktopCentre(Rect desktop, Size outerSize) {
    const int left = std::max(0, (desktop.width - outerSize.width) / 2);
    const int top = std::max(0, (desktop.height - outerSize.height) / 2);
    return {desktop.left + left, desktop.top + top};
}

Application::~Application() {
    // The windows go before the toolkit, the last made first.
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void Application::adopt(std::unique_ptr<Form> form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
        makeMain(*mainForm_);
    }
    forms_.push_back(std::move(form));
}

void Application::makeLaterForms() {
    std::vector<std::function<void()>> waiting;
    waiting.swap(laterForms_);
    for (const auto& make : waiting) {
        make();
    }
}

MenuItem* PopupMenu::Add(std::string name, const std::string& caption) {
    items_.push_back(new MenuItem(this, std::move(name), caption));  // the form owns it
    return items_.back();
}

}  // namespace ui
