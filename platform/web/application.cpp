// The application object on the DOM. The run waits for the page's events without holding the
// browser up: Run sleeps (Asyncify) until the main window closes, and the page's listeners call
// into the program meanwhile. When the run is over, both windows are gone and the page offers a
// new game.
#include "platform/application.h"

#include <emscripten.h>

#include <cstdio>

#include "platform/web/native.h"

// clang-format off
EM_JS(void, web_set_title, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on

// clang-format off
EM_JS(void, web_set_main, (int element), { Module.K.main = element; });
// clang-format on

// When the program's main function has returned after a wait, the page's runtime does not hear of
// it by itself: its status is handed on here, as a main function that never waited hands it on.
// clang-format off
EM_JS(void, web_exit_when_done, (), {
    var K = Module.K;
    if (K.exitWatched) {
        return;
    }
    K.exitWatched = true;
    Promise.resolve().then(function() {
        if (Asyncify.currData) {
            Asyncify.whenDone().then(function(status) {
                try {
                    exit(status);
                } catch (e) {
                    /* The runtime's way out of a program that has exited. */
                    if (!(e instanceof ExitStatus)) {
                        throw e;
                    }
                }
            });
        }
    });
});
// clang-format on

// The focus that the windows shown at the start of the run take is given in their first frame
// (support.cpp).
// clang-format off
EM_JS(void, web_hold_focus, (), {
    Module.K.focusHeld = true;
    Module.K.focusNext = null;
});
// clang-format on

// Until the window's first frame is on the screen, or half a second where frames are held back
// (a page out of sight): the next frame's callback comes once the first has been shown. What the
// program does then no longer holds the first frame up. The held focus is given in the first
// frame's callback, with the layout the frame makes anyway.
// clang-format off
EM_ASYNC_JS(void, web_first_frame, (), {
    var K = Module.K;
    var giveFocus = function() {
        var next = K.focusNext;
        K.focusHeld = false;
        K.focusNext = null;
        if (next && next.isConnected) {
            next.focus({preventScroll : true});
        }
    };
    await new Promise(function(done) {
        requestAnimationFrame(function() {
            giveFocus();
            requestAnimationFrame(function() { setTimeout(done, 0); });
        });
        setTimeout(done, 500);
    });
    giveFocus();
});
// clang-format on

// Until the page's parts that the first frame does without (Module.later, functions that fetch
// them) have come, or failed to.
// clang-format off
EM_ASYNC_JS(void, web_later_parts, (), {
    await Promise.all((Module.later || []).map(function(fetchPart) {
        return fetchPart().catch(function() {});
    }));
});
// clang-format on

// Until the main window closes.
// clang-format off
EM_ASYNC_JS(void, web_until_end, (), {
    await new Promise(function(done) { Module.K.onEnd = done; });
    Module.K.onEnd = null;
});
// clang-format on

// clang-format off
EM_JS(void, web_show_end, (), {
    var line = document.createElement('p');
    line.className = 'k-end';
    line.setAttribute('role', 'status');
    line.appendChild(document.createTextNode('Игра окончена. '));
    var again = document.createElement('a');
    again.href = location.pathname + location.search;
    again.textContent = 'Начать новую игру';
    line.appendChild(again);
    document.body.appendChild(line);
    again.focus();
});
// clang-format on

// clang-format off
EM_JS(bool, web_has_page, (), { return typeof document !== 'undefined'; });
// clang-format on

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
