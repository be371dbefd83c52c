#pragma once
// A border mask as its frames are cut from it.
#include "skin/core/SkinData.h"

namespace skin {

// One given as an image of its own without an ImageCount is three images of
// MaskType 1 over the whole bitmap; any other mask as it stands.
TsMaskData AsFrameStrip(const TsMaskData& mask);

}  // namespace skin
