/*
 * Sets up a fixed-size top-level window, centres it once, and routes popup requests and Enter
 * presses. Context menu events come in through contextMenuEvent or, for watched child widgets,
 * through eventFilter; both hand them to openPopup. Shift+F10 is caught in keyPressEvent instead.
 * These paths share popupMenu_ and open nothing while it is null. setPopupMenu watches just the
 * children present at the call, so it belongs after the controls are made.
 */
#include "form.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

#include "controls.h"

namespace ui {

namespace {

Qt::WindowFlags flagsFor(BorderStyle border) {
    // CustomizeWindowHint turns off the default decorations, so just the title and the close
    // button are asked for.
    const Qt::WindowFlags frame =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return (border == BorderStyle::ToolWindow ? Qt::Tool : Qt::Window) | frame;
}

QColor background() {
    return QColor(171, 173, 248);
}

}  // namespace

Form::Form(BorderStyle border, QSize clientSize, const QString& caption)
    : QWidget(nullptr, flagsFor(border)) {
    InstallAccessibility();
    setWindowTitle(caption);
    setFixedSize(clientSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background());
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(WindowFont(11));
}

QPoint Form::desktopCentre(const QRect& desktop, QSize outerSize) {
    // A 400 by 300 window on a 1920 by 1080 desktop gets the offset (760, 390). One 100 pixels
    // wider than the desktop would get -50, raised to 0 so that its left edge stays in view.
    const int left = std::max(0, (desktop.width() - outerSize.width()) / 2);
    const int top = std::max(0, (desktop.height() - outerSize.height()) / 2);
    return desktop.topLeft() + QPoint(left, top);
}

void Form::setPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
    // A disabled button keeps a right click to itself; watch every control so that the request
    // reaches the window from anywhere in it.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->isWindow()) {
            child->installEventFilter(this);
        }
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // With no menu set, openPopup returns false and the event goes on to the control it was sent
    // to.
    if (event->type() == QEvent::ContextMenu &&
        openPopup(*static_cast<QContextMenuEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form::contextMenuEvent(QContextMenuEvent* event) {
    if (!openPopup(*event)) {
        event->ignore();
    }
}

bool Form::openPopup(const QContextMenuEvent& request) {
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

void Form::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        // Without a usable focused button, Enter falls through to the base class.
        if (button != nullptr && button->isEnabled() && button->isVisible()) {
            button->click();
            return;
        }
    }
    if (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier && popupMenu_ != nullptr) {
        popupFromKeyboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    if (!placed_) {
        // Set even when there is no screen, so a later showing never moves the window.
        placed_ = true;
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            move(desktopCentre(screen->virtualGeometry(), frameGeometry().size()));
        }
    }
    QWidget::showEvent(event);
}

void Form::popupFromKeyboard() {
    popupMenu_->popup(mapToGlobal(QPoint(0, 0)));
}

}  // namespace ui
