/*
 * Paints a skinned control's border so that its parent's background shows through it. Both entry
 * points find the border mask through BorderMask and ask the parent for its background, then move
 * the answer's offsets by the owner's Left and Top so that the owner's pixel (0,0) reads the
 * parent at the owner's place. CopyParentCorners patches the corners of the owner's cache bitmap
 * where the mask's source pixels are the key pixel. PaintBorderFromParent lays the parent's pixels
 * or a colour under the border mask in the cache, paints the mask, and can add a solid inner frame
 * of BorderWidth.
 */
#include "skin/common/ParentBorders.h"

#include <algorithm>

#include "classlib/controls/WinControl.h"
#include "classlib/graphics/Colors.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ParentBackground.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/MaskSource.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/PixelOps.h"
#include "skin/paint/PixelRows.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/SectionBackground_Gdi.h"

namespace skin {

using namespace classlib;
using paint::TPixelView;

namespace {

// Null without a manager or when BorderIndex is not a valid image index; otherwise it points into
// the manager's skin masks, so callers that change fields must copy it first.
const TsMaskData* BorderMask(TsCommonData& skinData) {
  TsSkinManager* manager = skinData.SkinManager();
  if (!manager || !manager->IsValidImgIndex(skinData.BorderIndex)) return nullptr;
  return &manager->Skin()->Masks[static_cast<std::size_t>(skinData.BorderIndex)];
}

// The parent's answer for the owner, its offsets already moved to the
// owner's place in an image answer; false when there is no one to ask.
bool AskOwnersParent(TControl* owner, TacBGInfo& bg) {
  if (owner->Parent()) {
    QueryControlBackground(bg, owner->Parent(), false);
  } else if (auto* windowed = dynamic_cast<TWinControl*>(owner); windowed && windowed->HandleAllocated()) {
    // A control with no parent object but a live handle asks through its parent window instead.
    QueryParentBackground(bg, GetParent(windowed->Handle()), false);
  } else {
    return false;
  }
  // Only an image answer has offsets to move: with a parent offset of (5,3) and the owner at
  // (20,10), the result is (25,13).
  if (bg.Kind == bgImage) bg.Offset = TPoint{bg.Offset.X + owner->Left(), bg.Offset.Y + owner->Top()};
  return true;
}

// One corner block: where the source is exactly the key colour, the cache
// pixel takes the parent's (colour bytes only for a masked source) or
// becomes the answer's colour.
void FillCornerFromBg(const TPixelView& cache, const TPixelView& src, const TPoint& dst, const TPoint& from,
                      std::int32_t w, std::int32_t h, const TacBGInfo& bg, bool keepAlpha) {
  // An empty view unless the answer is an image with a bitmap; an image answer whose bitmap is not
  // 32-bit falls through both branches below and leaves the pixel untouched.
  const TPixelView parent = bg.Kind == bgImage && bg.Bmp ? paint::ViewOf(bg.Bmp) : TPixelView{};
  // Worked out once for the block; the alpha byte of the written value is zero.
  const std::uint32_t colour = paint::SwapRedBlue(static_cast<std::uint32_t>(bg.Color) & 0xFFFFFF);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      // Pixels outside the source or the cache are skipped, so a corner block larger than the
      // control is clipped rather than overrun.
      if (!src.Contains(from.X + x, from.Y + y) || !cache.Contains(dst.X + x, dst.Y + y)) continue;
      // Only the whole key value: an opaque pixel of that colour is drawn.
      if (src.Pixel32(from.X + x, from.Y + y) != paint::KeyPixel) continue;
      std::uint32_t& d = cache.Pixel32(dst.X + x, dst.Y + y);
      if (parent.Is32()) {
        const std::int32_t px = bg.Offset.X + dst.X + x, py = bg.Offset.Y + dst.Y + y;
        if (!parent.Contains(px, py)) continue;
        const std::uint32_t p = parent.Pixel32(px, py);
        // With keepAlpha the cache keeps its alpha byte: d = 0x80112233 and p = 0xFF445566 give
        // 0x80445566.
        d = keepAlpha ? (d & 0xFF000000u) | (p & 0xFFFFFF) : p;
      } else if (bg.Kind != bgImage && bg.Color != kSkinKeyColor) {
        d = colour;
      }
    }
}

}  // namespace

void CopyParentCorners(TsCommonData& skinData, std::int32_t state, std::uint8_t corners) {
  const TsMaskData* border = BorderMask(skinData);
  TControl* owner = skinData.OwnerControl();
  TBitmap* cache = skinData.CacheBmp();
  // Returns early when the mask's CornerType is zero, and also when there is no mask, owner or
  // cache.
  if (!border || !owner || !cache || border->CornerType == 0) return;
  // A copy, so the defaults filled in below never change the skin's own mask.
  TsMaskData mask = *border;
  TacBGInfo bg;
  if (!AskOwnersParent(owner, bg)) return;
  // A system colour is turned into RGB before its red and blue bytes are swapped per block.
  if (bg.Kind != bgImage) bg.Color = ColorToRGB(bg.Color);
  // A mask with a bitmap but no image count is read as three masked frames spread over the whole
  // bitmap.
  if (mask.ImageCount == 0 && mask.Bmp) {
    mask.ImageCount = 3;
    mask.MaskType = 1;
    mask.R = TRect{0, 0, mask.Bmp->Width(), mask.Bmp->Height()};
  }
  const TPixelView src = paint::MaskImageView(mask);
  const TPixelView view = paint::ViewOf(cache);
  if (!src.Is32() || !view.Is32() || mask.ImageCount < 1) return;
  const std::int32_t w = owner->Width(), h = owner->Height();
  // For example, state 5 with 3 images picks frame 2, and a negative state picks frame 0.
  const std::int32_t index = std::clamp(state, 0, mask.ImageCount - 1);
  const std::int32_t fw = MaskFrameWidth(mask), fh = MaskFrameHeight(mask);
  // The frames lie side by side: with fw = 30, frame 2 starts at R.Left + 60.
  const std::int32_t fx = mask.R.Left + index * fw, fy = mask.R.Top;
  const bool masked = mask.MaskType != 0;
  const auto corner = [&](std::uint8_t bit, TPoint dst, TPoint from, std::int32_t cw, std::int32_t ch) {
    if (corners & bit) FillCornerFromBg(view, src, dst, from, cw, ch, bg, masked);
  };
  corner(cbTopLeft, {0, 0}, {fx, fy}, mask.WL, mask.WT);
  // Bottom corners take the last WB rows of the frame and write them to the last WB rows of the
  // control.
  corner(cbBottomLeft, {0, h - mask.WB}, {fx, fy + fh - mask.WB}, mask.WL, mask.WB);
  corner(cbBottomRight, {w - mask.WR, h - mask.WB}, {fx + fw - mask.WR, fy + fh - mask.WB}, mask.WR, mask.WB);
  corner(cbTopRight, {w - mask.WR, 0}, {fx + fw - mask.WR, fy}, mask.WR, mask.WT);
}

void PaintBorderFromParent(HDC dc, const TRect& r, std::int32_t borderWidth, TsCommonData& skinData,
                           std::int32_t state, TRect& clientRect) {
  TControl* owner = skinData.OwnerControl();
  const TColor colour = GetBGColor(&skinData, state, nullptr);
  TacBGInfo bg;
  // Only the parent object is asked here; without one, bg keeps its default answer.
  if (owner && owner->Parent()) QueryControlBackground(bg, owner->Parent(), false);
  const TsMaskData* border = BorderMask(skinData);
  // Without a border mask a plain frame of borderWidth is drawn straight on dc, and clientRect is
  // left as it was.
  if (!border) {
    if (borderWidth != 0)
      paint::FillFrameColor(dc, r, paint::TFrameWidths{borderWidth, borderWidth, borderWidth, borderWidth}, colour);
    return;
  }
  if (const TsGeneralData* section = skinData.Section())
    state = paint::ClampSectionState(*section, state);
  // The cache must be set up before it is fetched; without it nothing is painted.
  skinData.InitCacheBmp();
  TBitmap* cache = skinData.CacheBmp();
  if (!cache) return;
  const TsMaskData& mask = *border;
  const TPoint ownerPos = owner ? TPoint{owner->Left(), owner->Top()} : TPoint{0, 0};
  // A mask of type 1 blends over what lies beneath, so the border area is first given the parent's
  // pixels from the owner's place in them, or a frame of the background colour.
  if (mask.MaskType == 1) {
    if (bg.Kind == bgImage && bg.Bmp)
      BitBlt(cache->Canvas()->Handle(), r.Left, r.Top, r.Width(), r.Height(), bg.Bmp->Canvas()->Handle(),
             ownerPos.X + bg.Offset.X + r.Left, ownerPos.Y + bg.Offset.Y + r.Top, SRCCOPY);
    else
      paint::FillFrame32(cache, r, mask.WL, mask.WT, mask.WR, mask.WB, colour);
  }
  TacCacheInfo ci;
  BgInfoToCacheInfo(bg, ci);
  // The cache info is moved to the owner's place, as the image answer is in CopyParentCorners.
  ci.X += ownerPos.X;
  ci.Y += ownerPos.Y;
  paint::PaintMaskRect(cache, r, false, ci, mask, state, true, nullptr);
  // For r = (0,0,100,40) with 3-pixel mask sides this gives (3,3,97,37).
  clientRect = TRect{r.Left + mask.WL, r.Top + mask.WT, r.Right - mask.WR, r.Bottom - mask.WB};
  // With no extra width the result stays in the cache and is not copied to dc.
  if (borderWidth == 0) return;
  const std::int32_t w = r.Width(), h = r.Height();
  // The inner frame fills what borderWidth reaches past each mask side, never negative:
  // borderWidth 5 with WL 3 in a 100-pixel width gives min(5,97) − 3 = 2 pixels on the left.
  paint::FillFrame32(cache, clientRect, std::max(std::min(borderWidth, w - mask.WR) - mask.WL, 0),
                     std::max(std::min(borderWidth, h - mask.WB) - mask.WT, 0),
                     std::max(std::min(borderWidth, w - mask.WL) - mask.WR, 0),
                     std::max(std::min(borderWidth, h - mask.WT) - mask.WB, 0), colour);
  // The reported client area then follows borderWidth alone: 5 on (0,0,100,40) gives (5,5,95,35).
  clientRect = TRect{r.Left + borderWidth, r.Top + borderWidth, r.Right - borderWidth, r.Bottom - borderWidth};
  // A borderWidth above half the size would cross the edges; they are pinned so the width and
  // height are zero, not negative.
  clientRect.Right = std::max(clientRect.Right, clientRect.Left);
  clientRect.Bottom = std::max(clientRect.Bottom, clientRect.Top);
  const HDC own = cache->Canvas()->Handle();
  // Only the frame band of borderWidth is copied out, and only when dc is not the cache's own DC.
  if (dc != own) paint::CopyFrameBits(dc, r.Left, r.Top, w, h, own, r.Left, r.Top, borderWidth);
}

}  // namespace skin
