// Writes the icon files the build installs or compiles in, all from kanobu.xpm:
//   make_icons DIR
// makes DIR/kanobu.ico (one 32 x 32 image in 16 colours, for the Windows resources) and
// DIR/kanobu-N.png for N = 32, 64, 128 and 256 (for the desktop's icon theme).
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>

#include "icon.h"

namespace {

// A 16-colour icon file: the header, one directory entry, a bitmap header, the palette, the
// 4-bit colour bitmap and the 1-bit transparency mask, rows bottom up.
bool writeIco(const QImage& picture, const QString& path) {
    const int side = app::kIconSize;
    QVector<QRgb> palette;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb colour = picture.pixel(x, y);
            if (qAlpha(colour) == 255 && !palette.contains(colour)) {
                palette << colour;
            }
        }
    }
    if (palette.size() > 16) {
        std::fprintf(stderr, "make_icons: the icon has %lld colours, more than 16\n",
                     static_cast<long long>(palette.size()));
        return false;
    }
    palette.resize(16, qRgb(0, 0, 0));

    const quint32 colourBytes = side * side / 2;  // 4 bits a pixel, rows already 4-byte aligned
    const quint32 maskBytes = side * 4;           // 1 bit a pixel, 32 bits a row
    const quint32 imageBytes = 40 + 16 * 4 + colourBytes + maskBytes;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);                     // icon file, one image
    out << quint8(side) << quint8(side) << quint8(16) << quint8(0);    // size, colours
    out << quint16(1) << quint16(4) << imageBytes << quint32(6 + 16);  // planes, bits, where
    out << quint32(40) << qint32(side) << qint32(side * 2) << quint16(1) << quint16(4) << quint32(0)
        << quint32(colourBytes + maskBytes) << qint32(0) << qint32(0) << quint32(16) << quint32(0);
    for (QRgb colour : palette) {
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    }
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; x += 2) {
            const auto index = [&](int px) {
                const QRgb colour = picture.pixel(px, y);
                return qAlpha(colour) == 255 ? palette.indexOf(colour) : 0;
            };
            out << quint8((index(x) << 4) | index(x + 1));
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        quint32 bits = 0;
        for (int x = 0; x < side; ++x) {
            if (qAlpha(picture.pixel(x, y)) < 255) {
                bits |= 1u << (31 - x);  // the leftmost pixel is the highest bit
            }
        }
        out.setByteOrder(QDataStream::BigEndian);
        out << bits;
        out.setByteOrder(QDataStream::LittleEndian);
    }
    return out.status() == QDataStream::Ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_icons DIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = writeIco(app::IconImage().convertToFormat(QImage::Format_ARGB32),
                       dir.filePath("kanobu.ico"));
    for (int size = app::kIconSize; size <= 256; size *= 2) {
        ok = ok && app::IconImage(size).save(dir.filePath(QString("kanobu-%1.png").arg(size)));
    }
    return ok ? 0 : 1;
}
