// What every control on Qt needs: UTF-8 texts as Qt's, the window font by character height, the
// layout's colours, and a new widget dressed as its control asks.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "platform/controls.h"

class QWidget;

namespace ui::qt {

inline QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The window font in a given character height.
QFont WindowFont(const Font& font);
QColor ToQColor(Color color);

// Gives a control's new widget the control's name, its font where the layout gives one (else the
// window's, inherited) and its text colour.
void Dress(QWidget* widget, const Control& control);
// The same, and the widget placed at its layout bounds.
void Place(QWidget* widget, const Control& control, Rect bounds);

}  // namespace ui::qt
