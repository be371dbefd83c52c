/*
 * Checks colour adjustments against worked pixels: hue turns, saturation shifts, mixing,
 * bitmap-wide hue, saturation and greyscale passes, the percent-to-byte weight and two byte
 * reorders.
 */
#include "skin/paint/ColorAdjust.h"

#include <gtest/gtest.h>

#include <vector>

#include "skin/paint/PixelOps.h"

namespace skin::paint {
namespace {

// Red goes in the low byte, so Rgb(255, 0, 0) is 0x0000FF.
constexpr TColor Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

TEST(ColorAdjust, HueTurnsColoursOfEitherSignAndLeavesGreyAndNoColour) {
  struct Case {
    int degrees;
    TColor in, out;
  };
  // A turn of -450 gives the same result as -90. Greys, 0xFF00FF and -1 come back unchanged, and a
  // top byte of 0x3F survives the turn.
  const Case cases[] = {
      {120, Rgb(255, 0, 0), Rgb(0, 255, 0)},
      {240, Rgb(255, 0, 0), Rgb(0, 0, 255)},
      {120, Rgb(200, 100, 50), Rgb(50, 200, 100)},
      {30, Rgb(200, 100, 50), Rgb(200, 175, 50)},
      {360, Rgb(200, 100, 50), Rgb(200, 100, 50)},
      {-90, Rgb(255, 0, 0), Rgb(128, 0, 255)},
      {-450, Rgb(255, 0, 0), Rgb(128, 0, 255)},
      {77, Rgb(90, 90, 90), Rgb(90, 90, 90)},
      {120, 0xFF00FF, 0xFF00FF},
      {120, -1, -1},
      {120, static_cast<TColor>(0x3F0000FF), static_cast<TColor>(0x3F00FF00)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeHue(c.degrees, c.in), c.out) << c.degrees << " " << std::hex << c.in;
  }
}

TEST(ColorAdjust, SaturationMovesChannelsAwayFromOrTowardGrey) {
  EXPECT_EQ(ChangeSaturation(Rgb(200, 100, 50), 50), Rgb(242, 92, 17));
  // A shift of -100 gives the mean: (200 + 100 + 50) / 3 = 116.7, which rounds to 117.
  EXPECT_EQ(ChangeSaturation(Rgb(200, 100, 50), -100), Rgb(117, 117, 117));
  EXPECT_EQ(ChangeSaturation(Rgb(200, 100, 50), 100), Rgb(255, 83, 0));
  EXPECT_EQ(ChangeSaturation(Rgb(200, 100, 50), 0), Rgb(200, 100, 50));
  EXPECT_EQ(ChangeSaturation(0xFF00FF, -100), 0xFF00FF);
}

TEST(ColorAdjust, MixRoundsHalvesToEvenAndKeepsTheFirstColoursFourthByte) {
  // 127.5 rounds to even 128 and 10.5 to 10. The factor weighs the first colour: 0 x 0.4 + 100 x
  // 0.6 = 60.
  EXPECT_EQ(MixColors(Rgb(255, 0, 10), Rgb(0, 255, 11), 0.5), Rgb(128, 128, 10));
  EXPECT_EQ(MixColors(static_cast<TColor>(0x12000000), Rgb(100, 100, 100), 0.4),
            static_cast<TColor>(0x12000000 | Rgb(60, 60, 60)));
}

TEST(ColorAdjust, BitmapFormsSkipKeyAndGreyPixels) {
  std::vector<std::uint32_t> pixels = {0x00FF00FFu, 0x80404040u, 0x7FFF0000u, 0x00C86432u};
  // Bitmap pixels hold red in bits 16 to 23.
  TPixelView view = MakeView(pixels.data(), 2, 2, 8);
  AdjustBitmapHue(view, 120);
  EXPECT_EQ(pixels[0], 0x00FF00FFu);
  EXPECT_EQ(pixels[1], 0x80404040u);
  EXPECT_EQ(pixels[2], 0x7F00FF00u);  // red to green, alpha kept
  AdjustBitmapSaturation(view, -100);
  EXPECT_EQ(pixels[0], 0x00FF00FFu);
  // Pure green fully desaturated gives 255 / 3 = 85 per channel.
  EXPECT_EQ(pixels[2], 0x7F555555u);
}

TEST(ColorAdjust, GreyscaleLeavesTheTransparentColourOnlyWithAZeroFourthByte) {
  std::vector<std::uint32_t> pixels = {0x00FF00FFu, 0xFFFF00FFu, 0x80302010u};
  TPixelView view = MakeView(pixels.data(), 3, 1, 12);
  GrayscaleBmpTrans(view, 0xFF00FF);
  EXPECT_EQ(pixels[0], 0x00FF00FFu);
  // Each channel becomes the mean and alpha is kept: (255 + 0 + 255) / 3 = 170.
  EXPECT_EQ(pixels[1], 0xFFAAAAAAu);
  EXPECT_EQ(pixels[2], 0x80202020u);
}

// The section background's weight of the parent behind a see-through face.
TEST(ColorAdjust, PercentToByteWeightRoundsExactHalvesToEven) {
  // The weight is percent x 255 / 100 with halves to even: 30 gives 76.5, which becomes 76.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {10, 26}, {30, 76}, {50, 128}, {70, 178}, {90, 230}, {100, 255}};
  for (auto [percent, weight] : cases) EXPECT_EQ(PercentToByteWeight(percent), weight) << percent;
}

TEST(PixelOps, ByteOrders) {
  EXPECT_EQ(ByteSwap32(0x11223344u), 0x44332211u);
  EXPECT_EQ(SwapRedBlue(0x11223344u), 0x11443322u);
}

}  // namespace
}  // namespace skin::paint
