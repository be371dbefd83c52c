#pragma once
// The extended-border skins of the tests: a small form skin (frame, title,
// caption buttons, size grip, user-button glyph) whose title is taller than
// the system's caption and whose frame is narrower than the system's, with
// CENTEROFFSET, BITOP (BIVALIGN 1) and MAXHEIGHT set, and an "EXBORDER"
// mask. In the framed mode (BORDERMODE 0) the mask is a shadow reaching
// kMargin pixels beyond the form; in the plain mode (BORDERMODE 1) it is a
// narrow shadow with the whole frame and the title band in it. The mask's
// outermost corner pixels carry the key colour, so the border window's
// region loses its corners.
#include <filesystem>

namespace skingen::exborder {

inline constexpr int kFrameWidth = 3;    // BORDERWIDTH (the system's sizing frame is wider)
inline constexpr int kTitleHeight = 36;  // TITLEHEIGHT (taller than the system's caption)
inline constexpr int kMaxHeight = 30;    // MAXHEIGHT
inline constexpr int kCenterOffset = 2;  // CENTEROFFSET
inline constexpr int kBiTop = 5;         // BITOP, BIVALIGN 1
inline constexpr int kFormOffset = 3;    // FORMOFFSET: the mask's band under the form's frame
inline constexpr int kAlignOffset = 2;   // ALIGNOFFSET
inline constexpr int kExtShadow = 5;     // EXTSHADOW: the shadow kept on the work area by a snapped form
inline constexpr int kMargin = 20;       // the framed mask's border widths less FORMOFFSET
inline constexpr int kExBorderSize = 64;  // one frame of the framed mask, square
inline constexpr int kCornerKey = 2;      // key pixels along each outer corner edge
inline constexpr int kGripSize = 10;
inline constexpr const char* kExBorderFile = "EXBORDER.BMP";

// The plain mode's mask: FORMOFFSET of shadow, then the frame at the sides
// and bottom and the title at the top (the band the form's title takes).
inline constexpr int kPlainSide = kFormOffset + kFrameWidth;
inline constexpr int kPlainTop = kTitleHeight + kFrameWidth;  // with the shadow above the title
inline constexpr int kPlainWidth = 64, kPlainHeight = 96;

// Colours 0xRRGGBB. The framed mask's outer frame (opaque, its FORMOFFSET
// band next to the form) and black shadow; the plain mask's frame and title.
inline constexpr unsigned kInactiveFrame = 0x707070, kActiveFrame = 0x2060C0;
inline constexpr unsigned kPlainInactive = 0x805030, kPlainActive = 0xA06020;
inline constexpr unsigned kFormColour = 0xD0D8E0, kFormFrame = 0x304050, kTitleColour = 0x3070B0;
inline constexpr unsigned kCloseColour = 0xE02020, kGripColour = 0x10A0A0, kUserButtonColour = 0xA020A0;

enum class TBorderMode { Framed = 0, Plain = 1 };

// Writes "Options.dat", the master bitmap and the mask's picture into the folder.
void GenerateExBorderSkin(const std::filesystem::path& folder, TBorderMode mode);

}  // namespace skingen::exborder
