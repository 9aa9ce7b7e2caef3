// Handing a document or a link to the desktop, which opens it in the user's chosen program.
#pragma once

#include <string>

namespace ui {

class Form;

// How the program that opens the link should show its window. Where the desktop itself decides how
// the opening program shows itself (Linux), it is shown as it always is there: normally.
enum class ShowCommand { Hide = 0, ShowNormal = 1 };

// Asks the desktop to carry out `verb` on `file`: for "open", to open the link or document in the
// user's registered program, shown as `show` says. Nothing is run through a shell. The outcome is
// not reported: when no program can open the link, nothing happens.
void ShellExecute(Form* owner, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& directory, ShowCommand show);

}  // namespace ui
