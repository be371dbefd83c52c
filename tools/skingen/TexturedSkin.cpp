/*
 * Builds the textured test skin and writes it to a folder. Globals and title buttons come from the
 * shared test helpers. FORM gets its colours, a transparency and a bordered frame mask. Each
 * kTexturedSections entry then gets normal and hot keys and two tiled textures, one for each
 * state. After the atlas is packed, each mask entry is written back as an option key, and
 * WriteSkinFolder saves both the options and the atlas.
 */
#include "tools/skingen/TexturedSkin.h"

#include "tools/skingen/MaskAtlas.h"
#include "tools/skingen/OptionsFile.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/SkinSections.h"
#include "tools/skingen/TestSkinBase.h"

namespace skingen::textured {

namespace {

// The frame index is ignored. The first kOpaqueColumns columns are filled at full height with the
// opaque colour. The remaining columns, up to kTileWidth, are filled only in the top kHalfRows
// rows, with the half colour at 0.5.
TFramePainter Tile(unsigned opaque, unsigned half) {
  return [=](TLayer& layer, int) {
    layer.Fill(RoundRect(0, 0, kOpaqueColumns, kTileHeight, 0), Rgb(opaque));
    layer.Fill(RoundRect(kOpaqueColumns, 0, kTileWidth, kHalfRows, 0), Rgb(half, 0.5f));
  };
}

// Fills the whole width by height with the colour plus the frame index, so neighbouring frames
// differ by one.
TFramePainter Flat(unsigned colour, int width, int height) {
  return [=](TLayer& layer, int frame) {
    layer.Fill(RoundRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0),
               Rgb(colour + static_cast<unsigned>(frame)));
  };
}

// The background stays the same in both states; only the font colour changes on hover.
void Colours(TOptionsFile& options, const char* name, unsigned colour, unsigned font, unsigned hotFont) {
  options.Set(name, "STATES", 2);
  options.Set(name, "COLOR", SkinColour(colour));
  options.Set(name, "HOTCOLOR", SkinColour(colour));
  options.Set(name, "FONTCOLOR", SkinColour(font));
  options.Set(name, "HOTFONTCOLOR", SkinColour(hotFont));
}

}  // namespace

void GenerateTexturedSkin(const std::filesystem::path& folder) {
  TOptionsFile options;
  TMaskAtlas atlas(128);
  SetTestSkinGlobals(options, "Textured skin for tests", kFormColour, 4);
  AddTestTitleButtons(atlas, 0xE02020);
  atlas.AddGlyph("GLOBALINFO", "TITLEBUTTON", 20, 16, 3, Flat(0x606870, 20, 16));

  Colours(options, "FORM", kFormColour, kFormFont, kFormHotFont);
  options.Set("FORM", "TRANSPARENCY", kFormTransparency);
  options.Set("FORM", "HOTTRANSPARENCY", kFormTransparency);
  options.Set("FORM", "GIVEOWNFONT", 1);
  atlas.AddBorder("FORM", "BORDERSMASK", 12, 12, 2, TBorderWidths{4, 4, 4, 4}, 0, Flat(kFrameColour, 12, 12));
  Colours(options, "FORMTITLE", kTitleColour, kTitleFont, kTitleHotFont);

  // Built once and written only for sections whose gradientPercent is nonzero.
  const std::string gradient = SkinColour(kGradientTop) + ";" + SkinColour(kGradientBottom) + ";100;0;0";
  for (const TTexturedSection& s : kTexturedSections) {
    options.Set(s.name, "STATES", 2);
    options.Set(s.name, "COLOR", SkinColour(kSectionColour));
    options.Set(s.name, "HOTCOLOR", SkinColour(kSectionColour));
    // The empty prefix writes the normal key and "HOT" writes its hot twin, for example
    // TRANSPARENCY and then HOTTRANSPARENCY. A zero transparency writes neither.
    for (const char* prefix : {"", "HOT"}) {
      const std::string p = prefix;
      if (s.transparency) options.Set(s.name, p + "TRANSPARENCY", s.transparency);
      options.Set(s.name, p + "IMAGEPERCENT", s.imagePercent);
      options.Set(s.name, p + "GRADIENTPERCENT", s.gradientPercent);
      if (s.gradientPercent) options.Set(s.name, p + "GRADIENTDATA", gradient);
    }
    atlas.AddTexture(s.name, "PATTERN", kTileWidth, kTileHeight, s.mode, Tile(kTexture, kTextureHalf));
    // The hot texture keeps the tile and changes the colours, in the other mode.
    atlas.AddTexture(s.name, "HOTPATTERN", kTileWidth, kTileHeight, s.mode == 0 ? 10 : 0,
                     Tile(kHotTexture, kHotTextureHalf));
  }
  // The mask keys below are written from the atlas entries only after packing.
  atlas.Pack();
  for (const TMaskEntry& e : atlas.Entries()) options.Set(e.section, e.key, MaskValue(e));
  WriteSkinFolder(folder, options, atlas);
}

}  // namespace skingen::textured
