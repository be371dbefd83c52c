#pragma once
// The caption glyphs a window's own skin section may give when the skin's
// GLOBALINFO has none (a minimized or maximized window's buttons).
#include <string_view>

#include "skin/manager/sSkinManager.h"

namespace skin {

// GLOBALINFO's mask NAME, else the one of the window's own section (its
// index and name); -1 when neither has it.
int TitleGlyphMask(const TsSkinManager* manager, int sectionIndex, std::wstring_view section, std::wstring_view name);

}  // namespace skin
