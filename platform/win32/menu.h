// The popup menu on Win32, as the form that opens it and chooses its items sees it.
#pragma once

#include <windows.h>

#include "platform/controls.h"

namespace ui::win32 {

// The system's menu behind a popup menu, and the command an item sends its form.
HMENU MenuOf(const PopupMenu& menu);
UINT CommandOf(const MenuItem& item);

}  // namespace ui::win32
