// Scales fuzzed pictures with the skin resampler: any source and target
// size (tiny, empty and negative ones too), any filter byte, 24- or 32-bit
// pixels and top-down or bottom-up targets. Then point-samples the same
// picture with the bitmap library's resamplers (nearest, linear, draft and
// kernel) through a fuzzed run of calls: SampleInt, SampleFixed and
// SampleFloat in every access mode, any kernel, kernel mode and setting,
// table size, wrap mode and clip rectangle (empty ones too), coordinates
// near, huge and not finite, with settings changed and the bitmap resized
// inside and outside the sampling bracket; now and then the picture is
// scaled whole through its resampler, and a uniform one through the kernel
// resampler's kernel must stay uniform. The sanitizers watch every read and
// write; the contributions must index inside the source.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Kernels.h"
#include "bitmap/Bmp32_Resample.h"
#include "bitmap/Bmp32_Resamplers.h"
#include "classlib/core/Exception.h"
#include "skin/paint/Resample.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t Next() { return at < size ? data[at++] : 0; }
  std::uint16_t Next16() { return static_cast<std::uint16_t>(Next() | Next() << 8); }
};

void CheckContributions(std::int32_t dstSize, std::int32_t srcSize, std::uint8_t filter) {
  constexpr std::ptrdiff_t kStride = 7;
  skin::paint::TContributionList list;
  skin::paint::BuildContributions(list, dstSize, srcSize, kStride, filter);
  Check(list.DstSize() == (dstSize > 0 && srcSize > 0 ? dstSize : 0));
  for (const skin::paint::TContribution& entry : list.Entries) {
    Check(entry.Offset % kStride == 0 && entry.Offset >= 0 && entry.Offset / kStride < srcSize);
  }
  skin::paint::FreeContributions(list);
  Check(list.Entries.empty() && list.Starts.empty());
}

// Mostly within +-512; a tag byte also picks non-finite, huge and 32-bit
// edge values.
float Coordinate(Bytes& in) {
  const float near = static_cast<std::int16_t>(in.Next16()) / 64.0f;
  switch (in.Next() % 10) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return near * 1e28f;
    case 4: return near * 64.0f;
    case 5: return near * 4.2e6f;  // up to and past +-2^31
    default: return near;
  }
}

// Any 32-bit value now and then, else small.
std::int32_t AnyInt(Bytes& in) {
  if (in.Next() % 4 == 0) {
    const std::uint32_t v = std::uint32_t{in.Next16()} | std::uint32_t{in.Next16()} << 16;
    return static_cast<std::int32_t>(v);
  }
  return static_cast<std::int8_t>(in.Next());
}

float AnyFloat(Bytes& in) {
  switch (in.Next() % 6) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity() * (in.Next() % 2 ? 1 : -1);
    case 2: return static_cast<float>(AnyInt(in)) * 1e6f;
    default: return static_cast<std::int16_t>(in.Next16()) / 256.0f;
  }
}

constexpr const wchar_t* kResamplers[] = {L"TNearestResampler", L"TLinearResampler", L"TDraftResampler",
                                          L"TKernelResampler"};

// The unchecked mode is the caller's promise that the pixels a sample reads
// lie inside the bitmap: its coordinates are kept where they do (a margin of
// `margin` pixels each side, one more on the right and bottom for a 2 x 2
// block). False when the bitmap has no such place.
bool PromiseInside(Bytes& in, std::int32_t size, std::int32_t margin, std::int32_t block, std::int32_t& whole) {
  const std::int32_t room = size - 2 * margin - block;
  if (room <= 0) return false;
  whole = margin + in.Next() % room;
  return true;
}

// One sample through one of the three roads, checked against what a checked
// mode gives where it has nothing to read.
void Sample(Bytes& in, bmp32::TCustomBitmap32& bitmap) {
  using namespace bmp32;
  TCustomResampler& resampler = *bitmap.Resampler();
  const TPixelAccessMode mode = resampler.PixelAccessMode();
  const std::uint8_t road = in.Next() % 3;
  float x = Coordinate(in), y = Coordinate(in);
  if (mode == pamUnsafe) {
    const bool kernel = dynamic_cast<TKernelResampler*>(&resampler) != nullptr;
    const bool nearest = dynamic_cast<TNearestResampler*>(&resampler) != nullptr;
    const auto margin = kernel ? static_cast<std::int32_t>(std::ceil(resampler.GetWidth())) : 0;
    const std::int32_t block = kernel || nearest ? 0 : 1;  // the linear 2 x 2 block
    std::int32_t ix = 0, iy = 0;
    if (!PromiseInside(in, bitmap.Width(), margin, block, ix) || !PromiseInside(in, bitmap.Height(), margin, block, iy))
      return;
    // Nearest rounds to the pixel; linear keeps the block inside (16.16 then
    // 24.8 rounding); the kernel's sample lies left of and above its pixel.
    const float fx = (in.Next() % 100) / 256.0f, fy = (in.Next() % 100) / 256.0f;
    x = kernel ? float(ix) - fx : float(ix) + fx;
    y = kernel ? float(iy) - fy : float(iy) + fy;
    if (road == 0) {
      resampler.SampleInt(ix, iy);
    } else if (road == 1) {
      resampler.SampleFixed(static_cast<TFixed>(x * 65536.0f), static_cast<TFixed>(y * 65536.0f));
    } else {
      resampler.SampleFloat(x, y);
    }
    return;
  }
  TColor32 c;
  if (road == 0) {
    c = resampler.SampleInt(AnyInt(in), AnyInt(in));
  } else if (road == 1) {
    c = resampler.SampleFixed(AnyInt(in), AnyInt(in));
  } else {
    c = resampler.SampleFloat(x, y);
  }
  // The kernel resampler reads the clip rectangle it copied at BeginSampling
  // (and the outer colour), the others the bitmap's.
  const bool kernel = dynamic_cast<TKernelResampler*>(&resampler) != nullptr;
  if (!kernel && !HasPixelToWrapOnto(bitmap.ClipRect()))
    Check(c == (mode == pamTransparentEdge ? 0 : bitmap.OuterColor()));
  if (kernel && mode == pamTransparentEdge && !HasPixelToWrapOnto(resampler.ClipRect())) Check(c == 0);
}

// Scales the picture whole into a fuzzed size through its resampler. With
// the kernel resampler, a uniform picture of its size scaled through the
// same kernel comes out uniform: every cluster weighs 256, whatever the
// kernel's width and settings.
void Scale(Bytes& in, bmp32::TCustomBitmap32& bitmap) {
  using namespace bmp32;
  const std::int32_t w = in.Next() % 64, h = in.Next() % 64;
  TCustomBitmap32 dst;
  dst.SetSize(w, h);
  dst.Draw(TRect{0, 0, w, h}, bitmap.BoundsRect(), &bitmap);
  const auto* kernel = dynamic_cast<TKernelResampler*>(bitmap.Resampler());
  if (!kernel || bitmap.Empty() || dst.Empty()) return;
  const TColor32 colour = bitmap.Pixel(0, 0);
  TCustomBitmap32 uniform;
  uniform.SetSize(bitmap.Width(), bitmap.Height());
  uniform.Clear(colour);
  Resample(dst, dst.BoundsRect(), dst.BoundsRect(), uniform, uniform.BoundsRect(), kernel->Kernel(), dmOpaque, {});
  for (std::int32_t i = 0; i < w * h; ++i) Check(dst.Bits()[i] == colour);
}

// Point-samples the picture through a fuzzed run of calls: any resampler,
// kernel, kernel mode and setting, table size, access and wrap mode, clip
// rectangle, and a resize to any small size (0 x 0 and 1 x 1 too), inside and
// outside the sampling bracket, and whole-picture scaling between them.
void PointSample(Bytes& in, const std::vector<std::uint8_t>& pixels, std::int32_t w, std::int32_t h,
                 std::int32_t bpp) {
  using namespace bmp32;
  TCustomBitmap32 bitmap;
  const auto fill = [&](std::int32_t width, std::int32_t height) {
    bitmap.SetSize(width, height);
    for (std::int32_t i = 0; i < width * height && i < w * h; ++i) {
      const std::uint8_t* p = &pixels[static_cast<std::size_t>(i) * bpp];
      bitmap.Bits()[i] = TColor32{p[0]} | TColor32{p[1]} << 8 | TColor32{p[2]} << 16 |
                         (bpp == 4 ? TColor32{p[3]} << 24 : 0xFF000000u);
    }
  };
  fill(w, h);
  bitmap.SetOuterColor(0x80402010u);
  bitmap.SetResamplerClassName(kResamplers[in.Next() % 4]);
  for (int step = 0; step < 64 && in.at < in.size; ++step) {
    TCustomResampler& resampler = *bitmap.Resampler();
    auto* kernel = dynamic_cast<TKernelResampler*>(&resampler);
    const std::uint8_t op = in.Next();
    switch (op % 15) {
      case 0: resampler.BeginSampling(); break;
      case 1: resampler.EndSampling(); break;
      case 2: resampler.SetPixelAccessMode(static_cast<TPixelAccessMode>(in.Next() % 4)); break;
      case 3: {
        bitmap.SetWrapMode(static_cast<TWrapMode>(in.Next() % 3));
        const auto edge = [&in] { return static_cast<std::int32_t>(in.Next() % 56) - 4; };
        const std::int32_t l = edge(), t = edge(), r = edge(), b = edge();
        bitmap.SetClipRect(TRect{l, t, r, b});
        break;
      }
      case 4: fill(in.Next() % 9, in.Next() % 9); break;
      case 5: bitmap.SetResamplerClassName(kResamplers[in.Next() % 4]); break;
      case 6: if (kernel) kernel->SetKernelMode(static_cast<TKernelMode>(in.Next() % 3)); break;
      case 7: if (kernel) kernel->SetTableSize(AnyInt(in)); break;
      case 8: if (kernel) kernel->SetKernelClassName(KernelList()[in.Next() % KernelList().Count()]->ClassName()); break;
      case 9:
        if (!kernel) break;
        if (auto* sinc = dynamic_cast<TWindowedSincKernel*>(&kernel->Kernel())) sinc->SetWidth(AnyFloat(in));
        if (auto* sinsh = dynamic_cast<TSinshKernel*>(&kernel->Kernel())) sinsh->SetWidth(AnyFloat(in));
        break;
      case 10:
        if (!kernel) break;
        if (auto* sinsh = dynamic_cast<TSinshKernel*>(&kernel->Kernel())) sinsh->SetCoeff(AnyFloat(in));
        if (auto* gauss = dynamic_cast<TGaussianKernel*>(&kernel->Kernel())) gauss->SetSigma(AnyFloat(in));
        if (auto* cubic = dynamic_cast<TCubicKernel*>(&kernel->Kernel())) cubic->SetCoeff(AnyFloat(in));
        if (auto* hermite = dynamic_cast<THermiteKernel*>(&kernel->Kernel())) hermite->SetBias(AnyFloat(in));
        break;
      case 11: Scale(in, bitmap); break;
      default: Sample(in, bitmap);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  const std::int32_t sw = in.Next() % 48, sh = in.Next() % 48;
  const std::int32_t dw = in.Next16() % 700 - 3, dh = in.Next16() % 400 - 3;
  const std::uint8_t filter = in.Next();
  const std::uint8_t mode = in.Next();
  const std::int32_t bpp = (mode & 1) ? 4 : 3;
  const bool bottomUp = (mode & 2) != 0;

  CheckContributions(dw, sw, filter);
  CheckContributions(in.Next16() % 5000, in.Next16() % 5000, filter);

  std::vector<std::uint8_t> src(static_cast<std::size_t>(sw) * sh * bpp);
  for (std::uint8_t& b : src) b = in.Next();
  const std::ptrdiff_t srcStride = std::ptrdiff_t{sw} * bpp;
  const skin::paint::TPixelView srcView = skin::paint::MakeView(src.data(), sw, sh, srcStride, bpp);

  const std::size_t dstBytes = dw > 0 && dh > 0 ? static_cast<std::size_t>(dw) * dh * bpp : 0;
  std::vector<std::uint8_t> dst(dstBytes);
  const std::ptrdiff_t dstStride = std::ptrdiff_t{dw} * bpp;
  skin::paint::TPixelView dstView = skin::paint::MakeView(dst.data(), dw, dh, dstStride, bpp);
  if (bottomUp && dstBytes != 0) {
    dstView = skin::paint::MakeView(dst.data() + (dh - 1) * dstStride, dw, dh, -dstStride, bpp);
  }

  const bool tooSmall = sw < 2 || sh < 2;
  try {
    skin::paint::ResamplePixels(srcView, dstView, filter);
    Check(!tooSmall || dstBytes == 0);
  } catch (const classlib::Exception& e) {
    Check(tooSmall && dstBytes != 0 && e.Message() == skin::paint::kSourceTooSmall);
  }
  PointSample(in, src, sw, sh, bpp);
  return 0;
}
