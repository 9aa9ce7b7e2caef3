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
    QIcon icon;
    for (int size = kIconSize; size <= 256; size *= 2) {
        icon.addPixmap(QPixmap::fromImage(IconImage(size)));
    }
    return icon;
}

}  // namespace app
