// Decoding a picture over libjpeg: the desktop's decoder, and the web page's decoder module's.
#include "platform/picture.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
// After jpeglib.h:
#include <jerror.h>

namespace ui {

namespace {

constexpr std::uint8_t kGrey = 128;

// One decoding: libjpeg's state, an error manager that jumps back here instead of ending the
// process, and the picture being filled. It lives on the heap so that nothing the jump returns to
// depends on the registers of the moment.
struct Decoding {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    RgbImage image;
    bool started = false;   // the header was read and the pixels allocated
    bool finished = false;  // every row was read without an error or a warning
    long damage = 0;        // warnings that the scan went wrong or broke off
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* decoding = static_cast<Decoding*>(cinfo->client_data);
    std::longjmp(decoding->failed, 1);
}

// Warnings and errors are counted; nothing is printed. Running out of data is not damage in itself:
// libjpeg reads ahead of the bits it needs, and says so also after the last row of a scan whose
// end marker is missing. It warns again when it needs bits that are not there.
void EmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) {
        ++cinfo->err->num_warnings;
        if (cinfo->err->msg_code != JWRN_JPEG_EOF) {
            ++static_cast<Decoding*>(cinfo->client_data)->damage;
        }
    }
}

void OutputMessage(j_common_ptr) {}

// Reads the header, checks the picture is one we decode, and allocates it grey.
bool Start(Decoding& d) {
    jpeg_read_header(&d.cinfo, TRUE);
    if (d.cinfo.progressive_mode || d.cinfo.image_width == 0 || d.cinfo.image_height == 0 ||
        static_cast<long>(d.cinfo.image_width) * static_cast<long>(d.cinfo.image_height) >
            kMaxPixels) {
        return false;
    }
    d.cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.cinfo);
    if (d.cinfo.output_components != 3) {
        return false;
    }
    d.image.width = static_cast<int>(d.cinfo.output_width);
    d.image.height = static_cast<int>(d.cinfo.output_height);
    d.image.rgb.assign(static_cast<std::size_t>(d.cinfo.output_width) * d.cinfo.output_height * 3,
                       kGrey);
    d.started = true;
    return true;
}

// Reads the rows until the scan goes wrong or breaks off: there libjpeg warns and goes on with rows
// made up of what is left, which stay grey instead. True when every row was read undamaged.
bool ReadRows(Decoding& d) {
    const long damageBefore = d.damage;
    const std::size_t stride = static_cast<std::size_t>(d.cinfo.output_width) * 3;
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = d.image.rgb.data() + d.cinfo.output_scanline * stride;
        jpeg_read_scanlines(&d.cinfo, &row, 1);
        if (d.damage != damageBefore) {
            return false;
        }
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

}  // namespace

// The decoder is linked into the program: nothing to fetch.
void LoadPictureDecoder() {}

std::optional<RgbImage> DecodeJpeg(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        return std::nullopt;
    }
    const auto d = std::make_unique<Decoding>();
    d->cinfo.err = jpeg_std_error(&d->errors);
    d->errors.error_exit = ErrorExit;
    d->errors.emit_message = EmitMessage;
    d->errors.output_message = OutputMessage;
    d->cinfo.client_data = d.get();
    jpeg_create_decompress(&d->cinfo);

    if (setjmp(d->failed) == 0) {
        jpeg_mem_src(&d->cinfo, data.data(), static_cast<unsigned long>(data.size()));
        if (Start(*d)) {
            d->finished = ReadRows(*d);
        }
    }
    std::optional<RgbImage> result;
    if (d->started) {
        d->image.complete = d->finished && d->errors.num_warnings == 0;
        result = std::move(d->image);
    }
    jpeg_destroy_decompress(&d->cinfo);
    return result;
}

}  // namespace ui
