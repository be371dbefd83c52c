#pragma once
// A memory device context on the screen's device, for measuring text: it has
// the screen's font metrics without the screen's own DC, which is asked of
// the window server (under Wine a round trip per GetDC, with the desktop's
// visible region).
#include <windows.h>

namespace classlib {

class TMeasuringDC {
 public:
  TMeasuringDC() : dc_(CreateCompatibleDC(nullptr)) {}
  ~TMeasuringDC() {
    if (dc_) DeleteDC(dc_);
  }
  TMeasuringDC(const TMeasuringDC&) = delete;
  TMeasuringDC& operator=(const TMeasuringDC&) = delete;

  HDC Handle() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace classlib
