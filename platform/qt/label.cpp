// A label on Qt: an opaque QLabel that sizes itself to its text, known to screen readers by its
// text only while it is shown, and news told through an announcer of its window.
#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>

#include "platform/qt/accessible.h"
#include "platform/qt/native.h"
#include "platform/qt/support.h"

namespace ui {

namespace {

// An opaque label that sizes itself to its text whenever the text changes, once it is in sight,
// and tells screen readers of its text only while it is shown.
class LabelWidget : public QLabel {
public:
    LabelWidget(Label* label, QWidget* parent, const QString& caption)
        : QLabel(parent), label_(label) {
        qt::AccessibleAsLabel(this);  // before the text: see accessible.h
        setTextFormat(Qt::PlainText);
        setAutoFillBackground(true);
        setText(caption);
        resize(0, 0);  // sized by fitText(), not by Qt when first shown
    }

    void setCaption(const QString& caption) {
        if (caption == text()) {
            return;
        }
        setText(caption);
        fitText();
        announceName();
    }

protected:
    // Like every control, a label takes the mouse presses made on it; they do not reach the
    // window. A click is a left press and release over the label.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            label_->OnClick) {
            label_->OnClick();
        }
    }

    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        // An empty label has nothing to fit: its font is looked up when it first has a text.
        if (unfitted_ && !text().isEmpty()) {
            unfitted_ = false;
            adjustSize();
        }
        if (!text().isEmpty()) {
            announceName();
        }
    }

    void hideEvent(QHideEvent* event) override {
        QLabel::hideEvent(event);
        if (!text().isEmpty()) {
            announceName();
        }
    }

private:
    // A label out of sight is sized when it comes into view: a window made hidden at start-up
    // looks up none of its fonts until it is first shown.
    void fitText() {
        if (isVisible()) {
            adjustSize();
        } else {
            unfitted_ = true;
        }
    }

    // Screen readers announce the new name of a label they are told of: its new text, or its
    // text coming into view or going out of it.
    void announceName() {
        if (QAccessible::isActive()) {
            QAccessibleEvent changed(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }

    Label* label_;
    bool unfitted_ = true;  // made, or its text changed, while out of sight
};

struct LabelNative : qt::WidgetNative {
    using WidgetNative::WidgetNative;

    LabelWidget* label() const { return static_cast<LabelWidget*>(widget.data()); }
    QString caption() const override { return label()->text(); }
    void setCaption(const QString& caption) override { label()->setCaption(caption); }
    QString readText() const override { return label()->isVisible() ? label()->text() : QString(); }
};

// What screen readers hear of a window's news: an object of the notification role, out of sight
// and of no size, named by the news and shown afresh with each of them. Made when first needed:
// nothing of it at start-up.
QWidget* AnnouncerOf(QWidget* window) {
    const QString name = QStringLiteral("announcer");
    auto* announcer = window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (announcer == nullptr) {
        announcer = new QWidget(window);
        announcer->setObjectName(name);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setGeometry(0, 0, 0, 0);
        announcer->hide();
        qt::AccessibleAsNotification(announcer);
    }
    return announcer;
}

}  // namespace

Label::Label(Control* parent, std::string name, Point position, const std::string& caption,
             const ui::Font& font)
    : Control(parent, std::move(name), font) {
    auto* label = new LabelWidget(this, qt::Widget(*parent), qt::FromUtf8(caption));
    qt::Dress(label, *this);
    label->move(position.x, position.y);
    native_ = std::make_unique<LabelNative>(label);
}

void Label::SetCursor(ui::Cursor cursor) {
    cursor_ = cursor;
    qt::Widget(*this)->setCursor(cursor == ui::Cursor::HandPoint ? Qt::PointingHandCursor
                                                                 : Qt::ArrowCursor);
}

void Label::Announce(const std::string& text) {
    // Screen readers speak a notification as it comes into view.
    QWidget* announcer = AnnouncerOf(qt::Widget(*this)->window());
    announcer->hide();
    announcer->setAccessibleName(qt::FromUtf8(text));
    announcer->show();
}

}  // namespace ui
