/*
 * Adapters that skin standard button windows: push buttons, bit buttons (with or without a
 * class-library TBitBtn owner), check boxes and radio buttons, and group boxes. Each adapter
 * builds the whole face in the skin data's cache bitmap in PrepareCache, in layers: the skin
 * section over the parent's background, then the caption, then the glyph, then a fade towards the
 * background when disabled. Paint then copies the cache to the window. Message handlers set
 * BGChanged and repaint when state, text, focus or hover changes, and pass the rest to
 * TacMainWnd::SkinnedMessage. TacBitBtnWnd supplies its own glyph size, caption width and
 * rectangle, and glyph drawing for the push button's painting.
 */
#include "skin/adapters/ButtonWnd.h"

#include <algorithm>

#include "classlib/controls/BitBtn.h"
#include "classlib/controls/WinControl.h"
#include "skin/adapters/AdapterKinds.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/HotWindow.h"
#include "skin/adapters/ScrollWnd.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlImages.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/ParentBackground.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinBroadcasts.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinDataText.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/ProviderDC.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ButtonLayout.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/GlowWindows_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// This ratio is passed to both disabled fades, for push buttons and for check boxes.
constexpr double kDisabledRatio = 0.4;

LRESULT ButtonState(HWND wnd) { return SendMessageW(wnd, BM_GETSTATE, 0, 0); }

bool CursorIn(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  // Both sides are in screen coordinates: the window rectangle and the cursor position the scroll
  // platform reports.
  return PtInRect(&r, ScrollPlatform().CursorPos()) != FALSE;
}

// The colour behind a window whose parent gives no image.
TColor FillColourOf(const TacCacheInfo& ci, HWND wnd) {
  return ci.FillColor == kSkinKeyColor ? GetWndColor(GetParent(wnd)) : ci.FillColor;
}

// Part R of the cache from what lies behind the window.
void CopyParentArea(TBitmap* cache, const TacCacheInfo& ci, HWND wnd, POINT pos, const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (ci.Ready && ci.Bmp) {
    // The source coordinates add the window's position in its parent and the cache's own offset,
    // so the part copied is the one directly behind r.
    BitBlt(cache->Canvas()->Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, ci.Bmp->Canvas()->Handle(),
           pos.x + ci.X + r.left, pos.y + ci.Y + r.top, SRCCOPY);
  } else {
    paint::FillRectColor(cache->Canvas()->Handle(), TRect{r.left, r.top, r.right, r.bottom}, FillColourOf(ci, wnd));
  }
}

void SetWindowFont(TCanvas* canvas, TControl* owner) {
  if (owner) canvas->SetFont(owner->Font());
  else SetSystemFont(canvas, 5);
}

}  // namespace

// --- TacBtnWnd

TacBtnWnd::~TacBtnWnd() { UndoBinding(); }

bool TacBtnWnd::Down() const { return (ButtonState(CtrlHandle) & BST_PUSHED) != 0; }

int TacBtnWnd::CtlState() {
  // Pressed is tested before enabled and closes any open glow windows, so a pushed button shows
  // state 2 whatever its focus.
  if (Down()) {
    paint::CloseAllGlows(false);
    return 2;
  }
  if (!IsWindowEnabled(CtrlHandle)) return 0;
  // Focus, being the hot window and the default-push style all give state 1, so a default button
  // is drawn highlighted.
  if (GetFocus() == CtrlHandle || IsHotWindow(CtrlHandle) ||
      IsDefaultPushStyle(static_cast<std::uint32_t>(StyleOf(CtrlHandle))))
    return 1;
  return 0;
}

void TacBtnWnd::Repaint() { RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void TacBtnWnd::TextSize(SIZE& size) {
  // The text is measured in the cache canvas with that canvas's current font, which is why
  // DrawCaption selects the font before this runs. The width limit and the word-break flag match
  // those the caption is drawn with.
  RECT r{0, 0, MaxCaptionWidth() + 2, 0};
  UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_CENTER;
  if (!(StyleOf(CtrlHandle) & BS_MULTILINE)) flags |= DT_WORDBREAK;
  DrawTextW(SkinData->CacheBmp()->Canvas()->Handle(), Caption.c_str(), static_cast<int>(Caption.size()), &r, flags);
  size = SIZE{std::max<LONG>(0, r.right - r.left), std::max<LONG>(0, r.bottom - r.top)};
}

int TacBtnWnd::MaxCaptionWidth() {
  if (Caption.empty()) return 0;
  SIZE glyph{};
  GlyphSize(glyph);
  // The glyph's width is taken out of the room; without a glyph, the caption may use the whole
  // width plus one.
  return glyph.cx != 0 ? std::max(0, Width() - static_cast<int>(glyph.cx)) : Width() + 1;
}

void TacBtnWnd::CaptionRect(RECT& r) {
  SIZE text{};
  TextSize(text);
  // The measured text is centred, then widened one pixel to the left and two to the right. With
  // Width 75 and text 40 wide, dx is 17 and r runs from 16 to 60.
  const int dx = (Width() - static_cast<int>(text.cx)) / 2, dy = (Height() - static_cast<int>(text.cy)) / 2;
  r = RECT{dx - 1, dy, Width() - dx + 2, Height() - dy};
  if (Down()) OffsetRect(&r, 1, 1);
}

void TacBtnWnd::WriteText(RECT& r, UINT flags) {
  PaintSkinDataText(SkinData->CacheBmp()->Canvas(), Caption, true, CtlState() != 0, *SkinData, flags,
                    TRect{r.left, r.top, r.right, r.bottom});
}

void TacBtnWnd::DrawCaption() {
  TCanvas* canvas = SkinData->CacheBmp()->Canvas();
  SetWindowFont(canvas, SkinData->OwnerControl());
  RECT r{};
  CaptionRect(r);
  UINT flags = DT_CENTER | DT_EXPANDTABS;
  // A single-line button breaks a caption too long for it at words; a
  // multi-line one takes its lines as they are.
  if (!(StyleOf(CtrlHandle) & BS_MULTILINE)) flags |= DT_WORDBREAK;
  if (ExStyleOf(CtrlHandle) & WS_EX_RTLREADING) flags |= DT_RTLREADING;
  SetBkMode(canvas->Handle(), TRANSPARENT);
  WriteText(r, flags);
  const TsGeneralData* section = SkinData->Section();
  // The focus rectangle needs an enabled button in the focus state, a non-empty caption, and a
  // section that asks for it.
  if (IsWindowEnabled(CtrlHandle) && (ButtonState(CtrlHandle) & BST_FOCUS) && !Caption.empty() && section &&
      section->ShowFocus)
    paint::DrawDottedRect(canvas, TRect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, clBtnFace, clBlack);
}

void TacBtnWnd::FadeDisabled(const TacCacheInfo& ci) {
  TBitmap* cache = SkinData->CacheBmp();
  if (ci.Ready && ci.Bmp) {
    const int x = ci.X + WndPos.x, y = ci.Y + WndPos.y;
    // The rectangle locates the button inside the parent's cache. Without that image, the face is
    // faded towards the plain background colour instead.
    paint::BlendTransRect(cache, 0, 0, kSkinKeyColor, kDisabledRatio,
                          TRect{x, y, x + cache->Width() - 1, y + cache->Height() - 1}, ci.Bmp);
  } else {
    paint::FadeBmpToColor(cache, FillColourOf(ci, CtrlHandle), kDisabledRatio);
  }
}

void TacBtnWnd::PrepareCache() {
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  TacCacheInfo ci = EmptyCacheInfo;
  GetParentCacheHwnd(CtrlHandle, ci);
  SkinData->InitCacheBmp();
  TBitmap* cache = SkinData->CacheBmp();
  // A zero-sized window returns before painting and leaves BGChanged set.
  if (!cache || Width() <= 0 || Height() <= 0) return;
  cache->SetSize(Width(), Height());
  // The layer order matters: section and background first, caption and glyph on top, and the
  // disabled fade last so it covers them all.
  PaintSectionItem(*SkinData, ci, true, CtlState(), TRect{0, 0, Width(), Height()}, TPoint{WndPos.x, WndPos.y},
                   cache, true);
  DrawCaption();
  DrawGlyph();
  if (!IsWindowEnabled(CtrlHandle)) FadeDisabled(ci);
  SkinData->BGChanged = false;
}

void TacBtnWnd::Paint(HDC given) {
  PAINTSTRUCT ps{};
  BeginPaint(CtrlHandle, &ps);
  // BeginPaint and EndPaint always pair up, so the update region is validated even when painting
  // is skipped during an update or an animation.
  if (!SkinData->Updating() && !AnimationRunning()) {
    HDC dc = given ? given : GetDC(CtrlHandle);
    // This forces a full rebuild on every paint, since PrepareCache does not test the flag itself.
    SkinData->BGChanged = true;
    PrepareCache();
    CopyCacheTo(SkinData, dc);
    if (!given) ReleaseDC(CtrlHandle, dc);
  }
  EndPaint(CtrlHandle, &ps);
}

void TacBtnWnd::RedrawOffAround(TMessage& message, bool previousOnly) {
  // Redrawing is held back while the system's own procedure changes the state, so its unskinned
  // drawing is not shown; the caller repaints afterwards.
  SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
  // BM_SETSTATE goes only to the original window procedure, not through the base adapter.
  if (previousOnly) CallPrev(message);
  else TacMainWnd::SkinnedMessage(message);
  SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
}

void TacBtnWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  switch (code) {
    case scEndUpdate:
      // When EndUpdate reports that it handled the end of the update, the base class is not
      // called.
      if (EndUpdate(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME)) return;
      break;
    case scMouseEnter:
      // A mouse-enter command is ignored unless the cursor is actually inside the window.
      if (!CursorIn(CtrlHandle)) return;
      MouseEnter();
      break;
    case scMouseLeave:
      MouseLeave();
      break;
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacBtnWnd::MouseEnter() {
  // Only the hot window enters the hover state, and only once. Updating is cleared so that Paint
  // does not skip the repaint.
  if (SkinData->FMouseAbove || !IsHotWindow(CtrlHandle)) return;
  SkinData->FMouseAbove = true;
  SkinData->BGChanged = true;
  SkinData->SetUpdating(false);
  Repaint();
  UpdateGlow(SkinData, false, CtrlHandle);
}

void TacBtnWnd::MouseLeave() {
  if (!SkinData->FMouseAbove) return;
  paint::CloseAllGlows(false);
  SkinData->FMouseAbove = false;
  SkinData->SetUpdating(false);
  SkinData->BGChanged = true;
  Repaint();
}

void TacBtnWnd::SkinnedMessage(TMessage& message) {
  const bool visible = Visible(CtrlHandle);
  switch (message.Msg) {
    case WM_MOVE:
      Moved();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (!IsWindowEnabled(CtrlHandle)) break;
      return FocusChanged(message);
    case WM_ENABLE:
    case WM_SETTEXT:
    case BM_SETSTATE:
      // A hidden button only gets the default handling; its face is rebuilt when it is next
      // painted.
      if (!visible) break;
      RedrawOffAround(message, message.Msg == BM_SETSTATE);
      SkinData->BGChanged = true;
      return Repaint();
    case WM_PAINT:
      // A hidden button is still painted while printing.
      if (!visible && !(SkinData->CtrlSkinState & StatePrinting)) break;
      // Skin parameters are applied before any paint that finds ParamsChanged unset.
      if (!ParamsChanged) ApplySkinParams();
      return PaintMessage(message);
    case WM_PRINT:
      return Paint(reinterpret_cast<HDC>(message.WParam));
    case WM_ERASEBKGND:
    case WM_NCPAINT:
    case WM_UPDATEUISTATE:
      // These are answered here without the default handling, so the system draws no background,
      // frame or UI-state cues over the cached face.
      return Answer(message, 1);
    case WM_MOUSEHOVER:
      // Hover is turned into the skin's mouse-enter command to this window, which SkinnedCommand
      // checks against the cursor.
      SendSkinCommandToWnd(CtrlHandle, scMouseEnter, 0);
      break;
    case WM_MOUSELEAVE:
      if (IsHotWindow(CtrlHandle))
        if (TsSkinManager* manager = TsSkinManager::DefaultManager()) SetHotWindow(*manager, nullptr);
      break;
    case WM_MOUSEMOVE:
      TacMainWnd::SkinnedMessage(message);
      // The base handling may destroy the adapter, so Destroyed is checked before the window is
      // used again.
      if (!Destroyed) TrackHotByCursor(CtrlHandle, ScrollPlatform().CursorPos());
      return;
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacBtnWnd::Moved() {
  // A see-through face shows what lies behind it at the new place.
  const TsGeneralData* section = SkinData->Section();
  // Only a face with transparency, or a hot face with hot transparency, shows its background and
  // so needs rebuilding after a move.
  if (section && (section->Transparency >= 1 || (SkinData->IsHot() && section->HotTransparency >= 1))) {
    SkinData->BGChanged = true;
    Repaint();
  }
}

void TacBtnWnd::FocusChanged(TMessage& message) {
  RedrawOffAround(message, false);
  // FFocused is set after the default handling, so the repaint that follows draws the new focus
  // state.
  SkinData->FFocused = message.Msg == WM_SETFOCUS;
  SkinData->BGChanged = true;
  RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// --- TacBitBtnWnd

namespace {

// Returns null when the owner is not a TBitBtn, as for a raw button window; each TBitBtn path then
// takes its fallback.
TBitBtn* BitBtnOf(const TsCommonData* skinData) { return dynamic_cast<TBitBtn*>(skinData->OwnerControl()); }

bool HasGlyph(const TBitBtn* button) { return button->Glyph() && !button->Glyph()->Empty(); }

SIZE RawGlyphSize(HWND wnd) {
  auto bmp = reinterpret_cast<HBITMAP>(SendMessageW(wnd, BM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP info{};
  // An image that is missing or does not fill a whole BITMAP counts as no glyph. The height's sign
  // only gives the row order, hence abs.
  if (!bmp || GetObjectW(bmp, sizeof(info), &info) != static_cast<int>(sizeof(info))) return SIZE{0, 0};
  return SIZE{info.bmWidth, std::abs(info.bmHeight)};
}

}  // namespace

void TacBitBtnWnd::GlyphSize(SIZE& size) {
  if (TBitBtn* button = BitBtnOf(SkinData)) {
    // The glyph bitmap holds NumGlyphs images side by side: a bitmap 64 pixels wide with 4 glyphs
    // gives a width of 16, and a count below 1 is read as 1.
    size = HasGlyph(button) ? SIZE{button->Glyph()->Width() / std::max(1, button->NumGlyphs()),
                                   button->Glyph()->Height()}
                            : SIZE{0, 0};
    return;
  }
  size = RawGlyphSize(CtrlHandle);
}

int TacBitBtnWnd::MaxCaptionWidth() {
  TBitBtn* button = BitBtnOf(SkinData);
  if (!button) return TacBtnWnd::MaxCaptionWidth();
  if (Caption.empty()) return 0;
  SIZE glyph{};
  GlyphSize(glyph);
  int width = button->Width() - 2 * button->Margin();
  // The glyph and the spacing take width only when they sit beside the text.
  if ((button->Layout() == blGlyphLeft || button->Layout() == blGlyphRight) && glyph.cy != 0)
    width -= glyph.cx + button->Spacing();
  return width;
}

void TacBitBtnWnd::CaptionRect(RECT& r) {
  TBitBtn* button = BitBtnOf(SkinData);
  SIZE glyph{};
  GlyphSize(glyph);
  if (!button) {
    TacBtnWnd::CaptionRect(r);
    // A raw button centres its text as the plain button does, then moves it right by half the
    // glyph so the glyph fits at its left.
    if (glyph.cx > 0) OffsetRect(&r, glyph.cx / 2 + 1, 0);
    return;
  }
  SIZE text{};
  TextSize(text);
  paint::TButtonLayoutParams p;
  p.Client = TRect{0, 0, Width(), Height()};
  p.GlyphSize = TPoint{glyph.cx, glyph.cy};
  p.TextSize = TPoint{text.cx, text.cy};
  p.Layout = button->Layout();
  p.Margin = 0;
  p.Spacing = 0;
  p.Alignment = taCenter;
  const paint::TButtonLayoutResult placed = paint::CalcButtonLayout(p);
  r = RECT{placed.TextBounds.Left, placed.TextBounds.Top, placed.TextBounds.Right, placed.TextBounds.Bottom};
  if (CtlState() == 2) OffsetRect(&r, 1, 1);
}

RECT TacBitBtnWnd::GlyphRect() {
  SIZE glyph{};
  GlyphSize(glyph);
  const int gw = glyph.cx, gh = glyph.cy;
  const bool pressed = CtlState() == 2;
  TBitBtn* button = BitBtnOf(SkinData);
  if (!button) {
    if (gw <= 0) return RECT{0, 0, 0, 0};
    RECT caption{};
    CaptionRect(caption);
    const int top = (Height() - gh) / 2 + (pressed ? 1 : 0);
    // The glyph ends two pixels left of the caption and is centred vertically, moving down one
    // pixel when pressed.
    return RECT{caption.left - 2 - gw, top, caption.left - 2, top + gh};
  }
  SIZE text{};
  if (!Caption.empty()) TextSize(text);
  const int tw = text.cx, th = text.cy;
  const int sp = gw > 0 && !Caption.empty() ? button->Spacing() : 0;
  int x = 0, y = 0;
  switch (button->Layout()) {
    case blGlyphLeft:
      // Glyph, spacing and text are centred as one group: Width 100, glyph 16, text 40 and spacing
      // 4 put the glyph at x 20 and the text at 40.
      x = (Width() - gw - tw - sp) / 2;
      y = (Height() - gh) / 2;
      break;
    case blGlyphRight:
      // The same group with the glyph last: in the example above, the text runs from 20 to 60,
      // then the spacing, then the glyph at 64.
      x = (Width() - gw + sp + tw) / 2;
      y = (Height() - gh) / 2;
      break;
    case blGlyphTop:
      x = (Width() - gw) / 2 + 1;
      y = (Height() - gh - th - sp) / 2;
      break;
    default:
      x = (Width() - gw) / 2 + 1;
      // In the bottom layout the glyph sits below the text, with the group centred vertically.
      y = Height() - (Height() - gh - th - sp) / 2 - gh;
      break;
  }
  if (pressed) {
    ++x;
    ++y;
  }
  return RECT{x, y, x + gw, y + gh};
}

void TacBitBtnWnd::DrawGlyph() {
  TBitBtn* button = BitBtnOf(SkinData);
  if (!button || !HasGlyph(button)) return;
  const RECT g = GlyphRect();
  TBitmap* cache = SkinData->CacheBmp();
  TBitmap* glyph = button->Glyph();
  if (button->NumGlyphs() <= 1 && glyph->PixelFormat() == pf32bit) {
    // The glyph's own alpha decides what shows of the face under it.
    paint::CopyAlphaBitmap(TRect{g.left, g.top, g.right, g.bottom}, TRect{0, 0, glyph->Width(), glyph->Height()},
                           cache, glyph, EmptyCacheInfo, false, clNone, 0, false);
    return;
  }
  // Other glyphs, including strips of several, go through PaintBitmapGlyph with the pressed flag,
  // the control state, the enabled flag and the glyph count.
  paint::PaintBitmapGlyph(glyph, cache, TRect{g.left, g.top, g.right, g.bottom}, 0, Down(), 0, CtlState(), 0,
                          button->Enabled(), button->NumGlyphs());
}

// --- TacCheckBoxWnd

TacCheckBoxWnd::~TacCheckBoxWnd() { UndoBinding(); }

void TacCheckBoxWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                            TsCommonData* skinData) {
  TacMainWnd::Create(handle, repaint, skinSection, skinManager, skinData);
  // Decided from the window style when the adapter is created.
  OwnerDrawn = ButtonAdapterOf(static_cast<std::uint32_t>(StyleOf(handle))) == TButtonAdapter::OwnerDrawn;
}

int TacCheckBoxWnd::CheckState() const {
  const LRESULT state = ButtonState(CtrlHandle);
  // Indeterminate is tested before checked, giving 2, 1 or 0 as the index into the mask names.
  if (state & BST_INDETERMINATE) return 2;
  return (state & BST_CHECKED) ? 1 : 0;
}

int TacCheckBoxWnd::CheckMaskIndex(LONG_PTR style) const { return CheckMaskIndex(style, CheckState()); }

int TacCheckBoxWnd::CheckMaskIndex(LONG_PTR style, int checkState) const {
  if (!SkinManager) return -1;
  const bool radio = ButtonAdapterOf(static_cast<std::uint32_t>(style)) == TButtonAdapter::Radio;
  static const wchar_t* const kRadio[3] = {L"RADIOUNCHECKED", L"RADIOCHECKED", L"BOXGRAYED"};
  static const wchar_t* const kBox[3] = {L"BOXUNCHECKED", L"BOXCHECKED", L"BOXGRAYED"};
  const int globalInfo = SkinManager->GetSkinIndex(L"GLOBALINFO");
  // The names are looked up in the GLOBALINFO section; radios and boxes share one grayed mask.
  // checkState must be 0, 1 or 2.
  return SkinManager->GetMaskIndex(globalInfo, L"GLOBALINFO", (radio ? kRadio : kBox)[checkState]);
}

// Every state takes the checked glyph's room, so that the caption stays put
// when a state has no mask of its own; without a checked mask, 16 x 16.
SIZE TacCheckBoxWnd::GlyphLayoutSize(LONG_PTR style, const TsMaskData* shown) const {
  const TsMaskData* checked = MaskAt(SkinManager, CheckMaskIndex(style, 1));
  if (!checked) return SIZE{16, 16};
  const TsMaskData strip = AsCheckGlyphStrip(shown ? *shown : *checked);
  return SIZE{StripFrameWidth(strip), StripFrameHeight(strip)};
}

bool TacCheckBoxWnd::Hot() const { return SkinData->IsHot() || IsHotWindow(CtrlHandle); }

void TacCheckBoxWnd::PrepareCache() {
  const LONG_PTR style = StyleOf(CtrlHandle);
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  const int width = static_cast<int>(WndSize.x), height = static_cast<int>(WndSize.y);
  TacCacheInfo ci = EmptyCacheInfo;
  GetParentCacheHwnd(CtrlHandle, ci);
  SkinData->InitCacheBmp();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || width <= 0 || height <= 0) return;
  cache->SetSize(width, height);
  TCanvas* canvas = cache->Canvas();
  // A check box always takes the system message font, not the owner's font.
  SetSystemFont(canvas, 5);
  const bool hot = Hot();
  PaintSectionItem(*SkinData, ci, true, hot ? 1 : 0, TRect{0, 0, width, height}, TPoint{WndPos.x, WndPos.y}, cache,
                   true);

  // The box glyph's place: at the right with BS_LEFTTEXT, else at the left.
  const TsMaskData* m = MaskAt(SkinManager, CheckMaskIndex(style));
  const SIZE glyphSize = GlyphLayoutSize(style, m);
  const int gw = static_cast<int>(glyphSize.cx), gh = static_cast<int>(glyphSize.cy);
  const int top = (height - gh) / 2;
  const bool leftText = (style & BS_LEFTTEXT) != 0;
  const RECT glyph = leftText ? RECT{width - gw, top, width, top + gh} : RECT{0, top, gw, top + gh};

  if (!Caption.empty()) {
    const bool multiLine = (style & BS_MULTILINE) != 0;
    // cw is the room left for the caption beside the glyph and a two-pixel gap.
    const int cw = width - (gw + 2);
    RECT measured{0, 0, cw, 0};
    DrawTextW(canvas->Handle(), Caption.c_str(), static_cast<int>(Caption.size()), &measured,
              DT_CALCRECT | (multiLine ? DT_WORDBREAK : DT_SINGLELINE));
    const int textH = measured.bottom - measured.top, textW = measured.right - measured.left;
    // The text is centred vertically; text taller than the window starts at the top.
    const int t = std::max(0, (height - textH) / 2), b = height - t;
    RECT r{};
    UINT flags = multiLine ? DT_WORDBREAK : DT_SINGLELINE;
    if (leftText && (ExStyleOf(CtrlHandle) & WS_EX_RTLREADING)) {
      // Right-to-left text is right-aligned and stops six pixels before the glyph at the right.
      r = RECT{0, t, width - gw - 6, b};
      flags |= DT_RTLREADING | DT_RIGHT;
    } else if (leftText) {
      r = RECT{2, t, textW + 2, b};
    } else {
      // In the normal layout the text starts at gw + 4, just past the glyph. It is raised one
      // pixel and, for several lines, moved one pixel left.
      r = RECT{width - cw + 2, t, width, b};
      OffsetRect(&r, multiLine ? -1 : 0, -1);
    }
    canvas->Brush()->SetStyle(bsClear);
    PaintSkinDataText(canvas, Caption, true, hot, *SkinData, flags, TRect{r.left, r.top, r.right, r.bottom});
    if (ButtonState(CtrlHandle) & BST_FOCUS)
      paint::DrawDottedRect(canvas, TRect{r.left - 1, r.top, r.right + 1, r.bottom}, clBtnFace, clBlack);
  }
  if (m && cache->Width() >= 1) {
    const LRESULT state = ButtonState(CtrlHandle);
    // The glyph state is 2 when pushed, 1 when focused or hot, otherwise 0, and the glyph is
    // blended over the cache itself at (0, 0).
    const int glyphState = (state & BST_PUSHED) ? 2 : ((state & BST_FOCUS) || IsHotWindow(CtrlHandle)) ? 1 : 0;
    paint::PaintMaskGlyph(cache, TPoint{glyph.left, glyph.top}, glyphState, 1, AsCheckGlyphStrip(*m),
                          MakeCacheInfo(cache, 0, 0));
  }
  // This is the same fade as for a disabled push button, over the whole window size.
  if (!IsWindowEnabled(CtrlHandle)) {
    if (ci.Ready && ci.Bmp) {
      const int x = ci.X + WndPos.x, y = ci.Y + WndPos.y;
      paint::BlendTransRect(cache, 0, 0, kSkinKeyColor, kDisabledRatio, TRect{x, y, x + width - 1, y + height - 1},
                            ci.Bmp);
    } else {
      paint::FadeBmpToColor(cache, FillColourOf(ci, CtrlHandle), kDisabledRatio);
    }
  }
  SkinData->BGChanged = false;
}

void TacCheckBoxWnd::Paint(HDC given) {
  PAINTSTRUCT ps{};
  BeginPaint(CtrlHandle, &ps);
  // A DC given by the caller is painted even when the window is hidden, so printing still draws.
  if (!SkinData->Updating() && (given || Visible(CtrlHandle))) {
    HDC dc = given ? given : GetDC(CtrlHandle);
    SkinData->BGChanged = true;
    PrepareCache();
    CopyCacheTo(SkinData, dc);
    if (!given) ReleaseDC(CtrlHandle, dc);
  }
  EndPaint(CtrlHandle, &ps);
}

// The owner draws its box: the system's procedure sends it WM_DRAWITEM, over
// the background the box's erase copies (done here for a DC given, where
// the system's procedure erases nothing).
void TacCheckBoxWnd::PaintOwnerDrawn(TMessage& message) {
  if (message.WParam) EraseOwnerDrawn(reinterpret_cast<HDC>(message.WParam));
  CallPrev(message);
}

void TacCheckBoxWnd::EraseOwnerDrawn(HDC given) {
  HDC dc = given ? given : GetDC(CtrlHandle);
  TacCacheInfo ci = EmptyCacheInfo;
  GetParentCacheHwnd(CtrlHandle, ci);
  RECT r{};
  GetClientRect(CtrlHandle, &r);
  const POINT pos = PosInParent(CtrlHandle);
  if (ci.Ready && ci.Bmp)
    BitBlt(dc, 0, 0, r.right, r.bottom, ci.Bmp->Canvas()->Handle(), pos.x + ci.X, pos.y + ci.Y, SRCCOPY);
  else
    paint::FillRectColor(dc, TRect{0, 0, r.right, r.bottom}, FillColourOf(ci, CtrlHandle));
  if (!given) ReleaseDC(CtrlHandle, dc);
}

void TacCheckBoxWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  if (code == scMouseEnter || code == scMouseLeave) {
    SkinData->SetUpdating(false);
    // WM_PAINT is sent directly, so the hover change shows at once instead of waiting for an
    // invalidation.
    SendMessageW(CtrlHandle, WM_PAINT, 0, 0);
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacCheckBoxWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_NCPAINT:
      // The message is not passed on, so the system draws no frame.
      return Answer(message, 0);
    case WM_PAINT:
      return OwnerDrawn ? PaintOwnerDrawn(message) : PaintMessage(message);
    case WM_ERASEBKGND:
      if (OwnerDrawn) EraseOwnerDrawn(reinterpret_cast<HDC>(message.WParam));
      // The cached face covers the whole client area, so erasing is needed only for the
      // owner-drawn box.
      return Answer(message, 1);
    case WM_ENABLE:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case CM_TEXTCHANGED:
      if (!Visible(CtrlHandle)) break;
      // Redrawing is held back while the state changes. The WM_PAINT sent afterwards rebuilds the
      // face from the new state.
      SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
      TacMainWnd::SkinnedMessage(message);
      SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
      SendMessageW(CtrlHandle, WM_PAINT, 0, 0);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return PassOnAndPaint(message, true);
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Only the space bar changes the box's pressed look, so only it triggers a repaint.
      return PassOnAndPaint(message, message.WParam == VK_SPACE);
    case WM_NCHITTEST:
      TacMainWnd::SkinnedMessage(message);
      // Hit-testing is how an enabled check box becomes the manager's hot window, if it is not hot
      // already.
      if (!Destroyed && IsWindowEnabled(CtrlHandle) && !IsHotWindow(CtrlHandle))
        if (TsSkinManager* manager = TsSkinManager::DefaultManager()) SetHotWindow(*manager, CtrlHandle);
      return;
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacCheckBoxWnd::PassOnAndPaint(TMessage& message, bool paint) {
  TacMainWnd::SkinnedMessage(message);
  if (paint && !Destroyed) SendMessageW(CtrlHandle, WM_PAINT, 0, 0);
}

// --- TacGroupBoxWnd

TacGroupBoxWnd::~TacGroupBoxWnd() { UndoBinding(); }

void TacGroupBoxWnd::SelectFont(TCanvas* canvas) { SetWindowFont(canvas, SkinData->OwnerControl()); }

RECT TacGroupBoxWnd::CaptionBand() {
  RECT window{};
  GetWindowRect(CtrlHandle, &window);
  const int width = window.right - window.left;
  SIZE text{0, 0};
  if (!Caption.empty()) {
    // The text is measured on a temporary memory DC in the same font the caption is drawn with.
    // The canvas lets go of the DC before it is deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    TCanvas canvas;
    canvas.SetHandle(dc);
    SelectFont(&canvas);
    RECT r{0, 0, 0, 0};
    DrawTextW(canvas.Handle(), Caption.c_str(), static_cast<int>(Caption.size()), &r, DT_CALCRECT | DT_CENTER);
    text = SIZE{r.right - r.left, r.bottom - r.top};
    canvas.SetHandle(nullptr);
    DeleteDC(dc);
  }
  // Example: width 200 and text 50 by 13 give {6, 0, 64, 15} for left-to-right text, or {136, 0,
  // 194, 15} for right-to-left reading.
  const int left = (ExStyleOf(CtrlHandle) & WS_EX_RTLREADING) ? width - text.cx - 14 : 6;
  return RECT{left, 0, std::min<int>(left + text.cx + 8, width - 1), std::max<int>(4, static_cast<int>(text.cy)) + 2};
}

void TacGroupBoxWnd::PrepareCache() {
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  const int width = static_cast<int>(WndSize.x), height = static_cast<int>(WndSize.y);
  SkinData->InitCacheBmp();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || width <= 0 || height <= 0) return;
  cache->SetSize(width, height);
  const RECT band = CaptionBand();
  TacCacheInfo ci = EmptyCacheInfo;
  GetParentCacheHwnd(CtrlHandle, ci);
  CopyParentArea(cache, ci, CtrlHandle, WndPos, RECT{0, 0, width, band.bottom});
  // The frame starts halfway down the caption band, so its top edge runs through the middle of the
  // text; the band's top half shows the parent's background.
  PaintSectionItem(*SkinData, ci, true, 0, TRect{0, band.bottom / 2, width, height}, TPoint{WndPos.x, WndPos.y},
                   cache, true);
  if (!Caption.empty()) {
    // The parent's background is copied over the band again to clear the frame line behind the
    // caption.
    CopyParentArea(cache, ci, CtrlHandle, WndPos, band);
    TCanvas* canvas = cache->Canvas();
    SelectFont(canvas);
    canvas->Brush()->SetStyle(bsClear);
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    if (ExStyleOf(CtrlHandle) & WS_EX_RTLREADING) flags |= DT_RTLREADING;
    PaintSkinDataText(canvas, Caption, true, false, *SkinData, flags,
                      TRect{band.left, band.top, band.right, band.bottom});
  }
  SkinData->BGChanged = false;
}

void TacGroupBoxWnd::PaintBox(TMessage& message) {
  PAINTSTRUCT ps{};
  BeginPaint(CtrlHandle, &ps);
  if (!SkinData->Updating()) {
    // WM_PRINT arrives here with LParam 1 and its DC in WParam; other paints draw through the
    // window DC.
    const bool given = message.WParam != 0 && message.LParam == 1;
    HDC dc = given ? reinterpret_cast<HDC>(message.WParam) : GetWindowDC(CtrlHandle);
    PrepareCache();
    const TRect all{0, 0, static_cast<int>(WndSize.x), static_cast<int>(WndSize.y)};
    CopyHwndCache(CtrlHandle, SkinData, all, 0, 0, false, dc, all);
    // Graphic controls, which have no windows of their own, are drawn onto the DC over the group
    // box face.
    if (auto* owner = dynamic_cast<TWinControl*>(SkinData->OwnerControl()))
      PaintGraphicControls(dc, owner, true, POINT{0, 0});
    if (!given) ReleaseDC(CtrlHandle, dc);
    // Child windows get the end-update command only after the box's own face is on screen.
    SendEndUpdateToChildWnds(CtrlHandle);
  }
  EndPaint(CtrlHandle, &ps);
}

void TacGroupBoxWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  // The bottom of the caption band is the answer for the caption height.
  if (code == scGetCaptionHeight) return Answer(message, CaptionBand().bottom);
  if (code == scRemoveSkin && message.LParam == reinterpret_cast<LPARAM>(SkinManager))
    if (TControl* owner = SkinData->OwnerControl()) owner->ControlStyle().Exclude(csOpaque);
  TacMainWnd::SkinnedMessage(message);
}

void TacGroupBoxWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      SkinData->BGChanged = true;
      PaintBox(message);
      return Answer(message, 0);
    case WM_PRINT: {
      SkinData->BGChanged = true;
      // A copy with LParam 1 tells PaintBox to draw into the DC in WParam.
      TMessage own{message.Msg, message.WParam, 1, 0};
      return PaintBox(own);
    }
    case WM_ERASEBKGND:
      // Only an erase whose LParam repeats the DC is carried out. Any other erase is just
      // answered, since the cached face covers the area when painted.
      if (message.WParam == static_cast<WPARAM>(message.LParam)) Erase(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 1);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
      TacMainWnd::SkinnedMessage(message);
      SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
      return Redraw();
    case WM_SETTEXT:
      TacMainWnd::SkinnedMessage(message);
      return Redraw();
    case WM_PARENTNOTIFY:
      TacMainWnd::SkinnedMessage(message);
      if (LOWORD(message.WParam) == WM_CREATE)
        if (auto* owner = dynamic_cast<TWinControl*>(SkinData->OwnerControl())) NotifyParentForm(owner);
      return;
    default:
      return TacMainWnd::SkinnedMessage(message);
  }
}

void TacGroupBoxWnd::Erase(HDC dc) {
  if (SkinData->BGChanged) PrepareCache();
  // The cache is copied only when the skin data reports a complex state; otherwise the client area
  // is filled with the window's colour.
  if (SkinData->ComplexState() && SkinData->CacheBmp()) {
    BitBlt(dc, 0, 0, SkinData->CacheBmp()->Width(), SkinData->CacheBmp()->Height(),
           SkinData->CacheBmp()->Canvas()->Handle(), 0, 0, SRCCOPY);
  } else {
    RECT r{};
    GetClientRect(CtrlHandle, &r);
    paint::FillRectColor(dc, TRect{0, 0, r.right, r.bottom}, GetWndColor(CtrlHandle));
  }
}

void TacGroupBoxWnd::Redraw() {
  SkinData->BGChanged = true;
  // RDW_ERASE and RDW_FRAME make the invalidation also erase the background and repaint the
  // non-client frame.
  RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

}  // namespace skin::adapters
