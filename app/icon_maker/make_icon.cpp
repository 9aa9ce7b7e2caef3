// Writes one of the icon's PNGs from kanobu.xpm, each pixel of the picture a square block so that
// it stays crisp:
//   make_icon FILE SIDE PURPOSE [BACKGROUND]     (BACKGROUND: #RRGGBB)
// PURPOSE says what lies around the picture and how large it is:
//   any                as large as fits, clear around it as its own clear pixels are (the icon
//                      theme's, the source of the .ico, an app's);
//   maskable           on BACKGROUND, inside the middle circle of 80 % that every mask of a
//                      launcher leaves;
//   apple-touch-icon   as large as fits, on BACKGROUND (Safari rounds the corners itself).
// The PNG is indexed, in as few bits a pixel as its colours need; libpng encodes it.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/icon_maker/icon_pixels.h"

namespace {

// An indexed picture whose palette's first colour lies around the drawing and where it is clear.
struct Indexed {
    int side = 0;
    bool clear = false;  // the first colour fully transparent
    std::vector<png_color> palette;
    std::vector<png_byte> pixels;  // rows top down
};

// The picture, each of its pixels `scale` pixels a side, in the middle of `side`; around it
// `background` (0xRRGGBB), or clear where `background` is negative.
Indexed Draw(const app::IconPixels& icon, int side, int scale, long background) {
    Indexed out;
    out.side = side;
    out.clear = background < 0;
    const auto rgb = static_cast<std::uint32_t>(out.clear ? 0 : background);
    out.palette.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)});
    for (const std::uint32_t colour : icon.palette) {
        out.palette.push_back({static_cast<png_byte>(colour >> 16),
                               static_cast<png_byte>(colour >> 8), static_cast<png_byte>(colour)});
    }
    const int margin = (side - app::kIconSide * scale) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int px = (x - margin) / scale, py = (y - margin) / scale;
            const bool inside =
                x >= margin && y >= margin && px < app::kIconSide && py < app::kIconSide;
            out.pixels.push_back(static_cast<png_byte>(inside ? icon.At(px, py) + 1 : 0));
        }
    }
    return out;
}

// libpng's errors end here, through the jump it was given.
bool Encode(png_structp png, png_infop info, std::FILE* file, const Indexed& picture,
            png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    const auto colours = static_cast<int>(picture.palette.size());
    const int depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.side),
                 static_cast<png_uint_32>(picture.side), depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, picture.palette.data(), colours);
    if (picture.clear) {
        const png_byte alpha = 0;  // the first colour's; the others are opaque
        png_set_tRNS(png, info, &alpha, 1, nullptr);
    }
    png_write_info(png, info);
    png_set_packing(png);  // the rows hold a byte a pixel
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

bool Write(Indexed& picture, const char* path) {
    std::vector<png_bytep> rows;
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.side); ++y) {
        rows.push_back(&picture.pixels[y * static_cast<std::size_t>(picture.side)]);
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    const bool encoded = info != nullptr && Encode(png, info, file, picture, rows.data());
    png_destroy_write_struct(&png, &info);
    return (std::fclose(file) == 0) && encoded;
}

int Usage() {
    std::fputs("usage: make_icon FILE SIDE any|maskable|apple-touch-icon [#RRGGBB]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        return Usage();
    }
    const int side = std::atoi(argv[2]);
    const std::string purpose = argv[3];
    const bool onBackground = purpose != "any";
    if ((argc == 5) != onBackground || (onBackground && argv[4][0] != '#')) {
        return Usage();
    }
    const long background = onBackground ? std::strtol(argv[4] + 1, nullptr, 16) : -1;
    int scale = side / app::kIconSide;
    if (purpose == "maskable") {
        // What lies within 0.4 of the side from the middle is safe: the picture's corners, half
        // its side times the square root of 2 from the middle, are kept within.
        scale = static_cast<int>(0.4 * side / (app::kIconSide / 2 * std::sqrt(2.0)));
    } else if (onBackground && purpose != "apple-touch-icon") {
        return Usage();
    }
    app::IconPixels icon;
    if (!app::ReadIcon(icon) || icon.palette.size() > 255) {
        std::fputs("make_icon: kanobu.xpm is not a 32 x 32 picture in 255 colours or fewer\n",
                   stderr);
        return 1;
    }
    if (scale < 1) {
        std::fprintf(stderr, "make_icon: %d pixels are too few for the picture\n", side);
        return 1;
    }
    Indexed picture = Draw(icon, side, scale, background);
    return Write(picture, argv[1]) ? 0 : 1;
}
