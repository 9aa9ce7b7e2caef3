// The form on the DOM: a window drawn in the page, with a caption bar that it is dragged by and a
// close box, over a client area of the game's background; the keyboard and popup-menu rules of
// form.h. The game window is a named region of the page, a tool window a non-modal dialog.
#include "platform/form.h"

#include "platform/web/menu.h"
#include "platform/web/native.h"

// The page's side of a window (library.js).
extern "C" {
// The listeners of a window: its close box; presses on its bare background; the context menu from
// a right click anywhere in its client area (also over disabled buttons, which leave the pointer
// to what lies beneath) or from the keyboard (the Menu key, Shift+F10) at the client area's
// top-left; the keys pressed in it; dragging by the caption bar; coming to the front when pressed.
void web_make_form(int element, int bar, int close, int client);
// The size of the page's view, asked without laying the page out.
void web_view_size(int* size);
// Raises the window over the others; true when the focus is in it already.
bool web_raise(int element);
// Gives the focus back to the control of the window that last had it there, if it can still take
// it; false if none can.
bool web_refocus(int element);
// A window hidden: the focus that was in it goes to the window in front of the others; the main
// window's end ends the run.
void web_form_hidden(int element);
}

namespace ui {

namespace {

using namespace web;

MouseButton ButtonOf(int button) {
    return button == 2 ? MouseButton::Right : button == 1 ? MouseButton::Middle : MouseButton::Left;
}

// Every control of the window that takes the focus now, in the order they were made.
void FocusChain(const Control& parent, std::vector<Control*>& chain) {
    for (Control* control : parent.Controls()) {
        if (NativeOf(*control).shown && NativeOf(*control).TakesFocus()) {
            chain.push_back(control);
        }
        FocusChain(*control, chain);
    }
}

Control* FocusedIn(const Control& parent) {
    for (Control* control : parent.Controls()) {
        if (HasFocus(NativeOf(*control).element)) {
            return control;
        }
        if (Control* inner = FocusedIn(*control)) {
            return inner;
        }
    }
    return nullptr;
}

struct FormNative : ControlNative {
    FormNative(Form& form, Size clientSize, const std::string& caption)
        : ControlNative(form, Make("div", "kw", 0), {0, 0, clientSize.width, clientSize.height}),
          bar(Make("div", "kw-bar", element)),
          title(Make("span", "kw-title", bar)),
          closeBox(Make("button", "kw-close", bar)),
          client(Make("div", "kw-client", element)),
          live(Make("div", "k-live", element)) {
        const bool tool = form.Border() == BorderStyle::ToolWindow;
        if (tool) {
            SetAttribute(element, "class", "kw kw-tool");
        }
        SetAttribute(element, "role", tool ? "dialog" : "region");
        if (tool) {
            SetAttribute(element, "aria-modal", "false");
        }
        SetAttribute(element, "tabindex", "-1");
        SetAttribute(title, "id", "kw-title-" + std::to_string(element));
        // The captions are the page's headings: the game window's first, tool windows' below.
        SetAttribute(title, "role", "heading");
        SetAttribute(title, "aria-level", tool ? "2" : "1");
        SetAttribute(element, "aria-labelledby", "kw-title-" + std::to_string(element));
        SetAttribute(closeBox, "type", "button");
        SetAttribute(closeBox, "aria-label", "Закрыть");
        // A plain polite region, read whole, rather than role "status": Orca 48 keeps text
        // inserted in quick succession from a status bar to itself, and the round's labels change
        // just before its news; a section with aria-live is exempt.
        SetAttribute(live, "aria-live", "polite");
        SetAttribute(live, "aria-atomic", "true");
        SetStyle(client, "width", std::to_string(clientSize.width) + "px");
        SetStyle(client, "height", std::to_string(clientSize.height) + "px");
        web_make_form(element, bar, closeBox, client);
        SetText(caption);
        shown = false;
        SetShown(element, false);
    }
    ~FormNative() override {
        for (Element part : {live, client, closeBox, title, bar}) {
            Remove(part);
        }
    }

    Form& form() const { return static_cast<Form&>(control); }

    Element Inside() const override { return client; }
    std::string Text() const override { return text; }
    void SetText(const std::string& caption) override {
        text = caption;
        web::SetText(title, caption);
    }
    void SetVisible(bool visible) override {
        if (visible == shown) {
            return;
        }
        shown = visible;
        SetShown(element, visible);
        if (visible) {
            PlaceFirstTime();
            Activate();
        } else {
            web_form_hidden(element);
        }
    }

    // Centred on the page's view the first time it is shown, as a window on the desktop.
    void PlaceFirstTime() {
        if (placed) {
            return;
        }
        placed = true;
        int view[2] = {};
        web_view_size(view);
        const Point at = Form::DesktopCentre({0, 0, view[0], view[1]}, OuterSize());
        Place(element, {at.x, at.y, 0, 0});
    }

    // The window's size with its frame as the style sheet draws it (windows.css): a border of 1
    // and a padding of 3 on each side, the caption bar and the line under it. Known without laying
    // the page out, which would hold up the first frame.
    Size OuterSize() const {
        const int caption = form().Border() == BorderStyle::ToolWindow ? 15 : 18;
        return {bounds.width + 8, bounds.height + 8 + caption + 1};
    }

    // In front of the others, with the focus on the control that last had it, or else on the
    // first control that takes it, or else on the window itself.
    void Activate() {
        if (web_raise(element) || web_refocus(element)) {
            return;
        }
        std::vector<Control*> chain;
        FocusChain(control, chain);
        if (chain.empty()) {
            Focus(element);
        } else {
            chain.front()->SetFocus();
        }
    }

    void Handle(Event event, int a, int b, int c, int d) override {
        Form& window = form();
        switch (event) {
            case Event::Press:
                if (window.OnMouseDown) {
                    window.OnMouseDown(ButtonOf(a), static_cast<ShiftState>(b), {c, d});
                }
                break;
            case Event::Key:
                if (window.OnKeyDown) {
                    window.OnKeyDown(a, static_cast<ShiftState>(b));
                }
                break;
            case Event::Menu:
                if (window.PopupMenu() != nullptr) {
                    Popup(*window.PopupMenu(), c, d);
                }
                break;
            case Event::Close:
                window.Close();
                break;
            default:
                break;
        }
    }

    Element bar;
    Element title;
    Element closeBox;
    Element client;
    Element live;  // where the window's news is told to screen readers
    std::string text;
    bool placed = false;
};

FormNative& NativeOf(const Form& form) {
    return static_cast<FormNative&>(form.native());
}

}  // namespace

Form::Form(std::string name, BorderStyle border, Size clientSize, const std::string& caption)
    : Control(nullptr, std::move(name), {}), border_(border) {
    native_ = std::make_unique<FormNative>(*this, clientSize, caption);
}

Size Form::ClientSize() const {
    return NativeOf(*this).bounds.Extent();
}

void Form::Close() {
    Hide();
}

void Form::BringToFront() {
    if (Visible()) {
        NativeOf(*this).Activate();
    }
}

void Form::SetPopupMenu(ui::PopupMenu* menu) {
    popupMenu_ = menu;
}

Control* Form::ActiveControl() const {
    return FocusedIn(*this);
}

void Form::SelectNext(bool forward) {
    std::vector<Control*> chain;
    FocusChain(*this, chain);
    if (chain.empty()) {
        return;
    }
    const Control* active = ActiveControl();
    std::size_t at = chain.size() - 1;  // none focused: the first (forward) or the last
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] == active) {
            at = i;
        }
    }
    if (active == nullptr && !forward) {
        at = 0;
    }
    const std::size_t next =
        forward ? (at + 1) % chain.size() : (at + chain.size() - 1) % chain.size();
    chain[next]->SetFocus();
}

}  // namespace ui
