#include "platform/qt/support.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace ui::qt {

QFont WindowFont(const Font& font) {
    // Where the font itself is missing, its substitute is asked for by name: looking for a family
    // that is not there first would cost a search of all the others at every size.
    static const QString family = [] {
        const QString wanted = QStringLiteral("MS Sans Serif");
        // On this desktop "MS Sans Serif" comes out as Liberation Sans.
        QFont::insertSubstitution(wanted, QStringLiteral("Liberation Sans"));
        // The installed families are listed without asking fontconfig to resolve the name as an
        // alias, which hasFamily() does, at the cost of a font match.
        return QFontDatabase::families().contains(wanted, Qt::CaseInsensitive)
                   ? wanted
                   : QFont::substitute(wanted);
    }();
    QFont qfont(family);
    qfont.setPixelSize(font.height);
    qfont.setBold(font.bold);
    return qfont;
}

QColor ToQColor(Color color) {
    return QColor(color.r, color.g, color.b);
}

void Dress(QWidget* widget, const Control& control) {
    widget->setObjectName(FromUtf8(control.Name()));
    const Font& font = control.Font();
    if (font.height != Font{}.height || font.bold) {
        widget->setFont(WindowFont(font));
    }
    if (!font.color.windowText) {
        QPalette pal = widget->palette();
        pal.setColor(QPalette::WindowText, ToQColor(font.color));
        widget->setPalette(pal);
    }
}

void Place(QWidget* widget, const Control& control, Rect bounds) {
    Dress(widget, control);
    widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

}  // namespace ui::qt
