#pragma once
// The standard resamplers: nearest, linear, draft and kernel. A bitmap asks
// for one by class name (ResamplerList); the kernel resampler does the
// program's scaled copies through Resample.
#include <cstdint>
#include <memory>
#include <string>

#include "bitmap/Bmp32_Kernels.h"
#include "bitmap/Bmp32_OrdinalMaps.h"
#include "bitmap/Bmp32_Resampler.h"

namespace bmp32 {

class TNearestResampler : public TCustomResampler {
 public:
  using TCustomResampler::TCustomResampler;
  TColor32 SampleInt(std::int32_t x, std::int32_t y) override;
  TColor32 SampleFixed(TFixed x, TFixed y) override;
  TColor32 SampleFloat(float x, float y) override;
  float GetWidth() const override { return 1.0f; }
  // Raises classlib::Exception "Invalid SrcRect" for a source rectangle that
  // leaves the source.
  void Transfer(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip, const TCustomBitmap32& src,
                const TRect& srcRect, TDrawMode combineOp, const TPixelCombineEvent& combineCallBack) override;
};

// Reads by the access mode in force at each sample (16.16 coordinates: a
// float one past +-32768 is far outside).
class TLinearResampler : public TCustomResampler {
 public:
  explicit TLinearResampler(TCustomBitmap32* bitmap = nullptr);
  ~TLinearResampler() override;
  TColor32 SampleFixed(TFixed x, TFixed y) override;
  TColor32 SampleFloat(float x, float y) override;
  float GetWidth() const override { return 1.0f; }
  void Transfer(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip, const TCustomBitmap32& src,
                const TRect& srcRect, TDrawMode combineOp, const TPixelCombineEvent& combineCallBack) override;
  // Bilinear read that fades to transparent across the clip edge.
  TColor32 SampleTransparentEdge(TFixed x, TFixed y) const;

 private:
  std::unique_ptr<TLinearKernel> kernel_;
};

// Reductions average whole source blocks; enlargements are linear.
class TDraftResampler : public TLinearResampler {
 public:
  using TLinearResampler::TLinearResampler;
  void Transfer(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip, const TCustomBitmap32& src,
                const TRect& srcRect, TDrawMode combineOp, const TPixelCombineEvent& combineCallBack) override;
};

enum TKernelMode { kmDynamic, kmTableNearest, kmTableLinear };

class TKernelResampler : public TCustomResampler {
 public:
  // With a box kernel.
  explicit TKernelResampler(TCustomBitmap32* bitmap = nullptr);

  TCustomKernel& Kernel() const { return *kernel_; }
  // Takes ownership; ignored for null or the current kernel.
  void SetKernel(TCustomKernel* kernel);
  std::wstring KernelClassName() const { return kernel_->ClassName(); }
  // A name not in KernelList changes nothing.
  void SetKernelClassName(const std::wstring& name);
  TKernelMode KernelMode() const { return kernelMode_; }
  void SetKernelMode(TKernelMode mode);
  std::int32_t TableSize() const { return tableSize_; }
  // Held to 2..kMaxTableSize.
  void SetTableSize(std::int32_t size);
  // The finest table whose rows the linear table mode can address in 16.16.
  static constexpr std::int32_t kMaxTableSize = 32768;

  // The kernel's width as point sampling builds it (SampleWidth); Transfer
  // builds its mapping tables over the kernel's own width (MappingWidth).
  float GetWidth() const override { return SampleWidth(*kernel_); }
  void Transfer(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip, const TCustomBitmap32& src,
                const TRect& srcRect, TDrawMode combineOp, const TPixelCombineEvent& combineCallBack) override;

  // Point sampling, between BeginSampling and EndSampling, at whole
  // coordinates exactly (SampleInt) or at float ones up to 2^31. The table
  // modes build their table at the first sample that finds it missing or out
  // of date.
  void BeginSampling() override;
  void EndSampling() override;
  TColor32 SampleInt(std::int32_t x, std::int32_t y) override;
  TColor32 SampleFloat(float x, float y) override;

 private:
  // The sample dx left of and dy above pixel (cx, cy), each in [0, 1].
  TColor32 SampleNear(std::int32_t cx, std::int32_t cy, float dx, float dy);
  // Weights for the pixels -W..W (index W + i) at the fraction d in [0, 1).
  void Weights(float d, std::int32_t w, std::int32_t* weights) const;
  const std::int32_t* TableRow(std::int32_t row) const;
  // The weight table of 2W + 1 columns by TableSize + 1 rows.
  void BuildWeightTable(std::int32_t w);
  bool WeightTableFits(std::int32_t w) const;
  // A setting the weight table depends on changed: the table is dropped and
  // built again before the next table read.
  void SettingChanged();

  std::unique_ptr<TCustomKernel> kernel_;
  TKernelMode kernelMode_ = kmDynamic;
  std::int32_t tableSize_ = 32;
  TIntegerMap weightTable_;
  TColor32 outerColor_ = 0;
};

// The standard classes, in the order the list holds them.
void RegisterStandardResamplers(TClassList<const TResamplerClass*>& list);

// Bindings of this unit: the average of a W x H block (rows `stride` pixels
// apart) and the bilinear mix of a 2 x 2 block by 8-bit weights.
using TBlockAverage = TColor32(std::uint32_t w, std::uint32_t h, const TColor32* src, std::int32_t stride);
using TInterpolator = TColor32(std::uint32_t wx, std::uint32_t wy, const TColor32* high, const TColor32* low);
extern TBlockAverage* BlockAverage;
extern TInterpolator* Interpolator;

}  // namespace bmp32
