#ifdef _WIN32
// Controls whose windows are made only when they are first shown take the
// place in the stacking order that they have among their siblings in the
// form description (later ones above earlier ones), as those made with the
// form do.
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "app/Unit2.h"
#include "classlib/core/Utf8.h"

namespace app_test {

using namespace classlib;
using app::TForm1;
using app::TForm2;

class LateWindowsTest : public MainAndAboutFolder {
 protected:
  // Both windows as at start, the main one shown on a card.
  TForm1& Shown() {
    MakeCard(L"A", "[Ogolne]\r\nModel=a\r\n");
    TForm1& form = MainWindow();
    About();
    form.Show();
    Pick(L"A");
    Pump();
    return form;
  }
  static void Pump() { Application->ProcessMessages(); }
  // Names of the parent's child windows whose stacking disagrees with the
  // order of their controls (top first must be the last in the list).
  static std::wstring MisplacedChildren(TWinControl* parent) {
    std::wstring misplaced;
    int above = parent->ControlCount();
    for (HWND w = GetWindow(parent->Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      TWinControl* control = FindControl(w);
      int index = -1;
      for (int i = 0; i < parent->ControlCount(); ++i)
        if (parent->Controls(i) == control) index = i;
      if (index < 0) continue;  // a window of the system's (an edit inside a combo box)
      if (index > above) misplaced += control->Name() + L" ";
      above = index;
    }
    return misplaced;
  }
  // The control whose window lies at the centre of the control, seen from
  // the top-level window.
  static TWinControl* TopmostAtCentre(TWinControl* control) {
    POINT p{control->Width() / 2, control->Height() / 2};
    ClientToScreen(control->Handle(), &p);
    const HWND top = GetAncestor(control->Handle(), GA_ROOT);
    HWND at = top;
    for (;;) {
      POINT local = p;
      ScreenToClient(at, &local);
      const HWND child = ChildWindowFromPointEx(at, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
      if (!child || child == at) break;
      at = child;
    }
    for (; at; at = GetParent(at))
      if (TWinControl* found = FindControl(at)) return found;
    return nullptr;
  }
  static bool IsSelfOrInside(TWinControl* found, TWinControl* control) {
    for (TControl* c = found; c; c = c->Parent())
      if (c == control) return true;
    return false;
  }
};

// The windows made with the main window stack as their controls are listed,
// whatever order they were made in.
TEST_F(LateWindowsTest, TheWindowsMadeWithTheFormStackInTheirPlace) {
  TForm1& form = Shown();
  std::vector<TWinControl*> parents{&form};
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(form.Components(i)); w && w->HandleAllocated()) parents.push_back(w);
  for (TWinControl* parent : parents) EXPECT_EQ(MisplacedChildren(parent), L"") << WideToUtf8(parent->Name());
}

// Every control of both windows that has no window yet once the windows are
// shown gets one when it is shown, in its place among its siblings.
TEST_F(LateWindowsTest, EveryLateWindowStacksInItsPlace) {
  TForm1& form = Shown();
  int late = 0;
  for (TCustomForm* window : std::vector<TCustomForm*>{&form, about_.get()}) {
    std::vector<TWinControl*> pending;
    for (int i = 0; i < window->ComponentCount(); ++i)
      if (auto* w = dynamic_cast<TWinControl*>(window->Components(i)); w && !w->HandleAllocated()) pending.push_back(w);
    if (window == about_.get()) {
      about_->Show();
      Pump();
    }
    for (TWinControl* control : pending) {
      if (control->HandleAllocated() && IsWindowVisible(control->Handle())) continue;
      SCOPED_TRACE(WideToUtf8(control->Name()));
      ++late;
      for (TWinControl* c = control; c && c != window; c = c->Parent()) c->SetVisible(true);
      Pump();
      ASSERT_TRUE(control->HandleAllocated());
      EXPECT_EQ(MisplacedChildren(control->Parent()), L"");
    }
  }
  EXPECT_GT(late, 5);
}

// The blurred overlay of the about window covers everything of the main
// window from the first opening on.
TEST_F(LateWindowsTest, TheAboutOverlayIsAboveEveryControlAtTheFirstOpening) {
  TForm1& form = Shown();
  ASSERT_FALSE(form.sPanel21->HandleAllocated());
  about_->FormShow(about_.get());
  Pump();
  ASSERT_TRUE(form.sPanel21->HandleAllocated());
  for (TWinControl* control : std::vector<TWinControl*>{form.sComboBox1, form.sPanel1, form.sButton1})
    EXPECT_TRUE(IsSelfOrInside(TopmostAtCentre(control), form.sPanel21)) << WideToUtf8(control->Name());
}

// The card report of a card without a picture lies over the picture box.
TEST_F(LateWindowsTest, TheReportIsAboveThePictureBox) {
  TForm1& form = Shown();
  ASSERT_FALSE(form.Memo2->HandleAllocated());
  form.sBitBtn11Click(form.sBitBtn11);
  Pump();
  ASSERT_TRUE(form.Memo2->Visible());
  EXPECT_TRUE(IsSelfOrInside(TopmostAtCentre(form.Memo2), form.Memo2));
}

}  // namespace app_test
#endif
