// Moving the selected card between its folder and the editor. A save
// replaces the card's files together: all of them, or none.
#include <algorithm>

#include "app/Unit1.h"
#include "app/picture/CardPictureFile.h"
#include "classlib/core/Cp1250.h"
#include "classlib/core/FileUtils.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/IniFile.h"
#include "classlib/core/MemIniFile.h"
#include "classlib/core/TextFileDecode.h"
#include "classlib/menus/MessageBox.h"

namespace app {

using namespace classlib;

namespace {

constexpr wchar_t kCardDataFileName[] = L"Dane.ini";
constexpr wchar_t kNotesFileName[] = L"Notatki.txt";
// What ends a card's files that could not be read: a new load.
constexpr wchar_t kReadTheCardAgain[] = L"Gdy plik będzie dostępny, wybierz kartę ponownie z listy.";

void CreateFolderWhenMissing(const std::wstring& folder) {
  if (!DirectoryExists(folder)) CreateDir(folder);
}

// A damaged text file, or one holding characters code page 1250 has not,
// is kept beside the one the save writes.
bool KeepsOriginalAtSave(const std::wstring& fileName) {
  std::string bytes;
  if (!TryReadFileBytes(fileName, bytes)) return false;
  const TDecodedText text = DecodeTextFile(bytes);
  return text.damaged || !text.outsideCodePage.empty();
}

// The characters a card cannot store, for the warning: each with its code,
// since some show as nothing or as a box; the first ten only.
std::wstring NameCharacters(const std::vector<std::wstring>& characters) {
  constexpr std::size_t kNamed = 10;
  std::wstring names;
  for (std::size_t i = 0; i < characters.size() && i < kNamed; ++i) {
    const std::wstring& c = characters[i];
    char32_t code = static_cast<char32_t>(c[0]);
    if (c.size() == 2) code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(c[1]) - 0xDC00);
    wchar_t hex[16];
    swprintf(hex, std::size(hex), L"U+%04X", static_cast<unsigned>(code));
    names += (i ? L", \"" : L"\"") + c + L"\" (" + hex + L")";
  }
  if (characters.size() > kNamed) names += L" i inne";
  return names;
}

}  // namespace

void TForm1::StageCardNotes(const std::wstring& fileName, TFileSetUpdate& files) {
  files.Replace(fileName, WideToCp1250(Memo1->Lines()->Text()), KeepsOriginalAtSave(fileName));
}

TForm1::CardFileFlaws TForm1::ReadCardNotes(const std::wstring& fileName) {
  Memo1->Lines()->Clear();
  if (!FileExists(fileName)) {
    // The save writes it anyway: a file that cannot be made now is no error.
    WriteNewFile(fileName, "");
    return {};
  }
  TDecodedText notes = DecodeTextFile(ReadFileBytes(fileName));
  // What is no text would cut the memo's text short, and what the card
  // cannot store shows as the save will write it; the file is kept beside
  // the notes at the next save.
  std::replace_if(notes.text.begin(), notes.text.end(), IsDamageCharacter, L'?');
  Memo1->Lines()->SetText(WithinCp1250(notes.text));
  return {notes.damaged, std::move(notes.outsideCodePage)};
}

void TForm1::SaveCard() {
  // Without a card every path below would name the whole card store.
  const std::wstring folder = SelectedCardFolder();
  if (folder.empty()) return;
  shownCard_ = sComboBox1->Text();
  // Only the card whose folder this run made takes the creation time: never
  // a card picked after that card's first save failed.
  Memo2->SetTag(std::ranges::find(cardsAwaitingCreation_, shownCard_) != cardsAwaitingCreation_.end() ? 1 : 0);
  TFileSetUpdate files;
  bool newPicture = false, newDocument = false;
  try {
    newPicture = StageCardPicture(folder, files);
    newDocument = StageCardDocument(folder, files);
    if (!sCheckBox1->Checked()) {
      sEdit24->Clear();
      sEdit6->Clear();
    }
    StageCardData(folder + kCardDataFileName, files);
    StageCardNotes(folder + kNotesFileName, files);
    files.Commit();
  } catch (const Exception& error) {
    const std::wstring& failed = files.FailedFile();
    Ask(L"Nie udało się zapisać karty \"" + shownCard_ + L"\"." +
            (failed.empty() ? L"\r" + error.Message() : L"\rNie można zapisać pliku: " + failed) +
            L"\rŻaden plik karty nie został zmieniony.",
        MB_ICONERROR);
    return;
  }
  if (newPicture) Image1->SetTag(1);
  if (newDocument) SetDocumentLook(TDocumentEvent::Saved);
  // The creation time is in the file now.
  if (Memo2->Tag() == 1) std::erase(cardsAwaitingCreation_, shownCard_);
  Memo2->SetTag(0);
  CreateFolderWhenMissing(folder + L"Galeria");
  sBitBtn4->SetEnabled(true);
  sBitBtn11->SetEnabled(true);
  sBitBtn2->SetEnabled(true);
  if (Memo2->Visible()) BuildCardReport();
  UpdateCardNavigation();
  Timer1->SetEnabled(true);
}

void TForm1::LoadCard() {
  const std::wstring folder = SelectedCardFolder();
  if (folder.empty()) return;
  shownCard_ = sComboBox1->Text();
  unreadCardFiles_.clear();
  sEdit1->SetText(shownCard_);
  const std::wstring pictureError = LoadCardPicture(folder);
  SetDocumentLook(FileExists(folder + kDocumentFileName) ? TDocumentEvent::Saved : TDocumentEvent::NoDocument);
  std::vector<std::pair<std::wstring, CardFileFlaws>> flawed;
  const std::wstring data = folder + kCardDataFileName, notes = folder + kNotesFileName;
  try {
    if (CardFileFlaws flaws = ReadCardData(data); flaws.Any()) flawed.emplace_back(data, std::move(flaws));
  } catch (const Exception&) {
    // Empty, as a card without the file: never the fields of the card
    // shown before under this card's name.
    ShowCardData(TMemIniFile());
    unreadCardFiles_.push_back(data);
  }
  CreateFolderWhenMissing(folder + L"Galeria");
  try {
    if (CardFileFlaws flaws = ReadCardNotes(notes); flaws.Any()) flawed.emplace_back(notes, std::move(flaws));
  } catch (const Exception&) {
    unreadCardFiles_.push_back(notes);
  }
  sBitBtn4->SetEnabled(true);
  sBitBtn11->SetEnabled(true);
  sBitBtn2->SetEnabled(true);
  if (Memo2->Visible()) BuildCardReport();
  if (sBitBtn12->Tag() == 1) sBitBtn12->Click();
  UpdateCardNavigation();
  if (!pictureError.empty())
    Ask(L"Nie można wczytać obrazu karty: " + folder + kPictureFileName + L"\r" + pictureError, MB_ICONERROR);
  // One word for the whole card, naming every file concerned.
  if (!flawed.empty() || !unreadCardFiles_.empty()) {
    std::wstring text;
    for (const std::wstring& file : unreadCardFiles_) text += L"Nie można odczytać pliku: " + file + L"\r";
    for (const auto& [file, flaws] : flawed) {
      if (flaws.damaged) text += L"Plik jest uszkodzony i nie wszystko dało się z niego odczytać: " + file + L"\r";
      if (!flaws.outsideCodePage.empty())
        text += L"Plik zawiera znaki, których karta nie może przechować: " + file + L"\rSą to: " +
                NameCharacters(flaws.outsideCodePage) + L"; karta pokazuje je jako \"?\".\r";
    }
    text += !unreadCardFiles_.empty()
                ? std::wstring(L"Karta nie może zostać zapisana, dopóki plik nie zostanie odczytany.\r") +
                      kReadTheCardAgain
                : std::wstring(L"Przy zapisie karty dotychczasowa zawartość pliku zostanie "
                               L"zachowana obok niego, w pliku z dopiskiem \"") +
                      kKeptCopySuffix + L"\" w nazwie.";
    Ask(text, MB_ICONWARNING);
  }
}

bool TForm1::SaveRefusedForUnreadFiles() {
  if (unreadCardFiles_.empty()) return false;
  std::wstring text = L"Nie można zapisać karty \"" + shownCard_ + L"\"!\r";
  for (const std::wstring& file : unreadCardFiles_) text += L"Nie udało się odczytać pliku: " + file + L"\r";
  Ask(text + kReadTheCardAgain, MB_ICONWARNING);
  return true;
}

}  // namespace app
