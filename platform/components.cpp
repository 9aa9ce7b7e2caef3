// What every implementation of the controls shares: who owns what, names, and placement rules.
#include <algorithm>

#include "application.h"
#include "form.h"

namespace ui {

Component::Component(Form* owner, std::string name) : name_(std::move(name)), owner_(owner) {
    if (owner != nullptr) {
        owner->components_.emplace_back(this);
    }
}

Component::~Component() = default;

Form* Component::Owner() const {
    return owner_ != nullptr ? owner_ : dynamic_cast<Form*>(const_cast<Component*>(this));
}

Control::Control(Control* parent, std::string name, const ui::Font& font)
    : Component(parent != nullptr ? parent->Owner() : nullptr, std::move(name)),
      parent_(parent),
      font_(font) {}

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
