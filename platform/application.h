// The application object: one per process. It runs the desktop's event loop, makes the windows
// in the order the entry routine asks, treats the first window made as the main window, and ends
// the run when the main window closes.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>
#include <memory>
#include <vector>

namespace ui {

class Form;

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // False, with a line on stderr, when no display is there to show windows on.
    static bool HasDisplay();

    // The program's name as the desktop's taskbars and docks show it.
    void SetTitle(const QString& title);

    // The icon of every window, and the name of the desktop entry that describes the program.
    void SetIcon(const QIcon& icon, const QString& desktopEntry);

    // Makes a window of class T into `instance`; the first window made becomes the main window
    // and is shown by Run. The application owns the windows and destroys them at the end.
    template <class T>
    void CreateForm(T*& instance) {
        instance = new T();
        adopt(instance);
    }

    // Shows the main window and dispatches events until the main window closes. Returns the
    // process's exit status.
    int Run();

private:
    void adopt(Form* form);

    // The toolkit gets the program's name and nothing of the real command line.
    int argc_ = 1;
    char* argv_[2];
    QApplication qt_;
    QString title_;
    Form* mainForm_ = nullptr;
    std::unique_ptr<QObject> mainFormWatch_;
    std::vector<std::unique_ptr<Form>> forms_;
};

}  // namespace ui
