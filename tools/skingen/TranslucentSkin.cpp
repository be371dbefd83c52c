/*
 * Builds the translucent test skin from option entries for each section, plus border and glyph
 * masks painted into one TMaskAtlas. Section writes a section's colours, font and transparency the
 * same way for both states, and Flat paints one-colour glyph frames. Masks are added to the atlas
 * first. After Pack, the atlas entries become the mask option values, and WriteSkinFolder writes
 * the options and the atlas together.
 */
#include "tools/skingen/TranslucentSkin.h"

#include <string>

#include "tools/skingen/MaskAtlas.h"
#include "tools/skingen/OptionsFile.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/SkinSections.h"
#include "tools/skingen/TestSkinBase.h"

namespace skingen::translucent {

namespace {

// Frame s is painted in colour + s, so kBoxChecked 0x10F010 gives 0x10F010, 0x10F011 and 0x10F012
// for frames 0, 1 and 2.
TFramePainter Flat(unsigned colour, int size, float opacity, float radius) {
  return [=](TLayer& layer, int frame) {
    layer.Fill(RoundRect(0, 0, static_cast<float>(size), static_cast<float>(size), radius),
               Rgb(colour + static_cast<unsigned>(frame), opacity));
  };
}

// HOTCOLOR raises every byte by 0x10, so BUTTON's 0x30A030 becomes 0x40B040; the font and
// transparency are the same in both states.
void Section(TOptionsFile& options, const char* name, unsigned colour, unsigned font, int transparency) {
  options.Set(name, "STATES", kFrames);
  options.Set(name, "COLOR", SkinColour(colour));
  options.Set(name, "HOTCOLOR", SkinColour(colour + 0x101010));
  options.Set(name, "FONTCOLOR", SkinColour(font));
  options.Set(name, "HOTFONTCOLOR", SkinColour(font));
  options.Set(name, "TRANSPARENCY", transparency);
  options.Set(name, "HOTTRANSPARENCY", transparency);
  options.Set(name, "SHOWFOCUS", 1);
}

}  // namespace

void GenerateTranslucentSkin(const std::filesystem::path& folder) {
  TOptionsFile options;
  TMaskAtlas atlas(128);
  SetTestSkinGlobals(options, "Translucent skin for tests", kFormColour, 4);
  const char* g = "GLOBALINFO";
  options.Set(g, "FONTCOLOR", SkinColour(kFontColour));
  for (const auto& [key, colour] : {std::pair{"BOXCHECKED", kBoxChecked}, std::pair{"BOXUNCHECKED", kBoxUnchecked},
                                    std::pair{"BOXGRAYED", kBoxGrayed}})
    atlas.AddGlyph(g, key, kGlyphSize, kGlyphSize, kFrames, Flat(colour, kGlyphSize, 1.0f, 0));
  // FORM and PANEL are written with transparency 0, so the controls' kTransparency lets the
  // panel's gradient show through them.
  Section(options, "FORM", kFormColour, kFontColour, 0);
  // The parent the controls are put on: a vertical gradient, top to bottom.
  Section(options, "PANEL", kGradientTop, kFontColour, 0);
  options.Set("PANEL", "GRADIENTPERCENT", 100);
  options.Set("PANEL", "HOTGRADIENTPERCENT", 100);
  const std::string gradient = SkinColour(kGradientTop) + ";" + SkinColour(kGradientBottom) + ";100;0;0";
  options.Set("PANEL", "GRADIENTDATA", gradient);
  options.Set("PANEL", "HOTGRADIENTDATA", gradient);
  const TBorderWidths widths{kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth};
  for (const TTranslucentSection& s : kSections) {
    Section(options, s.name, s.colour, kFontColour, kTransparency);
    // Sections with border 0 (SELECTION, PROGRESSH and PROGRESSV) get no BORDERSMASK.
    if (s.border)
      atlas.AddBorder(s.name, "BORDERSMASK", kMaskSize, kMaskSize, kFrames, widths, 0,
                      [border = s.border](TLayer& layer, int frame) {
                        const float size = static_cast<float>(kMaskSize), cut = static_cast<float>(kCornerCut);
                        const TSdf corners = Union(Union(RoundRect(0, 0, cut, cut, 0), RoundRect(size - cut, 0, size, cut, 0)),
                                                   Union(RoundRect(0, size - cut, cut, size, 0),
                                                         RoundRect(size - cut, size - cut, size, size, 0)));
                        // The frame is the 3-pixel outline of the 12 x 12 square minus four 2 x 2
                        // corner squares, which stay fully transparent. The rest is drawn half
                        // opaque in border + frame, so BUTTON's frame 1 is 0x106011.
                        layer.Fill(Subtract(Stroke(RoundRect(0, 0, size, size, 0), static_cast<float>(kBorderWidth)), corners),
                                   Rgb(border + static_cast<unsigned>(frame), kBorderOpacity));
                      });
  }
  atlas.AddGlyph("COMBOBOX", "GLYPHMASK", kGlyphSize, kGlyphSize, kFrames, Flat(kComboArrow, kGlyphSize, 1.0f, 0));
  Section(options, "OUTLINED", kFormColour, kOutlinedFont, 100);
  options.Set("OUTLINED", "TCLEFT", SkinColour(kOutlineColour));
  options.Set("OUTLINED", "HOTTCLEFT", SkinColour(kOutlineColour));
  // Pack follows every AddGlyph and AddBorder call; only then are the entries read back and stored
  // as their sections' mask values.
  atlas.Pack();
  for (const TMaskEntry& e : atlas.Entries()) options.Set(e.section, e.key, MaskValue(e));
  WriteSkinFolder(folder, options, atlas);
}

}  // namespace skingen::translucent
