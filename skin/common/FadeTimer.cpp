/*
 * Drives per-control fade animations. Each TsFadeTimer holds a snapshot of the control's old cache
 * picture in Bitmap. On every tick, DoFadeStep blends that snapshot with the control's current
 * cache by a Step/Iterations alpha and draws the mix onto the control's window. FadeToState
 * chooses between a fade and a plain repaint; StartFade creates or reuses the timer through the
 * caller's pointer, PrepareFade takes the snapshot, and SetDirection enables the timer. A registry
 * of live timers lets DoFadeStep notice a timer freed while painting, and lets RunningFadeCount
 * and WaitForRunningFades see every fade in flight.
 */
#include "skin/common/FadeTimer.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "classlib/controls/WinControl.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/sCommonData.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/WindowAnimations.h"
#include "skin/core/AppHooks.h"
#include "skin/core/MessageUtils.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// Holds every constructed TsFadeTimer until its destructor runs; a function-local static, so it
// exists before any timer registers.
std::vector<TsFadeTimer*>& LiveFadeTimers() {
  static std::vector<TsFadeTimer*> timers;
  return timers;
}

// A linear search, used after calls that may have deleted the timer.
bool IsLive(const TsFadeTimer* timer) {
  const auto& timers = LiveFadeTimers();
  return std::find(timers.begin(), timers.end(), timer) != timers.end();
}

// Set through SetApplicationClosing; while true, Timer advances no frame and FadeToState starts no
// fade.
bool applicationClosing = false;


// The frame goes onto the control's whole window (its cache includes the
// borders); a graphic control's onto its parent's window at its place.
void ShowFrame(TControl* control, TBitmap* frame) {
  HWND wnd = nullptr;
  POINT at{0, 0};
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    if (windowed->HandleAllocated()) wnd = windowed->Handle();
  } else if (TWinControl* parent = control->Parent(); parent && parent->HandleAllocated()) {
    wnd = parent->Handle();
    at = POINT{control->Left(), control->Top()};
  }
  // Without a window there is no DC, but the skin command still runs so the control can paint the
  // frame itself.
  HDC dc = wnd ? GetWindowDC(wnd) : nullptr;
  const int saved = dc ? SaveDC(dc) : 0;
  // A nonzero reply means the control drew the frame; only a zero reply with a DC falls back to a
  // plain copy at the control's place.
  if (PerformSkinCommand(control, scPaintFadeFrame, reinterpret_cast<LPARAM>(frame)) == 0 && dc)
    BitBlt(dc, at.x, at.y, frame->Width(), frame->Height(), frame->Canvas()->Handle(), 0, 0, SRCCOPY);
  if (!dc) return;
  RestoreDC(dc, saved);
  ReleaseDC(wnd, dc);
}

// Null for graphic controls and for windowed ones whose handle does not exist yet.
HWND WindowOf(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  return windowed && windowed->HandleAllocated() ? windowed->Handle() : nullptr;
}

}  // namespace

TsFadeTimer::TsFadeTimer(TComponent* owner) : TTimer(owner) {
  LiveFadeTimers().push_back(this);
  // Created disabled; SetDirection enables the timer once a direction is set.
  SetEnabled(false);
  // The class library runs only a timer with a handler; the work is Timer().
  SetOnTimer([](TObject*) {});
}

TsFadeTimer::~TsFadeTimer() {
  auto& timers = LiveFadeTimers();
  // Erase-remove drops this timer from the registry, so IsLive and the counts stop seeing it.
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void TsFadeTimer::Timer() {
  // Before PrepareFade has set SkinData, or while the timer is being destroyed, a tick does
  // nothing.
  if (!SkinData || skin::Destroying(this)) return;
  TControl* control = SkinData->OwnerControl();
  if (control && !skin::Destroying(control)) {
    if (!ApplicationTerminating() && !paint::FadeGoesOn(Step, Iterations)) {
      // Stopped before telling the control, which may free this timer: an
      // ended fade that the control keeps neither ticks nor counts as running.
      SetEnabled(false);
      SendSkinCommand(control, scFadeStep, 0);
      return;
    }
  } else {
    // An owner that is missing or being destroyed ends the fade: the timer goes idle and disabled,
    // so RunningFadeCount stops counting it and the check below returns.
    Direction = paint::fdIdle;
    SetEnabled(false);
  }
  // Only fdIn and fdOut advance a frame.
  if (ApplicationClosing() || (Direction != paint::fdIn && Direction != paint::fdOut)) return;
  DoFadeStep(this);
}

int FadeTimerCount() { return static_cast<int>(LiveFadeTimers().size()); }

int RunningFadeCount() {
  const auto& timers = LiveFadeTimers();
  return static_cast<int>(std::count_if(timers.begin(), timers.end(), [](const TsFadeTimer* timer) {
    // A timer counts as running only when it is enabled and also has a direction.
    return timer->Enabled() && timer->Direction != paint::fdIdle;
  }));
}

bool ApplicationClosing() { return applicationClosing; }
void SetApplicationClosing(bool value) { applicationClosing = value; }

// Pumps messages in 10 ms slices so the timers keep ticking, and returns at once when the
// application terminates.
void WaitForRunningFades() {
  while (RunningFadeCount() > 0 && !ApplicationTerminating()) DelayWithMessages(10);
}

bool IsEventAnimated(TacAnimatEvent event, TacAnimatEvents events, TsSkinManager* manager) {
  if (!manager) manager = TsSkinManager::DefaultManager();
  // Without any manager, the button event mask is 0.
  const std::uint64_t buttonEvents = manager ? manager->AnimEffects()->Buttons()->Events().Mask() : 0;
  return paint::IsEventAnimated(event, events, buttonEvents);
}

void FadeToState(TsFadeTimer*& timer, TsCommonData* skinData, bool quick, std::uint8_t direction, bool allowed) {
  if (!skinData || !skinData->Skinned()) return;
  const TsGeneralData* section = skinData->Section();
  TControl* control = skinData->OwnerControl();
  // A fade needs all of these: no skin load, the caller's permission, a section with fading, no
  // shutdown, a cache picture and no pending background change. Otherwise the state changes
  // through a plain repaint.
  if (!SkinLoading() && allowed && section && section->FadingEnabled && !ApplicationClosing() &&
      skinData->CacheBmp() && !skinData->BGChanged) {
    // Set before StartFade, so another call made while this one runs takes the repaint path.
    skinData->BGChanged = true;
    StartFade(timer, skinData, quick, direction);
  } else {
    skinData->BGChanged = true;
    StopFade(timer);
    if (control) control->Repaint();
  }
  // Runs on both paths, with a null window for graphic controls.
  UpdateGlow(skinData, quick, WindowOf(control));
}

void StartFade(TsFadeTimer*& timer, TsCommonData* skinData, bool quick, std::uint8_t direction) {
  const TsGeneralData* section = skinData ? skinData->Section() : nullptr;
  if (!section || !section->FadingEnabled) return;
  TControl* control = skinData->OwnerControl();
  // Records whether a fade was already under way; StartFadePlan uses this and the old direction to
  // choose Step and Iterations.
  const bool restarted = timer != nullptr;
  // The control is the component owner; the caller's pointer is the other handle to the timer.
  if (!timer) timer = New<TsFadeTimer>(control);
  const paint::TFadePlan plan =
      paint::StartFadePlan(restarted, timer->Direction, section->FadingIterations, quick);
  PrepareFade(timer, skinData);
  timer->Step = plan.Step;
  timer->Iterations = plan.Iterations;
  // The control's cache becomes the picture faded to.
  if (control) PerformSkinCommand(control, scPrepareCache, 0);
  SetDirection(timer, direction);
}

void StopFade(TsFadeTimer*& timer) {
  if (!timer) return;
  // A timer already in its destructor is left alone; only the caller's pointer is cleared.
  if (!Destroying(timer)) {
    timer->SetEnabled(false);
    timer->Direction = paint::fdIdle;
    delete timer;
  }
  timer = nullptr;
}

void DoFadeStep(TsFadeTimer* timer) {
  if (!timer || !timer->SkinData) return;
  TsCommonData* skinData = timer->SkinData;
  TControl* control = skinData->OwnerControl();
  // Iterations of 0 means the fade was ended, so nothing is drawn.
  if (!control || Destroying(control) || timer->Iterations == 0) return;
  if (!control->Enabled()) {
    timer->SetEnabled(false);
    // A disabled control stops fading at once and is invalidated in its final state.
    timer->Iterations = 0;
    skinData->Invalidate(false);
    return;
  }
  std::unique_ptr<TBitmap> mix(paint::NewBitmap32(0, 0));
  // Starts from the old picture; the blend mixes the current cache into it by FadeAlpha(Step,
  // Iterations).
  mix->Assign(&timer->Bitmap);
  mix->SetPixelFormat(pf32bit);
  if (TBitmap* cache = skinData->CacheBmp())
    paint::BlendEqualBitmaps(mix.get(), cache, paint::FadeAlpha(timer->Step, timer->Iterations));
  ShowFrame(control, mix.get());
  // A change animation's cover over the window shows the new frame too.
  if (const HWND cover = AnimationCoverWindow())
    SendSkinCommandToWnd(cover, scRefresh, reinterpret_cast<LPARAM>(skinData->SkinManager()));
  // The control may have stopped its fade while showing the frame.
  if (IsLive(timer)) ++timer->Step;
}

void SetDirection(TsFadeTimer* timer, std::uint8_t direction) {
  if (!timer) return;
  timer->Direction = direction;
  // A negative Step is reset to 1 so the fade starts from its first frame.
  if (timer->Step < 0) timer->Step = 1;
  timer->SetEnabled(direction != paint::fdIdle);
}

void PrepareFade(TsFadeTimer* timer, TsCommonData* skinData) {
  if (!timer || !skinData) return;
  timer->SkinData = skinData;
  TBitmap* cache = skinData->CacheBmp();
  TControl* control = skinData->OwnerControl();
  // An empty cache after a background change is rebuilt first, so the snapshot is not blank.
  if (skinData->BGChanged && cache && cache->Empty() && control) SendSkinCommand(control, scPrepareCache, 0);
  if (cache) timer->Bitmap.Assign(cache);
  else timer->Bitmap.SetSize(0, 0);
  // Ticks come every 10 ms.
  timer->SetInterval(10);
}

}  // namespace skin
