#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Resamplers.h"

namespace bmp32 {
namespace {

// A float coordinate that is not finite or lies far past the bitmap has no
// pixel to read: every resampler, access, wrap and kernel mode gives what it
// gives far outside (transparent at a transparent edge, else the outer
// colour) and converts nothing out of range.
TEST(FarSampling, NonFiniteAndHugeCoordinatesGiveTheFarOutsideColour) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr TColor32 kOuter = 0x40102030;
  const std::pair<float, float> points[] = {
      {kNaN, 1.5f},   {1.5f, kNaN},    {kInf, 1.5f},  {1.5f, kInf},  {-kInf, 1.5f}, {1.5f, -kInf},
      {1e30f, 1.5f},  {1.5f, 1e30f},   {-1e30f, 1.5f}, {1.5f, -1e30f}, {kNaN, -kInf}, {4e9f, -4e9f},
  };
  struct Setting {
    TPixelAccessMode access;
    TWrapMode wrap;
    TColor32 expected;
  };
  const Setting settings[] = {
      {pamUnsafe, wmClamp, kOuter}, {pamSafe, wmClamp, kOuter},  {pamWrap, wmClamp, kOuter},
      {pamWrap, wmRepeat, kOuter},  {pamWrap, wmMirror, kOuter}, {pamTransparentEdge, wmClamp, 0},
  };
  for (const wchar_t* resamplerName : {L"TNearestResampler", L"TLinearResampler", L"TKernelResampler"})
    for (const TKernelMode kernelMode : {kmDynamic, kmTableNearest, kmTableLinear})
      for (const Setting& setting : settings) {
        TCustomBitmap32 bitmap;
        bitmap.SetSize(4, 4);
        bitmap.Clear(0xFFABCDEF);
        bitmap.SetOuterColor(kOuter);
        bitmap.SetWrapMode(setting.wrap);
        bitmap.SetResamplerClassName(resamplerName);
        TCustomResampler& resampler = *bitmap.Resampler();
        resampler.SetPixelAccessMode(setting.access);
        if (auto* kernel = dynamic_cast<TKernelResampler*>(&resampler)) kernel->SetKernelMode(kernelMode);
        resampler.BeginSampling();
        for (auto [x, y] : points)
          EXPECT_EQ(resampler.SampleFloat(x, y), setting.expected)
              << "resampler " << resamplerName << ", kernel mode " << kernelMode << ", access " << setting.access
              << ", wrap " << setting.wrap << " at " << x << ", " << y;
        resampler.EndSampling();
      }
}

// Far but within range, a wrapped coordinate still finds its pixel.
TEST(FarSampling, LargeFiniteCoordinatesStillWrap) {
  for (const wchar_t* resamplerName : {L"TNearestResampler", L"TLinearResampler", L"TKernelResampler"}) {
    TCustomBitmap32 bitmap;
    bitmap.SetSize(4, 4);
    bitmap.SetPixel(3, 0, 0xFFABCDEF);
    bitmap.SetWrapMode(wmRepeat);
    bitmap.SetResamplerClassName(resamplerName);
    TCustomResampler& resampler = *bitmap.Resampler();
    resampler.SetPixelAccessMode(pamWrap);
    resampler.BeginSampling();
    EXPECT_EQ(resampler.SampleFloat(30003.0f, -30000.0f), 0xFFABCDEFu) << resamplerName;
    resampler.EndSampling();
  }
}

// The nearest and kernel resamplers take whole coordinates up to 2^31, so
// wrapping holds there too, on the float and the whole-coordinate roads.
TEST(FarSampling, NearestAndKernelWrapUpTo2To31) {
  const std::pair<float, float> points[] = {
      {100000.0f, 1.0f}, {-100000.0f, 0.0f}, {2e9f, -2e9f}, {-2147483520.0f, 2147483520.0f}, {32768.0f, 40001.0f},
  };
  for (const wchar_t* resamplerName : {L"TNearestResampler", L"TKernelResampler"})
    for (const TKernelMode kernelMode : {kmDynamic, kmTableNearest, kmTableLinear})
      for (const TWrapMode wrap : {wmRepeat, wmMirror}) {
        TCustomBitmap32 bitmap;
        bitmap.SetSize(3, 2);
        for (std::int32_t i = 0; i < 6; ++i) bitmap.Bits()[i] = 0xFF000000u | static_cast<TColor32>(i + 1) * 0x102030;
        bitmap.SetWrapMode(wrap);
        bitmap.SetResamplerClassName(resamplerName);
        TCustomResampler& resampler = *bitmap.Resampler();
        resampler.SetPixelAccessMode(pamWrap);
        if (auto* kernel = dynamic_cast<TKernelResampler*>(&resampler)) kernel->SetKernelMode(kernelMode);
        resampler.BeginSampling();
        for (auto [x, y] : points) {
          const auto ix = static_cast<std::int32_t>(x), iy = static_cast<std::int32_t>(y);
          const TColor32 expected = bitmap.Pixel(WrapProcFor(wrap)(ix, 0, 2), WrapProcFor(wrap)(iy, 0, 1));
          EXPECT_EQ(resampler.SampleFloat(x, y), expected)
              << resamplerName << ", kernel mode " << kernelMode << ", wrap " << wrap << " at " << x << ", " << y;
          EXPECT_EQ(resampler.SampleInt(ix, iy), expected)
              << resamplerName << ", kernel mode " << kernelMode << ", wrap " << wrap << " at " << ix << ", " << iy;
        }
        resampler.EndSampling();
      }
}

// A bitmap wider than the 16.16 range is read at its far columns by the
// checked modes of the nearest and kernel resamplers.
TEST(FarSampling, AWideBitmapIsReadPastTheFixedPointRange) {
  for (const wchar_t* resamplerName : {L"TNearestResampler", L"TKernelResampler"})
    for (const TPixelAccessMode access : {pamSafe, pamTransparentEdge}) {
      TCustomBitmap32 bitmap;
      bitmap.SetSize(100002, 1);
      bitmap.SetPixel(100000, 0, 0xFFABCDEF);
      bitmap.SetResamplerClassName(resamplerName);
      TCustomResampler& resampler = *bitmap.Resampler();
      resampler.SetPixelAccessMode(access);
      resampler.BeginSampling();
      EXPECT_EQ(resampler.SampleFloat(100000.0f, 0.0f), 0xFFABCDEFu) << resamplerName << ", access " << access;
      EXPECT_EQ(resampler.SampleInt(100000, 0), 0xFFABCDEFu) << resamplerName << ", access " << access;
      // Past the right edge: transparent, or the outer colour.
      EXPECT_EQ(resampler.SampleFloat(2e9f, 0.0f) >> 24, 0u) << resamplerName << ", access " << access;
      resampler.EndSampling();
    }
}

}  // namespace
}  // namespace bmp32
