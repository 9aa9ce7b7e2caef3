// The form on Qt Widgets: a plain top-level QWidget (not a QDialog, which would take Esc and Enter
// for itself) with the keyboard and popup-menu rules of form.h.
#include "platform/form.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

#include "platform/qt/accessible.h"
#include "platform/qt/frame_extents.h"
#include "platform/qt/native.h"
#include "platform/qt/support.h"

namespace ui {

namespace {

Qt::WindowFlags FlagsFor(BorderStyle border) {
    const Qt::WindowFlags frame =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return (border == BorderStyle::ToolWindow ? Qt::Tool : Qt::Window) | frame;
}

// The desktop's virtual key code of a Qt key; 0 for keys the game has no name for.
KeyCode KeyCodeOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return key;  // the same codes: the capitals and the digits
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return kKeyF1 + (key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyReturn;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Space:
            return kKeySpace;
        case Qt::Key_Menu:
            return kKeyApps;
        default:
            return 0;
    }
}

ShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? kShift : 0) |
           (modifiers & Qt::ControlModifier ? kCtrl : 0) | (modifiers & Qt::AltModifier ? kAlt : 0);
}

MouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

// The control placed in `parent`, or further in, whose widget `widget` is; null for none.
Control* ControlOf(const Control& parent, const QWidget* widget) {
    for (Control* control : parent.Controls()) {
        if (qt::Widget(*control) == widget) {
            return control;
        }
        if (Control* inner = ControlOf(*control, widget)) {
            return inner;
        }
    }
    return nullptr;
}

// The window of a form: see form.h for what it does.
class FormWidget : public QWidget {
public:
    FormWidget(Form* form, BorderStyle border, QSize clientSize);

    void setPopupMenu(QMenu* menu);
    void selectNext(bool forward) { focusNextPrevChild(forward); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool openPopup(const QContextMenuEvent& request);
    void popupFromKeyboard();

    Form* form_;
    QMenu* popupMenu_ = nullptr;
    bool placed_ = false;
};

struct FormNative : qt::WidgetNative {
    using WidgetNative::WidgetNative;

    FormWidget* window() const { return static_cast<FormWidget*>(widget.data()); }
    QString caption() const override { return widget->windowTitle(); }
    void setCaption(const QString& caption) override { widget->setWindowTitle(caption); }
};

FormNative& NativeOf(const Form& form) {
    return static_cast<FormNative&>(form.native());
}

}  // namespace

Form::Form(std::string name, BorderStyle border, Size clientSize, const std::string& caption)
    : Control(nullptr, std::move(name), {}), border_(border) {
    auto* window = new FormWidget(this, border, QSize(clientSize.width, clientSize.height));
    qt::AccessibleAsWindow(window, *this);  // before the caption: see accessible.h
    window->setWindowTitle(qt::FromUtf8(caption));
    window->setObjectName(qt::FromUtf8(Name()));
    window->setFont(qt::WindowFont(Font()));
    native_ = std::make_unique<FormNative>(window);
}

Size Form::ClientSize() const {
    const QSize size = qt::Widget(*this)->size();
    return {size.width(), size.height()};
}

void Form::Close() {
    qt::Widget(*this)->close();
}

void Form::BringToFront() {
    QWidget* window = qt::Widget(*this);
    window->raise();
    window->activateWindow();
}

void Form::SetPopupMenu(ui::PopupMenu* menu) {
    popupMenu_ = menu;
    NativeOf(*this).window()->setPopupMenu(menu != nullptr ? qt::Menu(*menu) : nullptr);
}

Control* Form::ActiveControl() const {
    const QWidget* focused = qt::Widget(*this)->focusWidget();
    return focused != nullptr ? ControlOf(*this, focused) : nullptr;
}

void Form::SelectNext(bool forward) {
    NativeOf(*this).window()->selectNext(forward);
}

namespace {

FormWidget::FormWidget(Form* form, BorderStyle border, QSize clientSize)
    : QWidget(nullptr, FlagsFor(border)), form_(form) {
    setFixedSize(clientSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qt::ToQColor(kFormColor));
    setPalette(pal);
    setAutoFillBackground(true);
}

void FormWidget::setPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
    // A disabled button keeps a right click to itself; watch every control so that the request
    // reaches the window from anywhere in it.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->isWindow()) {
            child->installEventFilter(this);
        }
    }
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu &&
        openPopup(*static_cast<QContextMenuEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FormWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (!openPopup(*event)) {
        event->ignore();
    }
}

bool FormWidget::openPopup(const QContextMenuEvent& request) {
    if (popupMenu_ == nullptr) {
        return false;
    }
    if (request.reason() == QContextMenuEvent::Keyboard) {
        popupFromKeyboard();
    } else {
        popupMenu_->popup(request.globalPos());
    }
    return true;
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
    if (form_->OnKeyDown) {
        form_->OnKeyDown(KeyCodeOf(event->key()), ShiftOf(event->modifiers()));
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Control* focused = form_->ActiveControl();
        if (focused != nullptr && qt::NativeOf(*focused).pressByEnter()) {
            return;
        }
    }
    if (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier && popupMenu_ != nullptr) {
        popupFromKeyboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormWidget::mousePressEvent(QMouseEvent* event) {
    if (form_->OnMouseDown) {
        const QPoint at = event->position().toPoint();
        form_->OnMouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers()),
                           {at.x(), at.y()});
    }
}

void FormWidget::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect desktop = screen->virtualGeometry();
            // Before the first showing the frame is not known yet: ask the window manager, and
            // place the client area inside the frame it will get.
            QSize outer = frameGeometry().size();
            QMargins frame;
            if (outer == size()) {
                frame = qt::AskFrameExtents(this).value_or(QMargins());
                outer = size().grownBy(frame);
            }
            const Point at =
                Form::DesktopCentre({desktop.x(), desktop.y(), desktop.width(), desktop.height()},
                                    {outer.width(), outer.height()});
            if (frame.isNull()) {
                move(at.x, at.y);
            } else {
                setGeometry(QRect(QPoint(at.x + frame.left(), at.y + frame.top()), size()));
            }
        }
    }
    QWidget::showEvent(event);
}

void FormWidget::popupFromKeyboard() {
    // Opened from the keyboard, the menu starts on its first item, as desktop menus do: Enter
    // chooses it, and a screen reader says what it is.
    const QList<QAction*> items = popupMenu_->actions();
    popupMenu_->popup(mapToGlobal(QPoint(0, 0)), items.isEmpty() ? nullptr : items.first());
    if (!items.isEmpty()) {
        popupMenu_->setActiveAction(items.first());
    }
}

}  // namespace

}  // namespace ui
