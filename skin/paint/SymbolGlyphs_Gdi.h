#pragma once
// The small glyphs of menus: the caption commands' minimize, maximize,
// restore and close, the check mark, the radio dot and the submenu arrow.
// They come from the system's symbol faces where it has them. A system
// without them (a fresh Wine prefix has no Marlett) gives a text face in
// their place, which would draw the codes as letters ("2 Przywróć"), so the
// glyphs are then drawn as shapes of our own, at the font's size, where the
// character would stand and in the colours its text would take.
#include <cstdint>
#include <string>

#include "skin/paint/TextHelpers_Gdi.h"

namespace classlib {
class TFont;
}

namespace skin::paint {

enum class TSymbolGlyph { Minimize, Maximize, Restore, Close, Check, Radio, SubmenuArrow };

// Puts the glyph's symbol face into the font (style cleared, size kept);
// false when the system has no face that draws it.
bool SelectSymbolFont(classlib::TFont& font, TSymbolGlyph glyph);

// The glyph as PaintSkinText would draw its character in P.R with P.Flags
// (P.Text is not read), in the canvas's font size; the canvas's font is
// left in the symbol face.
void PaintSymbolGlyph(classlib::TCanvas* canvas, TSymbolGlyph glyph, TSkinTextParams p);

// Asks every glyph in this face and character set instead of the library's
// symbol faces (an empty name restores them). A test names a face the system
// lacks in a text character set: the system answers with a text face, as
// one without any symbol face answers for Marlett.
void SetSymbolFaceOverride(const std::wstring& face, std::uint8_t charset);

}  // namespace skin::paint
