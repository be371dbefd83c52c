/*
 * Drives two timed form effects. TacMinTimer flies a picture of the form between its place and the
 * taskbar's inner edge, shrinking and fading it while minimizing and growing it back while
 * restoring. Each tick pushes the picture into a layered window: the extended border's window when
 * there is one, else a snapshot form. The tick reads the provider's minimizing and restoring
 * states and stops itself when neither is set, and the end steps clear those states. TacMoveTimer
 * fades a form, or its border window, step by step toward a target alpha while it is moved.
 */
#include "skin/forms/FormAnimationTimers.h"

#include "classlib/controls/Forms.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/forms/FormAnimations.h"
#include "skin/forms/FormMetrics.h"
#include "skin/paint/LayeredPush_Gdi.h"
#include "skin/paint/LayeredWindows_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// A function-local static, so the query is built on first use.
TacTaskbarQuery& TaskbarQuery() {
  static TacTaskbarQuery query;
  return query;
}

bool SystemTaskbar(TRect& taskbar) {
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT r{};
  if (!tray || !GetWindowRect(tray, &r)) return false;
  taskbar = TRect{r.left, r.top, r.right, r.bottom};
  return true;
}

// The form's own blend value when it is alpha blended, else 255; a null form also gives 255.
std::uint8_t FullAlphaOf(TCustomForm* form) {
  return form && form->AlphaBlend() ? form->AlphaBlendValue() : 255;
}

TRect WindowRectOf(HWND wnd) {
  RECT r{};
  if (wnd) GetWindowRect(wnd, &r);
  return TRect{r.left, r.top, r.right, r.bottom};
}

// Raises the window to the top and shows it if hidden, without moving, sizing, redrawing or
// activating it.
constexpr UINT KeepAbove = SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW |
                           SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;

}  // namespace

// Swaps in the new query and hands back the old one, so a caller can put it back; an empty query
// falls back to the system taskbar.
TacTaskbarQuery SetTaskbarQuery(TacTaskbarQuery query) {
  TacTaskbarQuery old = std::move(TaskbarQuery());
  TaskbarQuery() = std::move(query);
  return old;
}

// ---- Minimize and restore ---------------------------------------------------

TacMinTimer::TacMinTimer(TsSkinnedForm& provider, int timeMs)
    : TacThreadedTimer(nullptr, provider.Form(), true), provider_(provider) {
  SetInterval(MinimizeTickMs);
  StepCount = MinimizeSteps(timeMs);
  TCustomForm* form = provider.Form();
  // Captured once at construction; a window made later is not seen by this timer.
  wnd_ = form && form->HandleAllocated() ? form->Handle() : nullptr;
  FullAlpha = FullAlphaOf(form);
  CurrentAlpha = FullAlpha;
  InitData();
}

TacMinTimer::~TacMinTimer() { SetEnabled(false); }

// The border window wins over the snapshot form; null when neither exists, which stops the tick.
HWND TacMinTimer::AnimationWindow() const {
  if (TsExtBorder* border = provider_.ExtBorder(); border && border->BorderWindow()) return border->BorderWindow();
  return snapshot_ && snapshot_->HandleAllocated() ? snapshot_->Handle() : nullptr;
}

void TacMinTimer::InitData() {
  FullAlpha = FullAlphaOf(provider_.Form());
  TsExtBorder* border = provider_.ExtBorder();
  // Three cases: a restore after a finished minimize starts from the target; a timer at full alpha
  // starts afresh from the window's current rectangle; an alpha in between keeps Current and
  // StartRect, so the animation resumes where it stands.
  if (CurrentAlpha == 0 && provider_.HasState(sfsRestoring)) {
    Current = TacFlightRect{double(TargetRect.Left), double(TargetRect.Top), double(TargetRect.Right),
                            double(TargetRect.Bottom)};
  } else if (CurrentAlpha >= FullAlpha) {
    StartRect = border && border->BorderWindow() ? WindowRectOf(border->BorderWindow()) : WindowRectOf(wnd_);
    CalcTarget();
    Current = TacFlightRect{double(StartRect.Left), double(StartRect.Top), double(StartRect.Right),
                            double(StartRect.Bottom)};
  }
  Plan = PlanMinimize(StartRect, TargetRect, StepCount, FullAlpha);
  // The work bitmap follows StartRect's size, at least 1 by 1, and is remade only when that size
  // changes.
  if (!work_ || work_->Width() != StartRect.Width() || work_->Height() != StartRect.Height())
    work_.reset(paint::NewBitmap32(std::max(1, StartRect.Width()), std::max(1, StartRect.Height())));
  // A snapshot form is made only without a border window, and one already made is kept.
  if (!(border && border->BorderWindow()) && !snapshot_ && wnd_) {
    snapshot_ = MakeSnapshotForm(wnd_);
    if (snapshot_) SetWindowRgn(snapshot_->Handle(), nullptr, FALSE);
  }
}

void TacMinTimer::Reset() {
  CurrentAlpha = FullAlphaOf(provider_.Form());
  image_.reset();
  snapshot_.reset();
  InitData();
}

void TacMinTimer::CalcTarget() {
  TargetRect = GetTaskbarTarget();
  Plan = PlanMinimize(StartRect, TargetRect, StepCount, FullAlpha);
}

TRect TacMinTimer::GetTaskbarTarget() const {
  // The taskbar's own button is not looked for (that would mean reading
  // the shell's memory): the form flies to the taskbar's inner edge.
  TRect taskbar;
  const bool found = TaskbarQuery() ? TaskbarQuery()(taskbar) : SystemTaskbar(taskbar);
  // With no taskbar, the target is an empty rectangle at the origin.
  if (!found) return TRect{0, 0, 0, 0};
  const TPoint centre{(StartRect.Left + StartRect.Right) / 2, (StartRect.Top + StartRect.Bottom) / 2};
  return TaskbarEdgeTarget(TaskbarSide(taskbar), taskbar, centre);
}

void TacMinTimer::PushFrame() {
  const HWND layered = AnimationWindow();
  if (!layered || !image_ || !work_) return;
  const TRect r = Current.Rounded();
  // Example: Current rounds to 120 by 80 and the work bitmap is 400 by 300, so the image is
  // stretched into the top-left 120 by 80 and only that part is pushed.
  const int width = std::max(1, std::min(r.Width(), work_->Width()));
  const int height = std::max(1, std::min(r.Height(), work_->Height()));
  HDC dc = work_->Canvas()->Handle();
  PatBlt(dc, 0, 0, work_->Width(), work_->Height(), BLACKNESS);  // transparent black
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 0, 0, width, height, image_->Canvas()->Handle(), 0, 0, image_->Width(), image_->Height(), SRCCOPY);
  // The layered push reads the device context's pixels, so pending GDI drawing must land first.
  GdiFlush();
  paint::TLayeredPush push;
  push.Wnd = layered;
  push.Position = POINT{r.Left, r.Top};
  push.Size = SIZE{width, height};
  push.Source = dc;
  push.Blend.SourceConstantAlpha = CurrentAlpha;
  paint::PushLayeredWindow(push);
  SetWindowPos(layered, HWND_TOPMOST, 0, 0, 0, 0, KeepAbove);
}

void TacMinTimer::TimeHandler() {
  const bool restoring = provider_.HasState(sfsRestoring);
  if (!restoring && !provider_.HasState(sfsMinimizing)) {
    SetEnabled(false);
    return;
  }
  if (!AnimationWindow()) {
    SetEnabled(false);
    return;
  }
  // The border is suspended on each tick; only the end steps release it.
  if (TsExtBorder* border = provider_.ExtBorder()) border->SetSuspended(true);
  if (!restoring) {
    // The system may leave the minimized window standing where it was,
    // unpainted under the frames (Wine with no window manager): once it is
    // minimized out of sight its region hides it.
    if (MinimizedOutOfSight(wnd_) && !RegionShowsNothing(wnd_)) provider_.ApplyWindowRegion(false);
    StepShrink(Current, Plan);
    CurrentAlpha = AlphaDown(CurrentAlpha, Plan.AlphaStep);
    PushFrame();
    if (CurrentAlpha == 0) EndMinimize();
    return;
  }
  StepGrow(Current, Plan);
  CurrentAlpha = AlphaUp(CurrentAlpha, Plan.AlphaStep, FullAlpha);
  // Below full alpha the frame is pushed with the flying window's region cleared; reaching full
  // alpha ends the restore instead of pushing.
  if (CurrentAlpha < FullAlpha) {
    SetWindowRgn(AnimationWindow(), nullptr, FALSE);
    PushFrame();
    return;
  }
  EndRestore();
}

void TacMinTimer::EndMinimize() {
  SetEnabled(false);
  provider_.ExcludeState(sfsMinimizing);
  // The last frame is unseen at alpha 0 where a compositor blends it; a
  // display without one shows its pixels whatever the alpha. The flying
  // window goes until the restore shows it again; a border window hides
  // with its minimized form, and is free to come back with it by any road.
  if (snapshot_) {
    ShowWindow(snapshot_->Handle(), SW_HIDE);
  } else if (TsExtBorder* border = provider_.ExtBorder()) {
    border->SetSuspended(false);
    border->UpdateExBorders(true, 255);
  }
  // The form's layered style is dropped, if its window still exists.
  if (wnd_ && IsWindow(wnd_))
    SetWindowLongW(wnd_, GWL_EXSTYLE, GetWindowLongW(wnd_, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  if (OnMinimized) OnMinimized();
}

void TacMinTimer::EndRestore() {
  SetEnabled(false);
  // The last frame covers the form's place whole; the form is drawn under
  // it and shown before it goes, so the window appears once, complete.
  Current = TacFlightRect{double(StartRect.Left), double(StartRect.Top), double(StartRect.Right),
                          double(StartRect.Bottom)};
  PushFrame();
  provider_.ExcludeState(sfsRestoring);
  TsExtBorder* border = provider_.ExtBorder();
  if (border) border->SetSuspended(false);
  if (wnd_ && IsWindow(wnd_)) {
    SetWindowLongW(wnd_, GWL_EXSTYLE, GetWindowLongW(wnd_, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    // The region is cleared first so that ApplyWindowRegion sets it from scratch, and the redraw
    // then paints the form and all its children at once.
    SetWindowRgn(wnd_, nullptr, FALSE);
    provider_.ApplyWindowRegion(false);
    RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  }
  if (snapshot_) {
    SetWindowPos(snapshot_->Handle(), nullptr, -30000, -30000, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    snapshot_.reset();
  } else if (border) {
    border->UpdateExBorders(true, 255);
  }
  // The next minimize takes a fresh picture.
  image_.reset();
  work_.reset();
  if (wnd_ && IsWindow(wnd_)) SetFocus(wnd_);
  if (OnRestored) OnRestored();
}

// ---- Translucent moving -----------------------------------------------------

TacMoveTimer::TacMoveTimer(TsSkinnedForm& provider) : TacThreadedTimer(nullptr, provider.Form(), true) {
  // Each 12 ms tick shows the current alpha and then steps it toward TargetAlpha by AlphaStep, so
  // the first tick shows the form's full alpha.
  SetInterval(12);
  TCustomForm* form = provider.Form();
  Wnd = form && form->HandleAllocated() ? form->Handle() : nullptr;
  BorderForm = provider.ExtBorder();
  CurrentAlpha = FullAlphaOf(form);
}

void TacMoveTimer::TimeHandler() {
  if (BorderForm && BorderForm->BorderWindow()) {
    BorderForm->PushAlpha(CurrentAlpha);
  } else if (Wnd) {
    const LONG exStyle = GetWindowLongW(Wnd, GWL_EXSTYLE);
    // Without a border window the form must be layered before its alpha can be set. The entry is
    // looked up on each tick, and when it is missing the alpha is left unchanged.
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongW(Wnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    if (auto set = paint::SetLayeredWindowAttributesEntry()) set(Wnd, 0, CurrentAlpha, LWA_ALPHA);
  }
  CurrentAlpha = MoveAlphaDown(CurrentAlpha, TargetAlpha, AlphaStep);
}

}  // namespace skin
