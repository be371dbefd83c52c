// A system dialog's title buttons under the generated extended-border
// skins, framed and plain: the border window lies over the caption, so the
// mouse there is the border window's. Judged with the real mouse at the
// buttons' drawn centres and by the pictures the border window (or a hot
// face's own layered window) is given to show.
#include "skin/adapters/DialogEffects.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/TitleButtonAnimation.h"
#include "tests/skin/adapters/ExBorderDialogFixture.h"
#include "tests/skin/forms/LayeredPushRecorder.h"

namespace skin_test {

using namespace skin::adapters;

namespace {

// The close glyph's normal and hot faces (the glyph's colour, a step per frame).
constexpr std::uint32_t kNormalClose = exb::kCloseColour, kHotClose = exb::kCloseColour + 0x10;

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
  // The colour (0xRRGGBB) of the last picture given to WND at a screen point; 0 when none covers it.
  std::uint32_t ShownAt(HWND wnd, POINT p) const {
    for (auto it = recorder_.Frames.rbegin(); it != recorder_.Frames.rend(); ++it)
      if (it->Wnd == wnd)
        return PtInRect(&it->Rect, p) ? it->At(p.x - it->Rect.left, p.y - it->Rect.top) & 0xFFFFFF : 0;
    return 0;
  }
  // The close button's face at a screen point: its hot face's own window
  // while one shows it, else the border window's picture.
  std::uint32_t CloseFaceAt(const TacDialogWnd* adapter, POINT p) const {
    const skin::TacSBAnimation* fade = adapter->Effects->Fades[2].Animation.get();
    if (HWND face = fade ? fade->GlowWindow() : nullptr; face && IsWindowVisible(face)) return ShownAt(face, p);
    return ShownAt(BorderWnd(adapter), p);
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

// A message box's close button, where the border window shows it: the
// mouse brought onto it from above makes it hot; a leave that comes late,
// the mouse resting on it, keeps it hot; the mouse taken off in one jump
// straight up across the caption and out of the border window gives it its
// normal face again; a click there closes the box. With and without
// glowing (the hot face then shows in a window of its own).
TEST_P(DialogBorderButtonsTest, TheCloseButtonUnderTheBorderWindowGoesHotGoesBackWhenLeftAndCloses) {
  for (const bool glowing : {false, true}) {
    SCOPED_TRACE(glowing ? "glowing" : "no glowing");
    manager_->Effects()->SetAllowGlowing(glowing);
    bool closed = false;
    onDialog = [&](HWND wnd) {
      TacDialogWnd* adapter = DialogAdapter(wnd);
      ASSERT_NE(adapter, nullptr);
      const HWND border = ActivateWithBorder(wnd);
      ASSERT_NE(border, nullptr);
      const POINT close = BoxCentre(GlyphBox(adapter, CloseGlyph));
      ASSERT_EQ(WindowFromPoint(close), border) << "the border window lies over the caption";
      ASSERT_EQ(CloseFaceAt(adapter, close), kNormalClose);
      RECT b{};
      GetWindowRect(border, &b);
      const POINT above{close.x, b.top - 20};

      MoveMouse(above, close);
      EXPECT_EQ(adapter->HotButton, kHitClose) << "hot under the mouse";
      EXPECT_EQ(CloseFaceAt(adapter, close), kHotClose) << "the hot face";
      SendMessageW(border, WM_NCMOUSELEAVE, 0, 0);
      EXPECT_EQ(adapter->HotButton, kHitClose) << "hot while the mouse rests on it";

      SetCursorPos(above.x, above.y);
      test_support::PumpFor(kLeaveNoticed + 300);  // and a fade out, to its end
      EXPECT_EQ(adapter->HotButton, 0) << "not hot once the mouse has left";
      EXPECT_EQ(adapter->Buttons[2].State, 0);
      EXPECT_EQ(CloseFaceAt(adapter, close), kNormalClose) << "the normal face";

      test_support::ClickAt(close);
      closed = !IsWindowVisible(wnd);
    };
    EXPECT_EQ(Box(), IDCANCEL);
    EXPECT_TRUE(closed) << "closed by the click";
    DestroySomeWindow();
  }
}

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

// The maximize button of a modal frame can do nothing: where the border
// window shows it (dimmed, between the minimize and close buttons) it
// answers as caption and stays unlit under the mouse, as it does without a
// border window.
TEST_P(DialogBorderButtonsTest, AMaximizeButtonThatCanDoNothingStaysCaptionUnderTheBorderWindow) {
  TacDialogWnd* adapter = MakeWithBothBoxes();
  ASSERT_NE(adapter, nullptr);
  const HWND border = ActivateWithBorder(dialog_);
  ASSERT_NE(border, nullptr);
  const RECT close = GlyphBox(adapter, CloseGlyph), minimize = GlyphBox(adapter, MinGlyph);
  ASSERT_LT(minimize.right, close.left);
  const POINT maximize{(minimize.right + close.left) / 2, BoxCentre(close).y};
  ASSERT_EQ(WindowFromPoint(maximize), border);
  EXPECT_EQ(adapter->BorderForm()->HitTest(maximize), HTCAPTION);
  SetCursorPos(maximize.x, maximize.y);
  test_support::PumpFor(100);
  EXPECT_EQ(adapter->HotButton, 0);
}

}  // namespace
}  // namespace skin_test
