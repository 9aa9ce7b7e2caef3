// A picture on Qt: a widget that paints its image at its own size.
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/native.h"
#include "platform/qt/support.h"

namespace ui {

namespace {

class PictureWidget : public QWidget {
public:
    using QWidget::QWidget;

    void setImage(const QImage& image) {
        image_ = image;
        // A null image leaves the widget at its last size and only stops the painting.
        if (!image_.isNull()) {
            resize(image_.size());
        }
        // Needed even after resize(), which repaints nothing when the new picture has the old
        // size.
        update();
    }
    const QImage& image() const { return image_; }

protected:
    // Accepted here, a press does not pass on to the parent widget.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void paintEvent(QPaintEvent*) override {
        if (!image_.isNull()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);  // on screens scaled up
            painter.drawImage(0, 0, image_);
        }
    }

private:
    QImage image_;
};

PictureWidget* PictureOf(const Image& image) {
    return static_cast<PictureWidget*>(qt::Widget(image));
}

}  // namespace

Image::Image(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), {}) {
    auto* picture = new PictureWidget(qt::Widget(*parent));
    qt::Place(picture, *this, bounds);
    native_ = std::make_unique<qt::WidgetNative>(picture);
}

void Image::SetPicture(int width, int height, std::span<const std::uint8_t> rgb) {
    // Widened before multiplying, so the product is not computed in int. A 5 by 2 picture needs 30
    // bytes; with fewer, the image becomes null and Empty() returns true.
    const bool whole =
        width > 0 && height > 0 && rgb.size() >= std::size_t(width) * std::size_t(height) * 3;
    // QImage only borrows the caller's bytes, so copy() gives the widget its own. The explicit
    // stride matters because QImage otherwise expects rows padded to four bytes: 16 for a width of
    // 5, not 15.
    PictureOf(*this)->setImage(
        whole ? QImage(rgb.data(), width, height, width * 3, QImage::Format_RGB888).copy()
              : QImage());
}

bool Image::Empty() const {
    return PictureOf(*this)->image().isNull();
}

}  // namespace ui
