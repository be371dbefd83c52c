// The skinned dialog's window procedure beyond its frame painting: the client
// offset it answers, a press the extended border window leaves to it, its
// frame painted under composition, the caption read again, the fades freed
// when it hides, the transitions kept off after a show, and the up-down
// buttons docked to their buddy.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <windowsx.h>

#include "classlib/controls/Messages.h"
#include "skin/adapters/DialogEffects.h"
#include "skin/adapters/SpinWnd.h"
#include "skin/common/Composition.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/DwmEntries.h"
#include "tests/skin/adapters/DialogFixture.h"

namespace skin_test {

namespace {

class DialogWindowTest : public DialogFixture {
 protected:
  void TearDown() override {
    skin::SetCompositionQuery(nullptr);
    for (HWND w : dialogs_)
      if (IsWindow(w)) DestroyWindow(w);
    DestroySomeWindow();
    DialogFixture::TearDown();
  }
  // A shown dialog with a modal frame and a close button, its frame painted.
  TacDialogWnd* Shown() {
    HWND wnd = RawDialog(WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE);
    dialogs_.push_back(wnd);
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    return DialogAdapter(wnd);
  }
  // A point of the cache on the screen.
  static LPARAM OnScreen(TacDialogWnd* adapter, const RECT& r) {
    RECT wr{};
    GetWindowRect(adapter->CtrlHandle, &wr);
    const POINT o = adapter->ImageOrigin(), c = BoxCentre(r);
    return MAKELPARAM(wr.left - o.x + c.x, wr.top - o.y + c.y);
  }
  std::vector<HWND> dialogs_;
};

TEST_F(DialogWindowTest, TheClientOffsetIsAnsweredWhereTheWindowSystemPutsTheClient) {
  for (const bool extended : {false, true}) {
    manager_->SetExtendedBorders(extended);
    TacDialogWnd* adapter = Shown();
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(adapter->BorderForm() != nullptr, extended);
    HWND wnd = adapter->CtrlHandle;
    RECT wr{};
    GetWindowRect(wnd, &wr);
    POINT client{0, 0};
    ClientToScreen(wnd, &client);
    const POINT o = adapter->ImageOrigin();
    const LRESULT answer = skin::SendSkinCommandToWnd(wnd, skin::scClientOffset, 0);
    EXPECT_EQ(LOWORD(answer), client.x - wr.left + o.x) << extended;
    EXPECT_EQ(HIWORD(answer), client.y - wr.top + o.y) << extended;
  }
}

// A press the border window answers for its frame goes on to the dialog's
// own procedure; a press whose code the border window leaves open is hit
// tested and presses the title button under it.
TEST_F(DialogWindowTest, APressOnTheBorderWindowsFrameIsLeftToTheDialog) {
  manager_->SetExtendedBorders(true);
  TacDialogWnd* adapter = Shown();
  ASSERT_NE(adapter, nullptr);
  ASSERT_NE(adapter->BorderForm(), nullptr);
  const RECT close = adapter->Buttons[2].Rect;
  ASSERT_GT(close.right, close.left);
  struct Case {
    WPARAM hit;
    bool pressed;
  };
  for (const Case c : {Case{kBorderWindowHit, false}, Case{static_cast<WPARAM>(-1), true}}) {
    SendMessageW(adapter->CtrlHandle, WM_NCLBUTTONDOWN, c.hit, OnScreen(adapter, close));
    EXPECT_EQ(adapter->Buttons[2].State == 2, c.pressed) << static_cast<long long>(c.hit);
    adapter->Buttons[2].State = 0;
    adapter->SetHotTitleButton(0, false);
  }
}

// Under composition a dialog whose border window is not showing is cut to
// its client, shows its border and takes the focus when its frame paints;
// without composition the border shows again and nothing else changes.
TEST_F(DialogWindowTest, UnderCompositionTheFramePaintCutsTheDialogAndFocusesIt) {
  manager_->SetExtendedBorders(true);
  for (const bool composed : {true, false}) {
    TacDialogWnd* adapter = Shown();
    ASSERT_NE(adapter, nullptr);
    ASSERT_NE(adapter->BorderForm(), nullptr);
    HWND wnd = adapter->CtrlHandle;
    HWND border = adapter->BorderForm()->BorderWindow();
    SetWindowRgn(wnd, nullptr, FALSE);  // (the border follows the change of region)
    ShowWindow(border, SW_HIDE);
    SetFocus(nullptr);
    ASSERT_FALSE(IsWindowVisible(border));
    skin::SetCompositionQuery([composed] { return composed; });
    SendMessageW(wnd, WM_NCPAINT, 1, 0);
    skin::SetCompositionQuery(nullptr);
    EXPECT_TRUE(IsWindowVisible(border)) << composed;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(wnd, region) != ERROR, composed) << composed;
    DeleteObject(region);
    EXPECT_EQ(GetFocus() == wnd, composed) << composed;
    DestroyWindow(wnd);
    DestroySomeWindow();
  }
}

TEST_F(DialogWindowTest, ThePaintedFrameReadsTheCaptionAgain) {
  TacDialogWnd* adapter = Shown();
  ASSERT_NE(adapter, nullptr);
  SetWindowTextW(adapter->CtrlHandle, L"Serwis zegarka");
  EXPECT_EQ(adapter->Caption, L"Serwis zegarka");
}

// The title buttons' fades go when the dialog is hidden from the class
// library's side, and only then.
TEST_F(DialogWindowTest, HidingFreesTheTitleButtonsFades) {
  for (const WPARAM visible : {WPARAM{1}, WPARAM{0}}) {
    TacDialogWnd* adapter = Shown();
    ASSERT_NE(adapter, nullptr);
    const RECT close = adapter->Buttons[2].Rect;
    const LPARAM at = OnScreen(adapter, close);
    SetCursorPos(GET_X_LPARAM(at), GET_Y_LPARAM(at));
    ASSERT_EQ(SendMessageW(adapter->CtrlHandle, WM_NCHITTEST, 0, at), kHitClose);
    ASSERT_NE(adapter->Effects->Fades[2].Animation, nullptr);
    SendMessageW(adapter->CtrlHandle, classlib::CM_VISIBLECHANGED, visible, 0);
    EXPECT_EQ(adapter->Effects->Fades[2].Animation != nullptr, visible == 1) << visible;
    DestroyWindow(adapter->CtrlHandle);
    DestroySomeWindow();
  }
}

// Under composition the system's show and hide transitions of a skinned
// dialog are off when it is made and stay off after it shows.
TEST_F(DialogWindowTest, TheTransitionsStayOffAfterTheDialogShows) {
  HMODULE fake = LoadLibraryW(L"fake_dwmapi.dll");
  ASSERT_NE(fake, nullptr);
  using TCount = int(WINAPI*)(HWND);
  using TClear = void(WINAPI*)();
  const auto count = reinterpret_cast<TCount>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeDwmTransitionsOffCount")));
  const auto clear = reinterpret_cast<TClear>(reinterpret_cast<void*>(GetProcAddress(fake, "FakeDwmClear")));
  skin::SetDwmModuleName("fake_dwmapi.dll");
  skin::SetCompositionQuery([] { return true; });
  HWND wnd = RawDialog(WS_SYSMENU | DS_MODALFRAME);
  dialogs_.push_back(wnd);
  ASSERT_NE(DialogAdapter(wnd), nullptr);
  EXPECT_GE(count(wnd), 1);
  clear();
  ShowWindow(wnd, SW_SHOWNORMAL);
  EXPECT_GE(count(wnd), 1);
  skin::SetCompositionQuery(nullptr);
  skin::SetDwmModuleName("DWMAPI.DLL");
  FreeLibrary(fake);
}

// An up-down docked to an edit in a dialog lies over the edit's frame: its
// buttons start two pixels in, leaving that frame to the edit.
TEST_F(DialogWindowTest, AnUpDownsButtonsStartAfterItsBuddysFrame) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  HWND wnd = RawDialog(WS_SYSMENU | DS_MODALFRAME);
  dialogs_.push_back(wnd);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"5", WS_CHILD | WS_VISIBLE, 20, 20, 80, 24, wnd, nullptr,
                              nullptr, nullptr);
  HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 0,
                              0, 0, wnd, nullptr, nullptr, nullptr);
  SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  ShowWindow(wnd, SW_SHOWNORMAL);
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  auto* adapter = dynamic_cast<TacSpinWnd*>(GetAdapter(spin));
  ASSERT_NE(adapter, nullptr);
  RECT r{};
  GetWindowRect(spin, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  MemoryDC printed(w, h);
  const RECT all{0, 0, w, h};
  FillRect(printed.Handle(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SendMessageW(spin, WM_PRINT, reinterpret_cast<WPARAM>(printed.Handle()), PRF_CLIENT);
  for (const int x : {0, 1}) EXPECT_EQ(GetPixel(printed.Handle(), x, h / 4), RGB(0, 0, 0)) << x;
  EXPECT_NE(GetPixel(printed.Handle(), 2, h / 4), RGB(0, 0, 0));
}

}  // namespace
}  // namespace skin_test
