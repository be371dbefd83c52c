/*
 * Checks layout and keyboard handling of controls. It covers alignment inside a panel's bevel,
 * right anchors, scaling, size constraints, auto-size, key preview, the default button and
 * accelerators, Tab and Return in a memo, and window styles driven by form properties. Each test
 * builds a shown form and compares bounds, fonts, text or window styles with values worked out
 * from its set-up.
 */
#ifdef _WIN32
#include <gtest/gtest.h>

#include "classlib/controls/Button.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Memo.h"
#include "classlib/controls/Panel.h"
#include "ControlsTestSupport.h"

namespace classlib_test {

using namespace classlib;

TEST(Layout, AlignedChildrenFillTheClientAreaInsideBevels) {
  FormPtr form = MakeShownForm();
  auto* panel = new TPanel(form.get());
  panel->SetBounds(0, 0, 200, 100);
  panel->SetBevelOuter(bvRaised);
  panel->SetBevelWidth(2);
  panel->SetParent(form.get());
  auto* top = new TPanel(form.get());
  top->SetHeight(20);
  top->SetAlign(alTop);
  top->SetParent(panel);
  auto* rest = new TPanel(form.get());
  rest->SetAlign(alClient);
  rest->SetParent(panel);
  // A bevel width of 2 shrinks the client area to 2..198 by 2..98. The top panel takes the first
  // 20 pixels (2..22), and the client-aligned panel fills 22..98.
  EXPECT_EQ(top->BoundsRect(), Rect(2, 2, 198, 22));
  EXPECT_EQ(rest->BoundsRect(), Rect(2, 22, 198, 98));
  panel->SetWidth(300);
  // Widening the panel to 300 re-aligns its children, so their right edge moves to 298.
  EXPECT_EQ(rest->BoundsRect(), Rect(2, 22, 298, 98));
}

TEST(Layout, RightAnchoredChildFollowsParentWidth) {
  FormPtr form = MakeShownForm();
  auto* panel = new TPanel(form.get());
  panel->SetBounds(0, 0, 200, 100);
  panel->SetParent(form.get());
  auto* button = new TButton(form.get());
  button->SetBounds(150, 10, 40, 20);
  button->SetAnchors(TAnchors{akTop, akRight});
  button->SetParent(panel);
  panel->SetWidth(260);
  // The 10-pixel gap on the right (200 − 150 − 40) is kept: 260 − 10 − 40 = 210, and the width
  // stays 40.
  EXPECT_EQ(button->Left(), 210);
  EXPECT_EQ(button->Width(), 40);
}

// Scaling a panel scales its children's places and sizes, and a font of a
// control's own; a font taken from the parent is left to the parent.
TEST(Layout, ScalingAPanelScalesItsChildrenAndTheirOwnFonts) {
  FormPtr form = MakeShownForm();
  auto* panel = new TPanel(form.get());
  panel->SetBounds(10, 20, 200, 100);
  panel->SetParent(form.get());
  auto* own = new TButton(form.get());
  own->SetBounds(4, 6, 80, 30);
  own->Font()->SetHeight(-12);
  own->SetParent(panel);
  auto* inherited = new TButton(form.get());
  inherited->SetBounds(100, 40, 60, 20);
  inherited->SetParent(panel);
  const int parentHeight = inherited->Font()->Height();
  // Scaling by 3/2: the panel (10,20, 200×100) becomes (15,30, 300×150). The own-font button (4,6,
  // 80×30) becomes (6,9, 120×45), and its font height goes from −12 to −18.
  panel->ScaleBy(3, 2);
  EXPECT_EQ(panel->BoundsRect(), Rect(15, 30, 315, 180));
  EXPECT_EQ(own->BoundsRect(), Rect(6, 9, 126, 54));
  EXPECT_EQ(inherited->BoundsRect(), Rect(150, 60, 240, 90));
  EXPECT_EQ(own->Font()->Height(), -18);
  // The inherited font follows the parent, so the scaling leaves it alone.
  EXPECT_EQ(inherited->Font()->Height(), parentHeight);
}

TEST(Layout, ConstraintsLimitSize) {
  FormPtr form = MakeShownForm();
  form->Constraints()->SetMinWidth(250);
  form->SetWidth(100);
  // The requested width of 100 is raised to the 250 minimum.
  EXPECT_EQ(form->Width(), 250);
  MINMAXINFO info{};
  // The form also reports the minimum through WM_GETMINMAXINFO, so dragging cannot make it
  // narrower.
  SendMessageW(form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 250);
}

TEST(AutoSize, LabelAndImageFollowTheirContent) {
  FormPtr form = MakeShownForm();
  auto* label = new TLabel(form.get());
  label->SetParent(form.get());
  label->SetCaption(L"Kr");
  const int shortWidth = label->Width();
  label->SetCaption(L"Krótki opis zegarka");
  EXPECT_GT(label->Width(), shortWidth);
  auto* image = new TImage(form.get());
  image->SetAutoSize(true);
  image->SetParent(form.get());
  // Auto-size is on before the bitmap gets its size, so the image takes the bitmap's 40×30.
  image->Picture()->Bitmap()->SetSize(40, 30);
  EXPECT_EQ(image->Width(), 40);
  EXPECT_EQ(image->Height(), 30);
}

TEST(Keys, KeyPreviewSeesKeysFirstAndEnterClicksDefaultButton) {
  FormPtr form = MakeShownForm();
  form->SetKeyPreview(true);
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  auto* ok = new TButton(form.get());
  ok->SetParent(form.get());
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  std::wstring formSaw;
  form->OnKeyPress = [&](TObject*, wchar_t& key) {
    formSaw += key;
    // With key preview, the form sees each character first. Setting the key to 0 stops it, so the
    // edit gets only "a".
    if (key == L'x') key = 0;  // eaten
  };
  SendMessageW(edit->Handle(), WM_CHAR, L'a', 0);
  SendMessageW(edit->Handle(), WM_CHAR, L'x', 0);
  EXPECT_EQ(formSaw, L"ax");
  EXPECT_EQ(edit->Text(), L"a");

  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  // Return goes to the default button even while the edit has focus. The button is clicked, the
  // message counts as handled, and the button's modal result passes to the form.
  EXPECT_NE(edit->Perform(CN_KEYDOWN, VK_RETURN, 0), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ModalResult(), mrOk);

  // Alt and the accelerator letter click the button; a plain letter typed
  // into the edit stays there.
  ok->SetCaption(L"&Zapisz");
  // Alt+z matches the "&Z" accelerator. Plain z typed into the edit does not match it and stays
  // unhandled.
  EXPECT_NE(edit->Perform(CN_SYSCHAR, L'z', 0), 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(edit->Perform(CN_CHAR, L'z', 0), 0);
  EXPECT_EQ(clicks, 2);
}

// Real keys typed into a memo: Tab stays in it only with WantTabs (else it
// moves the focus on), Return only with WantReturns.
TEST(Keys, AMemoTakesTabAndReturnOnlyWhenItWantsThem) {
  // Sends real key-down and key-up input, then spends about 50 ms (10 rounds of pumping and a 5 ms
  // sleep) so the keys pass through the program's own key handling.
  const auto press = [](WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    for (int i = 0; i < 10; ++i) {
      Application->ProcessMessages();  // the program's own key handling
      Sleep(5);
    }
  };
  const struct {
    bool wantTabs, wantReturns;
  } rows[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "WantTabs " << row.wantTabs << ", WantReturns " << row.wantReturns);
    FormPtr form = MakeShownForm();
    auto* memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(10, 10, 200, 100);
    memo->SetWantTabs(row.wantTabs);
    memo->SetWantReturns(row.wantReturns);
    auto* next = new TEdit(form.get());
    next->SetParent(form.get());
    next->SetBounds(10, 120, 200, 24);
    // The form is brought to the foreground so that real input reaches it.
    SetForegroundWindow(form->Handle());
    memo->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), memo->Handle());
    press(VK_RETURN);
    // Return enters "\r\n" only with WantReturns.
    EXPECT_EQ(memo->Text(), row.wantReturns ? L"\r\n" : L"");
    press(VK_TAB);
    EXPECT_EQ(memo->Text().find(L'\t') != std::wstring::npos, row.wantTabs);
    // Without WantTabs, Tab moves the focus on to the next edit.
    EXPECT_EQ(GetFocus(), row.wantTabs ? memo->Handle() : next->Handle());
  }
}

TEST(Forms, StylesFollowProperties) {
  FormPtr form = MakeShownForm();
  form->SetAlphaBlend(true);
  form->SetAlphaBlendValue(200);
  // Turning on alpha blending sets the layered style, with the given alpha of 200.
  EXPECT_TRUE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  GetLayeredWindowAttributes(form->Handle(), nullptr, &alpha, &flags);
  EXPECT_EQ(alpha, 200);
  // Changing the border style recreates the window, which must still be visible afterwards.
  form->SetBorderStyle(bsToolWindow);  // makes the window again
  EXPECT_TRUE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  // The stay-on-top form style maps to the topmost extended style.
  form->SetFormStyle(fsStayOnTop);
  EXPECT_TRUE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

}  // namespace classlib_test
#endif
