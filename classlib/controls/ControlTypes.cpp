/*
 * Helpers shared by controls: turning a TCursor into a system cursor handle with a per-process
 * cache, finding a caption's accelerator character, and building a TShiftState from a mouse
 * message's key flags or from the current keyboard.
 */
#include "classlib/controls/ControlTypes.h"

#include <atomic>

namespace classlib {

HCURSOR CursorHandle(TCursor cursor) {
  if (cursor == crNone) return nullptr;
  // A system cursor is shared and lives as long as the process: each is
  // asked for once (every window class of a control names one, and each
  // asking searches the system's resources anew).
  static std::atomic<HCURSOR> loaded[23] = {};
  // crArrow..crSizeAll use slots 2 to 22 by their negated value. crDefault, positive values and
  // anything below -22 share slot 0, and all of them reach the switch's default and load
  // IDC_ARROW, so the shared slot always holds the same handle. Relaxed ordering is enough here:
  // racing threads may each call LoadCursorW, but they store the same shared system cursor.
  std::atomic<HCURSOR>& slot = loaded[cursor < 0 && cursor >= -22 ? -cursor : 0];
  if (HCURSOR known = slot.load(std::memory_order_relaxed)) return known;
  const wchar_t* id = IDC_ARROW;
  switch (cursor) {
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo: case crNoDrop: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
  }
  HCURSOR handle = LoadCursorW(nullptr, id);
  slot.store(handle, std::memory_order_relaxed);
  return handle;
}

bool IsAccel(wchar_t key, const std::wstring& text) {
  // The test i + 1 < size leaves a trailing '&' unmatched. A doubled "&&" is a literal ampersand
  // and is skipped. Only the first single '&' decides the result, so "Save && &Load" has 'L' as
  // its accelerator.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] == L'&') {
      ++i;
      continue;
    }
    wchar_t a[2] = {text[i + 1], 0}, b[2] = {key, 0};
    CharUpperW(a);
    CharUpperW(b);
    return a[0] == b[0];
  }
  return false;
}

TShiftState MouseShiftState(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  // Mouse key flags have no Alt bit, so Alt comes from the thread's key state, where a negative
  // value means the key is down.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

}  // namespace classlib
