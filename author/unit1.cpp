#include "author/unit1.h"

#include "platform/picture.h"
#include "platform/shell.h"

TForm1* Form1 = nullptr;

const std::string TForm1::kMailLink = "mailto:kelmar@example.org";
const std::string TForm1::kHomePageLink = "http://kelmar.example.net";

TForm1::TForm1() : Form("Form1", ui::BorderStyle::ToolWindow, {396, 206}, "Автор программы ") {
    const ui::Font text{13, false};
    const ui::Font link{13, false, {0, 0, 255}};

    // The layout, in the order the members are made and drawn: the frame over the picture.
    Image1 = new ui::Image(this, "Image1", {12, 24, 100, 129});
    LoadPicture(author::kPicture);
    Label1 = new ui::Label(this, "Label1", {128, 32}, "Автор  : Кельмар", text);
    Label2 = new ui::Label(this, "Label2", {184, 64}, " Kelmar@Example.org", link);
    Label3 = new ui::Label(this, "Label3", {208, 96}, " http://Kelmar.Example.net ", link);
    Label4 = new ui::Label(this, "Label4", {160, 144}, "г.Томск", {13, true});
    Label5 = new ui::Label(this, "Label5", {176, 168}, "2001 г.", {16, false});
    Label6 = new ui::Label(this, "Label6", {128, 64}, "E-mail :", text);
    Label7 = new ui::Label(this, "Label7", {128, 96}, "Home Page :", text);
    Bevel1 = new ui::Bevel(this, "Bevel1", {10, 24, 105, 129});
    Label2->SetCursor(ui::Cursor::HandPoint);
    Label3->SetCursor(ui::Cursor::HandPoint);

    Label2->OnClick = [this] { Label2Click(); };
    Label3->OnClick = [this] { Label3Click(); };
    OnMouseDown = [this](ui::MouseButton button, ui::ShiftState shift, ui::Point at) {
        FormMouseDown(button, shift, at);
    };
    OnKeyDown = [this](ui::KeyCode key, ui::ShiftState shift) { FormKeyDown(key, shift); };
}

void TForm1::LoadPicture(std::span<const std::uint8_t> jpeg) {
    const std::optional<ui::RgbImage> picture = ui::DecodeJpeg(jpeg);
    if (picture) {
        Image1->SetPicture(picture->width, picture->height, picture->rgb);
    } else {
        Image1->SetPicture(0, 0, {});
    }
}

// The links open in programs shown as usual. Asked to hide, a mail program may start with no window
// at all, and the click would seem to do nothing.
void TForm1::Label2Click() {
    ui::ShellExecute(this, "open", kMailLink, "", "", ui::ShowCommand::ShowNormal);
}

void TForm1::Label3Click() {
    ui::ShellExecute(this, "open", kHomePageLink, "", "", ui::ShowCommand::ShowNormal);
}

void TForm1::FormMouseDown(ui::MouseButton, ui::ShiftState, ui::Point) {
    Close();
}

void TForm1::FormKeyDown(ui::KeyCode key, ui::ShiftState) {
    if (key == ui::kKeyEscape) {
        Close();
    }
}
