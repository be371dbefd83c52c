/*
 * Connects the bitmap-based painting calls to the pixel-view painters. Each wrapper turns its
 * bitmaps into views with ViewOf and its cache info with CacheViewOf, then calls the overload of
 * the same name, dropping the parameters left unnamed. The section painters also receive a skin,
 * taken from the given manager or else the default one. They also receive fills in which triangle
 * gradients are drawn by the platform into a bitmap rather than straight into the view.
 */
#include "skin/paint/MaskPaint_Gdi.h"

#include <cstring>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "skin/core/IntRectUtils.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/Gradient.h"
#include "skin/paint/Gradient_Gdi.h"
#include "skin/paint/MaskCopy32.h"
#include "skin/paint/MaskGlyph.h"
#include "skin/paint/MaskRect.h"
#include "skin/paint/MaskStretch.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/SectionPaint32.h"

namespace skin::paint {

namespace {

// A null manager falls back to the default manager; if there is none either, the section painters
// get a null skin.
const TsSkinModel* SkinOf(TsSkinManager* manager) {
  if (manager == nullptr) manager = TsSkinManager::DefaultManager();
  return manager != nullptr ? manager->Skin() : nullptr;
}

// The system draws triangles only into a bitmap: straight into Bmp, or, for
// a layer of Bmp's background (a gradient mixed over a texture), into a
// scratch bitmap whose pixels then go to the layer.
void PaintTriangles(classlib::TBitmap* bmp, const TPixelView& view, const TRect& r, const TsGradientArray& steps) {
  // A view sharing the bitmap's bits is the bitmap itself, so the platform can draw into it
  // directly.
  if (view.Bits == ViewOf(bmp).Bits) {
    PaintGradient(bmp, r, steps);
    return;
  }
  // Only the part of r inside the view is drawn, and the scratch bitmap has that size. For
  // example, r = {-10, 0, 50, 20} in a 40-wide view gives a 40 x 20 scratch whose rows land from
  // column 0.
  const TRect c = RectIntersection(r, TRect{0, 0, view.Width, view.Height});
  if (c.IsEmpty() || !view.Is32()) return;
  // The unique_ptr frees the scratch bitmap when the function returns.
  const std::unique_ptr<classlib::TBitmap> scratch(NewBitmap32(c.Width(), c.Height()));
  PaintGradient(scratch.get(), TRect{0, 0, c.Width(), c.Height()}, steps);
  const TPixelView drawn = ViewOf(scratch.get());
  // Rows are copied one by one through Row32: c.Width() 32-bit pixels of 4 bytes each, starting at
  // column c.Left.
  for (std::int32_t y = 0; y < c.Height(); ++y)
    std::memcpy(view.Row32(c.Top + y) + c.Left, drawn.Row32(y), static_cast<std::size_t>(c.Width()) * 4);
}

// The skin's fills, with the triangle gradient drawn by the system.
TSectionFills FillsFor(classlib::TBitmap* bmp) {
  // Only the gradient painter is replaced. The lambda holds bmp, so these fills stay usable only
  // while that bitmap lives.
  TSectionFills fills = StandardSectionFills();
  fills.PaintGradient = [bmp](const TPixelView& view, const TRect& r, const TsGradientArray& steps) {
    // Triangle gradients take the bitmap path; every other gradient mode is painted into the view
    // directly.
    if (GradientMode(steps) == gmTriangles)
      PaintTriangles(bmp, view, r, steps);
    else
      PaintGradient(view, r, steps);
  };
  return fills;
}

}  // namespace

// The filling flag and the manager are ignored here; updateCorners is passed on.
void PaintMaskRect(classlib::TBitmap* bmp, const TRect& r, bool /*filling*/, const TacCacheInfo& ci,
                   const TsMaskData& mask, std::int32_t state, bool updateCorners, TsSkinManager* /*skinManager*/) {
  PaintMaskRect(ViewOf(bmp), r, CacheViewOf(ci), mask, state, updateCorners);
}

void StretchByMask(std::int32_t dstX, std::int32_t dstY, std::int32_t dstW, std::int32_t dstH, std::int32_t srcX,
                   std::int32_t srcY, std::int32_t srcW, std::int32_t srcH, classlib::TBitmap* dst,
                   classlib::TBitmap* src, std::int32_t maskOffset, bool centre) {
  StretchByMask(dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, ViewOf(dst), ViewOf(src), maskOffset, centre);
}

void PaintMaskGlyph(classlib::TBitmap* bmp, const TPoint& pos, std::int32_t state, std::int32_t mode,
                    const TsMaskData& mask, const TacCacheInfo& ci) {
  PaintMaskGlyph(ViewOf(bmp), pos, state, mode, mask, CacheViewOf(ci));
}

void CopyGlyphByMask(const TRect& dstRect, const TRect& srcRect, classlib::TBitmap* dst, classlib::TBitmap* src,
                     TColor transColor, std::int32_t mode, const TsMaskData& mask) {
  CopyGlyphByMask(dstRect, srcRect, ViewOf(dst), ViewOf(src), transColor, mode, mask);
}

void PaintSectionItem32(std::int32_t sectionIndex, bool /*filling*/, std::int32_t state, const TRect& r,
                        const TPoint& /*offset*/, classlib::TBitmap* bmp, TsSkinManager* skinManager) {
  // FillsFor is built on each call, so triangle gradients in the section reach this bmp.
  PaintSectionItem32(sectionIndex, state, r, ViewOf(bmp), SkinOf(skinManager), FillsFor(bmp));
}

void PaintSectionBackground32(std::int32_t sectionIndex, std::int32_t state, const TRect& r, const TPoint& /*offset*/,
                              classlib::TBitmap* bmp, TsSkinManager* skinManager, std::int32_t /*reserved1*/,
                              std::int32_t /*reserved2*/, TColor customColor) {
  PaintSectionBackground32(sectionIndex, state, r, ViewOf(bmp), SkinOf(skinManager), customColor, FillsFor(bmp));
}

void PaintMaskRect32(classlib::TBitmap* bmp, const TRect& r, bool /*filling*/, const TacCacheInfo& ci,
                     const TsMaskData& mask, std::int32_t state, TsSkinManager* /*skinManager*/) {
  PaintMaskRect32(ViewOf(bmp), r, CacheViewOf(ci), mask, state);
}

void CopyByMask32(const TRect& dstRect, const TRect& srcRect, classlib::TBitmap* dst, classlib::TBitmap* src,
                  const TacCacheInfo& ci, const TsMaskData& mask) {
  CopyByMask32(dstRect, srcRect, ViewOf(dst), ViewOf(src), CacheViewOf(ci), mask);
}

void StretchByMask32(std::int32_t dstX, std::int32_t dstY, std::int32_t dstW, std::int32_t dstH, std::int32_t srcX,
                     std::int32_t srcY, std::int32_t srcW, std::int32_t srcH, classlib::TBitmap* dst,
                     classlib::TBitmap* src, std::int32_t maskOffset, bool centre) {
  StretchByMask32(dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, ViewOf(dst), ViewOf(src), maskOffset, centre);
}

}  // namespace skin::paint
