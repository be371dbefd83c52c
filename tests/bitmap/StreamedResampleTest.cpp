/*
 * Checks that TStreamedResample, fed a source one row at a time through NextRow and RowWritten,
 * writes the same destination bytes as a whole-picture Resample in opaque mode. It also checks
 * that the resampler holds only a small window of source rows, and that it raises EBmp32Error for
 * an extra row or an empty size. Stream is the shared feeder: it fills the buffer NextRow hands
 * out and then calls RowWritten, so each row is fully in place before it is reported.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Error.h"
#include "bitmap/Bmp32_Kernels.h"
#include "bitmap/Bmp32_Resample.h"
#include "bitmap/Bmp32_StreamedResample.h"
#include "tests/support/TestPhotos.h"

namespace bmp32 {
namespace {

// The source fed to the streamed resample a row at a time.
void Stream(const TCustomBitmap32& source, TStreamedResample& streamed) {
  for (std::int32_t y = 0; y < source.Height(); ++y) {
    // Each pixel is one 32-bit colour, so a row of 1340 pixels copies 1340 * 4 = 5360 bytes; the
    // cast keeps the product in size_t.
    std::memcpy(streamed.NextRow(), source.ScanLine(y), static_cast<std::size_t>(source.Width()) * 4);
    streamed.RowWritten();
  }
}

TEST(StreamedResample, GivesWhatResampleGivesForTheWholePicture) {
  struct Case {
    std::int32_t srcW, srcH, dstW, dstH;
    bool hard;
    std::shared_ptr<TCustomKernel> kernel;
  };
  const auto box = std::make_shared<TBoxKernel>();
  // The cases cover reduction, enlargement, sizes near 1:1, a one-column source and non-box
  // kernels. Each runs on hard and photo-like sources, so any rounding difference between the two
  // paths shows as a byte mismatch.
  const Case cases[] = {
      {1340, 893, 447, 298, false, box},  // a photo reduced three times
      {1340, 893, 447, 298, true, box},
      {600, 400, 447, 298, true, box},
      {100, 50, 596, 298, true, box},  // enlarged: clusters repeat
      {300, 299, 299, 298, false, box},
      {7, 300, 3, 128, true, box},
      {1, 40, 5, 9, true, box},
      {300, 200, 97, 61, true, std::make_shared<TLanczosKernel>()},  // negative weights saturate
      {50, 30, 170, 100, false, std::make_shared<TCubicKernel>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.srcW) + "x" + std::to_string(c.srcH) + " -> " + std::to_string(c.dstW) + "x" +
                 std::to_string(c.dstH) + (c.hard ? " hard" : " photo"));
    TCustomBitmap32 source;
    if (c.hard) test_support::PaintHardCase(source, c.srcW, c.srcH);
    else test_support::PaintPhoto(source, c.srcW, c.srcH);
    TCustomBitmap32 whole, streamed;
    whole.SetSize(c.dstW, c.dstH);
    streamed.SetSize(c.dstW, c.dstH);
    const TRect all{0, 0, c.dstW, c.dstH};
    // This is the reference: full destination and source rectangles in opaque mode, compared byte
    // for byte with the streamed output below.
    Resample(whole, all, all, source, source.BoundsRect(), *c.kernel, dmOpaque, {});
    TStreamedResample stream(streamed, c.srcW, c.srcH, *c.kernel);
    Stream(source, stream);
    // Done must hold once exactly Height rows have been written.
    EXPECT_TRUE(stream.Done());
    EXPECT_EQ(std::memcmp(whole.Bits(), streamed.Bits(), static_cast<std::size_t>(c.dstW) * c.dstH * 4), 0);
  }
}

// A phone photo of 6000 x 4000 fitted to 447 x 298: a box of 14 rows at most.
TEST(StreamedResample, HoldsOnlyTheRowsTheKernelReaches) {
  TCustomBitmap32 fitted;
  fitted.SetSize(447, 298);
  const TStreamedResample reduced(fitted, 6000, 4000, TBoxKernel());
  // The bound of 16 leaves two rows above the 14 that the box can reach.
  EXPECT_LE(reduced.HeldRows(), 16);
  fitted.SetSize(596, 298);
  const TStreamedResample enlarged(fitted, 100, 50, TBoxKernel());
  // Enlarging 50 rows to 298 gives about six output rows per source row, so no more than two
  // neighbouring source rows need holding.
  EXPECT_LE(enlarged.HeldRows(), 2);
}

TEST(StreamedResample, RefusesRowsPastTheLastAndNothingToResample) {
  TCustomBitmap32 fitted;
  fitted.SetSize(3, 2);
  TCustomBitmap32 source;
  test_support::PaintPhoto(source, 6, 4);
  TStreamedResample stream(fitted, 6, 4, TBoxKernel());
  Stream(source, stream);
  // All four source rows have been streamed, so asking for a fifth buffer raises.
  EXPECT_THROW(stream.NextRow(), EBmp32Error);
  // A zero source width is refused at construction, and so is a destination of zero size below.
  EXPECT_THROW(TStreamedResample(fitted, 0, 4, TBoxKernel()), EBmp32Error);
  fitted.SetSize(0, 0);
  EXPECT_THROW(TStreamedResample(fitted, 6, 4, TBoxKernel()), EBmp32Error);
}

}  // namespace
}  // namespace bmp32
