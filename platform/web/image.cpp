// A picture on the DOM: a <canvas> whose pixels are the screen's, so that the picture is drawn at
// the device's resolution (smoothly scaled up where a CSS pixel is more than one); it takes the
// size of its picture and keeps the presses made on it from the window.
#include "platform/web/native.h"

// The page's side of a picture (image.js), described there.
extern "C" void web_draw_picture(int element, int width, int height, const unsigned char* rgb);

namespace ui {

namespace {

using namespace web;

struct ImageNative : ControlNative {
    ImageNative(Image& image, Rect layout)
        : ControlNative(image, Make("canvas", "k-picture", InsideOf(*image.Parent())), layout) {
        Place(element, layout);
        SetAttribute(element, "aria-hidden", "true");
    }

    bool empty = true;
};

ImageNative& NativeOf(const Image& image) {
    return static_cast<ImageNative&>(image.native());
}

}  // namespace

Image::Image(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    native_ = std::make_unique<ImageNative>(*this, bounds);
}

void Image::SetPicture(int width, int height, std::span<const std::uint8_t> rgb) {
    ImageNative& native = NativeOf(*this);
    const bool whole =
        width > 0 && height > 0 && rgb.size() >= std::size_t(width) * std::size_t(height) * 3;
    native.empty = !whole;
    if (whole) {
        native.bounds.width = width;
        native.bounds.height = height;
    }
    web_draw_picture(native.element, width, height, whole ? rgb.data() : nullptr);
}

bool Image::Empty() const {
    return NativeOf(*this).empty;
}

}  // namespace ui
