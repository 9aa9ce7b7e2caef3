#include "game/knb.h"

#include "author/unit1.h"

TKaNoBu* KaNoBu = nullptr;

TKaNoBu::TKaNoBu()
    : Form("KaNoBu", ui::BorderStyle::Dialog, {400, 297}, "Камень,  ножницы,  бумага") {
    const ui::Color green{0, 128, 0};
    const ui::Color red{255, 0, 0};
    const ui::Font score{19, true};

    // The layout, in the order the controls are made: later ones lie over earlier ones, and the
    // buttons take the focus in this order.
    Label1 = new ui::Label(this, "Label1", {176, 16}, "", {16, true, green});
    Label1->Hide();
    Label7 = new ui::Label(this, "Label7", {16, 16}, "Выбор компьютера :", {13, true, green});
    Label8 = new ui::Label(this, "Label8", {16, 64}, "", {16, true, red});
    Kam = new ui::Button(this, "Kam", {256, 80, 75, 25}, knb::MoveName(knb::kRock));
    Nog = new ui::Button(this, "Nog", {256, 124, 75, 25}, knb::MoveName(knb::kScissors));
    Bum = new ui::Button(this, "Bum", {256, 168, 75, 25}, knb::MoveName(knb::kPaper));
    GroupBox1 = new ui::GroupBox(this, "GroupBox1", {24, 136, 137, 105}, "Счет :");
    Label2 = new ui::Label(GroupBox1, "Label2", {16, 80}, "Игрок");
    Label3 = new ui::Label(GroupBox1, "Label3", {64, 80}, "Компьютер");
    Label4 = new ui::Label(GroupBox1, "Label4", {16, 32}, "0", score);
    Label5 = new ui::Label(GroupBox1, "Label5", {56, 32}, ":", score);
    Label6 = new ui::Label(GroupBox1, "Label6", {80, 32}, "0", score);
    Play = new ui::Button(this, "Play", {168, 256, 105, 25}, "Начать игру");
    Button1 = new ui::Button(this, "Button1", {296, 256, 75, 25}, "Выход");
    EnableMoves(false);
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    N1 = PopupMenu1->Add("N1", "Автор программы");
    SetPopupMenu(PopupMenu1);

    Button1->OnClick = [this] { Button1Click(); };
    Play->OnClick = [this] { PlayClick(); };
    Kam->OnClick = [this] { KamClick(); };
    Nog->OnClick = [this] { NogClick(); };
    Bum->OnClick = [this] { BumClick(); };
    N1->OnClick = [this] { N1Click(); };
    FormCreate();
}

void TKaNoBu::FormCreate() {
    knb::ResetScores();
}

void TKaNoBu::Button1Click() {
    Close();
}

void TKaNoBu::PlayClick() {
    // The drawn move is written and hidden before anything is painted again.
    Label1->SetCaption(knb::MoveName(knb::StartRound()));
    EnableMoves(true);
    // The focus goes on before the button that had it is disabled: it never rests on another
    // button on the way, which a screen reader would say.
    if (Play->Focused()) {
        Kam->SetFocus();
    }
    Play->SetEnabled(false);
    Label1->Hide();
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
    Label8->SetCaption(knb::OutcomeMessage(outcome));
    if (outcome == knb::Outcome::PlayerWins) {
        Label4->SetCaption(knb::ScoreText(knb::PlayerScore));
    } else if (outcome == knb::Outcome::CompWins) {
        Label6->SetCaption(knb::ScoreText(knb::CompScore));
    }
    Play->SetEnabled(true);
    Play->SetCaption("Продолжить игру");
    if (Kam->Focused() || Nog->Focused() || Bum->Focused()) {
        Play->SetFocus();  // before the moves are disabled, as in PlayClick
    }
    EnableMoves(false);
    Label1->Show();
    // What a screen reader tells of the round, the focus staying where it is.
    Label8->Announce(Label7->Caption() + " " + Label1->Caption() + ". " + Label8->Caption() +
                     ". Счет " + Label4->Caption() + " : " + Label6->Caption());
}

void TKaNoBu::N1Click() {
    if (Form1 != nullptr) {
        Form1->Show();
        Form1->BringToFront();
    }
}

void TKaNoBu::EnableMoves(bool enabled) {
    Kam->SetEnabled(enabled);
    Nog->SetEnabled(enabled);
    Bum->SetEnabled(enabled);
}
