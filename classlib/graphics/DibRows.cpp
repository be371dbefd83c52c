/*
 * Expands a DIB row into 4-byte blue, green, red, alpha pixels: 32-bit rows are copied whole,
 * other depths get alpha 255, and palette cells are looked up in the colour table.
 */
#include "classlib/graphics/DibRows.h"

#include <cstring>

namespace classlib {

void DibRowToBgra(const std::uint8_t* row, int bitsPerPixel, const std::uint8_t* colors, int width,
                  std::uint8_t* out) {
  // A zero or negative width writes nothing.
  const std::size_t count = width > 0 ? static_cast<std::size_t>(width) : 0;
  if (bitsPerPixel == 32) {
    std::memcpy(out, row, count * 4);
    return;
  }
  const auto put = [&out](const std::uint8_t* colour) {
    out[0] = colour[0];
    out[1] = colour[1];
    out[2] = colour[2];
    out[3] = 255;
    out += 4;
  };
  if (bitsPerPixel == 24) {
    for (std::size_t x = 0; x < count; ++x) put(row + 3 * x);
  } else {
    for (std::size_t x = 0; x < count; ++x) put(colors + 4 * DibCell(row, x, bitsPerPixel));
  }
}

}  // namespace classlib
