// Decoding a picture: a baseline JPEG with 8 bits per sample, into rows of RGB.
//
// On the desktop the decoder, libjpeg's, is part of the program (jpeg_picture.cpp). The web page
// keeps it in a module of its own, which it fetches once the main window is on the screen
// (web/picture.cpp): a program that decodes pictures asks for the decoder at its start, with
// LoadPictureDecoder, and the application makes its later windows once the decoder has come or
// could not be fetched. Where there is no decoder, nothing decodes.
//
// Damaged data never ends the program and prints nothing: a picture whose header cannot be read
// gives no image; one that breaks off or goes wrong inside the scan gives the rows decoded so far
// with the rest grey, as libjpeg itself fills a picture cut short.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ui {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel
    bool complete = true;           // false when the data was damaged or cut short
};

// Pictures larger than this are refused rather than decoded.
inline constexpr long kMaxPixels = 4096L * 4096L;

// Makes the decoder ready for the windows that the application makes after the main window's
// first frame. Called at the program's start, before the application runs.
void LoadPictureDecoder();

std::optional<RgbImage> DecodeJpeg(std::span<const std::uint8_t> data);

}  // namespace ui
