#include "bitmap/Bmp32_Resample.h"

#include <algorithm>
#include <cmath>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_ResamplePasses.h"
#include "bitmap/Bmp32_Transfer.h"

namespace bmp32 {

bool TMappingTable::HasNegativeWeights() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const TPointRec& e) { return e.Weight < 0; });
}

void TMappingTable::Append(std::span<const TPointRec> cluster) {
  entries_.insert(entries_.end(), cluster.begin(), cluster.end());
  starts_.push_back(static_cast<std::int32_t>(entries_.size()));
}

namespace {

// Takes `excess` off the cluster's weights: all of it off the middle entry
// (the lower of two middles) when that stays within kMaxKernelWeight, which
// every ordinary kernel's does; what an extreme kernel's middle cannot take
// goes to its neighbours, outward. Each weight starts within the bound, so
// together they always have room, and the cluster still sums to 256.
void TakeExcess(std::vector<TPointRec>& cluster, std::int64_t excess) {
  const auto n = static_cast<std::ptrdiff_t>(cluster.size());
  const std::ptrdiff_t middle = (n - 1) / 2;
  for (std::ptrdiff_t step = 0; excess != 0 && step < 2 * n; ++step) {
    // middle, middle + 1, middle - 1, middle + 2, ...
    const std::ptrdiff_t i = middle + (step % 2 ? 1 : -1) * ((step + 1) / 2);
    if (i < 0 || i >= n) continue;
    std::int32_t& weight = cluster[static_cast<std::size_t>(i)].Weight;
    const std::int64_t taken = std::clamp<std::int64_t>(excess, weight - kMaxKernelWeight, weight + kMaxKernelWeight);
    weight -= static_cast<std::int32_t>(taken);
    excess -= taken;
  }
}

}  // namespace

// Every step is single precision on purpose: which source pixels fall inside
// a box depends on how the centre rounds.
TMappingTable BuildMapping(std::int32_t dstLo, std::int32_t dstHi, std::int32_t clipLo, std::int32_t clipHi,
                           std::int32_t srcLo, std::int32_t srcHi, const TCustomKernel& kernel) {
  TMappingTable table;
  const std::int32_t srcW = srcHi - srcLo;
  const std::int32_t clipW = clipHi - clipLo;
  if (srcW <= 0) return table;
  const TPointRec whole[] = {{srcLo, 256}};
  if (srcW == 1) {
    for (std::int32_t i = 0; i < clipW; ++i) table.Append(whole);
    return table;
  }

  const std::int64_t dstW = SpanOf(dstLo, dstHi);
  const float scale = EdgeCentred ? float(dstW) / float(srcW) : float(dstW - 1) / float(srcW - 1);
  if (scale == 0.0f) {
    const TPointRec middle[] = {{(srcLo + srcHi) / 2, 256}};
    for (std::int32_t i = 0; i < clipW; ++i) table.Append(middle);
    return table;
  }

  const float oldScale = 1.0f / scale;
  const bool enlarging = scale >= 1.0f;
  const float width = enlarging ? MappingWidth(kernel) : MappingWidth(kernel) * oldScale;
  std::vector<TPointRec> cluster;
  for (std::int32_t i = 0; i < clipW; ++i) {
    const std::int64_t column = std::int64_t{i} + clipLo - dstLo;
    float center;
    if (EdgeCentred) {
      center = (float(column) + 0.5f) * oldScale;
      center = center + float(srcLo);
      center = center - 0.5f;
    } else {
      center = float(column) * oldScale;
      center = center + float(srcLo);
    }
    cluster.clear();
    std::int64_t sum = 0;
    // 64 bits: a wide kernel's support in a large reduction reaches past
    // the 32-bit range.
    const auto first = static_cast<std::int64_t>(std::floor(center - width));
    const auto last = static_cast<std::int64_t>(std::ceil(center + width));
    for (std::int64_t j = first; j <= last; ++j) {
      const float distance = center - float(j);
      const std::int32_t weight = enlarging ? KernelWeight(kernel.Filter(distance) * 256.0f)
                                            : KernelWeight(kernel.Filter(distance * scale) * 256.0f * scale);
      if (weight == 0) continue;
      cluster.push_back({static_cast<std::int32_t>(std::clamp<std::int64_t>(j, srcLo, srcHi - 1)), weight});
      sum += weight;
    }
    if (cluster.empty()) {
      // Possible only for kernels narrower than a pixel: the nearest pixel.
      const auto nearest = static_cast<std::int32_t>(std::floor(center));
      cluster.push_back({std::clamp(nearest, srcLo, srcHi - 1), 256});
    } else {
      TakeExcess(cluster, sum - 256);
    }
    table.Append(cluster);
  }
  return table;
}

void Resample(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip, const TCustomBitmap32& src,
              const TRect& srcRect, const TCustomKernel& kernel, TDrawMode combineOp,
              const TPixelCombineEvent& combineCallBack) {
  const TPixelStore store(src, combineOp, combineCallBack);
  if (store.Mode() == dmBlend && src.MasterAlpha() == 0) return;

  const TMappingTable mapX =
      BuildMapping(dstRect.Left, dstRect.Right, dstClip.Left, dstClip.Right, srcRect.Left, srcRect.Right, kernel);
  const TMappingTable mapY =
      BuildMapping(dstRect.Top, dstRect.Bottom, dstClip.Top, dstClip.Bottom, srcRect.Top, srcRect.Bottom, kernel);
  if (mapX.Empty() || mapY.Empty()) return;

  const std::int32_t xLo = mapX[0].front().Pos;
  const std::int32_t xHi = mapX[mapX.Count() - 1].back().Pos;
  const std::int32_t clipW = dstClip.Right - dstClip.Left;
  TRowResampler rows(mapX, xLo, xHi - xLo + 1, mapY.HasNegativeWeights() || mapX.HasNegativeWeights());
  std::vector<TColor32> line(store.Mode() == dmOpaque ? 0 : clipW);

  for (std::int32_t j = dstClip.Top; j < dstClip.Bottom; ++j) {
    TColor32* target = dst.PixelPtr(dstClip.Left, j);
    const bool repeated = rows.SumCluster(mapY[j - dstClip.Top], [&](std::int32_t y) { return src.PixelPtr(xLo, y); });
    // A repeated cluster repeats the pixels above.
    if (repeated && store.Mode() == dmOpaque) {
      MovePixels(target - dst.Width(), target, clipW);
      continue;
    }
    if (store.Mode() == dmOpaque) {
      rows.SumRow(target);
    } else {
      rows.SumRow(line.data());
      // The kernel resampler blends through the master-alpha blend at every
      // master alpha (255 included), unlike the block transfer.
      store.PutRow(line.data(), target, clipW, true);
    }
  }
  ResetMultimediaState();
}

}  // namespace bmp32
