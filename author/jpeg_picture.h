// Decoding the author picture: a baseline JPEG with 8 bits per sample, through libjpeg.
//
// Damaged data never ends the program and prints nothing: a picture whose header cannot be read
// gives no image; one that breaks off or goes wrong inside the scan gives the rows decoded so far
// with the rest grey, as libjpeg itself fills a picture cut short.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace author {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel
    bool complete = true;           // false when the data was damaged or cut short
};

// Pictures larger than this are refused rather than decoded.
inline constexpr long kMaxPixels = 4096L * 4096L;

std::optional<RgbImage> DecodeJpeg(std::span<const std::uint8_t> data);

}  // namespace author
