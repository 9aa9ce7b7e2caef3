#include "knb.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "controls.h"
#include "unit1.h"

TKaNoBu* KaNoBu = nullptr;

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

TKaNoBu::TKaNoBu()
    : Form(ui::BorderStyle::Dialog, QSize(400, 297), QStringLiteral("Камень,  ножницы,  бумага")) {
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    const QFont score = ui::WindowFont(19, true);

    Label1 = new ui::Label(this, "Label1", {176, 16}, {}, ui::WindowFont(16, true), green);
    Label1->hide();
    Label7 = new ui::Label(this, "Label7", {16, 16}, QStringLiteral("Выбор компьютера :"),
                           ui::WindowFont(13, true), green);
    Label8 = new ui::Label(this, "Label8", {16, 64}, {}, ui::WindowFont(16, true), red);
    Kam = ui::MakeButton(this, "Kam", {256, 80, 75, 25}, Text(knb::MoveName(knb::kRock)));
    Nog = ui::MakeButton(this, "Nog", {256, 124, 75, 25}, Text(knb::MoveName(knb::kScissors)));
    Bum = ui::MakeButton(this, "Bum", {256, 168, 75, 25}, Text(knb::MoveName(knb::kPaper)));
    GroupBox1 = new ui::GroupBox(this, "GroupBox1", {24, 136, 137, 105}, QStringLiteral("Счет :"));
    Label2 = new ui::Label(GroupBox1, "Label2", {16, 80}, QStringLiteral("Игрок"));
    Label3 = new ui::Label(GroupBox1, "Label3", {64, 80}, QStringLiteral("Компьютер"));
    Label4 = new ui::Label(GroupBox1, "Label4", {16, 32}, QStringLiteral("0"), score);
    Label5 = new ui::Label(GroupBox1, "Label5", {56, 32}, QStringLiteral(":"), score);
    Label6 = new ui::Label(GroupBox1, "Label6", {80, 32}, QStringLiteral("0"), score);
    Play = ui::MakeButton(this, "Play", {168, 256, 105, 25}, QStringLiteral("Начать игру"));
    Button1 = ui::MakeButton(this, "Button1", {296, 256, 75, 25}, QStringLiteral("Выход"));
    EnableMoves(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("Автор программы"));
    N1->setObjectName("N1");
    setPopupMenu(PopupMenu1);

    connect(Button1, &QPushButton::clicked, this, &TKaNoBu::Button1Click);
    connect(Play, &QPushButton::clicked, this, &TKaNoBu::PlayClick);
    connect(Kam, &QPushButton::clicked, this, &TKaNoBu::KamClick);
    connect(Nog, &QPushButton::clicked, this, &TKaNoBu::NogClick);
    connect(Bum, &QPushButton::clicked, this, &TKaNoBu::BumClick);
    connect(N1, &QAction::triggered, this, &TKaNoBu::N1Click);
    FormCreate();
}

void TKaNoBu::FormCreate() {
    knb::ResetScores();
}

void TKaNoBu::Button1Click() {
    close();
}

void TKaNoBu::PlayClick() {
    // The drawn move is written and hidden before anything is painted again.
    Label1->setCaption(Text(knb::MoveName(knb::StartRound())));
    EnableMoves(true);
    const bool hadFocus = focusWidget() == Play;
    Play->setEnabled(false);
    if (hadFocus) {
        Kam->setFocus();
    }
    Label1->hide();
}

void TKaNoBu::KamClick() {
    PlayerMoves(knb::kRock);
}

void TKaNoBu::NogClick() {
    PlayerMoves(knb::kScissors);
}

void TKaNoBu::BumClick() {
    PlayerMoves(knb::kPaper);
}

void TKaNoBu::PlayerMoves(knb::MoveCode move) {
    const knb::Outcome outcome = knb::PlayMove(move);
    Label8->setCaption(Text(knb::OutcomeMessage(outcome)));
    if (outcome == knb::Outcome::PlayerWins) {
        Label4->setCaption(QString::fromStdString(knb::ScoreText(knb::PlayerScore)));
    } else if (outcome == knb::Outcome::CompWins) {
        Label6->setCaption(QString::fromStdString(knb::ScoreText(knb::CompScore)));
    }
    const QWidget* focused = focusWidget();
    const bool hadFocus = focused == Kam || focused == Nog || focused == Bum;
    EnableMoves(false);
    Play->setEnabled(true);
    Play->setText(QStringLiteral("Продолжить игру"));
    if (hadFocus) {
        Play->setFocus();
    }
    Label1->show();
}

void TKaNoBu::N1Click() {
    if (Form1 != nullptr) {
        Form1->show();
        Form1->raise();
        Form1->activateWindow();
    }
}

void TKaNoBu::EnableMoves(bool enabled) {
    Kam->setEnabled(enabled);
    Nog->setEnabled(enabled);
    Bum->setEnabled(enabled);
}
