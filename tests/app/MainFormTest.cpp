/*
 * Tests of the main form's state when it is made and of its handlers, each driven through the
 * AppTestFolder fixture. Card folders and settings are written under Cards() and by WriteSettings
 * before Form() is called in a test, and the form's menus, list and labels are then checked
 * against them. Handlers such as the timer, combo and tab ones are called directly or through
 * Click(), so a test sees the state one call leaves without waiting for messages; only the gauge
 * test shows the form and reads the screen.
 */
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "classlib/core/FileUtilsPath.h"

namespace app_test {

using namespace classlib;
using app::TForm1;
using skin::TsButton;
using skin::TsPanel;

using MainFormTest = AppTestFolder;

// With no settings file, the reminder is on and its period of 5 is kept in PopupMenu10's Tag. The
// five-year item is checked and shown, and costs are not masked (PasswordChar 0).
TEST_F(MainFormTest, WithoutSettingsTheReminderIsOnEveryFiveYearsAndCostsShow) {
  TForm1& form = Form();
  EXPECT_EQ(app::CardsDir, FromFsPath(root_) + L"\\Karty\\");
  EXPECT_FALSE(form.Ukryjkosztyzakupu1->Checked());
  EXPECT_TRUE(form.Przypominajoserwisie1->Checked());
  EXPECT_EQ(form.PopupMenu10->Tag(), 5);
  EXPECT_TRUE(form.po5latach1->Checked());
  EXPECT_TRUE(form.po5latach1->Visible());
  EXPECT_FALSE(form.po10latach1->Checked());
  EXPECT_EQ(form.sEdit9->PasswordChar(), wchar_t{0});
  EXPECT_EQ(form.sPanel22->Caption(), L"Kliknij, aby dodać\robraz karty");
  // Nothing is created at start.
  EXPECT_FALSE(fs::exists(Cards()));
  // The keyboard hook lives as long as the window.
  EXPECT_NE(app::KeyboardHook, nullptr);
  // Resetting form_ destroys the form, and the global hook pointer must be cleared by then.
  form_.reset();
  EXPECT_EQ(app::KeyboardHook, nullptr);
}

TEST_F(MainFormTest, SettingsFileDrivesMenusAndMasking) {
  struct Case {
    const char* lines;
    bool hideCosts, remind;
    int period;
    bool five, ten;
  };
  // Each case lists settings lines and the expected states. Period 7 matches neither item, so both
  // stay unchecked. A reminder turned off hides both period items. The value "0x5" is expected to
  // give period 5 with the five-year item checked.
  const std::vector<Case> cases{
      {"CzasSerwisu=7\r\n", false, true, 7, false, false},
      {"CzasSerwisu=10\r\nUkryjKoszty=1\r\n", true, true, 10, false, true},
      {"PrzypominajSerwis=0\r\nCzasSerwisu=0x5\r\n", false, false, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteSettings(c.lines);
    TForm1& form = Form();
    EXPECT_EQ(form.Ukryjkosztyzakupu1->Checked(), c.hideCosts);
    EXPECT_EQ(form.Przypominajoserwisie1->Checked(), c.remind);
    EXPECT_EQ(form.PopupMenu10->Tag(), c.period);
    EXPECT_EQ(form.po5latach1->Checked(), c.five);
    EXPECT_EQ(form.po10latach1->Checked(), c.ten);
    EXPECT_EQ(form.po5latach1->Visible(), c.remind);
    EXPECT_EQ(form.po10latach1->Visible(), c.remind);
    // Hiding costs masks sEdit9 with PasswordChar 1 rather than leaving it at 0.
    EXPECT_EQ(form.sEdit9->PasswordChar(), c.hideCosts ? wchar_t{1} : wchar_t{0});
  }
}

TEST_F(MainFormTest, DescriptionGivesTheWindowAndItsStartState) {
  TForm1& form = Form();
  form.HandleNeeded();
  EXPECT_EQ(form.Caption(), L"Tessarilo zegarków");
  EXPECT_EQ(form.ClientWidth(), 1000);
  EXPECT_EQ(form.ClientHeight(), 645);
  EXPECT_EQ(form.BorderStyle(), bsSingle);
  const LONG style = GetWindowLongW(form.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(form.sPanel4->Visible());
  EXPECT_FALSE(form.sPanel1->Visible());
  // sPanel1's Tag holds the shown page's number counted from 1, so the first tab is down at start.
  EXPECT_EQ(form.sPanel1->Tag(), 1);
  EXPECT_TRUE(form.sButton1->Down());
  EXPECT_FALSE(form.sGauge1->Visible());
  EXPECT_EQ(form.sGauge1->MaxValue(), 20);
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_EQ(form.Timer1->Interval(), 1u);
  EXPECT_EQ(form.Timer2->Interval(), 1111u);
  EXPECT_EQ(form.sBitBtn3->Caption(), L"Zapisz");
  EXPECT_EQ(form.sBitBtn5->Caption(), L"Nowa karta");
}

TEST_F(MainFormTest, PageSwitchShowsExactlyOnePage) {
  TForm1& form = Form();
  TsButton* tabs[] = {form.sButton1, form.sButton2, form.sButton3, form.sButton4};
  TsPanel* pages[] = {form.sPanel3, form.sPanel7, form.sPanel9, form.sPanel6};
  // The loop walks from the last tab to the first, so every click leaves a different page. The Tag
  // follows chosen + 1: choosing index 2 gives Tag 3.
  for (int chosen = 3; chosen >= 0; --chosen) {
    SCOPED_TRACE(chosen);
    tabs[chosen]->Click();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pages[i]->Visible(), i == chosen);
      EXPECT_EQ(tabs[i]->Down(), i == chosen);
    }
    EXPECT_EQ(form.sPanel1->Tag(), chosen + 1);
  }
}

TEST_F(MainFormTest, Timer1ShowsTheGaugeForTwentyTicksThenTheCombo) {
  TForm1& form = Form();
  // Each of the first twenty calls advances the gauge by one while the combo stays hidden.
  for (int tick = 1; tick <= 20; ++tick) {
    form.Timer1Timer(form.Timer1);
    EXPECT_TRUE(form.sGauge1->Visible());
    EXPECT_FALSE(form.sComboBox1->Visible());
    EXPECT_EQ(form.sGauge1->Progress(), tick);
  }
  form.Timer1->SetEnabled(true);
  // The twenty-first call ends the run: it disables the timer, hides the gauge, shows the combo
  // and resets Progress to 0.
  form.Timer1Timer(form.Timer1);
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_FALSE(form.sGauge1->Visible());
  EXPECT_TRUE(form.sComboBox1->Visible());
  EXPECT_EQ(form.sGauge1->Progress(), 0);
}

// What the gauge covered and the combo does not (the combo is less tall)
// shows the form again once the gauge goes, on the screen.
TEST_F(MainFormTest, TheGaugeLeavesNothingBehindWhereTheComboIsLessTall) {
  MakeCard(L"Alfa");
  TForm1& form = Form();
  form.Show();
  Pick(L"Alfa");
  // Ticks 0 to 20 make 21 calls, so the last one hides the gauge. UpdateWindow paints after every
  // step, as the screen would.
  for (int tick = 0; tick <= 20; ++tick) {
    form.Timer1Timer(form.Timer1);
    UpdateWindow(form.Handle());
  }
  ASSERT_FALSE(form.sGauge1->Visible());
  UpdateWindow(form.Handle());
  ASSERT_LT(form.sComboBox1->Top() + form.sComboBox1->Height(), form.sGauge1->Top() + form.sGauge1->Height());
  HDC dc = GetDC(form.Handle());
  const int x = form.sGauge1->Left() + form.sGauge1->Width() / 3;
  // The reference colour is read 4 pixels above the gauge, at a third of its width. Every row
  // below the combo's bottom edge down to the gauge's bottom edge must match it, so the count of
  // differing pixels is 0.
  const COLORREF face = GetPixel(dc, x, form.sGauge1->Top() - 4);  // the form above the gauge
  int left = 0;
  for (int y = form.sComboBox1->Top() + form.sComboBox1->Height(); y < form.sGauge1->Top() + form.sGauge1->Height(); ++y)
    left += GetPixel(dc, x, y) != face;
  ReleaseDC(form.Handle(), dc);
  EXPECT_EQ(left, 0) << "rows of the gauge still on the screen";
}

TEST_F(MainFormTest, Timer2ClearsTheErrorSignAndEnablesSave) {
  TForm1& form = Form();
  // Text "!" with Tag 1 and a custom font stands for the error sign. Timer2 clears all three,
  // enables Save (sBitBtn3) and then disables itself.
  form.sEdit1->SetText(L"!");
  form.sEdit1->SetTag(1);
  form.sEdit1->SkinData()->SetCustomFont(true);
  form.sBitBtn3->SetEnabled(false);
  form.Timer2->SetEnabled(true);
  form.Timer2Timer(form.Timer2);
  EXPECT_EQ(form.sEdit1->Text(), L"");
  EXPECT_EQ(form.sEdit1->Tag(), 0);
  EXPECT_FALSE(form.sEdit1->SkinData()->CustomFont());
  EXPECT_TRUE(form.sBitBtn3->Enabled());
  EXPECT_FALSE(form.Timer2->Enabled());
  // Without the sign the typed name stays.
  form.sEdit1->SetText(L"Zegarek");
  form.Timer2Timer(form.Timer2);
  EXPECT_EQ(form.sEdit1->Text(), L"Zegarek");
}

TEST_F(MainFormTest, CardListHoldsCardFoldersSorted) {
  fs::create_directories(Cards() / L"Żółty");
  fs::create_directories(Cards() / L"beta");
  fs::create_directories(Cards() / L"Alfa");
  // The hidden folder and the plain file are left out of the list. The three folders that remain
  // are expected as Alfa, beta, Żółty, so lower-case "beta" sorts between the two capitalised
  // names.
  fs::create_directories(Cards() / L"Ukryta");
  SetFileAttributesW((Cards() / L"Ukryta").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
  WriteSettings("");
  std::ofstream(Cards() / L"plik.txt") << "x";
  TForm1& form = Form();
  TStrings* items = form.sComboBox1->Items();
  ASSERT_EQ(items->Count(), 3);
  EXPECT_EQ(items->Strings(0), L"Alfa");
  EXPECT_EQ(items->Strings(1), L"beta");
  EXPECT_EQ(items->Strings(2), L"Żółty");
  EXPECT_TRUE(form.sComboBox1->Enabled());
  EXPECT_EQ(form.sLabel1->Caption(), L"Wybierz kartę z listy lub kliknij \"Nowa karta\", aby dodać kolejną kartę.");
}

TEST_F(MainFormTest, EmptyStoreDisablesTheListAndInvitesTheFirstCard) {
  TForm1& form = Form();
  // No cards folder exists here, so the list is empty and disabled.
  EXPECT_EQ(form.sComboBox1->Items()->Count(), 0);
  EXPECT_FALSE(form.sComboBox1->Enabled());
  EXPECT_EQ(form.sLabel1->Caption(), L"Kliknij \"Nowa karta\", aby dodać pierwszą kartę.");
}

TEST_F(MainFormTest, DropDownWidensTheComboAndCloseUpRestoresNavigation) {
  for (const wchar_t* name : {L"A", L"B", L"C"}) fs::create_directories(Cards() / name);
  TForm1& form = Form();
  form.HandleNeeded();
  // With the first of three cards chosen, both back buttons (7, 8) are disabled and both forward
  // buttons (9, 10) are enabled. The combo and the gauge share a width of 801.
  form.sComboBox1->SetItemIndex(0);
  form.UpdateCardNavigation();
  EXPECT_TRUE(form.sPanel19->Visible());
  EXPECT_EQ(form.sComboBox1->Width(), 801);
  EXPECT_EQ(form.sGauge1->Width(), 801);
  EXPECT_FALSE(form.sBitBtn7->Enabled());
  EXPECT_FALSE(form.sBitBtn8->Enabled());
  EXPECT_TRUE(form.sBitBtn9->Enabled());
  EXPECT_TRUE(form.sBitBtn10->Enabled());
  // Opening the list hides the navigation panel sPanel19 and widens the combo to 960. Choosing the
  // last card and closing the list brings the panel back with back enabled and forward disabled.
  form.sComboBox1DropDown(form.sComboBox1);
  EXPECT_FALSE(form.sPanel19->Visible());
  EXPECT_EQ(form.sComboBox1->Width(), 960);
  // The last card picked in the open list.
  form.sComboBox1->SetItemIndex(2);
  form.sComboBox1Change(form.sComboBox1);
  form.sComboBox1CloseUp(form.sComboBox1);
  EXPECT_TRUE(form.sPanel19->Visible());
  EXPECT_TRUE(form.sBitBtn7->Enabled());
  EXPECT_FALSE(form.sBitBtn10->Enabled());
}

}  // namespace app_test
#endif
