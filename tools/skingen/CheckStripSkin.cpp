/*
 * Builds the check-strip test skin: each entry of kGlyphs becomes one uncounted glyph under
 * GLOBALINFO, split into two colour blocks. After packing, every entry's value is stored as its
 * option and the folder is written.
 */
#include "tools/skingen/CheckStripSkin.h"

#include "tools/skingen/MaskAtlas.h"
#include "tools/skingen/OptionsFile.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/SkinSections.h"
#include "tools/skingen/TestSkinBase.h"

namespace skingen::checkstrip {

void GenerateCheckStripSkin(const std::filesystem::path& folder) {
  TOptionsFile options;
  TMaskAtlas atlas(64);
  SetTestSkinGlobals(options, "Check-strip skin for tests", kFormColour, 4);
  SetTestSection(options, "FORM", 1, kFormColour, kFormColour, 0, 0);
  SetTestSection(options, "CHECKBOX", 1, kCheckBoxColour, kCheckBoxColour, 0, 0);
  for (const TCheckGlyph& glyph : kGlyphs)
    atlas.AddUncountedGlyph("GLOBALINFO", glyph.name, kGlyphWidth, kGlyphHeight, [glyph](TLayer& layer, int) {
      // With kLeftPart 6 and width 12, columns 0 to 5 take the left colour and 6 to 11 the right.
      const float split = kLeftPart, w = kGlyphWidth, h = kGlyphHeight;
      layer.Fill(RoundRect(0, 0, split, h, 0), Rgb(glyph.left));
      layer.Fill(RoundRect(split, 0, w, h, 0), Rgb(glyph.right));
    });
  atlas.Pack();
  for (const TMaskEntry& e : atlas.Entries()) options.Set(e.section, e.key, MaskValue(e));
  WriteSkinFolder(folder, options, atlas);
}

}  // namespace skingen::checkstrip
