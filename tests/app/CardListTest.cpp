#ifdef _WIN32
// The card list: title with the count, navigation, the folder menu, and
// removing a card's folder.
#include <functional>
#include <string>

#include "AppTestFolder.h"
#include "RealInput.h"

namespace app_test {

using namespace classlib;
using app::TForm1;

class CardListTest : public AppTestFolder {
 protected:
  // Cards "A", "B" and "C", whose models are "a", "b" and "c".
  void MakeThreeCards() {
    MakeCard(L"A", "[Ogolne]\r\nModel=a\r\n");
    MakeCard(L"B", "[Ogolne]\r\nModel=b\r\n");
    MakeCard(L"C", "[Ogolne]\r\nModel=c\r\n");
  }
};

TEST_F(CardListTest, AddedTitleShowsTheCardCount) {
  TForm1& form = Form();
  EXPECT_EQ(form.sSkinProvider1->AddedTitle()->Text(), L"Tessarilo zegarków");
  MakeCard(L"A");
  MakeCard(L"B");
  form.RefreshCardList();
  EXPECT_EQ(form.sSkinProvider1->AddedTitle()->Text(), L"Tessarilo zegarków - Ilość kart: 2");
  // The main caption is not repeated: the title bar shows the added text alone.
  EXPECT_FALSE(form.sSkinProvider1->AddedTitle()->ShowMainCaption());
  EXPECT_EQ(form.sSkinProvider1->AddedTitle()->Text(), L"Tessarilo zegarków - Ilość kart: 2");
  EXPECT_EQ(form.Caption(), L"Tessarilo zegarków");
}

TEST_F(CardListTest, OneCardKeepsTheNavigationHidden) {
  MakeCard(L"Jedyna");
  TForm1& form = Form();
  Pick(L"Jedyna");
  EXPECT_FALSE(form.sPanel19->Visible());
  EXPECT_EQ(form.sComboBox1->Width(), 960);
  EXPECT_EQ(form.sGauge1->Width(), 960);
}

TEST_F(CardListTest, NavigationButtonsFollowTheSelectionAndLoadTheCard) {
  MakeThreeCards();
  TForm1& form = Form();
  auto expectButtons = [&](bool first, bool previous, bool next, bool last) {
    EXPECT_TRUE(form.sPanel19->Visible());
    EXPECT_EQ(form.sComboBox1->Width(), 801);
    EXPECT_EQ(form.sBitBtn7->Enabled(), first);
    EXPECT_EQ(form.sBitBtn8->Enabled(), previous);
    EXPECT_EQ(form.sBitBtn9->Enabled(), next);
    EXPECT_EQ(form.sBitBtn10->Enabled(), last);
  };
  Pick(L"A");
  expectButtons(false, false, true, true);
  form.sBitBtn9Click(form.sBitBtn9);
  EXPECT_EQ(form.sEdit3->Text(), L"b");
  expectButtons(true, true, true, true);
  form.sBitBtn10Click(form.sBitBtn10);
  EXPECT_EQ(form.sEdit1->Text(), L"C");
  expectButtons(true, true, false, false);
  // At the end "next" stays on the last card and loads it again.
  form.sBitBtn9Click(form.sBitBtn9);
  EXPECT_EQ(form.sEdit3->Text(), L"c");
  form.sBitBtn8Click(form.sBitBtn8);
  EXPECT_EQ(form.sEdit3->Text(), L"b");
  form.sBitBtn7Click(form.sBitBtn7);
  EXPECT_EQ(form.sEdit3->Text(), L"a");
  expectButtons(false, false, true, true);
}

TEST_F(CardListTest, FolderMenuOnlyForASelectedCardAndOpensItsFolder) {
  MakeCard(L"Karta");
  TForm1& form = Form();
  int shown = 0;
  form.PopupMenu20->SetOnPopup([&](TObject*) {
    ++shown;
    // Closes the menu once its modal loop runs.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      EndMenu();
    });
  });
  bool handled = false;
  form.sComboBox1ContextPopup(form.sComboBox1, TPoint{5, 5}, handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(shown, 0);
  Pick(L"Karta");
  form.sComboBox1ContextPopup(form.sComboBox1, TPoint{5, 5}, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(form.Otwrzkatalogkarty1->Caption(), L"Otwórz katalog karty");
  form.Otwrzkatalogkarty1->Click();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], app::CardsDir + L"Karta");
}

TEST_F(CardListTest, DeleteFolderTreeRemovesLinksWithoutEnteringThem) {
  MakeCard(L"Karta");
  fs::create_directories(Card(L"Karta") / L"Galeria" / L"głębiej");
  std::ofstream(Card(L"Karta") / L"Galeria" / L"głębiej" / L"x.jpg") << "x";
  fs::create_directories(root_ / L"Obcy");
  std::ofstream(root_ / L"Obcy" / L"cenny.txt") << "cenny";
  const fs::path link = Card(L"Karta") / L"Skrót";
  if (!CreateSymbolicLinkW(link.c_str(), (root_ / L"Obcy").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY))
    GTEST_SKIP() << "no directory links here";
  EXPECT_TRUE(app::DeleteFolderTree(FromFsPath(Card(L"Karta"))));
  EXPECT_FALSE(fs::exists(Card(L"Karta")));
  EXPECT_EQ(ReadBytes(root_ / L"Obcy" / L"cenny.txt"), "cenny");
}

TEST_F(CardListTest, ACardThatStaysAfterDeleteIsReported) {
  MakeCard(L"Karta", "[Ogolne]\r\nModel=X\r\n");
  const fs::path locked = Card(L"Karta") / L"otwarty.txt";
  std::ofstream(locked) << "x";
  // An open file without delete sharing cannot be deleted.
  HANDLE open = CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  TForm1& form = Form();
  Pick(L"Karta");
  answers_ = {IDYES, IDOK};
  form.sBitBtn2Click(form.sBitBtn2);
  CloseHandle(open);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].Text,
            L"Nie udało się usunąć całej karty \"Karta\"!\rNiektóre pliki są otwarte lub chronione przed zapisem i "
            L"pozostały w katalogu karty.");
  EXPECT_TRUE(fs::exists(locked));
  EXPECT_EQ(form.sComboBox1->Items()->Count(), 1);
}

// The list closed by any road after the arrow key loaded a card still names
// that card, so "Galeria" opens the card's own gallery.
TEST_F(CardListTest, ClosingTheListByAnyRoadKeepsItOnTheShownCard) {
  const struct {
    const char* road;
    void (*close)(TForm1& form);
  } roads[] = {
      {"Return", [](TForm1& form) { SendMessageW(form.sComboBox1->Handle(), WM_KEYDOWN, VK_RETURN, 0); }},
      {"Escape", [](TForm1& form) { SendMessageW(form.sComboBox1->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"Tab", [](TForm1& form) { form.sEdit2->SetFocus(); }},
      // The list window holds the mouse: a press outside goes to it, and it
      // falls back to the selection it opened with; then it closes.
      {"a click outside", [](TForm1& form) {
         SendMessageW(form.sComboBox1->ListHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
         if (form.sComboBox1->DroppedDown()) form.sComboBox1->SetDroppedDown(false);
       }},
  };
  MakeCard(L"Alfa", "[Ogolne]\r\nProducent=Omega\r\n");
  MakeCard(L"Beta");
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    opened_.clear();
    TForm1& form = Form();
    form.Show();
    form.sBitBtn5Click(form.sBitBtn5);
    form.sComboBox1->SetFocus();
    SendMessageW(form.sComboBox1->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(form.sComboBox1->DroppedDown());
    SendMessageW(form.sComboBox1->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(form.sEdit2->Text(), L"Omega");  // the arrow key loaded the card
    road.close(form);
    Application->ProcessMessages();
    EXPECT_FALSE(form.sComboBox1->DroppedDown());
    EXPECT_EQ(form.sComboBox1->Text(), form.sEdit1->Text());
    EXPECT_EQ(form.sComboBox1->ItemIndex(), 0);
    EXPECT_EQ(SendMessageW(form.sComboBox1->Handle(), CB_GETCURSEL, 0, 0), 0);
    form.sBitBtn4Click(form.sBitBtn4);
    EXPECT_EQ(opened_, std::vector<std::wstring>{FromFsPath(Card(L"Alfa") / L"Galeria")});
    EXPECT_FALSE(fs::exists(Cards() / L"Galeria"));
  }
}

// The open list following the mouse over another card: Return loads that
// card, Escape and Tab go back to the card shown; either way the list names
// the card the editor shows.
TEST_F(CardListTest, ClosingTheListOverAnotherCardLoadsItOnlyWhenAccepted) {
  const struct {
    const char* road;
    void (*close)(TForm1& form);
    const wchar_t* shown;
  } roads[] = {
      {"Return", [](TForm1& form) { SendMessageW(form.sComboBox1->Handle(), WM_KEYDOWN, VK_RETURN, 0); }, L"Beta"},
      {"Escape", [](TForm1& form) { SendMessageW(form.sComboBox1->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); }, L"Alfa"},
      {"Tab", [](TForm1& form) { form.sEdit2->SetFocus(); }, L"Alfa"},
  };
  MakeCard(L"Alfa", "[Ogolne]\r\nProducent=Omega\r\n");
  MakeCard(L"Beta", "[Ogolne]\r\nProducent=Seiko\r\n");
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    TForm1& form = Form();
    form.Show();
    Pick(L"Alfa");
    form.sComboBox1->SetFocus();
    SendMessageW(form.sComboBox1->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = form.sComboBox1->ListHandle();
    RECT beta{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&beta));
    SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(beta.left + 5, beta.top + 5));
    ASSERT_EQ(form.sComboBox1->ItemIndex(), 1);
    road.close(form);
    Application->ProcessMessages();
    EXPECT_FALSE(form.sComboBox1->DroppedDown());
    EXPECT_EQ(form.sEdit1->Text(), road.shown);
    EXPECT_EQ(form.sComboBox1->Text(), road.shown);
    EXPECT_EQ(form.sEdit2->Text(), road.shown == std::wstring(L"Beta") ? L"Seiko" : L"Omega");
  }
}

// With no card named by the list, no command acts on the card store itself.
TEST_F(CardListTest, CommandsOnACardFolderDoNothingWithoutACardName) {
  MakeCard(L"Alfa");
  std::ofstream(Card(L"Alfa") / L"Dokument.pdf", std::ios::binary) << "pdf";
  TForm1& form = Form();
  Pick(L"Alfa");
  form.sComboBox1->SetItemIndex(-1);
  form.sBitBtn4Click(form.sBitBtn4);
  form.sBitBtn6Click(form.sBitBtn6);
  form.SaveCardScreenshot();
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(fs::exists(Cards() / L"Galeria"));
  EXPECT_FALSE(fs::exists(Cards() / L"Zrzut.png"));
}

}  // namespace app_test

namespace app_test {

// Choosing a card with the keyboard (each Down loads the next card) and
// closing the list with Return, Tab or a click outside leaves nothing
// holding the mouse: a click on a page tab switches the page, and the list
// stays closed.
TEST_F(CardListTest, AKeyboardChoiceLeavesTheMouseFree) {
  MakeThreeCards();
  TForm1& form = FormInFront();
  Pick(L"A");
  PumpFor(100);
  const struct {
    const char* name;
    std::function<void()> close;
  } closers[] = {
      {"Return", [] { PressKey(VK_RETURN); }},
      {"Tab", [] { PressKey(VK_TAB); }},
      // The click that closes the list does nothing else, as everywhere.
      {"click outside", [&] { ClickAt(CentreOf(form.sButton4)); }},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.name);
    form.sButton1Click(form.sButton1);
    const std::wstring before = form.sEdit1->Text();
    ClickAt(CentreOf(form.sComboBox1));
    ASSERT_TRUE(form.sComboBox1->DroppedDown());
    PressKey(form.sComboBox1->ItemIndex() < 2 ? VK_DOWN : VK_UP);
    EXPECT_NE(form.sEdit1->Text(), before);  // the card loaded
    EXPECT_TRUE(form.sComboBox1->DroppedDown());
    c.close();
    EXPECT_FALSE(form.sComboBox1->DroppedDown());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(form.sPanel19->Visible());  // the navigation came back
    EXPECT_EQ(form.sComboBox1->Width(), 801);
    ClickAt(CentreOf(form.sButton2));
    EXPECT_TRUE(form.sButton2->Down());
    EXPECT_TRUE(form.sPanel7->Visible());
    EXPECT_FALSE(form.sComboBox1->DroppedDown());
    ClickAt(CentreOf(form.sButton3));
    EXPECT_TRUE(form.sPanel9->Visible());
    EXPECT_FALSE(form.sComboBox1->DroppedDown());
  }
}

// A card picked with the mouse in the dropped list loads once, so a
// damaged card is told in one box.
TEST_F(CardListTest, AMousePickInTheListLoadsTheCardOnce) {
  MakeCard(L"Alfa", "[Ogolne]\r\nModel=a\r\n");
  MakeCard(L"Beta", std::string("[Ogolne]\r\nModel=b\r\n\0", 20));
  TForm1& form = FormInFront();
  PumpFor(100);
  ClickAt(CentreOf(form.sComboBox1));
  ASSERT_TRUE(form.sComboBox1->DroppedDown());
  const HWND list = form.sComboBox1->ListHandle();
  RECT beta{};
  ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&beta)), LB_ERR);
  POINT centre{(beta.left + beta.right) / 2, (beta.top + beta.bottom) / 2};
  ClientToScreen(list, &centre);
  ASSERT_EQ(WindowFromPoint(centre), list);
  ClickAt(centre);
  EXPECT_FALSE(form.sComboBox1->DroppedDown());
  EXPECT_EQ(form.sEdit1->Text(), L"Beta");
  EXPECT_EQ(form.sEdit3->Text(), L"b");
  EXPECT_TRUE(form.sPanel1->Visible());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].Text.find(L"uszkodzony"), std::wstring::npos);
}

// A navigation button that disables itself at the list's ends hands the
// focus to the card list, where the arrow keys go on.
TEST_F(CardListTest, ANavigationButtonDisabledUnderTheFocusHandsItToTheList) {
  MakeThreeCards();
  TForm1& form = FormInFront();
  const struct {
    const char* name;
    skin::TsBitBtn* TForm1::*button;
    const wchar_t* end;    // the card the button reaches
    WORD backKey;          // the key that goes back to "B"
  } buttons[] = {
      {"first", &TForm1::sBitBtn7, L"A", VK_DOWN},
      {"previous", &TForm1::sBitBtn8, L"A", VK_DOWN},
      {"next", &TForm1::sBitBtn9, L"C", VK_UP},
      {"last", &TForm1::sBitBtn10, L"C", VK_UP},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    Pick(L"B");
    PumpFor(50);
    skin::TsBitBtn* button = form.*b.button;
    ClickAt(CentreOf(button));
    EXPECT_EQ(form.sEdit1->Text(), b.end);
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(GetFocus(), form.sComboBox1->Handle());
    PressKey(b.backKey);
    EXPECT_EQ(form.sEdit1->Text(), L"B");
  }
}

// Right after the start nothing is chosen and the card list holds the
// keyboard: Home loads the first card and End the last, as a closed
// drop-down list answers on Windows; pressed again they stay there.
TEST_F(CardListTest, HomeAndEndWithNothingChosenLoadTheListsEnds) {
  MakeThreeCards();
  const struct {
    const char* name;
    WORD key;
    const wchar_t* card;
  } keys[] = {{"End", VK_END, L"C"}, {"Home", VK_HOME, L"A"}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    TForm1& form = FormInFront();
    PumpFor(50);
    ASSERT_EQ(form.sComboBox1->ItemIndex(), -1);
    ASSERT_EQ(GetFocus(), form.sComboBox1->Handle());
    PressKey(k.key);
    EXPECT_EQ(form.sComboBox1->Text(), k.card);
    EXPECT_EQ(form.sEdit1->Text(), k.card);  // the card loaded
    EXPECT_TRUE(form.sPanel1->Visible());
    EXPECT_FALSE(form.sComboBox1->DroppedDown());
    PressKey(k.key);
    EXPECT_EQ(form.sEdit1->Text(), k.card);
  }
}

}  // namespace app_test
#endif
