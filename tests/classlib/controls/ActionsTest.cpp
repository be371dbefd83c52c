#ifdef _WIN32
// Actions: a linked control takes the action's caption, state and changes,
// a click runs it, an update asks its handler or its controls, and a freed
// action or control unlinks itself.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "classlib/controls/Actions.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/CheckBox.h"
#include "classlib/menus/ImageList.h"

namespace classlib_test {
namespace {

using namespace classlib;

// Counts the action updates a button is sent.
class UpdateCountingButton : public TButton {
 public:
  using TButton::TButton;
  int updates = 0;
  LPARAM sender = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == CM_ACTIONUPDATE) {
      ++updates;
      sender = m.LParam;
    }
    TButton::WndProc(m);
  }
};

TEST(Actions, ALinkedControlShowsRunsAndFollowsItsAction) {
  FormPtr form = MakeShownForm();
  auto* list = New<TActionList>(form.get());
  auto* action = New<TAction>(form.get());
  action->SetActionList(list);
  EXPECT_EQ(list->ActionCount(), 1);
  action->SetCaption(L"Zapisz");
  int runs = 0;
  action->OnExecute = [&](TObject*) { ++runs; };
  auto* button = New<UpdateCountingButton>(form.get());
  button->SetParent(form.get());
  auto* box = New<TCheckBox>(form.get());
  box->SetParent(form.get());
  action->SetChecked(true);
  button->SetAction(action);
  box->SetAction(action);
  EXPECT_EQ(button->Caption(), L"Zapisz");
  EXPECT_TRUE(box->Checked());
  button->Click();
  EXPECT_EQ(runs, 1);
  action->SetEnabled(false);
  EXPECT_FALSE(button->Enabled());
  EXPECT_FALSE(box->Enabled());
  button->Click();  // a disabled action does not run
  EXPECT_EQ(runs, 1);
  action->SetCaption(L"Zapisz kartę");
  EXPECT_EQ(box->Caption(), L"Zapisz kartę");

  // Without OnUpdate the controls are asked; with it, the handler alone.
  EXPECT_FALSE(action->Update());
  EXPECT_EQ(button->updates, 1);
  EXPECT_EQ(button->sender, reinterpret_cast<LPARAM>(action));
  int handled = 0;
  action->OnUpdate = [&](TObject*) { ++handled; };
  EXPECT_TRUE(action->Update());
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(button->updates, 1);
  // The application updates linked actions once nothing waits (the
  // handler posts a message, so the wait that follows ends).
  action->OnUpdate = [&](TObject*) {
    ++handled;
    PostMessageW(form->Handle(), WM_NULL, 0, 0);
  };
  for (int i = 0; i < 50 && handled < 2; ++i) Application->HandleMessage();
  EXPECT_EQ(handled, 2);
  action->OnUpdate = nullptr;
  Pump();

  delete box;
  EXPECT_EQ(action->Clients().size(), 1u);
  delete action;
  EXPECT_EQ(button->Action(), nullptr);
  button->Click();  // nothing left to run
  EXPECT_EQ(list->ActionCount(), 0);
}

}  // namespace
}  // namespace classlib_test
#endif
