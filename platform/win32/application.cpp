// The application object on the Win32 API: a hidden window of its own that carries the program's
// taskbar button under the application's title and owns the forms, and the message loop.
#include "application.h"

#include <windows.h>
// After windows.h:
#include <imm.h>

#include "native.h"

namespace ui {

using namespace win32;

namespace {

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE && mainForm != nullptr) {  // the taskbar button's Close
        mainForm->Close();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Dispatch(MSG& msg) {
    if (!PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

struct Application::Native {};

Application::Application() : native_(std::make_unique<Native>()) {
    // Nothing is typed anywhere in the game: an input method would only stand between the player's
    // keys and the buttons. Without one the thread has no input method window either, which Wine
    // makes at the first focus, some 10 ms of the start-up. Turned off before the thread's first
    // top-level window is made, as it must be.
    ImmDisableIME(0);
    RegisterClasses();
    RegisterWindowClass(L"TApplication", ApplicationProc, nullptr, true);
    // No size: it never shows itself, only its taskbar button does.
    applicationWindow = CreateWindowExW(0, L"TApplication", L"",
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                        0, 0, nullptr, nullptr, Instance(), nullptr);
}

Application::~Application() {
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    mainForm = nullptr;
    DestroyWindow(applicationWindow);
    applicationWindow = nullptr;
}

bool Application::HasDisplay() {
    return true;  // a Windows desktop always has one
}

void Application::SetTitle(const std::string& title) {
    SetWindowTextW(applicationWindow, Wide(title).c_str());
}

void Application::SetIcon(const char* const*, const std::string&) {
    // The icon is the resource MAINICON, which every window class of the program carries.
}

void Application::adopt(std::unique_ptr<Form> form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
        mainForm = mainForm_;
    }
    forms_.push_back(std::move(form));
}

int Application::Run() {
    if (mainForm_ == nullptr) {
        return 0;
    }
    HWND window = mainForm_->native().hwnd;
    mainForm_->Show();
    SetForegroundWindow(window);
    // The first frame is painted at once, before the taskbar button and the other windows are made.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ShowWindow(applicationWindow, SW_SHOWNOACTIVATE);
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
