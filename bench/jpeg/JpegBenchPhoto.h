#pragma once
// The photo the JPEG benchmarks decode: 4000 x 3000, smooth light and colour
// falloff with fine texture and sensor-like noise, at quality 90.
#include <cstdint>
#include <vector>

#include "classlib/graphics/JpegCodec.h"

namespace jpegbench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::vector<std::uint8_t> EncodePhoto();

}  // namespace jpegbench
