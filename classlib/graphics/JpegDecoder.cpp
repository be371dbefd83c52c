#include <climits>
#include <cstring>
#include <string>

#include "classlib/graphics/JpegCodec.h"
#include "classlib/graphics/JpegErrorTrap.h"

namespace classlib {

using jpeg_detail::JpegErrorTrap;

namespace {

constexpr const wchar_t* kReadContext = L"Cannot read the JPEG image";

// Owns the decompressor; destroying a zeroed or failed one is safe.
struct Decompressor {
  JpegErrorTrap trap{};
  jpeg_decompress_struct info{};

  Decompressor() { info.err = jpeg_detail::InstallErrorTrap(trap); }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

// Guarded calls: only libjpeg runs between setjmp and a possible longjmp.

bool ReadHeaderGuarded(jpeg_decompress_struct* info, JpegErrorTrap* trap,
                       const unsigned char* data, unsigned long size) {
  if (setjmp(trap->jump) != 0) return false;
  jpeg_create_decompress(info);
  jpeg_mem_src(info, data, size);
  jpeg_read_header(info, TRUE);
  return true;
}

bool StartGuarded(jpeg_decompress_struct* info, JpegErrorTrap* trap) {
  if (setjmp(trap->jump) != 0) return false;
  jpeg_start_decompress(info);
  return true;
}

bool ReadRowGuarded(jpeg_decompress_struct* info, JpegErrorTrap* trap, JSAMPROW row) {
  if (setjmp(trap->jump) != 0) return false;
  while (jpeg_read_scanlines(info, &row, 1) == 0) {
  }
  return true;
}

// Reads up to the end marker, so a file cut after its last row still fails.
bool FinishGuarded(jpeg_decompress_struct* info, JpegErrorTrap* trap) {
  if (setjmp(trap->jump) != 0) return false;
  jpeg_finish_decompress(info);
  return true;
}

// Raises EGraphicTooLarge when rows of the picture at `bytesPerPixel`,
// padded as a DIB's, come to more than kMaxJpegPixelBytes.
void CheckPixelBytes(std::uint64_t width, std::uint64_t height, int bytesPerPixel) {
  const std::uint64_t stride = (width * static_cast<std::uint64_t>(bytesPerPixel) + 3) & ~std::uint64_t{3};
  if (stride * height > kMaxJpegPixelBytes) {
    throw EGraphicTooLarge(std::wstring(kReadContext) + L": " + std::to_wstring(width) + L" x " +
                           std::to_wstring(height) + L" pixels need more than the 256 MiB allowed for a picture");
  }
}

void RefuseUnsupportedColours(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      return;
    case JCS_CMYK:
    case JCS_YCCK:
      throw EGraphicUnsupported(std::wstring(kReadContext) +
                                L": CMYK JPEG images are not supported");
    default:
      throw EGraphicUnsupported(std::wstring(kReadContext) +
                                L": the image's colour space is not supported");
  }
}

}  // namespace

void DecodeJpegRows(std::span<const std::uint8_t> bytes, JpegPixelFormat format, JpegRowTarget& target) {
  // libjpeg counts input bytes in an unsigned long, 32 bits on Windows.
  if (bytes.size() > ULONG_MAX) {
    throw EGraphicTooLarge(std::wstring(kReadContext) + L": the file is too large");
  }
  Decompressor decompressor;
  jpeg_decompress_struct& info = decompressor.info;
  const auto fail = [&] { jpeg_detail::ThrowTrappedError(decompressor.trap, kReadContext); };
  if (!ReadHeaderGuarded(&info, &decompressor.trap, bytes.data(), static_cast<unsigned long>(bytes.size()))) fail();
  RefuseUnsupportedColours(info.jpeg_color_space);

  // The picture's own samples, 24 bits a pixel, checked in 64 bits before
  // libjpeg sizes its buffers (at most twice this for a progressive file).
  CheckPixelBytes(info.image_width, info.image_height, JpegBytesPerPixel(JpegPixelFormat::Bgr24));

  target.Start(
      JpegImageInfo{static_cast<int>(info.image_width), static_cast<int>(info.image_height), info.num_components});
  info.out_color_space = format == JpegPixelFormat::Bgra32 ? JCS_EXT_BGRA : JCS_EXT_BGR;
  if (!StartGuarded(&info, &decompressor.trap)) fail();
  while (info.output_scanline < info.output_height) {
    if (!ReadRowGuarded(&info, &decompressor.trap, target.NextRow())) fail();
    target.RowWritten();
  }
  if (!FinishGuarded(&info, &decompressor.trap)) fail();
}

void DecodeJpegInto(std::span<const std::uint8_t> bytes, JpegPixelFormat format,
                    const std::function<std::vector<std::uint8_t*>(const JpegImageInfo&)>& rowsFor) {
  using RowsFor = std::function<std::vector<std::uint8_t*>(const JpegImageInfo&)>;
  class Rows : public JpegRowTarget {
   public:
    Rows(const RowsFor& rowsFor, JpegPixelFormat format) : rowsFor_(rowsFor), format_(format) {}
    // The whole picture in the caller's format, checked before it is allocated.
    void Start(const JpegImageInfo& info) override {
      CheckPixelBytes(static_cast<std::uint64_t>(info.width), static_cast<std::uint64_t>(info.height),
                      JpegBytesPerPixel(format_));
      rows_ = rowsFor_(info);
    }
    std::uint8_t* NextRow() override { return rows_[next_++]; }

   private:
    const RowsFor& rowsFor_;
    JpegPixelFormat format_;
    std::vector<std::uint8_t*> rows_;
    std::size_t next_ = 0;
  } rows(rowsFor, format);
  DecodeJpegRows(bytes, format, rows);
}

JpegImageData DecodeJpeg(std::span<const std::uint8_t> bytes, JpegPixelFormat format) {
  JpegImageData image;
  DecodeJpegInto(bytes, format, [&](const JpegImageInfo& info) {
    image.width = info.width;
    image.height = info.height;
    image.components = info.components;
    image.format = format;
    const std::size_t rowBytes = static_cast<std::size_t>(info.width) * JpegBytesPerPixel(format);
    image.stride = (rowBytes + 3) & ~std::size_t{3};
    image.pixels.resize(image.stride * static_cast<std::size_t>(info.height));
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(info.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
      rows[y] = image.pixels.data() + y * image.stride;
      // libjpeg writes every pixel but not the rows' padding.
      std::memset(rows[y] + rowBytes, 0, image.stride - rowBytes);
    }
    return rows;
  });
  return image;
}

}  // namespace classlib
