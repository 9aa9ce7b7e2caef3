// The application on Win32, as its forms see it.
#pragma once

#include <windows.h>

#include "platform/form.h"

namespace ui::win32 {

// The application's hidden window, which carries the program's taskbar button and owns the forms.
HWND ApplicationWindow();
// The application's main window: the form whose closing ends the run; null before there is one.
Form* MainForm();

}  // namespace ui::win32
