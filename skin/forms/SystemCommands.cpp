// System commands, snapping to the work area and the preparation of a hide
// of a skinned form.
#include "classlib/controls/Application.h"
#include "skin/common/Composition.h"
#include "skin/common/MainWindowHook.h"
#include "skin/common/PressRelease.h"
#include "skin/common/WindowAnimations.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/FormAnimations.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/OutlineDrag.h"
#include "skin/forms/ProviderAnimations.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/LayeredWindows_Gdi.h"

namespace skin {

using namespace classlib;

void TsSkinProvider::OnSysCommand(TMessage& message) {
  // The main form's minimize and restore belong to the manager's hook:
  // our application window never sees them.
  if (MainFormSystemCommand(*form_, message)) return;
  // The system's move loop paints nothing until the form moves: what is
  // pending shows before it starts.
  if (message.WParam == kDragMove && form_->FormStyle() != fsMDIChild) form_->Repaint();
  if (AnimatedSysCommand(message)) return;
  HWND wnd = FormHandle();
  const WPARAM command = message.WParam & 0xFFF0;
  // A border form left without its window (the form was minimized), or one
  // wanted and missing, is made anew.
  if (wnd && ((borderForm_ && !borderForm_->BorderWindow()) || (!borderForm_ && BorderFormWanted()))) {
    DropBorderForm();
    UpdateBorderForm();
    ApplyWindowRegion(false);
  }
  if (resizeMode_ == rmBorder && form_->Enabled() && !OutlineDrag().Dragging && wnd &&
      (command == SC_MOVE || command == SC_SIZE)) {
    // The outline follows the mouse instead of the system's move loop.
    // From the keyboard no border was grabbed: sizing takes the bottom-right corner.
    OutlineDrag().Moving = command == SC_MOVE;
    if (command == SC_SIZE && OutlineDrag().HitCode == 0) OutlineDrag().HitCode = HTBOTTOMRIGHT;
    POINT cursor{};
    GetCursorPos(&cursor);
    SetCapture(wnd);
    StartOutlineDrag(cursor.x, cursor.y);
    message.Result = 0;
    return;
  }
  if (form_->FormStyle() == fsMDIChild) {
    MdiChildSysCommand(message);
    return;
  }
  // The border window goes before the form is restored (it is made again
  // for the restored form) or maximized while maximized forms go without.
  if (borderForm_ && (command == SC_RESTORE || (command == SC_MAXIMIZE && NoExtBordersWhenMaximized())))
    DropBorderForm();
  // Moving and sizing run a message loop that may free the provider.
  const auto alive = alive_;
  CallOld(message);
  if (!*alive || Destroying() || !wnd || !IsWindow(wnd)) return;
  if (command == SC_KEYMENU && message.LParam == ' ' && sysMenuHidden_ && HasBorder()) {
    DropSysMenuBelowCaption();
    return;
  }
  if (command == SC_MAXIMIZE || command == SC_RESTORE || command == SC_MINIMIZE) {
    ResetButtonStates();
    if (systemMenu_) systemMenu_->UpdateItems(false);
    if (command == SC_RESTORE && !HasBorder()) SetWindowRgn(wnd, nullptr, TRUE);
    if (command == SC_RESTORE && HasBorder()) {
      UpdateBorderForm();
      if (borderForm_) borderForm_->UpdateExBorders(true, 255);
    }
    if (command == SC_MINIMIZE) {
      TsSkinManager* manager = Manager();
      if (manager && manager->AnimEffects()->Minimizing()->Active() && anims_) anims_->showPending = false;
      FreeBorderWindowWhenMinimized();
    }
    RequestRepaint();
    if (command != SC_MINIMIZE) RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
  }
}

void TsSkinProvider::FreeBorderWindowWhenMinimized() {
  // A form minimized out of sight keeps no border window (the system
  // minimizes no owned window with its owner), unless the minimize flight
  // carries it. One minimized to its title on the screen shows the title
  // in it.
  if (!borderForm_ || !borderForm_->BorderWindow() || !Iconic() || (stateBits_ & sfsMinimizing)) return;
  if (!MinimizedOutOfSight(FormHandle())) {
    borderForm_->UpdateExBorders(true, 255);
    return;
  }
  borderForm_->SetSuspended(true);
  borderForm_->FreeBorderWindow();
  borderForm_->SetSuspended(false);
}

void TsSkinProvider::MdiChildSysCommand(TMessage& message) {
  const WPARAM command = message.WParam & 0xFFF0;
  TsSkinProvider* main = MainSkinProvider();
  if (main == this || (main && (main->Destroying() || !main->MDIForm()))) main = nullptr;
  // The frame keeps its menu line still until the command is done.
  const bool bracket = main && Zoomed() && command != SC_MAXIMIZE;
  if (bracket) main->SkinData()->BeginUpdate();
  const auto repaintFrame = [main] {
    if (main) main->RepaintMainFrame(true);
  };
  const auto alive = alive_;
  HWND wnd = FormHandle();
  switch (command) {
    case SC_CLOSE:
      // The line leaves the child's buttons before the child goes.
      repaintFrame();
      CallOld(message);
      if (*alive && !Destroying()) ResetHoverState();
      break;
    case SC_MINIMIZE:
      CallOld(message);
      repaintFrame();
      if (*alive && systemMenu_) systemMenu_->UpdateItems(false);
      break;
    case SC_MAXIMIZE: {
      // The system's maximize draws the native frame on its way: the child
      // is drawn anew once it stands maximized.
      if (wnd) SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) & ~WS_VISIBLE);
      CallOld(message);
      if (!*alive || !wnd || !IsWindow(wnd)) break;
      SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) | WS_VISIBLE);
      RedrawWindow(wnd, nullptr, nullptr, RDW_INTERNALPAINT | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
      repaintFrame();
      if (systemMenu_) systemMenu_->UpdateItems(false);
      break;
    }
    case SC_RESTORE:
      // A child made beside a maximized one is restored by the system before
      // it first painted: it stays as it was made.
      if (wnd && MdiChildFirstPaintPending() == wnd) {
        message.Result = 0;
        if (bracket) main->SkinData()->EndUpdate(false);
        return;
      }
      CallOld(message);
      if (!*alive) break;
      if (drawNonClientArea_) HideSysMenuStyle(true);
      if (wnd) RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
      RestoreOtherMaximizedChildren();
      if (systemMenu_) systemMenu_->UpdateItems(false);
      break;
    default:
      CallOld(message);
      if (bracket) main->SkinData()->EndUpdate(false);
      return;
  }
  if (bracket) main->SkinData()->EndUpdate(false);
  repaintFrame();
}

void TsSkinProvider::RestoreOtherMaximizedChildren() {
  TCustomForm* main = Application->MainForm();
  if (!main || main == form_ || main->FormStyle() != fsMDIForm) return;
  for (int i = 0; i < main->MDIChildCount(); ++i) {
    TCustomForm* child = main->MDIChildren(i);
    if (!child || child == form_ || child->WindowState() != wsMaximized) continue;
    child->SetWindowState(wsNormal);
    if (child->HandleAllocated())
      RedrawWindow(child->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  }
}

void TsSkinProvider::OnWindowPosChanging(TMessage& message) {
  auto* position = reinterpret_cast<WINDOWPOS*>(message.LParam);
  if (settingRegion_ || !position || ComponentState().Contains(csLoading)) {
    CallOld(message);
    return;
  }
  const bool moves = !(position->flags & SWP_NOMOVE) && !(position->x == 0 && position->y == 0);
  // A form back from maximized while maximized forms go without the border
  // window takes it before it moves.
  if (moves && !Zoomed() && !Iconic() && NoExtBordersWhenMaximized() && !borderForm_ && form_->Visible() &&
      BorderFormWanted())
    UpdateBorderForm();
  if (screenSnap_ && moves && !Zoomed() && Showing()) {
    const TRect work = form_->Monitor() ? form_->Monitor()->WorkareaRect() : TRect{};
    int width = position->cx, height = position->cy;
    if ((position->flags & SWP_NOSIZE) && FormHandle()) {
      width = WndWidth(FormHandle());
      height = WndHeight(FormHandle());
    }
    if (work.Width() > 0) {
      // With a border window the skin's frame snaps (its wider sides, its
      // title above the window), keeping the skin's share of its shadow on
      // the work area; the rest lies beyond the edge.
      const int shadow = borderForm_ ? borderForm_->Values.Shadow : 0;
      const int d = ExtBorderSideOffset() + shadow;
      const int top = borderForm_ ? ImageOrigin().y - ExBorderMargins().top + shadow : 0;
      // Right and bottom first, so that left and top win on a small work area.
      int x = position->x - d, y = position->y - top;
      SnapToEdge(x, work.Right, snapBuffer_, width + 2 * d);
      SnapToEdge(y, work.Bottom, snapBuffer_, height + top + d);
      SnapToEdge(x, work.Left, snapBuffer_, 0);
      SnapToEdge(y, work.Top, snapBuffer_, 0);
      position->x = x + d;
      position->y = y + top;
    }
  }
  // A form the border window stretched over the work area (a double-click
  // on its sizing band) takes its kept size back when it is moved.
  if (moves && !Zoomed() && borderForm_ && (stateBits_ & (sfsStretchedTall | sfsStretchedWide))) {
    const RECT kept = borderForm_->KeptRect();
    if (stateBits_ & sfsStretchedTall) {
      position->y = kept.top;
      position->cy = kept.bottom - kept.top;
    }
    if (stateBits_ & sfsStretchedWide) {
      position->x = kept.left;
      position->cx = kept.right - kept.left;
    }
    if (position->flags & SWP_NOSIZE) {
      RECT r{};
      GetWindowRect(FormHandle(), &r);
      if (!(stateBits_ & sfsStretchedTall)) position->cy = r.bottom - r.top;
      if (!(stateBits_ & sfsStretchedWide)) position->cx = r.right - r.left;
      position->flags &= ~SWP_NOSIZE;
    }
    stateBits_ &= ~(sfsStretchedTall | sfsStretchedWide);
    message.Result = 0;
    return;
  }
  if ((position->flags & SWP_HIDEWINDOW) && HideAnimationWanted()) {
    // Decided once here; the hide that follows runs the animation exactly
    // when this prepared it.
    hideSnapshot_ = MakeHideSnapshot();
    hidePrepared_ = true;
  } else if (ShrinksWithBorder(*position)) {
    // The old frame must not show beyond the new size while the form shrinks
    // (not while its own bars show: their strips would be cut).
    ShrinkBorderAhead(position->cx, position->cy);
  }
  CallOld(message);
}

bool TsSkinProvider::ShrinksWithBorder(const WINDOWPOS& position) const {
  TsSkinManager* manager = Manager();
  if (!manager || !paint::LayeredWindowsAvailable() || !drawNonClientArea_ || hiding_ || HideAnimationRunning())
    return false;
  if (!borderForm_ || !borderForm_->BorderWindow() || position.cx <= 0 || position.cy <= 0) return false;
  if (!(position.flags & SWP_NOACTIVATE) || (position.flags & (SWP_NOMOVE | SWP_NOSIZE))) return false;
  return (position.cx < lastClientWidth_ || position.cy < lastClientHeight_) && !FormBarsVisible();
}

void TsSkinProvider::OnWindowPosChanged(TMessage& message) {
  const auto* position = reinterpret_cast<const WINDOWPOS*>(message.LParam);
  // A composing window manager would show the hidden window's last frame:
  // the form is hidden by its alpha before the system hides it.
  if (position && (position->flags & SWP_HIDEWINDOW) && hidePrepared_ && FormHandle() && acDwmCompositionEnabled())
    SetAlphaHidden(FormHandle(), true);
  const auto alive = alive_;
  CallOld(message);
  if (!*alive || !position) return;
  const UINT flags = position->flags;
  if ((flags & SWP_HIDEWINDOW) && HideAfterPositionChanged()) return;
  // A maximized form may go without its border window (the switch), and
  // gets it back when restored.
  if (!(flags & SWP_NOSIZE) && NoExtBordersWhenMaximized() && form_->Visible()) UpdateBorderForm();
  if (!borderForm_) return;
  HWND wnd = FormHandle();
  // The border window shows and hides with the form, and goes with it to
  // an icon.
  if ((flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) || (wnd && IsIconic(wnd))) {
    if ((flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) || !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
      borderForm_->UpdateExBorders(!(flags & SWP_NOSIZE) || (flags & SWP_SHOWWINDOW), 255);
    return;
  }
  // A move or size of its own (not one held from view, nor a frame change,
  // nor the translucent move, which places the border itself) takes the
  // border along; the picture is rebuilt there when the size made it stale.
  if (suspended_ || !wnd || !IsWindowVisible(wnd) || (flags & (SWP_NOREDRAW | SWP_FRAMECHANGED)) ||
      (stateBits_ & sfsBlendMoving))
    return;
  if ((flags & SWP_NOSIZE) && (flags & SWP_NOMOVE)) {
    // Only the z-order changed: the border right behind the form; under
    // composition the active main form's border stays above all.
    const bool mainActive = Application->MainForm() == form_ && GetActiveWindow() == wnd;
    borderForm_->FollowOwnerZOrder(acDwmCompositionEnabled() && mainActive);
  } else {
    borderForm_->UpdateExBorders(false, 255);
  }
}

bool TsSkinProvider::HideAfterPositionChanged() {
  const bool prepared = hidePrepared_;
  hidePrepared_ = false;
  if (prepared && RunHideAnimation()) return true;
  // No animation: nothing may keep the snapshot, and the form draws again.
  hideSnapshot_.reset();
  if (prepared) {
    stateBits_ &= ~sfsRestorePending;
    skinData_->BGChanged = true;
  }
  return false;
}

bool TsSkinProvider::HideAnimationWanted() const {
  TsSkinManager* manager = Manager();
  if (!manager || !manager->Active() || !paint::LayeredWindowsAvailable() || !drawNonClientArea_) return false;
  if (HideAnimationRunning() || hiding_ || !allowAnimation_) return false;
  const TBitmap* cache = skinData_->CacheBmp();
  if (!cache || cache->Empty() || Iconic() || SystemCommandState() == scsMinimizing) return false;
  const TacFormHide* hide = manager->AnimEffects()->FormHide();
  // A parented form never runs the hide animation: a stand-in made for it would stay.
  return hide->Active() && hide->Time() != 0 && !(stateBits_ & sfsRestorePending) &&
         form_->FormStyle() != fsMDIChild && !form_->Parent();
}

}  // namespace skin
