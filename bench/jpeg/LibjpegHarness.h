#pragma once
// The JPEG benchmarks' peer: libjpeg-turbo through its own API, decoding a
// whole file into a fresh buffer (malloc, nothing cleared first) of BGR rows
// padded to 4 bytes, as ours stores them.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace jpegbench {

struct TFree {
  void operator()(std::uint8_t* p) const { std::free(p); }
};

// libjpeg's default error handler ends the program on a failure.
std::unique_ptr<std::uint8_t[], TFree> DecodeWithLibjpeg(const std::vector<std::uint8_t>& file);
// The same into `pixels`, which has room for the whole image.
void DecodeWithLibjpegInto(const std::vector<std::uint8_t>& file, std::uint8_t* pixels);

}  // namespace jpegbench
