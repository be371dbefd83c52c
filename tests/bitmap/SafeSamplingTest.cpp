// Point sampling in a checked access mode reads only pixels of the clip
// rectangle, whatever a caller sets: every resampler, access, wrap and kernel
// mode, over clip rectangles that are empty, zero-wide at an edge or outside
// the bitmap, over 0 x 0 and 1 x 1 bitmaps, and after the bitmap is resized
// or its access mode changed inside the sampling bracket. The sanitizers
// watch the memory; pixels outside the clip rectangle carry magenta, which no
// sample may show.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Kernels.h"
#include "bitmap/Bmp32_Resamplers.h"

namespace bmp32 {
namespace {

constexpr TColor32 kInside = 0xFF00C000;  // green inside the clip rectangle
constexpr TColor32 kPoison = 0xFFFF00FF;  // magenta outside it
constexpr TColor32 kOuter = 0x40008000;   // a translucent green outer colour

// A resampler as a caller sets it up.
struct ResamplerSetup {
  const char* name;
  const wchar_t* resampler;
  TKernelMode kernelMode = kmDynamic;
  const wchar_t* kernel = L"TBoxKernel";
};

void PrintTo(const ResamplerSetup& s, std::ostream* os) { *os << s.name; }

const ResamplerSetup kSetups[] = {
    {"Nearest", L"TNearestResampler"},
    {"Linear", L"TLinearResampler"},
    {"Draft", L"TDraftResampler"},
    {"KernelDynamic", L"TKernelResampler", kmDynamic, L"TLanczosKernel"},
    {"KernelTableNearest", L"TKernelResampler", kmTableNearest, L"TCosineKernel"},
    {"KernelTableLinear", L"TKernelResampler", kmTableLinear, L"TBoxKernel"},
};

TCustomResampler& Configure(TCustomBitmap32& bitmap, const ResamplerSetup& s, TPixelAccessMode access) {
  bitmap.SetResamplerClassName(s.resampler);
  TCustomResampler& resampler = *bitmap.Resampler();
  resampler.SetPixelAccessMode(access);
  if (auto* kernel = dynamic_cast<TKernelResampler*>(&resampler)) {
    kernel->SetKernelClassName(s.kernel);
    kernel->SetKernelMode(s.kernelMode);
  }
  return resampler;
}

struct CheckedAccess {
  TPixelAccessMode mode;
  TWrapMode wrap;
};

// Green inside `clip`, magenta outside it.
void Paint(TCustomBitmap32& bitmap, std::int32_t w, std::int32_t h, const TRect& clip) {
  bitmap.SetSize(w, h);
  bitmap.Clear(kPoison);
  bitmap.SetClipRect(clip);
  const TRect& c = bitmap.ClipRect();
  for (std::int32_t y = c.Top; y < c.Bottom; ++y)
    for (std::int32_t x = c.Left; x < c.Right; ++x) bitmap.SetPixel(x, y, kInside);
  bitmap.SetOuterColor(kOuter);
}

// What a checked read gives where it has no pixel.
TColor32 FarOutside(TPixelAccessMode mode) { return mode == pamTransparentEdge ? 0 : kOuter; }

// Far outside a clip rectangle with pixels: the outer colour, or at a
// transparent edge any colour with alpha 0 (the nearest resampler keeps the
// colour of the edge pixel).
bool IsFarOutside(TPixelAccessMode mode, TColor32 c) { return mode == pamTransparentEdge ? c >> 24 == 0 : c == kOuter; }

// Red and blue come only from magenta.
bool ShowsPoison(TColor32 c) { return (c & 0x00FF00FF) != 0; }

// Samples every road (whole, 16.16 and float coordinates) over a grid around
// and across the bitmap, up to the first sample `good` refuses, which it
// reports.
void SampleAround(TCustomResampler& resampler, const std::function<bool(TColor32)>& good,
                  const std::function<std::string()>& what) {
  for (float y = -3.0f; y <= 6.0f; y += 0.5f)
    for (float x = -3.0f; x <= 6.0f; x += 0.5f) {
      const auto report = [&](const char* road, TColor32 c) {
        ADD_FAILURE() << std::hex << c << std::dec << " from " << road << " at " << x << ", " << y << ": " << what();
      };
      const TColor32 f = resampler.SampleFloat(x, y);
      if (!good(f)) return report("SampleFloat", f);
      const TColor32 fixed = resampler.SampleFixed(static_cast<TFixed>(x * 65536), static_cast<TFixed>(y * 65536));
      if (!good(fixed)) return report("SampleFixed", fixed);
      if (x != static_cast<float>(static_cast<int>(x)) || y != static_cast<float>(static_cast<int>(y))) continue;
      const TColor32 i = resampler.SampleInt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
      if (!good(i)) return report("SampleInt", i);
    }
}

std::string Describe(const CheckedAccess& a, const char* shape) {
  return "access " + std::to_string(a.mode) + ", wrap " + std::to_string(a.wrap) + ", " + shape;
}

struct ClipShape {
  const char* name;
  std::int32_t w, h;
  TRect clip;
};

// A clip rectangle that leaves the bitmap is kept empty; one that touches an
// edge from outside is kept zero-wide at that edge.
const ClipShape kEmptyShapes[] = {
    {"clip outside", 4, 4, {10, 10, 20, 20}},
    {"0 x 0", 0, 0, {0, 0, 0, 0}},
    {"zero-wide at the right edge", 4, 4, {4, 0, 9, 4}},
    {"zero-high at the bottom edge", 4, 4, {0, 4, 4, 9}},
    {"zero-wide at the left edge", 4, 4, {-3, 0, 0, 4}},
    {"zero-wide inside", 4, 4, {2, 1, 2, 3}},
};

const ClipShape kSmallShapes[] = {
    {"1 x 1", 1, 1, {0, 0, 1, 1}},
    {"1 x 1 clip in the corner", 4, 4, {3, 3, 4, 4}},
    {"1 x 1 clip at the top left", 4, 4, {0, 0, 1, 1}},
    {"inner clip", 5, 5, {1, 1, 4, 3}},
    {"one row", 4, 4, {0, 2, 4, 3}},
};

const CheckedAccess kChecked[] = {
    {pamSafe, wmClamp}, {pamWrap, wmClamp}, {pamWrap, wmRepeat}, {pamWrap, wmMirror}, {pamTransparentEdge, wmClamp},
};

class SafeSampling : public testing::TestWithParam<ResamplerSetup> {
 protected:
  // Every checked access mode over every shape, inside the sampling bracket.
  void ForEachShape(std::span<const ClipShape> shapes,
                    const std::function<void(TCustomResampler&, const TCustomBitmap32&, const CheckedAccess&,
                                             const ClipShape&)>& body) {
    for (const CheckedAccess& a : kChecked)
      for (const ClipShape& shape : shapes) {
        TCustomBitmap32 bitmap;
        Paint(bitmap, shape.w, shape.h, shape.clip);
        bitmap.SetWrapMode(a.wrap);
        TCustomResampler& resampler = Configure(bitmap, GetParam(), a.mode);
        resampler.BeginSampling();
        body(resampler, bitmap, a, shape);
        resampler.EndSampling();
      }
  }
};

// With no pixel in the clip rectangle there is nothing to clamp or wrap onto:
// every sample gives what it gives far outside.
TEST_P(SafeSampling, AnEmptyClipRectangleGivesTheFarOutsideColour) {
  ForEachShape(kEmptyShapes, [](TCustomResampler& resampler, const TCustomBitmap32&, const CheckedAccess& a,
                                const ClipShape& shape) {
    SampleAround(
        resampler, [&](TColor32 c) { return c == FarOutside(a.mode); }, [&] { return Describe(a, shape.name); });
  });
}

TEST_P(SafeSampling, SmallClipRectanglesShowOnlyTheirPixels) {
  ForEachShape(kSmallShapes, [](TCustomResampler& resampler, const TCustomBitmap32& bitmap, const CheckedAccess& a,
                                const ClipShape& shape) {
    SampleAround(
        resampler, [](TColor32 c) { return !ShowsPoison(c); }, [&] { return Describe(a, shape.name); });
    // A whole coordinate on the clip rectangle's first pixel is that pixel,
    // also at a transparent edge. (There the linear resampler mixes with the
    // transparent neighbours at weight 255, which the vector CombinePixel
    // takes as 255/256: alpha 253.)
    const TRect& c = bitmap.ClipRect();
    const TColor32 first = resampler.SampleInt(c.Left, c.Top);
    EXPECT_EQ(first & 0x00FFFFFF, kInside & 0x00FFFFFF) << Describe(a, shape.name);
    EXPECT_GE(first >> 24, 253u) << Describe(a, shape.name);
  });
}

// Shrinking the bitmap inside the bracket leaves the kernel resampler the
// clip rectangle it copied at BeginSampling; its reads stay inside the new
// pixels. Growing it reads no pixel outside the copied rectangle.
TEST_P(SafeSampling, AResizeInsideTheBracketReadsOnlyTheNewPixels) {
  const ResamplerSetup& s = GetParam();
  for (const CheckedAccess& a : kChecked)
    for (const auto& [from, to] : {std::pair{8, 2}, std::pair{8, 1}, std::pair{8, 0}, std::pair{2, 8}}) {
      TCustomBitmap32 bitmap;
      Paint(bitmap, from, from, {0, 0, from, from});
      bitmap.SetWrapMode(a.wrap);
      TCustomResampler& resampler = Configure(bitmap, s, a.mode);
      resampler.BeginSampling();
      Paint(bitmap, to, to, {0, 0, std::min(from, to), std::min(from, to)});
      const std::string resize = std::to_string(from) + " to " + std::to_string(to);
      SampleAround(
          resampler, [](TColor32 c) { return !ShowsPoison(c); }, [&] { return Describe(a, resize.c_str()); });
      for (const float distant : {6.0f, 7.5f}) {
        const TColor32 c = resampler.SampleFloat(distant, distant);
        if (to < from && a.mode != pamWrap) {
          EXPECT_TRUE(IsFarOutside(a.mode, c)) << std::hex << c << std::dec << ": " << Describe(a, resize.c_str());
        }
      }
      resampler.EndSampling();
    }
}

// A resampler bracketed in the unchecked mode and then switched to a checked
// one reads by the mode in force.
TEST_P(SafeSampling, AnAccessModeChangedInsideTheBracketIsTheOneInForce) {
  const ResamplerSetup& s = GetParam();
  for (const CheckedAccess& a : kChecked) {
    TCustomBitmap32 bitmap;
    Paint(bitmap, 2, 2, {0, 0, 2, 2});
    bitmap.SetWrapMode(a.wrap);
    TCustomResampler& resampler = Configure(bitmap, s, pamUnsafe);
    resampler.BeginSampling();
    resampler.SetPixelAccessMode(a.mode);
    for (const float distant : {-40.0f, 40.0f}) {
      const TColor32 c = resampler.SampleFloat(distant, distant);
      if (a.mode == pamWrap) {
        EXPECT_EQ(c, kInside) << Describe(a, "2 x 2");
      } else {
        EXPECT_TRUE(IsFarOutside(a.mode, c)) << std::hex << c << std::dec << ": " << Describe(a, "2 x 2");
      }
    }
    resampler.EndSampling();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryResampler, SafeSampling, testing::ValuesIn(kSetups),
                         [](const testing::TestParamInfo<ResamplerSetup>& info) { return info.param.name; });

// A resampler made without a bitmap has nothing to read.
TEST(SafeSamplingWithoutBitmap, AResamplerWithoutABitmapSamplesNothing) {
  TNearestResampler nearest;
  TLinearResampler linear;
  TDraftResampler draft;
  TKernelResampler kernel;
  for (TCustomResampler* r : std::initializer_list<TCustomResampler*>{&nearest, &linear, &draft, &kernel})
    for (const CheckedAccess& a : kChecked) {
      r->SetPixelAccessMode(a.mode);
      r->BeginSampling();
      EXPECT_EQ(r->SampleFloat(0.5f, 0.5f), 0u);
      EXPECT_EQ(r->SampleFixed(0x8000, 0x8000), 0u);
      EXPECT_EQ(r->SampleInt(0, 0), 0u);
      r->EndSampling();
    }
}

}  // namespace
}  // namespace bmp32
