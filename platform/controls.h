// The controls the game's layouts are made of, with the desktop behaviour they are expected to
// have: named, placed in pixels, opaque labels that size themselves to their text, push buttons
// that are never default buttons, and fonts in "MS Sans Serif" by character height.
#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

class QPushButton;

namespace ui {

// Makes windows known to screen readers as windows named by their captions, and labels by their
// text, and only while they are shown.
void InstallAccessibility();

// "MS Sans Serif", or where it is missing its substitute, with the given character height in
// pixels.
QFont WindowFont(int pixelHeight, bool bold = false);

// An opaque label on its parent's background that sizes itself to its text whenever the text
// changes, once it is in sight. Screen readers know it by its text while it is shown; a hidden
// label tells them nothing of what it holds.
class Label : public QLabel {
    Q_OBJECT

public:
    Label(QWidget* parent, const QString& name, QPoint pos, const QString& caption);
    Label(QWidget* parent, const QString& name, QPoint pos, const QString& caption,
          const QFont& font, QColor colour = QColor());

    void setCaption(const QString& caption);

signals:
    // A left click: pressed and released over the label.
    void clicked();

protected:
    // Like every control, a label takes the mouse presses made on it; they do not reach the window.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fitText();
    void announceName();

    bool unfitted_ = true;  // made, or its text changed, while out of sight
};

// A picture that takes the size of the image it shows. With no image it shows nothing.
class Picture : public QWidget {
    Q_OBJECT

public:
    Picture(QWidget* parent, const QString& name, const QRect& geometry);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

// An etched, lowered frame outline drawn over what lies beneath it.
class Bevel : public QWidget {
    Q_OBJECT

public:
    Bevel(QWidget* parent, const QString& name, const QRect& geometry);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption);

// An opaque frame with a caption: an etched, lowered outline whose top line the caption breaks.
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    GroupBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
