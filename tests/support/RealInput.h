#pragma once
// Real input, as a user gives it: the system routes it by the cursor's
// place, capture and focus; the thread's messages are handled as they come.
#include <windows.h>

namespace test_support {

// The thread's messages handled for a while (input, timers, posted work).
inline void PumpFor(int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (GetTickCount() < end);
}

// The cursor is the desktop's, and moving it queues a mouse move: one an
// earlier test left over where a window is made next would light what lies
// there. The cursor goes to a corner and the moves still queued are dropped.
inline void ParkCursor() {
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  MSG queued;
  while (PeekMessageW(&queued, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
         PeekMessageW(&queued, nullptr, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK, PM_REMOVE)) {
  }
}

// A left click at a screen point. Queued together, the press and the
// release reach a modal loop the press starts (the system's menu loop on a
// menu bar), which would wait for a release sent after it.
inline void ClickAt(POINT p, bool releaseQueued = false) {
  SetCursorPos(p.x, p.y);
  PumpFor(releaseQueued ? 20 : 30);
  INPUT press[2] = {};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  if (releaseQueued) {
    SendInput(2, press, sizeof(INPUT));
  } else {
    SendInput(1, &press[0], sizeof(INPUT));
    PumpFor(30);
    SendInput(1, &press[1], sizeof(INPUT));
  }
  PumpFor(60);
}

}  // namespace test_support
