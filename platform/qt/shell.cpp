// Opening links through the desktop (xdg-open on X11, the portal on Wayland).
#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

void ShellExecute(Form* owner, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& directory, ShowCommand show) {
    // The owner window, parameters, working directory and show command have no counterpart when
    // the desktop opens a link: it starts the program that opens it as it sees fit.
    (void)owner;
    (void)parameters;
    (void)directory;
    (void)show;
    if (verb != "open") {
        return;
    }
    const QUrl url(QString::fromStdString(file), QUrl::StrictMode);
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace ui
