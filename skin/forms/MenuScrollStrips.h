#pragma once
// The arrow strips of a scrolling pop-up menu in the skin. The system draws
// them in its own colours after the items; they are drawn again over that:
// the pop-up's background with the skin's scroll arrows, bright where more
// items lie hidden, dim at the end.
#include <windows.h>

#include "classlib/menus/Menus.h"
#include "classlib/graphics/GraphicsTypes.h"
#include "skin/forms/MenuInfo.h"

namespace skin {

class TsSkinManager;

// Notes in Info whether the pop-up in Wnd scrolls, from where the system
// puts the item just drawn (Drawn, in window coordinates) and where it
// stands unscrolled.
void MeasureMenuScrolling(HWND wnd, const classlib::TMenuItem& item, const classlib::TRect& drawn, TacMenuInfo& info);
// Both strips into the window; nothing for a pop-up that does not scroll.
void PaintMenuScrollStrips(HWND wnd, const TacMenuInfo& info, TsSkinManager* manager);
// The top and bottom strip in window coordinates (empty without scrolling).
classlib::TRect MenuScrollStrip(HWND wnd, const TacMenuInfo& info, bool top);

}  // namespace skin
