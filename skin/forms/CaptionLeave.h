#pragma once
// A hot title button goes back to its normal face when the mouse leaves it.
// Inside the window the next hit test does it; the mouse may also leave the
// window straight from the caption, where no client leave comes, so the
// caption's own leave (WM_NCMOUSELEAVE) is asked for while a button is hot.
#include <windows.h>

namespace skin {

// Asks for WND's next non-client leave; called on each move over a button
// (a leave, once sent, ends the request).
void TrackCaptionLeave(HWND wnd);

// Whether the window under a screen point is WND or its extended border
// window (null: none), the one that lies over the caption when there is
// one. The fade and glow windows over a hot button let the mouse through:
// this holds while the mouse is on the caption.
bool OverWindowOrBorder(POINT screen, HWND wnd, HWND border);

}  // namespace skin
