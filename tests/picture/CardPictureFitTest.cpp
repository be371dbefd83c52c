/*
 * Tests the cover fit, which scales a picture so its shorter side becomes 298 and centres the
 * longer side by a negative offset. It also checks the pixels FitPicture gives against a draw
 * through the kernel resampler, and the row-by-row TPictureFitter against FitPicture. The
 * crop-drag helpers are covered last: they limit how far the longer side may be moved or stored.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/picture/CardPictureFit.h"
#include "bitmap/Bmp32_Error.h"
#include "tests/picture/KernelResamplerDraw.h"
#include "tests/support/TestPhotos.h"

namespace app {
namespace {

// expected lists the width and the height, then the two offsets, then whether the picture was
// scaled, in that order.
struct FitCase {
  std::int32_t width, height;
  TPictureFit expected;
};

TEST(CoverFit, ShorterSideBecomesTheBox) {
  // For example, 4000 x 3000 has 3000 as its shorter side, so the width is 4000 * 298 / 3000 =
  // 397.33, rounded down to 397. The offset is (298 - 397) / 2 = -49.5, truncated to -49. Square
  // pictures larger or smaller than 298 are both scaled to 298.
  const FitCase cases[] = {
      {600, 400, {447, 298, -74, 0, true}},  // 598 800 / 400 = 447; -149 / 2 truncated
      {400, 600, {298, 447, 0, -74, true}},
      {298, 298, {298, 298, 0, 0, false}},  // used as it is
      {1000, 1000, {298, 298, 0, 0, true}},
      {100, 100, {298, 298, 0, 0, true}},
      {4000, 3000, {397, 298, -49, 0, true}},  // 397.33 rounds down
      {4, 1, {1192, 298, -447, 0, true}},
      {596, 400, {444, 298, -73, 0, true}},  // 444.04
      {2, 1, {596, 298, -149, 0, true}},
      {3, 2, {447, 298, -74, 0, true}},
  };
  for (const FitCase& c : cases) EXPECT_EQ(CoverFit(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// Halves go to even: 298 * 5 / 4 = 372.5 -> 372, 298 * 7 / 4 = 521.5 -> 522.
TEST(CoverFit, HalvesRoundToEven) {
  EXPECT_EQ(CoverFit(5, 4).Width, 372);
  EXPECT_EQ(CoverFit(7, 4).Width, 522);
  // A tall picture rounds its height the same way the wide one rounds its width.
  EXPECT_EQ(CoverFit(4, 7).Height, 522);
}

TEST(CoverFit, AbsurdProportionsAreRefused) {
  // A 3000:1 picture would be 894000 pixels long, and a zero side has no ratio at all, so both are
  // refused.
  EXPECT_THROW(CoverFit(3000, 1), EPictureFit);
  EXPECT_THROW(CoverFit(1, 3000), EPictureFit);
  EXPECT_THROW(CoverFit(0, 10), EPictureFit);
}

TEST(CoverFit, LimitIsOnTheFittedSide) {
  // 1649 * 298 / 30 = 16380.07 stays under 16384, while 1650 gives 16390 and is refused. The
  // message names both the fitted size and the limit.
  EXPECT_EQ(CoverFit(1649, 30).Width, 16380);  // 16 380.07
  try {
    CoverFit(1650, 30);  // 16 390
    FAIL();
  } catch (const EPictureFit& e) {
    EXPECT_NE(e.Message().find(L"16390"), std::wstring::npos);
    EXPECT_NE(e.Message().find(L"16384"), std::wstring::npos);
  }
}

TEST(FitPicture, GivesThePixelsOfTheKernelResamplersDraw) {
  struct Case {
    std::int32_t width, height;
    bool hard;
  };
  // The cases cover photos and hard cases, landscape and portrait, an oversized square, a 100 x 50
  // picture that must be enlarged, and a near-square 300 x 299.
  const Case cases[] = {{1340, 893, false}, {1340, 893, true}, {893, 1340, true}, {600, 400, false},
                        {1000, 1000, true}, {100, 50, true},   {300, 299, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.hard ? " hard" : " photo"));
    bmp32::TCustomBitmap32 source;
    if (c.hard) test_support::PaintHardCase(source, c.width, c.height);
    else test_support::PaintPhoto(source, c.width, c.height);
    const TFittedPicture fitted = FitPicture(source);
    EXPECT_EQ(fitted.Fit, CoverFit(c.width, c.height));
    const auto drawn = DrawnThroughTheKernelResampler(source);
    ASSERT_EQ(fitted.Bitmap->Width(), drawn->Width());
    ASSERT_EQ(fitted.Bitmap->Height(), drawn->Height());
    EXPECT_EQ(std::memcmp(fitted.Bitmap->Bits(), drawn->Bits(), std::size_t{4} * drawn->Width() * drawn->Height()), 0);
  }

  bmp32::TCustomBitmap32 square;
  test_support::PaintPhoto(square, 298, 298);
  // A picture that is already 298 x 298 is not scaled, and its pixels come back unchanged.
  const TFittedPicture same = FitPicture(square);
  EXPECT_FALSE(same.Fit.Scaled);
  EXPECT_EQ(std::memcmp(same.Bitmap->Bits(), square.Bits(), std::size_t{4} * 298 * 298), 0);
}

// Rows come one at a time; the result is there once the last has come.
TEST(PictureFitter, TakesTheRowsOneByOne) {
  bmp32::TCustomBitmap32 source;
  test_support::PaintPhoto(source, 600, 400);
  // The source size is given up front, so the fit is decided, and can be refused, before any row
  // arrives.
  TPictureFitter fitter(600, 400);
  for (std::int32_t y = 0; y < 400; ++y) {
    EXPECT_THROW(fitter.Result(), bmp32::EBmp32Error);
    // The order for each row is NextRow for a buffer of one source row (600 * 4 bytes), then the
    // write, then RowWritten to hand it over.
    std::memcpy(fitter.NextRow(), source.ScanLine(y), 600 * 4);
    fitter.RowWritten();
  }
  // After the 400th row there is no further row to take, and asking for one raises.
  EXPECT_THROW(fitter.NextRow(), bmp32::EBmp32Error);
  const TFittedPicture fitted = fitter.Result();
  // 600 x 400 fits to 447 x 298, so the whole fitted bitmap is 447 * 298 * 4 bytes.
  EXPECT_EQ(std::memcmp(fitted.Bitmap->Bits(), FitPicture(source).Bitmap->Bits(), 447 * 298 * 4), 0);
  EXPECT_THROW(TPictureFitter(3000, 1), EPictureFit);
}

TEST(FitPicture, RefusalLeavesTheSourceAlone) {
  bmp32::TCustomBitmap32 source;
  source.SetSize(3000, 1);
  EXPECT_THROW(FitPicture(source), EPictureFit);
  // The resampler name is still TNearestResampler, so the refusal comes before any change to the
  // source.
  EXPECT_EQ(source.ResamplerClassName(), L"TNearestResampler");
}

TEST(CropDrag, LimitsOfTheLongerSide) {
  // Only the longer side can be dragged; a square picture has no axis to move.
  EXPECT_EQ(CropAxis(447, 298), TCropAxis::Horizontal);
  EXPECT_EQ(CropAxis(298, 447), TCropAxis::Vertical);
  EXPECT_EQ(CropAxis(298, 298), TCropAxis::None);
  EXPECT_EQ(DragOffset(-74, -1000, 447), -144);  // 298 - 447 + 5
  EXPECT_EQ(DragOffset(-74, 1000, 447), 0);
  EXPECT_EQ(DragOffset(-74, -10, 447), -84);
  // Overhanging by 5 pixels or less: the picture stays at 0.
  EXPECT_EQ(DragOffset(0, -3, 303), 0);
  // With 304, 298 - 304 + 5 = -1, so the first pixel of movement is allowed; with 303 the limit is
  // 0.
  EXPECT_EQ(DragOffset(0, -3, 304), -1);
}

TEST(CropDrag, StoredOffsetsStayWhereThePictureCanBe) {
  EXPECT_EQ(StoredOffset(-74, 447), -74);
  EXPECT_EQ(StoredOffset(-144, 447), -144);
  EXPECT_EQ(StoredOffset(-5000, 447), -144);
  EXPECT_EQ(StoredOffset(40, 447), 0);
  EXPECT_EQ(StoredOffset(-20, 298), 0);  // the other axis of a wide picture
  // An overhang of 3 lies within the 5-pixel margin, so -1 and -2 both come back as -1, the
  // centred place (298 - 301) / 2 truncated.
  EXPECT_EQ(StoredOffset(-1, 301), -1);  // the centred place of a small overhang
  EXPECT_EQ(StoredOffset(-2, 301), -1);
}

}  // namespace
}  // namespace app
