// What screen readers learn of the layer's widgets where Qt's own answers are not what the game's
// windows need. Each kind of control says how its widget is to be known; the others are known as
// Qt knows them. Each is to be called as soon as the widget is made, before its caption or text is
// set: Qt 6.8 makes the stock interface then, and tells screen readers already listening of it.
#pragma once

class QLabel;
class QWidget;

namespace ui {
class Form;
}

namespace ui::qt {

// A window named by its caption. One with no control that takes the focus is read as a dialog is:
// its title, then what its controls show, line by line from the top.
void AccessibleAsWindow(QWidget* window, const Form& form);
// Static text, named by its text while it is in sight: nothing of what a hidden label holds.
void AccessibleAsLabel(QLabel* label);
// News for a screen reader, spoken as the widget comes into view, named by its accessible name.
void AccessibleAsNotification(QWidget* widget);

}  // namespace ui::qt
