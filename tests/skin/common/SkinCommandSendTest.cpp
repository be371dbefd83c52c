/*
 * Tests for sending a skin command to one control or window, broadcasting it to controls and
 * forms, and refusing what a message from another thread may not do. Each test works on the
 * fixture's form and manager. CommandCounter wraps a control's window procedure to count one code
 * and puts the old procedure back when it goes out of scope. The lambdas given to
 * RunBesideMessageLoop stand for a sender on another thread, and their results are checked after
 * it returns.
 */
#ifdef _WIN32
// Sending and broadcasting the skin command message, and what a message
// from elsewhere may not do.
#include <cstdint>
#include <vector>

#include "SkinStateFixture.h"
#include "classlib/controls/Panel.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sGauge.h"
#include "skin/controls/sStandardControls.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

using SkinCommandSendTest = SkinStateFixture;

// Counts the skin commands of one code that reach a control's procedure.
struct CommandCounter {
  // old_ is kept so that counting never swallows a message: every message still reaches the
  // previous procedure after the check.
  CommandCounter(TControl* control, std::uint16_t code) : control_(control), code_(code), old_(control->WindowProc()) {
    control->SetWindowProc([this](TMessage& m) {
      if (m.Msg == SkinCommandMessage && SkinCommandCode(m.WParam) == code_) ++count;
      old_(m);
    });
  }
  // Counters on one control must end in the reverse order of their creation, as locals do, or an
  // older procedure would be put back over a newer one.
  ~CommandCounter() { control_->SetWindowProc(old_); }
  TControl* control_;
  std::uint16_t code_;
  TWndMethod old_;
  int count = 0;
};

TEST_F(SkinCommandSendTest, AControlWithoutAWindowIsNotAskedAndGetsNone) {
  std::unique_ptr<TsEdit> edit(New<TsEdit>(nullptr));
  // The edit has no parent and so no window; the send answers 0 without creating a handle, which
  // the next line checks.
  EXPECT_EQ(SendSkinCommand(edit.get(), scIsSkinned, 0), 0);
  EXPECT_FALSE(edit->HandleAllocated());
  // A graphic control is asked through its procedure.
  TsGauge* gauge = Add<TsGauge>(nullptr);
  // A graphic control has no handle, yet it answers 1 through its WindowProc.
  EXPECT_EQ(SendSkinCommand(gauge, scIsSkinned, 0), 1);
  EXPECT_EQ(SendSkinCommand(nullptr, scIsSkinned, 0), 0);
}

TEST_F(SkinCommandSendTest, BoolCommandIsTrueOnlyForExactlyOne) {
  TsPanel* panel = Add<TsPanel>(nullptr);
  LRESULT answer = 0;
  const TWndMethod old = panel->WindowProc();
  panel->SetWindowProc([&](TMessage& m) {
    if (m.Msg == SkinCommandMessage) m.Result = answer;
    else old(m);
  });
  // 0x100000001 has low 32 bits equal to 1; expecting false for it shows the whole LRESULT is
  // compared, not its low half.
  for (const LRESULT value : {LRESULT(1), LRESULT(2), LRESULT(-1), LRESULT(0), LRESULT(0x100000001)}) {
    answer = value;
    // Only exactly 1 is true; 2, -1, 0 and the wide value are all false.
    EXPECT_EQ(SendBoolSkinCommand(panel->Handle(), scIsSkinned), value == 1) << value;
  }
  panel->SetWindowProc(old);
}

TEST_F(SkinCommandSendTest, BroadcastPassesOverAnUnskinnedPanelToTheEditInIt) {
  TPanel* plain = Add<TPanel>(nullptr, 10, 10, 200, 100);
  TsEdit* edit = Add<TsEdit>(plain);
  // Giving the edit a handle brings its parent's with it, and the assert checks that.
  edit->HandleNeeded();
  ASSERT_TRUE(plain->HandleAllocated());
  CommandCounter atPanel(plain, scSetUpdating);
  CommandCounter atEdit(edit, scSetUpdating);
  BroadcastToControls(form_.get(), SkinCommand(scSetUpdating, 0, 1));
  // The unskinned panel is not sent the command at all, yet the edit inside it gets it exactly
  // once.
  EXPECT_EQ(atPanel.count, 0);
  EXPECT_EQ(atEdit.count, 1);
  // The edit did more than receive the command: its own updating flag is now set.
  EXPECT_TRUE(edit->SkinData()->OwnUpdating());
}

TEST_F(SkinCommandSendTest, EveryFormIsServedOnceAlsoWhenItIsASkinnedForm) {
  std::unique_ptr<TForm> second(New<TForm>(Application));
  second->HandleNeeded();
  // The second form is both an application form and a registered skinned form; a count of 1 below
  // shows it is not served twice.
  AddSkinnedForm(second.get());
  CommandCounter atFirst(form_.get(), scBGChanged);
  CommandCounter atSecond(second.get(), scBGChanged);
  BroadcastToForms(SkinCommand(scBGChanged));
  EXPECT_EQ(atFirst.count, 1);
  EXPECT_EQ(atSecond.count, 1);
  RemoveSkinnedForm(second.get());
  BroadcastToForms(SkinCommand(scBGChanged));
  // Once unregistered it is still served as a plain form, so its count goes from 1 to 2.
  EXPECT_EQ(atSecond.count, 2);
}

TEST_F(SkinCommandSendTest, AnotherThreadsPointerCodesChangeNothing) {
  TsEdit* edit = Add<TsEdit>(nullptr);
  edit->SkinData()->SetSkinSection(L"EDIT");
  const HWND wnd = edit->Handle();
  const int index = edit->SkinData()->SkinIndex;
  ASSERT_GE(index, 0);
  std::vector<LRESULT> answers;
  LRESULT skinnedAnswer = 0;
  RunBesideMessageLoop([&] {
    // Each of the 9 codes goes with each of the 2 bogus lParams, 18 sends in all, with the code in
    // the high word of wParam.
    for (const LPARAM bogus : {LPARAM(0x10), LPARAM(0x7FFF00001234)})
      for (const WPARAM code : {4, 15, 24, 25, 26, 34, 35, 37, 60})
        answers.push_back(SendMessageW(wnd, SkinCommandMessage, code << 16, bogus));
    // A code sent with lParam 0 is still answered from the other thread.
    skinnedAnswer = SendMessageW(wnd, SkinCommandMessage, WPARAM(scIsSkinned) << 16, 0);
  });
  for (const LRESULT answer : answers) EXPECT_EQ(answer, 0);
  // Codes without pointers still answer.
  EXPECT_EQ(skinnedAnswer, 1);
  EXPECT_EQ(edit->SkinData()->SkinSection(), L"EDIT");
  EXPECT_EQ(edit->SkinData()->SkinIndex, index);
}

TEST_F(SkinCommandSendTest, OwnSendsInsideAForeignCopyDataMessageStillWork) {
  TsEdit* edit = Add<TsEdit>(nullptr);
  edit->SkinData()->SetSkinSection(L"EDIT");
  edit->HandleNeeded();
  // -7 is a marker: if the index still read -7 afterwards, the reply would never have been
  // written.
  std::int32_t index = -7;
  LRESULT data = 0;
  const TWndMethod old = form_->WindowProc();
  // The handler runs while another thread's WM_COPYDATA is being served; the sends inside it come
  // from this thread and pass pointers to this thread's locals.
  form_->SetWindowProc([&](TMessage& m) {
    if (m.Msg == WM_COPYDATA) {
      SendSkinCommandToWnd(edit->Handle(), scGetSkinIndex, reinterpret_cast<LPARAM>(&index));
      data = SendSkinCommand(edit, scGetSkinData, 0);
      m.Result = 1;
    } else {
      old(m);
    }
  });
  const HWND wnd = form_->Handle();
  RunBesideMessageLoop([&] {
    char text[] = "x";
    COPYDATASTRUCT copy{7, sizeof text, text};
    SendMessageW(wnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
  });
  form_->SetWindowProc(old);
  EXPECT_EQ(index, edit->SkinData()->SkinIndex);
  // scGetSkinData answers with the address of the control's TsCommonData.
  EXPECT_EQ(data, reinterpret_cast<LRESULT>(edit->SkinData()));
}

TEST_F(SkinCommandSendTest, PointersAbove4GBSurviveTheRoundTrip) {
  TsEdit* edit = Add<TsEdit>(nullptr);
  edit->SkinData()->SetSkinSection(L"EDIT");
  void* high = nullptr;
  // Probes for a page from 0x200000000 up to 0x800000000 in steps of 0x10000000 (256 MB), taking
  // the first address VirtualAlloc grants.
  for (std::uintptr_t at = 0x200000000; !high && at < 0x800000000; at += 0x10000000)
    high = VirtualAlloc(reinterpret_cast<void*>(at), 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  ASSERT_NE(high, nullptr);
  // The address must be above 0xFFFFFFFF, so a pointer cut to 32 bits would point elsewhere and
  // the checks below would fail.
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(high), 0xFFFFFFFFu);
  auto* index = static_cast<std::int32_t*>(high);
  *index = -7;
  EXPECT_EQ(SendSkinCommandToWnd(edit->Handle(), scGetSkinIndex, reinterpret_cast<LPARAM>(index)), 0);
  EXPECT_EQ(*index, edit->SkinData()->SkinIndex);
  // A second record is built in the same page, 64 bytes in, and sent through the control rather
  // than its window.
  auto* info = new (static_cast<char*>(high) + 64) TacBGInfo;
  PerformSkinCommand(edit, scGetBGInfo, reinterpret_cast<LPARAM>(info));
  EXPECT_EQ(info->Kind, bgColor);
  // With size 0, MEM_RELEASE frees the whole reservation made above.
  VirtualFree(high, 0, MEM_RELEASE);
}

TEST_F(SkinCommandSendTest, WindowsOfAnotherProcessAreNotAsked) {
  const HWND desktop = GetDesktopWindow();
  DWORD process = 0;
  GetWindowThreadProcessId(desktop, &process);
  // The desktop window belongs to another process; the sends to it below must answer 0 and false
  // without asking it.
  ASSERT_NE(process, GetCurrentProcessId());
  EXPECT_EQ(SendSkinCommandToWnd(desktop, scIsSkinned, 0), 0);
  EXPECT_FALSE(SendBoolSkinCommand(desktop, scIsSkinned));
}

TEST_F(SkinCommandSendTest, EndOfUpdateGoesToShowingChildrenUnlessAnAnimationRuns) {
  TsPanel* panel = Add<TsPanel>(nullptr, 0, 0, 200, 100);
  TsEdit* shown = Add<TsEdit>(panel);
  TsEdit* hidden = Add<TsEdit>(panel, 10, 50);
  hidden->Hide();
  form_->Show();
  CommandCounter atShown(shown, scEndUpdate);
  CommandCounter atHidden(hidden, scEndUpdate);
  // The flag is cleared again before the checks, so that the later sends are counted.
  SetAnimationRunning(true);
  SendEndUpdateToChildren(panel);
  SetAnimationRunning(false);
  EXPECT_EQ(atShown.count, 0);
  SendEndUpdateToChildren(panel);
  EXPECT_EQ(atShown.count, 1);
  EXPECT_EQ(atHidden.count, 0);
  // By window: every child window, hidden or not, and only children.
  CommandCounter atPanel(panel, scEndUpdate);
  // Going by window reaches every child window, the hidden edit too, so the counts become 2 and 1.
  SendEndUpdateToChildWnds(panel->Handle());
  EXPECT_EQ(atShown.count, 2);
  EXPECT_EQ(atHidden.count, 1);
  // Only direct children of the form: the panel gets it, the edits inside it do not, and the shown
  // edit stays at 2.
  SendToChildWindows(form_->Handle(), SkinCommand(scEndUpdate));
  EXPECT_EQ(atPanel.count, 1);
  EXPECT_EQ(atShown.count, 2);
}

TEST_F(SkinCommandSendTest, FocusAndHoverMakeAControlHot) {
  TsEdit* edit = Add<TsEdit>(nullptr);
  edit->SetTabStop(true);
  form_->Show();
  // The form shows with the keyboard on its first stop, the edit: the test
  // starts with it on no window (given to the form, it would go on to the edit).
  ::SetFocus(nullptr);
  TsCommonData& data = *edit->SkinData();
  EXPECT_FALSE(data.IsHot());
  // Mouse entry alone sets FMouseAbove and makes the edit hot; leaving clears it.
  edit->Perform(CM_MOUSEENTER);
  EXPECT_TRUE(data.FMouseAbove);
  EXPECT_TRUE(data.IsHot());
  edit->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(data.IsHot());
  edit->Perform(WM_SETFOCUS);
  EXPECT_TRUE(data.FFocused);
  EXPECT_TRUE(data.IsHot());
  edit->Perform(WM_KILLFOCUS);
  EXPECT_FALSE(data.FFocused);
  // A panel never shows a hot state, also with the mouse above it.
  TsPanel* panel = Add<TsPanel>(nullptr, 0, 100, 100, 50);
  // A panel stays not hot even with FMouseAbove set by the same message.
  panel->Perform(CM_MOUSEENTER);
  EXPECT_FALSE(panel->SkinData()->IsHot());
  // Disabled: not hot.
  edit->Perform(CM_MOUSEENTER);
  // The mouse is above again, but disabling the edit is enough to clear its hot state.
  edit->SetEnabled(false);
  EXPECT_FALSE(data.IsHot());
}

}  // namespace skin_test
#endif
