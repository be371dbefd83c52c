#include "classlib/controls/Timer.h"

#include <unordered_map>

#include "classlib/controls/Application.h"
#include "classlib/controls/UtilWindow.h"

namespace classlib {

namespace {

TTimerArmHook& ArmHook() {
  static TTimerArmHook hook;
  return hook;
}

// One window carries the thread's timers, told apart by their number:
// a window of its own per timer cost a window's making at each arming
// (every fade of a skinned control arms a new timer).
struct TTimerWindow {
  HWND window = nullptr;
  std::unordered_map<UINT_PTR, TTimer*> timers;
  UINT_PTR lastId = 0;
};

// Never freed: a timer freed as the program ends still finds it.
TTimerWindow& ThreadTimers() {
  thread_local TTimerWindow* timers = new TTimerWindow;
  return *timers;
}

HWND TimerWindow() {
  TTimerWindow& timers = ThreadTimers();
  if (!timers.window || !IsWindow(timers.window))
    timers.window = AllocateHWnd([](TMessage& m) {
      TTimerWindow& own = ThreadTimers();
      if (m.Msg != WM_TIMER) {
        m.Result = DefWindowProcW(own.window, m.Msg, m.WParam, m.LParam);
        return;
      }
      // A tick already queued for a timer since stopped or freed finds none.
      const auto found = own.timers.find(static_cast<UINT_PTR>(m.WParam));
      if (found == own.timers.end()) return;
      TTimer* timer = found->second;
      try {
        timer->Tick();
      } catch (...) {
        Application->HandleException(timer);
      }
    });
  return timers.window;
}

}  // namespace

TTimerArmHook SetTimerArmHook(TTimerArmHook hook) {
  TTimerArmHook old = std::move(ArmHook());
  ArmHook() = std::move(hook);
  return old;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  enabled_ = false;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  const bool armed = enabled_ && interval_ > 0 && onTimer_ && !ComponentState().Contains(csLoading);
  if (const TTimerArmHook& hook = ArmHook()) {
    hook(*this, armed);
    return;
  }
  TTimerWindow& timers = ThreadTimers();
  if (id_) {
    KillTimer(timers.window, id_);
    timers.timers.erase(id_);
    id_ = 0;
  }
  if (!armed) return;
  // The window comes with the first arming: a form's timers that wait
  // disabled cost no window while the form opens. Each arming takes a new
  // number, so a tick queued before it is not taken for one of the new period.
  HWND window = TimerWindow();
  if (!window) return;
  id_ = ++timers.lastId;
  timers.timers[id_] = this;
  SetTimer(window, id_, interval_, nullptr);
}

void TTimer::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned value) {
  if (interval_ == value) return;
  interval_ = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::Timer() {
  if (enabled_ && onTimer_) onTimer_(this);
}

}  // namespace classlib
