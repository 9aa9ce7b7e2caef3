// How the application makes its windows: the main window at once, the others only once the main
// window has been shown, so that the game is on the screen sooner. The same file runs on every
// desktop the game is built for.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>

#include "platform/application.h"

namespace {

struct MainWindow : ui::Form {
    MainWindow() : Form("Main", ui::BorderStyle::Dialog, {200, 100}, "Main") {}
};
MainWindow* mainWindow = nullptr;

// Notes whether the main window was on the screen when it was made, then closes the main window:
// the run ends as soon as it has started.
struct LaterWindow : ui::Form {
    LaterWindow() : Form("Later", ui::BorderStyle::ToolWindow, {100, 50}, "Later") {
        mainWindowShown = mainWindow != nullptr && mainWindow->Visible();
        if (mainWindow != nullptr) {
            mainWindow->Close();
        }
    }
    static inline bool mainWindowShown = false;
};
LaterWindow* laterWindow = nullptr;

}  // namespace

TEST_CASE("the main window is made at once, the others when it is shown") {
    ui::Application application;
    application.CreateForm(mainWindow);
    REQUIRE(mainWindow != nullptr);
    application.CreateForm(laterWindow);
    CHECK(laterWindow == nullptr);
    CHECK_FALSE(mainWindow->Visible());

    CHECK(application.Run() == 0);
    REQUIRE(laterWindow != nullptr);
    CHECK(LaterWindow::mainWindowShown);
    CHECK_FALSE(laterWindow->Visible());
    CHECK_FALSE(mainWindow->Visible());
}
