/*
 * Implements the sampler and resampler bases and the list of resampler classes. A resampler keeps
 * a bitmap it does not own, records that bitmap's clip rectangle at BeginSampling, and reports
 * Changed to the bitmap before its own notification. The list is built with the standard
 * resamplers on first use, and RegisterResampler adds to it after that.
 */
#include "bitmap/Bmp32_Resampler.h"

#include <limits>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_PropertyCopy.h"
#include "bitmap/Bmp32_Registration.h"
#include "bitmap/Bmp32_Resamplers.h"

namespace bmp32 {

TFloatRect TCustomSampler::SampleBounds() const {
  constexpr float inf = std::numeric_limits<float>::infinity();
  return {-inf, -inf, inf, inf};
}

void TCustomResampler::SetPixelAccessMode(TPixelAccessMode mode) {
  // An unchanged mode returns early, so no change notification reaches the bitmap.
  if (mode == pixelAccessMode_) return;
  pixelAccessMode_ = mode;
  Changed();
}

void TCustomResampler::Transfer(TCustomBitmap32&, const TRect&, const TRect&, const TCustomBitmap32&,
                                const TRect&, TDrawMode, const TPixelCombineEvent&) {}

void TCustomResampler::BeginSampling() {
  if (bitmap_) clipRect_ = bitmap_->ClipRect();
}

TRect TCustomResampler::ClipRect() const {
  TRect readable;
  if (bitmap_) IntersectRect(readable, clipRect_, bitmap_->BoundsRect());
  return readable;
}

TFloatRect TCustomResampler::SampleBounds() const {
  const TFloatRect clip = bitmap_ ? MakeFloatRect(bitmap_->ClipRect()) : TFloatRect{};
  // A transparent edge grows the bounds by one pixel on each side, where samples fade out beyond
  // the edge pixels.
  return pixelAccessMode_ == pamTransparentEdge ? InflateRect(clip, 1.0f, 1.0f) : clip;
}

void TCustomResampler::Changed() {
  if (bitmap_) bitmap_->Changed();
  TNotifiablePersistent::Changed();
}

void TCustomResampler::Assign(const classlib::TPersistent* source) {
  if (const auto* other = dynamic_cast<const TCustomResampler*>(source)) {
    RegisterBitmap32Classes();
    CopyPublishedProperties(*other, *this, AllKindsButMethods());
    return;
  }
  TNotifiablePersistent::Assign(source);
}

TClassList<const TResamplerClass*>& ResamplerList() {
  // The lambda runs once, on the first call, so the standard classes always come before any
  // registered later.
  static TClassList<const TResamplerClass*> list = [] {
    TClassList<const TResamplerClass*> standard;
    RegisterStandardResamplers(standard);
    return standard;
  }();
  return list;
}

void RegisterResampler(const TResamplerClass* cls) { ResamplerList().Add(cls); }

}  // namespace bmp32
