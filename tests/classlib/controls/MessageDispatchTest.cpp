#ifdef _WIN32
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "classlib/controls/Button.h"
#include "classlib/controls/Edit.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/Shape.h"
#include "ControlsTestSupport.h"

namespace classlib_test {

using namespace classlib;

// Records the CM_MOUSEENTER / CM_MOUSELEAVE each control receives, in order.
struct MouseLog {
  std::vector<std::pair<TControl*, UINT>> events;
  void Watch(TControl* control) {
    TWndMethod old = control->WindowProc();
    control->SetWindowProc([this, control, old](TMessage& m) {
      if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) events.emplace_back(control, m.Msg);
      old(m);
    });
  }
};

class MouseTracking : public ::testing::Test {
 protected:
  void SetUp() override {
    form = MakeShownForm();
    panel = new TPanel(form.get());
    panel->SetBounds(10, 10, 200, 150);
    panel->SetParent(form.get());
    shape = new TShape(form.get());
    shape->SetBounds(20, 20, 50, 40);
    shape->SetParent(panel);
    log.Watch(panel);
    log.Watch(shape);
  }
  void MoveOverPanel(int x, int y) { SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

  MouseLog log;  // outlives the form and its controls
  FormPtr form;
  TPanel* panel = nullptr;
  TShape* shape = nullptr;
};

TEST_F(MouseTracking, WindowlessChildGetsEnterAndLeave) {
  int entered = 0, left = 0;
  shape->OnMouseEnter = [&](TObject*) { ++entered; };
  shape->OnMouseLeave = [&](TObject*) { ++left; };

  MoveOverPanel(30, 30);  // onto the shape
  MoveOverPanel(35, 32);  // still on it: nothing new
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.events[0], std::make_pair(static_cast<TControl*>(shape), CM_MOUSEENTER));
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(shape->MouseInControl());

  MoveOverPanel(150, 120);  // off the shape, still on the panel
  ASSERT_EQ(log.events.size(), 3u);
  EXPECT_EQ(log.events[1], std::make_pair(static_cast<TControl*>(shape), CM_MOUSELEAVE));
  EXPECT_EQ(log.events[2], std::make_pair(static_cast<TControl*>(panel), CM_MOUSEENTER));
  EXPECT_EQ(left, 1);

  // The window's own leave notice (TrackMouseEvent) ends the panel's turn.
  SendMessageW(panel->Handle(), WM_MOUSELEAVE, 0, 0);
  ASSERT_EQ(log.events.size(), 4u);
  EXPECT_EQ(log.events[3], std::make_pair(static_cast<TControl*>(panel), CM_MOUSELEAVE));
  EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(MouseTracking, LeaveWhileOverWindowlessChildLeavesIt) {
  MoveOverPanel(30, 30);
  SendMessageW(panel->Handle(), WM_MOUSELEAVE, 0, 0);
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[1], std::make_pair(static_cast<TControl*>(shape), CM_MOUSELEAVE));
}

TEST_F(MouseTracking, HiddenOrFreedChildIsSkipped) {
  shape->Hide();
  MoveOverPanel(30, 30);
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.events[0].first, panel);
  shape->Show();
  MoveOverPanel(31, 30);
  delete shape;  // while the mouse is over it: no stale pointer is kept
  EXPECT_EQ(MouseControl(), nullptr);
  MoveOverPanel(32, 30);
  EXPECT_EQ(MouseControl(), panel);
}

TEST_F(MouseTracking, MouseButtonsReachWindowlessChildInLocalCoordinates) {
  std::vector<std::pair<int, int>> downs;
  int clicks = 0;
  shape->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
    EXPECT_EQ(b, mbLeft);
    downs.emplace_back(x, y);
  };
  shape->OnClick = [&](TObject*) { ++clicks; };
  SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 27));
  SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(26, 27));
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], std::make_pair(5, 7));
  EXPECT_EQ(clicks, 1);
}

TEST(WindowProcSwap, SeesEveryMessageFirstAndChains) {
  std::vector<UINT> seen;
  TWndMethod old;
  bool swallowText = false;
  FormPtr form = MakeShownForm();
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  old = button->WindowProc();
  button->SetWindowProc([&](TMessage& m) {
    seen.push_back(m.Msg);
    if (swallowText && m.Msg == WM_SETTEXT) {
      m.Result = TRUE;
      return;
    }
    old(m);
  });

  button->SetCaption(L"Zapisz");
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_SETTEXT)), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), CM_TEXTCHANGED), seen.end());
  EXPECT_EQ(button->Caption(), L"Zapisz");  // chained to the old procedure

  seen.clear();
  EXPECT_EQ(SendMessageW(button->Handle(), WM_USER + 7, 1, 2), 0);
  button->Hide();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), static_cast<UINT>(WM_USER + 7));
  EXPECT_NE(std::find(seen.begin(), seen.end(), CM_VISIBLECHANGED), seen.end());

  // Not chaining keeps the message from the control.
  swallowText = true;
  button->SetCaption(L"Inny");
  EXPECT_EQ(button->Caption(), L"Zapisz");

  // Putting the old procedure back ends the interception.
  button->SetWindowProc(old);
  seen.clear();
  button->Perform(WM_USER + 8);
  EXPECT_TRUE(seen.empty());
}

TEST(WindowProcSwap, VisibleChangedCarriesNewValue) {
  std::vector<WPARAM> values;
  FormPtr form = MakeShownForm();
  auto* label = new TLabel(form.get());
  label->SetParent(form.get());
  TWndMethod old = label->WindowProc();
  label->SetWindowProc([&values, old](TMessage& m) {
    if (m.Msg == CM_VISIBLECHANGED) values.push_back(m.WParam);
    old(m);
  });
  label->Hide();
  label->Hide();  // no change: no notice
  label->Show();
  EXPECT_EQ(values, (std::vector<WPARAM>{0, 1}));
}

TEST(Invalidate, SendsNoticeWithAndWithoutHandle) {
  Application->Initialize();
  int notices = 0;
  std::unique_ptr<TPanel> panel(New<TPanel>(nullptr));
  TWndMethod old = panel->WindowProc();
  panel->SetWindowProc([&](TMessage& m) {
    if (m.Msg == CM_INVALIDATE) ++notices;
    old(m);
  });
  panel->Invalidate();
  EXPECT_FALSE(panel->HandleAllocated());
  EXPECT_EQ(notices, 1);
  FormPtr form = MakeShownForm();
  panel->SetParent(form.get());
  ASSERT_TRUE(panel->HandleAllocated());
  const int before = notices;
  panel->Invalidate();
  EXPECT_EQ(notices, before + 1);
  panel->SetParent(nullptr);
}


// A control on a hidden panel asked for its window before the panel has one:
// the panel's window is made first, with this control's among its children,
// and that is the one window the control gets.
TEST(LateWindows, AChildAskedForItsWindowBeforeItsParentHasOneGetsOneWindow) {
  Application->Initialize();
  FormPtr form(New<TForm>(nullptr, true));  // no window yet
  auto* page = new TPanel(form.get());
  page->SetVisible(false);
  page->SetBounds(10, 10, 200, 150);
  page->SetParent(form.get());
  auto* field = new TPanel(form.get());
  field->SetBounds(5, 5, 80, 40);
  field->SetParent(page);
  ASSERT_FALSE(page->HandleAllocated());
  const HWND window = field->Handle();
  ASSERT_TRUE(page->HandleAllocated());
  EXPECT_EQ(GetParent(window), page->Handle());
  std::vector<HWND> children;
  EnumChildWindows(
      page->Handle(),
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  EXPECT_EQ(children, std::vector<HWND>{window});
}

// Whether a control holds the focus, as the window system says it: moved by
// the system's own call, moved on again inside the focus message, and gone
// with the window hidden.
TEST(FocusKeeping, FocusedAgreesWithTheWindowSystem) {
  FormPtr form = MakeShownForm();
  auto* first = new TEdit(form.get());
  auto* second = new TEdit(form.get());
  first->SetBounds(10, 10, 100, 24);
  second->SetBounds(10, 50, 100, 24);
  first->SetParent(form.get());
  second->SetParent(form.get());
  SetForegroundWindow(form->Handle());
  const auto agrees = [&] {
    for (TEdit* edit : {first, second})
      if (edit->Focused() != (GetFocus() == edit->Handle())) return false;
    return true;
  };
  ::SetFocus(first->Handle());
  ASSERT_EQ(GetFocus(), first->Handle());
  EXPECT_TRUE(agrees());
  ::SetFocus(second->Handle());
  EXPECT_TRUE(second->Focused());
  EXPECT_TRUE(agrees());
  // The first, given the focus, hands it on before its own handling ends.
  TWndMethod old = first->WindowProc();
  first->SetWindowProc([&, old](TMessage& m) {
    old(m);
    if (m.Msg == WM_SETFOCUS) ::SetFocus(second->Handle());
  });
  ::SetFocus(form->Handle());
  ::SetFocus(first->Handle());
  EXPECT_EQ(GetFocus(), second->Handle());
  EXPECT_TRUE(agrees());
  first->SetWindowProc(old);
  second->SetVisible(false);
  EXPECT_NE(GetFocus(), second->Handle());
  EXPECT_TRUE(agrees());
}

}  // namespace classlib_test
#endif
