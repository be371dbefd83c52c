/*
 * Frame sizes divide a mask's rectangle by ImageCount or MaskType + 1, answering 0 for counts that
 * would divide by zero or less, and strip copies fill in counts a skin left at 0.
 */
#include "skin/core/MaskFrameSize.h"

#include "skin/core/IntRectUtils.h"

namespace skin {

int MaskFrameWidth(const TsMaskData& mask) {
  // Example: a rectangle 90 wide with ImageCount 3 gives frames 30 wide.
  return mask.ImageCount <= 0 ? 0 : RectWidth(mask.R, true) / mask.ImageCount;
}

int MaskFrameHeight(const TsMaskData& mask) {
  return mask.MaskType < 0 ? 0 : RectHeight(mask.R, true) / (mask.MaskType + 1);
}

int StripFrameWidth(const TsMaskData& mask) {
  return mask.Bmp ? static_cast<int>(mask.Bmp->Width()) / 3 : MaskFrameWidth(mask);
}

int StripFrameHeight(const TsMaskData& mask) {
  // Two rows: a bitmap 60 high gives 30.
  return mask.Bmp ? static_cast<int>(mask.Bmp->Height()) / 2 : MaskFrameHeight(mask);
}

TsMaskData AsCheckGlyphStrip(const TsMaskData& mask) {
  TsMaskData strip = mask;
  if (strip.ImageCount == 0) strip.ImageCount = 1;
  return strip;
}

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
