#ifdef _WIN32
// An auto-scrolling form: its ranges follow the children, the window's own
// bars show only where the children reach beyond the client area, and
// scrolling moves the children and stays within the range.
#include <gtest/gtest.h>

#include "classlib/controls/Panel.h"
#include "classlib/core/ComponentReader.h"
#include "ControlsTestSupport.h"

namespace classlib_test {

using namespace classlib;

namespace {

bool HasStyle(TForm& form, LONG bit) { return (GetWindowLongW(form.Handle(), GWL_STYLE) & bit) != 0; }

TPanel* PanelAt(TForm& form, int x, int y) {
  auto* panel = new TPanel(&form);
  panel->SetBounds(x, y, 50, 40);
  panel->SetParent(&form);
  return panel;
}

}  // namespace

TEST(ScrollingForm, BarsShowOnlyWhereTheChildrenReachBeyondTheClient) {
  FormPtr form = MakeShownForm(50, 50, 300, 200);
  TPanel* panel = PanelAt(*form, 10, 400);
  EXPECT_FALSE(HasStyle(*form, WS_VSCROLL)) << "AutoScroll is off";
  form->SetAutoScroll(true);
  EXPECT_TRUE(HasStyle(*form, WS_VSCROLL));
  EXPECT_FALSE(HasStyle(*form, WS_HSCROLL));
  EXPECT_EQ(form->VertScrollBar()->Range(), 440);
  EXPECT_TRUE(form->VertScrollBar()->IsScrollBarVisible());
  panel->SetTop(100);
  form->Realign();
  EXPECT_FALSE(HasStyle(*form, WS_VSCROLL));
  form->SetAutoScroll(false);
  panel->SetLeft(600);
  form->Realign();
  EXPECT_FALSE(HasStyle(*form, WS_HSCROLL));
}

TEST(ScrollingForm, ScrollingMovesTheChildrenWithinTheRange) {
  FormPtr form = MakeShownForm(50, 50, 300, 200);
  TPanel* panel = PanelAt(*form, 10, 400);
  form->SetAutoScroll(true);
  const int page = form->ClientHeight();
  struct Case {
    WPARAM code;
    int expected;
  };
  const Case cases[] = {
      {SB_LINEDOWN, 8},
      {MAKEWPARAM(SB_THUMBPOSITION, 100), 100},
      {SB_PAGEUP, 0},
      {SB_BOTTOM, 440 - page},
      {SB_LINEDOWN, 440 - page},  // at the end already
  };
  for (const Case& c : cases) {
    SendMessageW(form->Handle(), WM_VSCROLL, c.code, 0);
    EXPECT_EQ(form->VertScrollBar()->Position(), c.expected) << c.code;
    EXPECT_EQ(panel->Top(), 400 - c.expected) << c.code;
    EXPECT_EQ(GetScrollPos(form->Handle(), SB_VERT), c.expected) << c.code;
  }
  // A child brought back into view shrinks the range: the position follows.
  panel->SetTop(150 - form->VertScrollBar()->Position());
  form->Realign();
  EXPECT_EQ(form->VertScrollBar()->Position(), 0);
  EXPECT_EQ(panel->Top(), 150);
}

TEST(ScrollingForm, AutoScrollIsReadFromTheFormDescription) {
  Application->Initialize();
  FormPtr form(New<TForm>(nullptr, true));
  ReadComponentFromText(form.get(), LR"(object Form1: TForm
  AutoScroll = True
end
)");
  EXPECT_TRUE(form->AutoScroll());
}

}  // namespace classlib_test
#endif
