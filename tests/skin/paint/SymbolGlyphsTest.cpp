// The menu glyphs keep their shapes whether the system has the symbol faces
// or gives a text face in their place, at any size.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "classlib/graphics/Bitmap.h"
#include "skin/paint/SymbolGlyphs_Gdi.h"
#include "tests/skin/paint/GlyphInk.h"

namespace skin_test {
namespace {

using classlib::TBitmap;
using skin::paint::TSymbolGlyph;


// Pairs each glyph with the name shown in failure traces and the GlyphInk predicate that must
// accept the glyph's ink picture.
struct TGlyphCase {
  TSymbolGlyph glyph;
  const char* name;
  bool (*shape)(const TInk&);
};

// Every entry is drawn at each of three heights, with the symbol faces present and with them
// removed.
const TGlyphCase kGlyphs[] = {
    {TSymbolGlyph::Minimize, "minimize", IsBar},     {TSymbolGlyph::Maximize, "maximize", IsBox},
    {TSymbolGlyph::Restore, "restore", IsTwoBoxes},  {TSymbolGlyph::Close, "close", IsCross},
    {TSymbolGlyph::Check, "check", IsTick},          {TSymbolGlyph::Radio, "radio", IsDot},
    {TSymbolGlyph::SubmenuArrow, "arrow", IsRightTriangle},
};

class SymbolGlyphs : public ::testing::Test {
 protected:
  // The glyph drawn in the middle of a white 48 x 48 picture, in that colour.
  void Draw(TSymbolGlyph glyph, int height, COLORREF color) {
    // Each call resets the same 48 x 48 bitmap to 32-bit and fills it white, so nothing from the
    // previous glyph remains. Only the glyph's strokes differ from white.
    bmp_.SetPixelFormat(classlib::pf32bit);
    bmp_.SetSize(48, 48);
    classlib::TCanvas* c = bmp_.Canvas();
    c->Brush()->SetColor(static_cast<classlib::TColor>(RGB(255, 255, 255)));
    c->FillRect(classlib::TRect{0, 0, 48, 48});
    c->Font()->SetHeight(height);
    c->Font()->SetColor(static_cast<classlib::TColor>(color));
    skin::paint::TSkinTextParams p;
    p.R = classlib::TRect{0, 0, 48, 48};
    p.Flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    skin::paint::PaintSymbolGlyph(c, glyph, p);
    // GDI may batch drawing calls, so the flush comes before any pixel is read back.
    GdiFlush();
  }
  COLORREF At(int x, int y) { return GetPixel(bmp_.Canvas()->Handle(), x, y); }
  // InkOf gets the picture size, a pixel reader and a threshold of 3 x 255 / 2 = 382. InkOf
  // decides what counts as ink.
  TInk Ink() { return InkOf(48, 48, [&](int x, int y) { return At(x, y); }, 3 * 255 / 2); }

  TBitmap bmp_;
};

TEST_F(SymbolGlyphs, EveryGlyphHasItsShapeWithTheSystemsFacesAndWithoutThem) {
  for (const bool missing : {false, true}) {
    std::optional<TMissingSymbolFaces> without;
    // The optional keeps TMissingSymbolFaces alive for the rest of the pass, so that pass's draws
    // all run without the faces. Negative heights are GDI character heights.
    if (missing) without.emplace();
    for (const int height : {-12, -16, -24})
      for (const TGlyphCase& g : kGlyphs) {
        SCOPED_TRACE(testing::Message() << g.name << " at " << height << (missing ? " without the faces" : ""));
        Draw(g.glyph, height, RGB(0, 0, 0));
        const TInk ink = Ink();
        EXPECT_TRUE(g.shape(ink)) << Picture(ink);
      }
  }
}

// Without the face the shape takes the text's colour exactly.
TEST_F(SymbolGlyphs, WithoutTheFaceTheShapeIsDrawnInTheTextsColour) {
  const TMissingSymbolFaces without;
  classlib::TFont font;
  // With the faces removed, SelectSymbolFont reports failure. The glyph must then be drawn in the
  // text face.
  EXPECT_FALSE(skin::paint::SelectSymbolFont(font, TSymbolGlyph::Close));
  Draw(TSymbolGlyph::Maximize, -16, RGB(200, 0, 40));
  int inked = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if (At(x, y) != RGB(255, 255, 255)) {
        // Every non-white pixel must be exactly the text colour, so no blended edge pixels are
        // allowed.
        EXPECT_EQ(At(x, y), RGB(200, 0, 40)) << x << "," << y;
        ++inked;
      }
  // Requiring more than 20 inked pixels keeps a blank picture from passing.
  EXPECT_GT(inked, 20);
}

}  // namespace
}  // namespace skin_test
#endif
