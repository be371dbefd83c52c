/*
 * Composes the skin's extended-border picture into whole-window bitmaps through direct pixel
 * views. Both functions flush GDI before touching pixels, so drawing still queued into the bitmaps
 * lands before it is read or overwritten.
 */
#include "skin/forms/ExtBorderPicture.h"

#include "skin/core/ExtBorderValues.h"

#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskRegions.h"
#include "skin/paint/NinePieces.h"
#include "skin/paint/PixelView_Gdi.h"

namespace skin {

void PaintExtBorderPicture(classlib::TBitmap* target, const TsSkinManager* manager, bool active, int topMargin) {
  if (!target || target->Empty() || !manager || !manager->Skin()) return;
  const bmp32::TCustomBitmap32* picture = manager->ExtBorderImage(active);
  const TsMaskData* shadow = ExtBorderMaskOf(*manager->Skin());
  if (!picture || !shadow) return;
  const TsMaskData& mask = *shadow;
  // The lowest bit of the mask's draw mode sets one side value for all four sides.
  const std::int32_t side = (mask.DrawMode & 1) ? 1 : 0;
  // Example: WL 8, WT 30, WR 8 and WB 8 with topMargin 20 give margins 8, 20, 8, 8; a topMargin of
  // -1 keeps 30.
  const TRect margins{mask.WL, topMargin >= 0 ? topMargin : mask.WT, mask.WR, mask.WB};
  GdiFlush();
  paint::PaintNinePieces(paint::ViewOf(target), paint::ViewOf(picture), TRect{0, 0, target->Width(), target->Height()},
                         false, 0, {side, side, side, side}, margins, margins,
                         TRect{0, 0, static_cast<std::int32_t>(picture->Width()), static_cast<std::int32_t>(picture->Height())});
}

void RefillFrameCorners(classlib::TBitmap* cache, classlib::TBitmap* picture, const TRect& frame,
                        const TsMaskData* mask) {
  if (!cache || !picture || !mask) return;
  GdiFlush();
  const paint::TPixelView dst = paint::ViewOf(cache), src = paint::ViewOf(picture);
  // Each corner rectangle is the mask's border width by height at that corner of the frame, and
  // the same rectangle serves as the position in both the cache and the picture.
  const TRect corners[] = {
      {frame.Left, frame.Top, frame.Left + mask->WL, frame.Top + mask->WT},
      {frame.Right - mask->WR, frame.Top, frame.Right, frame.Top + mask->WT},
      {frame.Left, frame.Bottom - mask->WB, frame.Left + mask->WL, frame.Bottom},
      {frame.Right - mask->WR, frame.Bottom - mask->WB, frame.Right, frame.Bottom}};
  const int codes[] = {paint::kCornerTopLeft, paint::kCornerTopRight, paint::kCornerBottomLeft,
                       paint::kCornerBottomRight};
  for (int i = 0; i < 4; ++i)
    paint::FillMaskCorner(dst, src, corners[i], TPoint{corners[i].Left, corners[i].Top}, mask, codes[i]);
}

}  // namespace skin
