// Scales fuzzed pictures with the skin resampler: any source and target
// size (tiny, empty and negative ones too), any filter byte, 24- or 32-bit
// pixels and top-down or bottom-up targets. Then point-samples the same
// picture with the bitmap library's kernel resampler through a fuzzed run of
// calls: any kernel, kernel mode, table size, access and wrap mode, clip
// rectangle (empty ones too), coordinates near, huge and not finite, with
// settings changed inside and outside the sampling bracket. The sanitizers
// watch every read and write; the contributions must index inside the source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Kernels.h"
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

// Mostly within +-512; a tag byte also picks non-finite and huge values.
float Coordinate(Bytes& in) {
  const float near = static_cast<std::int16_t>(in.Next16()) / 64.0f;
  switch (in.Next() % 8) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return near * 1e28f;
    case 4: return near * 64.0f;
    default: return near;
  }
}

// The unchecked access mode is left out: its caller keeps the support inside
// the bitmap.
void PointSample(Bytes& in, const std::vector<std::uint8_t>& pixels, std::int32_t w, std::int32_t h,
                 std::int32_t bpp) {
  using namespace bmp32;
  TCustomBitmap32 bitmap;
  bitmap.SetSize(w, h);
  for (std::int32_t i = 0; i < w * h; ++i) {
    const std::uint8_t* p = &pixels[static_cast<std::size_t>(i) * bpp];
    bitmap.Bits()[i] = TColor32{p[0]} | TColor32{p[1]} << 8 | TColor32{p[2]} << 16 |
                       (bpp == 4 ? TColor32{p[3]} << 24 : 0xFF000000u);
  }
  bitmap.SetOuterColor(0x80402010u);
  bitmap.SetResamplerClassName(L"TKernelResampler");
  auto& sampler = static_cast<TKernelResampler&>(*bitmap.Resampler());
  constexpr TPixelAccessMode kChecked[] = {pamSafe, pamWrap, pamTransparentEdge};
  for (int step = 0; step < 64 && in.at < in.size; ++step) {
    const std::uint8_t op = in.Next();
    switch (op % 9) {
      case 0: sampler.BeginSampling(); break;
      case 1: sampler.EndSampling(); break;
      case 2: sampler.SetKernelMode(static_cast<TKernelMode>(in.Next() % 3)); break;
      case 3: sampler.SetTableSize(in.Next() - 8); break;
      case 4: sampler.SetKernelClassName(KernelList()[in.Next() % KernelList().Count()]->ClassName()); break;
      case 5:
        if (auto* sinc = dynamic_cast<TWindowedSincKernel*>(&sampler.Kernel())) sinc->SetWidth(in.Next() / 12.0f);
        break;
      case 6: sampler.SetPixelAccessMode(kChecked[in.Next() % 3]); break;
      case 7: {
        bitmap.SetWrapMode(static_cast<TWrapMode>(in.Next() % 3));
        const auto edge = [&in] { return static_cast<std::int32_t>(in.Next() % 56) - 4; };
        const std::int32_t l = edge(), t = edge(), r = edge(), b = edge();
        bitmap.SetClipRect(TRect{l, t, r, b});
        break;
      }
      default: {
        const float x = Coordinate(in), y = Coordinate(in);
        sampler.SampleFloat(x, y);
      }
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
