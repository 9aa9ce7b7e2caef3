#include "unit1.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "controls.h"
#include "jpeg_picture.h"
#include "shell.h"

TForm1* Form1 = nullptr;

const QString TForm1::kMailLink = QStringLiteral("mailto:kelmar@example.org");
const QString TForm1::kHomePageLink = QStringLiteral("http://kelmar.example.net");

QImage author::DecodePicture(std::span<const std::uint8_t> jpeg) {
    const std::optional<RgbImage> decoded = DecodeJpeg(jpeg);
    if (!decoded) {
        return {};
    }
    return QImage(decoded->rgb.data(), decoded->width, decoded->height, decoded->width * 3,
                  QImage::Format_RGB888)
        .copy();
}

TForm1::TForm1()
    : Form(ui::BorderStyle::ToolWindow, QSize(396, 206), QStringLiteral("Автор программы ")) {
    const QFont text = ui::WindowFont(13);
    const QColor blue(0, 0, 255);

    Image1 = new ui::Picture(this, "Image1", {12, 24, 100, 129});
    Image1->setImage(author::DecodePicture(author::kPicture));
    Label1 = new ui::Label(this, "Label1", {128, 32}, QStringLiteral("Автор  : Кельмар"), text);
    Label2 =
        new ui::Label(this, "Label2", {184, 64}, QStringLiteral(" Kelmar@Example.org"), text, blue);
    Label3 = new ui::Label(this, "Label3", {208, 96}, QStringLiteral(" http://Kelmar.Example.net "),
                           text, blue);
    Label4 = new ui::Label(this, "Label4", {160, 144}, QStringLiteral("г.Томск"),
                           ui::WindowFont(13, true));
    Label5 =
        new ui::Label(this, "Label5", {176, 168}, QStringLiteral("2001 г."), ui::WindowFont(16));
    Label6 = new ui::Label(this, "Label6", {128, 64}, QStringLiteral("E-mail :"), text);
    Label7 = new ui::Label(this, "Label7", {128, 96}, QStringLiteral("Home Page :"), text);
    Bevel1 = new ui::Bevel(this, "Bevel1", {10, 24, 105, 129});

    Label2->setCursor(Qt::PointingHandCursor);
    Label3->setCursor(Qt::PointingHandCursor);
    connect(Label2, &ui::Label::clicked, this, &TForm1::Label2Click);
    connect(Label3, &ui::Label::clicked, this, &TForm1::Label3Click);
}

void TForm1::Label2Click() {
    ui::ShellExecute(this, QStringLiteral("open"), kMailLink, {}, {}, ui::ShowCommand::Hide);
}

void TForm1::Label3Click() {
    ui::ShellExecute(this, QStringLiteral("open"), kHomePageLink, {}, {}, ui::ShowCommand::Hide);
}

void TForm1::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    close();
}

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape) {
        close();
    }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key(), event->modifiers());
    Form::keyPressEvent(event);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}
