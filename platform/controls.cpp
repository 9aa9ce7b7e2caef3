#include "controls.h"

#include <qdrawutil.h>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace ui {

namespace {

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const Label*>(widget());
        if (t == QAccessible::Name) {
            if (!label->accessibleName().isEmpty()) {
                return label->accessibleName();
            }
            return label->isVisible() ? label->text() : QString();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::Label")) {
        return new AccessibleLabel(static_cast<Label*>(object));
    }
    if (className == QLatin1String("ui::Form")) {  // a window, named by its caption
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

QFont WindowFont(int pixelHeight, bool bold) {
    // Where the font itself is missing, its substitute is asked for by name: looking for a family
    // that is not there first would cost a search of all the others at every size.
    static const QString family = [] {
        const QString wanted = QStringLiteral("MS Sans Serif");
        // On this desktop "MS Sans Serif" comes out as Liberation Sans.
        QFont::insertSubstitution(wanted, QStringLiteral("Liberation Sans"));
        return QFontDatabase::hasFamily(wanted) ? wanted : QFont::substitute(wanted);
    }();
    QFont font(family);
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
    setText(caption);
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
}

void Label::setCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    fitText();
    announceName();
}

// A label out of sight is sized when it comes into view: a window made hidden at start-up looks up
// none of its fonts until it is first shown.
void Label::fitText() {
    if (isVisible()) {
        adjustSize();
    } else {
        unfitted_ = true;
    }
}

// Screen readers announce the new name of a label they are told of: its new text, or its text
// coming into view or going out of it.
void Label::announceName() {
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Label::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (unfitted_) {
        unfitted_ = false;
        adjustSize();
    }
    if (!text().isEmpty()) {
        announceName();
    }
}

void Label::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    if (!text().isEmpty()) {
        announceName();
    }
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
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);  // on screens scaled up
        painter.drawImage(0, 0, image_);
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
