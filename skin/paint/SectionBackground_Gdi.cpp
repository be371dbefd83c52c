#include "skin/paint/SectionBackground_Gdi.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/Gradient_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/TextureTiles.h"
#include "skin/paint/TextureTiles_Gdi.h"

namespace skin::paint {

using classlib::TBitmap;

namespace {

// What one state of a section paints with.
struct TFill {
  TColor Color = 0;
  std::int32_t Transparency = 0;
  std::int32_t ImagePercent = 0;
  std::int32_t GradientPercent = 0;
  const TsGradientArray* Steps = nullptr;
  std::int32_t Texture = -1;  // mask index, or pattern index with UsePattern
  bool UsePattern = false;
  bool Small = false;  // the small-item painter's rules
};

bool HasSteps(const TFill& f) { return f.Steps != nullptr && !f.Steps->empty(); }

const TsMaskData* MaskAt(const TsSkinManager& manager, std::int32_t index) {
  const TsSkinModel* skin = manager.Skin();
  if (!skin || index < 0 || static_cast<std::size_t>(index) >= skin->Masks.size()) return nullptr;
  return &skin->Masks[static_cast<std::size_t>(index)];
}

const TsPatternData* PatternAt(const TsSkinManager& manager, std::int32_t index) {
  const TsSkinModel* skin = manager.Skin();
  if (!skin || index < 0 || static_cast<std::size_t>(index) >= skin->Patterns.size()) return nullptr;
  return &skin->Patterns[static_cast<std::size_t>(index)];
}

const bmp32::TCustomBitmap32* MasterOf(const TsSkinManager& manager) {
  return manager.Skin() ? manager.Skin()->MasterBitmap.get() : nullptr;
}

// 0xFF00FF is "no colour": it never mixes into a background.
bool IsNoColor(TColor c) { return c == kSkinKeyColor; }

void FillColor(TBitmap* bmp, const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  if (bmp->PixelFormat() == classlib::pf32bit)
    FillRect32(bmp, r, color, 255);
  else
    FillRectColor(bmp->Canvas()->Handle(), r, color);
}

bool ParentReady(const TacCacheInfo& ci) { return ci.Ready && ci.Bmp != nullptr; }

// The parent image behind R, when it is not the bitmap being painted.
void CopyParent(TBitmap* bmp, const TRect& r, const TacCacheInfo& ci, const TPoint& offset) {
  if (ci.Bmp == bmp) return;
  BitBlt(bmp->Canvas()->Handle(), r.Left, r.Top, r.Width(), r.Height(), ci.Bmp->Canvas()->Handle(),
         ci.X + offset.X, ci.Y + offset.Y, SRCCOPY);
}

// The parent behind pixel (x, y) of a face painted at Origin is the one
// CopyParent puts there: CI's image at (CI.X + Offset.X + x - Origin.X, ...).
TacCacheInfo ParentFor(const TacCacheInfo& ci, const TPoint& offset, const TPoint& origin) {
  TacCacheInfo shifted = ci;
  shifted.X += offset.X - origin.X;
  shifted.Y += offset.Y - origin.Y;
  return shifted;
}

// The texture's mask when it has a mask image below its picture (not a
// pattern); null otherwise.
const TsMaskData* MaskedTexture(const TsSkinManager& manager, const TFill& f) {
  if (f.UsePattern && !f.Small) return nullptr;
  const TsMaskData* mask = MaskAt(manager, f.Texture);
  return mask && mask->MaskType != 0 ? mask : nullptr;
}

// The texture over Q; returns whether one was drawn. A texture with a mask
// image of its own is laid over what Q holds, its gaps showing that (and, in
// mode 10, its strips showing the parent from CI); a texture with a bitmap of
// its own and no mask image is tiled whole at the bitmap's size, whatever its
// mode; whatever a plain tiler leaves uncovered takes the colour.
bool PaintTexture(const TsSkinManager& manager, const TFill& f, const TacCacheInfo& ci, TBitmap* b, const TRect& q) {
  TRect rest = q;
  bool painted = false;
  if (f.UsePattern && !f.Small) {
    if (const TsPatternData* pattern = PatternAt(manager, f.Texture)) {
      TileTexture(b, rest, pattern->Img.get(), TsMaskData{}, 0, MasterOf(manager));
      painted = true;
    }
  } else if (const TsMaskData* mask = MaskAt(manager, f.Texture)) {
    const auto mode = static_cast<std::uint8_t>(mask->DrawMode);
    if (mask->MaskType != 0)
      TileMaskedTexture(b, rest, ci, *mask, mode);
    else
      TileTexture(b, rest, mask->Bmp.get(), *mask, mode, MasterOf(manager));
    painted = true;
  }
  if (rest.Left != NothingLeft.Left || rest.Top != NothingLeft.Top || rest.Right != NothingLeft.Right ||
      rest.Bottom != NothingLeft.Bottom)
    FillColor(b, rest, f.Color);
  return painted;
}

// The face without the parent: CI is the parent as seen from B (for the
// gaps of a mode-10 texture and the colour of a see-through face).
void PaintOpaque(const TsSkinManager& manager, const TFill& f, const TacCacheInfo& ci, TBitmap* b, const TRect& q) {
  const std::int32_t ip = f.ImagePercent, gp = f.GradientPercent;
  const TsMaskData* mask = f.UsePattern ? nullptr : MaskAt(manager, f.Texture);
  // The one-pass mix reads the texture's rectangle as it is: a texture with
  // a mask image below it (and key pixels in it) is tiled first instead.
  if (!f.Small && ip + gp == 100 && gp > 0 && gp < 100 && mask && mask->DrawMode == 0 && mask->MaskType == 0 &&
      HasSteps(f) && (*f.Steps)[0].Mode < 2) {
    const bmp32::TCustomBitmap32* src = mask->Bmp ? mask->Bmp.get() : MasterOf(manager);
    PaintGradientBlended(b, q, *f.Steps, 255, ip * 255 / 100, mask->R, src);
    return;
  }
  // A face is its colour where a masked texture is clear or leaves rows
  // out: a top-level face has no parent to show there, and a control's face
  // must not show what its bitmap held before.
  if (ip > 0 && MaskedTexture(manager, f)) FillColor(b, q, f.Color);
  const bool textured = ip > 0 && PaintTexture(manager, f, ci, b, q);
  if (gp > 0) {
    if (textured) {
      const std::unique_ptr<TBitmap> g(NewBitmap32(q.Width(), q.Height()));
      const TRect whole{0, 0, q.Width(), q.Height()};
      if (HasSteps(f))
        PaintGradient(g.get(), whole, *f.Steps);
      else
        FillColor(g.get(), whole, f.Color);
      BlendRect256(b, g.get(), static_cast<std::uint8_t>(std::clamp(ip * 255 / 100, 0, 255)),
                   TPoint{q.Left, q.Top}, whole);
    } else if (HasSteps(f)) {
      PaintGradient(b, q, *f.Steps);
    } else {
      FillColor(b, q, f.Color);
    }
  }
  const std::int32_t s = ip + gp;
  if (s >= 1 && s <= 99) {
    BlendColorRect(b, TRect{q.Left, q.Top, q.Right - 1, q.Bottom - 1}, s, f.Color);
    return;
  }
  if (f.Small) {
    if (s == 100) return;
    const bool parentColour = !ci.Ready && f.Transparency == 100 && !IsNoColor(ci.FillColor);
    FillColor(b, q, parentColour ? ci.FillColor : f.Color);
    return;
  }
  if (s != 0) return;
  if (!ci.Ready && f.Transparency != 0 && f.Transparency != 100 && !IsNoColor(ci.FillColor))
    FillColor(b, q, MixColors(f.Color, ci.FillColor, f.Transparency / 100.0));
  else
    FillColor(b, q, f.Color);
}

// The opaque face in a bitmap of its own, laid over the parent by Alpha
// (the parent's share of 256).
void BlendOverParent(const TsSkinManager& manager, const TFill& f, const TacCacheInfo& ci, TBitmap* bmp,
                     const TRect& r, const TPoint& offset, std::uint8_t alpha) {
  const std::unique_ptr<TBitmap> face(NewBitmap32(r.Width(), r.Height()));
  const TRect whole{0, 0, r.Width(), r.Height()};
  PaintOpaque(manager, f, ParentFor(ci, offset, TPoint{0, 0}), face.get(), whole);
  if (ParentReady(ci))
    CopyParent(bmp, r, ci, offset);
  else if (!IsNoColor(ci.FillColor))
    FillColor(bmp, r, ci.FillColor);
  BlendRect256(bmp, face.get(), alpha, TPoint{r.Left, r.Top}, whole);
}

TFill StateFill(const TsGeneralData& section, std::int32_t state) {
  const TsGenState& s = section.Props[state == 0 ? 0 : 1];
  TFill f;
  f.Color = s.Color;
  f.Transparency = s.Transparency;
  // A face the parent shows through wholly has no texture or gradient.
  if (f.Transparency == 100) return f;
  f.ImagePercent = s.ImagePercent;
  f.GradientPercent = s.GradientPercent;
  if (f.GradientPercent != 0) f.Steps = &s.GradientArray;
  return f;
}

// The texture of a state, looked up by name where the caller gave none. One
// given by index (the caller's, or the section's in the normal state) fills
// the face only when it has no mask image of its own: such a texture reaches
// a face given by index only laid on over a normal face (below).
void FindTexture(const TsSkinManager& manager, std::int32_t sectionIndex, const std::wstring& sectionName,
                 std::int32_t state, TStateTextures& textures, TFill& f) {
  const wchar_t* name = state == 0 ? L"PATTERN" : L"HOTPATTERN";
  std::int32_t t = state == 0 ? textures.Normal : textures.Hot;
  if (state == 0 && t < 0) t = textures.Normal = manager.Skin()->Sections[sectionIndex].Props[0].TextureIndex;
  const bool lookUp = state == 0 ? t < 0 : t == -1;
  if (!lookUp) {
    const TsMaskData* mask = MaskAt(manager, t);
    f.Texture = mask && mask->MaskType == 0 ? t : -1;
  } else {
    f.Texture = manager.GetMaskIndex(sectionIndex, sectionName, name);
  }
  if (!manager.IsValidImgIndex(f.Texture)) {
    f.Texture = manager.GetPatternIndex(sectionIndex, sectionName, name);
    f.UsePattern = f.Texture > -1;
  }
}

// Texture T, when it has a mask image and mode 10, over whatever was painted
// at full strength, its strips showing the parent.
void LayOnMaskedTexture(const TsSkinManager& manager, std::int32_t t, const TacCacheInfo& ci, const TRect& r,
                        const TPoint& offset, TBitmap* bmp) {
  const TsMaskData* mask = MaskAt(manager, t);
  if (!mask || mask->MaskType <= 0 || mask->DrawMode != 10) return;
  TRect rest = r;
  TileMaskedTexture(bmp, rest, ParentFor(ci, offset, TPoint{r.Left, r.Top}), *mask, 10);
}

}  // namespace

std::int32_t ClampSectionState(const TsGeneralData& section, std::int32_t state) {
  return std::clamp(state, 0, std::max(section.States - 1, 0));
}

void PaintSectionBackground(std::int32_t sectionIndex, const std::wstring& sectionName, const TacCacheInfo& ci,
                            std::int32_t state, const TRect& r, const TPoint& offset, TBitmap* bmp,
                            TsSkinManager* skinManager, TStateTextures textures, TColor customColor) {
  TsSkinManager* manager = skinManager ? skinManager : TsSkinManager::DefaultManager();
  if (!manager || !bmp || !manager->IsValidSkinIndex(sectionIndex) || r.IsEmpty()) return;
  const TsGeneralData& section = manager->Skin()->Sections[static_cast<std::size_t>(sectionIndex)];
  state = ClampSectionState(section, state);
  TFill f;
  if (!IsNoColor(customColor)) {
    f.Color = customColor;
  } else {
    f = StateFill(section, state);
    if (f.ImagePercent > 0) FindTexture(*manager, sectionIndex, sectionName, state, textures, f);
  }
  // A ready record without an image counts as no parent at all.
  TacCacheInfo parent = ci;
  if (parent.Ready && !parent.Bmp) parent.Ready = false;
  const TacCacheInfo seen = ParentFor(parent, offset, TPoint{r.Left, r.Top});
  if (!parent.Ready && IsNoColor(parent.FillColor)) {
    PaintOpaque(*manager, f, seen, bmp, r);
  } else if (f.Transparency == 0) {
    PaintOpaque(*manager, f, seen, bmp, r);
  } else if (f.Transparency == 100) {
    if (parent.Ready)
      CopyParent(bmp, r, parent, offset);
    else
      FillColor(bmp, r, parent.FillColor);
  } else if (parent.Ready || f.ImagePercent + f.GradientPercent != 0) {
    BlendOverParent(*manager, f, parent, bmp, r, offset, PercentToByteWeight(f.Transparency));
  } else {
    FillColor(bmp, r, MixColors(parent.FillColor, f.Color, f.Transparency / 100.0));
  }
  // A normal face lays the mode-10 masked texture it was given (the hot one
  // when it has no normal one) over the finished face at full strength, not
  // faded with a see-through face, and also where it read none: a custom
  // colour, a face the parent shows through wholly.
  if (state == 0)
    LayOnMaskedTexture(*manager, textures.Normal != -1 ? textures.Normal : textures.Hot, ci, r, offset, bmp);
}

void PaintSmallItemBackground(std::int32_t sectionIndex, TStateTextures textures, const TacCacheInfo& ci,
                              std::int32_t state, const TRect& r, const TPoint& offset, TBitmap* bmp,
                              TsSkinManager* skinManager) {
  if (!TsSkinManager::DefaultManager() || !bmp || r.IsEmpty()) return;
  TsSkinManager* manager = skinManager ? skinManager : TsSkinManager::DefaultManager();
  if (!manager->IsValidSkinIndex(sectionIndex)) return;
  TFill f = StateFill(manager->Skin()->Sections[static_cast<std::size_t>(sectionIndex)], state);
  f.Small = true;
  f.Texture = state == 0 ? textures.Normal : textures.Hot;
  TacCacheInfo parent = ci;
  if (parent.Ready && !parent.Bmp) parent.Ready = false;
  if (parent.Ready && f.Transparency == 100)
    CopyParent(bmp, r, parent, offset);
  else if (!parent.Ready || f.Transparency == 0)
    PaintOpaque(*manager, f, ParentFor(parent, offset, TPoint{r.Left, r.Top}), bmp, r);
  else if (f.Transparency > 0)
    BlendOverParent(*manager, f, parent, bmp, r, offset,
                    static_cast<std::uint8_t>(std::min(f.Transparency * 255 / 100, 255)));
}

}  // namespace skin::paint
