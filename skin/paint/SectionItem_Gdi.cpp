/*
 * Paints a skin section as an item face into a bitmap or a device context: the background first,
 * then the section's four corner images, then a border mask, so each later layer lies over the
 * earlier ones. PaintSectionItemByIndex is the core path. PaintSectionItemToDC runs it on a
 * temporary bitmap and copies the result out. PaintSectionItemByName finds the index by name and
 * can first copy the surface beneath from a source context to serve as the parent image.
 * PaintSmallItem keeps the same order, with the small-item background and a mask chosen by the
 * caller. The entries use the default manager when given none, and return early without a manager
 * or with an invalid section.
 */
#include "skin/paint/SectionItem_Gdi.h"

#include <algorithm>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin::paint {

using classlib::TBitmap;

namespace {

// Indexes the skin's mask list without a bounds check: each caller here checks the index with
// IsValidImgIndex first.
const TsMaskData& MaskOf(const TsSkinManager& manager, std::int32_t index) {
  return manager.Skin()->Masks[static_cast<std::size_t>(index)];
}

}  // namespace

// Right and Bottom are exclusive edges, so they may equal the bitmap's width and height; for
// example, {0, 0, 40, 20} fits a 40 x 20 bitmap. A null bitmap never fits.
bool ItemRectFits(const TBitmap* bmp, const TRect& r) {
  return bmp != nullptr && r.Left >= 0 && r.Top >= 0 && r.Right <= bmp->Width() && r.Bottom <= bmp->Height();
}

void PaintCornerImages(const TsSkinManager& manager, const TsGeneralData& section, std::int32_t state,
                       const TRect& r, TBitmap* bmp) {
  // The glyphs take the bitmap itself at (0, 0) as their parent image, so their transparent pixels
  // show the background already painted beneath them.
  const TacCacheInfo own = MakeCacheInfo(bmp, 0, 0);
  const auto paint = [&](std::int32_t index, bool right, bool bottom) {
    if (!manager.IsValidImgIndex(index)) return;
    const TsMaskData& mask = MaskOf(manager, index);
    // Right and bottom corners are aligned by the mask's frame size: with r = {0, 0, 40, 20} and a
    // frame 8 wide, the top-right image starts at x = 32.
    const TPoint pos{right ? r.Right - MaskFrameWidth(mask) : r.Left, bottom ? r.Bottom - MaskFrameHeight(mask) : r.Top};
    PaintMaskGlyph(bmp, pos, state, 1, mask, own);
  };
  paint(section.ImgTopLeft, false, false);
  paint(section.ImgTopRight, true, false);
  paint(section.ImgBottomLeft, false, true);
  paint(section.ImgBottomRight, true, true);
}

void PaintSectionItemByIndex(std::int32_t sectionIndex, const std::wstring& sectionName, const TacCacheInfo& ci,
                             bool filling, std::int32_t state, const TRect& r, const TPoint& offset, TBitmap* itemBmp,
                             TsSkinManager* skinManager, TStateTextures textures) {
  if (!itemBmp || r.IsEmpty()) return;
  TsSkinManager* manager = skinManager ? skinManager : TsSkinManager::DefaultManager();
  if (!manager || !manager->IsValidSkinIndex(sectionIndex) || !ItemRectFits(itemBmp, r)) return;
  const TsGeneralData& section = manager->Skin()->Sections[static_cast<std::size_t>(sectionIndex)];
  // Clamped once here, so the background, the corners and the border all use the same state.
  state = ClampSectionState(section, state);
  // The key colour asks for no custom colour; corners and border follow so that they lie over this
  // background.
  PaintSectionBackground(sectionIndex, sectionName, ci, state, r, offset, itemBmp, manager, textures, kSkinKeyColor);
  PaintCornerImages(*manager, section, state, r, itemBmp);
  // The border reads its parent image at ci moved by offset, the same place the background reads
  // it.
  TacCacheInfo shifted = ci;
  shifted.X += offset.X;
  shifted.Y += offset.Y;
  if (manager->IsValidImgIndex(section.BorderIndex))
    PaintMaskRect(itemBmp, r, filling, shifted, MaskOf(*manager, section.BorderIndex), state, true, nullptr);
}

void PaintSectionItemToDC(std::int32_t sectionIndex, const std::wstring& sectionName, const TacCacheInfo& ci,
                          bool filling, std::int32_t state, const TRect& r, const TPoint& offset, HDC dc,
                          TsSkinManager* skinManager) {
  TsSkinManager* manager = skinManager ? skinManager : TsSkinManager::DefaultManager();
  // Only r's top-left and its non-empty size are checked here; its fit on dc is not.
  if (!manager || !manager->IsValidSkinIndex(sectionIndex) || r.Left < 0 || r.Top < 0 || r.Width() < 1 ||
      r.Height() < 1)
    return;
  const int saved = SaveDC(dc);
  // The face is painted into a bitmap of r's size at (0, 0), keeping offset for the parent image,
  // and then copied opaque to r on dc.
  const std::unique_ptr<TBitmap> face(NewBitmap32(r.Width(), r.Height()));
  PaintSectionItemByIndex(sectionIndex, sectionName, ci, filling, state, TRect{0, 0, r.Width(), r.Height()}, offset,
                          face.get(), manager, TStateTextures{});
  BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), face->Canvas()->Handle(), 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
}

std::int32_t PaintSectionItemByName(TBitmap* itemBmp, const std::wstring& sectionName,
                                    const std::wstring& fallbackName, std::int32_t state, TsSkinManager* skinManager,
                                    const TPoint& srcPos, TColor fillColor, HDC srcDC) {
  TsSkinManager* manager = skinManager ? skinManager : TsSkinManager::DefaultManager();
  if (!manager) return -1;
  std::wstring name = sectionName;
  std::int32_t index = manager->GetSkinIndex(name);
  // When sectionName is not found, fallbackName is tried, and on a match that name is the one
  // passed on to painting.
  if (!manager->IsValidSkinIndex(index)) {
    name = fallbackName;
    index = manager->GetSkinIndex(name);
  }
  if (!manager->IsValidSkinIndex(index)) return -1;
  // With no bitmap only the lookup is done: the returned index, or -1, tells whether either
  // section exists.
  if (!itemBmp) return index;
  TacCacheInfo ci;
  ci.FillColor = fillColor;
  // The area at srcPos of srcDC is copied into the bitmap, which then serves as its own parent
  // image, so transparent parts of the section show what lay beneath; without srcDC they show
  // fillColor.
  if (srcDC) {
    BitBlt(itemBmp->Canvas()->Handle(), 0, 0, itemBmp->Width(), itemBmp->Height(), srcDC, srcPos.X, srcPos.Y,
           SRCCOPY);
    ci.Bmp = itemBmp;
    ci.Ready = true;
  }
  // The section was found in Manager: it paints from there as well.
  PaintSectionItemByIndex(index, name, ci, true, state, TRect{0, 0, itemBmp->Width(), itemBmp->Height()},
                          TPoint{0, 0}, itemBmp, manager, TStateTextures{});
  return index;
}

void PaintSmallItem(std::int32_t sectionIndex, std::int32_t maskIndex, TStateTextures textures, TacCacheInfo& ci,
                    bool filling, std::int32_t state, const TRect& r, const TPoint& offset, TBitmap* itemBmp,
                    TsSkinManager* skinManager) {
  TsSkinManager* manager = skinManager ? skinManager : TsSkinManager::DefaultManager();
  if (!manager || !manager->IsValidSkinIndex(sectionIndex) || !ItemRectFits(itemBmp, r)) return;
  state = ClampSectionState(manager->Skin()->Sections[static_cast<std::size_t>(sectionIndex)], state);
  PaintSmallItemBackground(sectionIndex, textures, ci, state, r, offset, itemBmp, manager);
  // The background is painted even when maskIndex is invalid; only the mask is skipped.
  if (!manager->IsValidImgIndex(maskIndex)) return;
  TacCacheInfo shifted = ci;  // the caller's record stays as it came
  shifted.X += offset.X;
  shifted.Y += offset.Y;
  PaintMaskRect(itemBmp, r, filling, shifted, MaskOf(*manager, maskIndex), state, true, manager);
}

}  // namespace skin::paint
