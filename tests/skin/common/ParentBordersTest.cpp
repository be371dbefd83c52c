#ifdef _WIN32
// Corners and borders from the parent's background.
#include <memory>

#include "SkinStateFixture.h"
#include "skin/common/ParentBorders.h"
#include "skin/controls/sStandardControls.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"

namespace skin_test {

using namespace classlib;
using namespace skin;
using namespace skin::paint;

using ParentBordersTest = SkinStateFixture;

TsPanel* ButtonPanel(TsPanel* panel) {
  panel->SkinData()->SetSkinSection(L"BUTTON");
  panel->SkinData()->UpdateIndexes();
  return panel;
}

TEST_F(ParentBordersTest, KeyCornersTakeTheParentsColour) {
  TsCommonData& data = *ButtonPanel(Add<TsPanel>(nullptr))->SkinData();
  ASSERT_GE(data.BorderIndex, 0);
  data.InitCacheBmp();
  TBitmap* cache = data.CacheBmp();
  ASSERT_EQ(cache->PixelFormat(), pf32bit);
  const TRect all{0, 0, cache->Width(), cache->Height()};
  FillRect32(cache, all, 0x00123456, 255);
  CopyParentCorners(data, 0, 0);  // no corner asked for
  EXPECT_EQ(GetBmpPixel32(cache, 0, 0) & 0xFFFFFF, 0x563412u);
  // A form of a colour whose red and blue differ: its colour lands in the
  // pixel's own byte order, the whole pixel its colour.
  form_->SetColor(0x00336699);
  CopyParentCorners(data, 0, cbTopLeft | cbTopRight);
  EXPECT_EQ(GetBmpPixel32(cache, 0, 0), 0x00996633u);
  EXPECT_EQ(GetBmpPixel32(cache, 1, 0) & 0xFFFFFF, 0x563412u);  // not a key pixel of the mask
  // An opaque pixel of the key's colour is no key pixel.
  FillRect32(cache, all, 0x00123456, 255);
  manager_->Skin()->MasterBitmap->SetPixel(0, 0, 0xFFFF00FFu);
  CopyParentCorners(data, 0, cbTopLeft);
  EXPECT_EQ(GetBmpPixel32(cache, 0, 0) & 0xFFFFFF, 0x563412u);
}

// A mask whose corners hold no key pixels by its record (CornerType 0)
// leaves the cache as it is, whatever its pixels say.
TEST_F(ParentBordersTest, AMaskWithoutKeyCornersLeavesTheCacheAlone) {
  TsCommonData& data = *ButtonPanel(Add<TsPanel>(nullptr))->SkinData();
  ASSERT_GE(data.BorderIndex, 0);
  data.InitCacheBmp();
  TBitmap* cache = data.CacheBmp();
  FillRect32(cache, TRect{0, 0, cache->Width(), cache->Height()}, 0x00123456, 255);
  form_->SetColor(0x00336699);
  manager_->Skin()->Masks[static_cast<std::size_t>(data.BorderIndex)].CornerType = 0;
  CopyParentCorners(data, 0, cbTopLeft | cbBottomLeft | cbTopRight | cbBottomRight);
  for (int y = 0; y < cache->Height(); ++y)
    for (int x = 0; x < cache->Width(); ++x) ASSERT_EQ(GetBmpPixel32(cache, x, y), 0xFF563412u) << x << "," << y;
}

// Without a border mask only a frame of the control's background colour,
// BorderWidth wide, goes onto the DC; the client rectangle is the caller's.
TEST_F(ParentBordersTest, WithoutABorderMaskOnlyAFrameOfTheBackgroundColourIsDrawn) {
  TsPanel* panel = Add<TsPanel>(nullptr, 10, 10, 40, 20);
  panel->SkinData()->SetSkinSection(L"EDIT");
  panel->SkinData()->UpdateIndexes();
  TsCommonData& data = *panel->SkinData();
  ASSERT_LT(data.BorderIndex, 0);
  std::unique_ptr<TBitmap> target(NewBitmap32(40, 20));
  const auto rgb = [&](int x, int y) { return GetBmpPixel32(target.get(), x, y) & 0xFFFFFF; };
  constexpr std::uint32_t kOld = 0x563412, kEdit = 0xC0D0E0;  // the EDIT colour in pixel order
  for (const int width : {0, 2}) {
    SCOPED_TRACE(width);
    FillRect32(target.get(), TRect{0, 0, 40, 20}, 0x00123456, 255);
    TRect client{-1, -2, -3, -4};
    PaintBorderFromParent(target->Canvas()->Handle(), TRect{2, 3, 38, 17}, width, data, 0, client);
    GdiFlush();
    EXPECT_EQ(client, (TRect{-1, -2, -3, -4}));
    const std::uint32_t band = width == 0 ? kOld : kEdit;
    for (const POINT p : {POINT{2, 3}, POINT{3, 4}, POINT{37, 16}, POINT{36, 15}, POINT{20, 16}, POINT{3, 10}})
      EXPECT_EQ(rgb(p.x, p.y), band) << p.x << "," << p.y;
    for (const POINT p : {POINT{4, 5}, POINT{35, 14}, POINT{1, 2}, POINT{38, 17}})
      EXPECT_EQ(rgb(p.x, p.y), kOld) << p.x << "," << p.y;
  }
}

TEST_F(ParentBordersTest, BorderFromTheParentGivesTheInnerRectangle) {
  TsCommonData& data = *ButtonPanel(Add<TsPanel>(nullptr, 10, 10, 120, 24))->SkinData();
  std::unique_ptr<TBitmap> target(NewBitmap32(120, 24));
  FillRect32(target.get(), TRect{0, 0, 120, 24}, 0x00123456, 255);
  const HDC dc = target->Canvas()->Handle();
  TRect client{};
  PaintBorderFromParent(dc, TRect{0, 0, 120, 24}, 0, data, 0, client);
  EXPECT_EQ(client.Left, 3);
  EXPECT_EQ(client.Top, 3);
  EXPECT_EQ(client.Right, 117);
  EXPECT_EQ(client.Bottom, 21);
  PaintBorderFromParent(dc, TRect{0, 0, 120, 24}, 5, data, 0, client);
  EXPECT_EQ(client.Left, 5);
  EXPECT_EQ(client.Bottom, 19);
  GdiFlush();
  // The ring reached the DC, the inside did not.
  EXPECT_EQ(GetBmpPixel32(target.get(), 2, 12), GetBmpPixel32(data.CacheBmp(), 2, 12));
  EXPECT_EQ(GetBmpPixel32(target.get(), 60, 12) & 0xFFFFFF, 0x563412u);
}

}  // namespace skin_test
#endif
