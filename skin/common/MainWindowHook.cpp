/*
 * Handles the skin manager's messages for the application's main window: menu-window preparation,
 * redraw locks on activation, the main form's fade-out at shut-down, and minimize and restore with
 * the manager's own animation. HandleMainWindowMessage dispatches by message. WM_SYSCOMMAND goes
 * through SystemCommand, whose true result means the command was carried out here with the system
 * animation switched off. Minimizing, restoring and the system min/max animation setting go
 * through the replaceable MainHookPlatform. Menu work goes through MenuWindowServices, whose empty
 * members make the related steps do nothing.
 */
#include "skin/common/MainWindowHook.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/Screen.h"
#include "skin/common/Composition.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/common/WindowAnimations.h"
#include "skin/common/sCommonData.h"
#include "skin/core/SystemSettings.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/LayeredWindows_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// The system's own minimize/restore animation is off while it lives, and
// back as it was however the scope ends.
class MinMaxAnimationOff {
 public:
  // The setting is read before it is turned off; the destructor writes that value back.
  MinMaxAnimationOff() : platform_(MainHookPlatform()), was_(platform_.GetMinMaxAnimation()) {
    platform_.SetMinMaxAnimation(false);
  }
  ~MinMaxAnimationOff() { platform_.SetMinMaxAnimation(was_); }
  MinMaxAnimationOff(const MinMaxAnimationOff&) = delete;
  MinMaxAnimationOff& operator=(const MinMaxAnimationOff&) = delete;

 private:
  // Refers to the function-static platform object, which outlives the scope.
  const TsMainHookPlatform& platform_;
  bool was_;
};

void MinimizeWithoutSystemAnimation() {
  MinMaxAnimationOff off;
  MainHookPlatform().Minimize();
}

void RestoreWithoutSystemAnimation() {
  MinMaxAnimationOff off;
  MainHookPlatform().Restore();
}

bool MainWindowIconic() {
  TCustomForm* main = Application->MainForm();
  if (main && main->HandleAllocated() && IsIconic(main->Handle())) return true;
  // An iconic main form or an iconic application window both count.
  return Application->HandleAllocated() && IsIconic(Application->Handle());
}

void Redraw(HWND wnd, UINT extra = 0) {
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | extra);
}

// Makes a window transparent without hiding it: layered with alpha 1.
// False when it was layered already (or the system has no layered windows,
// then it is hidden instead).
bool SetAlphaHidden(HWND wnd) {
  const LONG exStyle = GetWindowLongW(wnd, GWL_EXSTYLE);
  // Without layered windows, the window is hidden by clearing WS_VISIBLE straight in its style,
  // with no show message or redraw.
  if (!paint::LayeredWindowsAvailable()) {
    SetWindowLongW(wnd, GWL_STYLE, GetWindowLongW(wnd, GWL_STYLE) & ~WS_VISIBLE);
    SetWindowLongW(wnd, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
    return false;
  }
  if (exStyle & WS_EX_LAYERED) return false;
  SetWindowLongW(wnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  // Alpha 1 of 255 keeps the window shown but all but invisible; if the entry is null, the window
  // is layered with no attributes set.
  if (auto set = paint::SetLayeredWindowAttributesEntry()) set(wnd, 0, 1, LWA_ALPHA);
  return true;
}

// Every form on the screen, owned by the application or not. A form
// without a window has nothing to lock and gets none made for it.
void SendActivationToForms() {
  // Walks down from the last form and rechecks the count, since a form may close while it handles
  // the command.
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    if (i >= Screen->FormCount()) continue;
    TCustomForm* form = Screen->Forms(i);
    if (form->HandleAllocated()) SendSkinCommandToWnd(form->Handle(), scLockRedraw, 0);
  }
}

bool OwnMenuWindow(HWND wnd) {
  // Only windows of this thread count.
  if (!wnd || GetWindowThreadProcessId(wnd, nullptr) != GetCurrentThreadId()) return false;
  wchar_t name[16]{};
  GetClassNameW(wnd, name, 16);
  // #32768 is the system class of popup menu windows.
  return lstrcmpiW(name, L"#32768") == 0;
}

void PrepareMenuWindow(const TsSkinManager& manager, std::intptr_t item) {
  const TsMenuWindowServices& services = MenuWindowServices();
  HMENU menu = nullptr;
  // Needs skinned popups and a MenuOfItem service that finds a non-null menu for the item.
  if (!manager.SkinnedPopups() || !services.MenuOfItem || !services.MenuOfItem(item, menu) || !menu) return;
  RECT r{};
  // The first item's rectangle is tried without an owner window, then with the application window.
  if (!GetMenuItemRect(nullptr, menu, 0, &r) &&
      !(Application->HandleAllocated() && GetMenuItemRect(Application->Handle(), menu, 0, &r)))
    return;
  // The window under the centre of the first item is taken as the menu's window.
  const HWND wnd = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  if (!OwnMenuWindow(wnd)) return;
  if (services.HasPreparedImage && services.HasPreparedImage(wnd, item) && services.PrepareMenuWindow)
    services.PrepareMenuWindow(wnd, item);
}

void PrepareMenuWindowOf(const TsSkinManager& manager, std::intptr_t window) {
  const TsMenuWindowServices& services = MenuWindowServices();
  const HWND wnd = reinterpret_cast<HWND>(window);
  if (!manager.SkinnedPopups() || !services.PrepareKnownMenuWindow || !OwnMenuWindow(wnd)) return;
  services.PrepareKnownMenuWindow(wnd);
}

// The main form fades out when the application window hides at shut-down.
void HideAtShutDown(const TsSkinManager& manager, const TsHookMessage& message) {
  if (!paint::LayeredWindowsAvailable() || !message.LParam) return;
  // Only a position change that hides the window qualifies.
  if ((reinterpret_cast<const WINDOWPOS*>(message.LParam)->flags & SWP_HIDEWINDOW) == 0) return;
  const TacFormHide& hide = *manager.AnimEffects()->FormHide();
  // Requires an active form-hide effect with a nonzero time, a main window that is not iconic, and
  // a terminating application.
  if (!hide.Active() || hide.Time() == 0 || MainWindowIconic() || !Application->Terminated()) return;
  TCustomForm* main = Application->MainForm();
  if (!main || !main->HandleAllocated() || !IsWindowVisible(main->Handle())) return;
  TsSkinnedForm* provider = SkinnedFormOf(main);
  if (!provider || !provider->DrawNonClientArea() || provider->Hiding() || !provider->AllowAnimation()) return;
  // Hiding is set first, so a second hide notice returns at the Hiding() check above.
  provider->SetHiding(true);
  // Marks the form so that a later restore takes the sfsRestorePending path in Restore.
  provider->IncludeState(sfsRestorePending);
  if (TsExtBorder* border = provider->ExtBorder(); border && border->BorderWindow())
    SetWindowRgn(border->BorderWindow(), border->MakeRgn(0, 0), FALSE);
  // The form turns nearly transparent instead of hiding, and Update flushes pending paints before
  // the animated copy takes its place.
  SetAlphaHidden(main->Handle());
  main->Update();
  // Forgets any earlier hide timer, so this hide gets a new one.
  ForgetHideTimer();
  AnimHideForm(*provider);
}

bool Minimize(TsSkinManager& manager) {
  // The state is set even when nothing else happens.
  manager.SetSysCommandState(scsMinimizing);
  TCustomForm* main = Application->MainForm();
  if (MainWindowIconic() || !main || !main->Visible()) return false;
  TsSkinnedForm* provider = SkinnedFormOf(main);
  if (!provider) return false;
  if (manager.AnimEffects()->Minimizing()->Active()) {
    if (!provider->DrawNonClientArea()) return false;
    provider->StartMinimizeAnimation();
    // With composition on, the animation has started and the system still minimizes (false).
    // Without composition, the minimize happens here with the system animation off, and the
    // command counts as handled.
    if (acDwmCompositionEnabled()) return false;
    MinimizeWithoutSystemAnimation();
    return true;
  }
  // With the effect off, the border window is suspended and freed before the system minimizes.
  if (TsExtBorder* border = provider->ExtBorder(); border && border->BorderWindow()) {
    border->SetSuspended(true);
    border->FreeBorderWindow();
  }
  return false;
}

void ShowBehindCover(TCustomForm& main, TsSkinnedForm& provider) {
  const HWND wnd = main.Handle();
  constexpr UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
  // With a cover window, the form is placed just behind it and shown without moving or redrawing;
  // the full redraw follows.
  if (provider.HasCoverWindow()) {
    std::unique_ptr<TWinControl> cover = provider.TakeCoverWindow();
    if (cover && cover->HandleAllocated())
      SetWindowPos(wnd, cover->Handle(), 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
    RedrawWindow(wnd, nullptr, nullptr, redraw);
  } else {
    ShowWindow(wnd, SW_RESTORE);
    RedrawWindow(wnd, nullptr, nullptr, redraw);
  }
}

bool Restore(TsSkinManager& manager) {
  manager.SetSysCommandState(scsRestoring);
  TCustomForm* main = Application->MainForm();
  TsSkinnedForm* provider = main ? SkinnedFormOf(main) : nullptr;
  if (!provider) return false;
  const bool composition = acDwmCompositionEnabled();
  // A restore after the shut-down hide clears the pending mark and brings the form back with the
  // system animation off.
  if (provider->HasState(sfsRestorePending)) {
    provider->ExcludeState(sfsRestorePending);
    TsCommonData* data = provider->SkinData();
    TsExtBorder* border = provider->ExtBorder();
    const TsSkinManager* owner = data ? data->SkinManager() : nullptr;
    // With extended borders wanted but no border object yet, the cache is emptied.
    if (owner && owner->ExtendedBorders() && provider->AllowExtBorders() && !border && data->CacheBmp())
      data->EmptyCache();
    if (border) border->SetSuspended(false);
    MinMaxAnimationOff off;
    MainHookPlatform().Restore();
    if (composition && main->HandleAllocated()) {
      Redraw(main->Handle());
      const LONG exStyle = GetWindowLongW(main->Handle(), GWL_EXSTYLE);
      // Removes the layered style that SetAlphaHidden added, after flagging a background change.
      if (exStyle & WS_EX_LAYERED) {
        if (data) data->BGChanged = true;
        SetWindowLongW(main->Handle(), GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
      }
    }
    return false;
  }
  // With the minimize effect active and the form visible, the restore animation runs; if it does
  // not start, the form is shown behind its cover instead.
  if (manager.AnimEffects()->Minimizing()->Active() && main->Visible()) {
    if (!provider->DrawNonClientArea()) return false;
    if (!provider->StartRestoreAnimation() && main->HandleAllocated()) ShowBehindCover(*main, *provider);
    if (composition) return false;
    RestoreWithoutSystemAnimation();
    return true;
  }
  // Without the effect or composition, the system restores. With composition, the restore happens
  // here and the form is redrawn.
  if (!composition) return false;
  RestoreWithoutSystemAnimation();
  if (main->HandleAllocated()) Redraw(main->Handle());
  return true;
}

bool SystemCommand(TsSkinManager& manager, std::uintptr_t command) {
  // Nothing is handled while the manager's skin is inactive.
  if (!manager.SkinData().Active) return false;
  switch (command) {
    case SC_MINIMIZE: return Minimize(manager);
    case SC_RESTORE: return Restore(manager);
    // Any other command clears the minimize/restore state.
    default: manager.SetSysCommandState(scsNone); return false;
  }
}

}  // namespace

TsMainHookPlatform DefaultMainHookPlatform() {
  TsMainHookPlatform p;
  p.Minimize = [] { Application->Minimize(); };
  p.Restore = [] { Application->Restore(); };
  p.GetMinMaxAnimation = GetMinMaxAnimation;
  p.SetMinMaxAnimation = SetMinMaxAnimation;
  return p;
}

TsMainHookPlatform& MainHookPlatform() {
  // Built once on first use; callers may replace its members, and every later call sees the
  // change.
  static TsMainHookPlatform platform = DefaultMainHookPlatform();
  return platform;
}

TsMenuWindowServices& MenuWindowServices() {
  static TsMenuWindowServices services;
  return services;
}

bool HandleMainWindowMessage(TsSkinManager& manager, TsHookMessage& message) {
  switch (message.Msg) {
    case CM_ACTIVATE: SendActivationToForms(); return false;
    // Menu preparation messages count as handled; the others pass on.
    case WM_PREPAREMENUWINDOW: PrepareMenuWindow(manager, message.LParam); return true;
    case WM_PREPAREMENUWINDOWOF: PrepareMenuWindowOf(manager, message.LParam); return true;
    case WM_WINDOWPOSCHANGED: HideAtShutDown(manager, message); return false;
    case WM_SYSCOMMAND: return SystemCommand(manager, message.WParam);
    default: return false;
  }
}

bool MainFormSystemCommand(TCustomForm& form, TMessage& message) {
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  // Only the main form's WM_SYSCOMMAND is routed, and only when a default manager exists.
  if (!manager || &form != Application->MainForm() || message.Msg != WM_SYSCOMMAND) return false;
  // The message is copied into the hook's form, and the hook's result is written back.
  TsHookMessage m{message.Msg, message.WParam, message.LParam, message.Result};
  const bool handled = manager->MainWindowHook(m);
  message.Result = m.Result;
  return handled;
}

}  // namespace skin
