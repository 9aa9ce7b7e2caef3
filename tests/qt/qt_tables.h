// The game's tables (tests/common/game_tables.h) in Qt's types, for the tests of what is Qt's own:
// a colour as a QColor, a place as a QRect, a control of a window by its name.
#pragma once

#include <QColor>
#include <QRect>
#include <QtGlobal>

#include "tests/common/game_tables.h"

namespace qt_tables {

inline QColor colour(const game_tables::Color& c) {
    return {c.r, c.g, c.b};
}

inline QRect rect(const game_tables::Place& p) {
    return {p.left, p.top, p.width, p.height};
}

// The control of the window's table by its name; the run stops where the table has none.
inline const game_tables::Control& control(const game_tables::Window& window, const char* name) {
    const game_tables::Control* found = game_tables::Find(window, name);
    if (found == nullptr) {
        qFatal("no control %s in the table of %s", name, window.name);
    }
    return *found;
}

}  // namespace qt_tables
