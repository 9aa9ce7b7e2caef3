#include "shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

void ShellExecute(QWidget* owner, const QString& verb, const QString& file,
                  const QString& parameters, const QString& directory, ShowCommand show) {
    // The owner window, parameters, working directory and show command have no counterpart when
    // the desktop opens a link.
    Q_UNUSED(owner);
    Q_UNUSED(parameters);
    Q_UNUSED(directory);
    Q_UNUSED(show);
    if (verb != QLatin1String("open")) {
        return;
    }
    const QUrl url(file, QUrl::StrictMode);
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace ui
