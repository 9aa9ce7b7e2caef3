// A top-level window of fixed client size built from a layout: the base of both of the game's
// windows. It behaves as the game expects of a desktop window:
//  - a fixed client area, the game's background colour and the window font;
//  - centred on the whole virtual desktop by its outer size the first time it is shown, and kept
//    where the user moved it afterwards;
//  - Tab and Shift+Tab move the focus among its enabled buttons in the order they were made;
//    Enter presses the focused button, as Space does; no button is a default button;
//  - its popup menu opens at the pointer on a right click anywhere in it, also over labels, frames
//    and disabled buttons, and at the top-left corner of the client area from the keyboard (the
//    Menu key or Shift+F10);
//  - key presses that no control takes, and mouse presses on its bare background, reach OnKeyDown
//    and OnMouseDown.
#pragma once

#include <string_view>

#include "platform/controls.h"

namespace ui {

// The background of the game's windows.
inline constexpr Color kFormColor{171, 173, 248};

class Form : public Control {
public:
    Form(std::string name, BorderStyle border, Size clientSize, const std::string& caption);
    ~Form() override;

    Form* Owner() const override { return const_cast<Form*>(this); }
    BorderStyle Border() const { return border_; }
    Size ClientSize() const;

    // Hides the window. When it is the application's main window, the run ends.
    void Close();
    // Brings the shown window in front of the others and activates it.
    void BringToFront();

    ui::PopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(ui::PopupMenu* menu);

    // The control that has the focus in this window, or null.
    Control* ActiveControl() const;
    // Moves the focus to the next (or previous) control that takes it, as Tab (Shift+Tab) does.
    void SelectNext(bool forward);
    // The component of this window with the given name, or null.
    Component* FindComponent(std::string_view name) const;
    // Every component of this window, in the order they were made.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    KeyEvent OnKeyDown;
    MouseEvent OnMouseDown;

    // Where a window goes on its first showing: centred on the desktop by its outer size, clamped
    // so that its top-left corner stays on the desktop.
    static Point DesktopCentre(Rect desktop, Size outerSize);

private:
    friend class Component;
    BorderStyle border_;
    ui::PopupMenu* popupMenu_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // in the order they were made
};

}  // namespace ui
