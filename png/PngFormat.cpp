/*
 * Parses and writes the 13 IHDR bytes and answers the questions both reader and writer ask of a
 * header. It checks colour type and depth pairs, counts samples and bytes per PNG row, and gives
 * the filters' left distance. It also sets the layout of the stored bitmap: bits per cell, rows
 * padded to 4 bytes, a separate alpha buffer and a 16-bit side buffer. ImageBufferBytes sums that
 * layout and CheckImageBufferSize turns it into EPNGOutMemory; PassWidth gives an Adam7 pass's row
 * length.
 */
#include "png/PngFormat.h"

#include "png/PngBytes.h"
#include "png/PngErrors.h"

namespace png {

TPngHeaderValues ParseHeader(const uint8_t* data, size_t size) {
  // All 13 bytes are read before any value is checked, and the checks run in a fixed order (size,
  // then zero side or bad colour and depth, then compression, then interlace), so a header with
  // several faults raises the first of these.
  if (size < 13) RaiseError<EPngInvalidIHDR>();
  TPngHeaderValues h;
  h.Width = ReadBE32(data);
  h.Height = ReadBE32(data + 4);
  h.BitDepth = data[8];
  h.ColorType = data[9];
  h.CompressionMethod = data[10];
  h.FilterMethod = data[11];
  h.InterlaceMethod = data[12];
  if (h.Width > 65535 || h.Height > 65535) RaiseError<EPNGSizeExceeds>();
  if (h.Width == 0 || h.Height == 0 || !IsValidColorTypeAndDepth(h.ColorType, h.BitDepth))
    RaiseError<EPngInvalidIHDR>();
  if (h.CompressionMethod != 0) RaiseError<EPNGUnknownCompression>();
  if (h.InterlaceMethod > 1) RaiseError<EPNGUnknownInterlace>();
  return h;
}

void WriteHeader(const TPngHeaderValues& h, uint8_t out[13]) {
  WriteBE32(out, h.Width);
  WriteBE32(out + 4, h.Height);
  out[8] = h.BitDepth;
  out[9] = h.ColorType;
  out[10] = h.CompressionMethod;
  out[11] = h.FilterMethod;
  out[12] = h.InterlaceMethod;
}

bool IsValidColorTypeAndDepth(uint8_t colorType, uint8_t bitDepth) {
  switch (colorType) {
    case COLOR_GRAYSCALE: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case COLOR_PALETTE: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case COLOR_RGB:
    case COLOR_GRAYSCALEALPHA:
    case COLOR_RGBALPHA: return bitDepth == 8 || bitDepth == 16;
    default: return false;
  }
}

int ChannelsOf(uint8_t colorType) {
  switch (colorType) {
    case COLOR_GRAYSCALE:
    case COLOR_PALETTE: return 1;
    case COLOR_RGB: return 3;
    case COLOR_GRAYSCALEALPHA: return 2;
    case COLOR_RGBALPHA: return 4;
    default: return 0;
  }
}

// Computed in 64 bits so a large width times 16 bits times 4 channels cannot overflow; e.g. 3
// pixels of 2-bit grey: 3*2*1 = 6 bits, (6+7)/8 = 1 byte; 5 pixels of 16-bit RGB: 240 bits, 30
// bytes. An unknown colour type has 0 channels, so 0 bytes.
size_t BytesForPixels(uint64_t pixels, uint8_t colorType, uint8_t bitDepth) {
  return static_cast<size_t>((pixels * bitDepth * static_cast<uint64_t>(ChannelsOf(colorType)) + 7) / 8);
}

// E.g. 8-bit RGB gives 3, 16-bit RGBA 8, 16-bit grey 2, while sub-byte grey and every palette
// depth give 1.
int FilterOffset(uint8_t colorType, uint8_t bitDepth) {
  int offset = 1;
  switch (colorType) {
    case COLOR_GRAYSCALE: offset = bitDepth == 16 ? 2 : 1; break;
    case COLOR_RGB: offset = bitDepth * 3 / 8; break;
    case COLOR_GRAYSCALEALPHA: offset = bitDepth * 2 / 8; break;
    case COLOR_RGBALPHA: offset = bitDepth * 4 / 8; break;
    default: offset = 1; break;
  }
  // A depth the type does not allow could give 0 (RGB at depth 2: 6/8 = 0); the clamp keeps the
  // distance at least 1.
  return offset < 1 ? 1 : offset;
}

int StoredBitsPerPixel(uint8_t colorType, uint8_t bitDepth) {
  // RGBA is also held as 24 bits: its alpha lives in the separate buffer that ImageBufferBytes
  // counts.
  if (colorType == COLOR_RGB || colorType == COLOR_RGBALPHA) return 24;
  switch (bitDepth) {
    case 1: return 1;
    case 2:
    case 4: return 4;
    default: return 8;
  }
}

uint8_t GreyRampLevel(unsigned index, unsigned entries) {
  // E.g. 4 entries: index 1 gives 255/3 = 85; a ramp of 0 or 1 entries gives 0 and avoids dividing
  // by zero.
  return entries > 1 ? static_cast<uint8_t>(index * 255 / (entries - 1)) : 0;
}

bool HasStoredPalette(uint8_t colorType) {
  return colorType == COLOR_GRAYSCALE || colorType == COLOR_PALETTE || colorType == COLOR_GRAYSCALEALPHA;
}

bool HasAlphaBuffer(uint8_t colorType) { return colorType == COLOR_GRAYSCALEALPHA || colorType == COLOR_RGBALPHA; }

uint64_t StoredRowBytes(uint64_t width, int bitsPerPixel) {
  // Rounds the row's bits up to a multiple of 32; e.g. width 3 at 4 bits: 12+31 = 43, masked to
  // 32, so 4 bytes; width 10 at 24 bits: 240 rounds to 256, so 32 bytes.
  return ((static_cast<uint64_t>(bitsPerPixel) * width + 31) & ~uint64_t{31}) / 8;
}

uint64_t ImageBufferBytes(const TPngHeaderValues& h) {
  // The 16-bit side buffer is as large as the bitmap, and alpha is one unpadded byte per pixel;
  // e.g. 100 by 100 16-bit RGBA: rows 300*100 = 30000, alpha 10000, side 30000, total 70000.
  const uint64_t rows = StoredRowBytes(h.Width, StoredBitsPerPixel(h.ColorType, h.BitDepth)) * h.Height;
  uint64_t total = rows;
  if (HasAlphaBuffer(h.ColorType)) total += uint64_t{h.Width} * h.Height;
  if (h.BitDepth == 16) total += rows;
  return total;
}

// E.g. a 65535 by 65535 8-bit RGB image needs 196608-byte rows, about 12 GiB, and is refused.
void CheckImageBufferSize(const TPngHeaderValues& header) {
  if (ImageBufferBytes(header) > kMaxImageBufferBytes) RaiseError<EPNGOutMemory>();
}

uint32_t PassWidth(const TAdam7Pass& pass, uint32_t width) {
  // The guard keeps the unsigned subtraction from wrapping; e.g. the second pass (column start 4,
  // step 8) at width 4 gives 0, at width 5 (5-4+7)/8 = 1.
  if (width <= pass.ColumnStart) return 0;
  return (width - pass.ColumnStart + pass.ColumnIncrement - 1) / pass.ColumnIncrement;
}

}  // namespace png
