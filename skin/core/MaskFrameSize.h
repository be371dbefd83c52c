#pragma once
// The size of one frame of a mask strip. A skin keeps its numbers as it
// gives them (an ImageCount of 0, a MaskType of -1, a rectangle turned
// inside out), so these are the only place that divides by a mask's
// ImageCount or MaskType + 1, and they never answer a negative size.
#include "skin/core/SkinData.h"

namespace skin {

// The rectangle's width div ImageCount: the whole width for one frame, 0 for
// a strip of no frames (ImageCount 0 or below).
int MaskFrameWidth(const TsMaskData& mask);
// The height of a frame's image, its mask rows not counted: the rectangle's
// height for MaskType 0, height div (MaskType + 1) above it, 0 for MaskType
// -1 (and below).
int MaskFrameHeight(const TsMaskData& mask);

// A mask with an image of its own taken as the usual strip of three states
// over two rows (the image's width div 3, height div 2); any other mask by its
// frame. Check-box and button glyphs, scroll buttons, the small buttons of a
// maximized MDI child and a dialog's title buttons are measured so.
int StripFrameWidth(const TsMaskData& mask);
int StripFrameHeight(const TsMaskData& mask);

// A check box or radio glyph as it is measured and drawn: a mask whose
// ImageCount the skin leaves at 0 is one frame, the whole strip; any other
// mask as it stands.
TsMaskData AsCheckGlyphStrip(const TsMaskData& mask);

// A border mask as its frames are cut from it: one given as an image of its
// own without an ImageCount is three images of MaskType 1 over the whole
// bitmap; any other mask as it stands.
TsMaskData AsFrameStrip(const TsMaskData& mask);

}  // namespace skin
