/*
 * Implements the four standard resamplers and registers them. Nearest and linear sample through
 * the bitmap's own readers, picked by access mode, and their Transfer maps each destination
 * pixel's centre back into the source. Draft averages the block of source pixels under each
 * destination pixel when it reduces, and defers to linear when either axis enlarges. The kernel
 * resampler transfers through Resample. For point samples it sums premultiplied colours over the
 * kernel's support, clipped or wrapped by access mode, using weights computed per call or read
 * from a table that BeginSampling builds and EndSampling drops. BlockAverage and Interpolator are
 * function pointers bound to the plain forms through a registry.
 */
#include "bitmap/Bmp32_Resamplers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Gamma.h"
#include "bitmap/Bmp32_Math.h"
#include "bitmap/Bmp32_Resample.h"
#include "bitmap/Bmp32_Transfer.h"

namespace bmp32 {

// --- Bindings

TBlockAverage* BlockAverage = nullptr;
// Both pointers start null and are filled by the registry built below.
TInterpolator* Interpolator = nullptr;

namespace plain {

// Averages each channel over a w by h block with stride in pixels, truncating. For example, blue
// values 1 and 2 sum to 3, and 3 / 2 gives 1. The sums are 64-bit so that large blocks cannot
// overflow.
TColor32 BlockAverage(std::uint32_t w, std::uint32_t h, const TColor32* src, std::int32_t stride) {
  std::uint64_t sum[4] = {};
  for (std::uint32_t y = 0; y < h; ++y, src += stride)
    for (std::uint32_t x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) sum[c] += (src[x] >> (8 * c)) & 0xFF;
  const std::uint64_t n = std::uint64_t{w} * h;
  TColor32 result = 0;
  // An empty block gives 0 instead of dividing by zero.
  if (n == 0) return result;
  for (int c = 0; c < 4; ++c) result |= static_cast<TColor32>(sum[c] / n) << (8 * c);
  return result;
}

// wx weighs the left column, wy the upper row (0..255).
TColor32 Interpolator(std::uint32_t wx, std::uint32_t wy, const TColor32* high, const TColor32* low) {
  TColor32 result = 0;
  for (int c = 0; c < 4; ++c) {
    const auto ch = [c](TColor32 p) { return (p >> (8 * c)) & 0xFF; };
    // Bilinear blend with 0..255 weights, truncated once at the end. With wx = 128 between 0 and
    // 255, top is 255 * 127 = 32385; with wy = 255 this gives 32385 * 255 / 65025 = 127.
    const std::uint32_t top = ch(high[0]) * wx + ch(high[1]) * (255 - wx);
    const std::uint32_t bottom = ch(low[0]) * wx + ch(low[1]) * (255 - wx);
    result |= ((top * wy + bottom * (255 - wy)) / (255 * 255)) << (8 * c);
  }
  return result;
}

}  // namespace plain

namespace {

TFunctionRegistry& BuildResamplersRegistry() {
  TFunctionRegistry& registry = CreateRegistry(L"Bmp32_Resamplers bindings");
  // Index 0 and index 1 pair each plain form with the pointer it should fill.
  registry.Add(0, plain::BlockAverage);
  registry.Add(1, plain::Interpolator);
  registry.AddBinding(0, &BlockAverage);
  registry.AddBinding(1, &Interpolator);
  registry.BindAll();
  return registry;
}

// Exists only so that the registry is built, and the pointers bound, while this file is
// initialised.
[[maybe_unused]] TFunctionRegistry& resamplersRegistry = BuildResamplersRegistry();

// Rounds by the current rounding mode; under the default mode ties go to even, so 2.5 gives 2.
std::int32_t RoundToInt(float v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// A float coordinate converts to a whole (or 16.16) one when it lies within
// 32 bits; one that is not finite or lies past them is far outside any
// bitmap and samples what the access mode gives far outside.
bool FitsInt32(float v) { return v >= -2147483648.0f && v < 2147483648.0f; }

// Far outside, and wherever a checked read has no pixel to read: nothing at
// a transparent edge, the outer colour otherwise.
TColor32 FarOutsideColour(TPixelAccessMode mode, TColor32 outerColor) {
  return mode == pamTransparentEdge ? 0 : outerColor;
}

// The source coordinate (16.16) of the centre of destination pixel d.
TFixed SourceCentre(std::int32_t d, std::int32_t dstLo, std::int64_t dstW, std::int32_t srcLo, std::int32_t srcW) {
  // The -0.5 makes pixel centres meet: with dstW 4 and srcW 2, offset 0 gives -0.25 and is clamped
  // to 0, while offset 1 gives 0.25, i.e. 16384 plus srcLo in 16.16. The clamp keeps interpolation
  // on the first and last source pixels.
  const double s = (double(d) - dstLo + 0.5) * srcW / double(dstW) - 0.5;
  const double clamped = std::clamp(s, 0.0, double(srcW - 1));
  return static_cast<TFixed>(std::lround((clamped + srcLo) * 65536.0));
}

}  // namespace

// --- Nearest

TColor32 TNearestResampler::SampleInt(std::int32_t x, std::int32_t y) {
  const TCustomBitmap32* b = Bitmap();
  if (!b) return 0;
  switch (PixelAccessMode()) {
    case pamUnsafe:
      return b->Pixel(x, y);
    case pamSafe:
      return b->PixelSafe(x, y);
    case pamWrap:
      return b->PixelWrap(x, y);
    case pamTransparentEdge: {
      // Clamping is the clamp wrap mode: it too needs a pixel to land on.
      const TRect& c = b->ClipRect();
      // An empty clip rectangle leaves no edge pixel to clamp onto, so the result is transparent
      // black.
      if (!HasPixelToWrapOnto(c)) return 0;
      const std::int32_t cx = std::clamp(x, c.Left, c.Right - 1);
      const std::int32_t cy = std::clamp(y, c.Top, c.Bottom - 1);
      const TColor32 p = b->Pixel(cx, cy);
      // A clamped read keeps the edge pixel's colour bytes but clears its alpha, so everything
      // outside the clip is transparent.
      return cx != x || cy != y ? p & 0x00FFFFFF : p;
    }
  }
  return 0;
}

// Rounds the 16.16 coordinates to whole pixels and reads through the integer path.
TColor32 TNearestResampler::SampleFixed(TFixed x, TFixed y) { return SampleInt(FixedRound(x), FixedRound(y)); }

TColor32 TNearestResampler::SampleFloat(float x, float y) {
  if (!Bitmap()) return 0;
  if (!FitsInt32(x) || !FitsInt32(y)) return FarOutsideColour(PixelAccessMode(), Bitmap()->OuterColor());
  return SampleInt(RoundToInt(x), RoundToInt(y));
}

void TNearestResampler::Transfer(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip,
                                 const TCustomBitmap32& src, const TRect& srcRect, TDrawMode combineOp,
                                 const TPixelCombineEvent& combineCallBack) {
  const TRect clip = TransferClip(dst, dstRect, dstClip, src, srcRect);
  if (IsRectEmpty(clip)) return;
  const TPixelStore store(src, combineOp, combineCallBack);
  const std::int64_t srcW = srcRect.Right - srcRect.Left, srcH = srcRect.Bottom - srcRect.Top;
  const std::int64_t dstW = SpanOf(dstRect.Left, dstRect.Right), dstH = SpanOf(dstRect.Top, dstRect.Bottom);
  for (std::int32_t y = clip.Top; y < clip.Bottom; ++y) {
    // Floor of the destination row's centre mapped into the source, in 64 bits. With dstH 4 and
    // srcH 2, offsets 0, 1, 2 and 3 read source rows 0, 0, 1 and 1.
    const auto sy = static_cast<std::int32_t>(srcRect.Top + (2 * SpanOf(dstRect.Top, y) + 1) * srcH / (2 * dstH));
    // The row pointer is at column 0, so row[x] addresses destination column x directly.
    TColor32* row = dst.PixelPtr(0, y);
    for (std::int32_t x = clip.Left; x < clip.Right; ++x) {
      const auto sx = static_cast<std::int32_t>(srcRect.Left + (2 * SpanOf(dstRect.Left, x) + 1) * srcW / (2 * dstW));
      store.Put(src.Pixel(sx, sy), row[x]);
    }
  }
}

// --- Linear

TLinearResampler::TLinearResampler(TCustomBitmap32* bitmap)
    : TCustomResampler(bitmap), kernel_(std::make_unique<TLinearKernel>()) {}

TLinearResampler::~TLinearResampler() = default;

TColor32 TLinearResampler::SampleFixed(TFixed x, TFixed y) {
  const TCustomBitmap32* b = Bitmap();
  if (!b) return 0;
  switch (PixelAccessMode()) {
    case pamUnsafe:
      return b->InterpolatedPixelFixed(x, y);
    case pamSafe:
      return b->InterpolatedPixelFixedSafe(x, y);
    case pamWrap:
      return b->InterpolatedPixelFixedWrap(x, y);
    case pamTransparentEdge:
      return SampleTransparentEdge(x, y);
  }
  return 0;
}

TColor32 TLinearResampler::SampleFloat(float x, float y) {
  if (!Bitmap()) return 0;
  // The range check applies to the 16.16 value, not to x itself. For example, x = 40000 becomes
  // about 2.6e9, which does not fit, so it takes the far-outside colour.
  const float fx = x * 65536.0f, fy = y * 65536.0f;
  if (!FitsInt32(fx) || !FitsInt32(fy)) return FarOutsideColour(PixelAccessMode(), Bitmap()->OuterColor());
  return SampleFixed(RoundToInt(fx), RoundToInt(fy));
}

TColor32 TLinearResampler::SampleTransparentEdge(TFixed x, TFixed y) const {
  const TCustomBitmap32* b = Bitmap();
  if (!b || !HasPixelToWrapOnto(b->ClipRect())) return 0;
  const TRect& c = b->ClipRect();
  const std::int32_t r1 = c.Right - 1, b1 = c.Bottom - 1;
  const std::int32_t xi = x >> 16, yi = y >> 16;
  // When both the pixel and its right and lower neighbours lie inside the clip, the bitmap's own
  // interpolation does the work, on 24.8 coordinates.
  if (xi >= c.Left && xi < r1 && yi >= c.Top && yi < b1) {
    const TColor32 result = b->InterpolatedPixel256(x >> 8, y >> 8);
    ResetMultimediaState();
    return result;
  }
  // More than one pixel past the clip, nothing is left to fade, so the result is transparent.
  if (xi < c.Left - 1 || xi > r1 || yi < c.Top - 1 || yi > b1) return 0;
  // The pixels are clamped to the clip rectangle, not merely to the bitmap:
  // the column or row outside it takes the edge's colour bytes, so no pixel
  // the clip rectangle leaves out shows through.
  const auto sign = [](TFixed v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
  const std::int32_t x0 = Constrain(xi, c.Left, r1), x1 = Constrain(xi + sign(x), c.Left, r1);
  const std::int32_t y0 = Constrain(yi, c.Top, b1), y1 = Constrain(yi + sign(y), c.Top, b1);
  TColor32 c00 = b->Pixel(x0, y0), c10 = b->Pixel(x1, y0), c01 = b->Pixel(x0, y1), c11 = b->Pixel(x1, y1);
  // Transparent beyond the edge: left of the left column and above the top
  // row (a point on the edge pixel itself is that pixel), right of the right
  // column and below the bottom row.
  constexpr TColor32 kColour = 0x00FFFFFF;
  if (xi < c.Left) {
    c00 &= kColour, c01 &= kColour;
  } else if (xi == r1) {
    c10 &= kColour, c11 &= kColour;
  }
  if (yi < c.Top) {
    c00 &= kColour, c10 &= kColour;
  } else if (yi == b1) {
    c01 &= kColour, c11 &= kColour;
  }
  const std::uint32_t wx = GammaTable[255 - ((x >> 8) & 255)];
  const std::uint32_t wy = GammaTable[255 - ((y >> 8) & 255)];
  const TColor32 result = CombinePixel(CombinePixel(c00, c10, wx), CombinePixel(c01, c11, wx), wy);
  ResetMultimediaState();
  return result;
}

void TLinearResampler::Transfer(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip,
                                const TCustomBitmap32& src, const TRect& srcRect, TDrawMode combineOp,
                                const TPixelCombineEvent& combineCallBack) {
  const TRect clip = TransferClip(dst, dstRect, dstClip, src, srcRect);
  if (IsRectEmpty(clip)) return;
  const TPixelStore store(src, combineOp, combineCallBack);
  const std::int32_t srcW = srcRect.Right - srcRect.Left, srcH = srcRect.Bottom - srcRect.Top;
  const std::int64_t dstW = SpanOf(dstRect.Left, dstRect.Right), dstH = SpanOf(dstRect.Top, dstRect.Bottom);
  for (std::int32_t y = clip.Top; y < clip.Bottom; ++y) {
    // The source row is computed once per destination row; only the column changes inside the
    // loop.
    const TFixed sy = SourceCentre(y, dstRect.Top, dstH, srcRect.Top, srcH);
    TColor32* row = dst.PixelPtr(0, y);
    for (std::int32_t x = clip.Left; x < clip.Right; ++x)
      store.Put(src.InterpolatedPixelFixedSafe(SourceCentre(x, dstRect.Left, dstW, srcRect.Left, srcW), sy), row[x]);
  }
}

// --- Draft

void TDraftResampler::Transfer(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip,
                               const TCustomBitmap32& src, const TRect& srcRect, TDrawMode combineOp,
                               const TPixelCombineEvent& combineCallBack) {
  const std::int64_t srcW = srcRect.Right - srcRect.Left, srcH = srcRect.Bottom - srcRect.Top;
  const std::int64_t dstW = SpanOf(dstRect.Left, dstRect.Right), dstH = SpanOf(dstRect.Top, dstRect.Bottom);
  // Enlarging on either axis would give zero-sized blocks (dstW 4 from srcW 2 makes the first
  // block 0 to 0), so linear interpolation handles it.
  if (dstW > srcW || dstH > srcH) {
    TLinearResampler::Transfer(dst, dstRect, dstClip, src, srcRect, combineOp, combineCallBack);
    return;
  }
  const TRect clip = TransferClip(dst, dstRect, dstClip, src, srcRect);
  if (IsRectEmpty(clip)) return;
  const TPixelStore store(src, combineOp, combineCallBack);
  for (std::int32_t y = clip.Top; y < clip.Bottom; ++y) {
    // Blocks [y0, y1) tile the source with no gap or overlap. With srcH 5 and dstH 2 they cover
    // rows 0..1 and 2..4, and since dst is no larger than src, each block is at least one pixel.
    const auto y0 = static_cast<std::int32_t>(srcRect.Top + SpanOf(dstRect.Top, y) * srcH / dstH);
    const auto y1 = static_cast<std::int32_t>(srcRect.Top + (SpanOf(dstRect.Top, y) + 1) * srcH / dstH);
    TColor32* row = dst.PixelPtr(0, y);
    for (std::int32_t x = clip.Left; x < clip.Right; ++x) {
      const auto x0 = static_cast<std::int32_t>(srcRect.Left + SpanOf(dstRect.Left, x) * srcW / dstW);
      const auto x1 = static_cast<std::int32_t>(srcRect.Left + (SpanOf(dstRect.Left, x) + 1) * srcW / dstW);
      // The stride passed is the source width in pixels.
      store.Put(BlockAverage(x1 - x0, y1 - y0, src.PixelPtr(x0, y0), src.Width()), row[x]);
    }
  }
}

// --- Kernel

TKernelResampler::TKernelResampler(TCustomBitmap32* bitmap)
    : TCustomResampler(bitmap), kernel_(std::make_unique<TBoxKernel>()) {}

void TKernelResampler::SetKernel(TCustomKernel* kernel) {
  // The resampler takes ownership of the new kernel and destroys the old one; a null kernel or the
  // current one is ignored.
  if (!kernel || kernel == kernel_.get()) return;
  kernel_.reset(kernel);
  SettingChanged();
}

void TKernelResampler::SetKernelClassName(const std::wstring& name) {
  if (name.empty() || name == KernelClassName()) return;
  // An unknown name leaves the kernel as it is.
  if (const TKernelClass* cls = KernelList().Find(name)) SetKernel(cls->Create());
}

void TKernelResampler::SetKernelMode(TKernelMode mode) {
  if (mode == kernelMode_) return;
  kernelMode_ = mode;
  SettingChanged();
}

void TKernelResampler::SetTableSize(std::int32_t size) {
  // At least 2, because table rows are spaced by 1 / (tableSize_ - 1).
  size = std::clamp(size, 2, kMaxTableSize);
  if (size == tableSize_) return;
  tableSize_ = size;
  SettingChanged();
}

void TKernelResampler::SettingChanged() {
  // An empty table fails WeightTableFits, so the next sample rebuilds it with the new settings.
  weightTable_.SetSize(0, 0);
  Changed();
}

void TKernelResampler::Transfer(TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip,
                                const TCustomBitmap32& src, const TRect& srcRect, TDrawMode combineOp,
                                const TPixelCombineEvent& combineCallBack) {
  const TRect clip = TransferClip(dst, dstRect, dstClip, src, srcRect);
  if (!IsRectEmpty(clip)) Resample(dst, dstRect, clip, src, srcRect, *kernel_, combineOp, combineCallBack);
}

namespace {

constexpr auto kMaxSupport = static_cast<std::int32_t>(kMaxSampleWidth);

// The pixels either side of a sample: 0..kMaxSupport.
std::int32_t SupportOf(const TCustomKernel& kernel) {
  return static_cast<std::int32_t>(std::ceil(SampleWidth(kernel)));
}

// The pixels c - w .. c + w have whole coordinates.
bool SupportFitsInt32(std::int32_t c, std::int32_t w) {
  // Rules out overflow in c - w and c + w; for example, c = INT32_MAX - 1 with w = 2 fails.
  return c >= std::numeric_limits<std::int32_t>::min() + w && c <= std::numeric_limits<std::int32_t>::max() - w;
}

// Makes the weights -w..w (index w + i) sum to 256 through the centre one.
void CorrectCentre(std::int32_t* weights, std::int32_t w) {
  // Puts the rounding error of the quantised weights on the centre tap: 63, 129, 63 sum to 255, so
  // the centre becomes 130.
  std::int32_t sum = 0;
  for (std::int32_t i = 0; i <= 2 * w; ++i) sum += weights[i];
  weights[w] -= sum - 256;
}

}  // namespace

void TKernelResampler::BeginSampling() {
  TCustomResampler::BeginSampling();
  if (Bitmap()) outerColor_ = Bitmap()->OuterColor();
  // The table modes build their table once here for the current support, and sampling then reads
  // rows from it.
  if (kernelMode_ != kmDynamic) BuildWeightTable(SupportOf(*kernel_));
}

bool TKernelResampler::WeightTableFits(std::int32_t w) const {
  // The table fits when it has one column per tap (2w + 1) and tableSize_ + 1 rows.
  return weightTable_.Width() == 2 * w + 1 && weightTable_.Height() == tableSize_ + 1;
}

void TKernelResampler::BuildWeightTable(std::int32_t w) {
  weightTable_.SetSize(2 * w + 1, tableSize_ + 1);
  for (std::int32_t row = 0; row <= tableSize_; ++row) {
    // Row r holds the weights for fraction r / (tableSize_ - 1). One row lies beyond fraction 1,
    // so the linear mode's row + 1 never leaves the table: with tableSize_ 4, rows 0..4 stand for
    // 0, 1/3, 2/3, 1 and 4/3.
    const float fraction = float(row) / float(tableSize_ - 1);
    std::int32_t* weights = weightTable_.ValPtr(0, row);
    // Tap j is pixel centre + j, at distance j + fraction from the sample, since the centre is
    // ceil(x) and the fraction is ceil(x) - x.
    for (std::int32_t j = -w; j <= w; ++j) weights[w + j] = KernelWeight(kernel_->Filter(float(j) + fraction) * 256.0f);
    CorrectCentre(weights, w);
  }
}

void TKernelResampler::EndSampling() {
  if (kernelMode_ != kmDynamic) weightTable_.SetSize(0, 0);
}

const std::int32_t* TKernelResampler::TableRow(std::int32_t row) const {
  return weightTable_.Bits() + static_cast<std::ptrdiff_t>(row) * weightTable_.Width();
}

void TKernelResampler::Weights(float d, std::int32_t w, std::int32_t* weights) const {
  switch (kernelMode_) {
    case kmDynamic:
      for (std::int32_t i = -w; i <= w; ++i) weights[w + i] = KernelWeight(kernel_->Filter(float(i) + d) * 256.0f);
      CorrectCentre(weights, w);
      break;
    case kmTableNearest: {
      // The nearest row, already summing to 256, is copied as it is.
      const std::int32_t* row = TableRow(RoundToInt(d * float(tableSize_ - 1)));
      std::copy(row, row + 2 * w + 1, weights);
      break;
    }
    case kmTableLinear: {
      // A 16.16 row position: the whole part picks the rows and fr blends between them. The
      // rounded blend can drift from 256, hence the correction after it.
      const std::int32_t p = RoundToInt(d * float(tableSize_ - 1) * 65536.0f);
      const std::int32_t* q0 = TableRow(p >> 16);
      const std::int32_t* q1 = TableRow((p >> 16) + 1);
      const std::int32_t fr = p & 0xFFFF;
      for (std::int32_t i = 0; i <= 2 * w; ++i)
        weights[i] = q0[i] + static_cast<std::int32_t>((std::int64_t{q1[i] - q0[i]} * fr + 0x7FFF) / 65536);
      CorrectCentre(weights, w);
      break;
    }
  }
}

namespace {

struct TSums {
  std::int64_t B = 0, G = 0, R = 0, A = 0;
  // Adds colour c premultiplied by its alpha, times weight.
  void AddPremultiplied(TColor32 c, std::int32_t weight) {
    const std::uint32_t a = c >> 24;
    // A fully transparent pixel adds nothing, so its colour bytes never affect the result.
    if (a == 0) return;
    std::uint32_t b = c & 0xFF, g = (c >> 8) & 0xFF, r = (c >> 16) & 0xFF;
    if (a != 255) b = Div255(b * a), g = Div255(g * a), r = Div255(r * a);
    B += std::int64_t{b} * weight, G += std::int64_t{g} * weight, R += std::int64_t{r} * weight;
    A += std::int64_t{a} * weight;
  }
  void AddTimes(const TSums& row, std::int32_t weight) {
    // Separable sum: each row is summed with horizontal weights, then scaled by its vertical
    // weight, so totals carry 16 fraction bits (256 * 256).
    B += row.B * weight, G += row.G * weight, R += row.R * weight, A += row.A * weight;
  }
};

TColor32 Unpremultiply(const TSums& sums, bool clamping) {
  // Rounds off the 16 fraction bits. An opaque support, for example, gives 255 * 65536 for A,
  // which becomes 255.
  const auto whole = [](std::int64_t s) { return static_cast<std::int32_t>((s + 0x7FFF) >> 16); };
  // Kernels that need clamping saturate to 0..255; other kernels keep only the low byte.
  const auto fit = [clamping](std::int64_t v) { return static_cast<std::uint32_t>(clamping ? Clamp(int(v)) : v & 0xFF); };
  const std::uint32_t a = fit(whole(sums.A));
  // Zero alpha returns transparent black, which also avoids dividing by zero below.
  if (a == 0) return 0;
  const auto colour = [&](std::int64_t s) {
    const std::int64_t v = whole(s);
    // Undoes the premultiplication: alpha 128 with premultiplied red 64 gives 64 * 255 / 128 =
    // 127.
    return fit(a == 255 ? v : v * 255 / a);
  };
  return (a << 24) | (colour(sums.R) << 16) | (colour(sums.G) << 8) | colour(sums.B);
}

}  // namespace

TColor32 TKernelResampler::SampleFloat(float x, float y) {
  if (!FitsInt32(x) || !FitsInt32(y)) return Bitmap() ? FarOutsideColour(PixelAccessMode(), outerColor_) : 0;
  // The centre is the pixel at or above the point. For x = 2.3 that gives cx 3 and dx 0.7, so tap
  // -1 (pixel 2) is weighted at distance -0.3.
  const auto cx = static_cast<std::int32_t>(std::ceil(x));
  const auto cy = static_cast<std::int32_t>(std::ceil(y));
  return SampleNear(cx, cy, float(cx) - x, float(cy) - y);
}

TColor32 TKernelResampler::SampleInt(std::int32_t x, std::int32_t y) { return SampleNear(x, y, 0.0f, 0.0f); }

TColor32 TKernelResampler::SampleNear(std::int32_t cx, std::int32_t cy, float dx, float dy) {
  const TCustomBitmap32* bitmap = Bitmap();
  if (!bitmap) return 0;
  const TPixelAccessMode mode = PixelAccessMode();
  const TRect c = ClipRect();
  const std::int32_t w = SupportOf(*kernel_);
  if (mode != pamUnsafe && !HasPixelToWrapOnto(c)) return FarOutsideColour(mode, outerColor_);
  if (!SupportFitsInt32(cx, w) || !SupportFitsInt32(cy, w)) return FarOutsideColour(mode, outerColor_);
  // Sampling outside the bracket, or after a setting or the kernel's width
  // changed inside it, finds the table missing or of another size.
  if (kernelMode_ != kmDynamic && !WeightTableFits(w)) BuildWeightTable(w);
  std::int32_t lx = -w, hx = w, ly = -w, hy = w;
  bool touchesEdge = false;
  if (mode == pamSafe || mode == pamTransparentEdge) {
    // The centre may sit one past the clip's right or bottom edge. Beyond that, the result is the
    // outer colour in safe mode and transparent at a transparent edge.
    if (cx < c.Left || cx > c.Right || cy < c.Top || cy > c.Bottom) return mode == pamSafe ? outerColor_ : 0;
    // These steps narrow the taps to the clip rectangle: with c.Left 0, cx 1 and w 2, lx becomes
    // -1.
    if (c.Left > cx - w) lx = c.Left - cx;
    if (c.Right <= cx + w) hx = c.Right - cx - 1;
    if (c.Top > cy - w) ly = c.Top - cy;
    if (c.Bottom <= cy + w) hy = c.Bottom - cy - 1;
    touchesEdge = lx != -w || hx != w || ly != -w || hy != w;
  }

  // Sized for the widest support SupportOf can return.
  std::int32_t h[2 * kMaxSupport + 1], v[2 * kMaxSupport + 1];
  Weights(dx, w, h);
  Weights(dy, w, v);

  TSums sums;
  TWrapProc wrapX = nullptr, wrapY = nullptr;
  if (mode == pamWrap) {
    wrapX = WrapProcFor(bitmap->WrapMode(), c.Left, c.Right - 1);
    wrapY = WrapProcFor(bitmap->WrapMode(), c.Top, c.Bottom - 1);
  }
  for (std::int32_t j = ly; j <= hy; ++j) {
    // A row with zero vertical weight adds nothing, so its pixels are never read.
    if (v[w + j] == 0) continue;
    TSums row;
    for (std::int32_t i = lx; i <= hx; ++i) {
      const TColor32 p = mode == pamWrap ? bitmap->Pixel(wrapX(cx + i, c.Left, c.Right - 1), wrapY(cy + j, c.Top, c.Bottom - 1))
                                         : bitmap->Pixel(cx + i, cy + j);
      row.AddPremultiplied(p, h[w + i]);
    }
    sums.AddTimes(row, v[w + j]);
  }
  // In safe mode the taps cut off by the clip take the outer colour with their own weights, so the
  // border blends toward it. A transparent outer colour would add nothing, so the pass is skipped.
  if (mode == pamSafe && touchesEdge && (outerColor_ >> 24) != 0) {
    for (std::int32_t j = -w; j <= w; ++j) {
      if (v[w + j] == 0) continue;
      TSums row;
      for (std::int32_t i = -w; i <= w; ++i)
        if (i < lx || i > hx || j < ly || j > hy) row.AddPremultiplied(outerColor_, h[w + i]);
      sums.AddTimes(row, v[w + j]);
    }
  }
  return Unpremultiply(sums, kernel_->NeedsClamping());
}

// --- Registration

namespace {

// The captureless lambda converts to the plain function pointer; the caller owns the resampler it
// returns.
template <class R>
TResamplerClass ResamplerClass(const wchar_t* name) {
  return {name, [](TCustomBitmap32* bitmap) -> TCustomResampler* { return new R(bitmap); }};
}

}  // namespace

void RegisterStandardResamplers(TClassList<const TResamplerClass*>& list) {
  // Static storage, so the pointers held by the list stay valid until the program ends.
  static const TResamplerClass standard[] = {
      ResamplerClass<TNearestResampler>(L"TNearestResampler"),
      ResamplerClass<TLinearResampler>(L"TLinearResampler"),
      ResamplerClass<TDraftResampler>(L"TDraftResampler"),
      ResamplerClass<TKernelResampler>(L"TKernelResampler"),
  };
  for (const TResamplerClass& cls : standard) list.Add(&cls);
}

}  // namespace bmp32
