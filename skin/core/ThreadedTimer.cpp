/*
 * Drives one inner timer per component, and every setter funnels into UpdateTimer, which stops the
 * inner timer and restarts it only when interval, Enabled and OnTimer all allow it. Inner timers
 * come from the factory set with SetInnerTimerFactory, or from the platform when no factory is
 * set. Each tick reaches InternalTick, which blocks re-entry and then calls Timer, and so OnTimer.
 * The alive flag, shared between the component and any tick in progress, tells the busy guard
 * whether the component still exists when the handler returns.
 */
#include "skin/core/ThreadedTimer.h"

#include "classlib/core/PropertyRegistry.h"
#include "skin/core/AppHooks.h"

namespace skin {

namespace {

// A function-local static, so the factory exists before any constructor asks for it, whatever the
// order of static initialisation.
TacInnerTimerFactory& Factory() {
  static TacInnerTimerFactory factory;
  return factory;
}

}  // namespace

void SetInnerTimerFactory(TacInnerTimerFactory factory) { Factory() = std::move(factory); }

TacThreadedTimer::TacThreadedTimer(classlib::TComponent* owner) : TComponent(owner) {
  // A timer made while the application shuts down would outlive its window.
  if (ApplicationTerminating()) return;
  enabled_ = true;
  interval_ = 1000;
  auto tick = [this] { InternalTick(); };
  // A set factory wins over the platform. A null result leaves the timer inert, as one made while
  // terminating is.
  inner_ = Factory() ? Factory()(interval_, tick) : CreatePlatformInnerTimer(interval_, tick);
  UpdateTimer();
}

TacThreadedTimer::TacThreadedTimer(classlib::TComponent* owner, classlib::TObject* ownerControl,
                                   bool useInternalHandler)
    : TacThreadedTimer(owner) {
  // The delegated constructor armed it enabled; this disarms it, so the SetOnTimer below cannot
  // start it.
  SetEnabled(false);
  ownerControl_ = ownerControl;
  if (useInternalHandler) SetOnTimer([this](classlib::TObject*) { TimeHandler(); });
}

// Cleared first, so a tick still on the stack whose handler freed the timer skips its write to
// busy_.
TacThreadedTimer::~TacThreadedTimer() {
  *alive_ = false;
  if (inner_) inner_->SetEnabled(false);
  inner_.reset();
}

void TacThreadedTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TacThreadedTimer::SetInterval(uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  if (inner_) inner_->SetInterval(value);
  UpdateTimer();
}

void TacThreadedTimer::SetThreadPriority(TThreadPriority value) {
  if (value == threadPriority_) return;
  threadPriority_ = value;
  UpdateTimer();
}

void TacThreadedTimer::SetOnTimer(classlib::TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

// Always stops first, so each re-arm starts from a stopped inner timer. With interval 0 and
// Enabled set, the timer stays off.
void TacThreadedTimer::UpdateTimer() {
  if (!inner_) return;
  inner_->SetEnabled(false);
  if (interval_ != 0 && enabled_ && onTimer_) inner_->SetEnabled(true);
}

void TacThreadedTimer::Timer() {
  if (onTimer_) onTimer_(this);
}

void TacThreadedTimer::InternalTick() {
  // A tick that arrives while OnTimer runs (a nested message loop) is dropped.
  if (!inner_ || !inner_->Enabled() || busy_) return;
  // A local copy keeps the flag alive if OnTimer deletes the component. The guard's destructor
  // then reads false and leaves busy_ alone, and it also clears busy_ when Timer throws.
  const std::shared_ptr<bool> alive = alive_;
  struct TBusyGuard {
    TacThreadedTimer& timer;
    const std::shared_ptr<bool>& alive;
    ~TBusyGuard() {
      if (*alive) timer.busy_ = false;
    }
  } guard{*this, alive};
  busy_ = true;
  Timer();
}

// The static initialiser runs the registration once. The defaults 1000, true and tpNormal match
// what the first constructor sets.
void RegisterThreadedTimerClass() {
  static const bool done = [] {
    using T = TacThreadedTimer;
    classlib::RegisterEnum<TThreadPriority>(
        {L"tpIdle", L"tpLowest", L"tpLower", L"tpNormal", L"tpHigher", L"tpHighest", L"tpTimeCritical"});
    classlib::Properties<T, classlib::TComponent>()
        .Boolean(L"Enabled", &T::Enabled, &T::SetEnabled, true)
        .Integer(L"Interval", &T::Interval, &T::SetInterval, 1000)
        .Event(L"OnTimer", &T::OnTimer, &T::SetOnTimer)
        .Enum(L"ThreadPriority", &T::ThreadPriority, &T::SetThreadPriority, tpNormal);
    classlib::RegisterComponentClass<T, classlib::TComponent>();
    return true;
  }();
  (void)done;
}

}  // namespace skin
