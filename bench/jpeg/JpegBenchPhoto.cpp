/*
 * Builds a fixed synthetic photo of unpadded 3-byte pixels and encodes it as a quality-90 JPEG, so
 * that every benchmark decodes the same content.
 */
#include "bench/jpeg/JpegBenchPhoto.h"

#include <cmath>

namespace jpegbench {

// Smooth light and colour falloff with fine texture and sensor-like noise,
// so the entropy coder has the work a real photo gives it.
classlib::JpegImageData MakePhoto(int width, int height) {
  classlib::JpegImageData photo;
  photo.width = width;
  photo.height = height;
  photo.stride = static_cast<std::size_t>(width) * 3;
  photo.pixels.resize(photo.stride * height);
  // The fixed seed makes each call give the same pixels for the same size.
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double u = x / double(width), v = y / double(height);
      const double light = 0.5 + 0.3 * std::sin(6.0 * u + 2.0 * v) * std::cos(4.0 * v - u);
      const double texture = 12.0 * std::sin(x * 0.21) * std::sin(y * 0.17);
      std::uint8_t* p = &photo.pixels[y * photo.stride + static_cast<std::size_t>(x) * 3];
      for (int c = 0; c < 3; ++c) {
        // A linear congruential step whose arithmetic wraps modulo 2^32.
        noise = noise * 1664525u + 1013904223u;
        // The top four bits give 0..15, shifted to grain in -8..7.
        const double grain = int(noise >> 28) - 8;
        const double tint = 40.0 * std::sin(3.0 * u + c * 1.7 + v);
        const double value = 255.0 * light + tint + texture + grain;
        // Values are clamped before the cast, because converting an out-of-range double to uint8_t
        // is undefined.
        p[c] = static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
      }
    }
  }
  return photo;
}

std::vector<std::uint8_t> EncodePhoto(int width, int height) {
  return classlib::EncodeJpeg(MakePhoto(width, height).View(), 90);
}

}  // namespace jpegbench
