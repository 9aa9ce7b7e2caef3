// The application object on the DOM. The run waits for the page's events without holding the
// browser up: Run sleeps (Asyncify) until the main window closes, and the page's listeners call
// into the program meanwhile. When the run is over, both windows are gone and the page offers a
// new game.
#include "platform/application.h"

#include <cstdio>

#include "platform/web/native.h"

// The page's side of the run (library.js).
extern "C" {
void web_set_title(const char* title);
void web_set_main(int element);
bool web_has_page();
// When the program's main function has returned after a wait, the page's runtime does not hear of
// it by itself: its status is handed on, as a main function that never waited hands it on.
void web_exit_when_done();
// The focus that the windows shown at the start of the run take is given in their first frame.
void web_hold_focus();
// Wait (Asyncify): until the window's first frame is on the screen, or half a second where frames
// are held back (a page out of sight); until the page's parts that the first frame does without
// have come, or failed to; until the main window closes.
void web_first_frame();
void web_later_parts();
void web_until_end();
// The line that says the game is over, with a link to a new one.
void web_show_end();
}

namespace ui {

namespace {

struct ApplicationNative : Application::Native {
    // The windows are gone by now: the page says that the game is over.
    ~ApplicationNative() override {
        if (ended) {
            web_show_end();
        }
    }
    bool ended = false;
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

void Application::SetIcon(const char* const*, const std::string&) {
    // The page names its icon itself.
}

void Application::makeMain(Form& form) {
    web_set_main(web::NativeOf(form).element);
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
