/*
 * Parses the compiled-in XPM afresh on every call; enlarging repeats pixels without smoothing.
 */
#include "app/icon.h"

#include "app/kanobu.xpm"

namespace app {

QImage IconImage() {
    return QImage(kanobu_xpm);
}

QImage IconImage(int size) {
    return IconImage().scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace app
