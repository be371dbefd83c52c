#pragma once
// PNG files with an alpha channel for the alpha image list's tests, made
// by hand (independent of our codec's writer).
#include <cstdint>

#include "classlib/core/Stream.h"
#include "tests/png/core/PngTestFiles.h"

namespace skin_test {

// A w x h RGBA PNG: the left half opaque `rgb` but for its last column at
// half alpha, the right half clear.
inline pngtest::Bytes HalfPng(uint32_t w, uint32_t h, uint32_t rgb) {
  pngtest::Bytes raw;
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < w; ++x)
      raw.insert(raw.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb),
                             uint8_t(x + 1 < w / 2 ? 255 : x < w / 2 ? 128 : 0)});
  }
  return pngtest::PngFile().Chunk("IHDR", pngtest::Ihdr(w, h, 8, 6)).Idat(pngtest::Zlib(raw)).End().bytes;
}

// The file's bytes in a stream at its start, as a file opened to be read.
inline void FillStream(classlib::TMemoryStream& stream, const pngtest::Bytes& bytes) {
  stream.Clear();
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
}

}  // namespace skin_test
