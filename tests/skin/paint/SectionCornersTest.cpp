// A section's four corner images placed at the corners of the item's
// rectangle, also when that rectangle does not start at the bitmap's origin,
// their key pixels keeping the face; and the same item painted into a
// device context at its rectangle.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "FixtureSkin.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"

namespace skin::paint {
namespace {

using classlib::TBitmap;

// Four glyphs of 3 x 2 side by side in the master bitmap, one colour each
// (0xRRGGBB), with the key colour at their own (1, 1).
constexpr std::uint32_t kCornerColours[4] = {0xC01010, 0x10C010, 0x1010C0, 0xC0C010};  // TL, TR, BL, BR
constexpr std::uint32_t kCornerFace = 0x4080C0;                                        // COLOR 0xC08040
constexpr std::uint32_t kCornerUnder = 0xFF203040;
constexpr char kCorneredSkin[] =
    "[GLOBALINFO]\r\nVERSION=8.0\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=8421504\r\n"
    "[CORNERED]\r\nCOLOR=12615744\r\n"
    "IMGTOPLEFT=@0000,0000,0003,0002,1,0\r\nIMGTOPRIGHT=@0003,0000,0006,0002,1,0\r\n"
    "IMGBTMLEFT=@0006,0000,0009,0002,1,0\r\nIMGBTMRIGHT=@0009,0000,0012,0002,1,0\r\n";

std::uint32_t CornerMaster(int x, int y) { return x % 3 == 1 && y == 1 ? 0xFF00FFu : kCornerColours[x / 3]; }

class SectionCornersTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GE(Index(), 0); }
  std::int32_t Index() const { return skin_.Manager()->GetSkinIndex(L"CORNERED"); }
  static std::unique_ptr<TBitmap> Under(std::int32_t w, std::int32_t h) {
    std::unique_ptr<TBitmap> bmp(NewBitmap32(w, h));
    FillRect32(bmp.get(), TRect{0, 0, w, h}, 0x00403020, 255);
    return bmp;
  }
  static std::uint32_t At(TBitmap* bmp, std::int32_t x, std::int32_t y) {
    GdiFlush();
    return GetBmpPixel32(bmp, x, y);
  }
  // The face of R in Bmp: each corner's colour in its own 3 x 2 corner (its
  // key pixel the face), the face between, what lay there outside.
  static void ExpectFace(TBitmap* bmp, const TRect& r) {
    for (std::int32_t y = 0; y < bmp->Height(); ++y)
      for (std::int32_t x = 0; x < bmp->Width(); ++x) {
        std::uint32_t want = kCornerFace;
        if (x < r.Left || y < r.Top || x >= r.Right || y >= r.Bottom) {
          want = kCornerUnder & 0xFFFFFF;
        } else {
          const bool right = x >= r.Right - 3, bottom = y >= r.Bottom - 2;
          const std::int32_t cx = right ? x - (r.Right - 3) : x - r.Left, cy = bottom ? y - (r.Bottom - 2) : y - r.Top;
          if ((right || cx < 3) && (bottom || cy < 2) && !(cx == 1 && cy == 1))
            want = kCornerColours[(bottom ? 2 : 0) + (right ? 1 : 0)];
        }
        ASSERT_EQ(At(bmp, x, y) & 0xFFFFFF, want) << x << "," << y;
      }
  }

  testing::TFixtureSkin skin_{kCorneredSkin, 12, 2, CornerMaster};
};

TEST_F(SectionCornersTest, CornerImagesSitInTheCornersOfTheRectangle) {
  for (const TRect& r : {TRect{0, 0, 30, 24}, TRect{5, 4, 25, 20}}) {
    SCOPED_TRACE(::testing::Message() << r.Left << "," << r.Top);
    const auto bmp = Under(30, 24);
    PaintSectionItemByIndex(Index(), L"CORNERED", TacCacheInfo{}, true, 0, r, TPoint{0, 0}, bmp.get(),
                            skin_.Manager(), TStateTextures{});
    ExpectFace(bmp.get(), r);
  }
}

TEST_F(SectionCornersTest, PaintedIntoADeviceContextAtItsRectangle) {
  const auto target = Under(30, 24);
  const TRect r{6, 3, 26, 19};
  PaintSectionItemToDC(Index(), L"CORNERED", TacCacheInfo{}, true, 0, r, TPoint{0, 0}, target->Canvas()->Handle(),
                       skin_.Manager());
  ExpectFace(target.get(), r);
  // A rectangle starting before the context's origin, or without size, draws nothing.
  const auto untouched = Under(30, 24);
  for (const TRect& bad : {TRect{-1, 3, 20, 19}, TRect{6, 3, 6, 19}})
    PaintSectionItemToDC(Index(), L"CORNERED", TacCacheInfo{}, true, 0, bad, TPoint{0, 0},
                         untouched->Canvas()->Handle(), skin_.Manager());
  ExpectFace(untouched.get(), TRect{0, 0, 0, 0});
}

}  // namespace
}  // namespace skin::paint
#endif
