// The application object on the DOM. The run waits for the page's events without holding the
// browser up: Run sleeps (Asyncify) until the main window closes, and the page's listeners call
// into the program meanwhile. When the run is over, both windows are gone and the page offers a
// new game.
#include "platform/application.h"

#include <cstdio>

#include "platform/web/native.h"

// The page's side of the run (application.js), each function described there. Three of them wait
// for the page (Asyncify): for the main window's first frame, for the page's later parts, and for
// the main window's end.
extern "C" {
void web_set_title(const char* title);
void web_set_main(int element, int width);
bool web_has_page();
void web_exit_when_done();
void web_hold_focus();
void web_first_frame();
void web_later_parts();
void web_until_end();
void web_show_end(const char* text, const char* newGame);
}

namespace ui {

namespace {

struct ApplicationNative : Application::Native {
    // The windows are gone by now: the page says that the game is over.
    ~ApplicationNative() override {
        if (ended) {
            web_show_end(endText.c_str(), newGame.c_str());
        }
    }
    bool ended = false;
    std::string endText;
    std::string newGame;
};

ApplicationNative& NativeOf(const std::unique_ptr<Application::Native>& native) {
    return static_cast<ApplicationNative&>(*native);
}

}  // namespace

Application::Application() : native_(std::make_unique<ApplicationNative>()) {}

bool Application::HasDisplay() {
    if (web_has_page()) {
        return true;
    }
    std::fputs("kanobu: no page to show the game on\n", stderr);
    return false;
}

void Application::SetTitle(const std::string& title) {
    web_set_title(title.c_str());
}

void Application::SetEndLine(const std::string& text, const std::string& newGame) {
    NativeOf(native_).endText = text;
    NativeOf(native_).newGame = newGame;
}

void Application::SetIcon(const char* const*, const std::string&) {
    // The page names its icon itself.
}

void Application::makeMain(Form& form) {
    web_set_main(web::NativeOf(form).element, web::OuterSizeOf(form).width);
}

int Application::Run() {
    if (mainForm_ == nullptr) {
        return 0;
    }
    web_exit_when_done();
    web_hold_focus();
    mainForm_->Show();
    web_first_frame();
    web_later_parts();
    makeLaterForms();
    if (mainForm_->Visible()) {
        web_until_end();
    }
    NativeOf(native_).ended = true;
    return 0;
}

void Application::ProcessMessages() {
    // The page hands its events over as they come; none wait to be fetched.
}

}  // namespace ui
