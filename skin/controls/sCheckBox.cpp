/*
 * The skinned check box. It chooses where its check picture comes from (image list, glyph bitmaps
 * or the skin's mask), sizes itself around that picture and the caption, and builds its look in
 * the skin data's cache bitmap: the section background from the parent, then the caption, the
 * check picture and the disabled look, copied to the window by Paint. While skinned, the window
 * procedure takes mouse and space-key presses itself and toggles on release, so the system window
 * never toggles by itself; while unskinned, the system window draws and toggles. pressed_,
 * readOnly_, fadeTimer_ and the skin data's BGChanged and FMouseAbove flags tie these paths
 * together.
 */
#include "skin/controls/sCheckBox.h"

#include <windowsx.h>

#include <algorithm>

#include "classlib/graphics/Colors.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/ParentBackground.h"
#include "skin/common/ParentBorders.h"
#include "skin/common/RedrawBracket.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinDataText.h"
#include "skin/common/ThemeEntries.h"
#include "skin/controls/sAlphaImageList.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/BitmapGlyph.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/DisabledKind_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

// Splits a horizontal strip into square frames as tall as the strip: 48x16 gives {16, 3}; 20x16
// (not a multiple) and 10x16 (narrower than tall) give the whole width as one frame; a zero or
// negative side gives an empty strip.
TFrameStrip FrameStripOf(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  if (width < height || width % height != 0) return {width, 1};
  return {height, width / height};
}

namespace {

// The check size used when no source gives one; CheckRect places it at the origin when there is no
// source.
constexpr TSize kNoCheckSize{16, 16};

// A glyph counts only when it exists and has at least one pixel each way.
bool HasGlyph(const TBitmap* glyph) { return glyph && glyph->Width() >= 1 && glyph->Height() >= 1; }

}  // namespace

// Both glyph bitmaps are owned here and start empty, so Source ignores them until one is assigned.
TsCheckBox::TsCheckBox(TComponent* owner)
    : TsSkinnedControl(owner),
      disabledKind_(paint::dgBlended),
      glyphUnChecked_(std::make_unique<TBitmap>()),
      glyphChecked_(std::make_unique<TBitmap>()) {
  SetWordWrap(false);
  SetAutoSize(true);
}

// A fade timer left running would keep working on a control that is gone.
TsCheckBox::~TsCheckBox() { StopFade(fadeTimer_); }

// Sizing waits until loading is over: CanAutoSize answers false while the skinned box is still
// loading.
void TsCheckBox::Loaded() {
  TsSkinnedControl::Loaded();
  AdjustSize();
}

void TsCheckBox::Notification(TComponent* component, TOperation operation) {
  TsSkinnedControl::Notification(component, operation);
  // The list is only referred to: forget it when it goes first.
  if (operation == opRemove && component == images_) images_ = nullptr;
}

void TsCheckBox::SetDisabledKind(TsDisabledKind value) {
  if (disabledKind_ == value) return;
  disabledKind_ = value;
  SkinData()->Invalidate(false);
}

// Assign copies the picture into the owned bitmap; the check size can follow the glyph's frame
// width, so the box is resized when auto size is on.
void TsCheckBox::SetGlyphChecked(const TBitmap* value) {
  glyphChecked_->Assign(value);
  AutoSizeIfOn();
  Invalidate();
}

void TsCheckBox::SetGlyphUnChecked(const TBitmap* value) {
  glyphUnChecked_->Assign(value);
  AutoSizeIfOn();
  Invalidate();
}

void TsCheckBox::SetTextIndent(int value) {
  if (textIndent_ == value) return;
  textIndent_ = value;
  AutoSizeIfOn();
  Invalidate();
}

void TsCheckBox::SetShowFocus(bool value) {
  if (showFocus_ == value) return;
  showFocus_ = value;
  Invalidate();
}

void TsCheckBox::SetMargin(int value) {
  if (margin_ == value) return;
  margin_ = value;
  AutoSizeIfOn();
  Invalidate();
}

// The free notification moves from the old list to the new one, so Notification clears images_ if
// the list is freed first.
void TsCheckBox::SetImages(TCustomImageList* value) {
  if (images_ == value) return;
  if (images_) images_->RemoveFreeNotification(this);
  images_ = value;
  if (images_) images_->FreeNotification(this);
  AutoSizeIfOn();
  SkinData()->Invalidate(false);
}

void TsCheckBox::SetImgChecked(int value) {
  if (imgChecked_ == value) return;
  imgChecked_ = value;
  AutoSizeIfOn();
  Invalidate();
}

void TsCheckBox::SetImgUnchecked(int value) {
  if (imgUnchecked_ == value) return;
  imgUnchecked_ = value;
  AutoSizeIfOn();
  Invalidate();
}

// While loading, the value is stored with no repaint. Otherwise a real change marks the background
// changed, and the invalidate follows whenever that flag is set, including when it was already
// set.
void TsCheckBox::SetChecked(bool value) {
  if (IsLoading(this)) {
    TsSkinnedControl::SetChecked(value);
    return;
  }
  if (value != Checked()) SkinData()->BGChanged = true;
  TsSkinnedControl::SetChecked(value);
  if (SkinData()->BGChanged) Invalidate();
}

void TsCheckBox::AutoSizeIfOn() {
  if (AutoSize()) AdjustSize();
}

bool TsCheckBox::SkinnedHere() const { return SkinData()->Skinned(); }

// Hot when the mouse is over the box or the skin data reports a hot state of its own.
bool TsCheckBox::Hot() const { return SkinData()->FMouseAbove || SkinData()->IsHot(); }

// In right-to-left layout left and right justification swap; centred stays centred. CheckRect puts
// the check on the left for taRightJustify and on the right otherwise.
TAlignment TsCheckBox::ControlsAlignment() const {
  if (!UseRightToLeftAlignment()) return Alignment();
  if (Alignment() == taLeftJustify) return taRightJustify;
  if (Alignment() == taRightJustify) return taLeftJustify;
  return Alignment();
}

// Priority: an image list with both indices at 0 or above, then a non-empty checked glyph (the
// unchecked one is not required), then the skin's mask while skinned, else none.
TsCheckBox::TSource TsCheckBox::Source() const {
  if (images_ && imgChecked_ >= 0 && imgUnchecked_ >= 0) return TSource::ImageList;
  if (HasGlyph(glyphChecked_.get())) return TSource::Glyph;
  if (SkinnedHere() && MaskIndex() >= 0) return TSource::Mask;
  return TSource::None;
}

// The skin's CheckBox table is read as checked at [0], unchecked at [1], grayed at [2]; -1 when
// there is no manager or skin, or the chosen index is not a valid image.
int TsCheckBox::MaskIndex() const {
  const TsSkinManager* manager = SkinData()->SkinManager();
  if (!manager || !manager->Skin()) return -1;
  const auto& boxes = manager->Skin()->ConstData.CheckBox;
  const int index = State() == cbChecked ? boxes[0] : State() == cbGrayed ? boxes[2] : boxes[1];
  return manager->IsValidImgIndex(index) ? index : -1;
}

// Needs MaskIndex() to be 0 or above; it is reached only through TSource::Mask, which requires
// that.
TsMaskData TsCheckBox::CheckMask() const {
  return AsCheckGlyphStrip(SkinData()->SkinManager()->Skin()->Masks[static_cast<std::size_t>(MaskIndex())]);
}

// Frame width from the strip, full height: a 48x16 list gives 16x16. The glyph of the current
// state is used, falling back to the checked glyph when it is empty. A strip with no frames ends
// at kNoCheckSize.
TSize TsCheckBox::CheckSize() const {
  switch (Source()) {
    case TSource::ImageList: {
      const TFrameStrip strip = FrameStripOf(images_->Width(), images_->Height());
      if (strip.Frames > 0) return TSize{strip.FrameWidth, images_->Height()};
      break;
    }
    case TSource::Glyph: {
      const TBitmap* glyph = Checked() ? glyphChecked_.get() : glyphUnChecked_.get();
      if (!HasGlyph(glyph)) glyph = glyphChecked_.get();
      const TFrameStrip strip = FrameStripOf(glyph->Width(), glyph->Height());
      if (strip.Frames > 0) return TSize{strip.FrameWidth, glyph->Height()};
      break;
    }
    case TSource::Mask: {
      const TsMaskData mask = CheckMask();
      return TSize{StripFrameWidth(mask), StripFrameHeight(mask)};
    }
    case TSource::None:
      break;
  }
  return kNoCheckSize;
}

// Centred vertically: height 21 with a 13-pixel check gives Top 4, Bottom 17. The check sits at
// the margin on the left or against the right margin.
TRect TsCheckBox::CheckRect() const {
  const TSize size = CheckSize();
  if (Source() == TSource::None) return TRect{0, 0, kNoCheckSize.cx, kNoCheckSize.cy};
  TRect r;
  r.Top = (Height() - size.cy) / 2;
  r.Bottom = r.Top + size.cy;
  r.Left = ControlsAlignment() == taRightJustify ? margin_ : Width() - margin_ - size.cx;
  r.Right = r.Left + size.cx;
  return r;
}

// An empty caption is measured as one space, so the text height is a real line height. Unskinned
// with auto size on, the box is the text plus 20 wide and at least 20 high. Skinned: check 13x13,
// margin 2, text 40x15, indent 0 gives width 13+4+40+8 = 65 and height max(13, 15+4)+2 = 21.
bool TsCheckBox::CanAutoSize(int& newWidth, int& newHeight) {
  const std::wstring caption = Caption();
  const TSize text = paint::GetTextSize(Font()->Handle(), caption.empty() ? L" " : caption);
  if (!SkinnedHere()) {
    if (!AutoSize()) return TsSkinnedControl::CanAutoSize(newWidth, newHeight);
    newWidth = text.cx + 20;
    newHeight = std::max(text.cy + 4, 20);
    return true;
  }
  if (IsLoading(this) || !AutoSize()) return false;
  const TSize check = CheckSize();
  newWidth = check.cx + 2 * margin_ + (caption.empty() ? 0 : text.cx + textIndent_ + 8);
  newHeight = std::max(check.cy, (caption.empty() ? 0 : text.cy) + 2 * margin_) + 2;
  return true;
}

void TsCheckBox::PaintCaption(TCanvas* canvas) {
  const std::wstring caption = Caption();
  if (caption.empty()) return;
  const TRect check = CheckRect();
  // The width left for text after the check, indent, both margins and 2 pixels; the DT_CALCRECT
  // pass at that width gives the real height and width of the (possibly wrapped) caption.
  const int textWidth = Width() - (check.Width() + textIndent_ + 2 * margin_ + 2);
  const UINT lineFlag = WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
  TRect measured{0, 0, textWidth, 0};
  paint::acDrawText(canvas->Handle(), caption, measured, DT_CALCRECT | lineFlag);
  const int h = measured.Height();
  const int w = measured.Width();
  TRect r;
  r.Top = std::max((Height() - h) / 2, margin_);
  r.Bottom = r.Top + h;
  UINT flags = lineFlag;
  // Left-justified text starts at the margin; right-justified right-to-left text ends just before
  // the check; otherwise it starts after the check. With width 65, check 13, margin 2, indent 0:
  // textWidth 46 and Left 65-46-2+2 = 19, past the check at 2..15.
  if (Alignment() == taLeftJustify) {
    r.Left = margin_;
    r.Right = margin_ + textWidth;
  } else if (Alignment() == taRightJustify && UseRightToLeftReading()) {
    r.Right = Width() - margin_ - check.Width() - textIndent_ - 4;
    r.Left = r.Right - w;
    if (!WordWrap()) flags |= DT_RIGHT;
  } else {
    r.Left = Width() - textWidth - margin_ + 2;
    r.Right = r.Left + w;
  }
  // The text is drawn one pixel higher, and one pixel to the left when word wrap is on.
  const int dx = WordWrap() ? -1 : 0;
  r = TRect{r.Left + dx, r.Top - 1, r.Right + dx, r.Bottom - 1};
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  PaintSkinDataText(canvas, caption, Enabled(), Hot() && !readOnly_, *SkinData(), flags, r);
  if (Focused() && showFocus_) {
    // One pixel around the rectangle the caption was written in: the dots
    // never touch an accent above or a descender below its letters.
    r = TRect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    paint::DrawDottedRect(canvas, r, clBtnFace, Font()->Color());
  }
}

// Works on a local 32-bit copy, so the source bitmap is left as it was; frame 1 of 16x16 frames
// reads source pixels 16..31 across, 0..15 down.
void TsCheckBox::PaintGlyphFrame(TBitmap* source, int frame, TBitmap* cache) {
  TBitmap image;
  image.Assign(source);
  if (image.PixelFormat() != pf32bit) image.SetPixelFormat(pf32bit);
  // A picture without any alpha (a plain bitmap, a plain list's image) is
  // opaque; one with its own alpha keeps it.
  bool anyAlpha = false;
  // The scan stops at the first non-zero alpha byte.
  for (int y = 0; y < image.Height() && !anyAlpha; ++y) {
    const std::uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < image.Width() && !anyAlpha; ++x) anyAlpha = row[x * 4 + 3] != 0;
  }
  if (!anyAlpha)
    for (int y = 0; y < image.Height(); ++y) {
      std::uint8_t* row = image.ScanLine(y);
      for (int x = 0; x < image.Width(); ++x) row[x * 4 + 3] = 255;
    }
  const TSize size = CheckSize();
  const TRect check = CheckRect();
  // The copy takes inclusive rectangles.
  const TRect src{size.cx * frame, 0, size.cx * (frame + 1) - 1, size.cy - 1};
  const TRect dst{check.Left, check.Top, check.Right - 1, check.Bottom - 1};
  paint::CopyTransRect(dst, src, cache, true, MakeCacheInfo(cache, 0, 0), &image);
}

void TsCheckBox::PaintCheckImage(TBitmap* cache) {
  // 2 pressed, 1 hot and not read-only, else 0; the frame is capped at the last one, so a
  // two-frame strip shows frame 1 while pressed.
  const int pressedOrHot = pressed_ ? 2 : Hot() && !readOnly_ ? 1 : 0;
  switch (Source()) {
    case TSource::ImageList: {
      const int index = Checked() ? imgChecked_ : imgUnchecked_;
      // An index outside the list draws nothing rather than failing.
      if (index < 0 || index >= images_->Count()) return;
      const TFrameStrip strip = FrameStripOf(images_->Width(), images_->Height());
      if (strip.Frames > 1) {
        TBitmap fetched;
        // An alpha list gives its image with straight alpha: drawn into a
        // bitmap first, its half-clear edges would be blended twice.
        auto* alphaList = dynamic_cast<TsAlphaImageList*>(images_);
        if (!(alphaList ? alphaList->GetBitmap32(index, &fetched) : images_->GetBitmap(index, &fetched))) return;
        PaintGlyphFrame(&fetched, std::min(pressedOrHot, strip.Frames - 1), cache);
      } else {
        const TRect check = CheckRect();
        images_->Draw(*cache->Canvas(), check.Left, check.Top, index, true);
      }
      return;
    }
    case TSource::Glyph: {
      TBitmap* glyph = Checked() ? glyphChecked_.get() : glyphUnChecked_.get();
      if (!HasGlyph(glyph)) return;
      const TFrameStrip strip = FrameStripOf(glyph->Width(), glyph->Height());
      if (strip.Frames < 1) return;
      const int frame = pressed_ ? 2 : (!Hot() || readOnly_) ? 0 : 1;
      PaintGlyphFrame(glyph, std::min(frame, strip.Frames - 1), cache);
      return;
    }
    case TSource::Mask: {
      const TRect check = CheckRect();
      paint::PaintMaskGlyph(cache, TPoint{check.Left, check.Top}, pressedOrHot, 1, CheckMask(),
                            MakeCacheInfo(cache, 0, 0));
      return;
    }
    case TSource::None:
      return;
  }
}

// The order is the layering: section background taken from the parent, caption, check picture,
// then the disabled look over all of it; the flags are cleared only after a full build.
void TsCheckBox::PrepareCache() {
  TsCtrlSkinData* skinData = SkinData();
  skinData->InitCacheBmp();
  TBitmap* cache = skinData->CacheBmp();
  if (!cache || cache->Empty()) return;
  cache->Canvas()->SetFont(Font());
  TacBGInfo bg;
  if (Parent()) QueryControlBackground(bg, Parent(), false);
  TacCacheInfo ci;
  BgInfoToCacheInfo(bg, ci);
  // With no ready parent image and the skin's key colour as fill, the cache itself becomes the
  // source for the later copies.
  if (!ci.Ready && ci.FillColor == kSkinKeyColor) ci = MakeCacheInfo(cache, 0, 0);
  const int state = Hot() && !readOnly_ ? 1 : 0;
  PaintSectionItemOnParent(*skinData, Parent(), true, state, TRect{0, 0, Width(), Height()}, TPoint{Left(), Top()},
                           cache, false);
  // Set again so the caption uses the control's font after the section paint.
  cache->Canvas()->SetFont(Font());
  PaintCaption(cache->Canvas());
  PaintCheckImage(cache);
  if (!Enabled()) paint::ApplyDisabledKind(cache, disabledKind_, GetControlColor(Parent()), ci, TPoint{Left(), Top()});
  skinData->BGChanged = false;
  skinData->CachePartial = false;
}

// Unready or unskinned boxes paint the base way. Otherwise the fade is stopped and the cache
// painted in printing mode into the given DC.
void TsCheckBox::PaintWindow(HDC dc) {
  if (!ControlIsReady(this) || !SkinnedHere()) {
    TsSkinnedControl::PaintWindow(dc);
    return;
  }
  // A picture is taken whatever the parent is doing (a hidden page too).
  SkinData()->SetUpdating(false);
  StopFade(fadeTimer_);
  Paint(dc, true);
}

// BeginPaint is used when no DC is given, or when not printing and the skin state lacks
// StatePrinting; the DC state is restored either way.
void TsCheckBox::Paint(HDC givenDC, bool printing) {
  TsCtrlSkinData* skinData = SkinData();
  PAINTSTRUCT ps{};
  const bool own = givenDC == nullptr || (!printing && (skinData->CtrlSkinState & StatePrinting) == 0);
  HDC dc = own ? BeginPaint(Handle(), &ps) : givenDC;
  const int saved = SaveDC(dc);
  // While the skin data is updating, a normal paint only records it; while a fade timer exists,
  // nothing is rebuilt or copied here.
  if (!printing && skinData->Updating()) {
    skinData->SetUpdating(true);
  } else if (!fadeTimer_) {
    PrepareCache();
    CopyParentCorners(*skinData, Hot() ? 1 : 0, 15);
    if (TBitmap* cache = skinData->CacheBmp(); cache && !cache->Empty())
      BitBlt(dc, 0, 0, Width(), Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  RestoreDC(dc, saved);
  if (own) EndPaint(Handle(), &ps);
}

// A fade is stopped only when the cache no longer has the control's width, for example after auto
// size changed it during a toggle; the repaint then builds a cache at the new size.
void TsCheckBox::StopStaleFade() {
  if (!fadeTimer_ || !SkinData()->CacheBmp() || SkinData()->CacheBmp()->Width() == Width()) return;
  StopFade(fadeTimer_);
  Repaint();
}

void TsCheckBox::ActionChange(TObject* sender, bool checkDefaults) {
  // Marked before the base takes the action's values, so the repaint rebuilds the whole cache.
  SkinData()->BGChanged = true;
  TsSkinnedControl::ActionChange(sender, checkDefaults);
  Repaint();
}

void TsCheckBox::SetWindowCheck(TMessage& m) {
  // Another program (a screen reader, UI automation) setting the state is
  // a change of Checked; SetState comes back here with the new state.
  const auto wanted = static_cast<TCheckBoxState>(std::min<WPARAM>(m.WParam, cbGrayed));
  if (wanted != State()) {
    SetState(wanted);
    return;
  }
  if (fadeTimer_ && fadeTimer_->Direction != paint::fdIdle) StopFade(fadeTimer_);
  // The window keeps the state too, so that everyone reading it with
  // BM_GETCHECK sees what is drawn. Redraw is off meanwhile, or the system
  // would paint its own box over the skin; that drops a paint that is due
  // (the first one, when the window is made), so it is asked for again.
  const HWND wnd = Handle();
  // A hidden window shows nothing, so the message goes straight to the system window.
  if (!IsWindowVisible(wnd)) {
    classlib::TCheckBox::WndProc(m);
    return;
  }
  WithRedrawOff(wnd, [&] { classlib::TCheckBox::WndProc(m); });
}

// The fade is animated only when the event is enabled in animatEvents_ under the manager's
// settings.
void TsCheckBox::Fade(TacAnimatEvent event, std::uint8_t direction) {
  FadeToState(fadeTimer_, SkinData(), false, direction, IsEventAnimated(event, animatEvents_, SkinData()->SkinManager()));
}

// Clicks are disabled while the focus moves, so focusing by mouse or key gives no click of its
// own; nothing happens when already focused or unable to focus.
void TsCheckBox::FocusForInput() {
  if (Focused() || !CanFocus()) return;
  SetClicksDisabled(true);
  SetFocus();
  SetClicksDisabled(false);
}

// True when the message was handled here and must not reach the system window. A read-only box
// swallows presses with no change. A release toggles only after a press on this box, since
// pressed_ is cleared when the mouse leaves.
bool TsCheckBox::HandleInput(TMessage& m) {
  const bool designing = ComponentState().Contains(csDesigning);
  // Every message passes here; the shift state asks the system (a round
  // trip to the window server under Wine) and only a press or release needs it.
  const auto shift = [&m] { return MouseShiftState(m.WParam); };
  const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The system window never sees the press: it would toggle on its own.
      if (designing || !Enabled()) return false;
      m.Result = 0;
      if (readOnly_) return true;
      pressed_ = true;
      Fade(paint::aeMouseDown, paint::fdIn);
      FocusForInput();
      // The second click of a double click is a press too, so its release toggles again.
      if (m.Msg == WM_LBUTTONDBLCLK) DblClick();
      else MouseDown(mbLeft, shift(), x, y);
      return true;
    case WM_LBUTTONUP:
      if (designing || !Enabled()) return false;
      m.Result = 0;
      if (readOnly_) return true;
      if (pressed_) {
        pressed_ = false;
        Toggle();
      }
      MouseUp(mbLeft, shift(), x, y);
      StopStaleFade();
      return true;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      // Only the space key is taken; other keys follow the normal path.
      if (m.WParam != VK_SPACE || designing || !Enabled()) return false;
      m.Result = 0;
      if (readOnly_) return true;
      WORD key = VK_SPACE;
      const TShiftState keys = KeyboardShiftState();
      if (m.Msg == WM_KEYDOWN) {
        pressed_ = true;
        FocusForInput();
        Repaint();
        if (OnKeyDown) OnKeyDown(this, key, keys);
      } else {
        if (pressed_) {
          pressed_ = false;
          Toggle();
        }
        if (OnKeyUp) OnKeyUp(this, key, keys);
        StopStaleFade();
      }
      return true;
    }
    default:
      return false;
  }
}

// Order: skin commands, then skinned mouse and focus messages, the not-ready path, the shared
// handler, the unskinned path, the box's own input, then the skinned messages before the base.
void TsCheckBox::WndProc(TMessage& m) {
  TsCtrlSkinData* skinData = SkinData();
  const bool designing = ComponentState().Contains(csDesigning);
  if (m.Msg == SkinCommandMessage) {
    const std::uint16_t code = SkinCommandCode(m.WParam);
    const bool own = m.LParam == reinterpret_cast<LPARAM>(skinData->SkinManager());
    switch (code) {
      // Skin questions get 1 here whatever the state; new, removed or refreshed skins are handled
      // only when LParam names this box's own manager.
      case scIsSkinned:
        m.Result = 1;
        return;
      case scNewSkin:
      case scRemoveSkin:
      case scRefresh:
        if (!own) break;
        StopFade(fadeTimer_);
        CommonWndProc(m, skinData);
        // Without the skin the system window draws again, so it is given the current state and its
        // theme is reset.
        if (code == scRemoveSkin && HandleAllocated()) {
          SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(State()), 0);
          if (!designing) acSetWindowTheme(Handle(), nullptr, nullptr);
        }
        if (code == scRefresh) AdjustSize();
        if (!AnimationRunning()) Repaint();
        return;
      case scFadeStep:
        StopFade(fadeTimer_);
        break;
      case scPrepareCache:
        PrepareCache();
        break;
      default:
        break;
    }
  }
  if (SkinnedHere()) {
    switch (m.Msg) {
      case CM_MOUSEENTER:
        // FMouseAbove keeps repeated enter messages from starting the fade again.
        if (Enabled() && !designing && !skinData->FMouseAbove) {
          skinData->FMouseAbove = true;
          Fade(paint::aeMouseEnter, paint::fdIn);
        }
        break;
      case CM_MOUSELEAVE:
        if (Enabled() && !designing) {
          skinData->FMouseAbove = false;
          // Leaving cancels a press, so releasing outside gives no toggle.
          pressed_ = false;
          Fade(paint::aeMouseLeave, paint::fdOut);
        }
        break;
      case WM_SETFOCUS:
      case CM_ENTER:
        if (designing || !Enabled()) break;
        TsSkinnedControl::WndProc(m);
        skinData->BGChanged = true;
        Repaint();
        return;
      case WM_KILLFOCUS:
      case CM_EXIT:
        if (designing || !Enabled()) break;
        StopFade(fadeTimer_);
        // The base handling runs with redraw off, as in SetWindowCheck, and the whole skinned
        // image is invalidated after it.
        if (HandleAllocated()) WithRedrawOff(Handle(), [&] { TsSkinnedControl::WndProc(m); });
        else TsSkinnedControl::WndProc(m);
        skinData->FFocused = false;
        skinData->FMouseAbove = false;
        skinData->Invalidate(false);
        return;
      default:
        break;
    }
  }
  // Before the window is ready messages go to the base with no skin handling.
  if (!ControlIsReady(this)) {
    TsSkinnedControl::WndProc(m);
    // A caption or font given before the window exists sizes the box now.
    if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED) AutoSizeIfOn();
    return;
  }
  if (CommonWndProc(m, skinData)) return;
  // BM_SETCHECK and BM_SETSTATE are refused only while a read-only box is pressed and not being
  // created, so changes from code still pass.
  if (!SkinnedHere()) {
    // The system window draws and toggles; read-only keeps it from changing.
    switch (m.Msg) {
      case WM_LBUTTONDOWN:
      case WM_KEYDOWN:
        pressed_ = true;
        break;
      case WM_LBUTTONUP:
      case WM_KEYUP:
        pressed_ = false;
        break;
      case BM_SETCHECK:
      case BM_SETSTATE:
        if (readOnly_ && pressed_ && !ControlState().Contains(csCreating)) return;
        break;
      case WM_LBUTTONDBLCLK:
        if (readOnly_) return;
        break;
      case CM_FONTCHANGED:
      case CM_TEXTCHANGED:
        AutoSizeIfOn();
        break;
      default:
        break;
    }
    classlib::TCheckBox::WndProc(m);
    return;
  }
  if (HandleInput(m)) return;
  switch (m.Msg) {
    case SkinCommandMessage:
      // The repaint comes only when this box was held as updating.
      if (SkinCommandCode(m.WParam) == scEndUpdate && (skinData->OwnUpdating() || (skinData->CtrlSkinState & 0x2))) {
        skinData->SetUpdating(false);
        if (!designing) Repaint();
      }
      break;
    case BM_SETCHECK:
      SetWindowCheck(m);
      return;
    // Swallowed: the skin draws the enabled look, and CM_ENABLEDCHANGED repaints it.
    case WM_ENABLE:
    case WM_NCPAINT:
      return;
    case WM_ERASEBKGND:
      m.Result = 1;
      return;
    case WM_PAINT:
      // A zero WParam makes Paint use BeginPaint.
      Paint(reinterpret_cast<HDC>(m.WParam));
      m.Result = 0;
      return;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      // Printed from the cache alone: the system's own print would draw
      // its box over the skinned image.
      skinData->SetUpdating(false);
      Paint(reinterpret_cast<HDC>(m.WParam), true);
      return;
    case WM_UPDATEUISTATE:
      // The system must draw no themed box under the skinned one.
      if (VisualThemesActive() && !ComponentState().Contains(csDesigning) && HandleAllocated())
        acSetWindowTheme(Handle(), L" ", L" ");
      return;
    case CM_ENABLEDCHANGED:
      classlib::TCheckBox::WndProc(m);
      Repaint();
      return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      AutoSizeIfOn();
      Repaint();
      break;
    case CM_CHANGED:
      // At run time the change fades out; at design time the image is only invalidated.
      if (!designing) Fade(paint::aeMouseUp, paint::fdOut);
      else skinData->Invalidate(false);
      break;
    default:
      break;
  }
  classlib::TCheckBox::WndProc(m);
}

}  // namespace skin
