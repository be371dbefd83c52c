#pragma once
// The caption skin of the tests: a form skin whose title glows while
// active (an inactive title has a glow colour but no glow size), whose "CAPTION" item lies
// behind the caption text in its own colours and whose form section carries
// a "TITLEBAR" mask for the top right of the title. Forms and dialogs are
// painted with it side by side, so both take their title from "FORMTITLE"
// (the skin has no "DIALOGTITLE").
#include <filesystem>

namespace skingen::caption {

inline constexpr int kFrameWidth = 4;  // BORDERWIDTH and the border masks' widths
inline constexpr int kTitleBarWidth = 24, kTitleBarHeight = 12, kTitleBarBorder = 3;

// Colours 0xRRGGBB.
inline constexpr unsigned kFormColour = 0xD8D8D0, kFrameColour = 0x404850;
inline constexpr unsigned kTitleColour = 0x305080, kTitleHotColour = 0x2060B0;
inline constexpr unsigned kTitleFont = 0xF0F0F0, kTitleHotFont = 0xFFFFFF;
inline constexpr unsigned kCaptionColour = 0x806040, kCaptionHotColour = 0xB08020;
inline constexpr int kHotGlowSize = 4, kGlowSize = 0;
inline constexpr unsigned kHotGlowColour = 0x00FF40, kGlowColour = 0xFF4000;
// TITLEBAR frame s has colour kTitleBarColour + s (the title shows frame 1).
inline constexpr unsigned kTitleBarColour = 0xC000C0;

// Writes "Options.dat" and its master bitmap into the folder.
void GenerateCaptionSkin(const std::filesystem::path& folder);

}  // namespace skingen::caption
