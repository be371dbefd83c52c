/*
 * Resamples a source whose rows arrive one by one into the whole destination, holding only a ring
 * of recent source rows. The constructor maps destination columns and rows onto source ones, sizes
 * the ring from the row mapping, and throws when there is nothing to resample. The caller repeats
 * NextRow, fills srcWidth pixels, then calls RowWritten, until Done; each RowWritten makes, in
 * order, every destination row whose source rows have all arrived.
 */
#include "bitmap/Bmp32_StreamedResample.h"

#include <algorithm>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Error.h"
#include "bitmap/Bmp32_LowLevel.h"

namespace bmp32 {

namespace {

std::int32_t LowestRow(TCluster cluster) {
  std::int32_t lowest = cluster.front().Pos;
  for (const TPointRec& e : cluster) lowest = std::min(lowest, e.Pos);
  return lowest;
}

std::int32_t HighestRow(TCluster cluster) {
  std::int32_t highest = cluster.front().Pos;
  for (const TPointRec& e : cluster) highest = std::max(highest, e.Pos);
  return highest;
}

}  // namespace

TStreamedResample::TStreamedResample(TCustomBitmap32& dst, std::int32_t srcWidth, std::int32_t srcHeight,
                                     const TCustomKernel& kernel)
    : dst_(dst),
      srcWidth_(srcWidth),
      srcHeight_(srcHeight),
      mapX_(BuildMapping(0, dst.Width(), 0, dst.Width(), 0, srcWidth, kernel)),
      mapY_(BuildMapping(0, dst.Height(), 0, dst.Height(), 0, srcHeight, kernel)),
      xLo_(mapX_.Empty() ? 0 : mapX_[0].front().Pos),
      rows_(mapX_, xLo_, mapX_.Empty() ? 0 : mapX_[mapX_.Count() - 1].back().Pos - xLo_ + 1,
            mapY_.HasNegativeWeights() || mapX_.HasNegativeWeights()) {
  if (srcWidth <= 0 || srcHeight <= 0 || mapX_.Empty() || mapY_.Empty())
    throw EBmp32Error(L"Nothing to resample");
  // A destination row is made when its lowest source row arrives; until
  // then its highest must still be held.
  std::int32_t madeAt = 0;
  // Rows are made in order, so row j waits for the highest source row of itself and of every row
  // before it (madeAt), and the ring must then still reach back to its lowest row. Clusters
  // covering rows 0..3 and then 2..5 give madeAt 3 and then 5, and four held rows.
  for (std::int32_t j = 0; j < mapY_.Count(); ++j) {
    madeAt = std::max(madeAt, HighestRow(mapY_[j]));
    heldRows_ = std::max(heldRows_, madeAt - LowestRow(mapY_[j]) + 1);
  }
  ring_.resize(static_cast<std::size_t>(heldRows_) * static_cast<std::size_t>(srcWidth));
}

const TColor32* TStreamedResample::HeldRow(std::int32_t y) const {
  // Source row y reuses the slot of row y - heldRows_, which no destination row still to be made
  // reads.
  return ring_.data() + static_cast<std::size_t>(y % heldRows_) * static_cast<std::size_t>(srcWidth_);
}

TColor32* TStreamedResample::NextRow() {
  if (Done()) throw EBmp32Error(L"Every source row has arrived");
  return const_cast<TColor32*>(HeldRow(received_));
}

void TStreamedResample::RowWritten() {
  const std::int32_t newest = received_++;
  const std::int32_t width = dst_.Width();
  for (; made_ < mapY_.Count() && HighestRow(mapY_[made_]) <= newest; ++made_) {
    TColor32* target = dst_.ScanLine(made_);
    // Rows are read from column xLo_, where the column mapping starts. When SumCluster returns
    // true, the row is copied from the destination row above instead of being summed.
    if (rows_.SumCluster(mapY_[made_], [&](std::int32_t y) { return HeldRow(y) + xLo_; }))
      MovePixels(target - width, target, width);
    else
      rows_.SumRow(target);
  }
}

}  // namespace bmp32
