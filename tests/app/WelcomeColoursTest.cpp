#ifdef _WIN32
// The welcome panel keeps its own dark colour and its labels the font
// colours the form gives them under the skin, also once the skin has been
// switched off and on again; the service mark keeps its red.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppTestFolder.h"
#include "RealInput.h"
#include "skin/controls/sLabels.h"
#include "skin/controls/sPanel.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelFills_Gdi.h"

namespace app_test {

using namespace classlib;

namespace {

struct TextPixels {
  bool hasExact = false;      // a pixel of exactly the colour
  int brightestChannel = 0;   // the highest channel of any pixel
};

// The pixels the panel's window shows over a label, the welcome picture's
// part of it left out.
TextPixels PixelsOver(skin::TsPanel& panel, const TControl& label, const TControl& picture, COLORREF colour) {
  RedrawWindow(panel.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  TextPixels found;
  HDC dc = GetDC(panel.Handle());
  for (int y = label.Top(); y < label.Top() + label.Height(); ++y)
    for (int x = std::max(label.Left(), picture.Left() + picture.Width()); x < label.Left() + label.Width(); ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      found.hasExact = found.hasExact || c == colour;
      found.brightestChannel = std::max({found.brightestChannel, int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c))});
    }
  ReleaseDC(panel.Handle(), dc);
  return found;
}

}  // namespace

using WelcomeColoursTest = AppTestFolder;

TEST_F(WelcomeColoursTest, WelcomePanelAndLabelsKeepTheFormsColours) {
  app::TForm1& form = Form();
  form.Show();
  ASSERT_TRUE(form.sPanel4->SkinData()->CustomColor());
  form.sPanel4->PrepareCache();
  const TPoint middle{form.sPanel4->Width() / 2, form.sPanel4->Height() / 2};
  const std::uint32_t pixel = skin::paint::GetBmpPixel32(form.sPanel4->SkinData()->CacheBmp(), middle.X, middle.Y);
  EXPECT_EQ(pixel & 0xFFFFFF, 0x303030u);
  EXPECT_EQ(form.sWebLabel1->GetCurrentFont()->Color(), clRed);
}

// The title in white and the hint in silver, as the form description gives
// them, on the window: with the skin, and with it switched off and on.
TEST_F(WelcomeColoursTest, TitleAndHintShowTheFormsColoursThroughASkinSwitch) {
  app::TForm1& form = Form();
  form.Show();
  ASSERT_TRUE(form.sPanel4->Visible());
  ASSERT_FALSE(form.sLabel1->Caption().empty());
  skin::TsSkinManager& manager = *form.sSkinManager1;
  const struct {
    skin::TsLabel* label;
    COLORREF colour;
  } texts[] = {{form.sLabel2, RGB(0xFF, 0xFF, 0xFF)}, {form.sLabel3, RGB(0xFF, 0xFF, 0xFF)},
               {form.sLabel1, RGB(0xC0, 0xC0, 0xC0)}};
  for (const char* when : {"skinned", "after the switch"}) {
    for (const auto& text : texts) {
      const TextPixels found = PixelsOver(*form.sPanel4, *text.label, *form.Image2, text.colour);
      EXPECT_TRUE(found.hasExact) << text.label->Name() << ", " << when;
      EXPECT_EQ(found.brightestChannel, GetRValue(text.colour)) << text.label->Name() << ", " << when;
    }
    manager.SetActive(false);
    manager.SetActive(true);
    PumpFor(200);
    ASSERT_TRUE(form.sPanel4->SkinData()->Skinned(true));
  }
}

}  // namespace app_test
#endif
