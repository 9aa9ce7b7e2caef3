// Writes the icon theme's pictures from kanobu.xpm:
//   make_icons DIR
// makes DIR/kanobu-N.png for N = 32, 64, 128 and 256.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "app/icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_icons DIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int size = app::kIconSize; size <= 256; size *= 2) {
        ok = ok && app::IconImage(size).save(dir.filePath(QString("kanobu-%1.png").arg(size)));
    }
    return ok ? 0 : 1;
}
