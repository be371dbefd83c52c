// A second form without a taskbar button of its own, minimized on a desktop
// that keeps it on the screen as its title (Windows does so): under an
// extended-border skin, in either border mode, the title the desktop shows
// is the skin's, drawn by the border window, by every road down and back.
#include "tests/skin/forms/ExBorderFixture.h"
#include "tests/skin/forms/FlightsOnScreen.h"

namespace {

using namespace skin_test;

class MinimizedTitle : public ExBorderFixture {
 protected:
  // What the screen shows at a place: the pixels of the skin's title (of
  // either colour), and those unlike the border window's picture where that
  // is opaque there.
  struct TTitleCount {
    int title = 0, unlikeBorder = 0, all = 0;
  };
  TTitleCount CountTitle(const RECT& place, std::uint32_t active, std::uint32_t inactive) {
    const TPushedFrame* border = BorderPicture();
    const TScreenShot shot = TakeSettledShot(place);
    TTitleCount count;
    for (LONG y = place.top; y < place.bottom; ++y)
      for (LONG x = place.left; x < place.right; ++x) {
        const std::uint32_t p = shot.At(x, y);
        count.title += p == active || p == inactive;
        ++count.all;
        const POINT in{x - border->Rect.left, y - border->Rect.top};
        if (in.x < 0 || in.y < 0 || in.x >= border->Width || in.y >= border->Height) continue;
        const std::uint32_t drawn = border->At(in.x, in.y);
        count.unlikeBorder += (drawn >> 24) == 0xFF && (drawn & 0xFFFFFF) != p;
      }
    return count;
  }
  // Minimized by another program (no flight) or by the system command the
  // title's minimize button gives (the form flies down, then lands as its
  // title). A virtual desktop keeps the cursor where it is: no real clicks.
  void Minimize(bool byCommand) {
    if (!byCommand) {
      ShowWindow(Wnd(), SW_MINIMIZE);
      return;
    }
    SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Land();
  }
  // A flight under way runs to its end.
  void Land() {
    if (skin::TacMinTimer* timer = provider_->MinTimer())
      for (int frame = 0; timer->Enabled() && frame < 50; ++frame) TFakeAnimationTimers::Inner(*timer).Fire();
  }
  TFakeAnimationTimers fakes_;
};

TESSARILO_DESKTOP_SCREEN_F(MinimizedTitle, ShowsTheSkinsTitleDrawnByTheBorderWindow) {
  for (const bool plain : {false, true}) {
    UseExBorderSkin(plain);
    const std::uint32_t active = plain ? exb::kPlainActive : exb::kTitleColour;
    const std::uint32_t inactive = plain ? exb::kPlainInactive : exb::kTitleColour;
    for (const bool byCommand : {false, true}) {
      SCOPED_TRACE(std::string(plain ? "plain, " : "framed, ") + (byCommand ? "system command" : "ShowWindow"));
      test_support::ParkCursor();
      MakeForm(classlib::bsSizeable, false);
      // A second form of a program: minimized, it has no taskbar button.
      SetWindowLongW(Wnd(), GWL_EXSTYLE, GetWindowLongW(Wnd(), GWL_EXSTYLE) & ~WS_EX_APPWINDOW);
      Show();
      Activate();
      Minimize(byCommand);
      test_support::ParkCursor();
      ASSERT_TRUE(IsIconic(Wnd()));
      const RECT place = RectOf(Wnd());
      ASSERT_NE(MonitorFromRect(&place, MONITOR_DEFAULTTONULL), nullptr) << "the desktop keeps it on the screen";
      const TTitleCount minimized = CountTitle(place, active, inactive);
      EXPECT_GT(minimized.title, minimized.all / 2) << minimized.title << " of " << minimized.all;
      EXPECT_EQ(minimized.unlikeBorder, 0);
      // Back from its title, the form shows its title above its client again.
      SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
      Land();
      ASSERT_FALSE(IsIconic(Wnd()));
      const RECT client = ScreenClient();
      const LONG middle = (client.left + client.right) / 2;
      const TTitleCount restored = CountTitle(RECT{middle - 10, client.top - 6, middle + 10, client.top}, active, inactive);
      EXPECT_EQ(restored.title, restored.all);
      form_.reset();
      Pump();
    }
  }
}

}  // namespace
