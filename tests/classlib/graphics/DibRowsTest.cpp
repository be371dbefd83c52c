#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "classlib/graphics/DibRows.h"

namespace classlib {
namespace {

// Blue, green, red, alpha of each pixel.
std::vector<std::uint8_t> Converted(const std::vector<std::uint8_t>& row, int bits, int width,
                                    const std::vector<std::uint8_t>& colors = {}) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * 4, 0xAA);
  DibRowToBgra(row.data(), bits, colors.data(), width, out.data());
  return out;
}

TEST(DibRowToBgra, EveryDepthAsTheSystemBlitsIt) {
  // Four entries: blue, green, red, unused (the unused byte never shows).
  const std::vector<std::uint8_t> colors = {1, 2, 3, 9, 10, 20, 30, 9, 100, 110, 120, 9, 200, 210, 220, 9};
  // 1 bit: 1, 0, 1 in the highest bits.
  EXPECT_EQ(Converted({0xA0}, 1, 3, colors),
            (std::vector<std::uint8_t>{10, 20, 30, 255, 1, 2, 3, 255, 10, 20, 30, 255}));
  // 2 and 4 bits: cells from the high end of each byte.
  EXPECT_EQ(Converted({0xE4}, 2, 3, colors),
            (std::vector<std::uint8_t>{200, 210, 220, 255, 100, 110, 120, 255, 10, 20, 30, 255}));
  EXPECT_EQ(Converted({0x21, 0x30}, 4, 3, colors),
            (std::vector<std::uint8_t>{100, 110, 120, 255, 10, 20, 30, 255, 200, 210, 220, 255}));
  EXPECT_EQ(Converted({3, 0}, 8, 2, colors), (std::vector<std::uint8_t>{200, 210, 220, 255, 1, 2, 3, 255}));
  EXPECT_EQ(Converted({5, 6, 7, 8, 9, 10}, 24, 2), (std::vector<std::uint8_t>{5, 6, 7, 255, 8, 9, 10, 255}));
  // 32 bits keep their alpha.
  EXPECT_EQ(Converted({5, 6, 7, 0, 8, 9, 10, 128}, 32, 2), (std::vector<std::uint8_t>{5, 6, 7, 0, 8, 9, 10, 128}));
  // A width of 0 writes nothing.
  EXPECT_TRUE(Converted({1}, 8, 0, colors).empty());
}

}  // namespace
}  // namespace classlib
