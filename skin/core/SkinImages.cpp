/*
 * Turns a skin image's bytes into a 32-bit bitmap. PNG is recognised by its signature and handed
 * whole to DecodeSkinPng, whether it arrives as bytes or as a stream. A BMP is read from the
 * stream header by header and then row by row, covering 1-, 4- and 8-bit palettes, RLE4 and RLE8,
 * 16, 24 and 32 bits and bit-field masks, and every malformed case throws ESkinImageError. JPEG
 * goes through the classlib decoder as BGRA. ClearTransparentWhite zeroes pixels that are white
 * with zero alpha.
 */
#include "skin/core/SkinImages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <span>
#include <vector>

#include "classlib/graphics/JpegCodec.h"
#include "skin/core/SkinBmpPixels.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinPngMemoryTarget.h"

namespace skin {

namespace {

using bmp32::TColor32;

// Skin bitmaps are small; this bounds what a crafted header can allocate.
constexpr std::int64_t kMaxSkinPixels = std::int64_t{64} << 20;

// Every format check ends here, throwing ESkinImageError with the reason added after a fixed
// prefix.
[[noreturn]] void Invalid(const wchar_t* why) { throw ESkinImageError(std::wstring(L"Skin bitmap is not valid: ") + why); }

// Little-endian readers. In U32 the top byte is cast first, so the shift into bit 31 is done on an
// unsigned value.
std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Compression values of the info header.
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3;

// The key pixel passes unchanged so it stays recognisable after decoding; any other colour gets
// alpha 0xFF.
TColor32 OpaqueRgb(TColor32 rgb) { return rgb == kSkinKeyPixel ? kSkinKeyPixel : rgb | 0xFF000000u; }

// BMP stores its channels in blue, green, red order.
TColor32 Opaque(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  return OpaqueRgb((static_cast<TColor32>(r) << 16) | (g << 8) | b);
}

// Compares the first four bytes of the PNG signature.
bool IsPng(std::string_view bytes) { return bytes.size() >= 4 && bytes.substr(0, 4) == "\x89PNG"; }

}  // namespace

std::shared_ptr<bmp32::TCustomBitmap32> DecodeSkinBitmap(std::string_view bytes) {
  // PNG data is wanted whole, and here it already is.
  if (IsPng(bytes)) return DecodeSkinPng(bytes);
  // Everything else goes through the stream decoder over a read-only view of the same bytes.
  classlib::TReadOnlyMemoryStream stream(bytes);
  return DecodeSkinBitmap(stream);
}

// The BMP is read front to back, a row at a time, so that a stream that
// inflates as it goes never holds the whole file.
std::shared_ptr<bmp32::TCustomBitmap32> DecodeSkinBitmap(classlib::TStream& stream) {
  // The size must be known before reading, which TsSkinFiles::Open provides cheaply even for
  // inflating streams.
  const std::int64_t size = stream.Size();
  // The file header and the part of the info header common to every kind.
  std::uint8_t front[26];
  // Reads at most 26 bytes, so shorter data is still checked for PNG before the size test below
  // rejects it as BMP.
  const std::int64_t frontSize = std::min<std::int64_t>(size, sizeof front);
  stream.ReadBuffer(front, frontSize);
  if (IsPng(std::string_view(reinterpret_cast<const char*>(front), static_cast<std::size_t>(frontSize)))) {
    // A PNG found in a stream: the bytes already read go to the front of a full-size buffer, and
    // the rest are read after them.
    std::string whole(static_cast<std::size_t>(size), '\0');
    std::memcpy(whole.data(), front, static_cast<std::size_t>(frontSize));
    stream.ReadBuffer(whole.data() + frontSize, size - frontSize);
    return DecodeSkinPng(whole);
  }
  if (size < 26 || front[0] != 'B' || front[1] != 'M') Invalid(L"no BMP signature");
  // In the file header, offset 10 holds the pixel data offset and offset 14 starts the info header
  // with its size.
  const std::uint32_t offBits = U32(front + 10);
  const std::uint32_t headerSize = U32(front + 14);
  // 12 is the core header, 40 the info header, 52 and 56 the info header with masks added, and 108
  // and 124 the longer versions.
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124)
    Invalid(L"unknown header size");
  if (size < 14 + std::int64_t{headerSize}) Invalid(L"the data is truncated");
  std::uint8_t h[124 + 12];
  // h holds the info header from its first byte; its first 12 bytes were already read with the
  // front.
  std::memcpy(h, front + 14, 12);
  stream.ReadBuffer(h + 12, headerSize - 12);
  std::int64_t width, height;
  std::uint32_t planes, bits, compression = kBiRgb, colorsUsed = 0;
  std::size_t entrySize = 4;
  // The core header has a 16-bit unsigned width, a signed 16-bit height, no compression field and
  // 3-byte palette entries.
  if (headerSize == 12) {
    width = U16(h + 4);
    height = static_cast<std::int16_t>(U16(h + 6));
    planes = U16(h + 8);
    bits = U16(h + 10);
    entrySize = 3;
  } else {
    // Signed 32-bit values; a negative height marks rows stored top-down.
    width = static_cast<std::int32_t>(U32(h + 4));
    height = static_cast<std::int32_t>(U32(h + 8));
    planes = U16(h + 12);
    bits = U16(h + 14);
    compression = U32(h + 16);
    colorsUsed = U32(h + 32);
  }
  if (planes != 1) Invalid(L"wrong plane count");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    Invalid(L"unsupported bits per pixel");
  // RLE is accepted only at its own depth, RLE8 at 8 bits and RLE4 at 4; other pairings fall
  // through to the error below.
  const bool rle = (compression == kBiRle8 && bits == 8) || (compression == kBiRle4 && bits == 4);
  const bool fields = compression == kBiBitFields && (bits == 16 || bits == 32);
  if (compression != kBiRgb && !rle && !fields) Invalid(L"compressed pixels are not supported");
  // The masks of a bit-field file follow the plain info header; the longer
  // headers hold them.
  std::int64_t headersEnd = 14 + headerSize;
  // After a 40-byte header the three masks are read into h at offset 40, so offsets 40, 44 and 48
  // hold the masks for every header size that has them.
  if (fields && headerSize == 40) {
    if (size < headersEnd + 12) Invalid(L"the data is truncated");
    stream.ReadBuffer(h + 40, 12);
    headersEnd += 12;
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width < 0) Invalid(L"negative width");
  if (topDown && rle) Invalid(L"compressed pixels must run bottom-up");
  // An empty image is no error here: the loader drops it.
  if (width == 0 || height == 0) return std::make_shared<bmp32::TCustomBitmap32>();
  // The limit is 64 × 2^20 = 67,108,864 pixels. Both sides are non-negative here, so 8192 × 8192
  // equals the limit and passes.
  if (width * height > kMaxSkinPixels) Invalid(L"the image is too large");

  std::vector<TColor32> palette;
  if (bits <= 8) {
    const std::uint32_t maxColors = 1u << bits;
    // A colorsUsed of 0 means the full table: at 8 bits that is 256 entries, or 1024 bytes with
    // 4-byte entries.
    const std::uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
    if (count > maxColors) Invalid(L"too many palette entries");
    if (size < headersEnd + std::int64_t{count} * static_cast<std::int64_t>(entrySize)) Invalid(L"the data is truncated");
    std::vector<std::uint8_t> entries(count * entrySize);
    stream.ReadBuffer(entries.data(), static_cast<std::int64_t>(entries.size()));
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* e = entries.data() + i * entrySize;
      palette.push_back(Opaque(e[0], e[1], e[2]));
    }
  }
  // Rows are padded to 4 bytes: width 10 at 24 bits gives (240 + 31) / 32 = 8 words, so 32 bytes
  // per row.
  const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32) * 4;
  // An offset of 0 places the pixels directly after the headers and the palette.
  const std::int64_t pixelStart = offBits != 0 ? offBits : headersEnd + palette.size() * entrySize;
  // RLE data has no fixed length, so only its start is checked against the size.
  if (pixelStart > size ||
      (!rle && static_cast<std::uint64_t>(size - pixelStart) < stride * static_cast<std::uint64_t>(height)))
    Invalid(L"the data is truncated");

  auto bitmap = std::make_shared<bmp32::TCustomBitmap32>();
  bitmap->SetSize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  // Pixels that start inside the headers are read from there again.
  if (pixelStart < stream.Position()) stream.SetPosition(0);
  if (pixelStart != stream.Position()) stream.SetPosition(pixelStart);
  // An index past the palette gives opaque black.
  const auto colorOf = [&](std::uint32_t index) { return index < palette.size() ? palette[index] : 0xFF000000u; };
  if (rle) {
    // What the data skips keeps the first colour, as in a cleared image.
    bitmap->Clear(colorOf(0));
    // The callback writes each decoded pixel through the palette lookup.
    DecodeBmpRle(stream, static_cast<int>(bits), static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                 [&](std::int32_t x, std::int32_t y, std::uint8_t index) { bitmap->ScanLine(y)[x] = colorOf(index); });
    return bitmap;
  }
  // A 32-bit file with the usual masks keeps its fourth byte as alpha; other
  // masks, and 16 bits, give opaque colours.
  const bool ownFields = fields && !(bits == 32 && U32(h + 40) == 0x00FF0000 && U32(h + 44) == 0x0000FF00 &&
                                     U32(h + 48) == 0x000000FF);
  // 16-bit pixels without masks are read as 5-5-5.
  const TBmpBitFields channels = fields ? TBmpBitFields(U32(h + 40), U32(h + 44), U32(h + 48)) : TBmpBitFields::Rgb555();
  std::vector<std::uint8_t> row(stride);
  for (std::int64_t i = 0; i < height; ++i) {
    stream.ReadBuffer(row.data(), static_cast<std::int64_t>(stride));
    // Unless the rows are top-down, the first row in the file is the bottom row of the image.
    TColor32* out = bitmap->ScanLine(static_cast<std::int32_t>(topDown ? i : height - 1 - i));
    for (std::int64_t x = 0; x < width; ++x) {
      switch (bits) {
        // With the standard masks the four bytes are copied as they are, alpha included.
        case 32: out[x] = ownFields ? OpaqueRgb(channels.Rgb(U32(row.data() + x * 4))) : U32(row.data() + x * 4); break;
        case 24: out[x] = Opaque(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]); break;
        case 16: out[x] = OpaqueRgb(channels.Rgb(U16(row.data() + x * 2))); break;
        default: {
          // Sub-byte pixels are packed from the high bits down: at 4 bits, x = 0 shifts by 4 for
          // the high nibble and x = 1 by 0 for the low one; at 1 bit, x = 3 shifts by 4.
          const std::int64_t bit = x * bits;
          out[x] = colorOf((row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
        }
      }
    }
  }
  return bitmap;
}

std::shared_ptr<bmp32::TCustomBitmap32> DecodeSkinJpeg(std::string_view bytes) {
  classlib::JpegImageData image;
  try {
    // BGRA32 is requested so that each decoded row matches the bitmap's pixel layout.
    image = classlib::DecodeJpeg(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                 classlib::JpegPixelFormat::Bgra32);
  } catch (const classlib::Exception& e) {
    // Decoder errors are rethrown as ESkinImageError, keeping their message.
    throw ESkinImageError(e.Message());
  }
  auto bitmap = std::make_shared<bmp32::TCustomBitmap32>();
  bitmap->SetSize(image.width, image.height);
  // Copies width × 4 bytes per row, stepping by the decoder's stride, which may be larger than
  // that.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(bitmap->ScanLine(y), image.pixels.data() + image.stride * static_cast<std::size_t>(y),
                static_cast<std::size_t>(image.width) * 4);
  return bitmap;
}

// Only the exact value 0x00FFFFFF, white with zero alpha, becomes 0; other colours with zero alpha
// are left as they are.
void ClearTransparentWhiteRow(std::uint32_t* row, std::int32_t count) {
  for (std::int32_t x = 0; x < count; ++x)
    if (row[x] == 0x00FFFFFFu) row[x] = 0;
}

void ClearTransparentWhite(bmp32::TCustomBitmap32& bmp) {
  for (std::int32_t y = 0; y < bmp.Height(); ++y) ClearTransparentWhiteRow(bmp.ScanLine(y), bmp.Width());
}

}  // namespace skin
