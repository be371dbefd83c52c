/*
 * Paints a push button whose window is owner-drawn: the reflected CN_DRAWITEM message calls
 * DrawItem, which draws the system frame, the glyph and the caption. Setters compare or clamp
 * their value and invalidate the button, so the next paint uses it. SetKind also maps the kind to
 * a modal result and to the default or cancel role. DrawItem centres glyph and caption together as
 * one block; layout and margin are only stored here.
 */
#include "classlib/controls/BitBtn.h"

namespace classlib {

TBitBtn::TBitBtn(TComponent* owner)
    : TButton(owner), glyph_(std::make_unique<TBitmap>()), canvas_(std::make_unique<TCanvas>()) {
  // A change to the glyph bitmap repaints the button.
  glyph_->SetOnChange([this](TObject*) { Invalidate(); });
}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetNumGlyphs(int value) {
  // Clamped to 1..4, so DrawItem never divides by zero: 0 becomes 1 and 7 becomes 4.
  value = value < 1 ? 1 : value > 4 ? 4 : value;
  if (numGlyphs_ == value) return;
  numGlyphs_ = value;
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

void TBitBtn::SetMargin(int value) {
  // Values below -1 are ignored, not clamped.
  if (margin_ == value || value < -1) return;
  margin_ = value;
  Invalidate();
}

void TBitBtn::SetSpacing(int value) {
  if (spacing_ == value) return;
  spacing_ = value;
  Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind value) {
  if (kind_ == value) return;
  kind_ = value;
  // Indexed in TBitBtnKind order: bkHelp and bkClose map to mrNone, bkAll to mrYes, and bkCustom
  // keeps the current modal result.
  static const TModalResult results[] = {mrNone, mrOk, mrCancel, mrNone, mrYes, mrNo, mrNone, mrAbort, mrRetry,
                                         mrIgnore, mrYes};
  if (value != bkCustom) SetModalResult(results[value]);
  if (value == bkOK || value == bkYes) SetDefault(true);
  if (value == bkCancel || value == bkNo) SetCancel(true);
  Invalidate();
}

void TBitBtn::CreateParams(TCreateParams& p) {
  TButton::CreateParams(p);
  // Clears the low four style bits, the BS_ button type, before adding BS_OWNERDRAW, so the
  // push-button type TButton sets cannot combine with it.
  p.Style = (p.Style & ~0xFu) | WindowButtonStyle();
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  // The canvas borrows the item's DC only for this paint and lets go of it after the caption.
  canvas_->SetHandle(item.hDC);
  canvas_->SetFont(Font());
  // A disabled button shows its caption greyed, as the system's buttons do.
  if (item.itemState & ODS_DISABLED) canvas_->Font()->SetColor(clGrayText);
  canvas_->Brush()->SetStyle(bsClear);
  const std::wstring caption = Caption();
  const TSize text = canvas_->TextExtent(caption);
  // The bitmap holds numGlyphs_ images side by side; only one image's width counts in the layout,
  // e.g. 64 pixels over 4 glyphs gives 16.
  const int glyphWidth = glyph_->Empty() ? 0 : glyph_->Width() / numGlyphs_;
  const int total = glyphWidth + (glyphWidth && !caption.empty() ? spacing_ : 0) + text.cx;
  // E.g. a 75-pixel button with a 16-pixel glyph, spacing 4 and 40-pixel text gives a total of 60
  // and x = 7; a pressed button shifts everything one pixel right and down.
  int x = (r.right - r.left - total) / 2 + (pressed ? 1 : 0);
  // y is the vertical centre; glyph and text are each centred on it.
  const int y = (r.bottom - r.top) / 2 + (pressed ? 1 : 0);
  if (glyphWidth) {
    canvas_->Draw(x, y - glyph_->Height() / 2, glyph_.get());
    x += glyphWidth + spacing_;
  }
  canvas_->TextOut(x, y - text.cy / 2, caption);
  canvas_->SetHandle(nullptr);
  if (item.itemState & ODS_FOCUS) {
    // The focus rectangle sits 4 pixels inside the frame.
    InflateRect(&r, -4, -4);
    DrawFocusRect(item.hDC, &r);
  }
}

void TBitBtn::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_DRAWITEM:
      DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam));
      m.Result = 1;
      return;
    case CN_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      // Each item is measured as the whole control.
      item->itemWidth = static_cast<UINT>(Width());
      item->itemHeight = static_cast<UINT>(Height());
      m.Result = 1;
      return;
    }
    default:
      break;
  }
  TButton::WndProc(m);
}

}  // namespace classlib
