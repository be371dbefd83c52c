#pragma once
// Real presses of the left button as the system queues them, and a record
// of the move and size loops that the window's handling starts.
#include <windows.h>

namespace skin_test {

inline void LeftButton(bool down) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof input);
}

// Counts the move and size commands (SC_DRAGMOVE among them) sent to any
// window of the thread while it lives.
class TMoveLoopWatch {
 public:
  TMoveLoopWatch() {
    Count() = 0;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId());
  }
  ~TMoveLoopWatch() { UnhookWindowsHookEx(hook_); }
  TMoveLoopWatch(const TMoveLoopWatch&) = delete;
  TMoveLoopWatch& operator=(const TMoveLoopWatch&) = delete;
  int Loops() const { return Count(); }

 private:
  static int& Count() {
    static int count = 0;
    return count;
  }
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const WPARAM command = sent->wParam & 0xFFF0;
    if (code == HC_ACTION && sent->message == WM_SYSCOMMAND && (command == SC_MOVE || command == SC_SIZE)) ++Count();
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK hook_ = nullptr;
};

}  // namespace skin_test
