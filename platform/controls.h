// The controls the game's layouts are made of, with the desktop behaviour they are expected to
// have: named, placed in pixels, opaque labels that size themselves to their text, push buttons
// that are never default buttons, and fonts in "MS Sans Serif" by character height.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

class QGroupBox;
class QPushButton;

namespace ui {

// Makes "MS Sans Serif", which this desktop lacks, come out as Liberation Sans.
void InstallFontSubstitutes();

// "MS Sans Serif" with the given character height in pixels.
QFont WindowFont(int pixelHeight, bool bold = false);

// An opaque label on its parent's background that sizes itself to its text.
class Label : public QLabel {
    Q_OBJECT

public:
    Label(QWidget* parent, const QString& name, QPoint pos, const QString& caption);
    Label(QWidget* parent, const QString& name, QPoint pos, const QString& caption,
          const QFont& font, QColor colour = QColor());

    void setCaption(const QString& caption);
};

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption);

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption);

}  // namespace ui
