/*
 * Checks the JPEG codec end to end. Pictures are encoded with EncodeJpeg and read back with
 * DecodeJpeg in each pixel layout. Files the encoder cannot make (greyscale, CMYK, YCCK) are built
 * directly with libjpeg. Small encoded files are also patched or cut in place to check that every
 * bad input raises EInvalidGraphic of the expected kind. FindSegment locates the SOF, DHT and SOS
 * headers that the damage cases edit, and FailureKind turns the exception's class into the word
 * each case compares against.
 */
#include "classlib/graphics/JpegCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include <jpeglib.h>

#include "tests/classlib/graphics/GraphicFailureKind.h"

using classlib::DecodeJpeg;
using classlib::EInvalidGraphic;
using classlib::EncodeJpeg;
using classlib::JpegImageData;
using classlib::JpegPixelFormat;
using classlib::JpegPixels;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A smooth, photo-like picture: gradients in each channel, stored in rows of
// `stride` bytes whose padding holds a value a decoder would never produce.
JpegImageData MakePicture(int width, int height, JpegPixelFormat format, std::size_t padding) {
  JpegImageData image;
  image.width = width;
  image.height = height;
  image.format = format;
  const int bpp = classlib::JpegBytesPerPixel(format);
  // Row stride is the pixel bytes plus the requested padding: 97 pixels of Bgr24 with padding 5
  // gives 291 + 5 = 296 bytes.
  image.stride = static_cast<std::size_t>(width * bpp) + padding;
  // Every byte starts as 0xA5, and the loops below overwrite only pixel bytes, so the padding
  // keeps that marker.
  image.pixels.assign(image.stride * height, 0xA5);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.pixels[y * image.stride + x * bpp];
      // Since x < width, blue stays in 40..209, green in 30..219 and red in 20..219. No channel
      // reaches 0 or 255, so lossy coding never clips them.
      p[0] = static_cast<std::uint8_t>(40 + x * 170 / width);
      p[1] = static_cast<std::uint8_t>(30 + y * 190 / height);
      p[2] = static_cast<std::uint8_t>(20 + (x + y) * 200 / (width + height));
      // The fourth byte is 0 in the source, but MaxColourError compares only the first three
      // bytes, so the decoder's 255 alpha does not count as an error.
      if (bpp == 4) p[3] = 0;
    }
  }
  return image;
}

// Returns the largest absolute difference over blue, green and red. It walks `a`'s width and
// height and indexes each image with its own stride and bytes per pixel, so `b` must be at least
// as large as `a`.
int MaxColourError(const JpegImageData& a, const JpegImageData& b) {
  const int bppA = classlib::JpegBytesPerPixel(a.format);
  const int bppB = classlib::JpegBytesPerPixel(b.format);
  int worst = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        const int va = a.pixels[y * a.stride + x * bppA + c];
        const int vb = b.pixels[y * b.stride + x * bppB + c];
        worst = std::max(worst, std::abs(va - vb));
      }
    }
  }
  return worst;
}

// Straight through libjpeg, for the kinds of file the encoder does not make.
Bytes CompressWithLibjpeg(int width, int height, int components, J_COLOR_SPACE input,
                          J_COLOR_SPACE file, const Bytes& samples) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates and grows `out` itself and stores the final length in `size`; the
  // buffer is released with std::free after copying.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = input;
  jpeg_set_defaults(&info);
  // This is called after jpeg_set_defaults so the file's colour space can differ from the input,
  // e.g. CMYK samples stored as YCCK.
  jpeg_set_colorspace(&info, file);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Samples are packed with no row padding, so row n starts at n * width * components.
    JSAMPROW row =
        const_cast<unsigned char*>(samples.data() + info.next_scanline * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  Bytes bytes(out, out + size);
  std::free(out);
  jpeg_destroy_compress(&info);
  return bytes;
}

// Offset of the first segment with marker `code` (the byte after 0xFF).
std::size_t FindSegment(const Bytes& jpeg, std::uint8_t code) {
  // Each segment is FF, code, then a big-endian length that counts its own two bytes, so the next
  // marker is at at + 2 + length. The walk stops at a non-FF byte, such as entropy-coded data, and
  // 0 doubles as "not found" because a real offset is at least 2.
  std::size_t at = 2;  // after SOI
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    if (jpeg[at + 1] == code) return at;
    at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
  }
  ADD_FAILURE() << "no segment 0xFF" << std::hex << int(code);
  return 0;
}

Bytes SmallJpeg(bool progressive = false) {
  // A 32 x 24 unpadded Bgr24 picture at quality 90, small enough for byte-by-byte damage loops.
  return EncodeJpeg(MakePicture(32, 24, JpegPixelFormat::Bgr24, 0).View(), 90, progressive);
}

}  // namespace

// One round-trip variant: a printable name, the pixel layout used for both encoding and decoding,
// extra bytes per source row, and progressive or baseline coding.
struct RoundTripCase {
  const char* name;
  JpegPixelFormat format;
  std::size_t padding;
  bool progressive;
};

// Lets gtest print a case by its name instead of raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class JpegRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(JpegRoundTrip, QualityHundredReadsBackWithinASmallError) {
  const RoundTripCase& c = GetParam();
  // Odd sizes: partial blocks at the right and bottom, and padded rows.
  const JpegImageData source = MakePicture(97, 61, c.format, c.padding);
  // Quality 100 keeps the loss small enough for the tolerance of 4 checked below.
  const Bytes jpeg = EncodeJpeg(source.View(), 100, c.progressive);

  // 0xC0 is the baseline frame header and 0xC2 the progressive one, so this confirms the requested
  // coding was used.
  const std::uint8_t sof = c.progressive ? 0xC2 : 0xC0;
  EXPECT_NE(FindSegment(jpeg, sof), 0u);

  const JpegImageData decoded = DecodeJpeg(jpeg, c.format);
  EXPECT_EQ(decoded.width, 97);
  EXPECT_EQ(decoded.height, 61);
  EXPECT_EQ(decoded.components, 3);
  EXPECT_EQ(decoded.format, c.format);
  const std::size_t rowBytes = 97u * classlib::JpegBytesPerPixel(c.format);
  // Decoded rows are rounded up to 4 bytes: 97 * 3 = 291 becomes 292, while 97 * 4 = 388 is
  // already aligned.
  EXPECT_EQ(decoded.stride, (rowBytes + 3) / 4 * 4);
  EXPECT_EQ(decoded.pixels.size(), decoded.stride * 61);
  EXPECT_LE(MaxColourError(source, decoded), 4);
  // The output is not cleared before decoding: the rows' padding must still be zero.
  for (int y = 0; y < decoded.height; ++y)
    for (std::size_t i = rowBytes; i < decoded.stride; ++i) ASSERT_EQ(decoded.pixels[y * decoded.stride + i], 0) << y;
  // In Bgra32 the decoder sets alpha to 255 even though the source alpha was 0.
  if (c.format == JpegPixelFormat::Bgra32) {
    for (int y = 0; y < decoded.height; ++y)
      for (int x = 0; x < decoded.width; ++x)
        ASSERT_EQ(decoded.pixels[y * decoded.stride + x * 4 + 3], 255) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, JpegRoundTrip,
    testing::Values(RoundTripCase{"Bgr", JpegPixelFormat::Bgr24, 0, false},
                    RoundTripCase{"BgrPaddedRows", JpegPixelFormat::Bgr24, 5, false},
                    RoundTripCase{"Bgra", JpegPixelFormat::Bgra32, 0, false},
                    RoundTripCase{"BgrProgressive", JpegPixelFormat::Bgr24, 3, true},
                    RoundTripCase{"BgraProgressive", JpegPixelFormat::Bgra32, 0, true}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// A one-component file decodes by default into three equal bytes per pixel, while `components`
// still reports 1.
TEST(JpegDecode, GreyscaleComesOutAsEqualBlueGreenRed) {
  const int width = 41, height = 23;
  Bytes grey(width * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) grey[y * width + x] = static_cast<std::uint8_t>(60 + 3 * x + y);
  // Grey values run from 60 to 60 + 120 + 22 = 202, clear of both ends of the range.
  const Bytes jpeg = CompressWithLibjpeg(width, height, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, grey);

  const JpegImageData decoded = DecodeJpeg(jpeg);
  ASSERT_EQ(decoded.width, width);
  ASSERT_EQ(decoded.height, height);
  EXPECT_EQ(decoded.components, 1);
  int worst = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &decoded.pixels[y * decoded.stride + x * 3];
      ASSERT_EQ(p[0], p[1]);
      ASSERT_EQ(p[1], p[2]);
      worst = std::max(worst, std::abs(p[0] - grey[y * width + x]));
    }
  }
  EXPECT_LE(worst, 6);
}

TEST(JpegDecode, CmykAndYcckAreRefused) {
  const int width = 16, height = 16;
  const Bytes cmyk(width * height * 4, 0x40);
  // Both four-component colour spaces are refused as unsupported, and each message names CMYK.
  for (J_COLOR_SPACE file : {JCS_CMYK, JCS_YCCK}) {
    const Bytes jpeg = CompressWithLibjpeg(width, height, 4, JCS_CMYK, file, cmyk);
    try {
      DecodeJpeg(jpeg);
      ADD_FAILURE() << "colour space " << file << " decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find("CMYK"), std::string::npos) << e.what();
      EXPECT_EQ(graphics_test::FailureKind(e), "unsupported");
    }
  }
}

TEST(JpegDecode, HugeDimensionsAreRefusedBeforeAllocating) {
  struct Size {
    // 16-bit fields, because SOF stores each side in two bytes.
    std::uint16_t width, height;
  };
  // The second one's BGR buffer is 4 GiB + 128 KiB: 32-bit sums would wrap to 128 KiB.
  for (const Size size : {Size{65000, 65000}, Size{43691, 32768}}) {
    // The 43691-pixel row is 131073 bytes, padded to 131076; times 32768 rows that is 2^32 +
    // 131072.
    Bytes jpeg = SmallJpeg();
    const std::size_t sof = FindSegment(jpeg, 0xC0);
    // In SOF, height sits at bytes 5-6 and width at 7-8, both big-endian.
    jpeg[sof + 5] = size.height >> 8;
    jpeg[sof + 6] = size.height & 0xFF;
    jpeg[sof + 7] = size.width >> 8;
    jpeg[sof + 8] = size.width & 0xFF;
    try {
      DecodeJpeg(jpeg);
      ADD_FAILURE() << size.width << " x " << size.height << " decoded";
    } catch (const EInvalidGraphic& e) {
      // The message must name the limit, showing the size check rather than a failed allocation
      // raised the error.
      EXPECT_NE(std::string(e.what()).find("256 MiB"), std::string::npos) << e.what();
      EXPECT_EQ(graphics_test::FailureKind(e), "too large");
    }
  }
}

// 9000 x 8000: 216 MB at 24 bits a pixel, 288 MB at 32. A whole 32-bit
// buffer is refused; rows taken one at a time are not (the file then fails
// for its missing data).
TEST(JpegDecode, RowsOneAtATimeAreAllowedThePicturesOwnSize) {
  Bytes jpeg = SmallJpeg();
  const std::size_t sof = FindSegment(jpeg, 0xC0);
  const std::uint8_t size[] = {8000 >> 8, 8000 & 0xFF, 9000 >> 8, 9000 & 0xFF};
  std::memcpy(&jpeg[sof + 5], size, 4);
  try {
    // A whole Bgra32 buffer is 9000 * 8000 * 4 = 288,000,000 bytes, above 256 MiB (268,435,456).
    DecodeJpeg(jpeg, JpegPixelFormat::Bgra32);
    ADD_FAILURE() << "decoded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(graphics_test::FailureKind(e), "too large");
  }
  // Start records the width from the header, and NextRow hands out one reused row of width * 4
  // bytes, so memory stays at a single row.
  struct Counted : classlib::JpegRowTarget {
    void Start(const classlib::JpegImageInfo& info) override { width = info.width; }
    std::uint8_t* NextRow() override {
      row.resize(static_cast<std::size_t>(width) * 4);
      return row.data();
    }
    int width = 0;
    Bytes row;
  } rows;
  try {
    classlib::DecodeJpegRows(jpeg, JpegPixelFormat::Bgra32, rows);
    ADD_FAILURE() << "decoded";
  } catch (const EInvalidGraphic& e) {
    // The row path passes the size check and fails only when the 32 x 24 data runs out.
    EXPECT_EQ(graphics_test::FailureKind(e), "damaged");
  }
  // Shows Start was called with the patched header before the failure.
  EXPECT_EQ(rows.width, 9000);
}

TEST(JpegDecode, EveryTruncationRaisesAndLeavesTheTargetAlone) {
  for (const bool progressive : {false, true}) {
    const Bytes jpeg = SmallJpeg(progressive);
    // A good image decoded first; a failed decode must not replace it.
    JpegImageData target = DecodeJpeg(jpeg);
    const classlib::JpegPixelBytes before = target.pixels;
    // Includes length 0; every proper prefix must raise.
    for (std::size_t length = 0; length < jpeg.size(); ++length) {
      const std::span<const std::uint8_t> cut(jpeg.data(), length);
      // The assignment runs only if DecodeJpeg returns, so a throw leaves `target` as it was.
      EXPECT_THROW(target = DecodeJpeg(cut), EInvalidGraphic) << "length " << length;
    }
    EXPECT_EQ(target.width, 32);
    EXPECT_EQ(target.pixels, before);
  }
}

TEST(JpegDecode, CorruptFilesRaise) {
  const Bytes good = SmallJpeg();
  struct Damage {
    const char* name;
    Bytes bytes;
    const char* kind = "damaged";
  };
  std::vector<Damage> cases;
  // A PNG signature and an empty input both count as another format, not as a damaged JPEG.
  cases.push_back({"png signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, "other format"});
  cases.push_back({"empty", {}, "other format"});
  cases.push_back({"cut short", Bytes(good.begin(), good.begin() + good.size() / 2)});
  {
    Bytes b = good;
    // Byte 9 of SOF is the component count.
    b[FindSegment(b, 0xC0) + 9] = 0;  // no components
    cases.push_back({"no components", b});
  }
  {
    Bytes b = good;
    const std::size_t sof = FindSegment(b, 0xC0);
    b[sof + 7] = b[sof + 8] = 0;  // width 0
    cases.push_back({"zero width", b});
  }
  {
    Bytes b = good;
    const std::size_t dht = FindSegment(b, 0xC4);
    // The 16 counts start at byte 5, after the class/id byte; 16 * 255 = 4080 codes, far more than
    // a table can hold.
    std::memset(&b[dht + 5], 0xFF, 16);  // code counts far above 256
    cases.push_back({"bad huffman table", b});
  }
  {
    Bytes b = good;
    const std::size_t sos = FindSegment(b, 0xDA);
    // Halfway between the scan header and the file's end, so the EOI marker lands inside the
    // entropy-coded data.
    const std::size_t middle = (sos + b.size()) / 2;
    b[middle] = 0xFF;  // an end marker in the middle of the scan
    b[middle + 1] = 0xD9;
    cases.push_back({"end marker inside the scan", b});
  }
  for (const Damage& damage : cases) {
    try {
      DecodeJpeg(damage.bytes);
      ADD_FAILURE() << damage.name << " decoded";
    } catch (const EInvalidGraphic& e) {
      // rfind with position 0 tests only for the prefix; every failure message starts with it.
      EXPECT_EQ(std::string(e.what()).rfind("Cannot read the JPEG image: ", 0), 0u) << e.what();
      EXPECT_EQ(graphics_test::FailureKind(e), damage.kind) << damage.name;
    }
  }
}

// Whatever a damaged byte does, the decoder either raises or returns a whole
// image; under the sanitizers this also proves it never reads or writes astray.
TEST(JpegDecode, DamageAnywhereRaisesOrDecodes) {
  for (const bool progressive : {false, true}) {
    const Bytes good = SmallJpeg(progressive);
    for (std::size_t at = 0; at < good.size(); ++at) {
      // XOR with 0x5A always changes the byte, and 0x00 and 0xFF cover marker and stuffing cases.
      for (const std::uint8_t value : {0x00, 0xFF, good[at] ^ 0x5A}) {
        Bytes b = good;
        b[at] = value;
        try {
          const JpegImageData image = DecodeJpeg(b);
          // A successful decode must still yield a buffer exactly stride * height long.
          ASSERT_EQ(image.pixels.size(), image.stride * image.height);
        } catch (const EInvalidGraphic&) {
        }
      }
    }
  }
}

// EncodeJpeg checks its arguments: quality must lie in 0..100, and sizes, stride and buffer must
// describe real pixels.
TEST(JpegEncode, BadArgumentsRaise) {
  const JpegImageData picture = MakePicture(8, 8, JpegPixelFormat::Bgr24, 0);
  const JpegPixels good = picture.View();
  struct Case {
    const char* name;
    JpegPixels pixels;
    int quality;
  };
  JpegPixels empty = good;
  empty.width = 0;
  JpegPixels shortStride = good;
  // An 8-pixel Bgr24 row needs 24 bytes, so 23 is one short.
  shortStride.stride = 23;
  JpegPixels shortBuffer = good;
  // One byte short of 8 rows of 24 bytes, i.e. 191 bytes.
  shortBuffer.bytes = shortBuffer.bytes.first(good.bytes.size() - 1);
  JpegPixels tooWide = good;  // libjpeg's own limit is 65500
  tooWide.width = 70000;
  tooWide.height = 1;
  // A real buffer of 70000 * 3 bytes, so width is the only thing wrong with this case.
  const Bytes wideRow(70000 * 3);
  tooWide.bytes = wideRow;
  tooWide.stride = wideRow.size();
  for (const Case& c : {Case{"quality above 100", good, 101}, Case{"negative quality", good, -1},
                        Case{"empty", empty, 90}, Case{"short stride", shortStride, 90},
                        Case{"short buffer", shortBuffer, 90}, Case{"too wide", tooWide, 90}}) {
    EXPECT_THROW(EncodeJpeg(c.pixels, c.quality), EInvalidGraphic) << c.name;
  }
  // Quality 0 lies at the low end of the allowed range and still produces output.
  EXPECT_FALSE(EncodeJpeg(good, 0).empty());
}
