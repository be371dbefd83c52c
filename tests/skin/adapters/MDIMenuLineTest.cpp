// The skinned menu line of an MDI frame: the active child's menu merged
// into the frame's bar is drawn where the system lays the bar out, and a
// click where an item is drawn reaches that item; a maximized child's icon
// and buttons sit on the line with them.
#include <algorithm>

#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/MDIFrameFixture.h"
#include "tests/skin/adapters/ScreenShot.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

class MDIMenuLineTest : public MDIFrameFixture {};

using Captions = std::vector<std::wstring>;

}  // namespace

TEST_F(MDIMenuLineTest, MergedItemsAreDrawnOnTheLineAndAnswerClicksWhereTheyAreDrawn) {
  MakeFrame();
  TForm* cards = AddChild(L"Karta", {{L"Karta", 1}, {L"Pomoc", 9}});
  AddChild(L"Zegarek", {{L"Zegarek", 2}});
  TForm* service = AddChild(L"Serwis", {{L"Serwis", 5}});
  // The active child's groups take their places between the frame's.
  EXPECT_EQ(BarCaptions(), (Captions{L"Plik", L"Serwis", L"Okno"}));
  Activate(cards);
  Maximize(cards);
  ASSERT_TRUE(IsZoomed(cards->Handle()));
  ASSERT_TRUE(provider_->MdiButtonsVisible());
  EXPECT_FALSE(IsZoomed(service->Handle()));
  // Its group 9 takes the frame's "Okno".
  EXPECT_EQ(BarCaptions(), (Captions{L"Plik", L"Karta", L"Pomoc"}));
  PumpFor(30);

  std::vector<std::wstring> clicked;
  std::vector<TMenuItem*> items{frame_->Menu()->Items()->Items(0)};
  for (int i = 0; i < cards->Menu()->Items()->Count(); ++i) items.push_back(cards->Menu()->Items()->Items(i));
  RECT previous{};
  for (TMenuItem* item : items) {
    item->SetOnClick([&clicked](TObject* sender) { clicked.push_back(static_cast<TMenuItem*>(sender)->Caption()); });
    const int position = BarPosition(item);
    ASSERT_GT(position, 0) << "after the child's icon";
    const RECT r = BarRect(position);
    ASSERT_GT(r.right, r.left);
    // On the line, right of the one before, and drawn: its caption over the line.
    EXPECT_GE(r.top, provider_->MenuLineOrigin().y);
    EXPECT_GE(r.left, previous.right);
    EXPECT_GT(UnlikeTheLine(r), 5) << std::wstring(item->Caption()).size();
    previous = r;
  }
  // The child's icon is drawn where the system keeps the child's system menu.
  const RECT icon = BarRect(0);
  const int f = FrameWidthOf(Frame(), nullptr, true);
  const int y0 = provider_->MenuLineOrigin().y;
  const int size = provider_->MenuLineHeight() - 2;
  EXPECT_LE(icon.left, f + 1);
  EXPECT_GE(icon.right, f + 1 + size / 2);
  EXPECT_GT(UnlikeTheLine(RECT{f + 1, y0 + 1, f + 1 + size, y0 + 1 + size}), size);
  // Its buttons at the line's right end, right of every item.
  for (const int code : {htMdiMinimize, htMdiRestore, htMdiClose}) {
    const RECT b = provider_->SystemButton(code).Rect;
    EXPECT_GE(b.left, previous.right) << code;
    EXPECT_GT(UnlikeTheLine(b), 0) << code;
  }

  // Clicks at the drawn centres run the items' handlers, the child's ones too.
  for (TMenuItem* item : items) {
    const POINT centre = Centre(BarRect(BarPosition(item)));
    ClickAt(OnScreen(centre.x, centre.y));
  }
  EXPECT_EQ(clicked, (Captions{L"Plik", L"Karta", L"Pomoc"}));
}

// The frame's own bar holds nothing visible: the line shows the child's
// items, on the row the system gives the bar, above the client.
TEST_F(MDIMenuLineTest, AFrameShowingOnlyTheChildsItemsHasTheLineAboveItsClient) {
  MakeFrame({{L"Ukryty", 0}});
  frame_->Menu()->Items()->Items(0)->SetVisible(false);
  Pump();
  TForm* child = AddChild(L"Karta", {{L"Karta", 1}});
  ASSERT_TRUE(provider_->MenuLineVisible());
  TMenuItem* item = child->Menu()->Items()->Items(0);
  PumpFor(30);
  const RECT r = BarRect(BarPosition(item));
  ASSERT_GT(r.right, r.left) << "the child's item is on the frame's bar";
  EXPECT_GT(UnlikeTheLine(r), 5);
  POINT client{0, 0};
  ClientToScreen(Frame(), &client);
  RECT window{};
  GetWindowRect(Frame(), &window);
  const int clientTop = client.y - window.top;
  EXPECT_LE(provider_->MenuLineOrigin().y + provider_->MenuLineHeight(), clientTop);
  EXPECT_LE(r.bottom, clientTop);
  int clicks = 0;
  item->SetOnClick([&clicks](TObject*) { ++clicks; });
  const POINT centre = Centre(r);
  ClickAt(OnScreen(centre.x, centre.y));
  EXPECT_EQ(clicks, 1);
}

// A child shown maximized: the system changes the bar meanwhile (the
// child's icon and buttons come, the other child's go), so the line is laid
// out once the show is over, with the new child's items.
TEST_F(MDIMenuLineTest, TheLineWaitsForTheShowOfAMaximizedChild) {
  MakeFrame();
  TForm* first = AddChild(L"Karta", {{L"Karta", 1}});
  Maximize(first);
  auto second = std::unique_ptr<TForm>(New<TForm>(Application));
  second->SetFormStyle(fsMDIChild);
  second->SetBounds(60, 60, 230, 170);
  second->SetCaption(L"Zegarek");
  second->SetWindowState(wsMaximized);
  auto* menu = New<TMainMenu>(second.get());
  TMenuItem* watch = AddItem(second.get(), menu, {L"Zegarek", 1});
  second->SetMenu(menu);
  int buildsWhileShown = 0;
  auto watching = std::make_shared<bool>(true);
  const TWndMethod own = second->WindowProc();
  TForm* shown = second.get();
  const auto showingMaximized = [this, shown] {
    return frame_ && shown->FormState().Contains(fsShowing) && frame_->ActiveMDIChild() == shown &&
           IsZoomed(shown->Handle());
  };
  second->SetWindowProc([&, own, watching](TMessage& m) {
    if (!*watching) {
      own(m);
      return;
    }
    const bool during = showingMaximized();
    int builds = provider_->ImageBuildCount();
    own(m);
    if (during && showingMaximized()) buildsWhileShown += provider_->ImageBuildCount() - builds;
    // The frame asked to repaint while its active child is shown maximized,
    // as the system's messages ask it.
    if (showingMaximized()) {
      builds = provider_->ImageBuildCount();
      provider_->RequestRepaint();
      buildsWhileShown += provider_->ImageBuildCount() - builds;
    }
  });
  New<TsSkinProvider>(second.get());
  second->Show();
  children_.push_back(std::move(second));
  ASSERT_TRUE(IsZoomed(shown->Handle()));
  EXPECT_EQ(buildsWhileShown, 0);
  EXPECT_FALSE(provider_->MenuLineRebuildPending()) << "laid out once the show was over";
  PumpFor(30);
  EXPECT_GT(UnlikeTheLine(BarRect(BarPosition(watch))), 5);
  *watching = false;
}

// A maximized child closed (freed with its provider before its window):
// its icon and buttons leave the frame's line with it.
TEST_F(MDIMenuLineTest, AMaximizedChildFreedTakesItsButtonsOffTheLine) {
  MakeFrame();
  Maximize(AddChild(L"Karta", {{L"Karta", 1}}));
  ASSERT_TRUE(provider_->MdiButtonsVisible());
  PumpFor(30);
  const RECT close = provider_->SystemButton(htMdiClose).Rect;
  ASSERT_GT(UnlikeTheLine(close), 0);
  children_.clear();
  PumpFor(30);
  EXPECT_FALSE(provider_->MdiButtonsVisible());
  EXPECT_EQ(UnlikeTheLine(close), 0);
}

// A maximized child that counts as unskinned (its section is missing)
// going away takes its icon and buttons off the frame's line.
TEST_F(MDIMenuLineTest, AnUnskinnedMaximizedChildGoingTakesItsButtonsOffTheLine) {
  MakeFrame();
  TForm* child = AddChild(L"Karta", {{L"Karta", 1}});
  ProviderOf(child)->SkinData()->SetSkinSection(L"NOSUCHSECTION");
  Maximize(child);
  ASSERT_FALSE(ProviderOf(child)->SkinData()->Skinned(true));
  ASSERT_TRUE(provider_->MdiButtonsVisible());
  PumpFor(30);
  const RECT close = provider_->SystemButton(htMdiClose).Rect;
  ASSERT_GT(UnlikeTheLine(close), 0);
  // Its window destroyed through the client, the form and its provider alive.
  SendMessageW(frame_->ClientHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(child->Handle()), 0);
  ASSERT_FALSE(child->HandleAllocated());
  PumpFor(30);
  EXPECT_FALSE(provider_->MdiButtonsVisible());
  EXPECT_EQ(UnlikeTheLine(close), 0);
}

// Pictures (under Xvfb): the frame with three children, each with a menu of
// its own, the active one's items merged into the frame's line; then that
// child maximized (its icon and buttons on the line, its title in the
// frame's caption). Under the program's skin and the textured test skin
// (the frame's section a texture, no area section of its own).
TESSARILO_PICTURE_F(MDIMenuLineTest, PicturesOfTheMergedMenuLine) {
  ASSERT_TRUE(AddStoredSkin(L"Textured", testfiles::TexturedSkinFile()));
  for (const wchar_t* skin : {L"Test", L"Textured"}) {
    manager_->SetSkinName(skin);
    MakeFrame();
    if (std::wstring(skin) == L"Textured") {
      provider_->SkinData()->SetSkinSection(L"PATTERNGRADIENT");
      SendSkinCommandToWnd(Frame(), scRefresh, reinterpret_cast<LPARAM>(manager_.get()));
    }
    AddChild(L"Karta", {{L"Karta", 1}, {L"Pomoc", 9}});
    AddChild(L"Zegarek", {{L"Zegarek", 2}});
    TForm* service = AddChild(L"Serwis", {{L"Serwis", 5}, {L"Historia", 5}});
    RECT area{};
    GetWindowRect(Frame(), &area);
    const std::wstring name = std::wstring(L"mdi-merged-menu-") + (std::wstring(skin) == L"Test" ? L"program" : L"textured");
    ShootShown(Frame(), area, test_support::PicturePath(name + L".png"));
    Maximize(service);
    ASSERT_TRUE(provider_->MdiButtonsVisible());
    ShootShown(Frame(), area, test_support::PicturePath(name + L"-maximized.png"));
    children_.clear();
    frame_.reset();
    Pump();
  }
}

}  // namespace skin_test
