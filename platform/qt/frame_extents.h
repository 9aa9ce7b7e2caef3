// Asking an X11 window manager, before a window is first shown, how thick a frame it will put
// around it: the window can then be placed by its outer size from the start, with no visible jump.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace ui::qt {

// The frame the window manager will give `window` (created, not yet shown), in the widget's own
// pixels; nothing on a desktop other than X11, with no window manager, or with one that does not
// answer within a fraction of a second.
std::optional<QMargins> AskFrameExtents(QWidget* window);

}  // namespace ui::qt
