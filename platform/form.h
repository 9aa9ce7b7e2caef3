// A top-level window of fixed client size built from a layout: the base of both of the game's
// windows. It stands in for the desktop's form behaviour that the game relies on:
//  - a fixed client area, a background colour and the window font in "MS Sans Serif";
//  - centred on the whole virtual desktop the first time it is shown, kept where the user moved it
//    afterwards;
//  - Enter presses the focused push button, as Space does; no button is a default button;
//  - a context menu that opens at the pointer on a right click anywhere in the window, also over
//    disabled buttons, and at the client area's top-left corner from the keyboard (the Menu key or
//    Shift+F10).
#pragma once

#include <QWidget>

class QMenu;

namespace ui {

enum class BorderStyle {
    Dialog,      // fixed size, caption with a close box only, listed by taskbars
    ToolWindow,  // fixed size, small caption with a close box only, no taskbar entry
};

class Form : public QWidget {
    Q_OBJECT

public:
    Form(BorderStyle border, QSize clientSize, const QString& caption);

    // Where the window goes on its first showing: centred on the desktop by its outer size,
    // clamped so that its top-left corner stays on the desktop.
    static QPoint desktopCentre(const QRect& desktop, QSize outerSize);

    void setPopupMenu(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool openPopup(const QContextMenuEvent& request);
    void popupFromKeyboard();

    QMenu* popupMenu_ = nullptr;
    bool placed_ = false;
};

}  // namespace ui
