// The widgets behind the controls, where Qt's own do not behave as the game's windows expect.
#pragma once

#include <QGroupBox>
#include <QImage>
#include <QLabel>

#include "form.h"

namespace ui::qt {

// Makes windows known to screen readers as windows named by their captions, and labels by their
// text, and only while they are shown.
void InstallAccessibility();

// The window of a form: see form.h for what it does.
class FormWidget : public QWidget {
    Q_OBJECT

public:
    FormWidget(Form* form, BorderStyle border, QSize clientSize, const QString& caption);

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

// An opaque label that sizes itself to its text whenever the text changes, once it is in sight,
// and tells screen readers of its text only while it is shown.
class LabelWidget : public QLabel {
    Q_OBJECT

public:
    LabelWidget(Label* label, QWidget* parent, const QString& caption);

    void setCaption(const QString& caption);

protected:
    // Like every control, a label takes the mouse presses made on it; they do not reach the window.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fitText();
    void announceName();

    Label* label_;
    bool unfitted_ = true;  // made, or its text changed, while out of sight
};

// What screen readers hear of a label's news: an object of the notification role, out of sight
// and of no size, named by the news and shown afresh with each of them.
class AnnouncerWidget : public QWidget {
    Q_OBJECT

public:
    explicit AnnouncerWidget(QWidget* window);

    void announce(const QString& text);
};

class PictureWidget : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

class BevelWidget : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// An opaque frame with a caption: an etched, lowered outline whose top line the caption breaks.
class GroupBoxWidget : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui::qt
