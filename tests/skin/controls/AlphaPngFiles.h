#pragma once
// Pictures with an alpha channel for the tests of the alpha image list and
// of button glyphs: PNG files made by hand (independent of our codec's
// writer) and 32-bit bitmaps.
#include <cstdint>

#include "classlib/core/Stream.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/controls/sAlphaImageList.h"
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

// A w x h opaque RGBA PNG of one colour (0xRRGGBB).
inline pngtest::Bytes SolidPng(uint32_t w, uint32_t h, uint32_t rgb) {
  pngtest::Bytes raw;
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < w; ++x)
      raw.insert(raw.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), uint8_t(255)});
  }
  return pngtest::PngFile().Chunk("IHDR", pngtest::Ihdr(w, h, 8, 6)).Idat(pngtest::Zlib(raw)).End().bytes;
}

// A w x h RGBA PNG whose pixel (x, y) is Argb(x, y), as 0xAARRGGBB.
template <class F>
pngtest::Bytes RgbaPng(uint32_t w, uint32_t h, F argb) {
  pngtest::Bytes raw;
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t c = argb(static_cast<int>(x), static_cast<int>(y));
      raw.insert(raw.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    }
  }
  return pngtest::PngFile().Chunk("IHDR", pngtest::Ihdr(w, h, 8, 6)).Idat(pngtest::Zlib(raw)).End().bytes;
}

// The file's bytes in a stream at its start, as a file opened to be read.
inline void FillStream(classlib::TMemoryStream& stream, const pngtest::Bytes& bytes) {
  stream.Clear();
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
}

// The file added to the list as a PNG; the new image's index.
inline int AddPng(skin::TsAlphaImageList& list, const pngtest::Bytes& png) {
  classlib::TMemoryStream file;
  FillStream(file, png);
  return list.AddImageFile(file, skin::ifPNG);
}

// A w x h 32-bit glyph of one pixel value (0xAARRGGBB).
inline void FillGlyph(classlib::TBitmap& glyph, int w, int h, uint32_t argb) {
  glyph.SetPixelFormat(classlib::pf32bit);
  glyph.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) reinterpret_cast<uint32_t*>(glyph.ScanLine(y))[x] = argb;
}

}  // namespace skin_test
