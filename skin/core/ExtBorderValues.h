#pragma once
// The skin's extended borders: how far the shadow and outer frame reach
// beyond a form (the margins) and the two pictures of them, read from the
// "EXBORDER" mask of "GLOBALINFO".
#include <memory>

#include "skin/core/SkinData.h"

namespace skin {

struct TsExtBorderMargins {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TsExtBorderMargins&) const = default;
};

// The shadow every skin without an "EXBORDER" mask gets: how far it reaches
// beyond a form.
inline constexpr int FallbackShadowMargin = 9;

// Gives a skin without an "EXBORDER" mask the drawn shadow (its
// DrawnShadow): a soft shadow of FallbackShadowMargin pixels, darker for the
// active form (the second frame) than for the inactive one (the first). Its
// border widths hold the skin's FORMOFFSET besides, as a skin's own mask does.
void AddFallbackExBorder(TsSkinModel& skin);

// The picture of the extended borders: the skin's "EXBORDER" mask, else the
// drawn shadow; null when there is neither.
const TsMaskData* ExtBorderMaskOf(const TsSkinModel& skin);

// Whether the extended border's picture carries the form's frame and title
// (BORDERMODE 1 with the skin's own mask): the drawn shadow carries neither.
bool PictureCarriesTitle(const TsSkinModel& skin);

// In the skin's other border mode (BORDERMODE not 0) all four are
// FORMOFFSET; else the mask's border widths less FORMOFFSET. The drawn
// shadow's are FallbackShadowMargin in either mode. Zero when the skin has
// neither.
TsExtBorderMargins ExtBorderMarginsOf(const TsSkinModel& skin);

// A 32-bit copy of the mask's first frame (inactive) or its second (active;
// the first again for a mask of one frame), fully transparent white made
// transparent black for a skin of version 7.6 or older. Null without a picture.
std::shared_ptr<bmp32::TCustomBitmap32> ExtBorderImageOf(const TsSkinModel& skin, bool active);

}  // namespace skin
