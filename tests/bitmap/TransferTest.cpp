#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Resamplers.h"
#include "bitmap/Bmp32_Transfer.h"

namespace bmp32 {
namespace {

// A destination that records its area notifications.
struct Target {
  TCustomBitmap32 bitmap;
  std::vector<TRect> areas;
  explicit Target(std::int32_t w = 8, std::int32_t h = 8) {
    bitmap.SetSize(w, h);
    bitmap.Clear(0);
    bitmap.SetOnAreaChanged([this](classlib::TObject*, const TRect& area, std::uint32_t) { areas.push_back(area); });
  }
};

void FillNumbered(TCustomBitmap32& b) {
  for (std::int32_t i = 0; i < b.Width() * b.Height(); ++i) b.Bits()[i] = 0xFF000000 | static_cast<TColor32>(i + 1);
}

TEST(StretchTransfer, NullBitmapsRaise) {
  TCustomBitmap32 b;
  b.SetSize(2, 2);
  try {
    StretchTransfer(nullptr, {0, 0, 1, 1}, {0, 0, 1, 1}, &b, {0, 0, 1, 1}, b.Resampler(), dmOpaque, {});
    FAIL();
  } catch (const EBitmapException& e) {
    EXPECT_EQ(e.Message(), L"Destination bitmap is nil");
  }
  try {
    StretchTransfer(&b, {0, 0, 1, 1}, {0, 0, 1, 1}, nullptr, {0, 0, 1, 1}, b.Resampler(), dmOpaque, {});
    FAIL();
  } catch (const EBitmapException& e) {
    EXPECT_EQ(e.Message(), L"Source bitmap is nil");
  }
}

TEST(StretchTransfer, EqualSizesCopyExactly) {
  TCustomBitmap32 src;
  src.SetSize(4, 3);
  FillNumbered(src);
  src.SetPixel(1, 1, 0x00ABCDEF);  // transparent pixels copy too
  src.SetResamplerClassName(L"TKernelResampler");
  Target t;
  t.bitmap.Draw({2, 2, 5, 4}, {1, 1, 4, 3}, &src);
  EXPECT_EQ(t.bitmap.Pixel(2, 2), 0x00ABCDEFu);
  EXPECT_EQ(t.bitmap.Pixel(4, 3), src.Pixel(3, 2));
  EXPECT_EQ(t.bitmap.Pixel(5, 3), 0u);
  EXPECT_EQ(t.areas, (std::vector<TRect>{{2, 2, 5, 4}}));
}

// Half the source rectangle lies left of the source: with a scale of 2 the
// destination loses Ceil(2 * 2) = 4 columns on the left.
TEST(StretchTransfer, SourceRectOutsideShrinksTheDestination) {
  TCustomBitmap32 src;
  src.SetSize(2, 2);
  src.SetResamplerClassName(L"TKernelResampler");
  Target t;
  t.bitmap.Draw({0, 0, 8, 4}, {-2, 0, 2, 2}, &src);
  ASSERT_EQ(t.areas.size(), 1u);
  EXPECT_EQ(t.areas[0], (TRect{4, 0, 8, 4}));
  t.areas.clear();
  t.bitmap.Draw({0, 0, 6, 6}, {0, 0, 4, 3}, &src);  // 4 x 3 of a 2 x 2: right and bottom shrink by Floor
  EXPECT_EQ(t.areas, (std::vector<TRect>{{0, 0, 3, 4}}));
}

TEST(StretchTransfer, NothingHappensWithoutWork) {
  TCustomBitmap32 src;
  src.SetSize(2, 2);
  src.Clear(0xFFFFFFFF);
  Target t;
  t.bitmap.Draw({20, 20, 30, 30}, {0, 0, 2, 2}, &src);  // outside the destination
  t.bitmap.Draw({0, 0, 4, 4}, {1, 1, 1, 2}, &src);      // empty source rectangle, no division
  t.bitmap.Draw({0, 0, 4, 4}, {0, 0, 2, 2}, nullptr);
  src.SetDrawMode(dmBlend);
  src.SetMasterAlpha(0);
  t.bitmap.Draw({0, 0, 4, 4}, {0, 0, 2, 2}, &src);
  EXPECT_TRUE(t.areas.empty());
  for (std::int32_t i = 0; i < 64; ++i) ASSERT_EQ(t.bitmap.Bits()[i], 0u);

  // While measuring the area is reported all the same, and nothing is drawn.
  src.SetMasterAlpha(255);
  t.bitmap.BeginAreaMeasuring([&](classlib::TObject*, const TRect& area, std::uint32_t) { t.areas.push_back(area); });
  t.bitmap.Draw({20, 20, 30, 30}, {0, 0, 2, 2}, &src);
  t.bitmap.EndAreaMeasuring();
  EXPECT_EQ(t.areas, (std::vector<TRect>{{20, 20, 30, 30}}));
}

TEST(StretchTransfer, DrawModesOfTheSource) {
  TCustomBitmap32 src;
  src.SetSize(1, 2);
  src.SetPixel(0, 0, 0xFF102030);
  src.SetPixel(0, 1, 0x00000000);
  src.SetResamplerClassName(L"TKernelResampler");
  Target t(2, 4);
  t.bitmap.Clear(0xFF808080);
  src.SetDrawMode(dmTransparent);  // outer colour 0 is skipped
  t.bitmap.Draw({0, 0, 2, 4}, src.BoundsRect(), &src);
  EXPECT_EQ(t.bitmap.Pixel(1, 0), 0xFF102030u);
  EXPECT_EQ(t.bitmap.Pixel(1, 3), 0xFF808080u);

  // Blending resamples with the master-alpha blend also at master alpha 255:
  // an opaque pixel over a transparent destination takes alpha 254 (the
  // plain blend gives 255).
  src.SetDrawMode(dmBlend);
  t.bitmap.Clear(0);
  t.bitmap.Draw({0, 0, 2, 4}, src.BoundsRect(), &src);
  EXPECT_EQ(t.bitmap.Pixel(1, 0), 0xFE102030u);
  EXPECT_EQ(t.bitmap.Pixel(1, 3), 0u);

  int calls = 0;
  src.SetDrawMode(dmCustom);
  src.SetOnPixelCombine([&](TColor32 f, TColor32& b, TColor32 m) {
    ++calls;
    b = f ^ m;
  });
  t.bitmap.Draw({0, 0, 2, 4}, src.BoundsRect(), &src);
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(t.bitmap.Pixel(0, 3), 0x000000FFu);
}

TEST(ResamplerList, StandardClassesByName) {
  const wchar_t* names[] = {L"TNearestResampler", L"TLinearResampler", L"TDraftResampler", L"TKernelResampler"};
  for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(ResamplerList()[i]->ClassName(), names[i]);
  TCustomBitmap32 b;
  EXPECT_EQ(b.ResamplerClassName(), L"TNearestResampler");
  b.SetResamplerClassName(L"TKernelResampler");
  auto* kernel = dynamic_cast<TKernelResampler*>(b.Resampler());
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(kernel->Bitmap(), &b);
  EXPECT_EQ(kernel->KernelClassName(), L"TBoxKernel");
  kernel->SetKernelClassName(L"TLanczosKernel");
  EXPECT_EQ(kernel->KernelClassName(), L"TLanczosKernel");
  kernel->SetKernelClassName(L"TNoSuchKernel");
  EXPECT_EQ(kernel->KernelClassName(), L"TLanczosKernel");
  kernel->SetTableSize(1);
  EXPECT_EQ(kernel->TableSize(), 2);

  TCustomBitmap32 copy;
  copy.Assign(&b);
  auto* copied = dynamic_cast<TKernelResampler*>(copy.Resampler());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->KernelClassName(), L"TLanczosKernel");
  EXPECT_EQ(copied->TableSize(), 2);
}

// Every standard resampler stretches a uniform opaque colour into the same colour.
TEST(ResamplerList, EveryResamplerStretches) {
  for (std::int32_t i = 0; i < 4; ++i) {
    TCustomBitmap32 src;
    src.SetSize(6, 5);
    src.Clear(0xFF336699);
    src.SetResamplerClassName(ResamplerList()[i]->ClassName());
    for (const TRect& to : {TRect{0, 0, 3, 2}, TRect{0, 0, 13, 11}}) {
      Target t(13, 11);
      t.bitmap.Draw(to, src.BoundsRect(), &src);
      EXPECT_EQ(t.bitmap.Pixel(to.Right - 1, to.Bottom - 1), 0xFF336699u) << ResamplerList()[i]->ClassName();
    }
  }
}

// Every resampler's scaled copy, from odd rectangles and one-pixel sources,
// writes the source's colour inside the destination's clip rectangle and
// its destination rectangle only, and reads only the source (the sanitizers
// watch).
TEST(ResamplerList, OddRectanglesWriteOnlyInsideTheClippedDestination) {
  constexpr TColor32 kSource = 0xFF336699, kBackground = 0xFF000000;
  const struct {
    std::int32_t srcW, srcH;
    TRect srcRect, dstRect, dstClip;
  } cases[] = {
      {1, 1, {0, 0, 1, 1}, {0, 0, 5, 7}, {0, 0, 8, 8}},                       // one pixel enlarged
      {1, 1, {0, 0, 1, 1}, {3, 3, 4, 5}, {0, 0, 8, 8}},                       // one pixel to a column
      {7, 5, {-3, -2, 9, 8}, {1, 1, 20, 13}, {0, 0, 8, 8}},                   // leaving the source on every side
      {7, 5, {0, 0, 7, 5}, {-5, -6, 3, 2}, {0, 0, 8, 8}},                     // leaving the destination
      {7, 5, {0, 0, 7, 5}, {0, 0, 1, 1}, {0, 0, 8, 8}},                       // reduced to one pixel
      {7, 5, {0, 0, 7, 5}, {2, 0, 4, 1}, {0, 0, 8, 8}},                       // reduced to one row
      {7, 5, {6, 4, 7, 5}, {2, 2, 9, 9}, {0, 0, 8, 8}},                       // the last pixel enlarged
      {7, 5, {3, 2, 4, 3}, {0, 0, 8, 8}, {2, 3, 5, 6}},                       // clipped destination
      {7, 5, {0, 0, 7, 5}, {0, 0, 100000, 3}, {0, 0, 8, 8}},                  // enlarged far past the destination
      {300, 2, {0, 0, 300, 2}, {1, 1, 4, 3}, {0, 0, 8, 8}},                   // a wide source reduced
      {7, 5, {5, 4, 2, 1}, {0, 0, 8, 8}, {0, 0, 8, 8}},                       // inverted source rectangle
      {7, 5, {0, 0, 7, 5}, {6, 6, 1, 1}, {0, 0, 8, 8}},                       // inverted destination rectangle
      {7, 5, {100, 100, 200, 200}, {0, 0, 8, 8}, {0, 0, 8, 8}},               // source rectangle outside the source
      {7, 5, {0, 0, 7, 5}, {0, 0, 8, 8}, {8, 0, 12, 8}},                      // clip outside the destination
      {7, 5, {0, 0, 7, 5}, {INT32_MIN + 1, -5, INT32_MAX, 5}, {0, 0, 8, 8}},  // wider than 32 bits
      {7, 5, {0, 0, 7, 5}, {INT32_MIN, INT32_MIN, 4, 4}, {0, 0, 8, 8}},
      {7, 5, {0, 0, 7, 5}, {-2000000000, 0, 8, 8}, {0, 0, 8, 8}},
      {7, 5, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 8, 8}, {0, 0, 8, 8}},
      {7, 5, {-2000000000, 0, 7, 5}, {0, 0, 8, 8}, {0, 0, 8, 8}},
  };
  for (std::int32_t r = 0; r < 4; ++r)
    for (const auto& c : cases) {
      const std::wstring name = ResamplerList()[r]->ClassName();
      TCustomBitmap32 src;
      src.SetSize(c.srcW, c.srcH);
      src.Clear(kSource);
      src.SetResamplerClassName(name);
      Target t;
      t.bitmap.Clear(kBackground);
      t.bitmap.SetClipRect(c.dstClip);
      t.bitmap.Draw(c.dstRect, c.srcRect, &src);
      TRect allowed;
      IntersectRect(allowed, t.bitmap.ClipRect(), c.dstRect);
      for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x) {
          const bool inside = x >= allowed.Left && x < allowed.Right && y >= allowed.Top && y < allowed.Bottom;
          const TColor32 p = t.bitmap.Pixel(x, y);
          ASSERT_TRUE(p == kBackground || (inside && p == kSource))
              << std::hex << p << std::dec << " at " << x << ", " << y << ", source rectangle " << c.srcRect.Left
              << ", " << c.srcRect.Top << ", " << c.srcRect.Right << ", " << c.srcRect.Bottom << " of "
              << std::string(name.begin(), name.end());
        }
    }
}

// A resampler's Transfer called directly, with rectangles its caller got
// wrong: a source rectangle that leaves the source is refused by every
// resampler, as the nearest one always refused it; a clip rectangle reaching
// past the destination or its rectangle writes only inside both; an empty
// rectangle copies nothing.
TEST(ResamplerList, ADirectTransferKeepsToBothBitmaps) {
  constexpr TColor32 kSource = 0xFF336699, kBackground = 0xFF000000;
  const struct {
    TRect dstRect, dstClip, srcRect;
  } cases[] = {
      {{0, 0, 8, 8}, {0, 0, 12, 12}, {0, 0, 7, 5}},        // clip past the destination
      {{0, 0, 4, 3}, {0, 0, 8, 8}, {0, 0, 7, 5}},          // clip past the destination rectangle
      {{-3, -4, 20, 10}, {-5, -5, 30, 30}, {0, 0, 7, 5}},  // both past the destination
      {{2, 2, 2, 2}, {0, 0, 8, 8}, {0, 0, 7, 5}},          // empty destination rectangle
      {{0, 0, 8, 8}, {0, 0, 8, 8}, {3, 3, 3, 3}},          // empty source rectangle
      {{0, 0, 8, 8}, {0, 0, 8, 8}, {6, 4, 7, 5}},          // the last source pixel
  };
  for (std::int32_t r = 0; r < 4; ++r) {
    const std::wstring name = ResamplerList()[r]->ClassName();
    TCustomBitmap32 src;
    src.SetSize(7, 5);
    src.Clear(kSource);
    src.SetResamplerClassName(name);
    TCustomResampler& resampler = *src.Resampler();
    Target t;
    try {
      resampler.Transfer(t.bitmap, {0, 0, 8, 8}, {0, 0, 8, 8}, src, {-2, -1, 9, 5}, dmOpaque, {});
      ADD_FAILURE() << "no exception from " << std::string(name.begin(), name.end());
    } catch (const classlib::Exception& e) {
      EXPECT_EQ(e.Message(), L"Invalid SrcRect");
    }
    for (const auto& c : cases) {
      t.bitmap.Clear(kBackground);
      resampler.Transfer(t.bitmap, c.dstRect, c.dstClip, src, c.srcRect, dmOpaque, {});
      TRect written;
      IntersectRect(written, c.dstRect, c.dstClip);
      IntersectRect(written, written, t.bitmap.BoundsRect());
      if (IsRectEmpty(c.srcRect)) written = {};
      for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x) {
          const bool inside = x >= written.Left && x < written.Right && y >= written.Top && y < written.Bottom;
          ASSERT_EQ(t.bitmap.Pixel(x, y), inside ? kSource : kBackground)
              << "at " << x << ", " << y << ", destination rectangle " << c.dstRect.Left << ", " << c.dstRect.Top
              << ", " << c.dstRect.Right << ", " << c.dstRect.Bottom << " of " << std::string(name.begin(), name.end());
        }
    }
  }
}

TEST(ResamplerList, NearestRefusesASourceRectOutside) {
  TCustomBitmap32 src, dst;
  src.SetSize(2, 2);
  dst.SetSize(4, 4);
  TNearestResampler nearest(&src);
  EXPECT_THROW(nearest.Transfer(dst, {0, 0, 4, 4}, {0, 0, 4, 4}, src, {0, 0, 3, 2}, dmOpaque, {}),
               classlib::Exception);
}

}  // namespace
}  // namespace bmp32
