#include "bench/jpeg/JpegBenchPhoto.h"

#include <cmath>

namespace jpegbench {

namespace {

// Smooth light and colour falloff with fine texture and sensor-like noise,
// so the entropy coder has the work a real photo gives it.
classlib::JpegImageData MakePhoto() {
  classlib::JpegImageData photo;
  photo.width = kWidth;
  photo.height = kHeight;
  photo.stride = kWidth * 3;
  photo.pixels.resize(photo.stride * kHeight);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double u = x / double(kWidth), v = y / double(kHeight);
      const double light = 0.5 + 0.3 * std::sin(6.0 * u + 2.0 * v) * std::cos(4.0 * v - u);
      const double texture = 12.0 * std::sin(x * 0.21) * std::sin(y * 0.17);
      std::uint8_t* p = &photo.pixels[y * photo.stride + x * 3];
      for (int c = 0; c < 3; ++c) {
        noise = noise * 1664525u + 1013904223u;
        const double grain = int(noise >> 28) - 8;
        const double tint = 40.0 * std::sin(3.0 * u + c * 1.7 + v);
        const double value = 255.0 * light + tint + texture + grain;
        p[c] = static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
      }
    }
  }
  return photo;
}

}  // namespace

std::vector<std::uint8_t> EncodePhoto() { return classlib::EncodeJpeg(MakePhoto().View(), 90); }

}  // namespace jpegbench
