// The skinned dialog's own system menu: which items it shows and enables
// for each kind of frame and window state, and the keys that choose Close
// in the open menu.
#include "skin/adapters/DialogSystemMenu.h"
#include "skin/core/SkinTexts.h"
#include "tests/skin/adapters/DialogFixture.h"
#include "tests/support/WhenReady.h"

namespace skin_test {

namespace {

// The system commands the dialog's window procedure receives.
std::vector<WPARAM> sysCommands;
WNDPROC dialogNext = nullptr;
LRESULT CALLBACK SysCommandRecorder(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYSCOMMAND) sysCommands.push_back(wParam & 0xFFF0);
  return CallWindowProcW(dialogNext, wnd, msg, wParam, lParam);
}

void Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof(in));
}

// The keys pressed in the open menu, in order (a modifier stays down until
// the keys after it are up).
void PressMenuKeys(const std::vector<WORD>& keys) {
  if (keys.size() == 2 && keys[0] == VK_MENU) {
    Key(VK_MENU, false);
    Key(keys[1], false);
    Key(keys[1], true);
    Key(VK_MENU, true);
  } else {
    for (WORD vk : keys) {
      Key(vk, false);
      Key(vk, true);
    }
  }
}

bool MenuOpen() {
  const HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu);
}

class DialogSystemMenuTest : public DialogFixture {
 protected:
  void TearDown() override {
    if (wnd_ && IsWindow(wnd_)) DestroyWindow(wnd_);
    DestroySomeWindow();
    DialogFixture::TearDown();
  }
  TacDialogWnd* Make(DWORD style, bool caption = true) {
    wnd_ = caption ? RawDialog(style | WS_VISIBLE)
                   : CreateWindowExW(0, MAKEINTATOM(32770), L"Okno", WS_POPUP | WS_VISIBLE | style, 60, 60, 300, 200,
                                     nullptr, nullptr, nullptr, nullptr);
    RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    return DialogAdapter(wnd_);
  }
  HWND wnd_ = nullptr;
};

TEST_F(DialogSystemMenuTest, ItemsAreShownAndEnabledByTheFrameAndTheState) {
  constexpr DWORD kSizable = WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // Visible and enabled, in menu order: restore, move, size, minimize,
  // maximize, close.
  struct Case {
    const char* what;
    DWORD style;
    bool caption;
    int show;
    const char* visible;
    const char* enabled;
  };
  const Case cases[] = {
      {"modal frame", WS_SYSMENU | DS_MODALFRAME, true, SW_SHOWNORMAL, "010001", "011001"},
      {"sizable", WS_SYSMENU | kSizable, true, SW_SHOWNORMAL, "111111", "011111"},
      {"sizable, maximized", WS_SYSMENU | kSizable, true, SW_MAXIMIZE, "111111", "101101"},
      {"sizable, minimized", WS_SYSMENU | kSizable, true, SW_MINIMIZE, "111111", "110011"},
      {"sizable, no system menu", kSizable, true, SW_SHOWNORMAL, "011110", "011111"},
      {"pop-up without caption", WS_SYSMENU | WS_BORDER, false, SW_SHOWNORMAL, "010001", "011001"},
  };
  for (const Case& c : cases) {
    TacDialogWnd* adapter = Make(c.style, c.caption);
    ASSERT_NE(adapter, nullptr) << c.what;
    ShowWindow(wnd_, c.show);
    TacSystemMenu* menu = adapter->SysMenu.get();
    menu->UpdateItems();
    const classlib::TMenuItem* items[] = {menu->miRestore,  menu->miMove,     menu->miSize,
                                          menu->miMinimize, menu->miMaximize, menu->miClose};
    std::string visible, enabled;
    for (const classlib::TMenuItem* item : items) {
      visible += item->Visible() ? '1' : '0';
      enabled += item->Enabled() ? '1' : '0';
    }
    EXPECT_EQ(visible, c.visible) << c.what;
    EXPECT_EQ(enabled, c.enabled) << c.what;
    DestroyWindow(wnd_);
    DestroySomeWindow();
  }
}

// The captions are the library's texts, which a translation replaces, as
// on the forms' skinned system menu.
TEST_F(DialogSystemMenuTest, CaptionsAreTheLibrarysTranslatableTexts) {
  skin::SetSkinText(skin::SkinTextId::Restore, L"Przywróć");
  skin::SetSkinText(skin::SkinTextId::Close, L"Zamknij");
  TacDialogWnd* adapter = Make(WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  ASSERT_NE(adapter, nullptr);
  const TacSystemMenu* menu = adapter->SysMenu.get();
  EXPECT_EQ(menu->miRestore->Caption(), L"Przywróć");
  EXPECT_EQ(menu->miMove->Caption(), L"Move");  // not translated
  EXPECT_EQ(menu->miClose->Caption(), L"Zamknij");
  skin::SetSkinText(skin::SkinTextId::Restore, L"");
  skin::SetSkinText(skin::SkinTextId::Close, L"");
}

// Close chosen in the open menu reaches the dialog as the system command;
// so does Alt+F4 pressed while the menu is open.
TEST_F(DialogSystemMenuTest, CloseChosenInTheOpenMenuOrAltF4ClosesTheDialog) {
  struct Case {
    const char* what;
    std::vector<WORD> keys;
  };
  const Case cases[] = {{"up to Close, Enter", {VK_UP, VK_RETURN}}, {"Alt+F4", {VK_MENU, VK_F4}}};
  for (const Case& c : cases) {
    TacDialogWnd* adapter = Make(WS_SYSMENU | DS_MODALFRAME);
    ASSERT_NE(adapter, nullptr) << c.what;
    dialogNext = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SysCommandRecorder)));
    sysCommands.clear();
    bool pressedInMenu = false;
    RECT wr{};
    GetWindowRect(wnd_, &wr);
    {
      // Both steps end with the case: a timer left running would end the
      // menu a later test opens.
      test_support::TWhenReady press(MenuOpen, [&] {
        pressedInMenu = MenuOpen();
        PressMenuKeys(c.keys);
      });
      test_support::TWhenReady neverLeftOpen([] { return false; }, [] { EndMenu(); });
      adapter->ShowSystemMenu(wr.left + 10, wr.top + 30);
    }
    Pump();
    EXPECT_TRUE(pressedInMenu) << c.what;
    EXPECT_NE(std::find(sysCommands.begin(), sysCommands.end(), SC_CLOSE), sysCommands.end()) << c.what;
    SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogNext));
    DestroyWindow(wnd_);
    DestroySomeWindow();
  }
}

// The menu's item ids come from the class library's pool and may equal the
// dialog's own command ids (IDOK, IDCANCEL, a control's): a command the
// dialog gets with such an id, as a program sends it, stays the dialog's.
TEST_F(DialogSystemMenuTest, ACommandWithTheIdOfAnItemIsTheDialogsOwn) {
  TacDialogWnd* adapter = Make(WS_SYSMENU | DS_MODALFRAME);
  ASSERT_NE(adapter, nullptr);
  dialogNext = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SysCommandRecorder)));
  sysCommands.clear();
  SendMessageW(wnd_, WM_COMMAND, adapter->SysMenu->miClose->Command(), 0);
  Pump();
  EXPECT_TRUE(sysCommands.empty());
  EXPECT_TRUE(IsWindowVisible(wnd_));
  SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogNext));
}

}  // namespace
}  // namespace skin_test
