/*
 * Paints a button's glyph, taken either from its own bitmap or from an image list, into the skin
 * data's cache bitmap or onto a given canvas. PaintButtonGlyph fills a TButtonGlyphSource from a
 * TsBitBtn or a TsButton and hands it to PaintGlyphFrom. PaintGlyphFrom picks the grey colour and
 * the target, then uses PaintOwnGlyph when a glyph bitmap is set and PaintListImage otherwise.
 * PaintToolButtonGlyph places a toolbar item's image from the item's custom-draw state.
 * IsExcludedFormClass looks a class name up in a fixed sorted table.
 */
#include "skin/controls/ButtonGlyph.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "classlib/graphics/Colors.h"
#include "skin/controls/sAlphaImageList.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/core/CacheInfo.h"
#include "skin/paint/BitmapGlyph.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/PngGraphic_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// Fill for list images whose list has no background colour of its own; pixels still of this colour
// are keyed out when copied.
constexpr TColor kKey = 0xFF00FF;

// True when some pixel's alpha is at least Least.
bool AnyPixelWithAlpha(TBitmap& bmp, int least) {
  // Reads byte 3 of each 4-byte pixel, so the bitmap must be 32-bit; least 255 asks for a fully
  // opaque pixel, 1 for any non-zero alpha.
  for (int y = 0; y < bmp.Height(); ++y) {
    const std::uint8_t* row = bmp.ScanLine(y);
    for (int x = 0; x < bmp.Width(); ++x)
      if (row[x * 4 + 3] >= least) return true;
  }
  return false;
}

// Runs Work on a 32-bit copy of the canvas's area under the control (or
// on the cache itself when Canvas is the cache's).
template <class F>
void OnPixels(TBitmap* cache, TCanvas* canvas, int width, int height, F&& work) {
  if (!canvas) {
    work(cache);
    return;
  }
  // The area at the canvas origin is copied out, worked on and copied back, so the drawing lands
  // where the control sits on that canvas.
  std::unique_ptr<TBitmap> area(paint::NewBitmap32(width, height));
  BitBlt(area->Canvas()->Handle(), 0, 0, width, height, canvas->Handle(), 0, 0, SRCCOPY);
  work(area.get());
  BitBlt(canvas->Handle(), 0, 0, width, height, area->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void PaintOwnGlyph(const TButtonGlyphSource& s, TCanvas* canvas, TBitmap* cache, int width, int height,
                   TColor greyColor) {
  // A device bitmap made 32-bit, or the glyph of a disabled button, with no
  // opaque pixel is taken as opaque; so is any glyph whose alpha is 0
  // everywhere (it carries none). An enabled glyph's partial alpha stays.
  TBitmap glyph;
  glyph.Assign(s.Glyph);
  // Taken from the source before the copy is turned into a DIB, which changes its format.
  const bool device = s.Glyph->PixelFormat() == pfDevice;
  if (device) glyph.SetHandleType(bmDIB);
  // An enabled, non-device glyph whose highest alpha is 128 keeps its alpha; the same glyph
  // disabled has no pixel at 255 and becomes 24-bit.
  if (glyph.PixelFormat() == pf32bit &&
      (((device || !s.Enabled) && !AnyPixelWithAlpha(glyph, 255)) || !AnyPixelWithAlpha(glyph, 1)))
    glyph.SetPixelFormat(pf24bit);
  // A NumGlyphs of 0 or below counts as one frame.
  const int numGlyphs = std::max(1, s.NumGlyphs);
  if (glyph.PixelFormat() != pf32bit) {
    OnPixels(cache, canvas, width, height, [&](TBitmap* dst) {
      paint::PaintBitmapGlyph(&glyph, dst, s.R, s.Reflected ? 1 : 0, s.Down, s.Blend, s.State, s.DisabledGlyphKind,
                              s.Enabled, numGlyphs);
    });
    return;
  }
  const int frameWidth = s.R.Width();
  // The state is clamped to the last frame: state 3 with 2 glyphs gives frame 1, and with R 16
  // wide the source spans x 16 to 32.
  const int frame = std::min(s.State, numGlyphs - 1);
  const TRect src{frame * frameWidth, 0, frame * frameWidth + frameWidth, glyph.Height()};
  if (!canvas) {
    // The blend applies only in state 0.
    paint::CopyAlphaBitmap(s.R, src, cache, &glyph, EmptyCacheInfo, false, greyColor, s.State == 0 ? s.Blend : 0,
                           s.Reflected);
    return;
  }
  // Off the cache the frame is drawn by the library's PNG graphic, which
  // blends it by its alpha (and adds the mirror band); its transparency is
  // taken into the alpha and a grey picture is greyed beforehand.
  TPNGGraphic picture;
  picture.SetPixelFormat(pf32bit);
  // Clipped to what is left of the glyph past the frame's left edge, and never negative.
  picture.SetSize(std::max(0, std::min(frameWidth, glyph.Width() - src.Left)), glyph.Height());
  for (int y = 0; y < picture.Height(); ++y)
    std::copy_n(reinterpret_cast<const std::uint32_t*>(glyph.ScanLine(y)) + src.Left, picture.Width(),
                reinterpret_cast<std::uint32_t*>(picture.ScanLine(y)));
  picture.Reflected = s.Reflected;
  int blend = s.Blend;
  // A disabled glyph of the blended kind is made at least half transparent.
  if (!s.Enabled && (s.DisabledGlyphKind & paint::dgBlended)) blend = std::max(blend, 50);
  if (s.State == 0 && blend != 0) {
    const paint::TPixelView view = paint::ViewOf(&picture);
    for (int y = 0; y < view.Height; ++y)
      for (std::uint32_t& p : std::span(view.Row32(y), static_cast<std::size_t>(view.Width)))
        p = (p & 0xFFFFFFu) | ((p >> 24) * static_cast<std::uint32_t>(100 - blend) / 100) << 24;
  }
  if (greyColor != clNone) paint::GrayscaleBmp(paint::ViewOf(&picture));
  OnPixels(cache, canvas, width, height, [&](TBitmap* dst) { dst->Canvas()->Draw(s.R.Left, s.R.Top, &picture); });
}

void PaintListImage(const TButtonGlyphSource& s, TCanvas* canvas, TBitmap* cache, bool skinned, bool hot,
                    TColor greyColor) {
  const bool disabledBlend = !s.Enabled && (s.DisabledGlyphKind & paint::dgBlended);
  if (dynamic_cast<TsAlphaImageList*>(s.Images)) {
    // Takes the larger of the disabled blend (50) and the state-0 blend.
    const int transparency = std::max(disabledBlend ? 50 : 0, s.State == 0 ? s.Blend : 0);
    // A pressed button shows the frame after its state's frame.
    const int frame = s.State + (s.Down ? 1 : 0);
    // The bitmap path is used only when the control is skinned and the drawing goes into the
    // cache; otherwise the image is drawn on a device context, the canvas's or the cache's.
    if (skinned && !canvas)
      DrawImageToBitmap(s.Images, s.ImageIndex, cache, s.R.Left, s.R.Top, s.Reflected, s.NumGlyphs, frame, greyColor,
                        transparency);
    else
      DrawImageToDC(s.Images, s.ImageIndex, canvas ? canvas->Handle() : cache->Canvas()->Handle(), s.R.Left,
                    s.R.Top, s.Reflected, s.NumGlyphs, frame, greyColor, transparency);
    return;
  }
  // Any other list: its image over its background colour, that colour keyed.
  TColor fill = s.Images->BkColor();
  if (fill == clNone) fill = kKey;
  std::unique_ptr<TBitmap> image(paint::NewBitmap32(s.Images->Width(), s.Images->Height()));
  image->Canvas()->Brush()->SetColor(fill);
  image->Canvas()->FillRect(TRect{0, 0, image->Width(), image->Height()});
  // Pixels the image leaves uncovered keep the fill colour, which is what the copies below key on.
  ImageList_Draw(s.Images->Handle(), s.ImageIndex, image->Canvas()->Handle(), 0, 0, ILD_TRANSPARENT);
  const bool greyDisabled = !s.Enabled && (s.DisabledGlyphKind & paint::dgGrayed);
  const auto grey = [&] {
    // The pixel's blue and red bytes are swapped into TColor order: 0x00112233 becomes 0x332211.
    const std::uint32_t topLeft = paint::GetBmpPixel32(image.get(), 0, 0);
    paint::GrayscaleBmpTrans(paint::ViewOf(image.get()),
                             static_cast<TColor>(((topLeft & 0xFF) << 16) | (topLeft & 0xFF00) | ((topLeft >> 16) & 0xFF)));
  };
  // Unskinned or onto a canvas, the image is drawn with its fill as the transparent colour.
  if (!skinned || canvas) {
    if (greyDisabled) grey();
    TCanvas* target = canvas ? canvas : cache->Canvas();
    image->SetTransparentColor(fill);
    image->SetTransparent(true);
    target->Draw(s.R.Left, s.R.Top, image.get());
    return;
  }
  // Mixed or copied, the list's background stays out: a list with a
  // background colour of its own is keyed on that colour as well.
  const TRect whole{0, 0, image->Width(), image->Height()};
  const auto mixed = [&](double ratio) {
    paint::BlendTransRect(cache, s.R.Left, s.R.Top, fill, ratio, whole, image.get());
  };
  // A disabled image is greyed if its kind asks for it, then mixed at half or copied keyed.
  if (!s.Enabled) {
    if (greyDisabled) grey();
    if (s.DisabledGlyphKind & paint::dgBlended) mixed(0.5);
    else paint::CopyBmpWithKey(cache, image.get(), s.R.Left, fill, s.R.Top);
    return;
  }
  // Grayed and Blend act only while the control is not hot; a hot image is copied as it is.
  if (s.Grayed && !hot) grey();
  if (!hot && s.Blend > 0) mixed(s.Blend / 100.0);
  else paint::CopyBmpWithKey(cache, image.get(), s.R.Left, fill, s.R.Top);
}

}  // namespace

int ImageListCount(const TCustomImageList* list) { return list ? list->Count() : 0; }

void PaintGlyphFrom(const TButtonGlyphSource& s, TCanvas* canvas) {
  TsCommonData* skinData = s.SkinData;
  TControl* control = skinData ? skinData->OwnerControl() : nullptr;
  if (!skinData || !control) return;
  const bool skinned = skinData->Skinned(false);
  // Grey is wanted for a Grayed button in state 0, or for a disabled one whose kind includes grey.
  const bool greyWanted = (s.State == 0 && s.Grayed) || (!s.Enabled && (s.DisabledGlyphKind & paint::dgGrayed));
  TColor greyColor = clNone;
  if (greyWanted) {
    const TsGeneralData* section = skinData->Section();
    // The grey colour is the section's first colour when skinned, else the button face colour.
    greyColor = skinned && section ? section->Props[0].Color : ColorToRGB(clBtnFace);
  }
  TBitmap* cache = skinData->CacheBmp();
  // There is nowhere to draw without a canvas or a cache.
  if (!canvas && !cache) return;
  // A non-empty glyph bitmap takes precedence over the image list.
  if (s.Glyph && !s.Glyph->Empty()) {
    PaintOwnGlyph(s, canvas, cache, control->Width(), control->Height(), greyColor);
    return;
  }
  // The index is checked against the list's count; a null list counts as empty.
  if (s.Images && s.ImageIndex >= 0 && s.ImageIndex < ImageListCount(s.Images))
    PaintListImage(s, canvas, cache, skinned, skinData->IsHot(), greyColor);
}

void PaintButtonGlyph(TControl* control, TCanvas* canvas) {
  TButtonGlyphSource s;
  if (auto* bitBtn = dynamic_cast<TsBitBtn*>(control)) {
    s.Images = bitBtn->Images();
    s.Glyph = bitBtn->Glyph();
    s.ImageIndex = bitBtn->ImageIndex();
    s.SkinData = bitBtn->SkinData();
    s.R = bitBtn->GlyphRect();
    // Reduced modulo 128, then raised to at least 1: 130 gives 2, 128 gives 1.
    s.NumGlyphs = std::max(1, bitBtn->NumGlyphs() % 128);
    s.Enabled = bitBtn->Enabled();
    s.Blend = bitBtn->Blend();
    s.Down = bitBtn->Down();
    s.Grayed = bitBtn->Grayed();
    s.State = bitBtn->CurrentState();
    s.DisabledGlyphKind = bitBtn->DisabledGlyphKind();
    s.Reflected = bitBtn->Reflected();
  } else if (auto* button = dynamic_cast<TsButton*>(control)) {
    s.Images = button->Images();
    s.ImageIndex = button->CurrentImageIndex();
    s.SkinData = button->SkinData();
    s.R = button->GlyphRect();
    s.Enabled = button->Enabled();
    s.State = button->CurrentState();
    // A TsButton has no Down of its own; state 2 is taken as pressed.
    s.Down = s.State == 2;
    s.Reflected = button->Reflected();
  } else {
    return;
  }
  PaintGlyphFrom(s, canvas);
}

void PaintToolButtonGlyph(TBitmap* bitmap, const TToolButtonGlyph& b, UINT itemState) {
  if (!bitmap || !b.Images) return;
  // State 0 is an empty item state or one that is exactly disabled, 2 is selected or checked, and
  // anything else is 1; disabled together with hot gives 1.
  const int state = (itemState == 0 || itemState == CDIS_DISABLED) ? 0
                    : (itemState & (CDIS_SELECTED | CDIS_CHECKED)) ? 2
                                                                    : 1;
  const int w = b.Images->Width(), h = b.Images->Height();
  TRect r;
  if (b.ListStyle) {
    r.Left = 5;
    r.Top = (b.ButtonHeight - h) / 2;
  } else {
    // Centred across the button, one pixel right, and 8 left for a drop-down: width 40, image 16
    // gives 12 + 1 - 8 = 5.
    r.Left = (b.ButtonWidth - w) / 2 + 1 - (b.DropDown ? 8 : 0);
    // With captions shown, the text height plus 3 is kept clear below the image when centring.
    const int textHeight = b.ShowCaptions ? bitmap->Canvas()->TextHeight(L"A") + 3 : 0;
    r.Top = (b.ButtonHeight - h - textHeight) / 2;
  }
  r.Right = r.Left + w;
  r.Bottom = r.Top + h;
  // A pressed item's image moves one pixel right and down.
  if (state == 2) {
    r.Left += 1;
    r.Top += 1;
  }
  TCustomImageList* list = b.Images;
  // The hot list is used in any non-zero state, but only when it holds the index.
  if (state != 0 && b.HotImages && b.HotImages->Count() > b.ImageIndex) list = b.HotImages;
  if (b.ImageIndex < 0 || b.ImageIndex >= list->Count()) return;
  if (dynamic_cast<TsAlphaImageList*>(list)) {
    // An alpha list's frame is 1 when hot, 2 when checked, else 0.
    const int frame = (itemState & CDIS_HOT) ? 1 : (itemState & CDIS_CHECKED) ? 2 : 0;
    DrawImageToBitmap(list, b.ImageIndex, bitmap, r.Left, r.Top, false, 1, frame, clNone, 0);
    return;
  }
  TColor fill = list->BkColor();
  if (fill == clNone) fill = kKey;
  std::unique_ptr<TBitmap> image(paint::NewBitmap32(w, h));
  image->Canvas()->Brush()->SetColor(fill);
  image->Canvas()->FillRect(TRect{0, 0, w, h});
  ImageList_Draw(list->Handle(), b.ImageIndex, image->Canvas()->Handle(), 0, 0, ILD_TRANSPARENT);
  paint::CopyBmpWithKey(bitmap, image.get(), r.Left, fill, r.Top);
}

bool IsExcludedFormClass(const std::wstring& className) {
  // Sorted: looked up by binary search.
  static const std::array<std::wstring, 2> excluded = {L"TApplication", L"TfcPopup"};
  return std::binary_search(excluded.begin(), excluded.end(), className);
}

}  // namespace skin
