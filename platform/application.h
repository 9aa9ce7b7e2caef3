// The application object: one per process. It makes the windows in the order the entry routine
// asks, treats the first window made as the main window, runs the desktop's event loop and ends the
// run when the main window closes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"

namespace ui {

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // False, with a line on stderr, when there is no display to show windows on.
    static bool HasDisplay();

    // The program's name as the desktop's taskbar shows it.
    void SetTitle(const std::string& title);

    // The icon of every window, drawn as XPM, and the name of the desktop entry that describes
    // the program. Where the program carries its icon among its own resources, as on Windows, the
    // resource named MAINICON is used and the picture here is not needed.
    void SetIcon(const char* const* xpm, const std::string& desktopEntry);

    // What is left once the run is over, where the program lives on a page that outlasts it, as
    // the web page does: a line of `text` ending in a link, `newGame`, that starts a new game. A
    // desktop program has nothing left and does without.
    void SetEndLine(const std::string& text, const std::string& newGame);

    // Makes a window of class T into `instance`. The first window made becomes the main window:
    // it is made at once and shown by Run. The others, hidden until asked for, are made by Run
    // once the main window's first frame is on the screen and before any input is handled, so the
    // game shows sooner; until then `instance` is null. The application owns the windows and
    // destroys them at the end.
    template <class T>
    void CreateForm(T*& instance) {
        instance = nullptr;
        auto make = [this, &instance] {
            auto form = std::make_unique<T>();
            instance = form.get();
            adopt(std::move(form));
        };
        if (mainForm_ == nullptr) {
            make();
        } else {
            laterForms_.emplace_back(std::move(make));
        }
    }

    // The first window made, whose closing ends the run; null before it is made.
    Form* MainForm() const { return mainForm_; }

    // Shows the main window, makes the other windows and dispatches events until the main window
    // closes. Returns the process's exit status.
    int Run();

    // Dispatches the events that are waiting, then returns.
    void ProcessMessages();

    // The toolkit's side of the application: each implementation derives its own from it.
    struct Native {
        virtual ~Native() = default;
    };

private:
    void adopt(std::unique_ptr<Form> form);
    // Makes the first window made the main window: the one whose closing ends the run.
    void makeMain(Form& form);
    // Makes the windows that wait for the main window's first frame.
    void makeLaterForms();

    std::unique_ptr<Native> native_;
    Form* mainForm_ = nullptr;
    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<std::function<void()>> laterForms_;
};

}  // namespace ui
