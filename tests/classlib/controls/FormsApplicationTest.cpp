/*
 * Exercises the form and application layer on Windows. Modal dialogs end through their modal
 * result or a close, and disable other forms while they run. Exceptions from event handlers and
 * timers go to the application's handler or to a message box, and a form leaves the screen before
 * its child windows are destroyed. Other tests cover finding the control at a screen point, the
 * screen's form list and work area, placement of centred and parented forms, and hooks on the
 * application window. ShowModal blocks in its own message loop, so timers act from inside that
 * loop to inspect and end the dialog.
 */
#ifdef _WIN32
#include <gtest/gtest.h>

#include "classlib/controls/Button.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/Timer.h"
#include "classlib/menus/MessageBox.h"
#include "ControlsTestSupport.h"

namespace classlib_test {

using namespace classlib;

// The timer fires inside ShowModal's loop. There it records that the main form is disabled and the
// dialog visible, then sets mrOk, which ends the loop.
TEST(ShowModal, ReturnsModalResultAndDisablesOtherForms) {
  FormPtr mainForm = MakeShownForm();
  FormPtr dialog(New<TForm>(nullptr, true));
  dialog->SetBorderStyle(bsDialog);
  bool mainEnabledMeanwhile = true;
  bool dialogShownMeanwhile = false;
  int shows = 0, closes = 0;
  dialog->OnShow = [&](TObject*) { ++shows; };
  dialog->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  TTimer timer(nullptr);
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject*) {
    // Disabled first so the handler runs once, even if more ticks arrive before the loop ends.
    timer.SetEnabled(false);
    mainEnabledMeanwhile = IsWindowEnabled(mainForm->Handle()) != FALSE;
    dialogShownMeanwhile = IsWindowVisible(dialog->Handle()) != FALSE;
    dialog->SetModalResult(mrOk);
  });

  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_FALSE(mainEnabledMeanwhile);
  EXPECT_TRUE(dialogShownMeanwhile);
  // Once ShowModal returns, the main form is enabled again and the dialog is hidden. OnShow and
  // OnClose each ran exactly once.
  EXPECT_TRUE(IsWindowEnabled(mainForm->Handle()));
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(closes, 1);
}

TEST(ShowModal, TheFirstStopInTabOrderHasTheKeyboard) {
  FormPtr mainForm = MakeShownForm();
  FormPtr dialog(New<TForm>(nullptr, true));
  auto* later = new TButton(dialog.get());
  later->SetParent(dialog.get());
  later->SetTabOrder(1);
  // This button is created after the other but has tab order 0, so the check shows that tab order,
  // not creation order, picks the first focused control.
  auto* first = new TButton(dialog.get());
  first->SetParent(dialog.get());
  first->SetTabOrder(0);
  first->SetTop(40);
  HWND focused = nullptr;
  TTimer timer(nullptr);
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject*) {
    timer.SetEnabled(false);
    focused = GetFocus();
    dialog->SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(focused, first->Handle());
  EXPECT_EQ(dialog->ActiveControl(), first);
}

TEST(ShowModal, ClosingTheWindowGivesCancel) {
  FormPtr mainForm = MakeShownForm();
  FormPtr dialog(New<TForm>(nullptr, true));
  // The close request is queued before ShowModal starts, so the modal loop handles it and returns
  // mrCancel.
  PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(IsWindowEnabled(mainForm->Handle()));
  // A visible form cannot be made modal.
  mainForm->Show();
  // mainForm is already visible at this point, so ShowModal throws.
  EXPECT_THROW(mainForm->ShowModal(), Exception);
}

TEST(ShowModal, CloseQueryCanRefuse) {
  FormPtr mainForm = MakeShownForm();
  FormPtr dialog(New<TForm>(nullptr, true));
  int asked = 0;
  // The first query refuses because asked becomes 1. The timer stays enabled, so the next tick
  // sets mrYes again, and this time the query (asked becomes 2) lets the dialog close.
  dialog->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
  TTimer timer(nullptr);
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject*) { dialog->SetModalResult(mrYes); });
  EXPECT_EQ(dialog->ShowModal(), mrYes);
  EXPECT_EQ(asked, 2);
}

class ExceptionRouting : public ::testing::Test {
 protected:
  // Both the application's exception handler and the message box handler are process-wide, so they
  // are reset to keep later tests unaffected.
  void TearDown() override {
    Application->OnException = nullptr;
    SetMessageBoxHandler(nullptr);
  }
};

TEST_F(ExceptionRouting, HandlerExceptionReachesApplication) {
  FormPtr form = MakeShownForm();
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->OnClick = [](TObject*) { throw Exception(L"Nie można zapisać karty"); };
  std::vector<std::wstring> reported;
  TObject* reportedSender = nullptr;
  Application->OnException = [&](TObject* sender, const Exception& e) {
    reported.push_back(e.Message());
    reportedSender = sender;
  };
  // BM_CLICK is sent synchronously. The exception thrown in OnClick is caught inside the message
  // handling and reported to Application->OnException with a non-null sender.
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], L"Nie można zapisać karty");
  EXPECT_NE(reportedSender, nullptr);
  // The process and the control go on working.
  button->OnClick = [&](TObject*) { reported.push_back(L"ok"); };
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(reported.back(), L"ok");
}

// With no OnException set, the default handler shows a message box. Its text is the
// std::runtime_error's what() and its caption is the application title.
TEST_F(ExceptionRouting, DefaultHandlerShowsMessageCaptionedWithTitle) {
  FormPtr form = MakeShownForm();
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw std::runtime_error("disk full"); };
  std::vector<std::pair<std::wstring, std::wstring>> boxes;
  // The handler stands in for the real message box, so no dialog blocks the test; it answers IDOK.
  SetMessageBoxHandler([&](const TMessageBoxRequest& box) {
    boxes.emplace_back(box.Text, box.Caption);
    return IDOK;
  });
  Application->SetTitle(L"Tessarilo zegarków");
  SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, L"disk full");
  EXPECT_EQ(boxes[0].second, L"Tessarilo zegarków");
  // EAbort is silent.
  panel->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw EAbort(); };
  SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ExceptionRouting, TimerExceptionReachesApplication) {
  std::vector<std::wstring> reported;
  Application->OnException = [&](TObject*, const Exception& e) { reported.push_back(e.Message()); };
  TTimer timer(nullptr);
  timer.SetInterval(5);
  timer.SetOnTimer([&](TObject*) {
    // Disabled before throwing so exactly one exception is reported.
    timer.SetEnabled(false);
    throw Exception(L"tick");
  });
  // Up to 100 rounds of a 5 ms sleep and a pump, about half a second at most, stopping as soon as
  // the report arrives.
  for (int i = 0; i < 100 && reported.empty(); ++i) {
    Sleep(5);
    Pump();
  }
  EXPECT_EQ(reported, std::vector<std::wstring>{L"tick"});
}

namespace {
HWND g_closingForm = nullptr;
int g_childrenGoneWhileShown = 0, g_childrenGone = 0;
// CBT hook procedure: HCBT_DESTROYWND passes the window being destroyed in wParam. It counts each
// destroyed child of g_closingForm, and separately those destroyed while that form was still
// visible. The call is always passed on to the next hook.
LRESULT CALLBACK CountChildDestruction(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND && GetParent(reinterpret_cast<HWND>(wParam)) == g_closingForm) {
    ++g_childrenGone;
    g_childrenGoneWhileShown += IsWindowVisible(g_closingForm) != FALSE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

TEST(FormDestruction, TheWindowLeavesTheScreenBeforeItsControlsGo) {
  FormPtr form = MakeShownForm();
  for (int i = 0; i < 3; ++i) {
    auto* panel = New<TPanel>(form.get());
    panel->SetBounds(10 + 60 * i, 10, 50, 50);
    panel->SetParent(form.get());
  }
  Pump();
  g_closingForm = form->Handle();
  g_childrenGone = g_childrenGoneWhileShown = 0;
  // The hook is limited to this thread and spans only the form's destruction.
  HHOOK hook = SetWindowsHookExW(WH_CBT, CountChildDestruction, nullptr, GetCurrentThreadId());
  form.reset();
  UnhookWindowsHookEx(hook);
  // All three panels are destroyed, and none while the form was visible, so the form is hidden
  // before its children go.
  EXPECT_EQ(g_childrenGone, 3);
  EXPECT_EQ(g_childrenGoneWhileShown, 0);
}

TEST(FindDragTarget, ReturnsImageInsidePanel) {
  FormPtr form = MakeShownForm(100, 100, 300, 200);
  auto* panel = new TPanel(form.get());
  panel->SetBounds(10, 10, 200, 150);
  panel->SetParent(form.get());
  auto* image = new TImage(form.get());
  image->SetBounds(20, 30, 60, 50);
  image->SetParent(panel);
  Pump();

  const TPoint onImage = image->ClientToScreen(Point(5, 5));
  EXPECT_EQ(FindDragTarget(onImage, false), image);
  // Panel point (150,100) lies outside the image, which covers 20..80 by 30..80, so the panel is
  // found.
  EXPECT_EQ(FindDragTarget(panel->ClientToScreen(Point(150, 100)), false), panel);
  EXPECT_EQ(FindControl(panel->Handle()), panel);
  image->SetEnabled(false);
  // A disabled image is passed over and the panel beneath it is returned, unless the second
  // argument asks for disabled controls too.
  EXPECT_EQ(FindDragTarget(onImage, false), panel);
  EXPECT_EQ(FindDragTarget(onImage, true), image);
}

// What shows at a point: a child is clipped by its parent, windows stack
// above windowless controls, and disabled controls count only when asked.
TEST(ControlAtScreenPoint, FindsWhatShowsThere) {
  FormPtr form = MakeShownForm(100, 100, 300, 200);
  auto* box = new TPanel(form.get());
  box->SetBounds(10, 10, 100, 100);
  box->SetParent(form.get());
  auto* picture = new TImage(form.get());  // hangs out of its box to the right
  picture->SetBounds(0, 0, 200, 100);
  picture->SetParent(box);
  auto* button = new TButton(form.get());  // over the picture, in the box
  button->SetBounds(60, 60, 30, 30);
  button->SetParent(box);
  auto* beside = new TImage(form.get());  // beside the box, where the picture hangs
  beside->SetBounds(150, 10, 40, 40);
  beside->SetParent(form.get());
  Pump();
  const auto at = [&](TControl* c, int x, int y) { return c->ClientToScreen(Point(x, y)); };

  EXPECT_EQ(ControlAtScreenPoint(*form, at(picture, 20, 20), true), picture);
  // Picture point (150,20) lies at roughly the form's (160,30). That is outside the box, so the
  // picture's overhang is clipped there, and inside beside (150..190, 10..50), so beside is
  // returned.
  EXPECT_EQ(ControlAtScreenPoint(*form, at(picture, 150, 20), true), beside);
  // Picture point (120,80) lies at roughly the form's (130,90): outside the box and below beside,
  // so only the form itself is there.
  EXPECT_EQ(ControlAtScreenPoint(*form, at(picture, 120, 80), true), form.get());
  // The button is a window, so it wins over the windowless picture beneath it.
  EXPECT_EQ(ControlAtScreenPoint(*form, at(button, 5, 5), true), button);
  button->SetEnabled(false);
  EXPECT_EQ(ControlAtScreenPoint(*form, at(button, 5, 5), true), button);
  // The disabled button counts only when the last argument is true; otherwise the picture under it
  // is found.
  EXPECT_EQ(ControlAtScreenPoint(*form, at(button, 5, 5), false), picture);
  button->SetVisible(false);
  // A hidden control is skipped even when disabled controls are asked for.
  EXPECT_EQ(ControlAtScreenPoint(*form, at(button, 5, 5), true), picture);
  // A point left of the form's client area gives no control at all.
  EXPECT_EQ(ControlAtScreenPoint(*form, at(form.get(), -5, 5), true), nullptr);
}

TEST(Screen, KnowsFormsAndWorkArea) {
  FormPtr form = MakeShownForm();
  bool listed = false;
  for (int i = 0; i < Screen->FormCount(); ++i) listed = listed || Screen->Forms(i) == form.get();
  EXPECT_TRUE(listed);
  const TRect area = Screen->WorkAreaRect();
  EXPECT_GT(area.Width(), 0);
  EXPECT_GT(area.Height(), 0);
  TForm* raw = form.get();
  form.reset();
  // Once freed, the form is gone from the screen's form list.
  for (int i = 0; i < Screen->FormCount(); ++i) EXPECT_NE(Screen->Forms(i), raw);
}

// A form centred on the screen has its window made where it will show, and
// is centred again as it shows when its size changed in between.
TEST(FormPosition, ACentredFormIsMadeWhereItShows) {
  Application->Initialize();
  FormPtr form(New<TForm>(nullptr, true));
  form->SetBorderStyle(bsSingle);
  form->SetPosition(poScreenCenter);
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  const TRect area = Screen->WorkAreaRect();
  const auto expectCentred = [&](const char* when) {
    RECT r;
    GetWindowRect(form->Handle(), &r);
    // The expected left edge is area.Left + (area.Width() − window width) / 2, using integer
    // division. For example, a work area from 0 to 1920 and a 316-wide window give 802.
    EXPECT_EQ(r.left, area.Left + (area.Width() - (r.right - r.left)) / 2) << when;
    EXPECT_EQ(r.top, area.Top + (area.Height() - (r.bottom - r.top)) / 2) << when;
  };
  // The window is made here without being shown, and it must already be centred.
  form->HandleNeeded();
  expectCentred("made");
  // The size changes after the window exists, so Show has to centre it again.
  form->SetClientWidth(420);
  form->Show();
  Pump();
  expectCentred("shown");
}

// A form placed in a panel, or in a window of another kind, lives inside it
// as a child window at its own place; a form without either is top-level.
TEST(FormPosition, AParentedFormIsAChildWindowInsideItsParent) {
  FormPtr host = MakeShownForm(60, 60, 400, 300);
  auto* panel = new TPanel(host.get());
  panel->SetParent(host.get());
  panel->SetBounds(20, 30, 300, 200);
  FormPtr docked(New<TForm>(nullptr, true));
  docked->SetBorderStyle(bsNone);
  docked->SetBounds(10, 15, 120, 80);
  docked->SetParent(panel);
  docked->Show();
  Pump();
  FormPtr embedded(New<TForm>(nullptr, true));
  embedded->SetBorderStyle(bsSizeable);
  embedded->SetBounds(5, 5, 150, 100);
  // This form gets a raw window handle as its parent, not a control.
  embedded->SetParentWindow(host->Handle());
  embedded->Show();
  Pump();
  const struct {
    const char* name;
    TForm* form;
    HWND parent;
    POINT at;  // where the window's top-left lies in its parent's client area
  } rows[] = {{"in a panel", docked.get(), panel->Handle(), {10, 15}},
              {"in a window", embedded.get(), host->Handle(), {5, 5}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const HWND wnd = row.form->Handle();
    // GA_PARENT gives the real parent window rather than an owner, which GetParent can return for
    // a top-level window.
    EXPECT_EQ(GetAncestor(wnd, GA_PARENT), row.parent);
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    // A child window style, no popup style and no taskbar flag.
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
    EXPECT_FALSE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    RECT r;
    GetWindowRect(wnd, &r);
    POINT origin{0, 0};
    // The parent's client origin in screen coordinates. Subtracting it from the window rectangle
    // gives the position inside the parent.
    ClientToScreen(row.parent, &origin);
    EXPECT_EQ(r.left - origin.x, row.at.x);
    EXPECT_EQ(r.top - origin.y, row.at.y);
    EXPECT_TRUE(IsWindowVisible(wnd));
  }
  // The form goes with its place: hidden with the panel.
  panel->SetVisible(false);
  // IsWindowVisible is false once an ancestor is hidden, so the docked form disappears with its
  // panel.
  EXPECT_FALSE(IsWindowVisible(docked->Handle()));
  docked.reset();
  embedded.reset();
}

TEST(Application, HookSeesApplicationWindowMessagesFirst) {
  std::vector<UINT> seen;
  // Returning true marks the message as handled, and the m.Result set here becomes SendMessageW's
  // result. Returning false lets normal handling go on.
  const int id = Application->HookMainWindow([&](TMessage& m) {
    seen.push_back(m.Msg);
    if (m.Msg == WM_USER + 9) {
      m.Result = 42;
      return true;
    }
    return false;
  });
  EXPECT_EQ(SendMessageW(Application->Handle(), WM_USER + 9, 0, 0), 42);
  // The hook is removed by the id HookMainWindow returned, so the next send no longer reaches it.
  Application->UnhookMainWindow(id);
  seen.clear();
  SendMessageW(Application->Handle(), WM_USER + 9, 0, 0);
  EXPECT_TRUE(seen.empty());
}

}  // namespace classlib_test
#endif
