#pragma once
// The pixel forms of BMP files beyond plain palette and 24- or 32-bit rows:
// colour channels given by bit masks (16-bit files, bit-field files) and
// run-length encoded palette indexes (RLE8, RLE4). Portable; the data is
// untrusted, so nothing here writes outside the image it is given.
#include <cstdint>
#include <functional>

#include "classlib/core/Stream.h"

namespace skin {

// Colours of pixels whose channels lie where three masks say. A channel of
// fewer than 8 bits is widened by repeating its bits (5 bits v give
// v << 3 | v >> 2), so that its full value is 255; one of more than 8 bits
// keeps its top 8; an empty mask gives 0.
class TBmpBitFields {
 public:
  TBmpBitFields(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);
  // The 16-bit file's default: 5 bits each, red highest.
  static TBmpBitFields Rgb555() { return {0x7C00, 0x03E0, 0x001F}; }

  // 0x00RRGGBB of a pixel's value.
  std::uint32_t Rgb(std::uint32_t value) const;

 private:
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
  };
  static Channel ChannelOf(std::uint32_t mask);
  static std::uint32_t Widen(std::uint32_t value, const Channel& channel);

  Channel red_, green_, blue_;
};

// Decodes run-length encoded palette indexes (bits: 8 or 4) of a bottom-up
// image width x height from the stream's position to its end, calling
// put(x, y, index) with y counted from the image's top, once for each pixel
// the data sets inside the image; runs and moves that leave it are clipped.
// Pixels the data skips are not called. Raises ESkinImageError when the
// data ends before the image does (its last row, or an end-of-bitmap mark).
void DecodeBmpRle(classlib::TStream& stream, int bits, std::int32_t width, std::int32_t height,
                  const std::function<void(std::int32_t x, std::int32_t y, std::uint8_t index)>& put);

}  // namespace skin
