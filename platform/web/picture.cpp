// Decoding a picture on the web page: libjpeg's decoder is a module of its own
// (picture_module.cpp), which the page fetches after the main window's first frame, so that the
// first frame does not wait for libjpeg's code. The application waits for the page's later parts
// (Module.laterParts) before it makes its later windows; a picture is then decoded at once, as on
// the desktop. A page without the module, or one that could not fetch it, decodes nothing.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/picture.h"

// The page's side of decoding (picture.js), each function described there.
extern "C" {
void web_load_picture_decoder();
int web_decode_picture(const std::uint8_t* data, std::size_t size, std::int32_t* header);
void web_take_picture(std::uint8_t* rgb, std::size_t size);
}

namespace ui {

void LoadPictureDecoder() {
    web_load_picture_decoder();
}

std::optional<RgbImage> DecodeJpeg(std::span<const std::uint8_t> data) {
    std::int32_t header[3] = {};
    if (web_decode_picture(data.data(), data.size(), header) == 0) {
        return std::nullopt;
    }
    RgbImage picture;
    picture.width = header[0];
    picture.height = header[1];
    picture.complete = header[2] != 0;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) *
                       static_cast<std::size_t>(picture.height) * 3);
    web_take_picture(picture.rgb.data(), picture.rgb.size());
    return picture;
}

}  // namespace ui
