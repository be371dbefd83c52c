/*
 * Checks, through each control's skin cache, how the main window's skinned buttons are painted
 * once a card is picked. The form is never shown in these tests: CachedPixel asks the control to
 * rebuild its cache and reads one pixel, and Inner picks a point on the face clear of the border
 * and a centred caption. The tests cover the document button's four glyphs, the colour of "Raport"
 * when up and when down, and having exactly one tab pressed. A last routine saves a PNG of the
 * shown window.
 */
#ifdef _WIN32
// The main window's skinned buttons in the program's own skin: the document
// button's glyphs, "Raport" held down and the page tabs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AppTestFolder.h"
#include "classlib/controls/Application.h"
#include "png/PngObject.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/controls/sAlphaImageList.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "tests/skin/controls/SkinnedControlColours.h"
#include "tests/support/Pictures.h"

namespace app_test {

using namespace classlib;
using namespace skin_test;

// The control's cache, made now (the form is not shown), at P.
TColor CachedPixel(TControl* control, skin::TsCommonData* skinData, TPoint p) {
  // Rebuilding the cache first makes the read follow the control's current state; the alpha byte
  // is masked off before the palette lookup.
  skin::PerformSkinCommand(control, skin::scPrepareCache, 0);
  return PaletteColour(skin::paint::GetBmpPixel32(skinData->CacheBmp(), p.X, p.Y) & 0xFFFFFF);
}

// A point inside the face, left of a centred caption.
TPoint Inner(TControl* control, skin::TsCommonData* skinData) {
  const skin::TsMaskData* mask = skinData->BorderMask();
  // WL is the left border's width from the skin mask; without a mask a 2-pixel border is assumed.
  // Two more pixels step inside the face, at half the height.
  return TPoint{(mask ? mask->WL : 2) + 2, control->Height() / 2};
}

class SkinnedButtonsTest : public AppTestFolder {
 protected:
  app::TForm1& FormOnCard() {
    // The card is made before the form so that Pick can find it.
    MakeCard(L"Alfa");
    app::TForm1& form = Form();
    Pick(L"Alfa");
    return form;
  }
};

TEST_F(SkinnedButtonsTest, TheDocumentButtonShowsEachOfItsFourGlyphs) {
  app::TForm1& form = FormOnCard();
  skin::TsBitBtn* button = form.sBitBtn6;
  auto* list = dynamic_cast<skin::TsAlphaImageList*>(button->Images());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 4);
  ASSERT_TRUE(button->SkinData()->Skinned(false));
  std::vector<std::vector<TColor>> shown;
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    button->SetImageIndex(index);
    TBitmap image;
    ASSERT_TRUE(list->GetBitmap32(index, &image));
    skin::PerformSkinCommand(button, skin::scPrepareCache, 0);
    const TRect r = button->GlyphRect();
    ASSERT_EQ(r.Width(), image.Width());
    // Every opaque pixel of the image shows as it is.
    std::vector<TColor> pixels;
    int opaque = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(image.ScanLine(y))[x];
        const TColor cached = PaletteColour(skin::paint::GetBmpPixel32(button->SkinData()->CacheBmp(), r.Left + x, r.Top + y) & 0xFFFFFF);
        pixels.push_back(cached);
        // Only fully opaque pixels are compared, within 2 per channel, because translucent ones
        // blend with the face. Every pixel is still recorded for the pairwise check below.
        if (argb >> 24 != 255) continue;
        ++opaque;
        EXPECT_LE(ChannelDistance(cached, PaletteColour(argb & 0xFFFFFF)), 2) << x << "," << y;
      }
    // More than 20 opaque pixels rules out an empty or almost empty glyph passing by default.
    EXPECT_GT(opaque, 20);
    shown.push_back(pixels);
  }
  // Four glyphs give six pairs; two equal images would mean changing the index did not change what
  // is drawn.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(shown[i], shown[j]) << i << " " << j;
}

TEST_F(SkinnedButtonsTest, RaportStaysPressedWhileItsReportIsShown) {
  app::TForm1& form = FormOnCard();
  skin::TsBitBtn* raport = form.sBitBtn11;
  ASSERT_EQ(raport->Caption(), L"Raport");
  const TPoint inner = Inner(raport, raport->SkinData());
  const TColor normal = CachedPixel(raport, raport->SkinData(), inner);
  EXPECT_TRUE(ChannelsBetween(normal, PaletteColour(palette::kButtonTop), PaletteColour(palette::kButtonBottom)))
      << ColourText(normal);
  // Click toggles Down; the second click below releases it, and the face must return exactly to
  // the first colour.
  raport->Click();
  ASSERT_TRUE(raport->Down());
  EXPECT_EQ(raport->CurrentState(), skin::kButtonPressed);
  const TColor pressed = CachedPixel(raport, raport->SkinData(), inner);
  EXPECT_TRUE(ChannelsBetween(pressed, PaletteColour(palette::kButtonDownTop), PaletteColour(palette::kButtonDownBottom)))
      << ColourText(pressed);
  raport->Click();
  EXPECT_FALSE(raport->Down());
  EXPECT_EQ(CachedPixel(raport, raport->SkinData(), inner), normal);
}

TEST_F(SkinnedButtonsTest, ExactlyOneTabIsPressedAfterEachTabClick) {
  app::TForm1& form = FormOnCard();
  skin::TsButton* tabs[] = {form.sButton1, form.sButton2, form.sButton3, form.sButton4};
  for (skin::TsButton* tab : tabs) ASSERT_EQ(tab->SkinData()->SkinSection(), L"TABTOP");
  // sButton2 is clicked twice in a row, so clicking the already pressed tab must leave it the only
  // pressed one.
  for (skin::TsButton* clicked : {form.sButton3, form.sButton1, form.sButton4, form.sButton2, form.sButton2}) {
    SCOPED_TRACE(clicked->Tag());
    clicked->Click();
    for (skin::TsButton* tab : tabs) {
      const bool pressed = tab == clicked;
      EXPECT_EQ(tab->CurrentState() == skin::kButtonPressed, pressed) << tab->Tag();
      const TColor face = CachedPixel(tab, tab->SkinData(), Inner(tab, tab->SkinData()));
      // Only the pressed tab's face has the panel colour; every other tab shows the lower panel
      // colour.
      EXPECT_EQ(face, PaletteColour(pressed ? palette::kPanel : palette::kPanelLow)) << tab->Tag();
    }
  }
}

// A picture to look at (scripts/pictures.sh): the main window on a card,
// page "Główne", as its window shows it.
TESSARILO_PICTURE_F(SkinnedButtonsTest, PictureOfTheMainWindowOnACard) {
  app::TForm1& form = FormOnCard();
  form.SetBounds(20, 20, form.Width(), form.Height());
  form.Show();
  form.sButton1->Click();
  form.sBitBtn11->Click();  // "Raport" held down
  form.sBitBtn11->Click();
  // The odd number of clicks (down, up, down) leaves Raport held down for the picture.
  form.sBitBtn11->Click();
  // About 400 ms of message handling lets pending painting run before the forced redraw.
  for (int i = 0; i < 20; ++i) {
    Application->ProcessMessages();
    Sleep(20);
  }
  // Repaints the window and all its children at once, so the client DC copied below holds the
  // finished frame.
  RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const int w = form.ClientWidth(), h = form.ClientHeight();
  TBitmap shot;
  shot.SetPixelFormat(pf24bit);
  shot.SetSize(w, h);
  HDC dc = GetDC(form.Handle());
  BitBlt(shot.Canvas()->Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
  ReleaseDC(form.Handle(), dc);
  png::TPNGObject image;
  image.Assign(&shot);
  image.SaveToFile(test_support::PicturePath(L"main-window-card.png"));
  form.Hide();
}

}  // namespace app_test
#endif
