/*
 * Paints a skinned control's face into a bitmap from its skin data. Each painter first gets the
 * manager and section through PaintableSection and stops when either is missing, then clamps the
 * state to the section's states before any drawing. PaintSectionItem takes a cache info from its
 * caller and shifts hue and saturation afterwards; PaintSectionItemOnParent builds its cache info
 * from what the parent answers. Both paint the background through PaintSkinDataBackground, with
 * the offset added to the cache info only after that, for the border mask.
 */
#include "skin/common/SectionItemPaint.h"

#include <algorithm>

#include "classlib/graphics/Colors.h"
#include "skin/common/ParentBackground.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/SectionBackground_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// The manager and section a painter may draw from; null when it may not.
const TsGeneralData* PaintableSection(TsCommonData& skinData, TsSkinManager*& manager) {
  // The manager is written back even when the section is not valid, so callers hold it whenever a
  // section is returned.
  manager = skinData.SkinManager();
  if (!manager || !manager->IsValidSkinIndex(skinData.SkinIndex)) return nullptr;
  return &manager->Skin()->Sections[static_cast<std::size_t>(skinData.SkinIndex)];
}

// The border is left out in the normal state of a mask drawn only when hot:
// draw-mode bit 1, whatever the other bits say (as the mask painter reads it).
const TsMaskData* BorderToDraw(const TsSkinManager& manager, std::int32_t borderIndex, std::int32_t state) {
  if (!manager.IsValidImgIndex(borderIndex)) return nullptr;
  const TsMaskData& mask = manager.Skin()->Masks[static_cast<std::size_t>(borderIndex)];
  // For example, DrawMode 3 gives no border in state 0 but the mask in state 1.
  return state == 0 && (mask.DrawMode & 2) != 0 ? nullptr : &mask;
}

void ShiftColours(const TsCommonData& skinData, TBitmap* bmp) {
  // Each shift rewrites the whole bitmap in place; a zero offset skips that pass.
  if (skinData.HUEOffset() != 0) paint::AdjustBitmapHue(paint::ViewOf(bmp), skinData.HUEOffset());
  if (skinData.Saturation() != 0) paint::AdjustBitmapSaturation(paint::ViewOf(bmp), skinData.Saturation());
}

}  // namespace

TColor CustomColorOf(const TsCommonData& skinData) {
  if (!skinData.CustomColor()) return kSkinKeyColor;
  // The provider form's colour wins over the owner's own.
  if (TWinControl* form = skinData.ProviderForm()) return ColorToRGB(form->Color());
  if (TControl* owner = skinData.OwnerControl()) return ColorToRGB(owner->Color());
  return kSkinKeyColor;
}

void PaintSkinDataBackground(TsCommonData& skinData, const TacCacheInfo& ci, std::int32_t state, const TRect& r,
                             const TPoint& offset, TBitmap* bmp) {
  TsSkinManager* manager = nullptr;
  const TsGeneralData* section = PaintableSection(skinData, manager);
  if (!section) return;
  // The state is clamped here as well, since this is also called on its own.
  paint::PaintSectionBackground(skinData.SkinIndex, skinData.SkinSection(), ci, paint::ClampSectionState(*section, state),
                                r, offset, bmp, manager, paint::TStateTextures{skinData.Texture, skinData.HotTexture},
                                CustomColorOf(skinData));
}

void PaintSectionItem(TsCommonData& skinData, const TacCacheInfo& ci, bool /*filling*/, std::int32_t state,
                      const TRect& r, const TPoint& offset, TBitmap* itemBmp, bool updateCorners) {
  TsSkinManager* manager = nullptr;
  const TsGeneralData* section = PaintableSection(skinData, manager);
  if (!section || !paint::ItemRectFits(itemBmp, r)) return;
  state = paint::ClampSectionState(*section, state);
  PaintSkinDataBackground(skinData, ci, state, r, offset, itemBmp);
  // A shifted copy for the border; the background above used the unshifted info with the offset
  // passed apart.
  TacCacheInfo shifted = ci;
  shifted.X += offset.X;
  shifted.Y += offset.Y;
  // Corner images go before the border mask here, so the border lies over them.
  paint::PaintCornerImages(*manager, *section, state, r, itemBmp);
  if (const TsMaskData* border = BorderToDraw(*manager, skinData.BorderIndex, state)) {
    paint::PaintMaskRect(itemBmp, r, true, shifted, *border, state, updateCorners, nullptr);
    ShiftColours(skinData, itemBmp);
  } else if (section->Props[std::min(state, 1)].Transparency == 0) {
    ShiftColours(skinData, itemBmp);
  }
}

void PaintSectionItemOnParent(TsCommonData& skinData, TControl* parent, bool /*filling*/, std::int32_t state,
                              const TRect& r, const TPoint& offset, TBitmap* itemBmp, bool updateCorners) {
  TsSkinManager* manager = nullptr;
  const TsGeneralData* section = PaintableSection(skinData, manager);
  if (!section || !paint::ItemRectFits(itemBmp, r)) return;
  state = paint::ClampSectionState(*section, state);
  TacBGInfo bg;
  // Set before asking, so the parent reports its background without drawing it.
  bg.PleaseDraw = false;
  QueryControlBackground(bg, parent, false);
  TacCacheInfo ci;
  BgInfoToCacheInfo(bg, ci);
  PaintSkinDataBackground(skinData, ci, state, r, offset, itemBmp);
  // The offset is added only after the background has used the unmoved info.
  ci.X += offset.X;
  ci.Y += offset.Y;
  if (const TsMaskData* border = BorderToDraw(*manager, skinData.BorderIndex, state))
    paint::PaintMaskRect(itemBmp, r, true, ci, *border, state, updateCorners, nullptr);
  // Here the corner images come last, over the border.
  paint::PaintCornerImages(*manager, *section, state, r, itemBmp);
}

void PaintFocusFrame(TsCommonData& skinData, TBitmap* bmp, const TRect& r) {
  const TsMaskData* mask = skinData.FocusMask();
  if (!mask || !bmp || bmp->Empty() || r.Width() <= 0 || r.Height() <= 0 || !skinData.HasFocus()) return;
  // The focus frame is always painted in state 0, with a cache info made from the same bitmap at
  // (0,0).
  paint::PaintMaskRect(bmp, r, false, MakeCacheInfo(bmp, 0, 0), *mask, 0, false, skinData.SkinManager());
}

}  // namespace skin
