// Handing a document or a link to the desktop, which opens it in the user's chosen program.
#pragma once

#include <QString>

class QWidget;

namespace ui {

// How the program that opens the link should show its window. The desktop here starts that
// program as it sees fit and has no use for the value; it is taken and passed along so that a
// caller says what it asks for, and dropped at the desktop's door.
enum class ShowCommand { Hide = 0, ShowNormal = 1 };

// Asks the desktop to carry out `verb` on `file`: for "open", to open the link or document in the
// user's registered program. Nothing is run through a shell. The outcome is not reported: when no
// program can open the link, nothing happens.
void ShellExecute(QWidget* owner, const QString& verb, const QString& file,
                  const QString& parameters, const QString& directory, ShowCommand show);

}  // namespace ui
