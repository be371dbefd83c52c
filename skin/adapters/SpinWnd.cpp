/*
 * Skins an up-down control as two buttons, halves split by UDS_HORZ. Each half is a section item
 * with the skin's scroll-arrow glyph centred on it. The state of each half comes from the cursor
 * position and from Pressed, which the mouse-button messages set before a redraw. Each paint
 * rebuilds the cache and copies it, and a skin without the given section falls back to BUTTON.
 */
#include "skin/adapters/SpinWnd.h"

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/HotWindow.h"
#include "skin/adapters/ScrollWnd.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskPaint_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// Invalidates the window and paints it, frame included, before returning.
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME;

}  // namespace

TacSpinWnd::~TacSpinWnd() { UndoBinding(); }

void TacSpinWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                        TsCommonData* skinData) {
  TacMainWnd::Create(handle, repaint, skinSection, skinManager, skinData);
  // With ButtonsLeft at 0 the buttons span the full width. The section check runs after the base
  // Create has received the manager and data.
  ButtonsLeft = 0;
  EnsureSection();
}

void TacSpinWnd::EnsureSection() {
  // A skin without the caller's section still draws the buttons as buttons.
  if (SkinData && SkinManager && SkinManager->Skin() && SkinManager->GetSkinIndex(SkinData->SkinSection()) < 0)
    SkinData->SetSkinSection(L"BUTTON");
}

bool TacSpinWnd::IsVertical() const { return (GetWindowLongPtrW(CtrlHandle, GWL_STYLE) & UDS_HORZ) == 0; }

void TacSpinWnd::StatesFromCursor(POINT cursor) {
  RECT r{};
  GetWindowRect(CtrlHandle, &r);
  // Outside the window both halves are normal. Inside, the half under the cursor gets Pressed + 1,
  // that is 1 for hot and 2 for pressed, and the other half gets 0.
  if (!PtInRect(&r, cursor)) {
    State1 = State2 = 0;
    return;
  }
  // With height 21, offsets 0..10 from the top fall in the first half, because (21 + 1) / 2 = 11.
  const bool first = IsVertical() ? cursor.y - r.top < (r.bottom - r.top + 1) / 2
                                  : cursor.x - r.left < (r.right - r.left + 1) / 2;
  State1 = first ? Pressed + 1 : 0;
  State2 = first ? 0 : Pressed + 1;
}

void TacSpinWnd::PrepareCache() {
  if (!SkinManager || !SkinManager->Skin()) return;
  EnsureSection();
  TacCacheInfo ci = EmptyCacheInfo;
  GetParentCacheHwnd(CtrlHandle, ci);
  const SIZE size = WindowSize(CtrlHandle);
  SkinData->InitCacheBmp();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || size.cx <= 0 || size.cy <= 0) return;
  cache->SetSize(size.cx, size.cy);
  const POINT pos = PosInParent(CtrlHandle);

  const bool vertical = IsVertical();
  const int w = size.cx, h = size.cy;
  // With an odd size the halves share one row: h = 21 gives 0..11 and 10..21. An even h = 20
  // splits cleanly at 10.
  const TRect first = vertical ? TRect{ButtonsLeft, 0, w, (h + 1) / 2} : TRect{0, 0, (w + 1) / 2, h};
  const TRect second = vertical ? TRect{ButtonsLeft, h / 2, w, h} : TRect{w / 2, 0, w, h};
  const TsConstData& k = SkinManager->Skin()->ConstData;
  // Slots 0 and 1 hold the vertical arrows, and slots 2 and 3 the horizontal ones.
  const int arrows[2] = {k.ScrollButtons[vertical ? 0 : 2].Glyph, k.ScrollButtons[vertical ? 1 : 3].Glyph};
  const TRect buttons[2] = {first, second};
  const int states[2] = {State1, State2};
  for (int i = 0; i < 2; ++i) {
    const TRect& b = buttons[i];
    if (b.Width() <= 0 || b.Height() <= 0) continue;
    PaintSectionItem(*SkinData, ci, true, states[i], b, TPoint{pos.x, pos.y}, cache, true);
    if (arrows[i] < 0 || !SkinManager->IsValidImgIndex(arrows[i])) continue;
    const TsMaskData& mask = SkinManager->Skin()->Masks[static_cast<std::size_t>(arrows[i])];
    const int gw = MaskFrameWidth(mask), gh = MaskFrameHeight(mask);
    if (gw <= 0 || gh <= 0) continue;
    const TPoint at{b.Left + (b.Width() - gw) / 2, b.Top + (b.Height() - gh) / 2};
    paint::PaintMaskGlyph(cache, at, states[i], 1, mask, ci);
  }
  SkinData->BGChanged = false;
}

void TacSpinWnd::Paint(HDC given) {
  // The states are taken from the cursor before every paint. While updating, nothing is drawn, but
  // the window is still validated.
  StatesFromCursor(ScrollPlatform().CursorPos());
  PAINTSTRUCT ps{};
  BeginPaint(CtrlHandle, &ps);
  if (!SkinData->Updating()) {
    HDC dc = given ? given : GetDC(CtrlHandle);
    SkinData->BGChanged = true;
    PrepareCache();
    if (TBitmap* cache = SkinData->CacheBmp(); cache && cache->Width() > 0) {
      // In vertical mode the copy starts at ButtonsLeft, so the strip to its left is left alone.
      const int from = IsVertical() ? ButtonsLeft : 0;
      BitBlt(dc, from, 0, cache->Width() - from, cache->Height(), cache->Canvas()->Handle(), from, 0, SRCCOPY);
    }
    if (!given) ReleaseDC(CtrlHandle, dc);
  }
  EndPaint(CtrlHandle, &ps);
}

void TacSpinWnd::Redraw() { RedrawWindow(CtrlHandle, nullptr, nullptr, kRedrawNow); }

void TacSpinWnd::TrackHot() { TrackHotByCursor(CtrlHandle, ScrollPlatform().CursorPos(), [this] { Redraw(); }); }

void TacSpinWnd::SharedMessage(TMessage& message) {
  TacMainWnd::SharedMessage(message);
  // After a new skin from its own manager, the BUTTON fallback is checked again.
  if (message.Msg == SkinCommandMessage && SkinCommandCode(message.WParam) == scNewSkin &&
      message.LParam == reinterpret_cast<LPARAM>(SkinManager) && !Destroyed)
    EnsureSection();
}

void TacSpinWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      return PaintMessage(message);
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      return Answer(message, 0);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      Pressed = message.Msg == WM_LBUTTONDOWN ? 1 : 0;
      return PassOnAndRedraw(message);
    case WM_LBUTTONDBLCLK:
      TacMainWnd::SkinnedMessage(message);
      if (Destroyed) return;
      // Because kRedrawNow paints at once, one pressed frame is drawn before Pressed goes back to
      // 0.
      Pressed = 1;
      Redraw();
      Pressed = 0;
      return;
    case WM_MOUSELEAVE:
      // When the mouse leaves, the window is invalidated without an erase, so the next paint reads
      // both halves as normal.
      InvalidateRect(CtrlHandle, nullptr, FALSE);
      break;
    case WM_MOUSEMOVE:
      TacMainWnd::SkinnedMessage(message);
      if (!Destroyed) TrackHot();
      return;
    default:
      if (message.Msg == SkinCommandMessage && SkinCommandCode(message.WParam) == scMouseLeave) Redraw();
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacSpinWnd::PassOnAndRedraw(TMessage& message) {
  TacMainWnd::SkinnedMessage(message);
  if (!Destroyed) Redraw();
}

}  // namespace skin::adapters
