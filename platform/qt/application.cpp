// The application object on Qt Widgets.
#include "platform/application.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/qt/native.h"

namespace ui {

namespace {

char programName[] = "kanobu";

// Ends the run when the main window has closed, whatever other windows are still shown, and tells
// when the main window first paints itself.
class MainFormWatch : public QObject {
public:
    using QObject::QObject;

    bool painted = false;
    QEventLoop* firstFrame = nullptr;  // left on the first painting

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible()) {
            QCoreApplication::quit();
        }
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            if (firstFrame != nullptr) {
                firstFrame->quit();  // once this painting is on the screen
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

constexpr int kFirstFrameWaitMs = 500;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

struct ApplicationNative : Application::Native {
    // The toolkit gets the program's name and nothing of the real command line.
    int argc = 1;
    char* argv[2] = {programName, nullptr};
    QApplication qt{argc, argv};
    QString title;
    MainFormWatch mainFormWatch;
};

ApplicationNative& NativeOf(const std::unique_ptr<Application::Native>& native) {
    return static_cast<ApplicationNative&>(*native);
}

}  // namespace

Application::Application() : native_(std::make_unique<ApplicationNative>()) {}

bool Application::HasDisplay() {
    // An explicitly chosen platform other than the desktop's own (offscreen, say) needs none.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool desktopPlatform = platform == nullptr || platform[0] == '\0' ||
                                 std::strncmp(platform, "xcb", 3) == 0 ||
                                 std::strncmp(platform, "wayland", 7) == 0;
    if (!desktopPlatform || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
        return true;
    }
    std::fputs(
        "kanobu: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
        stderr);
    return false;
}

void Application::SetTitle(const std::string& title) {
    NativeOf(native_).title = QString::fromStdString(title);
    if (mainForm_ != nullptr) {
        qt::Widget(*mainForm_)->setWindowIconText(NativeOf(native_).title);
    }
}

void Application::SetEndLine(const std::string&, const std::string&) {
    // The program's end is the end of its windows.
}

void Application::SetIcon(const char* const* xpm, const std::string& desktopEntry) {
    // The 32 x 32 picture alone: every size more goes to the window manager with each window, and
    // desktops that want a larger one find it in the icon theme through the desktop entry.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(QImage(xpm))));
    QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntry));
}

void Application::makeMain(Form& form) {
    QWidget* window = qt::Widget(form);
    window->setWindowIconText(NativeOf(native_).title);
    window->installEventFilter(&NativeOf(native_).mainFormWatch);
}

int Application::Run() {
    if (mainForm_ == nullptr) {
        return 0;
    }
    QWidget* window = qt::Widget(*mainForm_);
    mainForm_->Show();
    MainFormWatch& watch = NativeOf(native_).mainFormWatch;
    if (!watch.painted) {
        // The first frame goes to the screen before the other windows are made; input waits
        // meanwhile. A window that is not painted in time (hidden by another) does not hold up the
        // game.
        QEventLoop firstFrame;
        watch.firstFrame = &firstFrame;
        QTimer::singleShot(kFirstFrameWaitMs, &firstFrame, &QEventLoop::quit);
        firstFrame.exec(QEventLoop::ExcludeUserInputEvents);
        watch.firstFrame = nullptr;
    }
    makeLaterForms();
    if (!window->isVisible()) {
        return 0;  // closed already
    }
    return NativeOf(native_).qt.exec();
}

void Application::ProcessMessages() {
    QCoreApplication::processEvents();
}

}  // namespace ui
