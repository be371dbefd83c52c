#pragma once
// Work done with a window's drawing switched off. Switching drawing off
// validates the window under Wine, so a repaint asked for before the
// bracket (or by a nested one) would be lost: the pending update region is
// put back once drawing is on again.
#include <windows.h>

namespace skin {

template <class F>
void WithRedrawOff(HWND wnd, F&& work) {
  HRGN pending = CreateRectRgn(0, 0, 0, 0);
  const bool hadPending = pending && GetUpdateRgn(wnd, pending, FALSE) > NULLREGION;
  struct TOn {
    HWND wnd;
    HRGN pending;
    bool hadPending;
    ~TOn() {
      SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
      if (hadPending) InvalidateRgn(wnd, pending, FALSE);
      if (pending) DeleteObject(pending);
    }
  } on{wnd, pending, hadPending};
  SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
  work();
}

}  // namespace skin
