// The application object on the Win32 API: a hidden window of its own that carries the program's
// taskbar button under the application's title and owns the forms, and the message loop.
#include "platform/application.h"

#include <windows.h>
// After windows.h:
#include <imm.h>

#include "platform/win32/application.h"
#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui {

namespace {

using namespace win32;

// The one application of the process, and its side.
Application* application = nullptr;
struct ApplicationNative;
const ApplicationNative* native = nullptr;

struct ApplicationNative : Application::Native {
    ApplicationNative();
    ~ApplicationNative() override {
        DestroyWindow(window);
        native = nullptr;
        application = nullptr;
    }

    HWND window = nullptr;
};

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {  // the taskbar button's Close
        if (Form* main = MainForm()) {
            main->Close();
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

ApplicationNative::ApplicationNative() {
    // Nothing is typed anywhere in the game: an input method would only stand between the player's
    // keys and the buttons. Without one the thread has no input method window either, which the
    // first focus would otherwise make. Turned off before the thread's first top-level window is
    // made, as it must be.
    ImmDisableIME(0);
    RegisterWindowClass(L"TApplication", ApplicationProc, nullptr, true);
    // No size: it never shows itself, only its taskbar button does.
    window = CreateWindowExW(0, L"TApplication", L"",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                             nullptr, nullptr, Instance(), nullptr);
    native = this;
}

void Dispatch(MSG& msg) {
    if (!PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

namespace win32 {

HWND ApplicationWindow() {
    return native != nullptr ? native->window : nullptr;
}

Form* MainForm() {
    return application != nullptr ? application->MainForm() : nullptr;
}

}  // namespace win32

Application::Application() : native_(std::make_unique<ApplicationNative>()) {
    application = this;
}

bool Application::HasDisplay() {
    return true;  // a Windows desktop always has one
}

void Application::SetTitle(const std::string& title) {
    SetWindowTextW(ApplicationWindow(), Wide(title).c_str());
}

void Application::SetEndLine(const std::string&, const std::string&) {
    // The program's end is the end of its windows.
}

void Application::SetIcon(const char* const*, const std::string&) {
    // The icon is the resource MAINICON, which every window class of the program carries.
}

void Application::makeMain(Form&) {
    // The main form is the application's: its closing ends the run (Form::Close).
}

int Application::Run() {
    if (mainForm_ == nullptr) {
        return 0;
    }
    HWND window = WindowOf(*mainForm_);
    mainForm_->Show();
    SetForegroundWindow(window);
    // The first frame is painted at once, before the taskbar button and the other windows are made.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ShowWindow(ApplicationWindow(), SW_SHOWNOACTIVATE);
    makeLaterForms();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        Dispatch(msg);
    }
    return static_cast<int>(msg.wParam);
}

void Application::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        Dispatch(msg);
    }
}

}  // namespace ui
