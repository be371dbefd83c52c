#pragma once
// Pictures for the tests of the picture fit: a photo (smooth light and
// colour falloff, fine texture, sensor-like noise) and a hard case (one-pixel
// lines, a one-pixel checkerboard, and hard-edged discs and bars), opaque.
#include <cmath>
#include <cstdint>

#include "bitmap/Bmp32.h"

namespace test_support {

inline void PaintPhoto(bmp32::TCustomBitmap32& picture, std::int32_t width, std::int32_t height) {
  picture.SetSize(width, height);
  std::uint32_t noise = 12345;
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      const double u = x / double(width), v = y / double(height);
      const double light = 0.5 + 0.3 * std::sin(6.0 * u + 2.0 * v) * std::cos(4.0 * v - u);
      const double texture = 12.0 * std::sin(x * 0.21) * std::sin(y * 0.17);
      bmp32::TColor32 pixel = 0xFF000000u;
      for (int c = 0; c < 3; ++c) {
        noise = noise * 1664525u + 1013904223u;
        const double value = 255.0 * light + 40.0 * std::sin(3.0 * u + c * 1.7 + v) + texture + (int(noise >> 28) - 8);
        pixel |= static_cast<bmp32::TColor32>(value < 0 ? 0 : value > 255 ? 255 : value) << (8 * c);
      }
      picture.SetPixel(x, y, pixel);
    }
}

inline void PaintHardCase(bmp32::TCustomBitmap32& picture, std::int32_t width, std::int32_t height) {
  picture.SetSize(width, height);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      bmp32::TColor32 pixel;
      if (x < width / 3) {
        pixel = (x % 2 == 0) ? 0xFFFFFFFF : 0xFF000000;  // one-pixel lines
      } else if (x < 2 * width / 3) {
        pixel = ((x + y) % 2 == 0) ? 0xFFFF0000 : 0xFF0000FF;  // checkerboard
      } else {
        const std::int32_t dx = x - 5 * width / 6, dy = y - height / 2;
        const bool disc = dx * dx + dy * dy < (height / 4) * (height / 4);
        pixel = disc ? 0xFF10F020 : ((y / 7) % 2 ? 0xFFF0F0F0 : 0xFF202020);  // a disc on bars
      }
      picture.SetPixel(x, y, pixel);
    }
}

}  // namespace test_support
