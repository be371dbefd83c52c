#include "skin/core/SkinBmpPixels.h"

#include <algorithm>
#include <bit>
#include <string>

#include "skin/core/SkinImages.h"

namespace skin {

namespace {

// Reads the stream to its end a block at a time, so that an inflating
// entry is never held whole.
class ByteReader {
 public:
  explicit ByteReader(classlib::TStream& stream) : stream_(stream), left_(stream.Size() - stream.Position()) {}

  bool Next(std::uint8_t& byte) {
    if (at_ == filled_) {
      if (left_ <= 0) return false;
      const auto wanted = static_cast<std::int64_t>(std::min<std::int64_t>(left_, sizeof block_));
      const std::int64_t got = stream_.Read(block_, wanted);
      if (got <= 0) return false;
      left_ -= got;
      at_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
    byte = block_[at_++];
    return true;
  }

 private:
  classlib::TStream& stream_;
  std::int64_t left_;
  std::uint8_t block_[4096];
  std::size_t at_ = 0, filled_ = 0;
};

[[noreturn]] void Truncated() { throw ESkinImageError(L"Skin bitmap is not valid: the data is truncated"); }

}  // namespace

TBmpBitFields::TBmpBitFields(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
    : red_(ChannelOf(redMask)), green_(ChannelOf(greenMask)), blue_(ChannelOf(blueMask)) {}

TBmpBitFields::Channel TBmpBitFields::ChannelOf(std::uint32_t mask) {
  if (mask == 0) return {};
  const int shift = std::countr_zero(mask);
  return {mask, shift, static_cast<int>(std::bit_width(mask >> shift))};
}

std::uint32_t TBmpBitFields::Widen(std::uint32_t value, const Channel& channel) {
  if (channel.bits == 0) return 0;
  const std::uint32_t v = (value & channel.mask) >> channel.shift;
  if (channel.bits >= 8) return v >> (channel.bits - 8);
  std::uint32_t out = 0;
  for (int at = 8 - channel.bits; at > -channel.bits; at -= channel.bits) out |= at >= 0 ? v << at : v >> -at;
  return out & 0xFF;
}

std::uint32_t TBmpBitFields::Rgb(std::uint32_t value) const {
  return Widen(value, red_) << 16 | Widen(value, green_) << 8 | Widen(value, blue_);
}

void DecodeBmpRle(classlib::TStream& stream, int bits, std::int32_t width, std::int32_t height,
                  const std::function<void(std::int32_t x, std::int32_t y, std::uint8_t index)>& put) {
  ByteReader in(stream);
  // x and row (counted from the bottom, as the data runs) saturate at the
  // image's edge, so that no run or move can carry them further.
  std::int64_t x = 0, row = 0;
  const auto set = [&](std::uint8_t index) {
    if (x < width && row < height) put(static_cast<std::int32_t>(x), static_cast<std::int32_t>(height - 1 - row), index);
    x = std::min<std::int64_t>(x + 1, width);
  };
  const auto next = [&] {
    std::uint8_t byte;
    if (!in.Next(byte)) Truncated();
    return byte;
  };
  while (row < height) {
    const std::uint8_t count = next();
    const std::uint8_t value = next();
    if (count > 0) {
      // A run: one index, or (4 bits) two taking turns.
      for (int i = 0; i < count && x < width; ++i) set(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
      continue;
    }
    switch (value) {
      case 0:  // end of the row
        x = 0;
        ++row;
        break;
      case 1:  // end of the image
        return;
      case 2: {  // a move right and up
        const std::uint8_t dx = next();
        const std::uint8_t dy = next();
        x = std::min<std::int64_t>(x + dx, width);
        row = std::min<std::int64_t>(row + dy, height);
        break;
      }
      default: {  // indexes as they stand, padded to a whole word
        const int bytes = bits == 8 ? value : (value + 1) / 2;
        for (int i = 0; i < bytes; ++i) {
          const std::uint8_t byte = next();
          if (bits == 8) {
            set(byte);
          } else {
            set(byte >> 4);
            if (2 * i + 1 < value) set(byte & 0x0F);
          }
        }
        if (bytes % 2 == 1) next();
      }
    }
  }
}

}  // namespace skin
