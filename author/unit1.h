// The author window: a picture, the author line, an e-mail address and a home page that open in
// the desktop's mail program and web browser, the author's town and the year. Esc, a mouse press
// on its background or its close box hide it; the game window's menu shows it again.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

#include "form.h"

namespace ui {
class Bevel;
class Label;
class Picture;
}  // namespace ui

namespace author {
// The author picture as JPEG data.
extern const std::span<const std::uint8_t> kPicture;
// The picture decoded for the screen; a null image when the data cannot be read at all.
QImage DecodePicture(std::span<const std::uint8_t> jpeg);
}  // namespace author

class TForm1 : public ui::Form {
    Q_OBJECT

public:
    TForm1();

    // What the links open: fixed texts of their own, never taken from the captions.
    static const QString kMailLink;
    static const QString kHomePageLink;

    ui::Picture* Image1;
    ui::Label* Label1;
    ui::Label* Label2;  // the e-mail address
    ui::Label* Label3;  // the home page
    ui::Label* Label4;
    ui::Label* Label5;
    ui::Label* Label6;
    ui::Label* Label7;
    ui::Bevel* Bevel1;

    void Label2Click();
    void Label3Click();
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

extern TForm1* Form1;
