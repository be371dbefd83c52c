#pragma once
// Counts the messages of one kind sent to one window of the thread while it
// lives (a thread hook sees them before the window does); those whose
// WParam Accept takes, when given.
#include <windows.h>

#include <functional>
#include <utility>

namespace skin_test {

class TMessageCounter {
 public:
  TMessageCounter(HWND wnd, UINT msg, std::function<bool(WPARAM)> accept = nullptr) {
    State() = {wnd, msg, 0, std::move(accept)};
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId());
  }
  ~TMessageCounter() { UnhookWindowsHookEx(hook_); }
  TMessageCounter(const TMessageCounter&) = delete;
  TMessageCounter& operator=(const TMessageCounter&) = delete;
  int Count() const { return State().count; }

 private:
  struct TState {
    HWND wnd;
    UINT msg;
    int count;
    std::function<bool(WPARAM)> accept;
  };
  static TState& State() {
    static TState state{};
    return state;
  }
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->hwnd == State().wnd && sent->message == State().msg &&
        (!State().accept || State().accept(sent->wParam)))
      ++State().count;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK hook_ = nullptr;
};

}  // namespace skin_test
