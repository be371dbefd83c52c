/*
 * Implements a skinned push button on top of TsButtonBase. It adds five per-state image indexes,
 * image margins, command-link and split-button styles, and a Down state. PrepareCache paints the
 * skin cache in order: background, border, hue and saturation, glyph, caption, split arrow, and
 * finally the enabled or disabled finish. DrawUnskinned paints the same parts on the system
 * owner-draw DC. Layout gathers sizes, margins and the measured caption into a TPushButtonLayout,
 * and the shared layout functions turn that into caption and glyph rectangles. For that reason,
 * measuring and drawing apply the same font changes.
 */
#include "skin/controls/sButton.h"

#include <windowsx.h>

#include <algorithm>

#include "classlib/graphics/Colors.h"
#include "skin/controls/ButtonGlyph.h"
#include "skin/controls/sAlphaImageList.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

void TImageMargins::Set(int& field, int value) {
  // OnChange fires only on a real change, so setting the same value triggers no repaint.
  if (field == value) return;
  field = value;
  Changed();
}

void TImageMargins::Changed() {
  if (OnChange) OnChange(this);
}

void TImageMargins::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TImageMargins*>(source);
  // Anything other than TImageMargins goes to the base Assign. A match copies all four sides and
  // fires OnChange once.
  if (!other) return TPersistent::Assign(source);
  left_ = other->left_;
  top_ = other->top_;
  right_ = other->right_;
  bottom_ = other->bottom_;
  Changed();
}

TsButton::TsButton(TComponent* owner)
    : TsButtonBase(owner), imageMargins_(std::make_unique<TImageMargins>()), drawCanvas_(std::make_unique<TCanvas>()) {
  SetWordWrap(true);
  // Margins only move the glyph, so without an image list there is nothing to repaint.
  imageMargins_->OnChange = [this](TObject*) {
    if (images_) SkinData()->Invalidate(false);
  };
}

TsButton::~TsButton() = default;

void TsButton::SetDown(bool value) {
  if (down_ == value) return;
  down_ = value;
  // The base Paint uses stateChanged_ to rebuild a shaped border's cache and region. While
  // loading, only the flag is recorded.
  stateChanged_ = true;
  if (ComponentState().Contains(csLoading)) return;
  // A running fade would keep showing the old look, so it stops before the repaint.
  StopFadeNow();
  SkinData()->Invalidate(false);
}

void TsButton::SetStyle(TButtonStyle value) {
  if (style_ == value) return;
  style_ = value;
  SkinData()->Invalidate(false);
}

void TsButton::SetContentMargin(int value) {
  if (contentMargin_ == value) return;
  contentMargin_ = value;
  SkinData()->Invalidate(false);
}

void TsButton::SetCommandLinkHint(const std::wstring& value) {
  if (commandLinkHint_ == value) return;
  commandLinkHint_ = value;
  SkinData()->Invalidate(false);
}

void TsButton::SetDropDownMenu(TPopupMenu* value) {
  if (dropDownMenu_ == value) return;
  // The free notification follows the menu, so Notification clears the pointer when the current
  // menu is freed.
  if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(this);
  dropDownMenu_ = value;
  if (dropDownMenu_) dropDownMenu_->FreeNotification(this);
}

void TsButton::SetImageAlignment(TImageAlignment value) {
  if (imageAlignment_ == value) return;
  imageAlignment_ = value;
  if (images_) SkinData()->Invalidate(false);
}

void TsButton::SetIndex(int which, int value) {
  // The slots are 0 normal, 1 hot, 2 pressed, 3 selected and 4 disabled, matching the five setters
  // that are the only callers.
  int& field = indexes_[static_cast<std::size_t>(which)];
  if (field == value) return;
  field = value;
  if (images_) SkinData()->Invalidate(false);
}

void TsButton::Notification(TComponent* component, TOperation operation) {
  TsButtonBase::Notification(component, operation);
  if (operation == opRemove && component == dropDownMenu_) dropDownMenu_ = nullptr;
}

// Only the normal index decides whether there is a glyph. For example, index 3 in a list of 3
// images means no glyph, whatever the other slots hold.
bool TsButton::HasGlyph() const { return images_ && indexes_[0] >= 0 && indexes_[0] < images_->Count(); }

TPushButtonLayout TsButton::Layout() {
  TPushButtonLayout l;
  l.Width = Width();
  l.Height = Height();
  l.Style = style_;
  l.HasGlyph = HasGlyph();
  l.Alignment = imageAlignment_;
  l.MarginLeft = imageMargins_->Left();
  l.MarginTop = imageMargins_->Top();
  l.MarginRight = imageMargins_->Right();
  l.MarginBottom = imageMargins_->Bottom();
  l.ContentMargin = contentMargin_;
  if (images_) l.ImageSize = TPoint{images_->Width(), images_->Height()};
  // Layout is rebuilt on every call, so CaptionRect and GlyphRect each measure the caption again.
  l.Pressed = CurrentState() == kButtonPressed;
  // The caption measured as it is drawn.
  TCanvas* canvas = SkinData()->CacheBmp()->Canvas();
  canvas->SetFont(Font());
  int available = Width();
  // A command link wraps its bold caption, two points larger, in the width left beside the glyph.
  // Example: Width 200, contentMargin_ 6, glyph X 16 gives 200 - 12 - 16 - 6 = 166.
  if (style_ == bsCommandLink) {
    available = Width() - 2 * contentMargin_ - CommandLinkGlyphSize(l).X - 6;
    canvas->Font()->SetStyle(TFontStyles(canvas->Font()->Style()).Include(fsBold));
    canvas->Font()->SetSize(canvas->Font()->Size() + 2);
  }
  // DT_CALCRECT is among the flags, so the rectangle receives the text's extent starting from a
  // height of 0. A negative width is clamped to 0.
  TRect r{0, 0, std::max(0, available), 0};
  const std::uint32_t flags = DT_CENTER | DT_EXPANDTABS | DT_CALCRECT | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
  if (!Caption().empty()) paint::acDrawText(canvas->Handle(), Caption(), r, flags);
  else r = TRect{};
  // The cache canvas is shared, so the button font is restored after the bold, larger change.
  canvas->SetFont(Font());
  l.TextSize = TPoint{r.Width(), r.Height()};
  return l;
}

TRect TsButton::CaptionRect() { return PushButtonCaptionRect(Layout()); }

TRect TsButton::GlyphRect() { return PushButtonGlyphRect(Layout()); }

int TsButton::CurrentImageIndex() const {
  if (!HasGlyph()) return -1;
  // Focus counts whether it comes from the skin data's flag or from the window itself.
  const bool focused = SkinData()->FFocused || const_cast<TsButton*>(this)->Focused();
  return PushButtonImageIndex(indexes_, PushButtonImageState(Enabled(), CurrentState(), focused), images_->Count());
}

void TsButton::DrawGlyph(int /*skinState*/) {
  if (!HasGlyph()) return;
  const TRect r = GlyphRect();
  const int index = CurrentImageIndex();
  // Alpha image lists draw through DrawImageToBitmap, which honours Reflected(). Other lists use
  // their own Draw onto the cache canvas.
  if (dynamic_cast<TsAlphaImageList*>(images_))
    DrawImageToBitmap(images_, index, SkinData()->CacheBmp(), r.Left, r.Top, Reflected(), 1, 0, clNone, 0);
  else
    images_->Draw(*SkinData()->CacheBmp()->Canvas(), r.Left, r.Top, index, true);
}

void TsButton::DrawCaption(TCanvas* canvas, int skinState) {
  TsCtrlSkinData* skinData = SkinData();
  const bool skinned = skinData->Skinned(false);
  // With no canvas given, the caption goes into the skin cache. DrawUnskinned passes its own
  // canvas on the item DC.
  if (!canvas) canvas = skinData->CacheBmp()->Canvas();
  canvas->SetFont(Font());
  canvas->Brush()->SetStyle(bsClear);
  std::uint32_t flags = DT_CENTER | DT_VCENTER | DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : 0);
  if (style_ == bsCommandLink) {
    flags = DT_WORDBREAK | DT_EXPANDTABS;
    canvas->Font()->SetStyle(TFontStyles(canvas->Font()->Style()).Include(fsBold));
    canvas->Font()->SetSize(canvas->Font()->Size() + 2);
  }
  flags |= DrawTextBiDiModeFlagsReadingOnly();
  const TRect r = CaptionRect();
  paint::TSkinTextParams text;
  text.Text = Caption();
  text.R = r;
  text.Flags = flags;
  // Skinned text always draws as enabled, because FinishCache lays the disabled look over the
  // whole cache afterwards.
  text.Enabled = Enabled() || skinned;
  // Every non-zero skin state uses text state 1.
  text.State = skinState == 0 ? 0 : 1;
  text.SkinIndex = skinned ? skinData->SkinIndex : -1;
  text.SkinManager = skinData->SkinManager();
  if (skinned) {
    paint::PaintSkinText(canvas, text);
  } else {
    TRect shown = r;
    // Unskinned, a disabled caption is drawn in the system gray text colour.
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    paint::acDrawText(canvas->Handle(), text.Text, shown, flags);
  }
  if (style_ == bsCommandLink) {
    canvas->SetFont(Font());
    if (!commandLinkHint_.empty()) {
      text.Text = commandLinkHint_;
      // The hint sits 6 pixels below the caption and ends contentMargin_ above the bottom. It is
      // drawn in the normal font that was just restored.
      text.R = TRect{r.Left, r.Bottom + 6, r.Right, Height() - contentMargin_};
      if (skinned) paint::PaintSkinText(canvas, text);
      else paint::acDrawText(canvas->Handle(), text.Text, text.R, flags);
    }
  }
  const TsGeneralData* section = skinData->Section();
  // The skinned focus rectangle needs a caption and a section that allows focus. Unskinned focus
  // comes from DrawSystemFocus.
  if (Focused() && Enabled() && !Caption().empty() && ShowFocus() && skinned && section && section->ShowFocus) {
    const TRect focus{r.Left - FocusMargin(), r.Top - FocusMargin(), r.Right + FocusMargin(), r.Bottom + FocusMargin()};
    paint::DrawDottedRect(canvas, focus, clBtnFace, clBlack);
  }
}

void TsButton::PrepareCache() {
  const int skinState = SkinState();
  TacCacheInfo ci;
  PaintBackground(ci, skinState);
  PaintBorder(ci, skinState, true);
  ApplyHueAndSaturation();
  DrawGlyph(skinState);
  DrawCaption(nullptr, skinState);
  // The separator is 15 pixels from the right, inset 4 pixels at top and bottom. The arrow fills
  // the same 16-pixel strip that OnSplitPart tests.
  if (style_ == bsSplitButton) {
    TCanvas* canvas = SkinData()->CacheBmp()->Canvas();
    const TColor colour = SectionFontColor(skinState);
    canvas->Pen()->SetColor(colour);
    canvas->MoveTo(Width() - 15, 4);
    canvas->LineTo(Width() - 15, Height() - 4);
    paint::DrawSmallArrow(canvas, colour, TRect{Width() - 16, 0, Width(), Height()}, paint::sadDown);
  }
  // FinishCache comes last, so the disabled effect also covers the glyph, caption and arrow.
  FinishCache(ci);
}

void TsButton::DropDown() {
  // droppedDown_ is true around the Popup call, so HeldDown() reports pressed and the button keeps
  // its pressed look.
  droppedDown_ = true;
  SkinData()->Invalidate(true);
  const TPoint at = ClientToScreen(TPoint{0, Height()});
  dropDownMenu_->Popup(at.X, at.Y);
  droppedDown_ = false;
  SkinData()->Invalidate(false);
}

bool TsButton::OnSplitPart(const TMessage& m) const {
  if (style_ != bsSplitButton || !dropDownMenu_ || !Enabled()) return false;
  const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
  // The press position comes from the message's LParam in client coordinates. Example: Width 100
  // makes x 84 to 99 the split part.
  return x >= Width() - 16 && x < Width() && y >= 0 && y < Height();
}

void TsButton::MeasureItem(TMessage& m) {
  auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  // The owner-drawn item is always measured as the whole button.
  item->itemWidth = static_cast<UINT>(Width());
  item->itemHeight = static_cast<UINT>(Height());
  m.Result = 1;
}

void TsButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_MEASUREITEM:
      MeasureItem(m);
      return;
    // A press of any button on the split part opens the menu and is not a click.
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
      // Only the split style with a menu, while enabled, diverts the press. Every other press
      // takes the normal route.
      if (OnSplitPart(m)) {
        DropDown();
        return;
      }
      break;
    default:
      break;
  }
  TsButtonBase::WndProc(m);
}

void TsButton::DrawUnskinned(const DRAWITEMSTRUCT& item) {
  // The face is drawn pressed when the system selected the item, or when Down or the open menu
  // holds the button.
  DrawSystemFace(item, (item.itemState & ODS_SELECTED) != 0 || down_ || droppedDown_);
  // The canvas borrows the item DC only for this call and is detached before returning.
  drawCanvas_->SetHandle(item.hDC);
  DrawCaption(drawCanvas_.get(), 0);
  PaintButtonGlyph(this, drawCanvas_.get());
  if (style_ == bsSplitButton) {
    const TColor colour = ColorToRGB(Font()->Color());
    drawCanvas_->Pen()->SetColor(colour);
    drawCanvas_->MoveTo(Width() - 15, 4);
    drawCanvas_->LineTo(Width() - 15, Height() - 4);
    paint::DrawSmallArrow(drawCanvas_.get(), colour, TRect{Width() - 16, 0, Width(), Height()}, paint::sadDown);
  }
  drawCanvas_->SetHandle(nullptr);
  // The split flag narrows the focus rectangle by the arrow strip.
  DrawSystemFocus(item, style_ == bsSplitButton);
}

}  // namespace skin
