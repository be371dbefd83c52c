#pragma once
// A source drawn through the kernel resampler, and the pixels it gives drawn
// whole into a new size.
#include <cstdint>
#include <memory>
#include <vector>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Resamplers.h"

namespace bmp32 {

// `kernel` (owned by the resampler) in place of the box kernel when given.
inline std::unique_ptr<TCustomBitmap32> KernelSource(std::int32_t w, std::int32_t h, TCustomKernel* kernel = nullptr) {
  auto src = std::make_unique<TCustomBitmap32>();
  src->SetSize(w, h);
  src->SetResamplerClassName(L"TKernelResampler");
  if (kernel) static_cast<TKernelResampler*>(src->Resampler())->SetKernel(kernel);
  return src;
}

// Row after row, w pixels each.
inline std::vector<TColor32> Scaled(const TCustomBitmap32& src, std::int32_t w, std::int32_t h) {
  TCustomBitmap32 dst;
  dst.SetSize(w, h);
  dst.Clear(0);
  dst.Draw({0, 0, w, h}, src.BoundsRect(), &src);
  return {dst.Bits(), dst.Bits() + w * h};
}

}  // namespace bmp32
