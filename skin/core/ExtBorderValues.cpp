#include "skin/core/ExtBorderValues.h"

#include <algorithm>
#include <cmath>

#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinImages.h"

namespace skin {

namespace {

const TsMaskData* OwnExBorderMask(const TsSkinModel& skin) {
  const int index = skin.ConstData.ExBorder;
  if (index < 0 || static_cast<std::size_t>(index) >= skin.Masks.size()) return nullptr;
  return &skin.Masks[static_cast<std::size_t>(index)];
}

}  // namespace

const TsMaskData* ExtBorderMaskOf(const TsSkinModel& skin) {
  if (const TsMaskData* own = OwnExBorderMask(skin)) return own;
  return skin.DrawnShadow.Bmp ? &skin.DrawnShadow : nullptr;
}

bool PictureCarriesTitle(const TsSkinModel& skin) {
  return skin.SkinData.BorderMode == 1 && OwnExBorderMask(skin) != nullptr;
}

void AddFallbackExBorder(TsSkinModel& skin) {
  if (OwnExBorderMask(skin)) {
    skin.DrawnShadow = TsMaskData{};
    return;
  }
  const int border = FallbackShadowMargin + std::max<int>(0, skin.SkinData.FormOffset);
  const int size = 2 * border + 2;  // the form's place: two pixels, stretched
  auto picture = std::make_shared<bmp32::TCustomBitmap32>();
  picture->SetSize(2 * size, size);
  for (int frame = 0; frame < 2; ++frame) {
    const double strength = frame == 0 ? 60.0 : 100.0;  // inactive, active
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Distance outside the form's window, whose edge lies the shadow's
        // reach inside the picture (FORMOFFSET of it under the form's frame).
        const int inner = FallbackShadowMargin;
        const int dx = std::max({inner - x, x - (size - 1 - inner), 0});
        const int dy = std::max({inner - y, y - (size - 1 - inner), 0});
        const double d = std::min(1.0, std::sqrt(double(dx * dx + dy * dy)) / (FallbackShadowMargin + 1));
        const bool under = dx == 0 && dy == 0;
        const auto alpha = static_cast<std::uint32_t>(under ? 0 : std::lround(strength * (1 - d) * (1 - d)));
        picture->SetPixel(frame * size + x, y, alpha << 24);
      }
  }
  TsMaskData mask;
  mask.Bmp = picture;
  mask.ClassName = L"GLOBALINFO";
  mask.PropertyName = L"EXBORDER";
  mask.R = TRect{0, 0, 2 * size, size};
  mask.ImageCount = 2;
  mask.DrawMode = 1;
  mask.WL = mask.WT = mask.WR = mask.WB = static_cast<std::int16_t>(border);
  skin.DrawnShadow = std::move(mask);
}

TsExtBorderMargins ExtBorderMarginsOf(const TsSkinModel& skin) {
  const TsMaskData* mask = ExtBorderMaskOf(skin);
  if (!mask) return {};
  // The drawn shadow reaches its own width beyond the form in either mode:
  // its picture holds no frame or title to lay over the form.
  if (mask == &skin.DrawnShadow) return {FallbackShadowMargin, FallbackShadowMargin, FallbackShadowMargin, FallbackShadowMargin};
  const int offset = skin.SkinData.FormOffset;
  if (skin.SkinData.BorderMode != 0) return {offset, offset, offset, offset};
  // A picture reaches no less than nothing beyond the form, and no further
  // than a frame may be: border widths of -999 or 9999 gave a frame that
  // could not paint.
  const auto reach = [offset](int width) { return std::clamp(width - offset, 0, MaxFrameSize); };
  return {reach(mask->WL), reach(mask->WT), reach(mask->WR), reach(mask->WB)};
}

std::shared_ptr<bmp32::TCustomBitmap32> ExtBorderImageOf(const TsSkinModel& skin, bool active) {
  const TsMaskData* mask = ExtBorderMaskOf(skin);
  if (!mask) return nullptr;
  const bmp32::TCustomBitmap32* source = mask->Bmp ? mask->Bmp.get() : skin.MasterBitmap.get();
  if (!source) return nullptr;
  const std::int64_t width = MaskFrameWidth(*mask), height = MaskFrameHeight(*mask);
  const std::int64_t frame = active && mask->ImageCount != 1 ? 1 : 0;
  // The frame as the skin describes it, cut to its bitmap: a skin's numbers
  // may place it partly or wholly outside, and the picture is only as large
  // as what the bitmap holds of it.
  const std::int64_t left = std::max<std::int64_t>(std::int64_t{mask->R.Left} + frame * width, 0);
  const std::int64_t top = std::max<std::int64_t>(mask->R.Top, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{mask->R.Left} + (frame + 1) * width, source->Width());
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{mask->R.Top} + height, source->Height());
  if (right <= left || bottom <= top) return nullptr;
  auto image = std::make_shared<bmp32::TCustomBitmap32>();
  image->SetSize(static_cast<int>(right - left), static_cast<int>(bottom - top));
  for (std::int64_t y = top; y < bottom; ++y)
    std::copy(source->ScanLine(static_cast<int>(y)) + left, source->ScanLine(static_cast<int>(y)) + right,
              image->ScanLine(static_cast<int>(y - top)));
  // Skins up to version 7.6 drew the see-through part of their shadow
  // white, which would show as white on a layered window.
  if (skin.SkinData.Version <= 7.6) ClearTransparentWhite(*image);
  return image;
}

}  // namespace skin
