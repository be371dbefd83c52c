// Whole-picture resampling with kernels far from the ordinary: coefficients
// whose weights leave 16 bits, and kernels wider than point sampling's 16
// pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Kernels.h"
#include "bitmap/Bmp32_Resample.h"
#include "bitmap/Bmp32_ResamplePasses.h"
#include "tests/bitmap/KernelResampleFixtures.h"

namespace bmp32 {
namespace {

// A cubic kernel of coefficient a weighs a tap up to about 0.14 |a| x 256:
// from about -900 on, weights are held to 16 bits, and the centre's
// correction must stay there too. Every cluster still sums to 256, so a
// uniform picture stays uniform, enlarged or reduced.
TEST(Resample, ExtremeCubicCoefficientsKeepAUniformPictureUniform) {
  constexpr TColor32 kGrey = 0xFF808080;
  const std::pair<std::int32_t, std::int32_t> sizes[] = {{80, 80}, {17, 23}, {100, 13}};
  for (const float coeff : {-0.5f, -1000.0f, -5000.0f, -1e30f, 1000.0f, 1e30f}) {
    auto* cubic = new TCubicKernel;
    cubic->SetCoeff(coeff);
    const auto src = KernelSource(40, 40, cubic);
    src->Clear(kGrey);
    for (const auto& [w, h] : sizes) {
      const std::vector<TColor32> dst = Scaled(*src, w, h);
      EXPECT_EQ(std::count_if(dst.begin(), dst.end(), [](TColor32 c) { return c != kGrey; }), 0)
          << "of " << w * h << " pixels, coefficient " << coeff << ", " << w << "x" << h;
      const TMappingTable map = BuildMapping(0, w, 0, w, 0, 40, *cubic);
      std::int32_t beyond16Bits = 0, notWhole = 0;
      for (std::int32_t i = 0; i < map.Count(); ++i) {
        std::int32_t sum = 0;
        for (const TPointRec& e : map[i]) {
          beyond16Bits += std::abs(e.Weight) > 32767;
          sum += e.Weight;
        }
        notWhole += sum != 256;
      }
      EXPECT_EQ(beyond16Bits, 0) << "weights, coefficient " << coeff << ", " << w << " wide";
      EXPECT_EQ(notWhole, 0) << "clusters, coefficient " << coeff << ", " << w << " wide";
    }
  }
}

// The vertical pass gives the exact sums for weights beyond 16 bits, in the
// vector columns (the first 16) and the plain ones after them alike; the
// horizontal pass here weighs each column alone by 256.
TEST(RowResampler, WeightsBeyondSixteenBitsGiveTheExactSums) {
  constexpr std::int32_t kWidth = 19;
  TMappingTable mapX;
  for (std::int32_t x = 0; x < kWidth; ++x) {
    const TPointRec whole[] = {{x, 256}};
    mapX.Append(whole);
  }
  std::uint32_t seed = 2026;
  std::vector<TColor32> source(3 * kWidth);
  for (TColor32& c : source) c = seed = seed * 1664525u + 1013904223u;
  // Columns 0, 7 and 16 equal in every row: the sums come out in range there.
  for (const std::int32_t x : {0, 7, 16})
    for (std::int32_t k = 1; k < 3; ++k) source[k * kWidth + x] = source[x];
  const TColor32* rows[] = {source.data(), source.data() + kWidth, source.data() + 2 * kWidth};
  const std::vector<TPointRec> clusters[] = {
      {{0, 70000}, {1, -69744}},
      {{0, -100000}, {1, 50000}, {2, 50256}},
      {{0, 40000}, {1, 256}, {2, -40000}},
      {{0, 300}, {1, -44}},  // within 16 bits
  };
  for (const std::vector<TPointRec>& cluster : clusters) {
    TRowResampler pass(mapX, 0, kWidth, true);
    pass.SumColumns(rows, cluster);
    TColor32 out[kWidth];
    pass.SumRow(out);
    for (std::int32_t x = 0; x < kWidth; ++x) {
      TColor32 expected = 0;
      for (int ch = 0; ch < 4; ++ch) {
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < cluster.size(); ++k)
          sum += std::int64_t{cluster[k].Weight} * ((rows[k][x] >> (8 * ch)) & 0xFF);
        expected |= static_cast<TColor32>(std::clamp<std::int64_t>(sum * 256, 0, 0xFF0000) >> 16) << (8 * ch);
      }
      EXPECT_EQ(out[x], expected) << "weight " << cluster[0].Weight << ", column " << x;
    }
  }
}

// How far from a cluster's centre its farthest weighed pixel lies, for a
// Sinsh kernel of coefficient 0.01 (weights of 1/256 still at 60 pixels)
// doubling a 500-pixel row; the centre of cluster 500 is 249.75.
float Reach(float width) {
  TSinshKernel kernel;
  kernel.SetCoeff(0.01f);
  kernel.SetWidth(width);
  const TMappingTable map = BuildMapping(0, 1000, 0, 1000, 0, 500, kernel);
  float reach = 0;
  for (const TPointRec& e : map[500]) reach = std::max(reach, std::fabs(float(e.Pos) - 249.75f));
  return reach;
}

// Whole-picture resampling builds its tables over the kernel's own width,
// wider than point sampling's 16 pixels; an absurd width is held where no
// kernel weighs anything any more, and one that is no number weighs the
// nearest pixel alone.
TEST(BuildMapping, AWideKernelReachesItsOwnWidth) {
  const struct {
    float width, least, most;
  } cases[] = {
      {20.0f, 19.0f, 20.0f},
      {30.0f, 29.0f, 30.0f},
      {40.0f, 39.0f, 40.0f},
      {1e8f, 40.0f, 256.0f},
      {std::numeric_limits<float>::infinity(), 40.0f, 256.0f},
      {std::nanf(""), 0.0f, 0.75f},
  };
  for (const auto& c : cases) {
    const float reach = Reach(c.width);
    EXPECT_GE(reach, c.least) << "width " << c.width;
    EXPECT_LE(reach, c.most) << "width " << c.width;
  }
}

// A white column 24.75 pixels from the centre of destination column 90
// (source 44.75): the width-30 kernel weighs it 2/256 there, so that column
// comes out grey 1 where a 16-pixel kernel would leave it black.
TEST(Resample, AWideKernelWeighsPixelsBeyondSixteen) {
  auto* sinsh = new TSinshKernel;
  sinsh->SetCoeff(0.01f);
  sinsh->SetWidth(30.0f);
  const auto src = KernelSource(100, 4, sinsh);
  src->Clear(0xFF000000);
  for (std::int32_t y = 0; y < 4; ++y) src->SetPixel(20, y, 0xFFFFFFFF);
  const std::vector<TColor32> dst = Scaled(*src, 200, 8);
  for (std::int32_t y = 0; y < 8; ++y) EXPECT_EQ(dst[y * 200 + 90], 0xFF010101u) << "row " << y;
}

}  // namespace
}  // namespace bmp32
