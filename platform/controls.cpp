#include "controls.h"

#include <QGroupBox>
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

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setAutoFillBackground(true);
    box->setGeometry(geometry);
    return box;
}

}  // namespace ui
