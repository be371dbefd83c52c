#pragma once
// The photo the JPEG benchmarks decode: by default 4000 x 3000, smooth light
// and colour falloff with fine texture and sensor-like noise, at quality 90.
#include <cstdint>
#include <vector>

#include "classlib/graphics/JpegCodec.h"

namespace jpegbench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The photo's pixels: Bgr24 rows of width x 3 bytes, unpadded.
classlib::JpegImageData MakePhoto(int width = kWidth, int height = kHeight);
std::vector<std::uint8_t> EncodePhoto(int width = kWidth, int height = kHeight);

}  // namespace jpegbench
