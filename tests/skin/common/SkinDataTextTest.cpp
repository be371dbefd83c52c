/*
 * Checks that PaintSkinDataText draws a caption in the section's font colour, in that colour mixed
 * 0.4 with the global colour when disabled, or in the canvas font's own colour when the font is
 * custom, and that the canvas font colour is left as it was. PaintSkinDataTextEntry must give the
 * same pixels and return 0.
 */
#ifdef _WIN32
// A control's caption in its section's font colours.
#include <memory>

#include "SkinStateFixture.h"
#include "classlib/graphics/Colors.h"
#include "skin/common/SkinDataText.h"
#include "skin/controls/sStandardControls.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"

namespace skin_test {

using namespace classlib;
using namespace skin;
using namespace skin::paint;

using SkinDataTextTest = SkinStateFixture;

bool ShowsColour(TBitmap* bmp, TColor colour) {
  // A TColor keeps red in its low byte while a 32-bit pixel keeps blue there, so red and blue
  // swap: 0x000000A0 is looked for as 0xA00000.
  const std::uint32_t pixel = static_cast<std::uint32_t>(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF));
  // Pending GDI text drawing is flushed so that the pixels read below are the drawn ones.
  GdiFlush();
  for (int y = 0; y < bmp->Height(); ++y)
    for (int x = 0; x < bmp->Width(); ++x)
      if ((GetBmpPixel32(bmp, x, y) & 0xFFFFFF) == pixel) return true;
  return false;
}

TEST_F(SkinDataTextTest, TextTakesTheSectionsColoursUnlessTheFontIsOwn) {
  TsPanel* panel = Add<TsPanel>(nullptr);
  TsCommonData& data = *panel->SkinData();
  data.SetSkinSection(L"EDIT");
  data.UpdateIndexes();
  const TColor ownColour = 0x000000A0;
  const TColor disabled = MixColors(kEditFontColour, manager_->GetGlobalColor(), 0.4);
  struct Case {
    bool enabled, customFont;
    TColor shown;
  } cases[] = {{true, false, kEditFontColour}, {false, false, disabled}, {true, true, ownColour}};
  for (const Case& c : cases) {
    std::unique_ptr<TBitmap> bmp(NewBitmap32(80, 24));
    FillRect32(bmp.get(), TRect{0, 0, 80, 24}, clWhite, 255);
    // The canvas font is set to ownColour before each paint: without a custom font the section's
    // colour must win over it, and afterwards it must be back to ownColour.
    bmp->Canvas()->Font()->SetColor(ownColour);
    bmp->Canvas()->Font()->SetHeight(-16);
    data.SetCustomFont(c.customFont);
    PaintSkinDataText(bmp->Canvas(), L"MMMM", c.enabled, false, data, DT_LEFT | DT_SINGLELINE, TRect{0, 0, 80, 24});
    EXPECT_TRUE(ShowsColour(bmp.get(), c.shown)) << c.enabled << c.customFont;
    EXPECT_EQ(bmp->Canvas()->Font()->Color(), ownColour);
    // The entry for other modules paints the same.
    std::unique_ptr<TBitmap> entry(NewBitmap32(80, 24));
    FillRect32(entry.get(), TRect{0, 0, 80, 24}, clWhite, 255);
    entry->Canvas()->Font()->SetColor(ownColour);
    entry->Canvas()->Font()->SetHeight(-16);
    EXPECT_EQ(PaintSkinDataTextEntry(entry->Canvas(), L"MMMM", c.enabled, false, data, DT_LEFT | DT_SINGLELINE,
                                     TRect{0, 0, 80, 24}),
              0);
    GdiFlush();
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 80; ++x) ASSERT_EQ(GetBmpPixel32(entry.get(), x, y), GetBmpPixel32(bmp.get(), x, y));
  }
}

}  // namespace skin_test
#endif
