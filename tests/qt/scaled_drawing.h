// Looking at a window as it is drawn at a scale factor (1, 2 or a fractional one): where a
// control's place falls in device pixels, where its ink is, how large a text is drawn in a font,
// and presses made at device pixels. Shared by the tests of both windows.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>
#include <cmath>
#include <optional>

namespace scaled {

// The scale factor the run sets up (KANOBU_SCALE, 1 without it); a value that is no number is 0,
// which no window has.
inline qreal expected() {
    return qEnvironmentVariable("KANOBU_SCALE", QStringLiteral("1")).toDouble();
}

// How far a drawn edge may be from its exact place: none at a whole factor, a device pixel where
// the layout's pixels fall between the device's.
inline int slack(qreal factor) {
    return factor == std::floor(factor) ? 0 : 1;
}

// A rectangle of the layout in device pixels: from each edge times the factor.
inline QRect toDevice(const QRect& r, qreal factor) {
    const int left = qRound(r.x() * factor), top = qRound(r.y() * factor);
    const int right = qRound((r.x() + r.width()) * factor);
    const int bottom = qRound((r.y() + r.height()) * factor);
    return QRect(left, top, right - left, bottom - top);
}

// Whether a device rectangle is the expected one, each edge within `slack` pixels.
inline bool near(const QRect& actual, const QRect& expected, int slack) {
    return std::abs(actual.left() - expected.left()) <= slack &&
           std::abs(actual.top() - expected.top()) <= slack &&
           std::abs(actual.right() - expected.right()) <= slack &&
           std::abs(actual.bottom() - expected.bottom()) <= slack;
}

inline QString describe(const QRect& r) {
    return QString("(%1, %2 %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The bounding box of the pixels in `area` of `shot` (device pixels) for which `is` holds; a null
// rectangle when there are none.
template <class Predicate>
QRect boxOf(const QImage& shot, const QRect& area, Predicate is) {
    QRect box;
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (is(shot.pixelColor(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Ink: a pixel nearer to the text's colour than to the paper it is drawn on.
inline QRect inkBox(const QImage& shot, const QRect& area, QColor ink, QColor paper) {
    return boxOf(shot, area, [=](QColor c) { return distance(c, ink) < distance(c, paper); });
}

// What is drawn on a background: every pixel of another colour.
inline QRect paintedBox(const QImage& shot, const QRect& area, QColor background) {
    return boxOf(shot, area, [=](QColor c) { return distance(c, background) > 6; });
}

// The size in device pixels of the ink of `text` drawn alone in `font` at the scale factor.
inline QSize inkSize(const QString& text, const QFont& font, qreal factor, QColor ink,
                     QColor paper) {
    const QFontMetrics metrics(font);
    const QSize logical(metrics.horizontalAdvance(text) + 8, metrics.height() + 8);
    QImage image(logical * factor + QSize(2, 2), QImage::Format_RGB32);
    image.setDevicePixelRatio(factor);
    image.fill(paper);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QPoint(4, 4 + metrics.ascent()), text);
    }
    return inkBox(image, image.rect(), ink, paper).size();
}

// Whether two sizes of ink agree, within a device pixel each way.
inline bool sameSize(QSize a, QSize b) {
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

// What is wrong with `text` as drawn in `area` of `shot`, in the layout's font of `pixelHeight`
// (bold or not) at the scale factor: that it is missing, out of `place`, or of another size than
// the same text drawn alone. Empty when nothing is.
inline QString textProblem(const QImage& shot, const QRect& area, const QRect& place,
                           const QString& text, int pixelHeight, bool bold, QColor ink,
                           QColor paper) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    const QRect drawn = inkBox(shot, area, ink, paper);
    if (drawn.isNull()) {
        return QStringLiteral("no text drawn");
    }
    if (!place.contains(drawn)) {
        return QStringLiteral("the text at %1, out of %2").arg(describe(drawn), describe(place));
    }
    const QSize expected = inkSize(text, font, shot.devicePixelRatio(), ink, paper);
    if (!sameSize(drawn.size(), expected)) {
        return QStringLiteral("the text drawn %1 x %2, not %3 x %4 device pixels")
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    return {};
}

// A press or a release of the left button at a device pixel of the window, as the X server hands
// it to Qt: a whole device pixel, which is a fractional place in the window's own pixels at most
// scale factors. (Qt Test's QWindow clicks take whole pixels of the window.)
inline void mouseAt(QWidget* window, QPoint device, QEvent::Type type) {
    static int timestamp = 0;
    timestamp += 1000;  // presses far apart in time: no double clicks
    QWindow* handle = window->windowHandle();
    const QPointF local = QPointF(device) / handle->devicePixelRatio();
    const bool press = type == QEvent::MouseButtonPress;
    qt_handleMouseEvent(handle, local, handle->mapToGlobal(local),
                        press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type, Qt::NoModifier,
                        timestamp);
    QCoreApplication::processEvents();
}

// The widget a press at a device pixel of the window is handed to first; the press is released
// where it was made, or at `releasedAt`.
inline QWidget* pressedAt(QWidget* window, QPoint device, std::optional<QPoint> releasedAt = {}) {
    struct Witness : QObject {
        QWidget* first = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonPress && first == nullptr &&
                watched->isWidgetType()) {
                first = static_cast<QWidget*>(watched);
            }
            return false;
        }
    } witness;
    qApp->installEventFilter(&witness);
    mouseAt(window, device, QEvent::MouseButtonPress);
    qApp->removeEventFilter(&witness);
    mouseAt(window, releasedAt.value_or(device), QEvent::MouseButtonRelease);
    return witness.first;
}

// The inner corners and the centre of a place in device pixels, a pixel in from its edges.
inline QList<QPoint> pointsIn(const QRect& device) {
    const QRect in = device.adjusted(1, 1, -1, -1);
    return {in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight(), in.center()};
}

// The colour drawn at a pixel of the window's own: in the middle of the device pixels it covers.
inline QColor colourAt(const QImage& shot, QPoint logical) {
    const QPointF at = (QPointF(logical) + QPointF(0.5, 0.5)) * shot.devicePixelRatio();
    return shot.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
}

}  // namespace scaled
