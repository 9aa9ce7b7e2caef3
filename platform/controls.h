// What the game's windows are made of: components that belong to a form, and the controls among
// them that are placed in it by a layout, in pixels of 96 pixels per inch.
//
// One set of declarations serves every desktop; each implementation (Qt on Linux, Win32 on Windows)
// defines the members that reach the toolkit, and gives each kind of component a native side of
// its own, derived from `Component::Native`. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace ui {

class Form;

// Anything a form holds by name: its controls, its popup menu and the menu's items. A component
// belongs to the form it is made on, which destroys it with itself; its maker keeps only a pointer.
class Component {
public:
    // The toolkit's side of a component. Each implementation derives one type from it for each
    // kind of component; a component makes the one of its kind and is the only one to look into it.
    struct Native {
        virtual ~Native() = default;
    };

    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const { return name_; }
    // The form the component belongs to; a form belongs to itself.
    virtual Form* Owner() const { return owner_; }
    Native& native() const { return *native_; }

protected:
    // Joins `owner` (a null owner: the component is a form).
    Component(Form* owner, std::string name);

    std::unique_ptr<Native> native_;

private:
    std::string name_;
    Form* owner_;
};

// A component with a place in its parent's client area.
class Control : public Component {
public:
    Control* Parent() const { return parent_; }
    // The controls placed in this one's client area, in the order they were made.
    const std::vector<Control*>& Controls() const { return controls_; }
    // The font the layout gives the control; the window font where it gives none.
    const ui::Font& Font() const { return font_; }

    // Left, top, width and height in the parent's client area.
    Rect BoundsRect() const;
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The control's own visibility, whether or not its window is shown.
    bool Visible() const;
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Whether the control holds the keyboard focus of its window; SetFocus gives it that.
    bool Focused() const;
    void SetFocus();

protected:
    Control(Control* parent, std::string name, const ui::Font& font);

private:
    Control* parent_;
    ui::Font font_;
    std::vector<Control*> controls_;
};

// A push button in the system's colours. It is never a default button: Enter presses it only
// while it has the focus, as Space does.
class Button : public Control {
public:
    Button(Control* parent, std::string name, Rect bounds, const std::string& caption);

    // Presses the button as a user would: OnClick runs if it is enabled.
    void Click();

    NotifyEvent OnClick;
};

// Text on its parent's background that sizes itself to the text. Screen readers know it by its
// text while it is shown and learn nothing of what a hidden label holds.
class Label : public Control {
public:
    Label(Control* parent, std::string name, Point position, const std::string& caption,
          const ui::Font& font = {});

    ui::Cursor Cursor() const { return cursor_; }
    void SetCursor(ui::Cursor cursor);

    // Tells a screen reader `text` as news of this label, politely and without moving the focus,
    // as a live region does; nothing changes on screen.
    void Announce(const std::string& text);

    // A left click: pressed and released over the label.
    NotifyEvent OnClick;

private:
    ui::Cursor cursor_ = ui::Cursor::Default;
};

// A frame with a caption on its top line, around controls placed in it. It takes no focus.
class GroupBox : public Control {
public:
    GroupBox(Control* parent, std::string name, Rect bounds, const std::string& caption);
};

// A picture that takes the size of the image it shows. With no image it shows nothing.
class Image : public Control {
public:
    Image(Control* parent, std::string name, Rect bounds);

    // Rows from top to bottom, three bytes (red, green, blue) a pixel. An empty picture clears it.
    void SetPicture(int width, int height, std::span<const std::uint8_t> rgb);
    bool Empty() const;
};

// An etched, lowered frame outline, drawn over what lies beneath it.
class Bevel : public Control {
public:
    Bevel(Control* parent, std::string name, Rect bounds);
};

class MenuItem;

// A context menu of a form.
class PopupMenu : public Component {
public:
    PopupMenu(Form* owner, std::string name);

    MenuItem* Add(std::string name, const std::string& caption);
    const std::vector<MenuItem*>& Items() const { return items_; }

private:
    std::vector<MenuItem*> items_;
};

class MenuItem : public Component {
public:
    std::string Caption() const;

    // Chooses the item as a user would: OnClick runs.
    void Click();

    NotifyEvent OnClick;

private:
    friend class PopupMenu;
    MenuItem(PopupMenu* menu, std::string name, const std::string& caption);
};

}  // namespace ui
