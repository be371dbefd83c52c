/*
 * Copies a source rectangle into a destination rectangle, writing each pixel through TPixelStore
 * by draw mode. StretchTransfer checks the bitmaps and trims both rectangles where the source
 * rectangle leaves the source. It then clips to the destination and uses BlockTransfer when the
 * spans match, or the resampler's Transfer otherwise, before reporting the change. TransferClip
 * and ClipToDestination give resamplers the same checks and clipping.
 */
#include "bitmap/Bmp32_Transfer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bmp32 {

// The callback is held by reference, so the store must not outlive it.
TPixelStore::TPixelStore(const TCustomBitmap32& src, TDrawMode combineOp, const TPixelCombineEvent& combineCallBack)
    : mode_(combineOp == dmCustom && !combineCallBack ? dmOpaque : combineOp),
      masterAlpha_(src.MasterAlpha()),
      outerColor_(src.OuterColor()),
      blend_(BlendOperationsFor(src.CombineMode())),
      callBack_(combineCallBack) {}

void TPixelStore::Put(TColor32 pixel, TColor32& dst) const {
  switch (mode_) {
    case dmOpaque:
      dst = pixel;
      break;
    case dmBlend:
      blend_.MasterInPlace(pixel, dst, masterAlpha_);
      break;
    case dmCustom:
      callBack_(pixel, dst, masterAlpha_);
      break;
    case dmTransparent:
      if (pixel != outerColor_) dst = pixel;
      break;
  }
}

void TPixelStore::PutRow(const TColor32* row, TColor32* dst, std::int32_t count, bool alwaysMaster) const {
  switch (mode_) {
    case dmOpaque:
      MovePixels(row, dst, count);
      break;
    case dmBlend:
      if (masterAlpha_ < 255 || alwaysMaster)
        blend_.RowMaster(row, dst, count, masterAlpha_);
      else
        blend_.Row(row, dst, count);
      break;
    // dmTransparent and dmCustom go pixel by pixel through Put.
    default:
      for (std::int32_t i = 0; i < count; ++i) Put(row[i], dst[i]);
  }
}

TRect ClipToDestination(const TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip) {
  TRect clip;
  IntersectRect(clip, dstClip, dst.BoundsRect());
  IntersectRect(clip, clip, dstRect);
  return clip;
}

TRect TransferClip(const TCustomBitmap32& dst, const TRect& dstRect, const TRect& dstClip,
                   const TCustomBitmap32& src, const TRect& srcRect) {
  // An empty source rectangle yields an empty clip before the bounds check, so it never throws.
  if (IsRectEmpty(srcRect)) return {};
  if (srcRect.Left < 0 || srcRect.Top < 0 || srcRect.Right > src.Width() || srcRect.Bottom > src.Height())
    throw classlib::Exception(L"Invalid SrcRect");
  return ClipToDestination(dst, dstRect, dstClip);
}

void BlockTransfer(TCustomBitmap32& dst, TRect dstClip, const TCustomBitmap32& src, std::int32_t srcX,
                   std::int32_t srcY, TDrawMode combineOp, const TPixelCombineEvent& combineCallBack) {
  // The part of the block that lies inside the source.
  if (srcX < 0) dstClip.Left -= srcX, srcX = 0;
  if (srcY < 0) dstClip.Top -= srcY, srcY = 0;
  // The clip is shortened to the source pixels left from srcX: with a source 100 wide, srcX 90 and
  // a clip 20 wide, Right becomes Left + 10. Destination bounds are not checked here, because
  // StretchTransfer clips first.
  if (dstClip.Right - dstClip.Left > src.Width() - srcX) dstClip.Right = dstClip.Left + src.Width() - srcX;
  if (dstClip.Bottom - dstClip.Top > src.Height() - srcY) dstClip.Bottom = dstClip.Top + src.Height() - srcY;
  if (IsRectEmpty(dstClip)) return;
  const TPixelStore store(src, combineOp, combineCallBack);
  const std::int32_t count = dstClip.Right - dstClip.Left;
  for (std::int32_t y = dstClip.Top; y < dstClip.Bottom; ++y)
    store.PutRow(src.PixelPtr(srcX, srcY + y - dstClip.Top), dst.PixelPtr(dstClip.Left, y), count);
}

namespace {

// A destination edge moved by a whole number of pixels, held to 32 bits.
std::int32_t MovedEdge(std::int32_t edge, double by) {
  // The sum is taken in double, so it cannot overflow before the clamp to the int32 range.
  return static_cast<std::int32_t>(std::clamp(edge + by, double(std::numeric_limits<std::int32_t>::min()),
                                              double(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

void StretchTransfer(TCustomBitmap32* dst, TRect dstRect, TRect dstClip, const TCustomBitmap32* src,
                     TRect srcRect, TCustomResampler* resampler, TDrawMode combineOp,
                     const TPixelCombineEvent& combineCallBack) {
  if (!dst) throw EBitmapException(L"Destination bitmap is nil");
  if (!src) throw EBitmapException(L"Source bitmap is nil");
  // Before the scales below divide by the source size.
  if (IsRectEmpty(srcRect)) return;

  // The scales come from the rectangles as given, so the trimmed edges below move by the original
  // ratio.
  const double scaleX = double(SpanOf(dstRect.Left, dstRect.Right)) / double(SpanOf(srcRect.Left, srcRect.Right));
  const double scaleY = double(SpanOf(dstRect.Top, dstRect.Bottom)) / double(SpanOf(srcRect.Top, srcRect.Bottom));
  // Where srcRect leaves the source, the matching destination edge moves inward by the cut-off
  // span times the scale. The amount is rounded up at left and top and down at right and bottom:
  // srcRect.Left -3 at scaleX 2.5 moves dstRect.Left right by ceil(7.5) = 8.
  if (srcRect.Left < 0) {
    dstRect.Left = MovedEdge(dstRect.Left, std::ceil(-double(srcRect.Left) * scaleX));
    srcRect.Left = 0;
  }
  if (srcRect.Top < 0) {
    dstRect.Top = MovedEdge(dstRect.Top, std::ceil(-double(srcRect.Top) * scaleY));
    srcRect.Top = 0;
  }
  if (srcRect.Right > src->Width()) {
    dstRect.Right = MovedEdge(dstRect.Right, -std::floor((double(srcRect.Right) - src->Width()) * scaleX));
    srcRect.Right = src->Width();
  }
  if (srcRect.Bottom > src->Height()) {
    dstRect.Bottom = MovedEdge(dstRect.Bottom, -std::floor((double(srcRect.Bottom) - src->Height()) * scaleY));
    srcRect.Bottom = src->Height();
  }

  // Nothing is drawn for an empty bitmap, a blend at master alpha 0, or a source rectangle trimmed
  // away. These returns also skip the Changed notice.
  if (src->Empty() || dst->Empty() || (combineOp == dmBlend && src->MasterAlpha() == 0) || IsRectEmpty(srcRect))
    return;

  // A measuring destination writes no pixels but still gets the Changed notice below.
  if (!dst->Measuring()) {
    dstClip = ClipToDestination(*dst, dstRect, dstClip);
    if (IsRectEmpty(dstClip)) return;
    if (combineOp == dmCustom && !combineCallBack) combineOp = dmOpaque;
    const bool sameSize = SpanOf(dstRect.Left, dstRect.Right) == SpanOf(srcRect.Left, srcRect.Right) &&
                          SpanOf(dstRect.Top, dstRect.Bottom) == SpanOf(srcRect.Top, srcRect.Bottom);
    if (!sameSize) {
      // When the sizes differ and there is no resampler, nothing is drawn.
      if (resampler) resampler->Transfer(*dst, dstRect, dstClip, *src, srcRect, combineOp, combineCallBack);
    } else {
      // The source origin is offset by how far the clip starts inside dstRect: dstRect.Left 10,
      // dstClip.Left 14 and srcRect.Left 5 give srcX 9.
      BlockTransfer(*dst, dstClip, *src, srcRect.Left + dstClip.Left - dstRect.Left,
                    srcRect.Top + dstClip.Top - dstRect.Top, combineOp, combineCallBack);
    }
    ResetMultimediaState();
  }
  // The whole trimmed dstRect is reported, not only its clipped part.
  dst->Changed(dstRect, AREA_PLAIN_RECT);
}

void TCustomBitmap32::Draw(const TRect& dstRect, const TRect& srcRect, const TCustomBitmap32* src) {
  // Uses this bitmap's clip rectangle and the source's own resampler, draw mode and callback; a
  // null source draws nothing.
  if (src)
    StretchTransfer(this, dstRect, ClipRect(), src, srcRect, src->Resampler(), src->DrawMode(),
                    src->OnPixelCombine());
}

}  // namespace bmp32
