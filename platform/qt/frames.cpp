// The frames on Qt: the group box, an etched outline whose top line its caption breaks, and the
// bevel, an etched outline alone. Both are drawn by the game itself, not by the widget style.
#include <qdrawutil.h>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/native.h"
#include "platform/qt/support.h"

namespace ui {

namespace {

// An opaque frame with a caption: an etched, lowered outline whose top line the caption breaks.
class GroupBoxWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int lineTop = metrics.height() / 2;
        qDrawShadeRect(&painter, QRect(0, lineTop, width(), height() - lineTop), palette(),
                       /*sunken=*/true, /*lineWidth=*/1);
        const QRect captionRect(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(captionRect, palette().window());
        painter.drawText(captionRect, Qt::AlignCenter, title());
    }
};

struct GroupBoxNative : qt::WidgetNative {
    using WidgetNative::WidgetNative;

    QGroupBox* box() const { return static_cast<QGroupBox*>(widget.data()); }
    QString caption() const override { return box()->title(); }
    void setCaption(const QString& caption) override { box()->setTitle(caption); }
};

// Transparent but for its outline; it keeps the presses made on it from the window.
class BevelWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        qDrawShadeRect(&painter, rect(), palette(), /*sunken=*/true, /*lineWidth=*/1);
    }
};

}  // namespace

GroupBox::GroupBox(Control* parent, std::string name, Rect bounds, const std::string& caption)
    : Control(parent, std::move(name), {}) {
    auto* box = new GroupBoxWidget(qt::FromUtf8(caption), qt::Widget(*parent));
    qt::Place(box, *this, bounds);
    box->setAutoFillBackground(true);
    native_ = std::make_unique<GroupBoxNative>(box);
}

Bevel::Bevel(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    auto* bevel = new BevelWidget(qt::Widget(*parent));
    qt::Place(bevel, *this, bounds);
    native_ = std::make_unique<qt::WidgetNative>(bevel);
}

}  // namespace ui
