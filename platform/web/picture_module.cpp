// The web page's picture decoder, a WebAssembly module of its own (kanobu-picture.js and .wasm):
// a picture decoded by libjpeg with the desktop's decoder, for the program's module (picture.cpp).
// The page fetches it after the main window's first frame, so that the window does not wait for
// libjpeg's code.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/picture.h"

// The picture in `data`, or null when it gives none: the width, the height and whether it is
// complete as three 32-bit numbers, then the rows. The caller frees it.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* kanobu_decode(const std::uint8_t* data,
                                                            std::size_t size) {
    const std::optional<ui::RgbImage> picture = ui::DecodeJpeg({data, size});
    if (!picture) {
        return nullptr;
    }
    const std::int32_t header[3] = {picture->width, picture->height, picture->complete ? 1 : 0};
    auto* out = static_cast<std::uint8_t*>(std::malloc(sizeof header + picture->rgb.size()));
    if (out != nullptr) {
        std::memcpy(out, header, sizeof header);
        std::memcpy(out + sizeof header, picture->rgb.data(), picture->rgb.size());
    }
    return out;
}
