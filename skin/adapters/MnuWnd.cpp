/*
 * Gives each new pop-up menu window (class atom 32768) an adapter from a WH_CBT hook when the
 * default manager skins pop-ups, and keeps every adapter in one process-wide list. Skin commands
 * go to MenuCommand and destroy messages to WindowGoing; everything else goes to the scrolling
 * base. While the adapter paints, SkinnedMessage replaces the system's erase, frame and client
 * paint. A window about to be shown is made layered at alpha 0 in WM_WINDOWPOSCHANGING and gets
 * its alpha back once its frame or client is painted. Adapters of destroyed windows leave the list
 * and are deleted from a zero-delay thread timer.
 */
#include "skin/adapters/MnuWnd.h"

#include <algorithm>

#include "skin/adapters/AdapterSupport.h"
#include "skin/common/Composition.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/MenuInfo.h"
#include "skin/forms/MenuScrollStrips.h"
#include "skin/forms/SkinMenusLayout.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/DcHelpers_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// The class atom the creation hook compares with the low word of a class name given as an integer
// resource.
constexpr ATOM kMenuClassAtom = 32768;
// Passed to CopyFrameBits as the width of the frame copied from the cache.
constexpr int kMenuBorder = 3;

// A function-local static, so the list is built on first use, whichever routine reaches it first.
std::vector<TacMnuWnd*>& Adapters() {
  static std::vector<TacMnuWnd*> adapters;
  return adapters;
}

// Id of the pending free timer, zero when none; ScheduleFreeDestroyed keeps at most one pending.
UINT_PTR freeTimer = 0;
// Guards HideUntilPainted against re-entry while it changes the window's style and alpha.
bool hidingStep = false;

// A thread timer with no window: it is killed first so it fires once, and freeTimer is cleared
// only when this is the pending one. The free then runs from the message loop, not from a menu's
// own procedure.
void CALLBACK FreeDestroyedLater(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (id == freeTimer) freeTimer = 0;
  FreeDestroyedMenuAdapters();
}

// Several menus destroyed in a row share one free pass, because a request while a timer is pending
// is dropped.
void ScheduleFreeDestroyed() {
  if (!freeTimer) freeTimer = SetTimer(nullptr, 0, 0, FreeDestroyedLater);
}

// Wine's menu windows: the client area covers the whole window.
bool ClientIsWindow(HWND wnd) {
  // Example: a 120x200 menu whose client is 0,0,120,200 at offset 0,0 counts; one with a 3-pixel
  // frame (client 114x194, offset 3,3) does not, and it gets its frame in WM_NCPAINT.
  RECT client{};
  GetClientRect(wnd, &client);
  const SIZE size = WindowSize(wnd);
  const POINT offset = MenuClientOffset(wnd);
  return offset.x == 0 && offset.y == 0 && client.right == size.cx && client.bottom == size.cy;
}

// A null manager gives null menus, and RestoreAlpha then takes the alpha as 255.
TsSkinableMenus* MenusOf(TsSkinManager* manager) { return manager ? SkinableMenusOf(manager) : nullptr; }

}  // namespace

// A still-living window gets its alpha back before unbinding, so it is not left invisible at alpha
// 0. UndoBinding runs here while this class's overrides still run.
TacMnuWnd::~TacMnuWnd() {
  if (HiddenByAlpha && CtrlHandle && IsWindow(CtrlHandle)) RestoreAlpha();
  UndoBinding();
}

// Painting needs the items measured as well as a skinned skin data, so a menu painted before
// measuring is left to the system. AfterDestroy clears the flag.
bool TacMnuWnd::Skinning() const { return MenuItemsMeasured() && SkinData && SkinData->Skinned(); }

// Rebuilds only when BGChanged is set. A zero-sized window or a missing cache returns before the
// flag is cleared, so the next call tries again.
void TacMnuWnd::PrepareCache() {
  if (!SkinData->BGChanged) return;
  const SIZE size = WindowSize(CtrlHandle);
  SkinData->InitCacheBmp();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || size.cx <= 0 || size.cy <= 0) return;
  cache->SetSize(size.cx, size.cy);
  const POINT pos = PosInParent(CtrlHandle);
  PaintSectionItem(*SkinData, EmptyCacheInfo, true, 0, TRect{0, 0, size.cx, size.cy}, TPoint{pos.x, pos.y}, cache,
                   true);
  FillCacheCorners(SkinData, 0, this);
  SkinData->BGChanged = false;
}

// A record bitmap of exactly the window's size gives the frame strips; any size mismatch falls
// back to the cache, copied through a window DC so the copy reaches the non-client frame.
void TacMnuWnd::PaintFrame() {
  const SIZE size = WindowSize(CtrlHandle);
  if (const TacMenuInfo* info = FindMenuInfo(CtrlHandle);
      info && info->Bmp && info->Bmp->Width() == size.cx && info->Bmp->Height() == size.cy) {
    CopyFrameStrips(CtrlHandle, *info);
    return;
  }
  PrepareCache();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || cache->Empty()) return;
  HDC dc = GetWindowDC(CtrlHandle);
  paint::CopyFrameBits(dc, 0, 0, size.cx, size.cy, cache->Canvas()->Handle(), 0, 0, kMenuBorder);
  ReleaseDC(CtrlHandle, dc);
}

// Example: AlphaBlend 255 removes WS_EX_LAYERED if it is set; 200 adds the style if missing and
// applies alpha 200. A window that is already gone returns early and leaves HiddenByAlpha set.
void TacMnuWnd::RestoreAlpha() {
  if (!CtrlHandle || !IsWindow(CtrlHandle)) return;
  TsSkinableMenus* menus = MenusOf(SkinManager);
  const std::uint8_t alpha = menus ? menus->MenuSupport().AlphaBlend : 255;
  const LONG_PTR ex = GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE);
  if (alpha == 255) {
    if (ex & WS_EX_LAYERED) SetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  } else {
    if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(CtrlHandle, 0, alpha, LWA_ALPHA);
  }
  HiddenByAlpha = false;
}

// Acts only on a show that also sizes a window not yet visible: a move-only or repeated show
// leaves the alpha alone. Alpha 0 keeps the window invisible until Shown, PaintNonClient or
// PaintMenu restores it.
void TacMnuWnd::HideUntilPainted(TMessage& message) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(message.LParam);
  if (!pos || !(pos->flags & SWP_SHOWWINDOW) || (pos->flags & SWP_NOSIZE) || IsWindowVisible(CtrlHandle) ||
      hidingStep)
    return;
  hidingStep = true;
  const LONG_PTR ex = GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE);
  SetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  SetLayeredWindowAttributes(CtrlHandle, 0, 0, LWA_ALPHA);
  HiddenByAlpha = true;
  hidingStep = false;
}

// Runs once per adapter, from the message that turned Destroyed on. Every other live menu adapter
// is then redrawn at once, frame included.
void TacMnuWnd::AfterDestroy() {
  PaintPending = 0;
  if (HiddenByAlpha) RestoreAlpha();
  ClearMenuCache();
  for (TacMnuWnd* other : Adapters()) {
    if (other == this || other->Destroyed) continue;
    RedrawWindow(other->CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
  }
  // Never freed here: this adapter's own procedure is still running.
  ScheduleFreeDestroyed();
  SetMenuItemsMeasured(false);
}

// Painting is read before the base dispatch because that dispatch may unbind the adapter. The
// alpha check afterwards uses the earlier answer, so it covers only paints the shared handling
// took.
void TacMnuWnd::AdapterWndProc(TMessage& message) {
  // A menu answers the skin commands itself, skinned or not.
  if (message.Msg == SkinCommandMessage) return MenuCommand(message);
  if (message.Msg == WM_DESTROY || message.Msg == WM_NCDESTROY) return WindowGoing(message);
  const bool painting = Painting();
  TacScrollWnd::AdapterWndProc(message);
  // A window shown transparent must come back even when its skinning stops.
  if (!painting && !Destroyed && HiddenByAlpha && (message.Msg == WM_NCPAINT || message.Msg == WM_PAINT)) RestoreAlpha();
}

bool TacMnuWnd::Painting() const { return !Destroyed && Skinning(); }

// The result is zeroed first, so unlisted codes and commands refused from a stranger answer 0.
// scSetUpdating answers with the pending-paint mark rather than setting anything.
void TacMnuWnd::MenuCommand(TMessage& message) {
  message.Result = 0;
  if (RefusedFromStranger(message)) return;
  switch (SkinCommandCode(message.WParam)) {
    case scIsSkinned:
      return Answer(message, 1);
    case scSetUpdating:
      return Answer(message, PaintPending);
    case scMenuChanged:
      if (IsWindowVisible(CtrlHandle)) PaintPending = 1;
      return;
    case scGetApplication:
      return Answer(message, ApplicationAnswer());
    default:
      return;
  }
}

// wasBound && Destroyed picks out the message that actually unbound. A WM_NCDESTROY arriving after
// WM_DESTROY already unbound the adapter does not run AfterDestroy again.
void TacMnuWnd::WindowGoing(TMessage& message) {
  const bool wasBound = !Destroyed;
  SharedMessage(message);
  if (wasBound && Destroyed) AfterDestroy();
}

// Any message not listed goes straight to the previous procedure and skips the scrolling base's
// skinned handling. Only WM_WINDOWPOSCHANGING passes through the base first, before the hiding.
void TacMnuWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      return Erase(message);
    case WM_WINDOWPOSCHANGING:
      TacScrollWnd::SkinnedMessage(message);
      return HideUntilPainted(message);
    case WM_WINDOWPOSCHANGED:
      return Shown(message);
    case WM_NCPAINT:
      return PaintNonClient(message);
    case WM_PAINT:
      return PaintMenu(message);
    default:
      CallPrev(message);
      return;
  }
}

// Answers 1 so the system counts the background as erased. A null DC in WParam is replaced by the
// client DC, which is released again. The pending-paint mark set by scMenuChanged is cleared here.
void TacMnuWnd::Erase(TMessage& message) {
  PrepareCache();
  const auto given = reinterpret_cast<HDC>(message.WParam);
  HDC dc = given ? given : GetDC(CtrlHandle);
  if (TBitmap* cache = SkinData->CacheBmp(); cache && !cache->Empty()) {
    // The system's frame strip is left out: the client starts where it ends.
    const POINT from = MenuClientOffset(CtrlHandle);
    BitBlt(dc, 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), from.x, from.y, SRCCOPY);
  }
  if (!given) ReleaseDC(CtrlHandle, dc);
  PaintPending = 0;
  message.Result = 1;
}

// The previous procedure moves and shows the window first. The redraw with RDW_UPDATENOW then
// paints frame and client synchronously; its own paints may already restore the alpha, hence the
// second check.
void TacMnuWnd::Shown(TMessage& message) {
  CallPrev(message);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(message.LParam);
  if (HiddenByAlpha && pos && (pos->flags & SWP_SHOWWINDOW)) {
    // Everything is drawn now; only then the menu becomes visible.
    RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    if (HiddenByAlpha) RestoreAlpha();
  }
}

// Under desktop composition the first frame is followed by one synchronous client redraw, and
// FirstFrameDone limits this to once per window. RestoreAlpha runs on every frame paint,
// reapplying the current menu alpha even when the window was not hidden.
void TacMnuWnd::PaintNonClient(TMessage& message) {
  if (ClientIsWindow(CtrlHandle)) {
    // Nothing of ours to draw yet: the frame follows Wine's WM_PAINT.
    CallPrev(message);
    return;
  }
  PaintFrame();
  if (acDwmCompositionEnabled() && !FirstFrameDone)
    RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RestoreAlpha();
  FirstFrameDone = true;
  message.Result = 0;
}

// The client is painted by the previous procedure; the skinned frame and scroll strips are drawn
// over it afterwards.
void TacMnuWnd::PaintMenu(TMessage& message) {
  CallPrev(message);
  // Wine drew its own border inside the client area: ours goes over it.
  if (ClientIsWindow(CtrlHandle)) {
    PaintFrame();
    FirstFrameDone = true;
  }
  // The system's arrow strips of a scrolling menu come after its items.
  if (const TacMenuInfo* info = FindMenuInfo(CtrlHandle)) PaintMenuScrollStrips(CtrlHandle, *info, SkinManager);
  if (HiddenByAlpha) RestoreAlpha();
}

// --- The list

const std::vector<TacMnuWnd*>& MenuAdapters() { return Adapters(); }

// Made with the default manager, no repaint and no skin data of its own. The list holds the
// adapter until FreeMenuAdapters or FreeDestroyedMenuAdapters deletes it.
TacMnuWnd* AdaptMenuWindow(HWND wnd) {
  auto* adapter = MakeAdapter<TacMnuWnd>(wnd, false, L"MAINMENU", TsSkinManager::DefaultManager(), nullptr);
  Adapters().push_back(adapter);
  return adapter;
}

// The list is swapped out before any delete, so a destructor that reaches the list finds it empty
// and no adapter is deleted twice.
void FreeMenuAdapters() {
  std::vector<TacMnuWnd*> all;
  all.swap(Adapters());
  for (TacMnuWnd* adapter : all) delete adapter;
}

// Dead means unbound by a destroy or holding a handle no longer valid. Dead adapters leave the
// list before any delete, so the list never holds freed pointers.
void FreeDestroyedMenuAdapters() {
  std::vector<TacMnuWnd*>& list = Adapters();
  std::vector<TacMnuWnd*> gone;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](TacMnuWnd* a) {
                              const bool dead = a->Destroyed || !IsWindow(a->CtrlHandle);
                              if (dead) gone.push_back(a);
                              return dead;
                            }),
             list.end());
  for (TacMnuWnd* adapter : gone) delete adapter;
}

// A class given by name, or any atom but the menu's, is ignored. A window that already answers
// scIsSkinned with 1 is left alone, so no window gets two adapters.
void AdaptNewMenuWindow(HWND wnd, const CBT_CREATEWNDW* create) {
  if (!wnd || !create || !create->lpcs) return;
  const LPCWSTR cls = create->lpcs->lpszClass;
  if (!IS_INTRESOURCE(cls) || LOWORD(reinterpret_cast<ULONG_PTR>(cls)) != kMenuClassAtom) return;
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  if (!manager || !manager->SkinnedPopups()) return;
  if (SendSkinCommandToWnd(wnd, scIsSkinned, 0) == 1) return;
  AdaptMenuWindow(wnd);
}

// The next hook is called first and its result is returned unchanged, so adaptation never alters
// the creation.
LRESULT CALLBACK MenuWindowHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  if (code == HCBT_CREATEWND) {
    try {
      AdaptNewMenuWindow(reinterpret_cast<HWND>(wParam), reinterpret_cast<const CBT_CREATEWNDW*>(lParam));
    } catch (...) {
      // A menu that cannot be skinned still opens in the system's look.
    }
  }
  return next;
}

}  // namespace skin::adapters
