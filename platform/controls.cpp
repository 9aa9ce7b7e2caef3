#include "controls.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace ui {

void InstallFontSubstitutes() {
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(installed);
}

QFont WindowFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

Label::Label(QWidget* parent, const QString& name, QPoint pos, const QString& caption)
    : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    move(pos);
    setCaption(caption);
}

Label::Label(QWidget* parent, const QString& name, QPoint pos, const QString& caption,
             const QFont& font, QColor colour)
    : Label(parent, name, pos, caption) {
    setFont(font);
    if (colour.isValid()) {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, colour);
        setPalette(pal);
    }
    adjustSize();
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    adjustSize();
}

void Label::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

Picture::Picture(QWidget* parent, const QString& name, const QRect& geometry) : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
}

void Picture::setImage(const QImage& image) {
    image_ = image;
    if (!image_.isNull()) {
        resize(image_.size());
    }
    update();
}

void Picture::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Picture::paintEvent(QPaintEvent*) {
    if (!image_.isNull()) {
        QPainter(this).drawImage(0, 0, image_);
    }
}

Bevel::Bevel(QWidget* parent, const QString& name, const QRect& geometry) : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
}

void Bevel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawShadeRect(&painter, rect(), palette(), /*sunken=*/true, /*lineWidth=*/1);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

GroupBox::GroupBox(QWidget* parent, const QString& name, const QRect& geometry,
                   const QString& caption)
    : QGroupBox(caption, parent) {
    setObjectName(name);
    setAutoFillBackground(true);
    setGeometry(geometry);
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineTop = metrics.height() / 2;
    qDrawShadeRect(&painter, QRect(0, lineTop, width(), height() - lineTop), palette(),
                   /*sunken=*/true, /*lineWidth=*/1);
    const QRect captionRect(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(captionRect, palette().window());
    painter.drawText(captionRect, Qt::AlignCenter, title());
}

}  // namespace ui
