#ifdef _WIN32
// The main window's minimize and restore as the screen shows them, on a
// display whose window system leaves a minimized window where it stood.
#include "AppTestFolder.h"
#include "tests/skin/forms/FlightsOnScreen.h"

namespace app_test {

using namespace classlib;

class MinimizeOnScreen : public AppTestFolder {
 protected:
  skin_test::TFakeAnimationTimers fakes_;
};

TESSARILO_SCREEN_F(MinimizeOnScreen, TheMainWindowsFlightsLeaveNothingBehind) {
  MakeCard(L"A");
  app::TForm1* main = nullptr;
  form_.reset();
  Application->CreateForm(main);
  form_.reset(main);
  ASSERT_EQ(Application->MainForm(), main);
  skin_test::FlyAndLand(*main, *main->sSkinProvider1);
}

}  // namespace app_test
#endif
