// What the windows that hold controls (forms and frames) do alike for the controls placed in them:
// their notifications and colours, painting the labels, the mouse over them, and what screen
// readers ask.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/win32/native.h"

namespace ui::win32 {

// Handles a message of a window that holds controls; nothing for the messages it leaves to the
// window's own procedure.
std::optional<LRESULT> HandleContainer(WindowNative& container, UINT message, WPARAM wParam,
                                       LPARAM lParam);

// Paints the controls placed in a window that its window draws (the labels), after its background.
void PaintChildren(const Control& container, HDC dc);

}  // namespace ui::win32
