// The raw dialog's window image: frame, title band, caption text, icon and
// title buttons in the skin data's cache, and the mouse on the buttons.
#include <windowsx.h>

#include <algorithm>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/DialogSystemMenu.h"
#include "skin/adapters/DialogWnd.h"
#include "skin/common/PressRelease.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/core/CacheInfo.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/CaptionText.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/ProviderDC.h"
#include "skin/forms/TitleGlyphMasks.h"
#include "skin/manager/sSkinManager.h"
#include "skin/core/SystemEntries.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin::adapters {

using classlib::TBitmap;

// Fills the four fixed slots (0 minimize, 1 maximize, 2 close, 3 help) with their hit codes and
// glyph masks. Without a valid skin section it returns before touching the slots, so the earlier
// state stays. Dialogs of border kinds other than 1 and 3 take the small glyphs when the skin has
// a small close. A small help falls back to the big one.
void TacDialogWnd::InitTitleButtons() {
  if (!SkinManager || !SkinManager->Skin() || !SkinData || !SkinManager->IsValidSkinIndex(SkinData->SkinIndex))
    return;
  Buttons[0].HitCode = kHitMin;
  Buttons[1].HitCode = kHitMax;
  Buttons[2].HitCode = kHitClose;
  Buttons[3].HitCode = kHitHelp;
  TitleIndex = -1;
  const TsConstData& c = SkinManager->ConstData();
  const bool framed = BorderKind == 1 || BorderKind == 3;
  if (!framed && c.SmallClose >= 0) {
    Buttons[2].ImageIndex = c.SmallClose;
    Buttons[0].ImageIndex = c.SmallMin;
    Buttons[1].ImageIndex = c.SmallMax;
    Buttons[3].ImageIndex = c.SmallHelp >= 0 ? c.SmallHelp : c.TitleHelp;
    for (auto& b : Buttons) b.BigIcon = false;
  } else {
    // A close with neither minimize nor maximize box uses the skin's lone-close glyph when it has
    // one. Example: a plain message box gets TitleCloseAlone.
    const bool alone = !HasMaxBox() && !HasMinBox() && c.TitleCloseAlone >= 0;
    Buttons[2].ImageIndex = alone ? c.TitleCloseAlone : c.TitleClose;
    Buttons[0].ImageIndex = c.TitleMin;
    Buttons[1].ImageIndex = c.TitleMax;
    Buttons[3].ImageIndex = c.TitleHelp;
    for (auto& b : Buttons) b.BigIcon = true;
  }
  TitleSection = L"FORMTITLE";
  // Only unframed dialogs may use DIALOGTITLE, and only when the skin has that section; everything
  // else paints FORMTITLE.
  if (!framed && SkinManager->GetSkinIndex(L"DIALOGTITLE") >= 0) TitleSection = L"DIALOGTITLE";
  TitleIndex = SkinManager->GetSkinIndex(TitleSection);
  CaptionIndex = SkinManager->GetSkinIndex(L"CAPTION");
}

void TacDialogWnd::PaintNonClientArea() {
  // While a translucent drag runs, the dialog's picture is the drag image, so the cache is left as
  // it is.
  if (Moving || !SkinData || !SkinManager) return;
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  SkinData->InitCacheBmp();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache) return;
  // With an extended border the cache holds the border's whole image: the
  // skinned frame (the skin's border width and title height) inside the
  // margins, the window's own client at the client offsets.
  TacBorderForm* border = BorderForm();
  const RECT m = GetExBorderMargins();
  const POINT o = ImageOrigin();
  // The skin's border is wider than the window's own frame by Side.
  const int skinFrame = FrameWidthOf(CtrlHandle, border, true);
  // Example: window width 300 with client 290 gives an own frame of 5; a skin frame of 8 gives
  // side 3. With origin.x 20 and a right margin of 20, the cache is 300+20+3+20 = 343 wide.
  const int side = border ? skinFrame - (WndWidth(CtrlHandle) - WndClientWidth(CtrlHandle)) / 2 : 0;
  const int w = border ? WndWidth(CtrlHandle) + o.x + side + m.right : WndWidth(CtrlHandle);
  const int h = border ? ClientOffsetY() + WndClientHeight(CtrlHandle) + skinFrame + m.bottom : WndHeight(CtrlHandle);
  // A size change forces a full repaint; otherwise an unchanged background returns below and keeps
  // the last picture.
  if (cache->Width() != w || cache->Height() != h) {
    cache->SetPixelFormat(classlib::pf32bit);
    cache->SetSize(w, h);
    SkinData->BGChanged = true;
  }
  if (!SkinData->BGChanged) return;
  // Any repaint can change the frame's shape, so the region is rebuilt afterwards.
  NeedRegion = true;
  const TRect frame{m.left, m.top, w - m.right, h - m.bottom};
  const bool plain = PlainBorder();
  // The extended border's picture, kept apart for the frame's corners.
  std::unique_ptr<TBitmap> ext;
  // With a border, the cache starts fully transparent. The border picture is painted into a
  // separate bitmap and copied in, and that bitmap is kept so the frame corners can be refilled
  // from it at the end.
  if (border) {
    paint::FillAlphaRect(cache, TRect{0, 0, w, h}, 0, false);
    if (!plain) {
      ext.reset(paint::NewBitmap32(w, h));
      paint::FillAlphaRect(ext.get(), TRect{0, 0, w, h}, 0, false);
      PaintExtBorderImage(ext.get(), true);
      BitBlt(cache->Canvas()->Handle(), 0, 0, w, h, ext->Canvas()->Handle(), 0, 0, SRCCOPY);
    }
  }
  // When the section index is invalid, only the frame rectangle is filled, with the skin's global
  // colour.
  if (!SkinManager->IsValidSkinIndex(SkinData->SkinIndex)) {
    // A skin without a section for it: the skin's own colour, not black.
    paint::FillRect32(cache, frame, SkinManager->GetGlobalColor(), 255);
  } else {
    // A plain border paints the section background over the whole image, margins included, because
    // the border's mask will lie on top of it.
    if (plain)
      paint::PaintSectionBackground32(SkinData->SkinIndex, Active ? 1 : 0, TRect{0, 0, w, h}, TPoint{0, 0}, cache,
                                      SkinManager, 0, 0, kSkinKeyColor);
    else
      PaintSectionItem(*SkinData, EmptyCacheInfo, true, Active ? 1 : 0, frame, TPoint{0, 0}, cache, true);
  }
  if (plain) {
    // The border's own mask is the frame, drawn over the background.
    PaintExtBorderImage(cache, false);
  }
  PaintTitle();
  // The band is everything from the image top down to the caption's bottom. Its copy is taken
  // after the title and before the buttons, so PaintTitleButton can restore a clean ground under a
  // single button.
  const int band = m.top + InnerFrameWidth(CtrlHandle, border, true) + CaptionHeight(true);
  if (band > 0 && (TitleImage->Width() != w || TitleImage->Height() != band)) {
    TitleImage->SetPixelFormat(classlib::pf32bit);
    TitleImage->SetSize(w, band);
  }
  if (band > 0) BitBlt(TitleImage->Canvas()->Handle(), 0, 0, w, band, cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  if (CaptionHeight(true)) PaintTitleButtons();
  // The border window shows the frame with per-pixel alpha: opaque, but
  // for its key corners, which show the extended border.
  if (border) {
    paint::FillAlphaRect(cache, frame, 255, false);
    if (!plain) FillFrameCorners(ext.get(), frame);
  }
  SkinData->BGChanged = false;
  // TitleImage has just changed, so running button fades must take the new ground.
  TitleFadesGroundChanged();
}

void TacDialogWnd::PaintTitle() {
  const int caption = CaptionHeight(true);
  if (!caption) return;
  TBitmap* cache = SkinData->CacheBmp();
  const RECT m = GetExBorderMargins();
  const int frame = FrameWidthOf(CtrlHandle, BorderForm(), true);
  const int band = InnerFrameWidth(CtrlHandle, BorderForm(), true) + caption;
  const int down = TitleCentreOffset();
  // A plain border's picture already carries the title, so the section is skipped there.
  if (!PlainBorder() && SkinManager->IsValidSkinIndex(TitleIndex))
    paint::PaintSectionItem32(TitleIndex, true, Active ? 1 : 0,
                              TRect{m.left, m.top, cache->Width() - m.right, m.top + band}, TPoint{0, 0}, cache,
                              SkinManager);
  const RECT icon = IconRect();
  if (Icon)
    DrawIconEx(cache->Canvas()->Handle(), icon.left, icon.top, Icon, icon.right - icon.left, icon.bottom - icon.top,
               0, nullptr, DI_NORMAL);
  // The text starts after the frame, the icon's width, 4 pixels, the skin's BILeft and the left
  // margin. It ends 6 pixels before the buttons and the right margin, and moves down by the centre
  // offset.
  const RECT text{frame + (Icon ? icon.right - icon.left : 0) + 4 + SkinManager->SkinData().BILeft + m.left,
                  m.top + 2 + down, cache->Width() - TitleButtonsWidth() - 6 - m.right, m.top + band + down};
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  // An RTL reading or RTL layout dialog gets its caption right-aligned and read right to left.
  if (SavedExStyle & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) flags |= DT_RIGHT | DT_RTLREADING;
  PaintCaptionText(text, flags);
}

void TacDialogWnd::PaintCaptionText(const RECT& r, UINT flags) {
  TBitmap* cache = SkinData->CacheBmp();
  classlib::TCanvas* canvas = cache->Canvas();
  if (CaptionFont) canvas->Font()->SetHandle(CaptionFont);
  canvas->Font()->SetCharset(DEFAULT_CHARSET);
  canvas->Font()->SetColor(classlib::ColorToRGB(classlib::clCaptionText));
  // Glow is asked for unless NoGlowing says otherwise; the result is drawn into the cache, not
  // onto the screen.
  skin::PaintCaptionText(cache, CaptionGlow,
                         skin::TCaptionTextParams{GetWndText(CtrlHandle), r, flags, Active, CaptionIndex, TitleIndex,
                                                  TitleIndex, !NoGlowing(), SkinManager});
}

// x is the right edge of the next button and walks leftwards. The button takes [x − width, x),
// then x moves past it, less the skin's BISpace when spacing is asked.
void TacDialogWnd::PlaceTitleButton(TacTitleButton& button, int& x, bool spacing) {
  const int width = TitleButtonWidth(button.ImageIndex), height = TitleButtonHeight(button.ImageIndex);
  button.Rect.right = x;
  button.Rect.left = x - width;
  const int top = GetExBorderMargins().top;
  // A maximized dialog's frame lies partly off the screen: its buttons
  // come down into what shows of the title.
  const bool zoomedBorder = BorderForm() && IsZoomed(CtrlHandle);
  // Big glyphs other than help, in skins with BIVAlign 1, hang from the margin top plus BITop
  // (BITop only with a border), plus 3 when maximized with a border. Other glyphs are centred:
  // caption 24, inner frame 4 and height 18 give (24−18+4)/2 = 5 below the top.
  if (button.BigIcon && button.HitCode != kHitHelp && SkinManager->SkinData().BIVAlign == 1)
    button.Rect.top = top + (BorderForm() ? SkinManager->SkinData().BITop : 0) + (zoomedBorder ? 3 : 0);
  else
    button.Rect.top = (CaptionHeight(true) - height + InnerFrameWidth(CtrlHandle, BorderForm(), true)) / 2 + top +
                      (zoomedBorder ? FrameWidthOf(CtrlHandle, BorderForm(), true) / 2 : 0) +
                      TitleCentreOffset();
  button.Rect.bottom = button.Rect.top + height;
  x = button.Rect.left - (spacing ? SkinManager->SkinData().BISpace : 0);
  PaintTitleButton(button.HitCode);
}

void TacDialogWnd::PaintTitleButtons() {
  TBitmap* cache = SkinData->CacheBmp();
  // The first button's right edge: the cache's right side less the skin's BIRight, the right
  // margin and the frame.
  int x = cache->Width() - SkinManager->SkinData().BIRight - GetExBorderMargins().right -
          FrameWidthOf(CtrlHandle, BorderForm(), true);
  // Rectangles are emptied first, so a button not placed this time has an empty rect;
  // ButtonIndexAt and PaintTitleButton skip those.
  for (auto& b : Buttons) b.Rect = RECT{};
  const bool framed = BorderKind == 1 || BorderKind == 3;
  // Placement runs right to left: close, maximize, minimize, help. Close needs a system menu and a
  // glyph, and is followed by the skin's spacing only for the ordinary close glyph or a framed
  // dialog.
  if (HasSysMenu() && MaskAt(SkinManager, Buttons[2].ImageIndex))
    PlaceTitleButton(Buttons[2], x, Buttons[2].ImageIndex == SkinManager->ConstData().TitleClose || framed);
  if (HasMaxBox()) PlaceTitleButton(Buttons[1], x, true);
  if (HasMinBox()) PlaceTitleButton(Buttons[0], x, true);
  if (HasContextHelp()) PlaceTitleButton(Buttons[3], x, true);
}

bool TacDialogWnd::ButtonEnabled(int hitCode) const {
  switch (hitCode) {
    case kHitClose: return CanClose();
    case kHitMax: return CanMaximize() || CanRestore();
    case kHitMin: return CanMinimize();
    // Help and any other code never show dimmed.
    default: return true;
  }
}

int TacDialogWnd::RestoreMask(int fallback) const {
  // A maximized dialog's maximize button and a minimized one's minimize button show the skin's
  // BICONNORM glyph when the section has one.
  const int mask = TitleGlyphMask(SkinManager, SkinData->SkinIndex, SkinData->SkinSection(), L"BICONNORM");
  return mask >= 0 ? mask : fallback;
}

void TacDialogWnd::PaintTitleButton(int hitCode) {
  TacTitleButton* button = ButtonOf(hitCode);
  TBitmap* cache = SkinData ? SkinData->CacheBmp() : nullptr;
  // Unknown codes and buttons not placed this time paint nothing.
  if (!button || !cache || button->Rect.right <= button->Rect.left) return;
  int mask = button->ImageIndex;
  if ((hitCode == kHitMax && IsZoomed(CtrlHandle)) || (hitCode == kHitMin && IsIconic(CtrlHandle)))
    mask = RestoreMask(mask);
  const RECT& r = button->Rect;
  // The title band under the button first, so a state change starts clean.
  if (!TitleImage->Empty() && r.bottom <= TitleImage->Height())
    BitBlt(cache->Canvas()->Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top,
           TitleImage->Canvas()->Handle(), r.left, r.top, SRCCOPY);
  if (const TsMaskData* m = MaskAt(SkinManager, mask)) {
    // The state is clamped to the mask's frames. Example: pressed (2) on a two-frame mask shows
    // frame 1.
    const int state = std::clamp<int>(button->State, 0, std::max(0, m->ImageCount - 1));
    const bool dimmed = !Active || !ButtonEnabled(hitCode);
    paint::PaintMaskGlyph(cache, TPoint{r.left, r.top}, state, dimmed ? 2 : 1, *m, MakeCacheInfo(cache, 0, 0));
  }
  TacBorderForm* border = BorderForm();
  // The glyph's transparent pixels must stay opaque in the border window's per-pixel alpha.
  if (border) paint::FillAlphaRect(cache, TRect{r.left, r.top, r.right, r.bottom}, 255, false);
  // When FadeTitleButton runs a visible hover or press, the animation puts the button on screen,
  // so nothing is copied here.
  if (!IsWindowVisible(CtrlHandle) || FadeTitleButton(hitCode, mask)) return;
  UpdateTitleGlow(hitCode, mask);
  // With a border window the whole picture is pushed again; otherwise only the button's rectangle
  // is copied to the window, shifted back from image to window coordinates.
  if (border && border->BorderWindow()) {
    UpdateBorder(true);
    return;
  }
  const POINT o = ImageOrigin();
  HDC dc = GetWindowDC(CtrlHandle);
  BitBlt(dc, r.left - o.x, r.top - o.y, r.right - r.left, r.bottom - r.top, cache->Canvas()->Handle(), r.left, r.top,
         SRCCOPY);
  ReleaseDC(CtrlHandle, dc);
}

void TacDialogWnd::SetHotTitleButton(int hitCode, bool repaint) {
  // Repeating the same code does nothing, so hit tests on every mouse move cost no repaint.
  if (hitCode == HotButton) return;
  if (TacTitleButton* old = ButtonOf(HotButton)) {
    old->State = 0;
    if (repaint) PaintTitleButton(HotButton);
  }
  // HotButton takes the code even when it names no button; 0 means none is hot.
  HotButton = hitCode;
  if (TacTitleButton* now = ButtonOf(hitCode)) {
    now->State = 1;
    if (repaint) PaintTitleButton(hitCode);
  }
}

void TacDialogWnd::PressTitleButton(int hitCode) {
  // Pressing one button takes the hot look off another.
  if (TacTitleButton* old = ButtonOf(HotButton); old && HotButton != hitCode) {
    old->State = 0;
    PaintTitleButton(HotButton);
  }
  HotButton = hitCode;
  TacTitleButton* button = ButtonOf(hitCode);
  if (!button) return;
  // A maximize button that can neither maximize nor restore keeps its state, so its release does
  // nothing.
  const bool pressable = hitCode != kHitMax || CanMaximize() || (IsZoomed(CtrlHandle) && CanRestore());
  if (pressable) button->State = 2;
  PaintTitleButton(hitCode);
}

int TacDialogWnd::ButtonIndexAt(int x) const {
  // Counted from the right: 1 is the close button's place.
  int index = 1;
  // Only x is tested; the caller checks the band's height. Placed buttons are numbered in the
  // order they were laid out. Example: without a maximize box, close is 1, minimize 2 and help 3.
  for (const int i : {2, 1, 0, 3}) {
    const RECT& r = Buttons[i].Rect;
    if (r.right <= r.left) continue;
    if (x >= r.left && x < r.right) return index;
    ++index;
  }
  return 0;
}

int TacDialogWnd::TitleHitAt(POINT p) const {
  const RECT margins = GetExBorderMargins();
  // Points are in image coordinates, so the margins are added to the frame.
  const int frame = FrameWidthOf(CtrlHandle, BorderForm(), true) + margins.left;
  const int closeHeight = TitleButtonHeight(Buttons[2].ImageIndex);
  // The buttons' band, where they are painted: where the close button was
  // placed (big glyphs may sit on the skin's BITOP line), else centred.
  const RECT& close = Buttons[2].Rect;
  // Example: caption 24, inner frame 4, close height 18 and no placed close give a band starting
  // at 5 plus the margin top and the centre offset.
  const int top = close.bottom > close.top
                      ? close.top
                      : (CaptionHeight(true) - closeHeight + InnerFrameWidth(CtrlHandle, BorderForm(), true)) / 2 +
                            margins.top + TitleCentreOffset();
  if (!CaptionHeight(true) || p.y < top || p.y >= top + closeHeight) return 0;
  // The icon's square, from the frame's left edge, opens the system menu.
  if (p.x >= frame && p.x < frame + GetSystemMetrics(SM_CXSMICON)) return HTSYSMENU;
  // A minimized dialog counts a minimize slot even without the box, so its restore button answers.
  const bool minBox = HasMinBox() || IsIconic(CtrlHandle);
  const int n = (HasSysMenu() ? 1 : 0) + (HasMaxBox() ? 1 : 0) + (minBox ? 1 : 0) + (HasContextHelp() ? 1 : 0);
  const int i = ButtonIndexAt(p.x);
  // Positions past the counted buttons, or between them, are caption.
  if (i < 1 || i > n) return HTCAPTION;
  if (i == 1 && HasSysMenu()) return kHitClose;
  if (i == 2) {
    // A button whose action is unavailable answers as caption, so it is never pressed.
    if (HasMaxBox()) return CanMaximize() || CanRestore() ? kHitMax : HTCAPTION;
    if (minBox) return CanMinimize() ? kHitMin : HTCAPTION;
    if (HasContextHelp()) return kHitHelp;
  }
  if (i == 3) {
    if (minBox) return IsIconic(CtrlHandle) || CanMinimize() ? kHitMin : HTCAPTION;
    if (HasContextHelp()) return kHitHelp;
  }
  // Fourth place is help only behind close, maximize and minimize.
  if (i == 4 && HasContextHelp() && HasMaxBox()) return kHitHelp;
  return 0;
}

LRESULT TacDialogWnd::HitTest(const classlib::TMessage& m) {
  const POINT p = ImagePointOf(POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
  if (const int hit = TitleHitAt(p)) {
    // The button under the mouse is hot, none is elsewhere in the band.
    SetHotTitleButton(ButtonOf(hit) ? hit : 0, true);
    return hit;
  }
  RECT wr;
  GetWindowRect(CtrlHandle, &wr);
  const POINT o = ImageOrigin();
  const int wx = p.x - o.x, wy = p.y - o.y;
  // A maximized dialog answers −1, the value of HTTRANSPARENT, within 2 pixels of its left and top
  // edges and 4 of its right and bottom. This keeps its off-screen frame from sizing.
  if (IsZoomed(CtrlHandle) && (wx < 2 || wy < 2 || wx >= wr.right - wr.left - 4 || wy >= wr.bottom - wr.top - 4)) {
    SetHotTitleButton(0, true);
    return -1;
  }
  // Anywhere else the result already in the message stands.
  return m.Result;
}

void TacDialogWnd::NCLButtonDown(classlib::TMessage& m) {
  // The border window's own answer over its frame.
  if (BorderForm() && m.WParam == kBorderWindowHit) {
    m.Result = CallPrev(m);
    return;
  }
  TranslateBorderHit(m);
  // A point outside the title buttons' band keeps the code it came with.
  if (m.WParam < 10 || m.WParam > 17)
    if (const LRESULT own = HitTest(m)) m.WParam = static_cast<WPARAM>(own);
  const int code = static_cast<int>(m.WParam);
  if (code == HTSYSMENU) {
    SetHotTitleButton(0, true);
    RECT wr;
    GetWindowRect(CtrlHandle, &wr);
    // The menu opens under the icon, measured from the window's own frame, not the skin's.
    ShowSystemMenu(FrameWidthOf(CtrlHandle, nullptr, true) + wr.left,
                   wr.top + InnerFrameWidth(CtrlHandle, nullptr, true) + GetSystemMetrics(SM_CYSMICON));
    return;
  }
  if (code == kHitMin || code == kHitMax || code == kHitClose || code == kHitHelp) {
    // Title buttons only take the pressed look here; their action waits for the button-up.
    PressTitleButton(code);
    return;
  }
  // A press let go before it is handled starts no move or size loop: none
  // would see its release.
  const bool moves = code == HTCAPTION || (code >= HTLEFT && code <= HTBOTTOMRIGHT) || IsIconic(CtrlHandle);
  const bool released = moves && PressAlreadyReleased();
  if (IsIconic(CtrlHandle) && !released) SendMessageW(CtrlHandle, WM_SYSCOMMAND, kDragMove, 0);
  SetHotTitleButton(0, true);
  if (IsZoomed(CtrlHandle)) {
    // A maximized dialog does not move: a click on its caption only
    // brings it forward.
    RECT wr;
    GetWindowRect(CtrlHandle, &wr);
    const int y = GET_Y_LPARAM(m.LParam) - wr.top;
    // Only the title band is caught; lower clicks go on as usual.
    if (y >= 0 && y < InnerFrameWidth(CtrlHandle, nullptr, true) + CaptionHeight(true)) {
      if (!Active) SetFocus(CtrlHandle);
      return;
    }
  }
  if (released) return;
  TacBlendOnMoving* blend = SkinManager ? SkinManager->AnimEffects()->BlendOnMoving() : nullptr;
  // A caption drag with a translucent blend runs the skin's own drag loop instead of the system's
  // move loop.
  if (code == HTCAPTION && blend && blend->Active() && blend->BlendValue() < 255 && !IsIconic(CtrlHandle)) {
    // The dragged picture shows the dialog active.
    if (!Active) {
      Active = true;
      if (SkinData) SkinData->BGChanged = true;
      SendMessageW(CtrlHandle, WM_NCPAINT, 0, 0);
    }
    StartBlendOnMoving();
    return;
  }
  m.Result = CallPrev(m);
}

bool TacDialogWnd::CursorOver(const TacTitleButton& button) const {
  const POINT p = ImagePointOf(ScrollPlatform().CursorPos());
  return PtInRect(&button.Rect, p) != FALSE;
}

void TacDialogWnd::NCLButtonUp(classlib::TMessage& m) {
  TranslateBorderHit(m);
  const int code = static_cast<int>(m.WParam);
  // WParam is cleared, so only the cases that forward restore the code.
  m.WParam = 0;
  TacTitleButton* button = ButtonOf(code);
  // Only a release on the button that took the press acts; a press that began elsewhere does
  // nothing.
  const bool pressed = button && button->State == 2 && HotButton == code;
  HWND wnd = CtrlHandle;
  switch (code) {
    case kHitMin:
      if (!pressed) break;
      if (!CursorOver(*button)) {
        // Released away from the button: nothing is minimized.
        m.WParam = static_cast<WPARAM>(code);
        m.Result = CallPrev(m);
        break;
      }
      // The same button restores a minimized dialog and minimizes an open one.
      SendMessageW(wnd, WM_SYSCOMMAND, IsIconic(wnd) ? SC_RESTORE : SC_MINIMIZE, 0);
      break;
    case kHitMax:
      if (pressed && (CanMaximize() || CanRestore())) {
        SendMessageW(wnd, WM_SYSCOMMAND, IsZoomed(wnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
        // The system menu's restore and maximize items follow the new state.
        if (SysMenu) SysMenu->UpdateItems();
      }
      break;
    case kHitHelp:
      if (pressed) {
        SendMessageW(wnd, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        if (SysMenu) SysMenu->UpdateItems();
        if (IsWindow(wnd)) SendMessageW(wnd, WM_NCPAINT, 0, 0);
      }
      break;
    case kHitClose:
      if (pressed) {
        // Button state and animations are dropped before SC_CLOSE, because the window may be
        // destroyed during the call.
        button->State = 0;
        HotButton = 0;
        FreeTitleAnimations();
        SendMessageW(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;  // the window may be gone
      }
      break;
    default:
      m.WParam = static_cast<WPARAM>(code);
      m.Result = CallPrev(m);
      break;
  }
  // Every path but close ends with no hot button, unless the command destroyed the window.
  if (IsWindow(wnd)) SetHotTitleButton(0, true);
}

}  // namespace skin::adapters
