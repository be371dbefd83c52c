/*
 * Tests the card picture's file side. A bitmap is saved as JPEG and loaded back with its stored
 * offsets clamped. A JPEG fitted while it decodes, row by row, is checked byte for byte against a
 * whole decode drawn through the kernel resampler. The remaining tests cover the exceptions for a
 * picture too thin to fit, a truncated JPEG and a missing file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/picture/CardPictureFile.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/graphics/JpegCodec.h"
#include "tests/classlib/core/TestFolder.h"
#include "tests/picture/KernelResamplerDraw.h"
#include "tests/support/TestPhotos.h"

namespace app {
namespace {

class CardPictureFile : public coretest::TestFolder {};

// Quality 100 keeps a smooth gradient within a few steps; the offsets come
// back kept within the picture's own range.
TEST_F(CardPictureFile, SavedAtQuality100AndReadBackWithOffsets) {
  bmp32::TCustomBitmap32 picture;
  picture.SetSize(447, 298);
  // Red rises with x (x * 255 / 446 gives 0 at x = 0 and 255 at x = 446), green rises with y, blue
  // is a fixed 0x80 and alpha is opaque, so every pixel differs from its neighbours by only a step
  // or two.
  for (std::int32_t y = 0; y < 298; ++y)
    for (std::int32_t x = 0; x < 447; ++x)
      picture.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 255 / 446) << 16 |
                                 static_cast<std::uint32_t>(y * 255 / 297) << 8 | 0x80);
  const std::wstring file = File(kPictureFileName);
  SavePictureJpeg(picture, file);
  const std::string bytes = classlib::ReadFileBytes(file);
  // Any JPEG file starts with the SOI marker FF D8; the size check keeps the two reads in range.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);

  // The picture is 447 x 298, wider than the 298 box, so only the left offset can move. Its range
  // runs from 0 down to 298 - 447 + 5 = -144, and -100 lies inside it, so it is kept.
  const TLoadedPicture loaded = LoadPictureJpeg(file, -100, 0);
  ASSERT_EQ(loaded.Bitmap->Width(), 447);
  ASSERT_EQ(loaded.Bitmap->Height(), 298);
  EXPECT_EQ(loaded.Left, -100);
  EXPECT_EQ(loaded.Top, 0);
  int worst = 0;
  for (std::int32_t i = 0; i < 447 * 298; ++i) {
    const bmp32::TColor32 a = picture.Bits()[i], b = loaded.Bitmap->Bits()[i];
    EXPECT_EQ(b >> 24, 0xFFu);
    // Only bits 0 to 23 are compared (blue, green and red), because alpha is checked separately as
    // opaque; worst holds the largest difference in any channel.
    for (int c = 0; c < 24; c += 8) worst = std::max(worst, std::abs(int((a >> c) & 0xFF) - int((b >> c) & 0xFF)));
  }
  EXPECT_LE(worst, 6);

  // -900 lies past the furthest place, -144, so it is clamped to -144. A top of 12 on the axis
  // that cannot move becomes 0.
  const TLoadedPicture damaged = LoadPictureJpeg(file, -900, 12);
  EXPECT_EQ(damaged.Left, -144);
  EXPECT_EQ(damaged.Top, 0);
}

// A camera's JPEG as the decoder gives it whole.
std::vector<std::uint8_t> CameraJpeg(const bmp32::TCustomBitmap32& picture) {
  // Rows are packed 4 bytes a pixel with no padding, so the stride is width * 4 and the whole
  // buffer is stride * height bytes.
  const std::size_t stride = static_cast<std::size_t>(picture.Width()) * 4;
  const classlib::JpegPixels pixels{picture.Width(), picture.Height(), classlib::JpegPixelFormat::Bgra32, stride,
                                    {reinterpret_cast<const std::uint8_t*>(picture.Bits()), stride * picture.Height()}};
  return classlib::EncodeJpeg(pixels, 90);
}

// Decoded a row at a time into the fit, a JPEG gives what decoding it whole
// and drawing that through the kernel resampler gives.
TEST_F(CardPictureFile, JpegFittedWhileDecodedGivesTheWholeDecodesFit) {
  struct Case {
    std::int32_t width, height;
    bool hard;
  };
  // The cases are a landscape photo, a tall hard case and a 120 x 80 picture smaller than the box,
  // which must be enlarged.
  for (const Case& c : {Case{1340, 893, false}, Case{1001, 1340, true}, Case{120, 80, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.hard ? " hard" : " photo"));
    bmp32::TCustomBitmap32 picture;
    if (c.hard) test_support::PaintHardCase(picture, c.width, c.height);
    else test_support::PaintPhoto(picture, c.width, c.height);
    const std::vector<std::uint8_t> jpeg = CameraJpeg(picture);
    const classlib::JpegImageData whole = classlib::DecodeJpeg(jpeg, classlib::JpegPixelFormat::Bgra32);
    bmp32::TCustomBitmap32 decoded;
    decoded.SetSize(whole.width, whole.height);
    // The decoded buffer is copied into the bitmap as it is, so its rows must be packed exactly as
    // the bitmap's rows are, 4 bytes a pixel.
    std::memcpy(decoded.Bits(), whole.pixels.data(), whole.pixels.size());
    const auto drawn = DrawnThroughTheKernelResampler(decoded);

    const TFittedPicture fitted = FitPictureJpeg(jpeg);
    EXPECT_EQ(fitted.Fit, CoverFit(c.width, c.height));
    ASSERT_EQ(fitted.Bitmap->Width(), drawn->Width());
    ASSERT_EQ(fitted.Bitmap->Height(), drawn->Height());
    // The comparison is byte-exact with no tolerance, so the streaming fit must reproduce the
    // resampler's rounding.
    EXPECT_EQ(std::memcmp(fitted.Bitmap->Bits(), drawn->Bits(), std::size_t{4} * drawn->Width() * drawn->Height()), 0);
  }
}

TEST_F(CardPictureFile, JpegThatCannotBeFittedOrReadRaises) {
  bmp32::TCustomBitmap32 picture;
  // A 1200 x 2 picture would fit to 1200 * 298 / 2 = 178800 pixels wide, far past the limit, so
  // the fit itself refuses it.
  test_support::PaintPhoto(picture, 1200, 2);
  EXPECT_THROW(FitPictureJpeg(CameraJpeg(picture)), EPictureFit);
  test_support::PaintPhoto(picture, 200, 100);
  std::vector<std::uint8_t> cut = CameraJpeg(picture);
  // Half a JPEG stream fails in the decoder, which raises its own graphic error rather than the
  // fit's.
  cut.resize(cut.size() / 2);
  EXPECT_THROW(FitPictureJpeg(cut), classlib::EInvalidGraphic);
}

TEST_F(CardPictureFile, MissingFileRaises) {
  EXPECT_THROW(LoadPictureJpeg(File(L"brak.jpg"), 0, 0), classlib::Exception);
}

}  // namespace
}  // namespace app
