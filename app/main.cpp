// The entry routine: sets the application title, makes the game window (the main window) and the
// author window (hidden), then runs the game until the game window closes.
#include "application.h"
#include "icon.h"
#include "knb.h"
#include "unit1.h"

int main() {
    if (!ui::Application::HasDisplay()) {
        return 1;
    }
    ui::Application application;
    application.SetTitle(QStringLiteral("Камень, ножницы, бумага"));
    application.SetIcon(app::Icon(), QStringLiteral(KANOBU_APP_ID));
    application.CreateForm(KaNoBu);
    application.CreateForm(Form1);
    return application.Run();
}
