#pragma once
// The check-strip skin of the tests: its check box and radio glyphs are
// single images whose values leave ImageCount at 0, each one frame the
// width of its whole strip, in two colours side by side (so a glyph cut
// into three frames shows). It has no "BOXGRAYED" and no "RADIOCHECKED".
#include <filesystem>

namespace skingen::checkstrip {

inline constexpr int kGlyphWidth = 12, kGlyphHeight = 14;
inline constexpr int kLeftPart = 6;  // columns in the glyph's left colour

// Colours 0xRRGGBB.
inline constexpr unsigned kFormColour = 0xE0DCD4;
inline constexpr unsigned kCheckBoxColour = 0xC8C0A0;  // section "CHECKBOX"

struct TCheckGlyph {
  const char* name;
  unsigned left, right;
};
inline constexpr TCheckGlyph kGlyphs[] = {
    {"BOXUNCHECKED", 0x20E020, 0x2020E0},
    {"BOXCHECKED", 0x10F010, 0xF01010},
    {"RADIOUNCHECKED", 0x50B050, 0xB050B0},
};

// Writes "Options.dat" and its master bitmap into the folder.
void GenerateCheckStripSkin(const std::filesystem::path& folder);

}  // namespace skingen::checkstrip
