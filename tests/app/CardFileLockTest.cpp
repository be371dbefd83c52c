#ifdef _WIN32
// A card file another program holds open without sharing while the card is
// chosen: nothing of the card shown before appears under the new card's
// name, and no save replaces a file the editor could not read.
#include <algorithm>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "tests/support/FileHeldElsewhere.h"

namespace app_test {

using namespace classlib;
using app::TForm1;
using test_support::FileHeldElsewhere;

using CardFileLockTest = AppTestFolder;

namespace {

std::vector<std::wstring> FolderEntries(const fs::path& folder) {
  std::vector<std::wstring> names;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing)) names.push_back(entry.path().filename().wstring());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(CardFileLockTest, AFileHeldAtLoadShowsEmptyAndIsNotReplacedUntilTheCardIsReadAgain) {
  // Every kind of field holds something on the card shown first.
  const std::string alfaData =
      "[Karta]\r\nKadrujLewo=-20\r\nKadrujGora=-7\r\n"
      "[Ogolne]\r\nProducent=Omega\r\nModel=Alfa\r\nLimitacja=1\r\nNumerLimitacji=7\r\nUzywany=1\r\n"
      "[Mechanizm]\r\nKaliber=321\r\nChronograf=1\r\n"
      "[Koperta]\r\nAntyrefleks=2\r\nWaga=80\r\n";
  const std::string betaData = "[Ogolne]\r\nModel=Beta\r\n";
  const std::string betaNotes = "notatki bety\r\n";
  for (const wchar_t* held : {L"Dane.ini", L"Notatki.txt"}) {
    SCOPED_TRACE(fs::path(held).string());
    const bool dataHeld = held == std::wstring(L"Dane.ini");
    boxes_.clear();
    fs::remove_all(Cards());
    MakeCard(L"Alfa", alfaData);
    std::ofstream(Card(L"Alfa") / L"Notatki.txt", std::ios::binary) << "notatki alfy\r\n";
    MakeCard(L"Beta", betaData);
    std::ofstream(Card(L"Beta") / L"Notatki.txt", std::ios::binary) << betaNotes;
    fs::create_directories(Card(L"Beta") / L"Galeria");
    const std::wstring heldFile = FromFsPath(Card(L"Beta") / held);
    TForm1& form = Form();
    Pick(L"Alfa");
    ASSERT_EQ(form.sEdit3->Text(), L"Alfa");
    {
      FileHeldElsewhere lock(Card(L"Beta") / held);
      ASSERT_TRUE(lock.Held());
      Pick(L"Beta");
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Flags, UINT(MB_ICONWARNING));
    EXPECT_NE(boxes_[0].Text.find(L"Nie można odczytać pliku: " + heldFile), std::wstring::npos);

    // The file that could not be read shows as a card without it would.
    EXPECT_EQ(form.sEdit1->Text(), L"Beta");
    EXPECT_EQ(form.sEdit3->Text(), dataHeld ? L"" : L"Beta");
    EXPECT_EQ(form.sEdit2->Text(), L"");
    EXPECT_EQ(form.sEdit12->Text(), L"");
    EXPECT_EQ(form.sEdit23->Text(), L"");
    EXPECT_EQ(form.sEdit24->Text(), L"");
    EXPECT_FALSE(form.sCheckBox1->Checked());
    EXPECT_FALSE(form.sEdit24->Visible());
    EXPECT_FALSE(form.sCheckBox2->Checked());
    EXPECT_FALSE(form.sCheckBox5->Checked());
    EXPECT_EQ(form.sCheckBox11->Tag(), 0);
    EXPECT_EQ(form.sCheckBox11->Caption(), L"Antyrefleks");
    EXPECT_EQ(form.Image1->Left(), 0);
    EXPECT_EQ(form.Image1->Top(), 0);
    EXPECT_EQ(form.Memo1->Lines()->Text(), dataHeld ? L"notatki bety\r\n" : L"");

    // Let go now, the file is still not replaced: the save is refused,
    // naming it, under the card's name and under a new one alike.
    for (const wchar_t* name : {L"Beta", L"Gamma"}) {
      SCOPED_TRACE(fs::path(name).string());
      boxes_.clear();
      form.sEdit1->SetText(name);
      form.sEdit3->SetText(L"wpisane");
      form.sBitBtn3Click(form.sBitBtn3);
      EXPECT_EQ(boxes_.size(), 1u);
      EXPECT_TRUE(!boxes_.empty() && boxes_[0].Text.find(heldFile) != std::wstring::npos);
      EXPECT_EQ(ReadBytes(Card(L"Beta") / L"Dane.ini"), betaData);
      EXPECT_EQ(ReadBytes(Card(L"Beta") / L"Notatki.txt"), betaNotes);
      EXPECT_EQ(FolderEntries(Card(L"Beta")), (std::vector<std::wstring>{L"Dane.ini", L"Galeria", L"Notatki.txt"}));
      EXPECT_EQ(FolderEntries(Cards()), (std::vector<std::wstring>{L"Alfa", L"Beta"}));
    }

    // Read again, the card is whole and saves as any other.
    boxes_.clear();
    Pick(L"Beta");
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(form.sEdit3->Text(), L"Beta");
    EXPECT_EQ(form.Memo1->Lines()->Text(), L"notatki bety\r\n");
    form.sEdit2->SetText(L"Tudor");
    form.sBitBtn3Click(form.sBitBtn3);
    EXPECT_TRUE(boxes_.empty());
    const std::string saved = ReadBytes(Card(L"Beta") / L"Dane.ini");
    EXPECT_NE(saved.find("[Ogolne]\r\nModel=Beta\r\nProducent=Tudor\r\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(Card(L"Beta") / L"Notatki.txt"), betaNotes);
  }
}

// The way out the warning names: choosing the same card again in the list,
// by the keyboard or the mouse, reads it again, once.
TEST_F(CardFileLockTest, ACardNotWhollyReadIsReadAgainWhenChosenAgainInTheList) {
  const struct {
    const char* road;
    void (*choose)(TForm1& form);
  } roads[] = {
      {"Return", [](TForm1& form) { SendMessageW(form.sComboBox1->Handle(), WM_KEYDOWN, VK_RETURN, 0); }},
      {"a click on it", [](TForm1& form) {
         HWND list = form.sComboBox1->ListHandle();
         RECT item{};
         SendMessageW(list, LB_GETITEMRECT, form.sComboBox1->ItemIndex(), reinterpret_cast<LPARAM>(&item));
         const LPARAM at = MAKELPARAM(item.left + 5, item.top + 5);
         SendMessageW(list, WM_MOUSEMOVE, 0, at);
         SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
         SendMessageW(list, WM_LBUTTONUP, 0, at);
       }},
  };
  MakeCard(L"Alfa", "[Ogolne]\r\nModel=Alfa\r\n");
  MakeCard(L"Beta", "[Ogolne]\r\nModel=Beta\r\n");
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    boxes_.clear();
    TForm1& form = Form();
    form.Show();
    Pick(L"Alfa");
    auto chooseAgain = [&] {
      form.sComboBox1->SetFocus();
      SendMessageW(form.sComboBox1->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
      ASSERT_TRUE(form.sComboBox1->DroppedDown());
      road.choose(form);
      Application->ProcessMessages();
      EXPECT_FALSE(form.sComboBox1->DroppedDown());
    };
    FileHeldElsewhere lock(Card(L"Beta") / L"Dane.ini");
    ASSERT_TRUE(lock.Held());
    Pick(L"Beta");
    ASSERT_EQ(boxes_.size(), 1u);
    chooseAgain();
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(form.sEdit3->Text(), L"");
    lock.Release();
    chooseAgain();
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(form.sEdit1->Text(), L"Beta");
    EXPECT_EQ(form.sEdit3->Text(), L"Beta");
    form.sBitBtn3Click(form.sBitBtn3);
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_NE(ReadBytes(Card(L"Beta") / L"Dane.ini").find("OstatniaModyfikacja="), std::string::npos);
  }
}

}  // namespace app_test
#endif
