// The form on the DOM: a window drawn in the page, with a caption bar that it is dragged by and a
// close box, over a client area of the game's background; the keyboard and popup-menu rules of
// form.h. The game window is a named region of the page, a tool window a non-modal dialog.
#include "platform/form.h"

#include "platform/web/menu.h"
#include "platform/web/native.h"

// The page's side of a window (form.js), each function described there.
extern "C" {
void web_make_form(int element, int bar, int close, int client);
void web_view_size(int* size);
bool web_raise(int element);
bool web_refocus(int element);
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

// The window's frame, in CSS pixels: a border and a padding on each side, the caption bar and the
// line under it. The style sheet (windows.css) draws it from these, which the window hands it as
// custom properties, so that the window's size is known without laying the page out, which would
// hold up the first frame.
constexpr int kBorder = 1;
constexpr int kPadding = 3;
constexpr int kCaptionGap = 1;

int CaptionHeight(BorderStyle border) {
    return border == BorderStyle::ToolWindow ? 15 : 18;
}

std::string Pixels(int value) {
    return std::to_string(value) + "px";
}

struct FormNative : ControlNative {
    FormNative(Form& form, Size clientSize, const std::string& caption)
        : ControlNative(form, Make("div", "k-window", 0),
                        {0, 0, clientSize.width, clientSize.height}),
          bar(Make("div", "k-window-caption", element)),
          title(Make("span", "k-window-title", bar)),
          closeBox(Make("button", "k-window-close", bar)),
          client(Make("div", "k-window-client", element)),
          live(Make("div", "k-live", element)) {
        const bool tool = form.Border() == BorderStyle::ToolWindow;
        if (tool) {
            SetAttribute(element, "class", "k-window k-tool-window");
        }
        SetAttribute(element, "role", tool ? "dialog" : "region");
        if (tool) {
            SetAttribute(element, "aria-modal", "false");
        }
        SetAttribute(element, "tabindex", "-1");
        SetAttribute(title, "id", "k-window-title-" + std::to_string(element));
        // The captions are the page's headings: the game window's first, tool windows' below.
        SetAttribute(title, "role", "heading");
        SetAttribute(title, "aria-level", tool ? "2" : "1");
        SetAttribute(element, "aria-labelledby", "k-window-title-" + std::to_string(element));
        SetAttribute(closeBox, "type", "button");
        SetAttribute(closeBox, "aria-label", "Закрыть");
        // A plain polite region, read whole, rather than role "status": Orca 48 keeps text
        // inserted in quick succession from a status bar to itself, and the round's labels change
        // just before its news; a section with aria-live is exempt.
        SetAttribute(live, "aria-live", "polite");
        SetAttribute(live, "aria-atomic", "true");
        SetStyle(element, "--k-border", Pixels(kBorder));
        SetStyle(element, "--k-padding", Pixels(kPadding));
        SetStyle(element, "--k-caption", Pixels(CaptionHeight(form.Border())));
        SetStyle(element, "--k-caption-gap", Pixels(kCaptionGap));
        SetStyle(client, "width", Pixels(clientSize.width));
        SetStyle(client, "height", Pixels(clientSize.height));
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

    // The window's size with its frame.
    Size OuterSize() const {
        const int frame = 2 * (kBorder + kPadding);
        return {bounds.width + frame,
                bounds.height + frame + CaptionHeight(form().Border()) + kCaptionGap};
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

namespace web {

Size OuterSizeOf(const Form& form) {
    return ui::NativeOf(form).OuterSize();
}

}  // namespace web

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
