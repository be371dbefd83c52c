// A skinned form tells its children when their update lock is over: a
// borderless form when it is activated, a form on another control when it
// shows. Other forms leave it to their next paint.
#include "classlib/controls/Panel.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {

using namespace classlib;

namespace {

class ChildUpdateLockTest : public SkinnedFormFixture {
 protected:
  // A panel on the form that counts the ends of its update lock that do
  // not come with a paint of the form.
  void AddCountingPanel(TWinControl* parent) {
    const TWndMethod provider = form_->WindowProc();
    form_->SetWindowProc([this, provider](TMessage& m) {
      const bool paint = m.Msg == WM_ERASEBKGND || m.Msg == WM_PAINT || m.Msg == WM_PRINT;
      painting_ += paint;
      provider(m);
      painting_ -= paint;
    });
    panel_ = new TPanel(parent);
    panel_->SetParent(parent);
    panel_->SetBounds(10, 10, 80, 40);
    const TWndMethod own = panel_->WindowProc();
    panel_->SetWindowProc([this, own](TMessage& m) {
      if (m.Msg == skin::SkinCommandMessage && skin::SkinCommandCode(m.WParam) == skin::scEndUpdate && !painting_)
        ++ends_;
      own(m);
    });
  }

  TPanel* panel_ = nullptr;
  int ends_ = 0;
  int painting_ = 0;
};

}  // namespace

TEST_F(ChildUpdateLockTest, ABorderlessFormEndsItsChildrensLockWhenActivated) {
  for (const TFormBorderStyle style : {bsNone, bsSizeable}) {
    MakeForm(style, false);
    AddCountingPanel(form_.get());
    Show();
    ends_ = 0;
    SendMessageW(Wnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(ends_ > 0, style == bsNone) << style;
    ends_ = 0;
    SendMessageW(Wnd(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(ends_, 0) << style;
  }
}

TEST_F(ChildUpdateLockTest, AFormOnAnotherControlEndsItsChildrensLockWhenItShows) {
  std::unique_ptr<TForm> host(New<TForm>(Application));
  host->SetBounds(80, 80, 500, 400);
  host->Show();
  for (const bool parented : {true, false}) {
    MakeForm(bsSizeable, false);
    if (parented) {
      form_->SetParent(host.get());
      form_->SetBounds(20, 20, 300, 200);
    }
    AddCountingPanel(form_.get());
    ends_ = 0;
    form_->Show();
    EXPECT_EQ(ends_ > 0, parented) << parented;
    form_.reset();
  }
}

}  // namespace skin_test
