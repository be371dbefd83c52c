// MDI children shown under the skin: a child shows inside its frame as the
// system shows it, without the form show animation, and a frame shown gives
// its children that have no provider one.
#include "skin/common/SkinnedFormState.h"
#include "skin/paint/LayeredPush_Gdi.h"
#include "tests/skin/adapters/MDIFrameFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

class MDIChildShowTest : public MDIFrameFixture {};

}  // namespace

TEST_F(MDIChildShowTest, AChildShowsWithoutTheShowAnimation) {
  TacFormShow& show = *manager_->AnimEffects()->FormShow();
  show.SetTime(36);
  show.SetMode(atFading);
  MakeFrame();
  int pushes = 0;
  const auto old = paint::SetLayeredPushHandler([&pushes](const paint::TLayeredPush& push) {
    ++pushes;
    return paint::SystemPushLayeredWindow(push);
  });
  // Hidden by alpha on its way, the child would show nothing in its frame.
  auto child = std::unique_ptr<TForm>(New<TForm>(Application));
  child->SetFormStyle(fsMDIChild);
  child->SetBounds(10, 10, 230, 170);
  bool layered = false;
  const TWndMethod own = child->WindowProc();
  TForm* form = child.get();
  child->SetWindowProc([own, form, &layered](TMessage& m) {
    own(m);
    if (form->HandleAllocated() && (GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED)) layered = true;
  });
  New<TsSkinProvider>(child.get());
  child->Show();
  Pump();
  paint::SetLayeredPushHandler(old);
  show.SetTime(0);
  EXPECT_EQ(pushes, 0);
  EXPECT_FALSE(layered);
  EXPECT_TRUE(IsWindowVisible(child->Handle()));
  child->SetWindowProc(own);
  children_.push_back(std::move(child));
}

TEST_F(MDIChildShowTest, AFrameShownGivesItsChildrenWithoutAProviderOne) {
  MakeFrame();
  TForm* child = AddChild(L"Karta", {});
  delete ProviderOf(child);
  ASSERT_EQ(SkinnedFormOf(child), nullptr);
  frame_->Hide();
  Pump();
  frame_->Show();
  Pump();
  TsSkinnedForm* skinned = SkinnedFormOf(child);
  ASSERT_NE(skinned, nullptr);
  EXPECT_TRUE(skinned->SkinData()->Skinned(true));
}

}  // namespace skin_test
