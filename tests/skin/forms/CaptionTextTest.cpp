// The caption text's item lies over the very pixels of the title behind it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "skin/forms/CaptionText.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "tests/skin/manager/SkinManagerFixture.h"

namespace skin_test {

using namespace skin;
using classlib::TBitmap;

namespace {

class CaptionTextTest : public SkinManagerFixture {};

// A title whose every column has its own colour, so that a pixel taken
// from another place shows.
void FillColumns(TBitmap* image) {
  for (int y = 0; y < image->Height(); ++y)
    for (int x = 0; x < image->Width(); ++x) paint::SetBmpPixel32(image, x, y, 0xFF000000u | (x << 16) | (y << 8) | 0x80);
}

TEST_F(CaptionTextTest, TheItemsSeeThroughPixelsShowTheTitleBehindThem) {
  // An opaque black item whose border's top-left pixel is the key colour:
  // there the title behind the item must show.
  MakeFolderSkin("Tytul", SkinDescription(0x00808080,
                                          "[FORMTITLE]\r\nCOLOR=0\r\nFONTCOLOR=16777215\r\nSTATES=1\r\n"
                                          "[CAPTION]\r\nCOLOR=0\r\nSTATES=1\r\n"
                                          "BORDERSMASK=^0000,0000,0010,0020,0003,0003,0003,0003,1,0,0,0\r\n"));
  std::unique_ptr<TsSkinManager> manager = Manager();
  manager->SetSkinName(L"Tytul");
  ASSERT_GE(manager->GetSkinIndex(L"CAPTION"), 0);

  const std::unique_ptr<TBitmap> image(paint::NewBitmap32(240, 40));
  FillColumns(image.get());
  const std::unique_ptr<TBitmap> before(paint::NewBitmap32(240, 40));
  BitBlt(before->Canvas()->Handle(), 0, 0, 240, 40, image->Canvas()->Handle(), 0, 0, SRCCOPY);

  paint::TGlowMask glow;
  TCaptionTextParams params;
  params.Text = L"Zegarki";
  params.R = RECT{90, 0, 230, 40};
  params.Flags = DT_SINGLELINE | DT_VCENTER;
  params.CaptionIndex = manager->GetSkinIndex(L"CAPTION");
  params.TitleIndex = manager->GetSkinIndex(L"FORMTITLE");
  params.TextIndex = params.TitleIndex;
  params.Glow = false;
  params.Manager = manager.get();
  PaintCaptionText(image.get(), glow, params);

  // The item reaches 4 pixels left of the text box and 2 above it.
  const int top = (40 - image->Canvas()->TextExtent(params.Text).cy) / 2 - 2;
  const auto rgb = [](TBitmap* bmp, int x, int y) { return paint::GetBmpPixel32(bmp, x, y) & 0xFFFFFF; };
  EXPECT_EQ(rgb(image.get(), 86, top), rgb(before.get(), 86, top));
  EXPECT_EQ(rgb(image.get(), 87, top), 0x808080u);  // the border itself is drawn
  EXPECT_EQ(rgb(image.get(), 85, top), rgb(before.get(), 85, top));  // outside the item
}

}  // namespace

}  // namespace skin_test
