/*
 * Turns the class library's bitmap and cache info into a pixel view and a cache view, then runs
 * the view-level copy.
 */
#include "skin/paint/MaskCopyWithBg_Gdi.h"

#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"

namespace skin::paint {

void CopyByMaskWithBg(const TRect& dstRect, const TRect& srcRect, classlib::TBitmap* dst, const TacCacheInfo& ci,
                      const TsMaskData& mask) {
  CopyByMaskWithBg(dstRect, srcRect, ViewOf(dst), CacheViewOf(ci), mask);
}

}  // namespace skin::paint
