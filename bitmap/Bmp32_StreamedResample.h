#pragma once
// Resampling a picture whose rows arrive one at a time, top row first, as a
// decoder hands them out: the whole source into the whole destination,
// opaque, with the pixels Resample gives for the same rectangles, while only
// the source rows the kernel still reaches are held (a few dozen rows for a
// large reduction, instead of the whole picture).
#include <cstdint>
#include <vector>

#include "bitmap/Bmp32_Kernels.h"
#include "bitmap/Bmp32_Resample.h"
#include "bitmap/Bmp32_ResamplePasses.h"
#include "bitmap/Bmp32_Types.h"

namespace bmp32 {

class TCustomBitmap32;

class TStreamedResample {
 public:
  // `dst` keeps its size; the kernel is needed by the constructor alone.
  TStreamedResample(TCustomBitmap32& dst, std::int32_t srcWidth, std::int32_t srcHeight,
                    const TCustomKernel& kernel);
  TStreamedResample(const TStreamedResample&) = delete;
  TStreamedResample& operator=(const TStreamedResample&) = delete;

  // Room for the next source row (srcWidth pixels); valid until RowWritten.
  TColor32* NextRow();
  // The row from NextRow is written: makes every destination row it completes.
  void RowWritten();
  // Every source row has arrived (and so every destination row is made).
  bool Done() const { return received_ == srcHeight_; }
  // The source rows held at once.
  std::int32_t HeldRows() const { return heldRows_; }

 private:
  const TColor32* HeldRow(std::int32_t y) const;

  TCustomBitmap32& dst_;
  std::int32_t srcWidth_, srcHeight_;
  TMappingTable mapX_, mapY_;
  std::int32_t xLo_ = 0;
  TRowResampler rows_;
  std::int32_t heldRows_ = 1;   // the ring's rows
  std::vector<TColor32> ring_;  // source row y lives at row y % heldRows_
  std::int32_t received_ = 0;
  std::int32_t made_ = 0;  // destination rows made
};

}  // namespace bmp32
