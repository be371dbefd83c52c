#include "skin/common/PressRelease.h"

namespace skin {

bool PressAlreadyReleased() {
  // Peeking reads the input the system still holds back, so a release that
  // came while the press was being handled is found too. A release over the
  // frame arrives as a non-client message, over the client or to a captured
  // window as a client one.
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_NCLBUTTONUP, WM_NCLBUTTONUP, PM_NOREMOVE | PM_NOYIELD) ||
         PeekMessageW(&msg, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD);
}

}  // namespace skin
