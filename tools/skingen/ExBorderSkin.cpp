#include "tools/skingen/ExBorderSkin.h"

#include <algorithm>
#include <string>

#include "bitmap/Bmp32.h"
#include "tools/skingen/MaskAtlas.h"
#include "tools/skingen/OptionsFile.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/SkinSections.h"
#include "tools/skingen/TestSkinBase.h"

namespace skingen::exborder {

namespace {

constexpr int kBorderWidth = kMargin + kFormOffset;  // the framed mask's border widths
constexpr std::uint32_t kKey = 0x00FF00FF;

bool KeyCorner(int x, int y, int width, int height) {
  const bool cornerX = x < kCornerKey || x >= width - kCornerKey, cornerY = y < kCornerKey || y >= height - kCornerKey;
  return cornerX && cornerY;
}

// One pixel of a frame of the framed mask: key at the outermost corners,
// the shadow's alpha rising from 0 at the edge, the opaque frame band, and
// a transparent centre (the form covers it).
std::uint32_t FramedPixel(int x, int y, unsigned frame) {
  const int s = kExBorderSize;
  const int edge = std::min({x, y, s - 1 - x, s - 1 - y});
  if (KeyCorner(x, y, s, s)) return kKey;
  if (edge < kMargin) return static_cast<std::uint32_t>(8 * edge) << 24;
  if (edge < kBorderWidth) return 0xFF000000u | frame;
  return 0;
}

// One pixel of the plain mask: the shadow FORMOFFSET wide, then the frame
// at the sides and bottom and the title band at the top; transparent inside.
std::uint32_t PlainPixel(int x, int y, unsigned colour) {
  const int w = kPlainWidth, h = kPlainHeight;
  if (KeyCorner(x, y, w, h)) return kKey;
  const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (edge < kFormOffset) return static_cast<std::uint32_t>(60 * (edge + 1)) << 24;
  if (y < kPlainTop || x < kPlainSide || x >= w - kPlainSide || y >= h - kPlainSide) return 0xFF000000u | colour;
  return 0;
}

std::string FileMask(int left, int top, int right, int bottom) {
  // Two frames, no mask rows, a border mask, its widths, sides stretched.
  return std::string("!") + kExBorderFile + "!2!0!0!" + std::to_string(left) + "!" + std::to_string(top) + "!" +
         std::to_string(right) + "!" + std::to_string(bottom) + "!1";
}

TFramePainter Flat(unsigned colour, int width, int height) {
  return [=](TLayer& layer, int) {
    layer.Fill(RoundRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0), Rgb(colour));
  };
}

}  // namespace

void GenerateExBorderSkin(const std::filesystem::path& folder, TBorderMode mode) {
  const bool plain = mode == TBorderMode::Plain;
  TOptionsFile options;
  TMaskAtlas atlas(128);
  const char* g = "GLOBALINFO";
  SetTestSkinGlobals(options, plain ? "Plain extended-border skin for tests" : "Extended-border skin for tests",
                     kFormColour, kFrameWidth);
  options.Set(g, "TITLEHEIGHT", kTitleHeight);
  options.Set(g, "MAXHEIGHT", kMaxHeight);
  options.Set(g, "CENTEROFFSET", kCenterOffset);
  options.Set(g, "BIVALIGN", 1);
  options.Set(g, "BITOP", kBiTop);
  options.Set(g, "FORMOFFSET", kFormOffset);
  options.Set(g, "ALIGNOFFSET", kAlignOffset);
  options.Set(g, "EXTSHADOW", kExtShadow);
  options.Set(g, "BORDERMODE", plain ? 1 : 0);
  options.Set(g, "AEROBLUR", 1);
  options.Set(g, "EXBORDER", plain ? FileMask(kPlainSide, kPlainTop, kPlainSide, kPlainSide)
                                   : FileMask(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth));
  AddTestTitleButtons(atlas, kCloseColour);
  atlas.AddGlyph(g, "GRIPIMAGE", kGripSize, kGripSize, 1, Flat(kGripColour, kGripSize, kGripSize));
  atlas.AddGlyph(g, "TITLEBUTTON", 14, 14, 3, Flat(kUserButtonColour, 14, 14));
  options.Set("FORM", "STATES", 2);
  options.Set("FORM", "COLOR", SkinColour(kFormColour));
  options.Set("FORM", "HOTCOLOR", SkinColour(kFormColour));
  options.Set("FORM", "FONTCOLOR", SkinColour(0));
  atlas.AddBorder("FORM", "BORDERSMASK", 12, 12, 2, {kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth}, 0,
                  [](TLayer& layer, int) {
                    // The top-left pixel is the key: the form's region loses it.
                    layer.Fill(Subtract(RoundRect(0, 0, 12, 12, 0), RoundRect(0, 0, 1, 1, 0)), Rgb(kFormFrame));
                  });
  options.Set("FORMTITLE", "STATES", 2);
  options.Set("FORMTITLE", "COLOR", SkinColour(kTitleColour));
  options.Set("FORMTITLE", "HOTCOLOR", SkinColour(kTitleColour));
  options.Set("FORMTITLE", "FONTCOLOR", SkinColour(0xFFFFFF));
  options.Set("FORMTITLE", "HOTFONTCOLOR", SkinColour(0xFFFFFF));
  atlas.Pack();
  for (const TMaskEntry& e : atlas.Entries()) options.Set(e.section, e.key, MaskValue(e));
  WriteSkinFolder(folder, options, atlas);

  bmp32::TCustomBitmap32 picture;
  const int w = plain ? kPlainWidth : kExBorderSize, h = plain ? kPlainHeight : kExBorderSize;
  picture.SetSize(2 * w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 2 * w; ++x) {
      const bool active = x >= w;
      picture.SetPixel(x, y, plain ? PlainPixel(x % w, y, active ? kPlainActive : kPlainInactive)
                                   : FramedPixel(x % w, y, active ? kActiveFrame : kInactiveFrame));
    }
  picture.SaveToFile((folder / kExBorderFile).wstring(), true);
}

}  // namespace skingen::exborder
