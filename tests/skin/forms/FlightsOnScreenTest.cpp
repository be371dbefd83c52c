// A second form's minimize and restore as the screen shows them, on a
// display whose window system leaves a minimized window where it stood:
// under a plain skin the flight's picture flies in a window of its own,
// under an extended-border skin in the border window.
#include "tests/skin/forms/ExBorderFixture.h"
#include "tests/skin/forms/FlightsOnScreen.h"

namespace {

class FlightsOnScreen : public skin_test::ExBorderFixture {
 protected:
  skin_test::TFakeAnimationTimers fakes_;
};

TESSARILO_SCREEN_F(FlightsOnScreen, ASecondFormsFlightsLeaveNothingBehind) {
  MakeForm(classlib::bsSizeable, false);
  skin_test::FlyAndLand(*form_, *provider_);
}

TESSARILO_SCREEN_F(FlightsOnScreen, AnExtendedBorderFormsFlightsLeaveNothingBehind) {
  UseExBorderSkin(false);
  MakeForm(classlib::bsSizeable, false);
  skin_test::FlyAndLand(*form_, *provider_);
  ASSERT_NE(BorderWnd(), nullptr);
}

}  // namespace
