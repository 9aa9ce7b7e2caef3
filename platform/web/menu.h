// The popup menu on the DOM, as its form opens it.
#pragma once

#include "platform/controls.h"

namespace ui::web {

// Opens `menu` at x, y of the page with its first item highlighted, as a desktop menu opens from
// the keyboard too; the element that had the focus gets it back when the menu closes unchosen.
void Popup(const PopupMenu& menu, int x, int y);

}  // namespace ui::web
