#include "icon.h"

#include "kanobu.xpm"

namespace app {

QImage IconImage() {
    return QImage(kanobu_xpm);
}

QImage IconImage(int size) {
    return IconImage().scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon Icon() {
    // The 32 x 32 picture alone: every size more goes to the window manager with each window, and
    // desktops that want a larger one find it in the icon theme through the desktop entry.
    return QIcon(QPixmap::fromImage(IconImage()));
}

}  // namespace app
