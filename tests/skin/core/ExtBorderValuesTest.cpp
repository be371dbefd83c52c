// The extended borders read from a skin: margins by border mode, the two
// pictures taken frame by frame, nothing without the mask.
#include "skin/core/ExtBorderValues.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using skin::TsExtBorderMargins;

// A skin whose EXBORDER mask lies in the master bitmap: `frames` frames of
// 10 x 8 side by side at (4, 2), border widths 6, 5, 7, 8; frame f is filled
// with 0xFF000000 + f + 1.
skin::TsSkinModel Skin(int frames) {
  skin::TsSkinModel skin;
  skin.MasterBitmap = std::make_shared<bmp32::TCustomBitmap32>();
  skin.MasterBitmap->SetSize(4 + 10 * frames, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < skin.MasterBitmap->Width(); ++x)
      skin.MasterBitmap->SetPixel(x, y, x < 4 || y < 2 ? 0u : 0xFF000000u + static_cast<unsigned>((x - 4) / 10 + 1));
  skin::TsMaskData mask;
  mask.R = {4, 2, 4 + 10 * frames, 10};
  mask.ImageCount = static_cast<std::int16_t>(frames);
  mask.WL = 6;
  mask.WT = 5;
  mask.WR = 7;
  mask.WB = 8;
  skin.Masks.push_back(mask);
  skin.ConstData.ExBorder = 0;
  skin.SkinData.FormOffset = 4;
  return skin;
}

TEST(ExtBorderValues, MarginsByBorderMode) {
  skin::TsSkinModel skin = Skin(2);
  EXPECT_EQ(skin::ExtBorderMarginsOf(skin), (TsExtBorderMargins{2, 1, 3, 4}));
  skin.SkinData.BorderMode = 1;
  EXPECT_EQ(skin::ExtBorderMarginsOf(skin), (TsExtBorderMargins{4, 4, 4, 4}));
  skin.ConstData.ExBorder = -1;
  EXPECT_EQ(skin::ExtBorderMarginsOf(skin), TsExtBorderMargins{});
  EXPECT_EQ(skin::ExtBorderImageOf(skin, true), nullptr);
}

// Border widths of -999 or 9999 gave margins that sized a picture of 20510 x
// 20379 pixels, or one smaller than the form: neither could paint.
TEST(ExtBorderValues, MarginsReachNoLessThanNothingAndNoFurtherThanAFrame) {
  skin::TsSkinModel skin = Skin(2);
  skin::TsMaskData& mask = skin.Masks[0];
  mask.WL = 9999;
  mask.WT = -999;
  mask.WR = 4;
  mask.WB = 259;
  EXPECT_EQ(skin::ExtBorderMarginsOf(skin), (TsExtBorderMargins{skin::MaxFrameSize, 0, 0, 255}));
}

TEST(ExtBorderValues, PicturesAreTheFramesOfTheMask) {
  const skin::TsSkinModel two = Skin(2);
  const auto inactive = skin::ExtBorderImageOf(two, false), active = skin::ExtBorderImageOf(two, true);
  ASSERT_NE(inactive, nullptr);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(inactive->Width(), 10);
  EXPECT_EQ(inactive->Height(), 8);
  EXPECT_EQ(inactive->Pixel(9, 7), 0xFF000001u);
  EXPECT_EQ(active->Pixel(0, 0), 0xFF000002u);
  // One frame serves both states.
  const skin::TsSkinModel one = Skin(1);
  EXPECT_EQ(skin::ExtBorderImageOf(one, true)->Pixel(5, 5), 0xFF000001u);
}

// A skin without the mask gets a generated shadow of 9 pixels around the
// form's place, darker for the active form and fading outward, kept apart
// from the skin's masks (its index stays -1); a skin's own mask is kept.
TEST(ExtBorderValues, ASkinWithoutTheMaskGetsTheGeneratedShadow) {
  skin::TsSkinModel skin = Skin(2);
  skin.ConstData.ExBorder = -1;
  skin::AddFallbackExBorder(skin);
  EXPECT_EQ(skin.ConstData.ExBorder, -1);
  EXPECT_EQ(skin.Masks.size(), 1u);
  EXPECT_FALSE(skin::PictureCarriesTitle(skin));
  EXPECT_EQ(skin::ExtBorderMarginsOf(skin), (TsExtBorderMargins{9, 9, 9, 9}));
  // The other border mode lays the skin's own picture over the form; the
  // drawn shadow still reaches its 9 pixels (not FORMOFFSET).
  skin.SkinData.BorderMode = 1;
  skin.SkinData.FormOffset = 4;
  EXPECT_EQ(skin::ExtBorderMarginsOf(skin), (TsExtBorderMargins{9, 9, 9, 9}));
  const auto inactive = skin::ExtBorderImageOf(skin, false), active = skin::ExtBorderImageOf(skin, true);
  ASSERT_NE(inactive, nullptr);
  ASSERT_NE(active, nullptr);
  const int edge = 9;  // the form window's edge in the picture
  const int mid = active->Height() / 2;
  const auto alpha = [&](const auto& image, int x) { return image->Pixel(x, mid) >> 24; };
  EXPECT_GT(alpha(active, edge - 1), alpha(active, edge - 8));  // fading outward
  EXPECT_GT(alpha(active, edge - 8), 0u);
  EXPECT_GT(alpha(active, edge - 1), alpha(inactive, edge - 1));  // darker when active
  EXPECT_EQ(alpha(active, edge + 1), 0u);  // under the form
  EXPECT_EQ(active->Pixel(edge - 1, mid) & 0xFFFFFF, 0u);  // black
  // A second call, or a skin with its own mask, changes nothing.
  const std::size_t masks = skin.Masks.size();
  skin::AddFallbackExBorder(skin);
  EXPECT_EQ(skin.Masks.size(), masks);
  skin.ConstData.ExBorder = 0;
  skin::AddFallbackExBorder(skin);
  EXPECT_EQ(skin::ExtBorderMaskOf(skin), &skin.Masks[0]);
  EXPECT_TRUE(skin::PictureCarriesTitle(skin));
}

// A frame the skin places partly or wholly outside its bitmap (negative
// numbers, a rectangle far larger than the bitmap) gives a picture of the
// part inside only: nothing is read outside the bitmap and nothing is made at
// the size the skin claims.
TEST(ExtBorderValues, PicturesAreCutToTheBitmap) {
  struct Case {
    const char* name;
    skin::TRect r;
    std::int16_t frames;
    bool active;
    int width, height;  // the picture; 0 for none
  } cases[] = {
      {"negative, inactive", {-5, -3, 15, 7}, 2, false, 5, 7},
      {"negative, active", {-5, -3, 15, 7}, 2, true, 10, 7},
      {"oversized", {4, 2, 40004, 30002}, 2, false, 20, 8},
      {"oversized, active", {4, 2, 40004, 30002}, 2, true, 0, 0},
      {"wholly before", {-40, -30, -20, -10}, 1, false, 0, 0},
      {"wholly beyond", {100, 50, 120, 60}, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    skin::TsSkinModel skin = Skin(2);
    skin.Masks[0].R = c.r;
    skin.Masks[0].ImageCount = c.frames;
    const auto image = skin::ExtBorderImageOf(skin, c.active);
    if (c.width == 0) {
      EXPECT_EQ(image, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->Width(), c.width) << c.name;
    EXPECT_EQ(image->Height(), c.height) << c.name;
    // The picture starts at the frame's first pixel inside the bitmap.
    const int x = std::max(c.r.Left + (c.active ? (c.r.Right - c.r.Left) / c.frames : 0), 0);
    const int y = std::max(c.r.Top, 0);
    EXPECT_EQ(image->Pixel(0, 0), skin.MasterBitmap->Pixel(x, y)) << c.name;
  }
}

// Old skins' fully transparent white becomes transparent black; a newer
// skin's pixels stay as they are, and white that is not transparent stays.
TEST(ExtBorderValues, OldSkinsLoseTheirTransparentWhite) {
  skin::TsSkinModel skin = Skin(1);
  skin.MasterBitmap->SetPixel(5, 3, 0x00FFFFFFu);
  skin.MasterBitmap->SetPixel(6, 3, 0xFFFFFFFFu);
  struct Case {
    double version;
    std::uint32_t transparentWhite;
  } cases[] = {{7.6, 0u}, {7.0, 0u}, {7.61, 0x00FFFFFFu}, {8.0, 0x00FFFFFFu}};
  for (const Case& c : cases) {
    skin.SkinData.Version = c.version;
    const auto image = skin::ExtBorderImageOf(skin, false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Pixel(1, 1), c.transparentWhite) << c.version;
    EXPECT_EQ(image->Pixel(2, 1), 0xFFFFFFFFu) << c.version;
  }
}

}  // namespace
