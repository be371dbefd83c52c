#pragma once
// Real input, as a user gives it: the system routes it by cursor position,
// capture and focus, and the program's message loop handles the keys.
#include <windows.h>

#include "classlib/controls/Application.h"
#include "classlib/controls/Control.h"
#include "classlib/controls/WinControl.h"

namespace app_test {

inline void PumpFor(int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  do {
    classlib::Application->ProcessMessages();  // with the program's key handling
    Sleep(5);
  } while (GetTickCount() < end);
}

inline void ClickAt(POINT p) {
  SetCursorPos(p.x, p.y);
  PumpFor(30);
  INPUT press[2] = {};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &press[0], sizeof(INPUT));
  PumpFor(30);
  SendInput(1, &press[1], sizeof(INPUT));
  PumpFor(60);
}

// Queues a key's press and release; whatever loop runs then handles them.
inline void SendKey(WORD key) {
  INPUT press[2] = {};
  press[0].type = press[1].type = INPUT_KEYBOARD;
  press[0].ki.wVk = press[1].ki.wVk = key;
  press[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, press, sizeof(INPUT));
}

inline void PressKey(WORD key) {
  SendKey(key);
  PumpFor(60);
}

inline POINT CentreOf(classlib::TControl* control) {
  POINT p{control->Width() / 2, control->Height() / 2};
  ClientToScreen(control->Parent()->Handle(), &p);
  p.x += control->Left();
  p.y += control->Top();
  return p;
}

// Moves the cursor along a straight line in steps of a few pixels, as a hand does.
inline void MoveAlong(POINT from, POINT to, int steps = 12) {
  for (int i = 0; i <= steps; ++i) {
    SetCursorPos(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    PumpFor(15);
  }
}

}  // namespace app_test
