// A form's refresh of its skin: raw child windows hear of it through their
// adapters, a form set into another leaves the flat fill, a running
// animation keeps the form's painting off, and an MDI frame with a
// maximized child paints its frame and the child again.
#include "skin/common/ControlUtils.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/MDIFrameFixture.h"
#include "tests/skin/forms/MessageCounter.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

class ProviderRefreshTest : public MDIFrameFixture {
 protected:
  std::unique_ptr<TForm> MakeForm(TWinControl* parent = nullptr) {
    std::unique_ptr<TForm> form(New<TForm>(Application));
    form->SetBounds(80, 80, 320, 240);
    New<TsSkinProvider>(form.get());
    if (parent) form->SetParent(parent);
    form->Show();
    Pump();
    return form;
  }
  void Refresh(HWND wnd) { SendSkinCommandToWnd(wnd, scRefresh, reinterpret_cast<LPARAM>(manager_.get())); }
  static bool UpdatePending(HWND wnd) { return GetUpdateRect(wnd, nullptr, FALSE) != FALSE; }
};

TEST_F(ProviderRefreshTest, ARawChildWindowHearsANewSkinThroughItsAdapter) {
  ASSERT_TRUE(AddStoredSkin(L"Textured", testfiles::TexturedSkinFile()));
  std::unique_ptr<TForm> form = MakeForm();
  HWND raw = CreateWindowExW(0, L"BUTTON", L"Surowy", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 30,
                             form->Handle(), nullptr, nullptr, nullptr);
  Pump();
  ASSERT_EQ(SendSkinCommandToWnd(raw, scIsSkinned, 0) & 0xFF, 1) << "adapted";
  TMessageCounter refreshes(raw, SkinCommandMessage, [](WPARAM w) { return SkinCommandCode(w) == scRefresh; });
  manager_->SetSkinName(L"Textured");
  PumpFor(50);
  EXPECT_GE(refreshes.Count(), 1);
  manager_->SetSkinName(L"Test");
  DestroyWindow(raw);
}

TEST_F(ProviderRefreshTest, AFormSetIntoAnotherLeavesTheFlatFillAtARefresh) {
  std::unique_ptr<TForm> host = MakeForm();
  std::unique_ptr<TForm> inner = MakeForm(host.get());
  // The flat section's form takes the simple fill as its indexes are read.
  SendSkinCommandToWnd(inner->Handle(), scStateWord, 1);
  ASSERT_NE(SendSkinCommandToWnd(inner->Handle(), scStateWord, 0) & StateSimpleBackground, 0);
  Refresh(inner->Handle());
  EXPECT_EQ(SendSkinCommandToWnd(inner->Handle(), scStateWord, 0) & StateSimpleBackground, 0);
  // A form of its own keeps it.
  SendSkinCommandToWnd(host->Handle(), scStateWord, 1);
  Refresh(host->Handle());
  EXPECT_NE(SendSkinCommandToWnd(host->Handle(), scStateWord, 0) & StateSimpleBackground, 0);
  inner->SetParent(nullptr);
}

TEST_F(ProviderRefreshTest, ARunningAnimationKeepsTheRefreshedFormUnpainted) {
  std::unique_ptr<TForm> form = MakeForm();
  ValidateRect(form->Handle(), nullptr);
  {
    TMessageCounter frames(form->Handle(), WM_NCPAINT);
    SetAnimationRunning(true);
    Refresh(form->Handle());
    SetAnimationRunning(false);
    EXPECT_EQ(frames.Count(), 0);
    EXPECT_FALSE(UpdatePending(form->Handle()));
  }
  Refresh(form->Handle());
  Pump();
  ValidateRect(form->Handle(), nullptr);
}

TEST_F(ProviderRefreshTest, AFrameWithAMaximizedChildPaintsItsFrameAndTheChildAgain) {
  MakeFrame();
  TForm* child = AddChild(L"Karta 1", {{L"Karta", 1}});
  Maximize(child);
  PumpFor(50);
  ValidateRect(child->Handle(), nullptr);
  TMessageCounter frames(Frame(), WM_NCPAINT);
  Refresh(Frame());
  EXPECT_GE(frames.Count(), 1);
  EXPECT_TRUE(UpdatePending(child->Handle()));
}

}  // namespace
}  // namespace skin_test
