/*
 * Each test builds the card folders on disk, makes a fresh main window with Form(), calls the
 * window's handlers directly (sBitBtn3Click saves, sBitBtn5Click starts a new card, sBitBtn2Click
 * deletes), and then checks both the files under Cards() and the controls' state. Message boxes
 * never appear: the fixture records them in boxes_ and answers from answers_, returning IDOK when
 * that queue is empty. The clock is fixed, so creation times can be compared as text. A test that
 * installs a write-progress hook clears it itself, because the fixture's TearDown does not.
 */
#ifdef _WIN32
// The save, new-card and delete commands, their warnings and their guards.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/JpegImage.h"

namespace app_test {

using namespace classlib;
using app::TForm1;
using CardCommandsTest = AppTestFolder;

// The colour the name edit takes while a warning sign is shown; both warning tests expect it.
const TColor kOrange = RGB(255, 155, 55);

// A small real picture for the card, with a gradient so that inverting it
// and back can be checked pixel by pixel.
void WritePicture(const fs::path& file) {
  // The rows are 16 pixels of 3 bytes each, hence 48 bytes per row; values past 255 wrap, e.g.
  // x=47, y=7 gives 298, stored as 42.
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(16, 8);
  for (int y = 0; y < 8; ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < 48; ++x) row[x] = static_cast<uint8_t>(x * 5 + y * 9);
  }
  // JPEG is lossy, so tests compare the picture as loaded before and after an action, never
  // against these bytes.
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  jpeg.SaveToFile(FromFsPath(file));
}

// Copies exactly Width*3 bytes from each row, so the vector holds pixel bytes only and two copies
// of one picture compare equal.
std::vector<uint8_t> PicturePixels(TForm1& form) {
  TBitmap bitmap;
  bitmap.Assign(form.Image1->Picture()->Graphic());
  bitmap.SetPixelFormat(pf24bit);
  std::vector<uint8_t> pixels;
  for (int y = 0; y < bitmap.Height(); ++y)
    pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width() * 3);
  return pixels;
}

// A name of spaces and characters Windows forbids in file names counts as empty.
TEST_F(CardCommandsTest, EmptyNameWarnsAndShowsTheSignUntilTimer2) {
  TForm1& form = Form();
  // Starting a new card first makes the save below run as a new card, not as a rename.
  form.sBitBtn5Click(form.sBitBtn5);
  form.sEdit1->SetText(L" *?/ |");
  form.sBitBtn3Click(form.sBitBtn3);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text,
            L"Aby zaspisać kartę niezbędne jest podanie jej nazwy!\rWprowadz nazwę i spróbuj ponownie.");
  EXPECT_EQ(boxes_[0].Flags, UINT(MB_ICONWARNING));
  EXPECT_EQ(boxes_[0].Caption, L"Tessarilo zegarków");
  EXPECT_EQ(boxes_[0].Owner, form.Handle());
  // The sign replaces the typed name, and Tag 1 tells Timer2 to clear it; compare Tag 0 in the
  // next test, where the name survives the timer.
  EXPECT_EQ(form.sEdit1->Text(), L"!");
  EXPECT_EQ(form.sEdit1->Tag(), 1);
  EXPECT_TRUE(form.sEdit1->SkinData()->CustomFont());
  EXPECT_EQ(form.sEdit1->TextColor(), kOrange);
  EXPECT_FALSE(form.sBitBtn3->Enabled());
  EXPECT_TRUE(form.Timer2->Enabled());
  EXPECT_FALSE(fs::exists(Cards()));
  // Calls the timer's handler directly instead of waiting for it to fire.
  form.Timer2Timer(form.Timer2);
  EXPECT_EQ(form.sEdit1->Text(), L"");
  // The skin's colour comes back (SkinnedEditsTest shows it on a shown window).
  EXPECT_FALSE(form.sEdit1->SkinData()->CustomFont());
  EXPECT_TRUE(form.sBitBtn3->Enabled());
}

// "NUREK" clashes with the folder "Nurek", so the name check ignores letter case.
TEST_F(CardCommandsTest, ExistingNameWarnsAndKeepsTheName) {
  MakeCard(L"Nurek");
  MakeCard(L"Pilot");
  TForm1& form = Form();
  Pick(L"Pilot");
  form.sEdit1->SetText(L"NUREK");
  form.sBitBtn3Click(form.sBitBtn3);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, L"Karta o podanej nazwie już istnieje!\rWprowadz inną nazwę i spróbuj ponownie.");
  EXPECT_EQ(boxes_[0].Flags, UINT(MB_ICONWARNING));
  EXPECT_EQ(form.sEdit1->Text(), L"NUREK");
  // Tag 0: Timer2 restores the colour and the button but leaves the name as typed.
  EXPECT_EQ(form.sEdit1->Tag(), 0);
  EXPECT_EQ(form.sEdit1->TextColor(), kOrange);
  EXPECT_FALSE(form.sBitBtn3->Enabled());
  form.Timer2Timer(form.Timer2);
  EXPECT_EQ(form.sEdit1->Text(), L"NUREK");
  EXPECT_TRUE(form.sBitBtn3->Enabled());
  // The refused rename leaves the card being edited in place.
  EXPECT_TRUE(fs::exists(Card(L"Pilot")));
}

TEST_F(CardCommandsTest, RenameKeepsEveryFile) {
  MakeCard(L"Stary", "[Ogolne]\r\nProducent=Zenit\r\n");
  WritePicture(Card(L"Stary") / L"Obraz.jpg");
  fs::create_directories(Card(L"Stary") / L"Galeria");
  std::ofstream(Card(L"Stary") / L"Galeria" / L"a.png", std::ios::binary) << "png";
  std::ofstream(Card(L"Stary") / L"Dokument.pdf", std::ios::binary) << "pdf";
  std::ofstream(Card(L"Stary") / L"Zrzut.png", std::ios::binary) << "zrzut";
  // Read before the rename so the moved copy can be compared byte for byte, showing the picture is
  // moved and not written again.
  const std::string picture = ReadBytes(Card(L"Stary") / L"Obraz.jpg");
  TForm1& form = Form();
  Pick(L"Stary");
  // Tag 1 with "Zapisano" is the document button's state when the card holds Dokument.pdf.
  EXPECT_EQ(form.sBitBtn6->Tag(), 1);
  EXPECT_EQ(form.sBitBtn6->Caption(), L"Zapisano");
  form.sEdit1->SetText(L"Nowy");
  form.sBitBtn3Click(form.sBitBtn3);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(fs::exists(Card(L"Stary")));
  EXPECT_EQ(ReadBytes(Card(L"Nowy") / L"Obraz.jpg"), picture);
  EXPECT_EQ(ReadBytes(Card(L"Nowy") / L"Dokument.pdf"), "pdf");
  EXPECT_EQ(ReadBytes(Card(L"Nowy") / L"Zrzut.png"), "zrzut");
  EXPECT_EQ(ReadBytes(Card(L"Nowy") / L"Galeria" / L"a.png"), "png");
  // Dane.ini is written again under the new name, but it keeps the stored values.
  EXPECT_NE(ReadBytes(Card(L"Nowy") / L"Dane.ini").find("Producent=Zenit\r\n"), std::string::npos);
  // A renamed card is no new card: it gets no creation time.
  EXPECT_EQ(ReadBytes(Card(L"Nowy") / L"Dane.ini").find("UtworzenieKarty"), std::string::npos);
  EXPECT_EQ(form.sComboBox1->Text(), L"Nowy");
}

// A name that changes only the letter case finds the card's own folder on a
// file system that ignores case: a rename like any other, never refused.
TEST_F(CardCommandsTest, ALetterCaseRenameRenamesTheCardsOwnFolder) {
  MakeCard(L"Casio G-Shock", "[Ogolne]\r\nModel=DW-5600\r\n");
  WritePicture(Card(L"Casio G-Shock") / L"Obraz.jpg");
  const std::string picture = ReadBytes(Card(L"Casio G-Shock") / L"Obraz.jpg");
  MakeCard(L"Nurek");
  TForm1& form = Form();
  Pick(L"Casio G-Shock");
  form.sEdit1->SetText(L"casio g-shock");
  form.sBitBtn3Click(form.sBitBtn3);
  EXPECT_TRUE(boxes_.empty());
  std::vector<std::wstring> folders;
  // Lists the names as stored, so the case of the renamed folder itself is checked, not just a
  // lookup that ignores case.
  for (const auto& entry : fs::directory_iterator(Cards())) folders.push_back(entry.path().filename().wstring());
  // Ordinal sorting puts 'N' (0x4E) before 'c' (0x63), hence this order.
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::wstring>{L"Nurek", L"casio g-shock"}));
  EXPECT_EQ(ReadBytes(Card(L"casio g-shock") / L"Obraz.jpg"), picture);
  EXPECT_NE(ReadBytes(Card(L"casio g-shock") / L"Dane.ini").find("Model=DW-5600\r\n"), std::string::npos);
  ASSERT_EQ(form.sComboBox1->Items()->Count(), 2);
  EXPECT_EQ(form.sComboBox1->Items()->Strings(0), L"casio g-shock");
  EXPECT_EQ(form.sComboBox1->Text(), L"casio g-shock");
  EXPECT_EQ(form.sEdit1->Text(), L"casio g-shock");
  EXPECT_TRUE(form.sBitBtn3->Enabled());
}

TEST_F(CardCommandsTest, DeleteAnsweredNoLeavesEverythingYesRemovesTheCard) {
  MakeCard(L"Karta", "[Ogolne]\r\nModel=X\r\n");
  WritePicture(Card(L"Karta") / L"Obraz.jpg");
  MakeCard(L"Inna");
  TForm1& form = Form();
  Pick(L"Karta");
  // Captured so the "No" answer can be shown to leave the loaded picture untouched.
  const std::vector<uint8_t> before = PicturePixels(form);
  ASSERT_FALSE(before.empty());
  // Consumed by the first box only; later boxes get IDOK from the empty queue.
  answers_ = {IDNO};
  form.sBitBtn2Click(form.sBitBtn2);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, L"Karta zostanie trwale usunięta!\rCzy na pewno chcesz kontynuować?");
  EXPECT_EQ(boxes_[0].Flags, UINT(MB_YESNO | MB_ICONHAND));
  EXPECT_EQ(PicturePixels(form), before);
  EXPECT_TRUE(fs::exists(Card(L"Karta") / L"Dane.ini"));

  // The card named when the question was asked is the one deleted, even if
  // the selection moved meanwhile.
  SetMessageBoxHandler([&](const TMessageBoxRequest& request) {
    boxes_.push_back(request);
    form.sComboBox1->SetItemIndex(form.sComboBox1->Items()->IndexOf(L"Inna"));
    return IDYES;
  });
  form.sBitBtn2Click(form.sBitBtn2);
  EXPECT_FALSE(fs::exists(Card(L"Karta")));
  EXPECT_TRUE(fs::exists(Card(L"Inna")));
  // The "No" question and this one: no other box was shown.
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(form.sComboBox1->Items()->Count(), 1);
  EXPECT_TRUE(form.sPanel4->Visible());
  EXPECT_FALSE(form.sPanel1->Visible());
  EXPECT_TRUE(form.Timer1->Enabled());
}

TEST_F(CardCommandsTest, NewCardEmptiesTheEditor) {
  // Values in two sections plus a picture, so each control checked below has something to clear.
  MakeCard(L"Karta", "[Ogolne]\r\nModel=X\r\nLimitacja=1\r\n[Koperta]\r\nAntyrefleks=2\r\n");
  WritePicture(Card(L"Karta") / L"Obraz.jpg");
  TForm1& form = Form();
  Pick(L"Karta");
  form.sBitBtn5Click(form.sBitBtn5);
  EXPECT_EQ(form.sEdit1->Text(), L"");
  EXPECT_EQ(form.sEdit3->Text(), L"");
  EXPECT_FALSE(form.sCheckBox1->Checked());
  EXPECT_FALSE(form.sEdit24->Visible());
  EXPECT_EQ(form.sCheckBox11->Tag(), 0);
  EXPECT_EQ(form.sCheckBox11->Caption(), L"Antyrefleks");
  EXPECT_EQ(form.Image1->Tag(), 0);
  EXPECT_EQ(form.Image1->Picture()->Graphic(), nullptr);
  EXPECT_EQ(form.sComboBox1->ItemIndex(), -1);
  EXPECT_FALSE(form.sBitBtn2->Enabled());
  EXPECT_EQ(form.sBitBtn6->Caption(), L"Wybierz");
  EXPECT_TRUE(form.sPanel1->Visible());
  EXPECT_TRUE(form.sButton1->Down());
}

// Names Windows cannot hold as typed are refused before anything is made.
TEST_F(CardCommandsTest, NamesWindowsCannotHoldAreRefused) {
  // Device names in any case and with an extension, a trailing space or dot, a control character,
  // a device name before " .x", and 240 characters.
  const std::vector<std::wstring> refused{L"CON", L"nul.txt", L"Lpt1", L"com9.dane", L"PRN ", L"Zegarek.",
                                          L"Tab\tulator", L"Aux .x", std::wstring(240, L'z')};
  for (const std::wstring& name : refused) {
    // Identifies a failing entry by its length.
    SCOPED_TRACE(testing::Message() << name.size());
    boxes_.clear();
    // A fresh window per name, since a refusal leaves the save button disabled and Timer2 pending.
    TForm1& form = Form();
    form.sBitBtn5Click(form.sBitBtn5);
    form.sEdit1->SetText(name);
    form.sBitBtn3Click(form.sBitBtn3);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Text, L"Podana nazwa karty jest niedozwolona!\rWprowadz inną nazwę i spróbuj ponownie.");
    EXPECT_EQ(form.sEdit1->Text(), L"!");
    EXPECT_TRUE(form.Timer2->Enabled());
    EXPECT_FALSE(fs::exists(Cards()));
  }
  // Names that only begin like a device are fine.
  TForm1& form = Form();
  form.sBitBtn5Click(form.sBitBtn5);
  // Windows reserves COM1 to COM9 but not COM10, and "Console" is not "CON".
  form.sEdit1->SetText(L"Console COM10");
  boxes_.clear();
  form.sBitBtn3Click(form.sBitBtn3);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(fs::exists(Card(L"Console COM10") / L"Dane.ini"));
}

TEST_F(CardCommandsTest, AFolderThatWasNotMadeStopsTheSave) {
  fs::create_directories(Cards());
  // A plain file takes the card folder's path, so the folder cannot be created.
  std::ofstream(Cards() / L"Plik", std::ios::binary) << "x";
  TForm1& form = Form();
  form.sBitBtn5Click(form.sBitBtn5);
  form.sEdit1->SetText(L"Plik");
  form.sBitBtn3Click(form.sBitBtn3);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, L"Nie udało się utworzyć katalogu karty!\rKarta nie została zapisana.");
  EXPECT_EQ(boxes_[0].Flags, UINT(MB_ICONERROR));
  EXPECT_EQ(ReadBytes(Cards() / L"Plik"), "x");
  // The save did not go on to write its data beside the file.
  EXPECT_FALSE(fs::exists(Cards() / L"Dane.ini"));
  EXPECT_EQ(form.sComboBox1->Text(), L"");
  EXPECT_EQ(form.Memo2->Tag(), 0);
}

TEST_F(CardCommandsTest, NothingRunsWithoutACardName) {
  MakeCard(L"Karta", "[Ogolne]\r\nModel=X\r\n");
  TForm1& form = Form();
  // With no card picked and no name, a card path would be Cards() itself; the checks below show
  // nothing was written there.
  form.sEdit2->SetText(L"nie zapisać");
  form.SaveCard();
  form.LoadCard();
  form.sBitBtn2Click(form.sBitBtn2);
  // Also guarded: no shell open is recorded.
  form.Otwrzkatalogkarty1Click(nullptr);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(fs::exists(Cards() / L"Dane.ini"));
  EXPECT_FALSE(fs::exists(Cards() / L"Notatki.txt"));
  EXPECT_TRUE(fs::exists(Card(L"Karta") / L"Dane.ini"));
  // LoadCard left the editor's text alone.
  EXPECT_EQ(form.sEdit2->Text(), L"nie zapisać");
}

TEST_F(CardCommandsTest, PictureThatFailsToLoadLeavesTheRestOfTheCard) {
  MakeCard(L"Karta", "[Ogolne]\r\nModel=Speedmaster\r\n");
  std::ofstream(Card(L"Karta") / L"Obraz.jpg", std::ios::binary) << "to nie jest JPEG";
  std::ofstream(Card(L"Karta") / L"Notatki.txt", std::ios::binary) << "notatka\r\n";
  TForm1& form = Form();
  Pick(L"Karta");
  EXPECT_EQ(form.sEdit3->Text(), L"Speedmaster");
  EXPECT_EQ(form.Memo1->Lines()->Text(), L"notatka\r\n");
  // Tag 1 still marks a stored picture even though none could be shown.
  EXPECT_EQ(form.Image1->Tag(), 1);
  EXPECT_EQ(form.Image1->Picture()->Graphic(), nullptr);
  EXPECT_TRUE(form.sPanel1->Visible());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Flags, UINT(MB_ICONERROR));
  // The plain path, then the reader's cause on a line of its own.
  EXPECT_EQ(boxes_[0].Text.rfind(L"Nie można wczytać obrazu karty: " + FromFsPath(Card(L"Karta") / L"Obraz.jpg") + L"\r", 0),
            0u);
  // A save keeps the file as it is.
  form.sBitBtn3Click(form.sBitBtn3);
  // Tag 1 keeps the file, unlike 2 (new, written as JPEG) and 0 (deleted), as the state test below
  // shows.
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Obraz.jpg"), "to nie jest JPEG");
}

TEST_F(CardCommandsTest, TextCodePage1250CannotHoldRefusesTheSave) {
  MakeCard(L"Karta", "[Ogolne]\r\nModel=X\r\n");
  const std::string before = ReadBytes(Card(L"Karta") / L"Dane.ini");
  TForm1& form = Form();
  Pick(L"Karta");
  // Greek omega has no code in code page 1250.
  form.sEdit3->SetText(L"Ωmega");
  form.sBitBtn3Click(form.sBitBtn3);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, L"Pole \"Model:\" zawiera znaki, których nie można zapisać!\rUsuń je i spróbuj ponownie.");
  // A refused save writes nothing and shows no progress flash (Timer1).
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Dane.ini"), before);
  EXPECT_FALSE(form.Timer1->Enabled());
  // The notes are checked as well.
  form.sEdit3->SetText(L"Omega");
  form.Memo1->Lines()->SetText(L"☺");
  form.sBitBtn3Click(form.sBitBtn3);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].Text.find(L"\"Notatki\""), std::wstring::npos);
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Dane.ini"), before);
}

TEST_F(CardCommandsTest, PictureAndDocumentStatesDecideTheirFiles) {
  MakeCard(L"Karta", "[Ogolne]\r\nModel=X\r\n");
  WritePicture(Card(L"Karta") / L"Obraz.jpg");
  std::ofstream(Card(L"Karta") / L"Dokument.pdf", std::ios::binary) << "pdf";
  TForm1& form = Form();
  Pick(L"Karta");
  // A cleared document is deleted by the next save.
  form.sBitBtn6->SetTag(0);
  form.sBitBtn6->SetCaption(L"Usunięto");
  form.sBitBtn3Click(form.sBitBtn3);
  EXPECT_FALSE(fs::exists(Card(L"Karta") / L"Dokument.pdf"));
  EXPECT_EQ(form.sBitBtn6->Caption(), L"Wybierz");
  EXPECT_TRUE(fs::exists(Card(L"Karta") / L"Obraz.jpg"));
  // A new picture is written as JPEG and becomes the saved one.
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(30, 20);
  form.Image1->Picture()->SetBitmap(&bitmap);
  form.Image1->SetTag(2);
  form.sBitBtn3Click(form.sBitBtn3);
  EXPECT_EQ(form.Image1->Tag(), 1);
  // 0xFF 0xD8 is the JPEG start-of-image marker.
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Obraz.jpg").substr(0, 2), "\xFF\xD8");
  // A removed picture is deleted.
  form.Image1->SetTag(0);
  form.sBitBtn3Click(form.sBitBtn3);
  EXPECT_FALSE(fs::exists(Card(L"Karta") / L"Obraz.jpg"));
}

TEST_F(CardCommandsTest, StoredEditsTakeAtMost2047Characters) {
  TForm1& form = Form();
  // Fields without an edit are skipped; a key's wide characters are narrowed one by one only to
  // label a failure.
  for (const TForm1::CardField& field : form.CardFields()) {
    if (!field.edit) continue;
    EXPECT_EQ(field.edit->MaxLength(), 2047) << std::string(field.key, field.key + wcslen(field.key));
  }
}

TEST_F(CardCommandsTest, InterruptedSaveLeavesThePreviousDataWhole) {
  MakeCard(L"Karta", "[Ogolne]\r\nModel=Stary\r\n");
  const std::string before = ReadBytes(Card(L"Karta") / L"Dane.ini");
  TForm1& form = Form();
  Pick(L"Karta");
  form.sEdit3->SetText(L"Nowy");
  // Lets the first call pass only when nothing has been written yet, so the write fails after some
  // bytes are out.
  SetWriteProgressHook([](std::size_t written) {
    if (written > 0) throw EInOutError(L"disk full");
  });
  form.sBitBtn3Click(form.sBitBtn3);
  // Cleared right after the save, before any ASSERT could end the test with the hook still set.
  SetWriteProgressHook(nullptr);
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Dane.ini"), before);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Flags, UINT(MB_ICONERROR));
  EXPECT_EQ(boxes_[0].Text.rfind(L"Nie udało się zapisać karty \"Karta\".\r", 0), 0u);
}

// The card's files are replaced together: with the notes read-only, the
// save changes none of them and says which file stopped it.
TEST_F(CardCommandsTest, NotesThatCannotBeWrittenLeaveEveryFileOfTheCard) {
  MakeCard(L"Karta", "[Ogolne]\r\nModel=Stary\r\n");
  std::ofstream(Card(L"Karta") / L"Notatki.txt", std::ios::binary) << "stare notatki\r\n";
  WritePicture(Card(L"Karta") / L"Obraz.jpg");
  const std::string data = ReadBytes(Card(L"Karta") / L"Dane.ini"),
                    picture = ReadBytes(Card(L"Karta") / L"Obraz.jpg");
  TForm1& form = Form();
  Pick(L"Karta");
  const std::wstring notes = FromFsPath(Card(L"Karta") / L"Notatki.txt");
  // Read-only makes the notes the one file that cannot be replaced, after the new data and picture
  // changes were already prepared.
  SetFileAttributesW(notes.c_str(), FILE_ATTRIBUTE_READONLY);
  form.sEdit3->SetText(L"Nowy");
  form.Memo1->Lines()->SetText(L"nowe notatki");
  form.Wyczy1Click(nullptr);  // the picture goes at the save
  form.sBitBtn3Click(form.sBitBtn3);
  // Set back right after the save, before any ASSERT can end the test.
  SetFileAttributesW(notes.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, L"Nie udało się zapisać karty \"Karta\".\rNie można zapisać pliku: " + notes +
                                L"\rŻaden plik karty nie został zmieniony.");
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Dane.ini"), data);
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Obraz.jpg"), picture);
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Notatki.txt"), "stare notatki\r\n");
  EXPECT_FALSE(form.Timer1->Enabled());  // no progress flash: nothing was saved
  std::vector<std::wstring> names;
  for (const auto& entry : fs::directory_iterator(Card(L"Karta"))) names.push_back(entry.path().filename().wstring());
  std::sort(names.begin(), names.end());
  // Galeria is there though this test never made it; any other name, such as a file left from the
  // failed save, fails this check.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Dane.ini", L"Galeria", L"Notatki.txt", L"Obraz.jpg"}));
}

// Every write fails, as on a full disk, while this lives.
struct FullDisk {
  // Throws on every call, even before any byte is written; the destructor removes the hook when
  // the scope ends.
  FullDisk() { SetWriteProgressHook([](std::size_t) { throw EInOutError(L"disk full"); }); }
  ~FullDisk() { SetWriteProgressHook(nullptr); }
};

// A new card whose first save the disk refused keeps its creation time
// waiting for itself: whatever the user does meanwhile, no other card's
// save writes it, and the new card's first save that succeeds does, once.
TEST_F(CardCommandsTest, ACreationTimeWaitsForItsNewCardsFirstSaveThatSucceeds) {
  // The program's stored form of a creation time, trailing space included; Beta's must survive
  // every road and appear only once.
  const std::string betaCreated = "UtworzenieKarty=01.02.2020 10:00:00 \r\n";
  // Goes through form_ because each road makes a new window.
  const auto save = [this] { form_->sBitBtn3Click(form_->sBitBtn3); };
  const struct {
    const char* road;
    std::function<void()> after;  // at 12:00, after Beta was saved at 10:00
    const wchar_t* newCard;       // where the new card ends, "" when deleted
    const wchar_t* beta;          // where Beta ends
    std::size_t boxes;
  } roads[] = {
      {"picked again", [&] {
         Pick(L"Nowa");
         save();
       }, L"Nowa", L"Beta", 1},
      {"renamed", [&] {
         Pick(L"Nowa");
         form_->sEdit1->SetText(L"Nowsza");
         save();
       }, L"Nowsza", L"Beta", 1},
      {"another new card made first", [&] {
         form_->sBitBtn5Click(form_->sBitBtn5);
         form_->sEdit1->SetText(L"Trzecia");
         save();
         Pick(L"Nowa");
         save();
       }, L"Nowa", L"Beta", 1},
      // Its name then goes to another card, which is no new card.
      {"deleted", [&] {
         Pick(L"Nowa");
         answers_ = {IDYES};
         form_->sBitBtn2Click(form_->sBitBtn2);
         Pick(L"Beta");
         form_->sEdit1->SetText(L"Nowa");
         save();
       }, L"", L"Nowa", 2},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    // Each road starts from Beta alone on disk, a new window and the fixed start time that the
    // previous road moved on.
    fs::remove_all(Cards());
    boxes_.clear();
    MakeCard(L"Beta", "[Karta]\r\n" + betaCreated + "[Ogolne]\r\nModel=Beta\r\n");
    TForm1& form = Form();
    SetNow(2026, 3, 14, 9, 5, 7);
    {
      // Only the new card's first save runs on the full disk.
      FullDisk disk;
      form.sBitBtn5Click(form.sBitBtn5);
      form.sEdit1->SetText(L"Nowa");
      save();
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Text.rfind(L"Nie udało się zapisać karty \"Nowa\".\r", 0), 0u);
    // The folder was made before the write failed, so the card exists with no data yet.
    ASSERT_TRUE(fs::is_directory(Card(L"Nowa")));
    ASSERT_FALSE(fs::exists(Card(L"Nowa") / L"Dane.ini"));

    // The disk has room again; another card is picked and saved first.
    SetNow(2026, 3, 15, 10, 0, 0);
    Pick(L"Beta");
    form.sEdit2->SetText(L"Rolex");
    save();
    SetNow(2026, 3, 15, 12, 0, 0);
    road.after();
    // A later save keeps what the first one wrote.
    SetNow(2026, 4, 1, 18, 0, 0);
    save();
    EXPECT_EQ(boxes_.size(), road.boxes);

    // road.beta says which folder holds Beta's data, "Nowa" after the deletion road's rename.
    const std::string beta = ReadBytes(Card(road.beta) / L"Dane.ini");
    EXPECT_NE(beta.find("Producent=Rolex\r\n"), std::string::npos);
    EXPECT_NE(beta.find(betaCreated), std::string::npos) << beta;
    // Finding the key at the same place from both ends means it occurs once.
    EXPECT_EQ(beta.find("UtworzenieKarty="), beta.rfind("UtworzenieKarty="));
    if (*road.newCard) {
      const std::string created = ReadBytes(Card(road.newCard) / L"Dane.ini");
      EXPECT_NE(created.find("UtworzenieKarty=15.03.2026 12:00:00 \r\n"), std::string::npos) << created;
      EXPECT_EQ(created.find("UtworzenieKarty="), created.rfind("UtworzenieKarty="));
    } else {
      EXPECT_FALSE(fs::exists(Card(L"Beta")));
    }
  }
}

}  // namespace app_test
#endif
