#pragma once
// The inner passes of Resample. The vertical pass sums weighted source rows
// per column (8 fraction bits); the horizontal pass sums those per
// destination pixel (16 fraction bits) and drops the fraction. Both give the
// exact integer sums, in whatever order the processor prefers, for weights
// of any size: the column sums are int32 that wrap, exact whenever a
// column's total fits.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "bitmap/Bmp32_Resample.h"

namespace bmp32 {

class TRowResampler {
 public:
  // Columns xLo .. xLo + width - 1 of the source feed the clusters of mapX.
  // Without negative weights (and clusters summing to 256, as mapping tables
  // do) every partial sum stays below 2^24, so the horizontal pass runs in
  // float lanes and is still exact; otherwise it runs on integers and
  // saturates.
  TRowResampler(const TMappingTable& mapX, std::int32_t xLo, std::int32_t width, bool negativeWeights);

  // rows[k] points at column xLo of the source row of cluster entry k.
  void SumColumns(const TColor32* const* rows, TCluster cluster);
  // The vertical pass of `cluster` over the rows rowAt(position) gives (at
  // column xLo), unless it repeats the cluster of the pass before, whose
  // sums are still here (enlarged rows often do). Returns whether it did.
  template <class RowAt>
  bool SumCluster(TCluster cluster, RowAt rowAt) {
    if (!previous_.empty() && std::equal(cluster.begin(), cluster.end(), previous_.begin(), previous_.end()))
      return true;
    sourceRows_.clear();
    for (const TPointRec& e : cluster) sourceRows_.push_back(rowAt(e.Pos));
    SumColumns(sourceRows_.data(), cluster);
    previous_ = cluster;
    return false;
  }
  // One pixel per cluster of mapX.
  void SumRow(TColor32* dst) const;

 private:
  template <class Out>
  void SumColumnsInto(const TColor32* const* rows, TCluster cluster, Out* out);
  void SumRowSaturated(TColor32* dst) const;

  const TMappingTable& mapX_;
  std::int32_t xLo_;
  std::int32_t width_;
  bool negativeWeights_;
  std::vector<std::int32_t> sums_;  // B, G, R, A per column (integer path)
  std::vector<float> lanes_;        // the same as floats (float path)
  // mapX flattened for the float path: lane offsets and weights.
  std::vector<std::int32_t> tapOffsets_;
  std::vector<float> tapWeights_;
  std::vector<std::int32_t> tapStarts_;
  std::vector<std::int16_t> partial_;  // 16-bit column sums of a strip
  TCluster previous_;                  // the cluster of the last vertical pass
  std::vector<const TColor32*> sourceRows_;
};

}  // namespace bmp32
