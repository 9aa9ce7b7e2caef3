// The entry routine: sets the application title and what the page says at the end, asks for the
// author picture's decoder, makes the game window (the main window) and the author window
// (hidden), then runs the game until the game window closes.
#include "app/kanobu.xpm"
#include "author/unit1.h"
#include "game/knb.h"
#include "platform/application.h"
#include "platform/picture.h"

int main() {
    if (!ui::Application::HasDisplay()) {
        return 1;
    }
    ui::Application application;
    application.SetTitle("Камень, ножницы, бумага");
    application.SetIcon(kanobu_xpm, KANOBU_APP_ID);
    application.SetEndLine("Игра окончена. ", "Начать новую игру");
    ui::LoadPictureDecoder();
    application.CreateForm(KaNoBu);
    application.CreateForm(Form1);
    return application.Run();
}
