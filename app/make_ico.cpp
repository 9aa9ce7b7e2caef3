// Writes the Windows icon file from kanobu.xpm: one 32 x 32 image in 16 colours, as the Windows
// resources want it.
//   make_ico FILE
#include <cstdint>
#include <cstdio>

#include "app/icon_pixels.h"

namespace {

constexpr int kSide = app::kIconSide;

void Put(std::FILE* file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
    }
}

// An icon file: the header, one directory entry, a bitmap header, the palette, the 4-bit colour
// bitmap and the 1-bit transparency mask, rows bottom up.
bool Write(const app::IconPixels& picture, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const std::uint32_t colourBytes = kSide * kSide / 2;  // rows already 4-byte aligned
    const std::uint32_t maskBytes = kSide * 4;            // 32 bits a row
    const std::uint32_t imageBytes = 40 + 16 * 4 + colourBytes + maskBytes;
    Put(file, 0, 2), Put(file, 1, 2), Put(file, 1, 2);  // an icon file, one image
    Put(file, kSide, 1), Put(file, kSide, 1), Put(file, 16, 1), Put(file, 0, 1);  // size, colours
    Put(file, 1, 2), Put(file, 4, 2), Put(file, imageBytes, 4), Put(file, 6 + 16, 4);
    Put(file, 40, 4), Put(file, kSide, 4), Put(file, kSide * 2, 4), Put(file, 1, 2),
        Put(file, 4, 2);
    Put(file, 0, 4), Put(file, colourBytes + maskBytes, 4), Put(file, 0, 4), Put(file, 0, 4);
    Put(file, 16, 4), Put(file, 0, 4);
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint32_t rgb = i < picture.palette.size() ? picture.palette[i] : 0;
        Put(file, rgb & 0xFF, 1), Put(file, (rgb >> 8) & 0xFF, 1), Put(file, rgb >> 16, 1);
        Put(file, 0, 1);
    }
    const auto at = [&](int x, int y) { return picture.At(x, y); };
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide; x += 2) {
            const int left = at(x, y) < 0 ? 0 : at(x, y),
                      right = at(x + 1, y) < 0 ? 0 : at(x + 1, y);
            Put(file, static_cast<std::uint32_t>((left << 4) | right), 1);
        }
    }
    for (int y = kSide - 1; y >= 0; --y) {
        for (int byte = 0; byte < kSide / 8; ++byte) {
            std::uint32_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (at(byte * 8 + bit, y) < 0) {
                    bits |= 0x80u >> bit;  // the leftmost pixel is the highest bit
                }
            }
            Put(file, bits, 1);
        }
    }
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_ico FILE\n", stderr);
        return 2;
    }
    app::IconPixels picture;
    if (!app::ReadIcon(picture) || picture.palette.size() > 16) {
        std::fputs("make_ico: kanobu.xpm is not a 32 x 32 picture in 16 colours or fewer\n",
                   stderr);
        return 1;
    }
    return Write(picture, argv[1]) ? 0 : 1;
}
