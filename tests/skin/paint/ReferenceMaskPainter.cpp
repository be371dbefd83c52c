/*
 * Paints a skin mask's nine pieces (four corners, four sides and an optional centre) into a 32-bit
 * pixel view, and draws single glyph frames, pixel by pixel. Paint checks its input, shrinks the
 * border widths to fit the rectangle, picks the frame for the state, then builds a TReference that
 * holds the target, clip, source image and mask for the piece calls. Corners go through Corner,
 * while sides and the centre go through Tiled or Stretched as DrawMode bit 1 chooses. Mask rows
 * lie one frame height below the picture rows, and MO carries that offset into every masked read.
 */
#include "ReferenceMaskPainter.h"

#include <algorithm>
#include <vector>

#include "skin/paint/KeyedCopies.h"
#include "skin/paint/MaskCopy32.h"
#include "skin/paint/MaskSource.h"
#include "skin/paint/NearestMap.h"
#include "skin/paint/Resample.h"

namespace skin::paint::reference {

namespace {

using i64 = std::int64_t;

// Kept in 64 bits, so sums such as X + W built from 32-bit rectangle values stay exact before
// clipping.
struct TBlock {
  i64 X, Y, W, H;
};

// The destination block cut to the clip; the source start moved with it.
bool Cut(TBlock& d, i64& sx, i64& sy, const TRect& clip) {
  // Example: X = -3 with clip.Left 0 moves sx on by 3, cuts W by 3 and sets X to 0. A block lying
  // wholly outside the clip ends with W or H at most 0 and returns false.
  if (d.X < clip.Left) { sx += clip.Left - d.X; d.W -= clip.Left - d.X; d.X = clip.Left; }
  if (d.Y < clip.Top) { sy += clip.Top - d.Y; d.H -= clip.Top - d.Y; d.Y = clip.Top; }
  d.W = std::min<i64>(d.W, clip.Right - d.X);
  d.H = std::min<i64>(d.H, clip.Bottom - d.Y);
  return d.W > 0 && d.H > 0;
}

// Turns origin and size into a rectangle whose Right and Bottom are the last pixel, as the piece
// copies take it: (2, 3, 4, 5) gives {2, 3, 5, 7}.
TRect Inclusive(i64 x, i64 y, i64 w, i64 h) {
  return TRect{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::int32_t>(x + w - 1),
               static_cast<std::int32_t>(y + h - 1)};
}

// Shifts 0, 8 and 16 give the colour bytes; 24 gives alpha.
std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// One pixel of a stretched masked piece.
std::uint32_t PutStretched(std::uint32_t d, std::uint32_t c, std::uint32_t m, bool alpha32) {
  // Each colour channel is ((d - c) * m + c * 256) >> 8, and alpha is forced to 255. With d 200, c
  // 100 and m 128 this is (12800 + 25600) >> 8 = 150.
  if (!alpha32) {
    std::uint32_t out = 0xFF000000u;
    for (int s = 0; s < 24; s += 8)
      out |= static_cast<std::uint32_t>(((static_cast<int>(Channel(d, s)) - static_cast<int>(Channel(c, s))) *
                                             static_cast<int>(Channel(m, s)) +
                                         static_cast<int>(Channel(c, s)) * 256) >>
                                        8)
             << s;
    return out;
  }
  // Only the mask's red byte decides here: 0 gives the piece colour, opaque, and 255 keeps the
  // destination. In between, k = min(mr, dest alpha) weights the destination, and alpha becomes
  // max(dest alpha, 255 - mr).
  const std::uint32_t mr = Channel(m, 16);
  if (mr == 0) return c | 0xFF000000u;
  if (mr == 255) return d;
  const std::uint32_t k = std::min(mr, Channel(d, 24));
  std::uint32_t out = std::max(Channel(d, 24), 255 - mr) << 24;
  for (int s = 0; s < 24; s += 8) out |= ((Channel(d, s) * k + Channel(c, s) * (255 - k)) >> 8) << s;
  return out;
}

// Everything one Paint call shares; Bmp, CI and Mask are references to Paint's arguments and live
// only as long as that call.
struct TReference {
  const TPixelView& Bmp;
  TRect Clip;
  TPixelView Src;
  const TCacheView& CI;
  const TsMaskData& Mask;
  bool Flag;
  bool Alpha32;
  // Rows between a picture pixel and its mask pixel in Src; Paint sets it to 0 when MaskType is 0.
  i64 MO;

  // Unmasked corners treat 0xFF00FF as transparent and pass CI and Flag on; masked ones go through
  // the 32-bit or plain mask copy.
  void Corner(TBlock d, i64 sx, i64 sy) const {
    if (!Cut(d, sx, sy, Clip)) return;
    const TRect s = Inclusive(sx, sy, d.W, d.H);
    if (Mask.MaskType == 0)
      CopyTransparentRect(Bmp, Src, static_cast<std::int32_t>(d.X), static_cast<std::int32_t>(d.Y), s, 0xFF00FF, CI,
                          Flag);
    else if (Alpha32)
      CopyByMask32(Inclusive(d.X, d.Y, d.W, d.H), s, Bmp, Src, CI, Mask);
    else
      CopyByMask(Inclusive(d.X, d.Y, d.W, d.H), s, Bmp, Src, CI, Flag, Mask);
  }

  void Tile(TBlock d, i64 sx, i64 sy) const {
    if (!Cut(d, sx, sy, Clip)) return;
    // Unmasked tiles copy raw pixels with no key colour; masked tiles get an empty cache view, and
    // the plain mask copy gets Flag false.
    if (Mask.MaskType == 0) {
      for (i64 y = 0; y < d.H; ++y)
        for (i64 x = 0; x < d.W; ++x)
          Bmp.Pixel32(static_cast<std::int32_t>(d.X + x), static_cast<std::int32_t>(d.Y + y)) =
              Src.Pixel32(static_cast<std::int32_t>(sx + x), static_cast<std::int32_t>(sy + y));
    } else if (Alpha32) {
      CopyByMask32(Inclusive(d.X, d.Y, d.W, d.H), Inclusive(sx, sy, d.W, d.H), Bmp, Src, TCacheView{}, Mask);
    } else {
      CopyByMask(Inclusive(d.X, d.Y, d.W, d.H), Inclusive(sx, sy, d.W, d.H), Bmp, Src, TCacheView{}, false, Mask);
    }
  }

  // A side along one axis (rows when vertical) or the centre, tiled.
  void Tiled(const TBlock& d, i64 sx, i64 sy, i64 tw, i64 th) const {
    // Every tile reads from the same source corner; the last tile in a row or column is cut to
    // what remains. With d.H 10 and th 4 the heights are 4, 4, 2.
    if (tw < 1 || th < 1) return;
    for (i64 y = d.Y; y < d.Y + d.H;) {
      const i64 h = d.Y + d.H - th > y ? th : d.Y + d.H - y;
      for (i64 x = d.X; x < d.X + d.W;) {
        const i64 w = d.X + d.W - tw > x ? tw : d.X + d.W - x;
        Tile(TBlock{x, y, w, h}, sx, sy);
        x += w;
      }
      y += h;
    }
  }

  // The whole stretched piece made in C (and M), then put down inside the clip.
  void Stretched(const TBlock& d, i64 sx, i64 sy, i64 sw, i64 sh, bool centre) const {
    if (d.W < 1 || d.H < 1 || sw < 1 || sh < 1) return;
    const i64 mo = Mask.MaskType == 0 ? 0 : MO;
    // The piece together with its mask rows (mo below) must lie inside Src, or nothing is drawn.
    if (sx < 0 || sy < 0 || sx + sw > Src.Width || sy + mo + sh > Src.Height) return;
    std::vector<std::uint32_t> c(static_cast<std::size_t>(d.W * d.H)), m(c.size());
    // A one-pixel masked centre is put down by its own rules below.
    const bool single = centre && sw == 1 && sh == 1 && mo != 0;
    // Filtering applies to masked pieces of at least 2 x 2 that shrink along one axis while the
    // other matches, and to every other masked centre.
    const bool filtered = mo != 0 && !single &&
                          ((sw > d.W && sh == d.H) || (sw == d.W && sh > d.H) || centre) && d.W >= 2 && d.H >= 2;
    if (filtered) {
      for (int pass = 0; pass < 2; ++pass) {
        // The work image is at least 2 x 2; a one-pixel source side is repeated through min(x, sw
        // - 1). Pass 0 reads picture rows and pass 1 reads mask rows, each resampled with its own
        // filter argument.
        const i64 ww = std::max<i64>(sw, 2), wh = std::max<i64>(sh, 2);
        std::vector<std::uint32_t> work(static_cast<std::size_t>(ww * wh));
        for (i64 y = 0; y < wh; ++y)
          for (i64 x = 0; x < ww; ++x)
            work[static_cast<std::size_t>(y * ww + x)] =
                Src.Pixel32(static_cast<std::int32_t>(sx + std::min(x, sw - 1)),
                            static_cast<std::int32_t>(sy + pass * mo + std::min(y, sh - 1)));
        ResamplePixels(MakeView(work.data(), static_cast<std::int32_t>(ww), static_cast<std::int32_t>(wh), ww * 4),
                       MakeView(pass == 0 ? c.data() : m.data(), static_cast<std::int32_t>(d.W),
                                static_cast<std::int32_t>(d.H), d.W * 4),
                       pass == 0 ? 6 : 2);
      }
    } else {
      // Otherwise nearest-source mapping fills C, and M takes the pixel mo rows below the same
      // source pixel.
      for (i64 y = 0; y < d.H; ++y)
        for (i64 x = 0; x < d.W; ++x) {
          const auto px = static_cast<std::int32_t>(sx + NearestSource(x, d.W, sw));
          const auto py = static_cast<std::int32_t>(sy + NearestSource(y, d.H, sh));
          c[static_cast<std::size_t>(y * d.W + x)] = Src.Pixel32(px, py);
          if (mo != 0) m[static_cast<std::size_t>(y * d.W + x)] = Src.Pixel32(px, static_cast<std::int32_t>(py + mo));
        }
    }
    // Only the part of the piece inside the clip is written; at indexes C and M from the piece's
    // own origin.
    for (i64 y = std::max<i64>(d.Y, Clip.Top); y < std::min<i64>(d.Y + d.H, Clip.Bottom); ++y)
      for (i64 x = std::max<i64>(d.X, Clip.Left); x < std::min<i64>(d.X + d.W, Clip.Right); ++x) {
        std::uint32_t& p = Bmp.Pixel32(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        const std::size_t at = static_cast<std::size_t>((y - d.Y) * d.W + (x - d.X));
        if (mo == 0) {
          p = c[at];
        } else if (single) {
          const std::uint32_t mr = Channel(m[at], 16);
          if (Alpha32) {
            p = PutStretched(p, c[at], m[at], true);
          } else if (mr == 0) {
            p = c[at] | 0xFF000000u;
          } else if (mr != 255) {
            const std::uint32_t grey = mr | mr << 8 | mr << 16;
            p = (PutStretched(p, c[at], grey, false) & 0x00FFFFFFu) | (p & 0xFF000000u);
          }
        } else {
          p = PutStretched(p, c[at], m[at], Alpha32);
        }
      }
  }
};

void Paint(const TPixelView& bmp, const TRect& r, const TCacheView& ci, const TsMaskData& mask, std::int32_t state,
           bool flag, bool alpha32) {
  // 1, 2: the early exits.
  if (state == 0 && (mask.DrawMode & 2) != 0) return;
  // Measured in 64 bits; a rectangle narrower or lower than 2 draws nothing.
  const i64 width = i64{r.Right} - r.Left, height = i64{r.Bottom} - r.Top;
  if (width < 2 || height < 2 || mask.Manager == nullptr) return;
  if (mask.ImageCount < 1 || mask.MaskType < 0 || !bmp.Is32()) return;
  // 3: shrink the borders.
  i64 wl = mask.WL, wt = mask.WT, wr = mask.WR, wb = mask.WB;
  // The excess is split with the odd pixel taken from the far side. Near 5, far 4, length 6: the
  // excess is 3, giving near 4 and far 2. Each side is floored at 0.
  const auto shrink = [](i64& nearWidth, i64& farWidth, i64 length) {
    if (length >= nearWidth + farWidth) return;
    const i64 d = nearWidth + farWidth - length;
    nearWidth -= d / 2;
    farWidth -= d / 2;
    if (d % 2 == 1) farWidth -= 1;
    nearWidth = std::max<i64>(nearWidth, 0);
    farWidth = std::max<i64>(farWidth, 0);
  };
  shrink(wl, wr, width);
  shrink(wt, wb, height);
  // 4: the frame.
  const i64 i = state < 0 ? 0 : state < mask.ImageCount ? state : mask.ImageCount - 1;
  // Frames sit side by side across R; the height is split into MaskType + 1 bands, picture on top.
  // With R 40 high and MaskType 1, fh is 20.
  const i64 fw = (i64{mask.R.Right} - mask.R.Left) / mask.ImageCount;
  const i64 fh = (i64{mask.R.Bottom} - mask.R.Top) / (mask.MaskType + 1);
  const i64 fx = mask.R.Left + i * fw, fy = mask.R.Top;
  // 6, 7: the middle and the source.
  const i64 mw = fw - wl - wr, mh = fh - wt - wb;
  // Borders wider than the frame leave no middle, so nothing is drawn.
  if (mw < 0 || mh < 0) return;
  const TPixelView src = MaskImageView(mask);
  if (!src.Is32() || mask.R.Left < 0 || mask.R.Top < 0 || mask.R.Right > src.Width || mask.R.Bottom > src.Height) return;
  // The clip is r cut to the bitmap; every piece call writes only inside it.
  const TRect clip{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, bmp.Width), std::min(r.Bottom, bmp.Height)};
  if (clip.Left >= clip.Right || clip.Top >= clip.Bottom) return;
  const TReference p{bmp, clip, src, ci, mask, flag, alpha32, mask.MaskType == 0 ? 0 : fh};
  const bool stretched = (mask.DrawMode & 1) != 0;
  const i64 L = r.Left, T = r.Top, Rt = r.Right, B = r.Bottom;
  // A side or the centre: (destination block, source piece).
  const auto fill = [&](TBlock d, i64 sx, i64 sy, i64 sw, i64 sh, bool centre) {
    if (stretched)
      p.Stretched(d, sx, sy, sw, sh, centre);
    else
      p.Tiled(d, sx, sy, sw, sh);
  };
  // 9: the order.
  p.Corner(TBlock{L, T, wl, wt}, fx, fy);
  // The sides span r between its borders, while their source is the frame's middle (mh or mw), so
  // Tiled repeats it or Stretched scales it.
  fill(TBlock{L, T + wt, wl, B - wb - (T + wt)}, fx, fy + wt, wl, mh, false);
  fill(TBlock{L + wl, T, Rt - wr - (L + wl), wt}, fx + wl, fy, mw, wt, false);
  p.Corner(TBlock{L, B - wb, wl, wb}, fx, fy + fh - wb);
  fill(TBlock{L + wl, B - wb, Rt - wr - (L + wl), wb}, fx + wl, fy + fh - wb, mw, wb, false);
  // fx + wl + mw is the frame's right border, fw - wr from fx.
  p.Corner(TBlock{Rt - wr, B - wb, wr, wb}, fx + wl + mw, fy + fh - wb);
  p.Corner(TBlock{Rt - wr, T, wr, wt}, fx + wl + mw, fy);
  fill(TBlock{Rt - wr, T + wt, wr, B - wb - (T + wt)}, fx + wl + mw, fy + wt, wr, mh, false);
  // The centre is drawn only when DrawMode bit 4 is set.
  if ((mask.DrawMode & 4) != 0)
    fill(TBlock{L + wl, T + wt, Rt - wr - (L + wl), B - wb - (T + wt)}, fx + wl, fy + wt, mw, mh, true);
}

}  // namespace

void PaintMaskRect(const TPixelView& bmp, const TRect& r, const TCacheView& ci, const TsMaskData& mask,
                   std::int32_t state, bool updateCorners) {
  // Flag is set only when corners are to be updated and the mask has a corner type; blending
  // ignores alpha.
  Paint(bmp, r, ci, mask, state, updateCorners && mask.CornerType > 0, false);
}

void PaintMaskRect32(const TPixelView& bmp, const TRect& r, const TCacheView& ci, const TsMaskData& mask,
                     std::int32_t state) {
  // Alpha mode, with Flag always true.
  Paint(bmp, r, ci, mask, state, true, true);
}

void PaintMaskGlyph(const TPixelView& bmp, const TPoint& pos, std::int32_t state, const TsMaskData& mask,
                    const TCacheView& ci) {
  if (mask.Manager == nullptr || mask.ImageCount < 1 || mask.MaskType < 0) return;
  const TPixelView src = MaskImageView(mask);
  // A glyph of its own image is drawn only when that image holds the rectangle.
  if (mask.Bmp && (src.Width < mask.R.Right || src.Height < mask.R.Bottom)) return;
  const i64 fw = mask.R.Width() / mask.ImageCount, fh = mask.R.Height() / (mask.MaskType + 1);
  // States past the last frame use the last one.
  const i64 frame = std::min<i64>(state, mask.ImageCount - 1);
  const i64 left = mask.R.Left + frame * fw, top = mask.R.Top;
  const bool masked = mask.MaskType > 0;
  constexpr std::uint32_t kKey = 0x00FF00FF;
  for (i64 y = 0; y < fh; ++y)
    for (i64 x = 0; x < fw; ++x) {
      const i64 dx = pos.X + x, dy = pos.Y + y, sx = left + x, sy = top + y;
      // Pixels falling outside the target or the source are skipped one by one, so a partly
      // visible glyph still draws its visible part.
      if (dx < 0 || dy < 0 || dx >= bmp.Width || dy >= bmp.Height) continue;
      if (sx < 0 || sy < 0 || sx >= src.Width || sy >= src.Height) continue;
      std::uint32_t& d = bmp.Pixel32(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
      const std::uint32_t s = src.Pixel32(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
      if (!masked) {
        // Key pixels: a glyph of its own image leaves what is there, one of
        // the master image shows the background.
        if (s != kKey) d = s;
        else if (!mask.Bmp && ci.HasImage()) d = ci.Bmp.Pixel32(static_cast<std::int32_t>(ci.X + dx), static_cast<std::int32_t>(ci.Y + dy));
        continue;
      }
      const i64 my = sy + fh;  // the mask row below the picture row
      // A mask row beyond the source leaves the pixel as it is.
      if (my >= src.Height) continue;
      const std::uint32_t m = src.Pixel32(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(my));
      // Key picture pixels and mask red 255 leave the destination.
      if (s == kKey || Channel(m, 16) == 255) continue;
      std::uint32_t out = 0;
      // Each colour channel blends with its own mask channel, by the same formula as the plain
      // stretched blend.
      for (int shift : {0, 8, 16}) {
        const i64 dc = Channel(d, shift), sc = Channel(s, shift), k = Channel(m, shift);
        out |= static_cast<std::uint32_t>(((dc - sc) * k + sc * 256) >> 8) << shift;
      }
      const std::uint32_t a = Channel(d, 24);
      // Alpha rises toward opaque as mask red falls: with alpha 0 and red 0 it becomes (255 x 255)
      // >> 8 = 254.
      d = out | (a + (((255 - a) * (255 - Channel(m, 16))) >> 8)) << 24;
    }
}

}  // namespace skin::paint::reference
