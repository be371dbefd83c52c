#pragma once
// Cases that read what the screen shows, which only a real X display has
// (the suite's Wine runs headless): registered only when the run has one
// (TESSARILO_WINE_DISPLAY=1, as scripts/xvfb.sh sets), so a headless run
// neither runs nor skips them. CTest's "<program>.screen" runs them on a
// private Xvfb screen with no window manager (scripts/screen-tests.sh).
#ifdef _WIN32
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/skin/paint/DcPixels.h"
#include "tests/support/MemoryDC.h"
#include "tests/support/Pictures.h"

namespace test_support {

inline bool OnXDisplay() {
  const char* display = std::getenv("TESSARILO_WINE_DISPLAY");
  return display && std::strcmp(display, "1") == 0;
}

// The screen's pixels in R (0x00RRGGBB, rows top down), as the X server holds them.
inline std::vector<std::uint32_t> ScreenPixels(const RECT& r) {
  const SIZE size{r.right - r.left, r.bottom - r.top};
  MemoryDC copy(size.cx, size.cy);
  HDC screen = GetDC(nullptr);
  BitBlt(copy.Handle(), 0, 0, size.cx, size.cy, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  std::vector<std::uint32_t> pixels = skin::paint::testing::PixelsOf(copy.Handle(), POINT{0, 0}, size);
  for (std::uint32_t& p : pixels) p &= 0xFFFFFFu;
  return pixels;
}

}  // namespace test_support

// A case that reads the screen: TESSARILO_SCREEN_F(Fixture, Name) { body },
// registered as "OnScreenFixture.Name" when the run has an X display.
#define TESSARILO_SCREEN_F(fixture, name) TESSARILO_CASE_F_WHEN(::test_support::OnXDisplay(), OnScreen, fixture, name)

#endif
