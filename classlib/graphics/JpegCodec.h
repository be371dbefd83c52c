#pragma once
// JPEG decoding and encoding over libjpeg-turbo, between file bytes in memory
// and 8-bit pixel rows in a Windows DIB's byte order. Portable: no GDI here;
// the JPEG image class copies these rows into its bitmaps.
//
// Every failure raises EInvalidGraphic with a message saying why. The decoder
// treats its input as untrusted: the header's dimensions are checked before
// anything large is allocated, and corrupt or truncated data raises.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "classlib/graphics/GraphicsErrors.h"

namespace classlib {

// Bytes of a pixel in memory order: blue, green, red (and alpha).
enum class JpegPixelFormat { Bgr24, Bgra32 };

constexpr int JpegBytesPerPixel(JpegPixelFormat format) {
  return format == JpegPixelFormat::Bgra32 ? 4 : 3;
}

// The largest pixel buffer the decoder allocates (256 MiB), and the largest
// picture at 24 bits a pixel it decodes row by row.
inline constexpr std::uint64_t kMaxJpegPixelBytes = std::uint64_t{256} << 20;

// Pixel rows to encode, top row first. Row y starts at bytes[y * stride]; the
// alpha byte of Bgra32 is ignored.
struct JpegPixels {
  int width = 0;
  int height = 0;
  JpegPixelFormat format = JpegPixelFormat::Bgr24;
  std::size_t stride = 0;
  std::span<const std::uint8_t> bytes;
};

// An allocator whose new elements start uninitialised: the decoder writes
// every byte of its output, and clearing a whole picture first would fault
// in and write each page twice.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using JpegPixelBytes = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

// A decoded image: rows top-down, row y at pixels[y * stride]. The stride is
// the row's bytes rounded up to a multiple of 4, as a DIB row is, so the
// buffer can back a top-down DIB section as it stands. Alpha (Bgra32) is 255.
struct JpegImageData {
  int width = 0;
  int height = 0;
  int components = 0;  // in the file: 1 greyscale, 3 colour
  JpegPixelFormat format = JpegPixelFormat::Bgr24;
  std::size_t stride = 0;
  JpegPixelBytes pixels;  // row padding is zero

  JpegPixels View() const { return {width, height, format, stride, pixels}; }
};

// Decodes a baseline or progressive, greyscale or colour JPEG file. Greyscale
// comes out with blue = green = red. CMYK and YCCK files are refused. Returns a
// fresh image, so a caller that assigns the result keeps its old image when
// this raises.
JpegImageData DecodeJpeg(std::span<const std::uint8_t> bytes,
                         JpegPixelFormat format = JpegPixelFormat::Bgr24);

// The picture as DecodeJpegInto tells it, after the header's checks.
struct JpegImageInfo {
  int width = 0;
  int height = 0;
  int components = 0;  // in the file: 1 greyscale, 3 colour
};

// Decodes as DecodeJpeg does, straight into rows the caller makes once the
// header is read and checked: `rowsFor` returns the first byte of each row,
// top row first, each with room for width x JpegBytesPerPixel(format)
// bytes. When this raises, rows may be partly written: the caller drops them.
void DecodeJpegInto(std::span<const std::uint8_t> bytes, JpegPixelFormat format,
                    const std::function<std::vector<std::uint8_t*>(const JpegImageInfo&)>& rowsFor);

// Where DecodeJpegRows puts the rows, top row first, one at a time.
class JpegRowTarget {
 public:
  virtual ~JpegRowTarget() = default;
  // The header is read and checked; no row has been asked for yet.
  virtual void Start(const JpegImageInfo& info) = 0;
  // Room for the next row: width x JpegBytesPerPixel(format) bytes.
  virtual std::uint8_t* NextRow() = 0;
  // The row from NextRow is written.
  virtual void RowWritten() {}
};

// Decodes as DecodeJpegInto does, a row at a time, so the caller may hold
// less than the whole picture: the size allowed is that of the picture at 24
// bits a pixel, whatever the format. When this raises, rows may be partly
// written.
void DecodeJpegRows(std::span<const std::uint8_t> bytes, JpegPixelFormat format, JpegRowTarget& target);

// Encodes colour pixels as a JFIF file at `quality` 0..100 (libjpeg's scale;
// 0 acts as 1; colour at half resolution both ways, libjpeg's default),
// baseline unless `progressive`.
std::vector<std::uint8_t> EncodeJpeg(const JpegPixels& pixels, int quality,
                                     bool progressive = false);

}  // namespace classlib
