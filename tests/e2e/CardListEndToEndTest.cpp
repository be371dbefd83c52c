#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/ProgramProcess.h"

namespace {

namespace fs = std::filesystem;
using e2e::ProgramFolder;
using e2e::ProgramProcess;
using e2e::ChildrenOfClass;

std::wstring ComboItem(HWND combo, int index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return L"<none>";
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// The program started from its own folder lists the card folders of its
// "Karty\" folder and loads the card picked in the list.
TEST(CardListEndToEnd, ListsTheCardsBesideTheProgramAndLoadsOne) {
  ProgramFolder folder;
  const fs::path cards = fs::path(folder.Path()) / L"Karty";
  fs::create_directories(cards / L"Żaba");
  fs::create_directories(cards / L"Alfa");
  std::ofstream(cards / L"Alfa" / L"Dane.ini", std::ios::binary) << "[Ogolne]\r\nProducent=Omega\r\n";
  std::ofstream(cards / L"plik.txt", std::ios::binary) << "nie karta";

  ProgramProcess program(folder.ExePath());
  ASSERT_TRUE(program.Started());
  HWND window = program.WaitForWindow(20000);
  ASSERT_NE(window, nullptr);
  const std::vector<HWND> combos = ChildrenOfClass(window, L"combobox");
  ASSERT_EQ(combos.size(), 1u);
  HWND combo = combos[0];
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(ComboItem(combo, 0), L"Alfa");
  EXPECT_EQ(ComboItem(combo, 1), L"Żaba");

  // Picking the card as the list tells its window.
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  // Edits of another process answer WM_GETTEXT, not GetWindowText.
  std::vector<std::wstring> texts;
  for (HWND edit : ChildrenOfClass(window, L"edit")) {
    wchar_t text[256] = {};
    SendMessageW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    texts.push_back(text);
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Alfa"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Omega"), texts.end());
  EXPECT_TRUE(fs::is_directory(cards / L"Alfa" / L"Galeria"));
  EXPECT_TRUE(fs::exists(cards / L"Alfa" / L"Notatki.txt"));

  DWORD exitCode = 1;
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.WaitForExit(10000, &exitCode));
  EXPECT_EQ(exitCode, 0u);
}

std::wstring Text(HWND window) {
  wchar_t text[256] = {};
  SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

HWND ButtonCaptioned(HWND window, const std::wstring& caption) {
  for (HWND button : ChildrenOfClass(window, L"tsbitbtn"))
    if (Text(button) == caption) return button;
  return nullptr;
}

void Press(HWND button) {
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

// "Nowa karta", the arrow key in the open list (a card loads), a click
// outside the list, Escape, then "Galeria": the gallery opened is the
// card's own, no folder is made from an empty name, and the next start
// lists only the one card.
TEST(CardListEndToEnd, ClosingTheListAfterTheArrowKeyLeavesNoPhantomCard) {
  ProgramFolder folder;
  const fs::path cards = fs::path(folder.Path()) / L"Karty";
  fs::create_directories(cards / L"Alfa");
  const fs::path log = fs::path(folder.Path()) / L"shell.log";
  SetEnvironmentVariableW(L"TESSARILO_SHELL_LOG", log.wstring().c_str());
  {
    ProgramProcess program(folder.ExePath());
    ASSERT_TRUE(program.Started());
    HWND window = program.WaitForWindow(20000);
    ASSERT_NE(window, nullptr);
    HWND combo = ChildrenOfClass(window, L"combobox").at(0);
    HWND newCard = ButtonCaptioned(window, L"Nowa karta");
    ASSERT_NE(newCard, nullptr);
    Press(newCard);
    // The editor's buttons have windows once the editor is shown.
    HWND gallery = ButtonCaptioned(window, L"Galeria");
    ASSERT_NE(gallery, nullptr);
    // The list opened, the arrow key picks the first card, which loads.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_TRUE(IsWindowEnabled(gallery));
    // A click outside goes to the list window, which holds the mouse: it
    // falls back to the selection the list opened with. Escape closes it.
    struct Search {
      DWORD process;
      HWND list = nullptr;
    } search{program.Id()};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          wchar_t name[64] = {};
          GetClassNameW(w, name, 64);
          if (owner == s->process && std::wstring(name).find(L"ComboLBox") != std::wstring::npos) s->list = w;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(search.list, nullptr);
    SendMessageW(search.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
    SendMessageW(combo, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    Press(gallery);
    EXPECT_FALSE(fs::exists(cards / L"Galeria"));
    std::ifstream in(log, std::ios::binary);
    const std::string opened((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(opened.find("Karty\\\\Galeria"), std::string::npos) << opened;
    EXPECT_EQ(opened.find("Karty\\Galeria"), std::string::npos) << opened;
    EXPECT_NE(opened.find("Karty\\Alfa\\Galeria\r\n"), std::string::npos) << opened;
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitForExit(10000));
  }
  SetEnvironmentVariableW(L"TESSARILO_SHELL_LOG", nullptr);
  ProgramProcess again(folder.ExePath());
  HWND window = again.WaitForWindow(20000);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendMessageW(ChildrenOfClass(window, L"combobox").at(0), CB_GETCOUNT, 0, 0), 1);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(again.WaitForExit(10000));
}

}  // namespace
