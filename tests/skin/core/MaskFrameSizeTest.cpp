// The size of one frame of a mask, from whatever numbers a skin gives: no
// frames, no mask rows, a rectangle inside out or wider than 32 bits can
// span; and the three-state reading of a mask with an image of its own.
#include "skin/core/MaskFrameSize.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using skin::TRect;
using skin::TsMaskData;

TsMaskData Mask(TRect r, int count, int type) {
  TsMaskData mask;
  mask.R = r;
  mask.ImageCount = static_cast<std::int16_t>(count);
  mask.MaskType = static_cast<std::int16_t>(type);
  return mask;
}

TEST(MaskFrameSize, FromTheSkinsNumbers) {
  struct Case {
    const char* name;
    TRect r;
    int count, type;
    int width, height;
  } cases[] = {
      {"three frames over two rows", {10, 20, 100, 81}, 3, 1, 30, 30},
      {"one frame, no mask rows", {0, 0, 90, 61}, 1, 0, 90, 61},
      {"three rows", {0, 0, 90, 61}, 1, 2, 90, 20},
      {"no frames", {0, 0, 90, 60}, 0, 1, 0, 30},
      {"a negative count", {0, 0, 90, 60}, -3, 1, 0, 30},
      {"no mask type", {0, 0, 90, 60}, 3, -1, 30, 0},
      {"a mask type below -1", {0, 0, 90, 60}, 3, -2, 30, 0},
      {"before the bitmap", {-50, -40, 10, 20}, 3, 1, 20, 30},
      {"inside out", {100, 80, 10, 20}, 3, 1, 0, 0},
      {"wider than 32 bits span", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, 0, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    const TsMaskData mask = Mask(c.r, c.count, c.type);
    EXPECT_EQ(skin::MaskFrameWidth(mask), c.width) << c.name;
    EXPECT_EQ(skin::MaskFrameHeight(mask), c.height) << c.name;
    // Without an image of its own a mask is measured by its frame alone.
    EXPECT_EQ(skin::StripFrameWidth(mask), c.width) << c.name;
    EXPECT_EQ(skin::StripFrameHeight(mask), c.height) << c.name;
  }
}

// A mask with an image of its own is three states over two rows, whatever
// its numbers say.
TEST(MaskFrameSize, AnOwnImageIsAStripOfThreeStates) {
  TsMaskData mask = Mask({0, 0, 91, 61}, 0, -1);
  mask.Bmp = std::make_shared<bmp32::TCustomBitmap32>();
  mask.Bmp->SetSize(91, 61);
  EXPECT_EQ(skin::StripFrameWidth(mask), 30);
  EXPECT_EQ(skin::StripFrameHeight(mask), 30);
  EXPECT_EQ(skin::MaskFrameWidth(mask), 0);
  EXPECT_EQ(skin::MaskFrameHeight(mask), 0);
}

}  // namespace
