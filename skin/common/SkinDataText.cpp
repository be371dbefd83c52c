/*
 * Draws a control's caption on a canvas in its skin's colours. PaintSkinDataText underlines a hot
 * web button, saves the DC, clips to R and draws transparently, then picks one of three paths:
 * PaintSkinned for a skinned control without its own font, the font's colour when enabled, or an
 * engraved pair when disabled. PaintSkinned may take the parent's section, paints the glow into
 * the cache bitmap, then draws contour passes and the main text. TTextDraw bundles canvas, text,
 * rectangle and flags so each pass is one call to In with a colour and an offset.
 */
#include "skin/common/SkinDataText.h"

#include "classlib/controls/WinControl.h"
#include "classlib/graphics/Colors.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/core/ControlClassCodes.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/SectionLookup.h"
#include "skin/paint/TextGlow_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

struct TTextDraw {
  TCanvas* Canvas;
  // A reference, so a TTextDraw is used only inside the call that holds the string.
  const std::wstring& Text;
  TRect R;
  std::uint32_t Flags;

  void In(TColor color, std::int32_t dx = 0, std::int32_t dy = 0, std::uint32_t extraFlags = 0) const {
    // The DC's colour, not the font's: a font change would swap the font
    // handle under the saved DC state.
    const HDC dc = Canvas->Handle();
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(color)));
    TRect moved{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
    paint::acDrawText(dc, Text, moved, Flags | extraFlags);
  }
};

// Controls drawn straight onto their parent: their text takes the parent's
// colours where their own face lets the parent through.
bool DrawsOnParent(const TsCommonData& skinData) {
  TControl* owner = skinData.OwnerControl();
  if (!owner || !owner->Parent()) return false;
  // A graphic control always counts; a windowed one only with one of the three listed COC codes.
  return dynamic_cast<TWinControl*>(owner) == nullptr || skinData.COC == 32 || skinData.COC == 33 ||
         skinData.COC == 74;
}

TColor Shifted(const TsCommonData& skinData, TColor color) {
  // The hue is changed first, then the saturation of the result.
  return paint::ChangeSaturation(paint::ChangeHue(skinData.HUEOffset(), color), skinData.Saturation());
}

void PaintSkinned(const TTextDraw& draw, bool enabled, bool hot, TsCommonData& skinData, TsSkinManager* manager) {
  const int state = hot ? 1 : 0;
  int index = skinData.SkinIndex;
  // When the control's own face is see-through in this state, the parent's section gives the
  // colours.
  if (const TsGeneralData* own = paint::SectionOf(manager, index);
      own && DrawsOnParent(skinData) && own->Props[state].Transparency >= 1)
    index = SkinIndexOf(skinData.OwnerControl()->Parent());
  const TsGeneralData* section = paint::SectionOf(manager, index);
  if (!section) {
    // With no section the text is drawn once in the canvas font's colour.
    draw.In(draw.Canvas->Font()->Color());
    return;
  }
  const TsGenState& props = section->Props[state];
  // The glow goes into the cache bitmap, not the canvas, and only when the state has a glow size.
  if (TBitmap* cache = skinData.CacheBmp(); cache && props.GlowSize != 0) {
    paint::TGlowMask mask;
    paint::PaintTextGlow(cache, mask,
                         paint::TTextGlowParams{draw.Text, draw.R, draw.Flags, Shifted(skinData, props.GlowColor),
                                                props.GlowSize, 15});
  }
  if (!enabled) {
    // Disabled text mixes the normal state's font colour with the manager's global colour at 0.4,
    // whether hot or not.
    draw.In(Shifted(skinData, paint::MixColors(section->Props[0].FontColor, manager->GetGlobalColor(), 0.4)));
    return;
  }
  // Every contour side with a colour other than -1 is drawn at its offset first, so the main text
  // ends on top.
  for (const paint::TContourSide& side : paint::kContourSides)
    if (props.TextColors[side.Index] != -1)
      draw.In(ColorToRGB(Shifted(skinData, props.TextColors[side.Index])), side.Dx, side.Dy);
  // Only the final pass drops clipping to the text rectangle.
  draw.In(Shifted(skinData, props.FontColor), 0, 0, DT_NOCLIP);
}

}  // namespace

void PaintSkinDataText(TCanvas* canvas, const std::wstring& text, bool enabled, bool hot, TsCommonData& skinData,
                       std::uint32_t flags, const TRect& r) {
  if (!canvas || text.empty()) return;
  TsSkinManager* manager = skinData.SkinManager();
  const TsSkinModel* skin = manager ? manager->Skin() : nullptr;
  // A web button index below zero means there is none.
  if (hot && skin && skin->ConstData.WebButton >= 0 && skinData.SkinIndex == skin->ConstData.WebButton)
    canvas->Font()->SetStyle(canvas->Font()->Style() + TFontStyles{fsUnderline});
  const TColor ownColor = canvas->Font()->Color();
  const HDC dc = canvas->Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  SetBkMode(dc, TRANSPARENT);
  const TTextDraw draw{canvas, text, r, flags};
  if (skinData.Skinned() && !skinData.CustomFont()) {
    PaintSkinned(draw, enabled, hot, skinData, manager);
  } else if (enabled) {
    draw.In(ownColor);
  } else {
    // Engraved: the highlight one pixel down and right, then the shadow over it in place.
    draw.In(clBtnHighlight, 1, 1);
    draw.In(clBtnShadow);
  }
  RestoreDC(dc, saved);
}

std::int32_t PaintSkinDataTextEntry(classlib::TCanvas* canvas, const wchar_t* text, bool enabled, bool hot,
                                    TsCommonData& skinData, std::uint32_t flags, const TRect& r) {
  // A non-null text becomes a wide string before drawing.
  if (text) PaintSkinDataText(canvas, text, enabled, hot, skinData, flags, r);
  return 0;
}

}  // namespace skin
