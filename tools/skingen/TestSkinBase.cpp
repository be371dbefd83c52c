/*
 * Shared helpers for the small test skins. SetTestSkinGlobals writes a short GLOBALINFO from the
 * caller's description, background colour and border width. SetTestSection writes the seven keys
 * of an opaque two-colour section. AddTestTitleButtons paints the caption button glyphs into a
 * mask atlas.
 */
#include "tools/skingen/TestSkinBase.h"

#include "tools/skingen/SkinSections.h"

namespace skingen {

// The font colour is fixed at SkinColour(0). Title buttons sit 2 from the right with a spacing of
// 1, tighter than the main skin's 4 and 2.
void SetTestSkinGlobals(TOptionsFile& options, const char* description, unsigned colour, int borderWidth) {
  const char* g = "GLOBALINFO";
  options.Set(g, "VERSION", "8.0");
  options.Set(g, "AUTHOR", "Tessarilo");
  options.Set(g, "DESCRIPTION", description);
  options.Set(g, "MASTERBITMAP", kMasterBitmapName);
  options.Set(g, "STATES", 2);
  options.Set(g, "COLOR", SkinColour(colour));
  options.Set(g, "FONTCOLOR", SkinColour(0));
  options.Set(g, "BORDERWIDTH", borderWidth);
  options.Set(g, "BIRIGHT", 2);
  options.Set(g, "BISPACE", 1);
}

void SetTestSection(TOptionsFile& options, const char* name, int states, unsigned colour, unsigned hotColour,
                    unsigned font, unsigned hotFont) {
  options.Set(name, "STATES", states);
  options.Set(name, "COLOR", SkinColour(colour));
  options.Set(name, "HOTCOLOR", SkinColour(hotColour));
  options.Set(name, "FONTCOLOR", SkinColour(font));
  options.Set(name, "HOTFONTCOLOR", SkinColour(hotFont));
  options.Set(name, "TRANSPARENCY", 0);
  options.Set(name, "HOTTRANSPARENCY", 0);
}

void AddTestTitleButtons(TMaskAtlas& atlas, unsigned closeColour) {
  const char* g = "GLOBALINFO";
  // Builds a painter for one colour. Each frame fills a rounded rectangle inset by 1 on every
  // side, in the base colour plus 0x10 per frame, so the three frames differ. Frame 2 of 0x2020A0,
  // for example, is 0x2020C0.
  const auto glyph = [](unsigned colour) {
    return [colour](TLayer& layer, int frame) {
      layer.Fill(RoundRect(1, 1, static_cast<float>(layer.Width() - 1), static_cast<float>(layer.Height() - 1), 2),
                 Rgb(colour + static_cast<unsigned>(frame) * 0x10));
    };
  };
  atlas.AddGlyph(g, "BICONCLOSE", 16, 14, 3, glyph(closeColour));
  // The alias points BICLOSEALONE at the BICONCLOSE glyph instead of painting a second one;
  // BICONNORM likewise reuses BICONMAX.
  atlas.AddAlias(g, "BICLOSEALONE", g, "BICONCLOSE");
  atlas.AddGlyph(g, "BICONMAX", 16, 14, 3, glyph(0x20A020));
  atlas.AddAlias(g, "BICONNORM", g, "BICONMAX");
  atlas.AddGlyph(g, "BICONMIN", 16, 14, 3, glyph(0x2020A0));
}

}  // namespace skingen
