// What a skinned form tells its children: the end of their update lock (a
// borderless form when it is activated, a form on another control when it
// shows; other forms leave it to their next paint), and a window made or
// gone on the form.
#include "skin/controls/sPanel.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {

using namespace classlib;

namespace {

class ChildNoticesTest : public SkinnedFormFixture {
 protected:
  // A panel on the form that counts the ends of its update lock that do
  // not come with a paint of the form, and the notices of children changed.
  void AddCountingPanel(TWinControl* parent) {
    const TWndMethod provider = form_->WindowProc();
    form_->SetWindowProc([this, provider](TMessage& m) {
      const bool paint = m.Msg == WM_ERASEBKGND || m.Msg == WM_PAINT || m.Msg == WM_PRINT;
      painting_ += paint;
      provider(m);
      painting_ -= paint;
    });
    panel_ = New<skin::TsPanel>(parent);
    panel_->SetParent(parent);
    panel_->SetBounds(10, 10, 80, 40);
    const TWndMethod own = panel_->WindowProc();
    panel_->SetWindowProc([this, own](TMessage& m) {
      if (m.Msg == skin::SkinCommandMessage && skin::SkinCommandCode(m.WParam) == skin::scEndUpdate && !painting_)
        ++ends_;
      if (m.Msg == skin::SkinCommandMessage && skin::SkinCommandCode(m.WParam) == skin::scChildChanged) ++changes_;
      own(m);
    });
  }

  skin::TsPanel* panel_ = nullptr;
  int ends_ = 0;
  int changes_ = 0;
  int painting_ = 0;
};

}  // namespace

TEST_F(ChildNoticesTest, ABorderlessFormEndsItsChildrensLockWhenActivated) {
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

TEST_F(ChildNoticesTest, AFormOnAnotherControlEndsItsChildrensLockWhenItShows) {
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

// A window the class library knows nothing of, made on the form and
// destroyed: the form's controls hear of both.
TEST_F(ChildNoticesTest, AWindowMadeOrGoneOnTheFormIsToldToItsControls) {
  MakeForm(bsSizeable, false);
  AddCountingPanel(form_.get());
  Show();
  changes_ = 0;
  HWND raw = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 150, 10, 40, 20, Wnd(), nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(changes_, 1);
  DestroyWindow(raw);
  EXPECT_EQ(changes_, 2);
}

}  // namespace skin_test
