// A system dialog's title buttons under the generated extended-border
// skins, framed and plain: the border window lies over the caption, so the
// mouse there is the border window's. Judged with the real mouse at the
// buttons' drawn centres and by the pictures the border window (or a hot
// face's own layered window) is given to show.
#include "skin/adapters/DialogEffects.h"
#include "skin/forms/BorderForm.h"
#include "tests/skin/adapters/ExBorderDialogFixture.h"
#include "tests/skin/forms/LayeredPushRecorder.h"

namespace skin_test {

using namespace skin::adapters;

namespace {

class DialogBorderButtonsTest : public ExBorderDialogFixture {
 protected:
  void TearDown() override {
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    ExBorderDialogFixture::TearDown();
  }
  static HWND BorderWnd(const TacDialogWnd* adapter) {
    return adapter && adapter->BorderForm() ? adapter->BorderForm()->BorderWindow() : nullptr;
  }
  // A raw dialog with a modal frame and both boxes: it can minimize, not maximize.
  TacDialogWnd* MakeWithBothBoxes() {
    dialog_ = CreateWindowExW(WS_EX_DLGMODALFRAME, MAKEINTATOM(32770), L"Karta zegarka",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME |
                                  WS_VISIBLE,
                              90, 90, 300, 200, nullptr, nullptr, nullptr, nullptr);
    return DialogAdapter(dialog_);
  }
  // The dialog made the active window; its border window (null without one).
  static HWND ActivateWithBorder(HWND wnd) {
    SetForegroundWindow(wnd);
    test_support::PumpFor(50);
    return BorderWnd(DialogAdapter(wnd));
  }
  // The screen box of a glyph in the border window's picture, given anew.
  RECT GlyphBox(TacDialogWnd* adapter, bool (*glyph)(std::uint32_t)) {
    adapter->SkinData->BGChanged = true;
    adapter->UpdateBorder(true);
    for (auto it = recorder_.Frames.rbegin(); it != recorder_.Frames.rend(); ++it)
      if (it->Wnd == BorderWnd(adapter)) return ScreenBoxOf(*it, glyph);
    return RECT{};
  }

  TLayeredPushRecorder recorder_;
  HWND dialog_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Modes, DialogBorderButtonsTest, ::testing::Bool(), BorderModeName);

// A real click on the minimize button where the border window shows it
// minimizes the dialog: the press and the release are the border window's,
// and the release is judged on the button's place.
TEST_P(DialogBorderButtonsTest, ARealClickOnTheMinimizeButtonUnderTheBorderWindowMinimizes) {
  TacDialogWnd* adapter = MakeWithBothBoxes();
  ASSERT_NE(adapter, nullptr);
  const HWND border = ActivateWithBorder(dialog_);
  ASSERT_NE(border, nullptr);
  const POINT minimize = BoxCentre(GlyphBox(adapter, MinGlyph));
  ASSERT_EQ(WindowFromPoint(minimize), border);
  test_support::ClickAt(minimize);
  EXPECT_TRUE(IsIconic(dialog_));
}

}  // namespace
}  // namespace skin_test
