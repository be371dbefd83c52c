/*
 * Exercises the skin provider's system menu on forms built by SkinnedFormFixture. It checks which
 * standard items and caption buttons are shown and enabled for each border style and window state,
 * and how items take their captions, shortcuts and command codes from the window's own system
 * menu, falling back to the skin's text table. It also checks the skin submenu, filled from the
 * provider's manager's skin folder, which loads the skin that is picked. A menu runs a modal loop,
 * so work inside it is queued with InNextMenu or a thread timer that then ends the menu. The
 * fixture adds main_ for the application's main form.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/core/Utf8.h"
#include "skin/core/SkinTexts.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {
namespace {

using namespace classlib;

class SkinSystemMenuTest : public SkinnedFormFixture {
 protected:
  // main_ is dropped before the base TearDown, which resets the fixture's manager, so the main
  // form is destroyed while that manager still exists.
  void TearDown() override {
    main_.reset();
    SkinnedFormFixture::TearDown();
  }
  // Searches only the top-level items of the provider's system menu by Name and returns the first
  // match; sub-items are not searched, and null comes back when no item matches.
  TMenuItem* Item(const wchar_t* name) const {
    skin::TsSystemMenu* menu = provider_->SystemMenu();
    for (int i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Name() == name) return menu->Items()->Items(i);
    return nullptr;
  }
  // The program's main form (the application's first), shown.
  void MakeMainForm(TFormBorderStyle style, TBorderIcons icons) {
    TForm* form = nullptr;
    // CreateForm makes a form the application's main form only if it is the first one; the assert
    // after it catches a case where an earlier form still holds the role.
    Application->CreateForm(form);
    main_.reset(form);
    ASSERT_EQ(Application->MainForm(), form);
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    form->SetBounds(100, 100, 400, 300);
    // The provider is attached before Show, so the form is skinned from its first showing.
    provider_ = New<skin::TsSkinProvider>(form);
    form->Show();
    Pump();
  }
  std::unique_ptr<TForm> main_;
};

// Visibility and enablement of the standard items and caption buttons.
TEST_F(SkinSystemMenuTest, PredicatesFollowTheFormsBorderAndState) {
  // The nine flags are filled by position from each case's initializer, in the order declared
  // here.
  struct Expect {
    bool visibleMin, visibleMax, enabledMin, enabledMax, enabledRestore, restoreShown, sizeShown, sizeEnabled,
        moveEnabled;
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    Expect expect;
  };
  // A system menu and minimize but no maximize, the border icons of the "main window" and both
  // iconic cases.
  const TBorderIcons mainIcons{biSystemMenu, biMinimize};
  // Example row: "about window" has only biSystemMenu, so minimize and maximize are hidden and
  // disabled, while the restore, size and move items are still shown; size stays disabled because
  // the border is bsSingle.
  const Case cases[] = {
      {"main window", [&] { MakeMainForm(bsSingle, mainIcons); },
       {true, false, true, false, false, true, true, false, true}},
      {"about window",
       [&] {
         MakeForm(bsSingle);
         form_->SetBorderIcons(TBorderIcons{biSystemMenu});
       },
       {false, false, false, false, false, true, true, false, true}},
      {"dialog border", [&] { MakeForm(bsDialog); }, {false, false, true, false, false, false, false, true, true}},
      {"maximized sizable form",
       [&] {
         MakeForm(bsSizeable);
         form_->SetWindowState(wsMaximized);
         Pump();
       },
       {true, true, true, true, true, true, true, true, false}},
      {"iconic main form",
       [&] {
         MakeMainForm(bsSingle, mainIcons);
         main_->SetWindowState(wsMinimized);
         Pump();
       },
       {true, true, true, false, true, true, true, false, true}},
      {"iconic secondary form",
       [&] {
         MakeForm(bsSingle);
         form_->SetBorderIcons(mainIcons);
         form_->SetWindowState(wsMinimized);
         Pump();
       },
       {true, true, false, false, true, true, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both forms are destroyed before each case, so a case starts with no form of an earlier case
    // alive.
    main_.reset();
    form_.reset();
    c.make();
    skin::TsSystemMenu* menu = provider_->SystemMenu();
    ASSERT_NE(menu, nullptr);
    // The predicates are recomputed from the form's current state before they are read.
    menu->UpdateItems(false);
    EXPECT_TRUE(menu->VisibleClose());
    EXPECT_EQ(menu->VisibleMin(), c.expect.visibleMin);
    EXPECT_EQ(menu->VisibleMax(), c.expect.visibleMax);
    EXPECT_EQ(menu->EnabledMin(), c.expect.enabledMin);
    EXPECT_EQ(menu->EnabledMax(), c.expect.enabledMax);
    EXPECT_EQ(menu->EnabledRestore(), c.expect.enabledRestore);
    // Only acIR is checked for null; the lines below dereference the other lookups directly.
    ASSERT_NE(Item(L"acIR"), nullptr);
    EXPECT_EQ(Item(L"acIR")->Visible(), c.expect.restoreShown);
    EXPECT_EQ(Item(L"acIS")->Visible(), c.expect.sizeShown);
    EXPECT_EQ(Item(L"acIS")->Enabled(), c.expect.sizeEnabled);
    EXPECT_EQ(Item(L"acIM")->Enabled(), c.expect.moveEnabled);
    // The acIN item's visibility must match the minimize button's, so the table needs no column of
    // its own for it.
    EXPECT_EQ(Item(L"acIN")->Visible(), c.expect.visibleMin);
    EXPECT_TRUE(Item(L"acIC")->Enabled());
  }
}

TEST_F(SkinSystemMenuTest, ItemsTakeTheWindowsOwnTextsAndCommands) {
  MakeForm(bsSizeable);
  // With FALSE, GetSystemMenu returns the window's own menu, so the item appended below lands in
  // the menu the provider reads.
  HMENU system = GetSystemMenu(Wnd(), FALSE);
  ASSERT_NE(system, nullptr);
  // 0x120 is a command of the program's own; the text after the TAB names its shortcut.
  AppendMenuW(system, MF_STRING, 0x120, L"Zawsze na wierzchu\tCtrl+T");
  provider_->SystemMenu()->UpdateItems(true);
  // Reads an entry's text by command and cuts it at the first TAB, e.g. "Zawsze na
  // wierzchu\tCtrl+T" gives "Zawsze na wierzchu". The buffer is zero-filled and at most 255
  // characters are copied, so it stays terminated.
  auto text = [&](UINT command) {
    wchar_t buffer[256] = {};
    GetMenuStringW(system, command, buffer, 255, MF_BYCOMMAND);
    std::wstring s = buffer;
    return s.substr(0, s.find(L'\t'));
  };
  const struct {
    const wchar_t* name;
    UINT command;
  } standard[] = {{L"acIR", SC_RESTORE}, {L"acIM", SC_MOVE},     {L"acIS", SC_SIZE},
                  {L"acIN", SC_MINIMIZE}, {L"acIX", SC_MAXIMIZE}, {L"acIC", SC_CLOSE}};
  for (const auto& s : standard) {
    TMenuItem* item = Item(s.name);
    ASSERT_NE(item, nullptr) << WideToUtf8(s.name);
    EXPECT_EQ(item->Caption(), text(s.command));
    // Each standard item keeps its system command in Tag, which is how a click knows which command
    // to send.
    EXPECT_EQ(item->Tag(), static_cast<intptr_t>(s.command));
  }
  EXPECT_EQ(Item(L"acIC")->ShortCut(), TextToShortCut(L"Alt+F4"));
  // Only the appended 0x120 entry counts as an extra item; the six standard ones do not.
  EXPECT_EQ(provider_->SystemMenu()->ExtraItemsCount(), 1);

  // Clicks reach the form as system commands: standard ones sent, the
  // program's own posted.
  std::vector<WPARAM> commands;
  TWndMethod previous = form_->WindowProc();
  // The wrapper records every WM_SYSCOMMAND and passes every other message to the form's previous
  // procedure. The mask clears the four low bits of wParam, which the system uses internally.
  form_->SetWindowProc([&, previous](TMessage& m) {
    if (m.Msg == WM_SYSCOMMAND) {
      commands.push_back(m.WParam & 0xFFF0);
      return;
    }
    previous(m);
  });
  // A standard item's click is sent, so the command is recorded before Click returns.
  Item(L"acIX")->Click();
  EXPECT_EQ(commands, std::vector<WPARAM>{SC_MAXIMIZE});
  TMenuItem* own = nullptr;
  // The program's item is found by its Tag, the command it was copied from.
  for (int i = 0; i < provider_->SystemMenu()->Items()->Count(); ++i)
    if (provider_->SystemMenu()->Items()->Items(i)->Tag() == 0x120) own = provider_->SystemMenu()->Items()->Items(i);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Caption(), L"Zawsze na wierzchu");
  EXPECT_EQ(own->ShortCut(), TextToShortCut(L"Ctrl+T"));
  own->Click();
  EXPECT_EQ(commands.size(), 1u);  // posted, not sent
  Pump();
  EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MAXIMIZE, 0x120}));
  // The previous procedure is put back before the test ends, since the wrapper refers to the local
  // commands vector and the form outlives this scope until TearDown.
  form_->SetWindowProc(previous);
}

// Where the window's system menu lacks an entry, the item takes the
// library's text, which a string table in the program translates.
TEST_F(SkinSystemMenuTest, MissingEntriesTakeTheLibrarysTextsFromTheStringTable) {
  // The expectations show that the string table gives Restore a text of its own and leaves Move at
  // the library default.
  skin::LoadSkinTexts();
  EXPECT_EQ(skin::SkinText(skin::SkinTextId::Restore), L"Przywroc");
  EXPECT_EQ(skin::SkinText(skin::SkinTextId::Move), L"Move");  // not translated
  MakeForm(bsSizeable);
  HMENU system = GetSystemMenu(Wnd(), FALSE);
  ASSERT_NE(system, nullptr);
  // Deleting these three entries makes their items take the library's texts instead of the
  // window's.
  DeleteMenu(system, SC_RESTORE, MF_BYCOMMAND);
  DeleteMenu(system, SC_MOVE, MF_BYCOMMAND);
  DeleteMenu(system, SC_CLOSE, MF_BYCOMMAND);
  provider_->SystemMenu()->UpdateItems(true);
  EXPECT_EQ(Item(L"acIR")->Caption(), L"Przywroc");
  EXPECT_EQ(Item(L"acIM")->Caption(), L"Move");
  EXPECT_EQ(Item(L"acIC")->Caption(), L"Zamknij");
  EXPECT_EQ(Item(L"acIC")->ShortCut(), 0);  // no text after a TAB to read one from
  // MakeSkinItems puts the skin list at position 0; its caption also comes from the table.
  provider_->SystemMenu()->MakeSkinItems();
  EXPECT_EQ(provider_->SystemMenu()->Items()->Items(0)->Caption(), L"Dostepne skorki");
  // Every entry is cleared, and the check after it expects the default text back, so later tests
  // see the defaults.
  for (const skin::SkinTextEntry& entry : skin::SkinTextTable) skin::SetSkinText(entry.Id, L"");
  EXPECT_EQ(skin::SkinText(skin::SkinTextId::Restore), L"Restore");
}

// The menu window open now, or null.
HWND OpenMenuWindow() {
  // Walks the top-level windows of the well-known menu window class and returns the first visible
  // one.
  for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr))
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

TEST_F(SkinSystemMenuTest, DroppedFromTheTitleTheMenuListsTheSkinsAndAPickLoadsOne) {
  // A second skin beside Rounded, so the skin list holds two entries.
  WriteFile(Skins() / "Zielona" / "Options.dat", RoundedSkinDescription());
  WriteFile(Skins() / "Zielona" / "MASTER.BMP", RoundedSkinMaster());
  MakeForm(bsSizeable);
  provider_->SetMakeSkinMenu(true);
  const POINT caption = Screen(80, 4 + GetSystemMetrics(SM_CYCAPTION) / 2);
  // Asserting the hit code first makes sure the right click lands on the caption and not on a
  // button or the icon.
  ASSERT_EQ(HitAt(80, 4 + GetSystemMetrics(SM_CYCAPTION) / 2), HTCAPTION);
  const auto rightClickCaption = [&] {
    // The button-up starts the menu's modal loop, which runs inside this call until the timer set
    // by InNextMenu ends it.
    SendMessageW(Wnd(), WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    SendMessageW(Wnd(), WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    Pump();
  };
  // Read while open: the skins come first, each drop lists them once.
  std::vector<std::wstring> firstItems;
  // Starts at -1, so the count check fails if the work never ran inside the menu.
  int listed = -1;
  // Dropping twice shows that the skin list is not added again on the second drop: the first item
  // and the submenu count are the same, and only one item is named SkinSelectItem.
  for (int drop = 0; drop < 2; ++drop) {
    InNextMenu([&] {
      HMENU menu = provider_->SystemMenu()->Items()->Handle();
      wchar_t text[64] = {};
      GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
      firstItems.push_back(text);
      listed = GetMenuItemCount(GetSubMenu(menu, 0));
    });
    rightClickCaption();
  }
  EXPECT_EQ(firstItems, (std::vector<std::wstring>{L"Available skins", L"Available skins"}));
  EXPECT_EQ(listed, 2);
  int skinItems = 0;
  for (int i = 0; i < provider_->SystemMenu()->Items()->Count(); ++i)
    skinItems += provider_->SystemMenu()->Items()->Items(i)->Name() == L"SkinSelectItem";
  EXPECT_EQ(skinItems, 1);

  // Picked with the keyboard: into the list, down to "Zielona", Enter.
  static bool picked;
  // picked is static because the timer procedures are capture-less lambdas converted to TIMERPROC.
  picked = false;
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const HWND wnd = OpenMenuWindow();
    // The keys are posted to the open menu window and handled by its loop in the order sent.
    for (UINT key : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) PostMessageW(wnd, WM_KEYDOWN, key, 0);
    picked = true;
  });
  // If the keys do not close the menu, this timer ends it after three seconds so the test cannot
  // hang; it is killed once the drop returns.
  const UINT_PTR safety = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EndMenu();
  });
  rightClickCaption();
  KillTimer(nullptr, safety);
  EXPECT_TRUE(picked);
  EXPECT_EQ(manager_->SkinName(), L"Zielona");
}

TEST_F(SkinSystemMenuTest, ApplicationItemsAreReadAgainAtEachDrop) {
  MakeForm(bsSizeable);
  HMENU system = GetSystemMenu(Wnd(), FALSE);
  AppendMenuW(system, MF_STRING, 0x120, L"Pierwsza");
  // The items are made once here; each later drop must read the window's entries again.
  provider_->SystemMenu()->MakeItems();  // the item is copied once made
  const auto captions = [&] {
    InNextMenu([] {});
    // The menu is dropped at a screen point 10 px right of and 30 px below the form's top-left
    // corner.
    provider_->DropSysMenu(form_->Left() + 10, form_->Top() + 30);
    Pump();
    std::vector<std::wstring> all;
    for (int i = 0; i < provider_->SystemMenu()->Items()->Count(); ++i)
      all.push_back(provider_->SystemMenu()->Items()->Items(i)->Caption());
    return all;
  };
  const auto has = [](const std::vector<std::wstring>& all, const wchar_t* text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  EXPECT_TRUE(has(captions(), L"Pierwsza"));
  // The entry keeps its command and only its text changes, so a stale copy would still read
  // "Pierwsza".
  ModifyMenuW(system, 0x120, MF_BYCOMMAND | MF_STRING, 0x120, L"Druga");
  const auto second = captions();
  EXPECT_TRUE(has(second, L"Druga"));
  EXPECT_FALSE(has(second, L"Pierwsza"));
}

TEST_F(SkinSystemMenuTest, SkinSubmenuListsTheSkinsTwentyToAColumn) {
  for (int i = 1; i <= 20; ++i) {
    // Two-digit names, Skora01 to Skora20.
    const std::string name = "Skora" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    WriteFile(Skins() / name / "Options.dat", RoundedSkinDescription());
    WriteFile(Skins() / name / "MASTER.BMP", RoundedSkinMaster());
  }
  MakeForm(bsSizeable);
  skin::TsSystemMenu* menu = provider_->SystemMenu();
  menu->MakeSkinItems();
  TMenuItem* skins = menu->Items()->Items(0);
  EXPECT_EQ(skins->Name(), L"SkinSelectItem");
  EXPECT_EQ(skins->Caption(), L"Available skins");
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  ASSERT_EQ(skins->Count(), 21);  // "Rounded" and twenty more
  for (int i = 0; i < skins->Count(); ++i) {
    // Only index 20, the 21st skin, starts a new column, so the first column holds twenty.
    EXPECT_EQ(skins->Items(i)->Break() != mbNone, i == 20) << i;
    // Exactly the active skin, Rounded, is checked.
    EXPECT_EQ(skins->Items(i)->Checked(), skins->Items(i)->Caption() == L"Rounded") << i;
  }
  skins->Items(0)->Click();
  EXPECT_EQ(manager_->SkinName(), skins->Items(0)->Caption());
}

// A form skinned by another manager than the default one lists that
// manager's skins and loads the one picked into it.
TEST_F(SkinSystemMenuTest, TheSkinListIsTheProvidersManagers) {
  const fs::path folder = root_ / "OtherSkins";
  for (const char* name : {"Druga", "Trzecia"}) {
    WriteFile(folder / name / "Options.dat", RoundedSkinDescription());
    WriteFile(folder / name / "MASTER.BMP", RoundedSkinMaster());
  }
  // Made without an owner; the fixture's manager is the default one, so this one must not be.
  std::unique_ptr<skin::TsSkinManager> other(New<skin::TsSkinManager>(nullptr));
  ASSERT_FALSE(other->IsDefault());
  other->SetSkinDirectory(FromFsPath(folder));
  other->SetSkinName(L"Druga");
  other->SetActive(true);
  // The form is not shown yet, so its provider is switched to the other manager before the first
  // paint.
  MakeForm(bsSizeable, false);
  provider_->SkinData()->SetSkinManager(other.get());
  Show();
  skin::TsSystemMenu* menu = provider_->SystemMenu();
  menu->MakeSkinItems();
  TMenuItem* skins = menu->Items()->Items(0);
  ASSERT_EQ(skins->Name(), L"SkinSelectItem");
  std::vector<std::wstring> listed;
  for (int i = 0; i < skins->Count(); ++i) {
    listed.push_back(skins->Items(i)->Caption());
    EXPECT_EQ(skins->Items(i)->Checked(), skins->Items(i)->Caption() == L"Druga") << i;
  }
  EXPECT_EQ(listed, (std::vector<std::wstring>{L"Druga", L"Trzecia"}));
  ASSERT_EQ(skins->Count(), 2);
  skins->Items(1)->Click();
  EXPECT_EQ(other->SkinName(), L"Trzecia");
  // The pick goes only to the provider's manager; the default manager keeps Rounded.
  EXPECT_EQ(manager_->SkinName(), L"Rounded");
  form_.reset();  // before the manager it is skinned by
}

}  // namespace
}  // namespace skin_test
