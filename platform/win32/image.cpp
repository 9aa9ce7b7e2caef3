// A picture on Win32: a window of the layer's own class that draws its picture, kept as a
// bottom-up 24-bit DIB, over its whole client area.
#include <vector>

#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui {

namespace {

using namespace win32;

struct ImageNative : WindowNative {
    using WindowNative::WindowNative;

    void Paint(HDC dc, const RECT& area) const override {
        if (bgr.empty()) {
            FillRect(dc, &area, FormBrush());
            return;
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;  // rows bottom up
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, HALFTONE);  // smooth on screens scaled up
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, 0, 0, area.right, area.bottom, 0, 0, width, height, bgr.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
    }

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;
};

constexpr wchar_t kImageClass[] = L"TImage";

}  // namespace

Image::Image(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    RegisterPaintedClass(kImageClass, /*container=*/false);
    auto* native = new ImageNative(*this, bounds);
    native_.reset(native);  // before its window, which may ask for it
    MakeWindow(*native, 0, kImageClass, WS_VISIBLE, L"");
}

void Image::SetPicture(int width, int height, std::span<const std::uint8_t> rgb) {
    auto& n = static_cast<ImageNative&>(native());
    const bool whole =
        width > 0 && height > 0 && rgb.size() >= std::size_t(width) * std::size_t(height) * 3;
    n.bgr.clear();
    if (whole) {
        // A bottom-up DIB: rows from the last, each padded to four bytes, blue first.
        const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
        n.bgr.assign(stride * std::size_t(height), 0);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* from = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
            std::uint8_t* to = n.bgr.data() + std::size_t(height - 1 - y) * stride;
            for (int x = 0; x < width; ++x) {
                to[3 * x] = from[3 * x + 2];
                to[3 * x + 1] = from[3 * x + 1];
                to[3 * x + 2] = from[3 * x];
            }
        }
        n.width = width;
        n.height = height;
        n.bounds.width = width;  // the control takes the picture's size
        n.bounds.height = height;
        n.Relayout();
    }
    InvalidateRect(n.hwnd, nullptr, FALSE);
}

bool Image::Empty() const {
    return static_cast<const ImageNative&>(native()).bgr.empty();
}

}  // namespace ui
