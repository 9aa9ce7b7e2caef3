// The game window: the computer's move, the result of the round, the score, the three move
// buttons, the start and exit buttons, and a context menu that opens the author window.
#pragma once

#include "game/rules.h"
#include "platform/form.h"

class TKaNoBu : public ui::Form {
public:
    TKaNoBu();

    // The controls, as the layout names them.
    ui::Button* Kam;
    ui::Button* Nog;
    ui::Button* Bum;
    ui::Label* Label1;  // the computer's move
    ui::GroupBox* GroupBox1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Label* Label4;  // the player's score
    ui::Label* Label5;
    ui::Label* Label6;  // the computer's score
    ui::Button* Play;
    ui::Button* Button1;
    ui::Label* Label7;
    ui::Label* Label8;  // the result of the round
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* N1;

    void Button1Click();
    void PlayClick();
    void KamClick();
    void NogClick();
    void BumClick();
    void FormCreate();
    void N1Click();

private:
    void PlayerMoves(knb::MoveCode move);
    void EnableMoves(bool enabled);
};

extern TKaNoBu* KaNoBu;
