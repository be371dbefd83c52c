#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Gamma.h"
#include "bitmap/Bmp32_Kernels.h"
#include "bitmap/Bmp32_Resamplers.h"

namespace bmp32 {
namespace {

TEST(Kernels, ListOrderAndValues) {
  const wchar_t* names[] = {L"TBoxKernel",      L"TLinearKernel",   L"TCosineKernel",  L"TSplineKernel",
                            L"TCubicKernel",    L"TMitchellKernel", L"TAlbrechtKernel", L"TLanczosKernel",
                            L"TGaussianKernel", L"TBlackmanKernel", L"THannKernel",    L"THammingKernel",
                            L"TSinshKernel",    L"THermiteKernel"};
  ASSERT_GE(KernelList().Count(), 14);
  for (std::int32_t i = 0; i < 14; ++i) {
    EXPECT_EQ(KernelList()[i]->ClassName(), names[i]);
    std::unique_ptr<TCustomKernel> k(KernelList()[i]->Create());
    EXPECT_EQ(k->ClassName(), names[i]);
    EXPECT_NEAR(k->Filter(0.0f), names[i] == std::wstring(L"TSplineKernel")     ? 2.0f / 3.0f
                                 : names[i] == std::wstring(L"TMitchellKernel") ? 16.0f / 18.0f
                                                                                : 1.0f,
                1e-6f)
        << k->ClassName();
    EXPECT_EQ(k->Filter(k->GetWidth() + 0.01f), 0.0f) << k->ClassName();
  }
  struct Value {
    TCustomKernel* kernel;
    float x, expected;
  } values[] = {
      {new TBoxKernel, 0.5f, 1.0f},          {new TBoxKernel, -0.5f, 1.0f},       {new TBoxKernel, 0.51f, 0.0f},
      {new TLinearKernel, 0.25f, 0.75f},     {new TCosineKernel, 0.5f, 0.5f},     {new TCubicKernel, 1.0f, 0.0f},
      {new TCubicKernel, 0.5f, 0.5625f},     {new TSplineKernel, 1.0f, 1.0f / 6}, {new TLanczosKernel, 1.0f, 0.0f},
      {new THermiteKernel, 0.0f, 1.0f},      {new THermiteKernel, 1.0f, 0.0f},    {new TSinshKernel, 1.0f, 0.0f},
  };
  for (const Value& v : values) {
    EXPECT_NEAR(v.kernel->Filter(v.x), v.expected, 1e-6f) << v.kernel->ClassName() << " at " << v.x;
    delete v.kernel;
  }
}

TEST(Kernels, SettersAreClampedAndCopied) {
  TAlbrechtKernel a;
  a.SetTerms(40);
  EXPECT_EQ(a.Terms(), 11);
  a.SetTerms(0);
  EXPECT_EQ(a.Terms(), 2);
  TLanczosKernel wide;
  wide.SetWidth(30.0f);
  EXPECT_EQ(wide.GetWidth(), 16.0f);
  TCubicKernel c1, c2;
  c1.SetCoeff(-1.0f);
  c2.Assign(&c1);
  EXPECT_EQ(c2.Coeff(), -1.0f);
}

// Each term count has its own window: the minimum-sidelobe cosine sum
// sum a_k cos(k pi x / Width) of that many terms, whatever form the kernel
// keeps it in.
TEST(Kernels, AlbrechtWindowIsTheCosineSumOfItsTermCount) {
  const std::vector<std::vector<double>> cosineSums = {
      {5.383553946707251e-1, 4.616446053292749e-1},
      {4.243800934609435e-1, 4.973406350967378e-1, 7.827927144231873e-2},
      {3.635819267707608e-1, 4.891774371450171e-1, 1.365995139786921e-1, 1.064112210553003e-2},
      {3.232153788877343e-1, 4.714921439576260e-1, 1.755341299601972e-1, 2.849699010614994e-2, 1.261357088292677e-3},
      {2.935578950102797e-1, 4.519357723474506e-1, 2.014164714263962e-1, 4.792610922105837e-2, 5.026196426859393e-3,
       1.375555679558877e-4},
      {2.712203605850388e-1, 4.334446123274422e-1, 2.180041228929303e-1, 6.578534329560609e-2, 1.076186730534183e-2,
       7.700127105808265e-4, 1.368088305992921e-5},
      {2.533176817029088e-1, 4.163269305810218e-1, 2.288396213719708e-1, 8.157508425925879e-2, 1.773592450349622e-2,
       2.096702749032688e-3, 1.067741302205525e-4, 1.280702090361482e-6},
      {2.384331152777942e-1, 4.005545348643820e-1, 2.358242530472107e-1, 9.527918858383112e-2, 2.537395516617152e-2,
       4.152432907505835e-3, 3.685604163295614e-4, 1.384355593917030e-5, 1.161808358932861e-7},
      {2.257345387130214e-1, 3.860122949150963e-1, 2.401294214106057e-1, 1.070542338664613e-1, 3.325916184016952e-2,
       6.873374952321475e-3, 8.751673238035159e-4, 6.008598932721187e-5, 1.710716472110202e-6, 1.027272130265191e-8},
      {2.151527506679809e-1, 3.731348357785249e-1, 2.424243358446660e-1, 1.166907592689211e-1, 4.077422105878731e-2,
       1.000904500852923e-2, 1.639806917362033e-3, 1.651660820997142e-4, 8.884663168541479e-6, 1.938617116029048e-7,
       8.482485599330470e-10},
  };
  TAlbrechtKernel kernel;
  kernel.SetWidth(4.0f);
  for (const std::vector<double>& a : cosineSums) {
    kernel.SetTerms(static_cast<std::int32_t>(a.size()));
    for (const float x : {0.0f, 0.5f, 4.0f / 3, 2.0f, 3.1f, 4.0f}) {
      double expected = 0;
      for (size_t k = 0; k < a.size(); ++k) expected += a[k] * std::cos(k * std::numbers::pi * x / 4.0);
      EXPECT_NEAR(kernel.Window(x), expected, 2e-7) << a.size() << " terms at " << x;
    }
  }
}

struct Sampler {
  TCustomBitmap32 bitmap;
  TKernelResampler* resampler;
  Sampler() {
    bitmap.SetSize(4, 4);
    bitmap.Clear(0xFF000000);
    bitmap.SetResamplerClassName(L"TKernelResampler");
    resampler = static_cast<TKernelResampler*>(bitmap.Resampler());
  }
  TColor32 At(float x, float y) {
    resampler->BeginSampling();
    const TColor32 c = resampler->SampleFloat(x, y);
    resampler->EndSampling();
    return c;
  }
};

TEST(KernelSampling, WholeCoordinatesGiveThePixel) {
  Sampler s;
  s.bitmap.SetPixel(1, 2, 0xFF123456);
  s.bitmap.SetPixel(2, 2, 0x80640000);  // red 100 at alpha 128: premultiplied 50, back 50 * 255 / 128 = 99
  for (TKernelMode mode : {kmDynamic, kmTableNearest, kmTableLinear}) {
    s.resampler->SetKernelMode(mode);
    EXPECT_EQ(s.At(1, 2), 0xFF123456u) << mode;
    EXPECT_EQ(s.At(2, 2), 0x80630000u) << mode;
  }
}

TEST(KernelSampling, HalfwayTheLeftColumnCarriesTheWeight) {
  Sampler s;
  s.bitmap.SetPixel(0, 1, 0xFF0000AA);
  s.bitmap.SetPixel(1, 1, 0xFF0000BB);
  EXPECT_EQ(s.At(0.5f, 1.0f), 0xFF0000AAu);
}

TEST(KernelSampling, OutsideTheClipRectangle) {
  Sampler s;
  s.bitmap.SetOuterColor(0x40102030);
  s.resampler->SetPixelAccessMode(pamSafe);
  EXPECT_EQ(s.At(-1.5f, 1.0f), 0x40102030u);
  s.resampler->SetPixelAccessMode(pamTransparentEdge);
  EXPECT_EQ(s.At(-1.5f, 1.0f), 0u);
  // At CX = Right the sample still reads the columns left of the edge.
  s.bitmap.SetPixel(3, 1, 0xFF00FF00);
  s.resampler->SetPixelAccessMode(pamSafe);
  s.bitmap.SetOuterColor(0);
  EXPECT_EQ(s.At(3.5f, 1.0f), 0xFF00FF00u);
}

// Half a pixel left of the clip rectangle the linear kernel weighs column
// -1 (outside) and column 0 by 128 each. The translucent outer colour
// (alpha 64, red 200) counts for the column outside, premultiplied: alpha
// (255 + 64) x 128 x 256 gives 159; red Div255(200 x 64) = 50 gives 25,
// undone 25 x 255 div 159 = 40; blue 200 gives 100, undone 160.
TEST(KernelSampling, SafeSamplesAtTheEdgeTakeATranslucentOuterColourPremultiplied) {
  Sampler s;
  s.resampler->SetKernelClassName(L"TLinearKernel");
  s.resampler->SetPixelAccessMode(pamSafe);
  s.bitmap.SetPixel(0, 1, 0xFF0000C8);
  s.bitmap.SetOuterColor(0x40C80000);
  EXPECT_EQ(s.At(-0.5f, 1.0f), 0x9F2800A0u);
  // A transparent outer colour adds nothing: column 0 alone at half weight.
  s.bitmap.SetOuterColor(0x00C80000);
  EXPECT_EQ(s.At(-0.5f, 1.0f), 0x7F0000C8u);
}

// Between whole coordinates the table modes differ. The cosine kernel
// (table of 32 rows, row I at I / 31) at 0.8 left of column 1 (x = 0.2):
// kmDynamic weighs columns 0 and 1 by 232 and 24; kmTableNearest takes row
// Round(0.8 x 31) = 25 (233, 23); kmTableLinear interpolates rows 24 and 25
// by 0.8 x 31 - 24 and corrects the centre (231, 25). Column 1 is blue 255.
TEST(KernelSampling, TheTableModesBetweenWholeCoordinates) {
  Sampler s;
  s.resampler->SetKernelClassName(L"TCosineKernel");
  s.bitmap.SetPixel(1, 1, 0xFF0000FF);
  const std::pair<TKernelMode, TColor32> cases[] = {
      {kmDynamic, 0xFF000018}, {kmTableNearest, 0xFF000017}, {kmTableLinear, 0xFF000019}};
  for (auto [mode, expected] : cases) {
    s.resampler->SetKernelMode(mode);
    EXPECT_EQ(s.At(0.2f, 1.0f), expected) << mode;
  }
}

TEST(KernelSampling, WrapReadsTheOtherSide) {
  Sampler s;
  s.bitmap.SetPixel(3, 0, 0xFFABCDEF);
  s.bitmap.SetWrapMode(wmRepeat);
  s.resampler->SetPixelAccessMode(pamWrap);
  EXPECT_EQ(s.At(-1.0f, 4.0f), 0xFFABCDEFu);
}

// Wrapping onto an empty clip rectangle has no pixel to read: every wrap
// mode and kernel mode samples the outer colour.
TEST(KernelSampling, WrappingOntoAnEmptyClipRectangleGivesTheOuterColour) {
  for (TWrapMode wrap : {wmClamp, wmRepeat, wmMirror})
    for (TKernelMode mode : {kmDynamic, kmTableNearest, kmTableLinear}) {
      Sampler s;
      s.bitmap.SetOuterColor(0x40102030);
      s.bitmap.SetWrapMode(wrap);
      s.bitmap.SetClipRect(TRect{0, 0, 0, 0});
      s.resampler->SetPixelAccessMode(pamWrap);
      s.resampler->SetKernelMode(mode);
      for (auto [x, y] : {std::pair{1.5f, 1.5f}, {0.0f, 0.0f}, {-3.2f, 5.0f}})
        EXPECT_EQ(s.At(x, y), 0x40102030u) << "wrap " << wrap << ", mode " << mode << " at " << x << ", " << y;
    }
}

// A weight table that is missing (sampling before BeginSampling or after
// EndSampling) or out of date (settings changed inside the bracket) is built
// for the settings in force: the sample equals one taken in a fresh bracket
// with those settings.
TEST(KernelSampling, TheWeightTableFollowsTheSettingsInForce) {
  struct Case {
    const char* name;
    TKernelMode mode;
    std::function<void(TKernelResampler&)> change;  // made inside the bracket
    bool bracket = true;
  };
  const auto nothing = [](TKernelResampler&) {};
  const Case cases[] = {
      {"before BeginSampling", kmTableLinear, nothing, false},
      {"larger table", kmTableLinear, [](TKernelResampler& r) { r.SetTableSize(200); }},
      {"smaller table", kmTableNearest, [](TKernelResampler& r) { r.SetTableSize(5); }},
      {"into a table mode", kmDynamic, [](TKernelResampler& r) { r.SetKernelMode(kmTableNearest); }},
      {"wider kernel", kmTableLinear, [](TKernelResampler& r) { r.SetKernelClassName(L"TLanczosKernel"); }},
      {"kernel of the same width", kmTableNearest, [](TKernelResampler& r) { r.SetKernelClassName(L"TCosineKernel"); }},
      {"kernel widened in place", kmTableLinear,
       [](TKernelResampler& r) {
         r.SetKernelClassName(L"TLanczosKernel");
         r.BeginSampling();
         static_cast<TLanczosKernel&>(r.Kernel()).SetWidth(4.0f);
       }},
  };
  const auto gradient = [](TCustomBitmap32& b) {
    b.SetSize(10, 10);
    for (std::int32_t y = 0; y < 10; ++y)
      for (std::int32_t x = 0; x < 10; ++x) b.SetPixel(x, y, 0xFF000000u | (x * 25u) << 16 | (y * 25u) << 8 | 0x40u);
  };
  for (const Case& c : cases) {
    Sampler fresh;
    gradient(fresh.bitmap);
    fresh.resampler->SetPixelAccessMode(pamUnsafe);
    fresh.resampler->SetKernelMode(c.mode);
    c.change(*fresh.resampler);
    fresh.resampler->EndSampling();
    const TColor32 expected = fresh.At(4.3f, 4.6f);

    Sampler s;
    gradient(s.bitmap);
    s.resampler->SetPixelAccessMode(pamUnsafe);
    s.resampler->SetKernelMode(c.mode);
    if (c.bracket) s.resampler->BeginSampling();
    c.change(*s.resampler);
    EXPECT_EQ(s.resampler->SampleFloat(4.3f, 4.6f), expected) << c.name;
    s.resampler->EndSampling();
    EXPECT_EQ(s.resampler->SampleFloat(4.3f, 4.6f), expected) << c.name << ", after EndSampling";
  }
}

// Red 20 per column, green 20 per row.
void FillGradient(TCustomBitmap32& b, std::int32_t size) {
  b.SetSize(size, size);
  for (std::int32_t y = 0; y < size; ++y)
    for (std::int32_t x = 0; x < size; ++x) b.SetPixel(x, y, 0xFF000000u | (x * 20u) << 16 | (y * 20u) << 8);
}

// TableSize is published and streamed: a size no table can have is held to
// the finest table the linear table mode can index, 32768 rows, which gives
// what the kernel itself gives.
TEST(KernelSampling, ATableSizeIsHeldToWhatATableCanHold) {
  Sampler s;
  FillGradient(s.bitmap, 6);
  s.resampler->SetKernelClassName(L"TCosineKernel");
  const TColor32 exact = s.At(2.3f, 2.6f);
  s.resampler->SetTableSize(INT32_MAX);
  EXPECT_EQ(s.resampler->TableSize(), 32768);
  for (TKernelMode mode : {kmTableNearest, kmTableLinear}) {
    s.resampler->SetKernelMode(mode);
    EXPECT_EQ(s.At(2.3f, 2.6f), exact) << mode;
  }
}

// A kernel's width, whatever it is set to, is held to what the resampler can
// build: 0 to 16 pixels either side, 0 for what is not a number. Neither the
// weight table nor the weights leave that.
TEST(KernelSampling, AKernelWidthIsHeldToWhatCanBeBuilt) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    const wchar_t* kernel;
    float width, held;
  } cases[] = {
      {L"TSinshKernel", 1e8f, 16.0f},         {L"TSinshKernel", kInf, 16.0f},
      {L"TSinshKernel", -2.5f, 0.0f},         {L"TSinshKernel", std::nanf(""), 0.0f},
      {L"TLanczosKernel", -1.0f, 0.0f},       {L"TLanczosKernel", std::nanf(""), 0.0f},
      {L"TSinshKernel", 16.5f, 16.0f},        {L"TSinshKernel", 0.4f, 0.4f},
  };
  for (const auto& c : cases)
    for (TKernelMode mode : {kmDynamic, kmTableNearest, kmTableLinear}) {
      Sampler s;
      FillGradient(s.bitmap, 6);
      s.resampler->SetKernelClassName(c.kernel);
      s.resampler->SetKernelMode(mode);
      if (auto* sinsh = dynamic_cast<TSinshKernel*>(&s.resampler->Kernel())) sinsh->SetWidth(c.width);
      if (auto* sinc = dynamic_cast<TWindowedSincKernel*>(&s.resampler->Kernel())) sinc->SetWidth(c.width);
      EXPECT_EQ(s.resampler->GetWidth(), c.held) << c.width;
      // Whole coordinates give the pixel; with no support either side the
      // pixel at the ceiling of a fraction.
      EXPECT_EQ(s.At(2.0f, 3.0f), s.bitmap.Pixel(2, 3)) << c.width << ", mode " << mode;
      if (c.held == 0.0f) {
        EXPECT_EQ(s.At(1.3f, 2.6f), s.bitmap.Pixel(2, 3)) << c.width << ", mode " << mode;
      }
    }
}

// Settings that leave a kernel's filter not a number (a Sinsh coefficient
// or a Gaussian sigma of 0) or huge (a cubic coefficient of 1e30) give
// weights the sums can take, whose total is still 256: a uniform picture
// stays uniform, sampled or scaled.
TEST(KernelSampling, FilterValuesThatAreNoNumberOrHugeStillWeighTheWhole) {
  const std::function<TCustomKernel*()> kernels[] = {
      [] { auto* k = new TSinshKernel; k->SetCoeff(0.0f); return k; },
      [] { auto* k = new TGaussianKernel; k->SetSigma(0.0f); return k; },
      [] { auto* k = new TCubicKernel; k->SetCoeff(1e30f); return k; },
  };
  constexpr TColor32 kUniform = 0xFF336699;
  for (const auto& make : kernels) {
    Sampler s;
    s.bitmap.SetSize(8, 8);
    s.bitmap.Clear(kUniform);
    s.resampler->SetKernel(make());
    const std::wstring name = s.resampler->KernelClassName();
    for (TKernelMode mode : {kmDynamic, kmTableNearest, kmTableLinear}) {
      s.resampler->SetKernelMode(mode);
      EXPECT_EQ(s.At(3.3f, 4.6f), kUniform) << std::string(name.begin(), name.end()) << ", mode " << mode;
    }
    for (const TRect& to : {TRect{0, 0, 17, 13}, TRect{0, 0, 3, 2}}) {
      TCustomBitmap32 dst;
      dst.SetSize(17, 13);
      dst.Draw(to, s.bitmap.BoundsRect(), &s.bitmap);
      for (std::int32_t y = to.Top; y < to.Bottom; ++y)
        for (std::int32_t x = to.Left; x < to.Right; ++x)
          ASSERT_EQ(dst.Pixel(x, y), kUniform) << std::string(name.begin(), name.end()) << " at " << x << ", " << y;
    }
  }
}

TEST(LinearSampling, TransparentEdge) {
  TCustomBitmap32 b;
  b.SetSize(4, 4);
  b.Clear(0xFF204060);
  b.SetResamplerClassName(L"TLinearResampler");
  auto* linear = static_cast<TLinearResampler*>(b.Resampler());
  linear->SetPixelAccessMode(pamTransparentEdge);
  linear->BeginSampling();
  EXPECT_EQ(linear->SampleFixed(0x18000, 0x18000), 0xFF204060u);
  // Half a pixel left of the clip rectangle (X = L shl 16 - 0x8000, so
  // XI = L - 1) the left column is the edge column made transparent, mixed
  // with the edge column by GammaTable[127] = Round((127 / 255)^0.7 x 255)
  // = 157. The bound CombinePixel (SSE2, on every x86-64) weighs the
  // transparent pixel by 157: alpha (255 x 256 + 128 - 255 x 157) shr 8 = 99.
  // The colour bytes are the edge's.
  EXPECT_EQ(GammaTable[127], 157);
  EXPECT_EQ(linear->SampleFixed(-0x8000, 0x18000), 0x63204060u);
  // GammaTable[128] is 157 too; at gamma 2 the two differ: GammaTable[127] =
  // Round(63.25) = 63 gives alpha (255 x 193 + 128) shr 8 = 192.
  SetGamma(2.0);
  EXPECT_EQ(GammaTable[127], 63);
  EXPECT_EQ(linear->SampleFixed(-0x8000, 0x18000), 0xC0204060u);
  SetGamma(0.7);
  EXPECT_EQ(linear->SampleFixed(-0x28000, 0x18000), 0u);
  linear->EndSampling();
}

}  // namespace
}  // namespace bmp32
