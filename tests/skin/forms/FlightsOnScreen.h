#pragma once
// The minimize and restore flights of a skinned form as the screen shows
// them, where the window system may leave a minimized window standing where
// it was: Wine on an X display with no window manager keeps the window's X
// window there, and nothing paints it any more. The flights' timers must be
// fakes (TFakeAnimationTimers): each frame is stepped and read.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "classlib/controls/Forms.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/FormAnimationTimers.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/forms/FakeAnimationTimers.h"
#include "tests/support/RealInput.h"
#include "tests/support/ScreenTests.h"

namespace skin_test {

// What the screen shows in an area, once the frames pushed reached the X
// server and the windows they uncovered repainted.
struct TScreenShot {
  RECT area;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(LONG x, LONG y) const {
    return pixels[static_cast<size_t>(y - area.top) * static_cast<size_t>(area.right - area.left) +
                  static_cast<size_t>(x - area.left)];
  }
};

inline TScreenShot TakeShot(const RECT& area) {
  test_support::PumpFor(60);
  return TScreenShot{area, test_support::ScreenPixels(area)};
}

// A shot once two in a row agree: under load the X server and the windows
// a change uncovered repaint late.
inline TScreenShot TakeSettledShot(const RECT& area) {
  TScreenShot shot = TakeShot(area);
  for (int attempt = 0; attempt < 10; ++attempt) {
    TScreenShot again = TakeShot(area);
    if (again.pixels == shot.pixels) break;
    shot = std::move(again);
  }
  return shot;
}

inline RECT WholeScreen() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Pixels that both shots hold, outside EXCEPT, where they differ.
inline int Differing(const TScreenShot& a, const TScreenShot& b, const RECT& except = RECT{}) {
  RECT r{};
  IntersectRect(&r, &a.area, &b.area);
  int count = 0;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) count += a.At(x, y) != b.At(x, y) && !PtInRect(&except, POINT{x, y});
  return count;
}

// The pixels of AREA, outside EXCEPT, that differ from REFERENCE, read again
// for a while as long as some do: what repaints late goes, stale pixels stay.
inline int DifferingOnceSettled(const TScreenShot& reference, const RECT& area, const RECT& except = RECT{}) {
  int differing = 0;
  for (int attempt = 0; attempt < 10; ++attempt)
    if ((differing = Differing(reference, TakeShot(area), except)) == 0) break;
  return differing;
}

// Where the flying picture lies now (nothing once its window is hidden).
inline RECT FlightRect(skin::TacMinTimer& timer) {
  RECT r{};
  const HWND flying = timer.AnimationWindow();
  if (flying && IsWindowVisible(flying)) GetWindowRect(flying, &r);
  return r;
}

// The screen rectangle of the window that draws the form's title: its
// extended border's window, else the form's.
inline RECT TitledRect(skin::TsSkinProvider& provider) {
  skin::TacBorderForm* border = provider.BorderForm();
  RECT r{};
  GetWindowRect(border && border->BorderWindow() ? border->BorderWindow() : provider.Form()->Handle(), &r);
  return r;
}

// Steps the running flight frame by frame: outside the flying picture the
// window's place shows what was under it.
inline void FlyOver(skin::TacMinTimer& timer, const TScreenShot& under, const RECT& place, const char* flight) {
  for (int frame = 1; timer.Enabled() && frame < 50; ++frame) {
    TFakeAnimationTimers::Inner(timer).Fire();
    if (timer.Enabled())
      EXPECT_EQ(DifferingOnceSettled(under, place, FlightRect(timer)), 0) << flight << " frame " << frame;
  }
}

// Shows the window, then minimizes it with a click on its title's minimize
// button and restores it by each road in turn: the screen shows what was
// under the window once it is minimized, and the window itself once it is
// back.
inline void FlyAndLand(classlib::TCustomForm& window, skin::TsSkinProvider& provider) {
  test_support::ParkCursor();
  const TScreenShot under = TakeSettledShot(WholeScreen());
  window.Show();
  SetForegroundWindow(window.Handle());
  const TScreenShot shown = TakeSettledShot(WholeScreen());
  const HWND wnd = window.Handle();
  const RECT place = TitledRect(provider);
  ASSERT_GT(Differing(under, shown), (place.right - place.left) * (place.bottom - place.top) / 2)
      << "the window reached the screen";
  const struct {
    const char* name;
    void (*restore)(HWND);
  } roads[] = {
      // A window manager's or another program's restore: no flight.
      {"ShowWindow", [](HWND w) { ShowWindow(w, SW_RESTORE); }},
      // The system menu's "Restore": the picture flies back.
      {"system command", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    const RECT& button = provider.SystemButton(HTMINBUTTON).Rect;
    const RECT titled = TitledRect(provider);
    test_support::ClickAt(
        POINT{titled.left + (button.left + button.right) / 2, titled.top + (button.top + button.bottom) / 2});
    ASSERT_TRUE(IsIconic(wnd));
    skin::TacMinTimer* timer = provider.MinTimer();
    ASSERT_NE(timer, nullptr);
    test_support::ParkCursor();
    FlyOver(*timer, under, place, "minimize");
    EXPECT_EQ(DifferingOnceSettled(under, WholeScreen()), 0) << "minimized";

    road.restore(wnd);
    ASSERT_FALSE(IsIconic(wnd));
    if (provider.MinTimer()) FlyOver(*provider.MinTimer(), under, place, "restore");
    EXPECT_EQ(DifferingOnceSettled(shown, WholeScreen()), 0) << "restored";
  }
}

}  // namespace skin_test
