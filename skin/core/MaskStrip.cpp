/*
 * Gives a border mask with its own bitmap and no ImageCount three frames of MaskType 1 spanning
 * that bitmap.
 */
#include "skin/core/MaskStrip.h"

namespace skin {

TsMaskData AsFrameStrip(const TsMaskData& mask) {
  TsMaskData strip = mask;
  if (strip.ImageCount == 0 && strip.Bmp) {
    strip.ImageCount = 3;
    strip.MaskType = 1;
    strip.R = TRect{0, 0, strip.Bmp->Width(), strip.Bmp->Height()};
  }
  return strip;
}

}  // namespace skin
