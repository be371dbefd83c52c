#pragma once
// The translucent skin of the tests: the controls' sections let half of
// what lies behind them show through (TRANSPARENCY and HOTTRANSPARENCY 50),
// their border masks are half opaque with square corners cut away (fully
// transparent), and the panel they are put on carries a vertical gradient,
// so that a control painting the wrong part of its parent shows it. A section with
// contour colours ("OUTLINED") tells text written by the skin's text
// painter from plain text.
#include <filesystem>

namespace skingen::translucent {

inline constexpr int kTransparency = 50;
inline constexpr int kFrames = 3;       // normal, hot, pressed
inline constexpr int kMaskSize = 12;    // border frames are 12 x 12
inline constexpr int kBorderWidth = 3;  // the masks' border widths
inline constexpr int kCornerCut = 2;     // each corner's transparent square
inline constexpr float kBorderOpacity = 0.5f;
inline constexpr int kGlyphSize = 9;    // check boxes and the combo's arrow

// Colours 0xRRGGBB.
inline constexpr unsigned kFormColour = 0xE0DCD4;
inline constexpr unsigned kFontColour = 0x101010;
// The panel's gradient, from its top row to its bottom row.
inline constexpr unsigned kGradientTop = 0x0040FF, kGradientBottom = 0xFF4000;

struct TTranslucentSection {
  const char* name;
  unsigned colour;  // COLOR; HOTCOLOR is colour + 0x101010
  unsigned border;  // BORDERSMASK frame 0 (frame s: border + s); 0 for none
};
inline constexpr TTranslucentSection kSections[] = {
    {"BUTTON", 0x30A030, 0x106010},   {"TABTOP", 0x3090A0, 0x105060},   {"CHECKBOX", 0xA0A030, 0x606010},
    {"EDIT", 0xF0F0F0, 0x404040},     {"COMBOBOX", 0x30A0A0, 0x106060}, {"COMBOBTN", 0xA030A0, 0x601060},
    {"SELECTION", 0x2020A0, 0},       {"GAUGE", 0xA03030, 0x601010},    {"PROGRESSH", 0x20C020, 0},
    {"PROGRESSV", 0x20C021, 0},       {"PANEL_LOW", 0x808080, 0x303030}, {"DRAGBAR", 0x30A0A1, 0x106061},
};

// The section whose text has a contour on its left ("TCLEFT").
inline constexpr unsigned kOutlinedFont = 0x000000, kOutlineColour = 0x00C0FF;

// Check box glyphs of GLOBALINFO, frame 0 (frame s: colour + s).
inline constexpr unsigned kBoxChecked = 0x10F010, kBoxUnchecked = 0x20E020, kBoxGrayed = 0x30D030;
inline constexpr unsigned kComboArrow = 0x802020;  // COMBOBOX's GLYPHMASK

// Writes "Options.dat" and its master bitmap into the folder.
void GenerateTranslucentSkin(const std::filesystem::path& folder);

}  // namespace skingen::translucent
