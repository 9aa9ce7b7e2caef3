// Opening links from the page: a mail link in the user's mail program, any other link in a new tab
// of the browser that knows nothing of the game's page (noopener).
#include "platform/shell.h"

// The page's side (shell.js), described there.
extern "C" void web_open_link(const char* file);

namespace ui {

void ShellExecute(Form* owner, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& directory, ShowCommand show) {
    // The owner window, parameters, working directory and show command have no counterpart when
    // the browser opens a link.
    (void)owner;
    (void)parameters;
    (void)directory;
    (void)show;
    if (verb == "open") {
        web_open_link(file.c_str());
    }
}

}  // namespace ui
