/*
 * Computes how a picture covers the square box and builds the fitted bitmap. CoverFit gives the
 * target size and centred offset. TPictureFitter takes source rows through NextRow and then
 * RowWritten, exactly height times, before Result. DragOffset and StoredOffset keep the offset
 * along the crop axis within reach.
 */
#include "app/picture/CardPictureFit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "bitmap/Bmp32_Error.h"

namespace app {

namespace {

constexpr std::int32_t kHiddenDragEdge = 5;

std::int32_t FittedSide(std::int32_t longSide, std::int32_t shortSide, std::int32_t box) {
  // Computed in double so a large ratio cannot overflow before the limit check; 400 x 300 gives
  // 400 * 298 / 300 = 397.33, rounded to 397.
  const double side = std::nearbyint(double(longSide) * box / shortSide);
  if (side > kMaxFittedSide)
    throw EPictureFit(L"Tego obrazu nie można użyć: po dopasowaniu do ramki jego dłuższy bok miałby " +
                      std::to_wstring(static_cast<long long>(side)) + L" pikseli (najwyżej " +
                      std::to_wstring(kMaxFittedSide) + L").");
  return static_cast<std::int32_t>(side);
}

}  // namespace

TPictureFit CoverFit(std::int32_t width, std::int32_t height, std::int32_t box) {
  if (width <= 0 || height <= 0) throw EPictureFit(L"Tego obrazu nie można użyć: nie ma żadnych pikseli.");
  TPictureFit fit{box, box, 0, 0, true};
  // Only an exactly box-sized square skips scaling; any other square stays box x box with offsets
  // 0 but is still resampled.
  if (width == box && height == box) {
    fit.Scaled = false;
  } else if (width > height) {
    fit.Width = FittedSide(width, height, box);
    // For a width of 397 this is -99 / 2 = -49.
    fit.Left = (box - fit.Width) / 2;
  } else if (width < height) {
    fit.Height = FittedSide(height, width, box);
    fit.Top = (box - fit.Height) / 2;
  }
  return fit;
}

TPictureFitter::TPictureFitter(std::int32_t width, std::int32_t height, std::int32_t box)
    : height_(height), fitted_{std::make_unique<bmp32::TCustomBitmap32>(), CoverFit(width, height, box)} {
  fitted_.Bitmap->SetSize(fitted_.Fit.Width, fitted_.Fit.Height);
  // The kernel resampler's own kernel.
  if (fitted_.Fit.Scaled)
    resample_ = std::make_unique<bmp32::TStreamedResample>(*fitted_.Bitmap, width, height, bmp32::TBoxKernel());
}

TPictureFitter::~TPictureFitter() = default;

bmp32::TColor32* TPictureFitter::NextRow() {
  if (written_ == height_) throw bmp32::EBmp32Error(L"Every row of the picture is written");
  // Without a resampler the picture is already box-sized, so each row goes straight into the
  // bitmap's own scan line.
  return resample_ ? resample_->NextRow() : fitted_.Bitmap->ScanLine(written_);
}

void TPictureFitter::RowWritten() {
  if (resample_) resample_->RowWritten();
  ++written_;
}

TFittedPicture TPictureFitter::Result() {
  if (written_ != height_) throw bmp32::EBmp32Error(L"The picture's rows are not all written");
  return std::move(fitted_);
}

TFittedPicture FitPicture(const bmp32::TCustomBitmap32& source, std::int32_t box) {
  TPictureFitter fitter(source.Width(), source.Height(), box);
  const std::size_t rowBytes = static_cast<std::size_t>(source.Width()) * sizeof(bmp32::TColor32);
  for (std::int32_t y = 0; y < source.Height(); ++y) {
    std::memcpy(fitter.NextRow(), source.ScanLine(y), rowBytes);
    fitter.RowWritten();
  }
  return fitter.Result();
}

TCropAxis CropAxis(std::int32_t width, std::int32_t height) {
  if (width > height) return TCropAxis::Horizontal;
  if (height > width) return TCropAxis::Vertical;
  return TCropAxis::None;
}

std::int32_t DragOffset(std::int32_t offset, std::int32_t delta, std::int32_t size, std::int32_t box) {
  // With size 397 the floor is 298 - 397 + 5 = -94: starting from -49, a delta of -60 stops at -94
  // and a delta of +80 stops at 0.
  return std::min(0, std::max(offset + delta, box - size + kHiddenDragEdge));
}

std::int32_t StoredOffset(std::int32_t offset, std::int32_t size, std::int32_t box) {
  // The centred place is also allowed: for size 300 the drag floor would be 3, but the centred -1
  // is reachable, so -1..0 is kept.
  const std::int32_t lowest = std::min({0, box - size + kHiddenDragEdge, (box - size) / 2});
  return std::clamp(offset, lowest, 0);
}

}  // namespace app
