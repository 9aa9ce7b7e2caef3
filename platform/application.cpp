/*
 * Wraps the Qt application object and the list of windows. The first window handed to adopt
 * becomes the main one, gets the stored title and is watched by an event filter; later windows are
 * only stored. Run shows the main window and stays in the event loop until that filter sees it
 * hidden and quits.
 */
#include "application.h"

#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "form.h"

namespace ui {

namespace {

// A writable array, since QApplication takes a char** and needs the arguments valid for its whole
// life.
char programName[] = "kanobu";

// Ends the run when the main window has closed, whatever other windows are still shown.
class MainFormWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Minimising can also send Hide, but a minimised window still counts as visible, so only a
        // real hide or close quits.
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible()) {
            QCoreApplication::quit();
        }
        return QObject::eventFilter(watched, event);
    }
};

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

Application::Application() : argv_{programName, nullptr}, qt_(argc_, argv_) {}

Application::~Application() = default;

bool Application::HasDisplay() {
    // An explicitly chosen platform other than the desktop's own (offscreen, say) needs none.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Prefixes are compared, so "wayland-egl" still needs a display while "offscreen" does not.
    const bool desktopPlatform = platform == nullptr || platform[0] == '\0' ||
                                 std::strncmp(platform, "xcb", 3) == 0 ||
                                 std::strncmp(platform, "wayland", 7) == 0;
    if (!desktopPlatform || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
        return true;
    }
    std::fputs(
        "kanobu: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
        stderr);
    return false;
}

void Application::SetTitle(const QString& title) {
    title_ = title;
    // A title set before the main window exists waits in title_ for adopt.
    if (mainForm_ != nullptr) {
        mainForm_->setWindowIconText(title_);
    }
}

void Application::SetIcon(const QIcon& icon, const QString& desktopEntry) {
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(desktopEntry);
}

void Application::adopt(Form* form) {
    forms_.emplace_back(form);
    if (mainForm_ == nullptr) {
        mainForm_ = form;
        mainForm_->setWindowIconText(title_);
        mainFormWatch_ = std::make_unique<MainFormWatch>();
        mainForm_->installEventFilter(mainFormWatch_.get());
    }
}

int Application::Run() {
    // With no window, nothing would ever end the event loop.
    if (mainForm_ == nullptr) {
        return 0;
    }
    mainForm_->show();
    return qt_.exec();
}

}  // namespace ui
