#pragma once
// Rows of a device-independent bitmap as 32-bit pixels. Portable: callers
// hand in the row's bytes and the colour table's, as the DIB holds them.
#include <cstddef>
#include <cstdint>

namespace classlib {

// The colour-table index of pixel x in a row of 1, 2, 4 or 8 bits a pixel
// (the leftmost pixel in the highest bits of its byte).
inline std::uint8_t DibCell(const std::uint8_t* row, std::size_t x, int bitsPerPixel) {
  if (bitsPerPixel >= 8) return row[x];
  const std::size_t bit = x * static_cast<std::size_t>(bitsPerPixel);
  return static_cast<std::uint8_t>((row[bit / 8] >> (8 - bitsPerPixel - bit % 8)) & ((1u << bitsPerPixel) - 1));
}

// `width` pixels of a DIB row as blue, green, red, alpha bytes: 1, 2, 4 and
// 8 bits a pixel through `colors` (blue, green, red, unused: 4 bytes an
// entry, as many as the row's cells reach), 24 bits as blue, green, red;
// alpha 255 for both. 32-bit pixels are copied as they are, alpha included,
// as the system's blits between 32-bit bitmaps copy them.
void DibRowToBgra(const std::uint8_t* row, int bitsPerPixel, const std::uint8_t* colors, int width,
                  std::uint8_t* out);

}  // namespace classlib
