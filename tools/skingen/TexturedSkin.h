#pragma once
// The textured skin of the tests: sections whose PATTERN and HOTPATTERN are
// textures with a mask image of their own (opaque, half-transparent and
// transparent pixels), tiled in texture modes 0 and 10, alone, under
// gradients and on a half see-through face; a translucent form section that
// gives its font colour to the controls on it; a title with its own fonts and
// a user title button mask.
#include <filesystem>

namespace skingen::textured {

// The texture tile: columns 0..3 opaque, columns 4..7 half opaque in rows
// 0..2 and transparent below.
inline constexpr int kTileWidth = 8, kTileHeight = 6;
inline constexpr int kOpaqueColumns = 4, kHalfRows = 3;

// Colours 0xRRGGBB.
inline constexpr unsigned kTexture = 0x2040C0, kTextureHalf = 0xC04020;        // PATTERN
inline constexpr unsigned kHotTexture = 0x20A040, kHotTextureHalf = 0xA020A0;  // HOTPATTERN
inline constexpr unsigned kFormColour = 0xD0D8E0, kFormFont = 0x602000, kFormHotFont = 0x804000;
inline constexpr unsigned kFrameColour = 0x303840;
inline constexpr unsigned kTitleColour = 0x405060, kTitleFont = 0xE0E0E0, kTitleHotFont = 0xFFE040;
inline constexpr unsigned kSectionColour = 0xE0E040;  // every textured section's COLOR
inline constexpr unsigned kGradientTop = 0x0000FF, kGradientBottom = 0x00FF00;
inline constexpr int kFormTransparency = 60;
inline constexpr int kTranslucentTransparency = 50;

// The textured sections: texture mode, image and gradient percentages, and
// how far the parent shows through (both states).
struct TTexturedSection {
  const char* name;
  int mode;
  int imagePercent, gradientPercent;
  int transparency = 0;
};
inline constexpr TTexturedSection kTexturedSections[] = {
    {"PATTERNED", 0, 100, 0},       // the texture alone; its hot state: mode 10
    {"PATTERNGRADIENT", 0, 50, 30},  // texture, then the gradient over it, then the colour
    {"PATTERNBLENDED", 0, 40, 60},   // texture and gradient mixed in one pass
    {"PATTERNTEN", 10, 50, 30},      // whole tiles only, over the gradient and colour (hot: mode 0 under them)
    {"PATTERNTENALONE", 10, 100, 0}, // whole tiles only
    {"PATTERNTRANSLUCENT", 10, 100, 0, kTranslucentTransparency},  // whole tiles over a half see-through face
    {"PATTERNTRANSLUCENTZERO", 0, 100, 0, kTranslucentTransparency},  // tiles in it (hot: whole tiles)
};

// Writes "Options.dat" and its master bitmap into the folder.
void GenerateTexturedSkin(const std::filesystem::path& folder);

}  // namespace skingen::textured
