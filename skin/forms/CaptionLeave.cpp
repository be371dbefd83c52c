/*
 * Asks for a window's next non-client mouse leave, and tests whether a screen point lies over the
 * window or its border window.
 */
#include "skin/forms/CaptionLeave.h"

namespace skin {

void TrackCaptionLeave(HWND wnd) {
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, wnd, 0};
  TrackMouseEvent(&track);
}

bool OverWindowOrBorder(POINT screen, HWND wnd, HWND border) {
  const HWND under = WindowFromPoint(screen);
  return under && (under == wnd || under == border);
}

}  // namespace skin
