/*
 * Implements the skinned bitmap button's setters, layout and painting. Setters store a value and
 * invalidate the skin data, so the cached image is rebuilt. PrepareCache paints background and
 * border, runs CalcLayout to place glyph and caption, draws the caption, then the glyph, finishes
 * the cache and hands it to OnPaint. Without a skin, DrawUnskinned draws the system face and
 * reuses CalcLayout, DrawCaption and the glyph painter on a canvas lent the item's device context.
 * glyphPos_ and captionRect_ match the current size only after CalcLayout has run.
 */
#include "skin/controls/sBitBtn.h"

#include <algorithm>

#include "classlib/controls/Actions.h"
#include "classlib/graphics/Colors.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/RedrawBracket.h"
#include "skin/controls/ButtonGlyph.h"
#include "skin/paint/ButtonLayout.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

TsBitBtn::TsBitBtn(TComponent* owner)
    : TsButtonBase(owner), drawCanvas_(std::make_unique<TCanvas>()) {
  // Captions wrap by default; CalcLayout and DrawCaption add DT_WORDBREAK while this holds.
  SetWordWrap(true);
}

TsBitBtn::~TsBitBtn() = default;

void TsBitBtn::Loaded() {
  TsButtonBase::Loaded();
  // A stored glyph and a list picture are never both kept.
  if (ImageListUsable()) Glyph()->Assign(nullptr);
}

void TsBitBtn::SetDown(bool value) {
  if (down_ == value) return;
  down_ = value;
  stateChanged_ = true;
  // Any running fade is cut short and the background marked changed, so the repaint shows the new
  // face without a transition.
  StopFadeNow();
  SkinData()->BGChanged = true;
  Repaint();
}

void TsBitBtn::SetImageIndex(int value) {
  if (imageIndex_ == value) return;
  imageIndex_ = value;
  SkinData()->Invalidate(false);
}

void TsBitBtn::SetBlend(int value) {
  // Clamped before the comparison: 150 is stored as 100 and -5 as 0, and a value equal to the
  // current one after clamping invalidates nothing.
  value = std::clamp(value, 0, 100);
  if (blend_ == value) return;
  blend_ = value;
  SkinData()->Invalidate(false);
}

void TsBitBtn::SetDisabledGlyphKind(std::uint8_t value) {
  if (disabledGlyphKind_ == value) return;
  disabledGlyphKind_ = value;
  SkinData()->Invalidate(false);
}

void TsBitBtn::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  SkinData()->Invalidate(false);
}

void TsBitBtn::SetTextAlignment(TAlignment value) {
  if (textAlignment_ == value) return;
  textAlignment_ = value;
  SkinData()->Invalidate(false);
}

void TsBitBtn::Invalidate() {
  // A new layout moves glyph and caption, so the whole background is redrawn, not just the
  // content.
  if (Layout() != lastLayout_) {
    lastLayout_ = Layout();
    SkinData()->BGChanged = true;
  }
  TsButtonBase::Invalidate();
}

bool TsBitBtn::ImageListUsable() const {
  // An index of -1, or one past the last image, makes the list unusable and the own Glyph is used
  // instead.
  return images_ && images_->Count() >= 1 && imageIndex_ >= 0 && imageIndex_ < images_->Count();
}

TPoint TsBitBtn::GlyphSize() const {
  // The frame count is taken modulo 128 and raised to at least 1: 4 frames of a 64-pixel image
  // give 16-pixel frames, and 0 or 128 count as 1.
  const int numGlyphs = std::max(1, NumGlyphs() % 128);
  if (ImageListUsable()) return TPoint{images_->Width() / numGlyphs, images_->Height()};
  if (Glyph()->Width() > 0 && Glyph()->Height() > 0) return TPoint{Glyph()->Width() / numGlyphs, Glyph()->Height()};
  return TPoint{0, 0};
}

int TsBitBtn::TextAreaWidth() const {
  if (!showCaption_ || Caption().empty()) return 0;
  int width = Width() - 2 * Margin();
  const int glyphWidth = GlyphSize().X;
  // Width 100 with margin 4 leaves 92; a 16-pixel glyph beside the text with spacing 4 leaves 72.
  if ((Layout() == blGlyphLeft || Layout() == blGlyphRight) && glyphWidth != 0) width -= glyphWidth + Spacing();
  return width;
}

void TsBitBtn::CalcLayout() {
  const int textWidth = TextAreaWidth();
  TRect text{0, 0, std::max(0, textWidth), 0};
  // DT_CALCRECT only measures: the rectangle keeps the given width and gets the wrapped text's
  // height; without text the layout gets a zero size.
  if (textWidth > 0) {
    TCanvas* canvas = SkinData()->CacheBmp()->Canvas();
    canvas->SetFont(Font());
    const std::uint32_t flags =
        GetStringFlags(this, textAlignment_) | DT_CALCRECT | DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : 0);
    paint::acDrawText(canvas->Handle(), Caption(), text, flags);
  } else {
    text = TRect{};
  }
  paint::TButtonLayoutParams p;
  p.Client = TRect{0, 0, Width(), Height()};
  p.GlyphSize = GlyphSize();
  p.TextSize = TPoint{text.Width(), text.Height()};
  p.Layout = Layout();
  p.Alignment = alignment_;
  p.Margin = Margin();
  p.Spacing = Spacing();
  // Read right to left, the glyph's side is mirrored.
  p.BiDiFlags = GetStringFlags(this, taLeftJustify);
  const paint::TButtonLayoutResult result = paint::CalcButtonLayout(p);
  glyphPos_ = result.GlyphPos;
  captionRect_ = result.TextBounds;
}

TRect TsBitBtn::GlyphRect() const {
  const TPoint size = GlyphSize();
  TRect r{glyphPos_.X, glyphPos_.Y, glyphPos_.X + size.X, glyphPos_.Y + size.Y};
  // Pressed shifts the glyph one pixel right and down, as DrawCaption shifts the caption.
  if (CurrentState() == kButtonPressed) r = TRect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  if (Reflected()) {
    // A reflected glyph is lifted by a sixth of its width: a 24-pixel glyph moves up 4 pixels.
    const int up = r.Width() / 6;
    r.Top -= up;
    r.Bottom -= up;
  }
  return r;
}

void TsBitBtn::DrawCaption(TCanvas* canvas, int skinState) {
  TsCtrlSkinData* skinData = SkinData();
  const bool skinned = skinData->Skinned(false);
  canvas->SetFont(Font());
  canvas->Brush()->SetStyle(bsClear);
  TRect r = captionRect_;
  if (CurrentState() == kButtonPressed) r = TRect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  // The text's alignment is mirrored when read right to left.
  const std::uint32_t flags =
      GetStringFlags(this, textAlignment_) | DT_END_ELLIPSIS | (WordWrap() ? DT_WORDBREAK : 0);
  if (skinned) {
    paint::TSkinTextParams text;
    text.Text = Caption();
    text.R = r;
    text.Flags = flags;
    text.Enabled = true;  // the disabled look comes over the whole image
    text.State = skinState == 0 ? 0 : 1;
    text.SkinIndex = skinData->SkinIndex;
    text.SkinManager = skinData->SkinManager();
    paint::PaintSkinText(canvas, text);
    const TsGeneralData* section = skinData->Section();
    if (Enabled() && Focused() && !Caption().empty() && section && section->ShowFocus && ShowFocus() &&
        showCaption_) {
      const TRect focus{r.Left - FocusMargin(), r.Top - FocusMargin(), r.Right + FocusMargin(),
                        r.Bottom + FocusMargin()};
      paint::DrawDottedRect(canvas, focus, clBtnFace, clBlack);
    }
    return;
  }
  if (Enabled()) {
    paint::acDrawText(canvas->Handle(), Caption(), r, flags);
    return;
  }
  // Disabled text embossed, as the system draws it.
  TRect shadow{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  canvas->Font()->SetColor(clBtnHighlight);
  paint::acDrawText(canvas->Handle(), Caption(), shadow, flags);
  canvas->Font()->SetColor(clBtnShadow);
  paint::acDrawText(canvas->Handle(), Caption(), r, flags);
}

void TsBitBtn::PrepareCache() {
  // Syncing here keeps WndProc from marking the background changed again on the next paint.
  if (Spacing() != lastSpacing_) lastSpacing_ = Spacing();
  const int skinState = SkinState();
  TacCacheInfo ci;
  PaintBackground(ci, skinState);
  PaintBorder(ci, skinState, drawOverBorder_);
  ApplyHueAndSaturation();
  CalcLayout();
  if (showCaption_) DrawCaption(SkinData()->CacheBmp()->Canvas(), skinState);
  PaintButtonGlyph(this, nullptr);
  // With the border under the content, it is painted again after caption and glyph.
  if (!drawOverBorder_) PaintBorderOver(ci, skinState);
  FinishCache(ci);
  if (OnPaint) OnPaint(this, SkinData()->CacheBmp());
}

void TsBitBtn::WndProc(TMessage& m) {
  if (m.Msg == WM_SETTEXT && Showing() && HandleAllocated() && SkinData()->Skinned(false)) {
    StopFadeNow();
    // The base handles the new text with the window's redrawing switched off; the skinned image is
    // refreshed separately.
    WithRedrawOff(Handle(), [&] { TsButtonBase::WndProc(m); });
    return;
  }
  // A changed spacing redraws the whole image.
  if (m.Msg == WM_PAINT && Spacing() != lastSpacing_) {
    lastSpacing_ = Spacing();
    SkinData()->BGChanged = true;
  }
  TsButtonBase::WndProc(m);
}

void TsBitBtn::DrawUnskinned(const DRAWITEMSTRUCT& item) {
  // Drawn pressed when the system reports it selected or when Down holds.
  DrawSystemFace(item, (item.itemState & ODS_SELECTED) != 0 || down_);
  CalcLayout();
  // The canvas only borrows the item's DC and is detached before the system focus rectangle is
  // drawn.
  drawCanvas_->SetHandle(item.hDC);
  if (showCaption_) DrawCaption(drawCanvas_.get(), 0);
  PaintButtonGlyph(this, drawCanvas_.get());
  drawCanvas_->SetHandle(nullptr);
  DrawSystemFocus(item, false);
}

void TsBitBtn::ActionChange(TObject* sender, bool checkDefaults) {
  TsButtonBase::ActionChange(sender, checkDefaults);
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (!action) return;
  if (action->ActionList() && action->ActionList()->Images()) SetImages(action->ActionList()->Images());
  // Set directly, not through SetImageIndex, and invalidated only outside loading and destruction.
  imageIndex_ = action->ImageIndex();
  if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying)) SkinData()->Invalidate(false);
}

}  // namespace skin
