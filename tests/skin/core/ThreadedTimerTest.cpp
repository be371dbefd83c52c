/*
 * Drives TacThreadedTimer through a fake inner timer that SetUp installs with
 * SetInnerTimerFactory, so ticks are delivered by hand and arming is counted. The tests expect the
 * inner timer to be armed only while the outer timer is enabled, has a nonzero interval and has a
 * handler, and setters that change nothing must not re-arm it. They also cover a tick during the
 * handler, a throwing handler, a handler that deletes its timer, and creation while the
 * application is terminating. A subclass that overrides TimeHandler and a timer read from and
 * written to a form description are checked too. TearDown clears both global hooks so no test sees
 * another's factory or terminating query.
 */
#include "skin/core/ThreadedTimer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/core/ComponentReader.h"
#include "classlib/core/ComponentWriter.h"
#include "classlib/core/PropertyRegistry.h"
#include "skin/core/AppHooks.h"

namespace {

using skin::TacThreadedTimer;

// Stands in for the window timer: records how it is driven and delivers
// ticks on request.
class TFakeInnerTimer : public skin::TacInnerTimer {
 public:
  // Receives the interval and the outer timer's tick callback from the factory.
  TFakeInnerTimer(uint32_t interval, std::function<void()> onTick) : interval_(interval), onTick_(std::move(onTick)) {}
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool value) override {
    enabled_ = value;
    // Counts every call, including ones that set the same value, so the re-arming test can see
    // redundant switching.
    ++setEnabledCalls;
  }
  uint32_t Interval() const override { return interval_; }
  void SetInterval(uint32_t value) override { interval_ = value; }

  // A tick as the system sends it: only while armed.
  void Fire() {
    // Mirrors the system: a disarmed or zero-interval timer delivers nothing.
    if (enabled_ && interval_ != 0) onTick_();
  }
  // A tick message already queued when the timer was stopped.
  void FireQueued() { onTick_(); }

  int setEnabledCalls = 0;

 private:
  bool enabled_ = false;
  uint32_t interval_;
  std::function<void()> onTick_;
};

class ThreadedTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The timer takes ownership of the fake through the unique_ptr. last_ keeps only a raw pointer
    // to the newest one.
    skin::SetInnerTimerFactory([this](uint32_t interval, std::function<void()> onTick) {
      auto fake = std::make_unique<TFakeInnerTimer>(interval, std::move(onTick));
      last_ = fake.get();
      return fake;
    });
  }
  void TearDown() override {
    // Both hooks are global, so they are reset after each test.
    skin::SetInnerTimerFactory(nullptr);
    skin::SetTerminatingQuery(nullptr);
  }

  static TFakeInnerTimer& Inner(const TacThreadedTimer& timer) {
    // Valid only because the factory always builds TFakeInnerTimer. Under the terminating query
    // there is no inner timer, so that test never calls this.
    return *static_cast<TFakeInnerTimer*>(timer.InnerTimer());
  }

  TFakeInnerTimer* last_ = nullptr;
  int ticks_ = 0;
  // A handler shared by the tests that only counts ticks.
  classlib::TNotifyEvent counter_ = [this](classlib::TObject*) { ++ticks_; };
};

TEST_F(ThreadedTimerTest, ANewTimerIsEnabledAtOneSecondAndRunsOnceBound) {
  TacThreadedTimer timer(nullptr);
  ASSERT_NE(timer.InnerTimer(), nullptr);
  EXPECT_EQ(timer.InnerTimer(), last_);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_EQ(timer.ThreadPriority(), skin::tpNormal);
  EXPECT_EQ(Inner(timer).Interval(), 1000u);
  // An enabled outer timer without a handler keeps the inner one off.
  EXPECT_FALSE(Inner(timer).Enabled());  // nothing to call yet

  classlib::TObject* sender = nullptr;
  timer.SetOnTimer([&](classlib::TObject* s) {
    sender = s;
    ++ticks_;
  });
  EXPECT_TRUE(Inner(timer).Enabled());
  Inner(timer).Fire();
  EXPECT_EQ(ticks_, 1);
  // The handler's sender is the outer timer, not the fake.
  EXPECT_EQ(sender, &timer);
}

TEST_F(ThreadedTimerTest, TicksRunOnlyWithIntervalEnabledAndHandler) {
  TacThreadedTimer timer(nullptr);
  timer.SetOnTimer(counter_);
  TFakeInnerTimer& inner = Inner(timer);

  // Interval 0 disarms the inner timer, so the following Fire counts nothing. Interval 15 arms it
  // again, giving exactly one tick.
  timer.SetInterval(0);
  EXPECT_FALSE(inner.Enabled());
  inner.Fire();
  timer.SetInterval(15);
  EXPECT_EQ(inner.Interval(), 15u);
  EXPECT_TRUE(inner.Enabled());
  inner.Fire();
  EXPECT_EQ(ticks_, 1);

  // Removing the handler disarms the inner timer but leaves the outer Enabled true.
  timer.SetOnTimer(nullptr);  // cleared while enabled
  EXPECT_TRUE(timer.Enabled());
  EXPECT_FALSE(inner.Enabled());
  timer.SetOnTimer(counter_);
  timer.SetEnabled(false);
  EXPECT_FALSE(inner.Enabled());
  // FireQueued skips the fake's own check, so it is the outer timer that drops the tick while
  // disabled.
  inner.FireQueued();  // a tick already on its way is dropped
  EXPECT_EQ(ticks_, 1);
  timer.SetEnabled(true);
  EXPECT_TRUE(inner.Enabled());
}

TEST_F(ThreadedTimerTest, OnlyChangedValuesReArmExceptTheHandler) {
  TacThreadedTimer timer(nullptr);
  timer.SetOnTimer(counter_);
  TFakeInnerTimer& inner = Inner(timer);
  const int before = inner.setEnabledCalls;
  // Same enabled state, same interval and same priority: none of these may touch the inner timer.
  timer.SetEnabled(true);
  timer.SetInterval(1000);
  timer.SetThreadPriority(skin::tpNormal);
  EXPECT_EQ(inner.setEnabledCalls, before);
  timer.SetThreadPriority(skin::tpHigher);
  EXPECT_EQ(inner.setEnabledCalls, before + 2);  // off, then on again
  // Setting the handler, even the same one, re-arms with two more calls.
  timer.SetOnTimer(counter_);
  EXPECT_EQ(inner.setEnabledCalls, before + 4);
  EXPECT_TRUE(inner.Enabled());
}

TEST_F(ThreadedTimerTest, ATickDuringTheHandlerIsDropped) {
  TacThreadedTimer timer(nullptr);
  bool busyInside = false;
  // Busy must be true while the handler runs. The nested Fire stands for a tick arriving then and
  // must not enter the handler again.
  timer.SetOnTimer([&](classlib::TObject*) {
    ++ticks_;
    busyInside = timer.Busy();
    Inner(timer).Fire();  // a nested message loop delivers the next tick
  });
  Inner(timer).Fire();
  EXPECT_EQ(ticks_, 1);
  EXPECT_TRUE(busyInside);
  // After the handler returns Busy is cleared, so the next tick runs normally.
  EXPECT_FALSE(timer.Busy());
  Inner(timer).Fire();
  EXPECT_EQ(ticks_, 2);
}

TEST_F(ThreadedTimerTest, AFailingHandlerLeavesTheTimerUsable) {
  TacThreadedTimer timer(nullptr);
  timer.SetOnTimer([&](classlib::TObject*) {
    // Only the first call throws. The exception reaches the caller of Fire, yet Busy must be reset
    // so the second tick runs.
    if (++ticks_ == 1) throw std::runtime_error("step failed");
  });
  EXPECT_THROW(Inner(timer).Fire(), std::runtime_error);
  EXPECT_FALSE(timer.Busy());
  Inner(timer).Fire();
  EXPECT_EQ(ticks_, 2);
}

TEST_F(ThreadedTimerTest, AHandlerMayFreeItsTimer) {
  auto* timer = new TacThreadedTimer(nullptr);
  TFakeInnerTimer* inner = &Inner(*timer);
  timer->SetOnTimer([&](classlib::TObject*) {
    ++ticks_;
    // The handler destroys its timer, which also destroys the fake, while the tick is still being
    // delivered.
    delete timer;
  });
  // The fake dies with the timer: keep its tick handler alive past the call.
  std::function<void()> fire = [inner] { inner->Fire(); };
  fire();
  EXPECT_EQ(ticks_, 1);
}

TEST_F(ThreadedTimerTest, ATimerMadeWhileTerminatingNeverGetsAnInnerTimer) {
  // When the terminating query answers true, the constructor never calls the factory: there is no
  // inner timer, Enabled is false and Interval is 0.
  skin::SetTerminatingQuery([] { return true; });
  TacThreadedTimer timer(nullptr);
  EXPECT_EQ(timer.InnerTimer(), nullptr);
  EXPECT_EQ(last_, nullptr);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 0u);
  timer.SetInterval(50);
  timer.SetOnTimer(counter_);
  timer.SetEnabled(true);
  // Setters still store the interval but never create an inner timer.
  EXPECT_EQ(timer.Interval(), 50u);
  EXPECT_EQ(timer.InnerTimer(), nullptr);
}

class TStepTimer : public TacThreadedTimer {
 public:
  using TacThreadedTimer::TacThreadedTimer;
  int steps = 0;

 protected:
  // An override that counts steps, so the tests can see ticks arriving here without any OnTimer
  // handler set by the test.
  void TimeHandler() override { ++steps; }
};

TEST_F(ThreadedTimerTest, AnOwnedTimerStartsDisabledAndStepsThroughItsHandler) {
  classlib::TComponent owner(nullptr);
  classlib::TObject control;
  // The third argument true binds the timer's own TimeHandler as OnTimer, while false leaves
  // OnTimer empty. The owner's component count shows the owner has taken the timer.
  auto* timer = new TStepTimer(&owner, &control, true);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(timer->OwnerControl(), &control);
  // An owned timer starts disabled, unlike the plain one, so it stays off until enabled
  // explicitly.
  EXPECT_FALSE(timer->Enabled());
  EXPECT_TRUE(timer->OnTimer());
  EXPECT_FALSE(Inner(*timer).Enabled());
  timer->SetInterval(12);
  timer->SetEnabled(true);
  Inner(*timer).Fire();
  Inner(*timer).Fire();
  EXPECT_EQ(timer->steps, 2);

  TStepTimer plain(nullptr, &control, false);
  EXPECT_FALSE(plain.OnTimer());
}

// A form description holds a timer with its published properties; the
// handler it names is the holder's method, and the timer runs it.
class TTimerHolder : public classlib::TComponent {
 public:
  explicit TTimerHolder(classlib::TComponent* owner) : TComponent(owner) {
    // Named registration lets the reader store the created timer in Timer1 and resolve "OnTimer =
    // Timer1Timer" to this method.
    RegisterField(L"Timer1", Timer1);
    RegisterMethod(L"Timer1Timer", &TTimerHolder::Timer1Timer);
  }
  void Timer1Timer(classlib::TObject* sender) { senders.push_back(sender); }
  TacThreadedTimer* Timer1 = nullptr;
  std::vector<classlib::TObject*> senders;
};

TEST_F(ThreadedTimerTest, AFormDescriptionHoldsATimerWithItsPublishedProperties) {
  // Both classes must be registered before the text names them.
  skin::RegisterThreadedTimerClass();
  classlib::RegisterComponentClass<TTimerHolder, classlib::TComponent>();
  TTimerHolder holder(nullptr);
  classlib::ReadComponentFromText(&holder,
                                  L"object Holder: TTimerHolder\n"
                                  L"  object Timer1: TacThreadedTimer\n"
                                  L"    Interval = 40\n"
                                  L"    ThreadPriority = tpHigher\n"
                                  L"    OnTimer = Timer1Timer\n"
                                  L"  end\n"
                                  L"end\n");
  ASSERT_NE(holder.Timer1, nullptr);
  TacThreadedTimer& timer = *holder.Timer1;
  EXPECT_EQ(timer.Owner(), &holder);
  // Enabled defaults to true and the handler is bound, so the inner timer is armed after reading
  // with the streamed interval of 40.
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 40u);
  EXPECT_EQ(Inner(timer).Interval(), 40u);
  EXPECT_EQ(timer.ThreadPriority(), skin::tpHigher);
  ASSERT_TRUE(Inner(timer).Enabled());
  Inner(timer).Fire();
  EXPECT_EQ(holder.senders, std::vector<classlib::TObject*>{&timer});

  // Written back: what differs from the defaults, and the binding.
  const std::wstring text = classlib::WriteComponentToText(&holder);
  for (const wchar_t* line : {L"Interval = 40", L"ThreadPriority = tpHigher", L"OnTimer = Timer1Timer"})
    EXPECT_NE(text.find(line), std::wstring::npos) << std::string(text.begin(), text.end());
  // Enabled is still at its default of true, so the writer leaves it out.
  EXPECT_EQ(text.find(L"Enabled"), std::wstring::npos);

  // A disabled one stays off however it is bound.
  TTimerHolder off(nullptr);
  classlib::ReadComponentFromText(&off,
                                  L"object Holder: TTimerHolder\n"
                                  L"  object Timer1: TacThreadedTimer\n"
                                  L"    Enabled = False\n"
                                  L"    OnTimer = Timer1Timer\n"
                                  L"  end\n"
                                  L"end\n");
  ASSERT_NE(off.Timer1, nullptr);
  EXPECT_FALSE(off.Timer1->Enabled());
  EXPECT_FALSE(Inner(*off.Timer1).Enabled());
  // An unstreamed interval keeps the default 1000.
  EXPECT_EQ(off.Timer1->Interval(), 1000u);
}

}  // namespace
