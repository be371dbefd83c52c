#pragma once
// The skin's extended-border picture in a whole-window image, as forms and
// dialogs with a border window compose it: laid over the image as nine
// pieces, and seen through the form frame's cut corners.
#include "classlib/graphics/Bitmap.h"
#include "skin/core/SkinTypes.h"

namespace skin {

class TsSkinManager;
struct TsMaskData;

// Lays the manager's extended-border picture of the state over the whole
// target as nine pieces (sides as the mask's draw mode says, no centre),
// with the mask's border widths, or TopMargin rows for the top band when
// it is not negative. Nothing without the picture.
void PaintExtBorderPicture(classlib::TBitmap* target, const TsSkinManager* manager, bool active, int topMargin = -1);

// Where the frame's border mask has the key colour in its four corners,
// the cache takes the picture's pixels (the shadow shows round the frame's
// rounded corners). Frame is the form's rectangle in both images.
void RefillFrameCorners(classlib::TBitmap* cache, classlib::TBitmap* picture, const TRect& frame,
                        const TsMaskData* mask);

}  // namespace skin
