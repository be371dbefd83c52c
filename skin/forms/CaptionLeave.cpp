#include "skin/forms/CaptionLeave.h"

namespace skin {

void TrackCaptionLeave(HWND wnd) {
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, wnd, 0};
  TrackMouseEvent(&track);
}

}  // namespace skin
