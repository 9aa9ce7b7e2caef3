// How the web page decodes the author picture: in a module of its own, fetched after the game
// window's first frame (picture_module.cpp, the desktop's decoder over libjpeg). The
// application waits for the page's later parts (Module.later) before it makes the author window;
// the picture is then decoded as on the desktop, at once. A page without the module, or one that
// could not fetch it, shows the author window with the picture's place empty.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "author/jpeg_picture.h"

// clang-format off
EM_JS(void, page_picture_register, (), {
    (Module.later = Module.later || []).push(function() {
        if (Module.pictureDecoder) {
            return Promise.resolve();
        }
        return new Promise(function(loaded, failed) {
            var script = document.createElement('script');
            script.src = 'kanobu-picture.js';
            script.onload = loaded;
            script.onerror = failed;
            document.head.appendChild(script);
        }).then(function() {
            return KanobuPicture();
        }).then(function(decoder) {
            Module.pictureDecoder = decoder;
        });
    });
});

// Decodes `size` bytes at `data`. On a picture, writes its width, height and completeness to
// `header`, keeps its rows for page_picture_take and returns 1; returns 0 when there is none.
EM_JS(int, page_picture_decode, (const std::uint8_t* data, std::size_t size,
                                 std::int32_t* header), {
    var decoder = Module.pictureDecoder;
    if (!decoder) {
        return 0;
    }
    var input = decoder._malloc(size + 1);
    if (!input) {
        return 0;
    }
    decoder.HEAPU8.set(HEAPU8.subarray(data, data + size), input);
    var result = decoder._kanobu_decode(input, size);
    decoder._free(input);
    if (!result) {
        return 0;
    }
    var view = new DataView(decoder.HEAPU8.buffer, result, 12);
    for (var i = 0; i < 3; ++i) {
        HEAP32[(header >> 2) + i] = view.getInt32(4 * i, true);
    }
    Module.pictureRows = result;
    return 1;
});

// Copies the rows of the picture page_picture_decode found to `rgb`, `size` bytes, and frees them.
EM_JS(void, page_picture_take, (std::uint8_t* rgb, std::size_t size), {
    var decoder = Module.pictureDecoder, rows = Module.pictureRows + 12;
    HEAPU8.set(decoder.HEAPU8.subarray(rows, rows + size), rgb);
    decoder._free(Module.pictureRows);
    Module.pictureRows = 0;
});
// clang-format on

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
