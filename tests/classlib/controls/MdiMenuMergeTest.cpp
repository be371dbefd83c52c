#ifdef _WIN32
// The menu of an MDI frame's active child on the frame's bar: its items
// take the places of the frame's items of their group indexes, the other
// groups come between in order, and the bar follows activation, changes of
// the child's items and the child going, keeping what the system adds for
// a maximized child.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/menus/Menus.h"
#include "ControlsTestSupport.h"

namespace classlib_test {

using namespace classlib;

namespace {

struct MdiMenuMergeTest : ::testing::Test {
  void SetUp() override {
    Application->Initialize();
    ASSERT_EQ(Application->MainForm(), nullptr);
    TForm* form = nullptr;
    Application->CreateForm(form);
    frame.reset(form);
    frame->SetFormStyle(fsMDIForm);
    frame->RecreateWnd();
    frame->SetBounds(40, 40, 560, 420);
    auto* menu = new TMainMenu(frame.get());
    AddItem(frame.get(), menu, L"Plik", 0);
    windowItem = AddItem(frame.get(), menu, L"Okno", 9);
    windowItem->Add(new TMenuItem(frame.get()));
    frame->SetMenu(menu);
    frame->Show();
    Pump();
  }
  void TearDown() override {
    children.clear();
    frame.reset();
    Pump();
  }
  static TMenuItem* AddItem(TComponent* owner, TMainMenu* menu, const wchar_t* caption, uint8_t group) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->SetGroupIndex(group);
    menu->Items()->Add(item);
    return item;
  }
  // A shown child with a menu of (caption, group) items.
  TForm* AddChild(std::vector<std::pair<const wchar_t*, uint8_t>> items) {
    FormPtr child(New<TForm>(Application));
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10 + 40 * static_cast<int>(children.size()), 10, 220, 160);
    auto* menu = new TMainMenu(child.get());
    for (const auto& [caption, group] : items) AddItem(child.get(), menu, caption, group);
    child->SetMenu(menu);
    child->Show();
    Pump();
    children.push_back(std::move(child));
    return children.back().get();
  }
  void Activate(TForm* child) {
    SendMessageW(frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    Pump();
  }
  // The captions of our items on the frame's bar, left to right.
  std::vector<std::wstring> Bar() const {
    std::vector<std::wstring> captions;
    HMENU bar = GetMenu(frame->Handle());
    for (int pos = 0; pos < GetMenuItemCount(bar); ++pos) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_DATA;
      GetMenuItemInfoW(bar, static_cast<UINT>(pos), TRUE, &info);
      const auto* item = reinterpret_cast<const TMenuItem*>(info.dwItemData);
      captions.push_back(IsLiveMenuItem(item) ? item->Caption() : L"<system>");
    }
    return captions;
  }

  FormPtr frame;
  TMenuItem* windowItem = nullptr;
  std::vector<FormPtr> children;
};

using Captions = std::vector<std::wstring>;

TEST_F(MdiMenuMergeTest, TheActiveChildsItemsJoinTheBarByGroup) {
  TForm* cards = AddChild({{L"Karta", 1}, {L"Widok", 1}, {L"Pomoc", 9}});
  EXPECT_EQ(Bar(), (Captions{L"Plik", L"Karta", L"Widok", L"Pomoc"})) << "group 9 takes the frame's Okno";
  TForm* watches = AddChild({{L"Zegarek", 2}, {L"Serwis", 12}});
  EXPECT_EQ(Bar(), (Captions{L"Plik", L"Zegarek", L"Okno", L"Serwis"}));
  EXPECT_EQ(frame->Menu()->Merged(), watches->Menu());
  EXPECT_EQ(cards->Menu()->MergedInto(), nullptr);
  EXPECT_EQ(watches->Menu()->BarWindow(), frame->Handle());
  // The frame's menu finds the merged items by their commands; a click runs
  // the child's handler.
  TMenuItem* watch = watches->Menu()->Items()->Items(0);
  EXPECT_EQ(frame->Menu()->FindItemByCommand(watch->Command()), watch);
  EXPECT_EQ(frame->Menu()->FindItemByCommand(cards->Menu()->Items()->Items(0)->Command()), nullptr);
  int clicks = 0;
  watch->SetOnClick([&](TObject*) { ++clicks; });
  SendMessageW(frame->Handle(), WM_COMMAND, MAKEWPARAM(watch->Command(), 0), 0);
  EXPECT_EQ(clicks, 1);

  Activate(cards);
  EXPECT_EQ(Bar(), (Captions{L"Plik", L"Karta", L"Widok", L"Pomoc"}));
  // The child's items change on the frame's bar; a hidden one leaves it and
  // its group no longer replaces the frame's.
  cards->Menu()->Items()->Items(1)->SetCaption(L"Podgląd");
  cards->Menu()->Items()->Items(2)->SetVisible(false);
  EXPECT_EQ(Bar(), (Captions{L"Plik", L"Karta", L"Podgląd", L"Okno"}));
  // A child without a menu takes the other's items away.
  TForm* bare = AddChild({});
  bare->SetMenu(nullptr);
  Activate(bare);
  EXPECT_EQ(Bar(), (Captions{L"Plik", L"Okno"}));
  Activate(cards);
  // The child going takes its items along; the next active child's come.
  children.erase(children.begin());
  Pump();
  TCustomForm* next = frame->ActiveMDIChild();
  EXPECT_NE(next, cards);
  EXPECT_EQ(frame->Menu()->Merged(), next ? next->Menu() : nullptr);
  Activate(watches);
  EXPECT_EQ(Bar(), (Captions{L"Plik", L"Zegarek", L"Okno", L"Serwis"}));
  // Its menu freed: off the bar.
  delete watches->Menu();
  EXPECT_EQ(Bar(), (Captions{L"Plik", L"Okno"}));
}

TEST_F(MdiMenuMergeTest, TheSystemsEntriesForAMaximizedChildStayWhenTheBarIsRebuilt) {
  TForm* child = AddChild({{L"Karta", 1}});
  SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
  Pump();
  ASSERT_TRUE(IsZoomed(child->Handle()));
  const Captions maximized = Bar();
  ASSERT_EQ(maximized.front(), L"<system>") << "the child's icon";
  ASSERT_EQ(maximized.back(), L"<system>") << "its buttons";
  child->Menu()->Items()->Items(0)->SetCaption(L"Karty");
  frame->Menu()->Items()->Items(0)->SetCaption(L"Plik!");
  Captions expected = maximized;
  std::replace(expected.begin(), expected.end(), std::wstring(L"Karta"), std::wstring(L"Karty"));
  std::replace(expected.begin(), expected.end(), std::wstring(L"Plik"), std::wstring(L"Plik!"));
  EXPECT_EQ(Bar(), expected);
  // Restored, the system takes its entries off our bar again.
  SendMessageW(frame->ClientHandle(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->Handle()), 0);
  Pump();
  EXPECT_EQ(Bar(), (Captions{L"Plik!", L"Karty", L"Okno"}));
}

// A child closed goes to an icon (it cannot hide: the client would keep it
// as the active child), or stays without a minimize button; one freed while
// maximized leaves through its client, which hands the maximized place and
// the frame bar's entries for it to the next child.
TEST_F(MdiMenuMergeTest, AClosedChildGoesToAnIconAndAFreedOneLeavesThroughItsClient) {
  TForm* other = AddChild({{L"Serwis", 2}});
  TForm* child = AddChild({{L"Karta", 1}});
  child->Close();
  Pump();
  EXPECT_TRUE(IsIconic(child->Handle()));
  EXPECT_TRUE(IsWindowVisible(child->Handle()));
  child->SetWindowState(wsNormal);
  child->SetBorderIcons(TBorderIcons{biSystemMenu});
  child->Close();
  Pump();
  EXPECT_FALSE(IsIconic(child->Handle()));
  EXPECT_TRUE(IsWindowVisible(child->Handle()));

  Activate(child);
  SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
  Pump();
  ASSERT_EQ(Bar().front(), L"<system>");
  children.pop_back();  // the child is freed
  Pump();
  BOOL maximized = FALSE;
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(frame->ClientHandle(), WM_MDIGETACTIVE, 0,
                                                reinterpret_cast<LPARAM>(&maximized))),
            other->Handle());
  EXPECT_TRUE(maximized);
  EXPECT_EQ(Bar(), (Captions{L"<system>", L"Plik", L"Serwis", L"Okno", L"<system>", L"<system>", L"<system>"}));
}

}  // namespace
}  // namespace classlib_test
#endif
