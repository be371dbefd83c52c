#pragma once
// Waiting for what is awaited rather than for a fixed time: on a loaded
// machine the thread may not run for a hundred milliseconds and more, so an
// animation's frames and a modal loop's start come late.
#include <windows.h>

#include <functional>
#include <map>
#include <utility>

namespace test_support {

// The thread's messages handled until `done` holds or `timeoutMs` passed;
// tells whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

// A step taken once from the thread's timer messages, so also from inside
// a modal loop the thread enters (a move loop, a menu, a message box): as
// soon as `ready` holds, or once `patienceMs` passed (the test's assertions
// then tell what never came). Destroyed before it acted, it never acts.
class TWhenReady {
 public:
  TWhenReady(std::function<bool()> ready, std::function<void()> act, DWORD patienceMs = 5000)
      : ready_(std::move(ready)), act_(std::move(act)), end_(GetTickCount64() + patienceMs) {
    timer_ = SetTimer(nullptr, 0, 10, Tick);
    Pending()[timer_] = this;
  }
  ~TWhenReady() { Stop(); }
  TWhenReady(const TWhenReady&) = delete;
  TWhenReady& operator=(const TWhenReady&) = delete;
  bool Acted() const { return acted_; }

 private:
  static std::map<UINT_PTR, TWhenReady*>& Pending() {
    static std::map<UINT_PTR, TWhenReady*> pending;
    return pending;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto it = Pending().find(id);
    if (it == Pending().end()) return;
    TWhenReady& self = *it->second;
    if (!self.ready_() && GetTickCount64() < self.end_) return;
    self.Stop();
    self.acted_ = true;
    self.act_();
  }
  void Stop() {
    if (!timer_) return;
    KillTimer(nullptr, timer_);
    Pending().erase(timer_);
    timer_ = 0;
  }

  std::function<bool()> ready_;
  std::function<void()> act_;
  ULONGLONG end_;
  UINT_PTR timer_ = 0;
  bool acted_ = false;
};

}  // namespace test_support
