/*
 * Keeps the hot window in one static handle and sends leave and enter skin commands as the mouse
 * moves between windows. A handler installed by SetHotWindowHandler can take over, and the
 * manager's active control then stands for the hot window.
 */
#include "skin/adapters/HotWindow.h"

#include "skin/common/HotTracking.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/manager/sSkinManager.h"
#include "skin/core/SkinCommand.h"

namespace skin::adapters {

namespace {

// Under the built-in rule, only one window is hot at a time.
HWND hotWindow = nullptr;
THotWindowHandler handler;

void SwitchHotWindow(TsSkinManager&, HWND wnd) {
  // The new window is recorded before any command goes out, so a window queried during the leave
  // command already sees the change.
  const HWND old = hotWindow;
  hotWindow = wnd;
  // The old window is told only if it still exists.
  if (old && IsWindow(old)) SendSkinCommandToWnd(old, scMouseLeave, 0);
  if (wnd) SendSkinCommandToWnd(wnd, scMouseEnter, 0);
}

}  // namespace

// With the manager's tracking in charge, its hot control is the one.
HWND HotWindow() { return handler ? ActiveControl() : hotWindow; }

// Matches either the built-in record or, with a handler, the active control; a null window is
// never hot.
bool IsHotWindow(HWND wnd) { return wnd && (hotWindow == wnd || (handler && ActiveControl() == wnd)); }

void SetHotWindow(TsSkinManager& manager, HWND wnd) {
  if (handler) {
    handler(manager, wnd);
    return;
  }
  if (hotWindow != wnd) SwitchHotWindow(manager, wnd);
}

void TrackHotByCursor(HWND wnd, POINT cursor, const std::function<void()>& onStillHot) {
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  if (!manager || manager->HotTrackingOff() || !wnd || !IsWindowEnabled(wnd)) return;
  RECT r{};
  GetWindowRect(wnd, &r);
  if (PtInRect(&r, cursor)) {
    if (!IsHotWindow(wnd)) SetHotWindow(*manager, wnd);
    else if (onStillHot) onStillHot();
  } else if (IsHotWindow(wnd)) {
    SetHotWindow(*manager, nullptr);
  }
}

void ForgetHotWindow(HWND wnd) {
  // ForgetActiveWindow runs for every window passed in, whether it was hot or not.
  if (wnd && hotWindow == wnd) hotWindow = nullptr;
  ForgetActiveWindow(wnd);
}

THotWindowHandler SetHotWindowHandler(THotWindowHandler value) {
  THotWindowHandler old = std::move(handler);
  handler = std::move(value);
  return old;
}

}  // namespace skin::adapters
