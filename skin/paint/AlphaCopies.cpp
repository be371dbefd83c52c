/*
 * Copies a rectangle of 32-bit pixels onto a 32-bit bitmap with per-pixel alpha blending;
 * CopyAlphaBitmap can also tint toward a colour, fade by a transparency percentage and draw a
 * fading mirror below the copy. Both functions clip the rectangles against both bitmaps with
 * ClipSpan and walk the result row by row. When the cache view is ready, source pixels equal to
 * KeyPixel are not blended; with useCache set, they take the parent pixel behind them through
 * TakeParent, which can end the row early. Over blends one byte, and TColourTarget prepares
 * per-channel tint tables once per call.
 */
#include "skin/paint/AlphaCopies.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "classlib/graphics/Colors.h"
#include "skin/paint/CopyClip.h"
#include "skin/paint/PixelOps.h"
#include "skin/paint/PixelRows.h"

namespace skin::paint {

namespace {

// Where the parent pixel behind a destination pixel lies. Past the right
// edge or above the top the rest of the row is left alone; below the bottom
// or left of the left edge only that pixel is.
enum class TParentReach { Inside, SkipPixel, EndRow };

TParentReach ParentReach(const TCacheView& ci, std::int32_t x, std::int32_t y) {
  const std::int64_t px = ParentX(ci, x), py = ParentY(ci, y);
  if (py < 0 || px >= ci.Bmp.Width) return TParentReach::EndRow;
  if (py >= ci.Bmp.Height || px < 0) return TParentReach::SkipPixel;
  return TParentReach::Inside;
}

// ((t - d) x a + d x 256) shr 8, as the equal non-negative sum.
constexpr std::uint32_t Over(std::uint32_t d, std::uint32_t t, std::uint32_t a) {
  // a is at most 255 here, so 256 - a stays positive. For example, d 100, t 200 and a 128 give
  // (25600 + 12800) >> 8 = 150.
  return (t * a + d * (256 - a)) >> 8;
}

// The colour bytes a source pixel is mixed toward: the pixel's own, or its
// grey level scaled by BlendColor's matching byte.
class TColourTarget {
 public:
  explicit TColourTarget(TColor blendColor) : recolour_(blendColor != classlib::clNone) {
    if (!recolour_) return;
    // BlendColor's bytes are read from bit 16 down to bit 0, so k[c] lines up with the pixel byte
    // at 8 * c that Mix uses it for. Each table entry is round(g * k / 255), capped at 255; with k
    // 128, g 200 maps to 100.
    const std::uint32_t k[3] = {PixelChannel(static_cast<std::uint32_t>(blendColor), 16),
                                PixelChannel(static_cast<std::uint32_t>(blendColor), 8),
                                PixelChannel(static_cast<std::uint32_t>(blendColor), 0)};
    for (int c = 0; c < 3; ++c)
      for (std::uint32_t g = 0; g < 256; ++g)
        shade_[c][g] = static_cast<std::uint8_t>(
            std::min(255.0, std::nearbyint(static_cast<double>(g) * (static_cast<double>(k[c]) / 255.0))));
  }

  // Blue, green and red of `dst` moved toward the target of `src` by `a`;
  // the fourth byte of `dst` kept.
  std::uint32_t Mix(std::uint32_t dst, std::uint32_t src, std::uint32_t a) const {
    std::uint32_t t[3];
    if (recolour_) {
      // Grey is the integer mean of the three bytes; (30, 60, 90) gives 60.
      const std::uint32_t g = (PixelChannel(src, 0) + PixelChannel(src, 8) + PixelChannel(src, 16)) / 3;
      for (int c = 0; c < 3; ++c) t[c] = shade_[c][g];
    } else {
      for (int c = 0; c < 3; ++c) t[c] = PixelChannel(src, 8 * c);
    }
    return Over(PixelChannel(dst, 0), t[0], a) | Over(PixelChannel(dst, 8), t[1], a) << 8 |
           Over(PixelChannel(dst, 16), t[2], a) << 16 | (dst & 0xFF000000u);
  }

 private:
  bool recolour_;
  std::array<std::array<std::uint8_t, 256>, 3> shade_{};
};

// The parent's colour bytes behind (x, y) into *d, keeping d's fourth byte
// unless `opaque`. False when the rest of the row is to be left alone.
bool TakeParent(const TCacheView& ci, std::int32_t x, std::int32_t y, std::uint32_t* d, bool opaque) {
  // Without a valid parent bitmap, the pixel is left as it is and the row goes on.
  if (!ci.Bmp.Valid()) return true;
  switch (ParentReach(ci, x, y)) {
    case TParentReach::EndRow:
      return false;
    case TParentReach::SkipPixel:
      return true;
    case TParentReach::Inside:
      break;
  }
  const std::uint32_t colour = ParentPixel(ci, x, y) & 0x00FFFFFFu;
  *d = colour | (opaque ? 0xFF000000u : (*d & 0xFF000000u));
  return true;
}

}  // namespace

void CopyTransRect(const TRect& dstRect, const TRect& srcRect, const TPixelView& dst, bool useCache,
                   const TCacheView& ci, const TPixelView& src) {
  if (!dst.Is32() || !src.Is32()) return;
  // Here Right and Bottom go through InclusivePair, while CopyAlphaBitmap uses Right minus Left as
  // the length.
  const TSpan cols = ClipSpan(InclusivePair(srcRect.Left, srcRect.Right, dstRect.Left, dstRect.Right),
                              src.Width, dst.Width);
  const TSpan rows = ClipSpan(InclusivePair(srcRect.Top, srcRect.Bottom, dstRect.Top, dstRect.Bottom),
                              src.Height, dst.Height);
  if (cols.Count < 1 || rows.Count < 1) return;
  for (std::int64_t j = 0; j < rows.Count; ++j) {
    const auto dy = static_cast<std::int32_t>(rows.Dst + j);
    const std::uint32_t* s = src.Row32(static_cast<std::int32_t>(rows.Src + j)) + cols.Src;
    std::uint32_t* d = dst.Row32(dy) + cols.Dst;
    for (std::int64_t i = 0; i < cols.Count; ++i) {
      // A key pixel is kept out of the blend only when ci.Ready is set; otherwise it blends like
      // any other pixel. A false result from TakeParent ends the row.
      if (ci.Ready && s[i] == KeyPixel) {
        if (useCache && !TakeParent(ci, static_cast<std::int32_t>(cols.Dst + i), dy, &d[i], true)) break;
        continue;
      }
      const std::uint32_t a = s[i] >> 24;
      const std::uint32_t old = d[i];
      const std::uint32_t mixed = Over(PixelChannel(old, 0), PixelChannel(s[i], 0), a) |
                            Over(PixelChannel(old, 8), PixelChannel(s[i], 8), a) << 8 |
                            Over(PixelChannel(old, 16), PixelChannel(s[i], 16), a) << 16;
      std::uint32_t alpha = old >> 24;
      // Alpha grows toward 255 by a share of what remains: old 128 and a 128 give 128 + 127 * 128
      // / 255 = 191. An a of zero keeps the old alpha.
      if (a != 0) alpha += (255 - alpha) * a / 255;
      d[i] = mixed | alpha << 24;
    }
  }
}

void CopyAlphaBitmap(const TRect& dstRect, const TRect& srcRect, const TPixelView& dst, const TPixelView& src,
                     const TCacheView& ci, bool useCache, TColor blendColor, std::int32_t transparency,
                     bool reflected) {
  if (!dst.Is32() || !src.Is32()) return;
  // Negative sizes count as zero, and the copy is as wide and as high as the smaller of the two
  // rectangles, with no stretching.
  const auto side = [](std::int64_t length) { return std::max<std::int64_t>(0, length); };
  const TSpan cols = ClipSpan({srcRect.Left, dstRect.Left,
                               std::min(side(std::int64_t{srcRect.Right} - srcRect.Left),
                                        side(std::int64_t{dstRect.Right} - dstRect.Left))},
                              src.Width, dst.Width);
  const TSpan rows = ClipSpan({srcRect.Top, dstRect.Top,
                               std::min(side(std::int64_t{srcRect.Bottom} - srcRect.Top),
                                        side(std::int64_t{dstRect.Bottom} - dstRect.Top))},
                              src.Height, dst.Height);
  if (cols.Count < 1 || rows.Count < 1) return;

  transparency = std::clamp(transparency, 0, 100);
  const TColourTarget target(blendColor);
  // Alpha is raised only when there is no tint, transparency is 0 and the cache is ready. Mix
  // keeps the destination's fourth byte, and the step below then lifts it to at least the source
  // alpha.
  const bool raiseAlpha = blendColor == classlib::clNone && transparency == 0 && ci.Ready;
  const auto count = static_cast<std::int32_t>(cols.Count);

  for (std::int64_t j = 0; j < rows.Count; ++j) {
    const auto dy = static_cast<std::int32_t>(rows.Dst + j);
    const std::uint32_t* s = src.Row32(static_cast<std::int32_t>(rows.Src + j)) + cols.Src;
    std::uint32_t* d = dst.Row32(dy) + cols.Dst;
    for (std::int32_t i = 0; i < count; ++i) {
      if (ci.Ready && s[i] == KeyPixel) {
        if (useCache && !TakeParent(ci, static_cast<std::int32_t>(cols.Dst + i), dy, &d[i], false)) break;
        continue;
      }
      const std::uint32_t a = s[i] >> 24;
      // For example, a 200 at transparency 25 blends with 200 * 75 / 100 = 150.
      const std::uint32_t effective = transparency == 0 ? a : a * (100 - transparency) / 100;
      std::uint32_t mixed = target.Mix(d[i], s[i], effective);
      if (raiseAlpha) mixed = (mixed & 0x00FFFFFFu) | std::max(mixed >> 24, a) << 24;
      d[i] = mixed;
    }
  }

  if (!reflected) return;
  // The mirror starts one row below DstRect with the source's second-to-last
  // row, fading by 255 div half a row.
  const std::int32_t half = src.Height / 2;
  // For example, a source 40 rows high gives half 20 and step 255 / 20 = 12. At most 19 rows are
  // drawn, fewer if the destination ends sooner, with levels 255, 243 and so on down to 39.
  const std::int64_t n = std::min<std::int64_t>(half - 1, std::int64_t{dst.Height} - dstRect.Bottom - 1);
  // half is 0 for a source less than two rows high; this test also keeps the division below from
  // dividing by zero.
  if (half == 0 || n < 1) return;
  const std::int32_t step = 255 / half;
  std::int32_t level = 255;
  for (std::int64_t y = 1; y <= n; ++y, level -= step) {
    const std::int64_t dy = std::int64_t{dstRect.Bottom} + y;
    const std::int64_t sy = std::int64_t{srcRect.Bottom} - 1 - y;
    // Rows that fall outside either bitmap are skipped one at a time, and the fade level still
    // steps down for them.
    if (dy < 0 || dy >= dst.Height || sy < 0 || sy >= src.Height) continue;
    const std::uint32_t fade = static_cast<std::uint32_t>(std::max(level, 0));
    const std::uint32_t* s = src.Row32(static_cast<std::int32_t>(sy)) + cols.Src;
    std::uint32_t* d = dst.Row32(static_cast<std::int32_t>(dy)) + cols.Dst;
    for (std::int32_t i = 0; i < count; ++i) {
      // The mirror skips key pixels whether or not the cache is ready, and it never takes parent
      // pixels.
      if (s[i] == KeyPixel) continue;
      const std::uint32_t a = s[i] >> 24;
      // The mirror starts at a third of the alpha and is then faded further. For example, a 255 at
      // transparency 0 gives 85, and then 85 * 255 / 255 = 85 on the first row; transparency 50
      // gives 255 * 50 / 300 = 42.
      const std::uint32_t base = transparency == 0 ? a / 3 : a * (100 - transparency) / 300;
      d[i] = target.Mix(d[i], s[i], base * fade / 255);
    }
  }
}

}  // namespace skin::paint
