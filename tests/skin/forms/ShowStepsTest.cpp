// A skinned form shown and hidden: a form whose frame the system draws ends
// its update at once; a form shown with the show animation stays unseen
// (a layered one at alpha 0) and its children hold their drawing until the
// animation takes over; under a composing window manager a shown form is
// drawn anew and a hidden one goes by its alpha before the system hides it.
#include <memory>
#include <vector>

#include "classlib/controls/Panel.h"
#include "skin/common/Composition.h"
#include "skin/common/WindowAnimations.h"
#include "skin/core/MessageUtils.h"
#include "skin/paint/LayeredPush_Gdi.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

class ShowStepsTest : public SkinnedFormFixture {
 protected:
  void TearDown() override {
    SetCompositionQuery(saved_);
    SkinnedFormFixture::TearDown();
  }
  void Compose(bool on) {
    const auto previous = SetCompositionQuery([on] { return on; });
    if (!replaced_) saved_ = previous;
    replaced_ = true;
  }
  void AnimateShow() {
    TacFormShow& show = *manager_->AnimEffects()->FormShow();
    show.SetTime(36);
    show.SetMode(atFading);
  }
  static bool Layered(HWND wnd) { return (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

  std::function<bool()> saved_;
  bool replaced_ = false;
};

}  // namespace

// Its frame drawn by the system, a form under a composing window manager is
// drawn whole, children and all, as it shows; its update is over.
TEST_F(ShowStepsTest, AFormWhoseFrameTheSystemDrawsIsDrawnWholeWhenShownUnderComposition) {
  Compose(true);
  MakeForm(bsSizeable, false);
  provider_->SetDrawNonClientArea(false);
  auto* panel = new TPanel(form_.get());
  panel->SetParent(form_.get());
  panel->SetBounds(20, 20, 100, 60);
  provider_->SkinData()->SetUpdating(true);
  form_->Show();
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(Wnd(), &update, FALSE));
  EXPECT_FALSE(GetUpdateRect(panel->Handle(), &update, FALSE));
  EXPECT_FALSE(provider_->SkinData()->OwnUpdating());
}

// A form layered already (AlphaBlend) cannot be hidden by alpha for its show
// animation: it stands at alpha 0 while the animation's frames show and has
// its own alpha back at the end.
TEST_F(ShowStepsTest, ALayeredFormIsUnseenWhileItsShowAnimationRuns) {
  AnimateShow();
  MakeForm(bsSizeable, false);
  form_->SetAlphaBlend(true);
  form_->SetAlphaBlendValue(200);
  std::vector<int> formAlphas;
  HWND wnd = Wnd();
  const auto old = paint::SetLayeredPushHandler([&](const paint::TLayeredPush& push) {
    BYTE alpha = 0;
    DWORD flags = 0;
    if (push.Wnd != wnd && GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags)) formAlphas.push_back(alpha);
    return paint::SystemPushLayeredWindow(push);
  });
  Show();
  paint::SetLayeredPushHandler(old);
  ASSERT_GE(formAlphas.size(), 3u);
  for (const int alpha : formAlphas) EXPECT_EQ(alpha, 0);
  EXPECT_EQ(form_->AlphaBlendValue(), 200);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Wnd(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
}

// The form's children hold their drawing while the form is shown for its
// animation, and draw again before the animation prints the form.
TEST_F(ShowStepsTest, ChildrenHoldTheirDrawingUntilTheShowAnimationPrintsTheForm) {
  AnimateShow();
  MakeForm(bsSizeable, false);
  auto* panel = new TPanel(form_.get());
  panel->SetParent(form_.get());
  panel->SetBounds(20, 20, 100, 60);
  panel->HandleNeeded();
  std::vector<WPARAM> redraws;
  const TWndMethod own = panel->WindowProc();
  panel->SetWindowProc([&redraws, own](TMessage& m) {
    if (m.Msg == WM_SETREDRAW) redraws.push_back(m.WParam);
    own(m);
  });
  int pushedWithChildHidden = 0, pushes = 0;
  HWND child = panel->Handle();
  const auto old = paint::SetLayeredPushHandler([&](const paint::TLayeredPush& push) {
    ++pushes;
    pushedWithChildHidden += !IsWindowVisible(child);
    return paint::SystemPushLayeredWindow(push);
  });
  Show();
  paint::SetLayeredPushHandler(old);
  panel->SetWindowProc(own);
  ASSERT_GE(pushes, 3);
  EXPECT_EQ(redraws, (std::vector<WPARAM>{FALSE, TRUE}));
  EXPECT_EQ(pushedWithChildHidden, 0);
  EXPECT_TRUE(IsWindowVisible(child));
}

// A composing window manager keeps the last frame of a window it hides: the
// form goes by its alpha before the system hides it.
TEST_F(ShowStepsTest, UnderCompositionAFormIsHiddenByItsAlphaBeforeTheSystemHidesIt) {
  Compose(true);
  TacFormHide& hide = *manager_->AnimEffects()->FormHide();
  hide.SetTime(36);
  hide.SetMode(atFading);
  int layeredWhenHidden = -1;
  MakeWatchedForm([&](TMessage& m) {
    if (m.Msg != WM_WINDOWPOSCHANGED || !form_ || !form_->HandleAllocated()) return;
    const auto* position = reinterpret_cast<const WINDOWPOS*>(m.LParam);
    if (position && (position->flags & SWP_HIDEWINDOW)) layeredWhenHidden = Layered(form_->Handle()) ? 1 : 0;
  });
  form_->Hide();
  for (int i = 0; i < 100 && HideAnimationRunning(); ++i) DelayWithMessages(12);
  EXPECT_EQ(layeredWhenHidden, 1);
  EXPECT_FALSE(Layered(Wnd())) << "its own alpha again after the animation";
}

// Under composition a form shown is drawn anew whole (children and frame);
// without, the system's own show draws it.
TEST_F(ShowStepsTest, UnderCompositionAShownFormIsDrawnAnew) {
  for (const bool composed : {false, true}) {
    Compose(composed);
    MakeForm();
    UpdateWindow(Wnd());
    SendMessageW(Wnd(), WM_SHOWWINDOW, TRUE, 0);
    RECT update{};
    EXPECT_EQ(GetUpdateRect(Wnd(), &update, FALSE) != 0, composed) << composed;
    form_.reset();
  }
}

}  // namespace skin_test
