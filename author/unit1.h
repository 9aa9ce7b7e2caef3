// The author window: a picture, the author line, an e-mail address and a home page that open in
// the desktop's mail program and web browser, the author's town and the year. Esc, a mouse press
// on its background or its close box hide it; the game window's menu shows it again.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/form.h"

namespace author {
// The author picture as JPEG data.
extern const std::span<const std::uint8_t> kPicture;
}  // namespace author

class TForm1 : public ui::Form {
public:
    TForm1();

    // What the links open: fixed texts of their own, never taken from the captions.
    static const std::string kMailLink;
    static const std::string kHomePageLink;

    ui::Image* Image1;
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
    void FormMouseDown(ui::MouseButton button, ui::ShiftState shift, ui::Point at);
    void FormKeyDown(ui::KeyCode key, ui::ShiftState shift);

    // Shows the picture decoded from JPEG data; data that cannot be read leaves the place empty.
    void LoadPicture(std::span<const std::uint8_t> jpeg);
};

extern TForm1* Form1;
