/*
 * Builds a marker test skin whose variant can drop whole sections or single masks, add a gradient
 * to dialogs and give distinct global, edit, panel and selection colours. Every glyph and border
 * mask is a solid fill in which frame f adds f to a base colour, so a test can tell frames and
 * masks apart by their pixels. Options are set and masks added to one atlas; the atlas is then
 * packed and each entry's place is stored as its option before the folder is written.
 */
#include "tools/skingen/MarkerSkin.h"

#include <algorithm>
#include <string>

#include "tools/skingen/MaskAtlas.h"
#include "tools/skingen/OptionsFile.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/SkinSections.h"
#include "tools/skingen/TestSkinBase.h"

namespace skingen::marker {

void GenerateMarkerSkin(const std::filesystem::path& folder, const TMarkerVariant& variant) {
  const std::vector<std::string>& without = variant.without;
  // An item counts as left out only when it matches an entry of variant.without exactly, either a
  // section name or "SECTION/KEY".
  const auto left = [&without](const std::string& item) {
    return std::find(without.begin(), without.end(), item) != without.end();
  };
  // kept is false when the section or that one key is listed, so listing "SECTION/GLYPHMASK" keeps
  // the section but drops its glyph mask.
  const auto kept = [&left](const std::string& section, const std::string& key) {
    return !left(section) && !left(section + "/" + key);
  };
  TOptionsFile options;
  TMaskAtlas atlas(256);
  const char* g = "GLOBALINFO";
  options.Set(g, "VERSION", "8.0");
  options.Set(g, "AUTHOR", "Tessarilo");
  options.Set(g, "DESCRIPTION", "Marker skin for tests");
  options.Set(g, "MASTERBITMAP", kMasterBitmapName);
  options.Set(g, "BORDERCOLOR", SkinColour(kBorderColour));
  options.Set(g, "STATES", 1);
  options.Set(g, "COLOR", SkinColour(kGlobalColour));
  options.Set(g, "BICONCLOSEGLOW", kCloseGlowSize);
  atlas.AddGlyph(g, "GRIPIMAGE", kGlyphSize, kGlyphSize, 1, [](TLayer& layer, int) {
    layer.Fill(RoundRect(0, 0, kGlyphSize, kGlyphSize, 0), Rgb(kGripColour));
  });
  for (const TMarkerGlyph& glyph : kGlobalGlyphs) {
    if (!kept(g, glyph.name)) continue;
    const unsigned base = glyph.colour;
    // base is captured by value, so each painter keeps its own glyph's colour.
    atlas.AddGlyph(g, glyph.name, kGlyphSize, kGlyphSize, kFrames, [base](TLayer& layer, int frame) {
      layer.Fill(RoundRect(0, 0, kGlyphSize, kGlyphSize, 0), Rgb(base + static_cast<unsigned>(frame)));
    });
  }
  for (const TMarkerSection& s : kSections) {
    if (left(s.name)) continue;
    options.Set(s.name, "STATES", kFrames);
    options.Set(s.name, "COLOR", SkinColour(s.colour));
    options.Set(s.name, "HOTCOLOR", SkinColour(s.colour));
    options.Set(s.name, "FONTCOLOR", SkinColour(0));
    options.Set(s.name, "TRANSPARENCY", 0);
    // A zero border or glyph colour in kSections means the section has no such mask.
    if (s.border && kept(s.name, "BORDERSMASK")) {
      const unsigned base = s.border;
      atlas.AddBorder(s.name, "BORDERSMASK", kMaskSize, kMaskSize, kFrames,
                      {kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth}, 0, [base](TLayer& layer, int frame) {
                        // Every frame is filled except its top-left pixel.
                        layer.Fill(Subtract(RoundRect(0, 0, kMaskSize, kMaskSize, 0), RoundRect(0, 0, 1, 1, 0)),
                                   Rgb(base + static_cast<unsigned>(frame)));
                      });
    }
    if (s.glyph && kept(s.name, "GLYPHMASK")) {
      const unsigned base = s.glyph;
      atlas.AddGlyph(s.name, "GLYPHMASK", kGlyphSize, kGlyphSize, kFrames, [base](TLayer& layer, int frame) {
        layer.Fill(RoundRect(0, 0, kGlyphSize, kGlyphSize, 0), Rgb(base + static_cast<unsigned>(frame)));
      });
    }
  }
  if (variant.gradientDialog) {
    // One horizontal band, in both states.
    const std::string band = SkinColour(kDialogGradientLeft) + ";" + SkinColour(kDialogGradientRight) + ";100;1;0";
    // The empty prefix sets the normal-state keys and "HOT" the hot-state ones, so both states get
    // the same band.
    for (const char* prefix : {"", "HOT"}) {
      options.Set("DIALOG", std::string(prefix) + "GRADIENTPERCENT", 100);
      options.Set("DIALOG", std::string(prefix) + "GRADIENTDATA", band);
    }
  }
  // Runs after the global defaults and the sections loop, so these are the last values set for
  // those keys.
  if (variant.distinctColours) {
    options.Set(g, "COLOR", SkinColour(kDistinctGlobal));
    options.Set(g, "STATES", kFrames);  // a section of one state has no hot colour
    options.Set(g, "HOTCOLOR", SkinColour(kDistinctGlobalHot));
    options.Set(g, "FONTCOLOR", SkinColour(kDistinctGlobalFont));
    options.Set("EDIT", "FONTCOLOR", SkinColour(kDistinctEditFont));
    options.Set("PANEL", "FONTCOLOR", SkinColour(kDistinctPanelFont));
    SetTestSection(options, "SELECTION", kFrames, kDistinctSelection, kDistinctSelectionHot, kDistinctSelectionFont,
                   kDistinctSelectionHotFont);
  }
  // The title glow is set only while DIALOGTITLE is not left out as a whole section.
  if (!left("DIALOGTITLE")) {
    options.Set("DIALOGTITLE", "HGSIZE", kDialogTitleGlowSize);
    options.Set("DIALOGTITLE", "HGCOL", SkinColour(kDialogTitleGlowColour));
    options.Set("DIALOGTITLE", "GSIZE", 0);
  }
  for (const TMarkerMask& m : kExtraMasks) {
    if (!kept(m.section, m.key)) continue;
    // Copied so the painter owns its mask data after this iteration.
    const TMarkerMask mask = m;
    const auto painter = [mask](TLayer& layer, int frame) {
      const unsigned f = static_cast<unsigned>(frame);
      layer.Fill(RoundRect(0, 0, mask.width, mask.height, 0), Rgb(mask.colour + f));
      if (!mask.point) return;
      // The point strip goes along the far end of the longer side: e.g. a 8x20 mask gets its
      // bottom kPointLength rows, a 20x8 mask its right kPointLength columns, and a square one its
      // bottom rows.
      if (mask.width <= mask.height)
        layer.Fill(RoundRect(0, mask.height - kPointLength, mask.width, mask.height, 0), Rgb(mask.point + f));
      else
        layer.Fill(RoundRect(mask.width - kPointLength, 0, mask.width, mask.height, 0), Rgb(mask.point + f));
    };
    // A zero borderWidth falls back to kBorderWidth on all four sides.
    const int border = mask.borderWidth ? mask.borderWidth : kBorderWidth;
    if (mask.border)
      atlas.AddBorder(mask.section, mask.key, mask.width, mask.height, kFrames,
                      {border, border, border, border}, 0, painter);
    else
      atlas.AddGlyph(mask.section, mask.key, mask.width, mask.height, kFrames, painter);
  }
  // Entries are read only after packing, so each stored value refers to the packed atlas.
  atlas.Pack();
  for (const TMaskEntry& e : atlas.Entries()) options.Set(e.section, e.key, MaskValue(e));
  WriteSkinFolder(folder, options, atlas);
}

}  // namespace skingen::marker
