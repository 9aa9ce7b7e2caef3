// How the web page decodes the author picture: in a module of its own, fetched after the game
// window's first frame (picture_module.cpp, the desktop's decoder over libjpeg). The
// application waits for the page's later parts (Module.later) before it makes the author window;
// the picture is then decoded as on the desktop, at once. A page without the module, or one that
// could not fetch it, shows the author window with the picture's place empty.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "author/jpeg_picture.h"

// The page's side (library.js): the fetching of the decoder added to the page's later parts; a
// picture decoded from `size` bytes at `data`, its width, height and completeness written to
// `header` and 1 returned, or 0 when there is none; its rows copied to `rgb`, `size` bytes.
extern "C" {
void page_picture_register();
int page_picture_decode(const std::uint8_t* data, std::size_t size, std::int32_t* header);
void page_picture_take(std::uint8_t* rgb, std::size_t size);
}

namespace {

[[maybe_unused]] const bool registered = (page_picture_register(), true);

}  // namespace

namespace author {

std::optional<RgbImage> DecodeJpeg(std::span<const std::uint8_t> data) {
    std::int32_t header[3] = {};
    if (page_picture_decode(data.data(), data.size(), header) == 0) {
        return std::nullopt;
    }
    RgbImage picture;
    picture.width = header[0];
    picture.height = header[1];
    picture.complete = header[2] != 0;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) *
                       static_cast<std::size_t>(picture.height) * 3);
    page_picture_take(picture.rgb.data(), picture.rgb.size());
    return picture;
}

}  // namespace author
