// The application icon's pixels, read from kanobu.xpm with no toolkit, for the icon maker
// (make_icon.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "app/kanobu.xpm"

namespace app {

inline constexpr int kIconSide = 32;

struct IconPixels {
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<int> pixels;             // palette index, or -1 where transparent; rows top down

    int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kIconSide + x)]; }
};

// The XPM's colours and pixels: one character a pixel, colours as "#RRGGBB" or "None". False when
// the picture is not 32 x 32 pixels of one character each, or names a colour it does not define.
inline bool ReadIcon(IconPixels& icon) {
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(kanobu_xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        width != kIconSide || height != kIconSide || perPixel != 1) {
        return false;
    }
    std::map<char, int> index;
    for (int i = 1; i <= colours; ++i) {
        const char* line = kanobu_xpm[i];
        const char* value = std::strstr(line + 1, " c ");
        if (value == nullptr) {
            return false;
        }
        value += 3;
        if (std::strcmp(value, "None") == 0) {
            index[line[0]] = -1;
        } else {
            index[line[0]] = static_cast<int>(icon.palette.size());
            icon.palette.push_back(
                static_cast<std::uint32_t>(std::strtoul(value + 1, nullptr, 16)));
        }
    }
    for (int y = 0; y < kIconSide; ++y) {
        const char* row = kanobu_xpm[1 + colours + y];
        for (int x = 0; x < kIconSide; ++x) {
            const auto found = index.find(row[x]);
            if (found == index.end()) {
                return false;
            }
            icon.pixels.push_back(found->second);
        }
    }
    return true;
}

}  // namespace app
