#include "skin/paint/MaskRect.h"

#include <algorithm>

#include "skin/paint/KeyedCopies.h"
#include "skin/paint/MaskCopy32.h"
#include "skin/paint/MaskFrame.h"
#include "skin/paint/MaskSource.h"
#include "skin/paint/MaskStretch.h"
#include "skin/paint/MaskTiles.h"
#include "skin/paint/NearestMap.h"

namespace skin::paint {

namespace {

using i64 = std::int64_t;

// The first destination offset of a run of dstLen whose nearest source
// offset (of srcLen) is at least `source`; dstLen when none is.
i64 FirstShowing(i64 source, i64 dstLen, i64 srcLen) {
  i64 lo = 0, hi = dstLen;
  while (lo < hi) {
    const i64 mid = lo + (hi - lo) / 2;
    if (NearestSource(mid, dstLen, srcLen) >= source) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

// One axis of a stretched block cut to the source's [lo, hi); false when
// nothing of it is left.
bool CutStretchAxis(i64& dst, i64& dstLen, i64& src, i64& srcLen, i64 lo, i64 hi) {
  const i64 first = std::max(src, lo), last = std::min(src + srcLen, hi);
  if (first >= last || dstLen < 1) return false;
  if (first == src && last == src + srcLen) return true;
  const i64 d0 = FirstShowing(first - src, dstLen, srcLen), d1 = FirstShowing(last - src, dstLen, srcLen);
  dst += d0;
  dstLen = d1 - d0;
  src = first;
  srcLen = last - first;
  return dstLen > 0;
}

struct TPainter {
  const TPixelView& Bmp;
  const TRect& Clip;
  const TPixelView& Src;
  const TCacheView& CI;
  const TsMaskData& Mask;
  const TMaskFrame& Frame;
  bool CornerFlag;
  bool Alpha32;

  // The masked copies find a mask half the mask rectangle below its pixel.
  i64 CopyMaskOffset() const { return Mask.MaskType == 0 ? 0 : (i64{Mask.R.Bottom} - Mask.R.Top) / 2; }

  void Corner(const TMaskPiece& piece) const {
    // A source partly outside the image leaves the destination under the
    // outside part as it is, as the platform's block copy does.
    const TSourceBounds in = SourceBounds(Src, CopyMaskOffset());
    const TSourceRun cols = CutSourceRun({piece.SrcX, piece.DstX, piece.DstW}, in.Left, in.Right);
    const TSourceRun rows = CutSourceRun({piece.SrcY, piece.DstY, piece.DstH}, in.Top, in.Bottom);
    const TClippedBlock b = ClipBlock(cols.Dst, rows.Dst, cols.Count, rows.Count, cols.Src, rows.Src, Clip);
    if (b.Empty()) return;
    const TRect src{static_cast<std::int32_t>(b.SrcX), static_cast<std::int32_t>(b.SrcY),
                    static_cast<std::int32_t>(b.SrcX + b.W - 1), static_cast<std::int32_t>(b.SrcY + b.H - 1)};
    const TRect dst{static_cast<std::int32_t>(b.DstX), static_cast<std::int32_t>(b.DstY),
                    static_cast<std::int32_t>(b.DstX + b.W - 1), static_cast<std::int32_t>(b.DstY + b.H - 1)};
    if (Mask.MaskType == 0)
      CopyTransparentRect(Bmp, Src, dst.Left, dst.Top, src, kSkinKeyColor, CI, Alpha32 || CornerFlag);
    else if (Alpha32)
      CopyByMask32(dst, src, Bmp, Src, CI, Mask);
    else
      CopyByMask(dst, src, Bmp, Src, CI, CornerFlag, Mask);
  }

  void Stretched(const TMaskPiece& p) const {
    TStretchBlock block{p.DstX, p.DstY, p.DstW, p.DstH, p.SrcX, p.SrcY, p.SrcW, p.SrcH,
                        Mask.MaskType == 0 ? 0 : Frame.MO, p.Kind == mpCentre};
    // A source partly outside the image: its inside part is stretched over
    // the part of the destination that shows it.
    const TSourceBounds in = SourceBounds(Src, block.MaskOffset);
    if (!CutStretchAxis(block.DstX, block.DstW, block.SrcX, block.SrcW, in.Left, in.Right) ||
        !CutStretchAxis(block.DstY, block.DstH, block.SrcY, block.SrcH, in.Top, in.Bottom))
      return;
    StretchBlockByMask(Bmp, Clip, Src, block, Alpha32 ? srAlphaKeeping : srBlendOpaque);
  }

  void Tiled(const TMaskPiece& p) const {
    const TTileRule rule = Mask.MaskType == 0 ? trCopy : Alpha32 ? trMask32 : trMaskSkipKeys;
    TileBlock(Bmp, Clip, Src,
              TTileBlock{p.DstX, p.DstY, p.DstW, p.DstH, p.SrcX, p.SrcY, p.SrcW, p.SrcH, CopyMaskOffset()}, rule);
  }
};

void PaintFrame(const TPixelView& bmp, const TRect& r, const TCacheView& ci, const TsMaskData& mask,
                std::int32_t state, bool cornerFlag, bool alpha32) {
  if (state == 0 && (mask.DrawMode & 2) != 0) return;
  const i64 width = i64{r.Right} - r.Left, height = i64{r.Bottom} - r.Top;
  if (width < 2 || height < 2 || mask.Manager == nullptr || !bmp.Is32()) return;
  const TPixelView src = MaskImageView(mask);
  TMaskFrame frame;
  if (!MaskFrameFor(mask, state, width, height, src, frame)) return;
  const TRect clip = ClipToView(r, bmp);
  if (clip.IsEmpty()) return;
  const TPainter painter{bmp, clip, src, ci, mask, frame, cornerFlag, alpha32};
  for (const TMaskPieceKind kind : kMaskRectOrder) {
    if (kind == mpCentre && (mask.DrawMode & 4) == 0) continue;
    const TMaskPiece piece = MaskPieceOf(frame, r, kind);
    if (piece.IsCorner())
      painter.Corner(piece);
    else if (frame.Stretched)
      painter.Stretched(piece);
    else
      painter.Tiled(piece);
  }
}

}  // namespace

void PaintMaskRect(const TPixelView& bmp, const TRect& r, const TCacheView& ci, const TsMaskData& mask,
                   std::int32_t state, bool updateCorners) {
  PaintFrame(bmp, r, ci, mask, state, updateCorners && mask.CornerType > 0, false);
}

void PaintMaskRect32(const TPixelView& bmp, const TRect& r, const TCacheView& ci, const TsMaskData& mask,
                     std::int32_t state) {
  PaintFrame(bmp, r, ci, mask, state, true, true);
}

}  // namespace skin::paint
