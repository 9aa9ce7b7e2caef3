// The entry routine: sets the application title, makes the game window (the main window), then
// runs the game until the game window closes.
#include "application.h"
#include "knb.h"

int main() {
    if (!ui::Application::HasDisplay()) {
        return 1;
    }
    ui::Application application;
    application.SetTitle(QStringLiteral("Камень, ножницы, бумага"));
    application.CreateForm(KaNoBu);
    return application.Run();
}
