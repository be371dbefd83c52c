/*
 * Finds the pixels a mask draws from: its own bitmap first, otherwise its manager's skin master
 * bitmap.
 */
#include "skin/paint/MaskSource.h"

#include "skin/manager/sSkinManager.h"

namespace skin::paint {

TPixelView MaskImageView(const TsMaskData& mask) {
  // Without a manager the result is empty, even when the mask has a bitmap of its own.
  if (mask.Manager != nullptr && mask.Bmp) return ViewOf(mask.Bmp.get());
  return MasterImageView(mask);
}

TPixelView MasterImageView(const TsMaskData& mask) {
  if (mask.Manager == nullptr) return {};
  const TsSkinModel* skin = mask.Manager->Skin();
  return skin != nullptr ? ViewOf(skin->MasterBitmap.get()) : TPixelView{};
}

}  // namespace skin::paint
