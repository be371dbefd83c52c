/*
 * Tests how a card's Dane.ini and Notatki.txt are written by the save (sBitBtn3Click) and read by
 * the load (Pick). FillCard or MakeCard prepares a card, and the test then compares the bytes read
 * back with ReadBytes, or the controls after loading. The cases cover trimming and normalising of
 * values, Polish letters, the three-state antireflex box, the limitation fields and the unit
 * labels. They also cover files in other encodings, letters that code page 1250 lacks, and damaged
 * files. Each load or save is checked against boxes_, the message boxes the fixture collected.
 */
#ifdef _WIN32
// "Dane.ini" as the save writes it and the load reads it.
#include <algorithm>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "classlib/core/FormatSettings.h"
#include "classlib/core/Cp1250.h"
#include "classlib/core/Utf8.h"
#include "tests/support/RandomBytes.h"

namespace app_test {

using namespace classlib;
using app::TForm1;
using CardDataTest = AppTestFolder;

// Fills every stored field with a recognisable value.
void FillCard(TForm1& form) {
  // The surrounding blanks are dropped on save, so kExpectedData holds "Producent=Omega".
  form.sEdit2->SetText(L"  Omega  ");
  form.sEdit3->SetText(L"Zażółć gęślą jaźń");
  form.sEdit4->SetText(L"311.30.42");
  form.sEdit5->SetText(L"S-1");
  form.sCheckBox1->SetChecked(true);
  form.sEdit24->SetText(L"12");
  form.sEdit6->SetText(L"500");
  form.sEdit7->SetText(L"1969");
  form.sEdit8->SetText(L"01.02.2020");
  form.sEdit9->SetText(L"1000 PLN");
  form.sCheckBox2->SetChecked(true);
  form.sEdit10->SetText(L"Automatyczny");
  form.sEdit11->SetText(L"ETA");
  form.sEdit12->SetText(L"2824-2");
  form.sCheckBox8->SetChecked(true);
  form.sCheckBox5->SetChecked(true);
  form.sEdit13->SetText(L"Data, GMT");
  form.sEdit14->SetText(L"05.05.2021");
  form.sCheckBox4->SetChecked(true);
  form.sEdit15->SetText(L"Stal");
  form.sEdit16->SetText(L"Szafirowe");
  // Calling the handler directly steps the Tag from 0 to 1, so the file gets Antyrefleks=1 and a
  // reload shows Tag 1.
  form.sCheckBox11Click(nullptr);  // 0 -> 1, inner
  form.sEdit17->SetText(L"Pełny");
  // Measurement fields lose their blanks and a trailing dot on save: "100 m." becomes 100m, "48,
  // 0" becomes 48,0 and "12, 5 ." becomes 12,5. Free text such as sEdit13 keeps its inner blank.
  form.sEdit18->SetText(L"100 m.");
  form.sEdit19->SetText(L"42");
  form.sEdit20->SetText(L"48, 0");
  form.sEdit21->SetText(L"13.5");
  form.sEdit22->SetText(L"20 mm");
  form.sEdit23->SetText(L"12, 5 .");
  form.sCheckBox15->SetChecked(true);
  // The memo goes to Notatki.txt, and the save adds a final CRLF after "Druga".
  form.Memo1->Lines()->SetText(L"Pierwsza linia\r\nDruga");
}

// The whole Dane.ini this test expects. Sections come in a fixed order, every box is written as 0
// or 1 (unchecked ones too), lines end in CRLF, and the letters are in code page 1250. Both time
// stamps come from the fixture's clock until SetNow changes it.
const char kExpectedData[] =
    "[Karta]\r\n"
    "KadrujLewo=0\r\n"
    "KadrujGora=0\r\n"
    "UtworzenieKarty=14.03.2026 09:05:07 \r\n"  // 20 characters: the format ends in a blank
    "OstatniaModyfikacja=14.03.2026 09:05:07\r\n"
    "[Ogolne]\r\n"
    "Producent=Omega\r\n"
    "Model=Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n"
    "Referencja=311.30.42\r\n"
    "NumerSeryjny=S-1\r\n"
    "Limitacja=1\r\n"
    "NumerLimitacji=12\r\n"
    "IloscLimitacji=500\r\n"
    "RokProdukcji=1969\r\n"
    "DataZakupu=01.02.2020\r\n"
    "KosztZakupu=1000 PLN\r\n"
    "Uzywany=1\r\n"
    "PozaKolekcja=0\r\n"
    "[Mechanizm]\r\n"
    "Typ=Automatyczny\r\n"
    "Producent=ETA\r\n"
    "Kaliber=2824-2\r\n"
    "Stopsekunda=1\r\n"
    "Dokrecanie=0\r\n"
    "WskaznikRezerwy=0\r\n"
    "DzienMiesiaca=0\r\n"
    "DzienTygodnia=0\r\n"
    "FazyKsiezyca=0\r\n"
    "GMT=0\r\n"
    "Budzik=0\r\n"
    "Chronograf=1\r\n"
    "DodatkoweKomplikacje=Data, GMT\r\n"
    "OstatniSerwis=05.05.2021\r\n"
    "Chronometr=1\r\n"
    "[Koperta]\r\n"
    "Material=Stal\r\n"
    "Powloka=0\r\n"
    "Szklo=Szafirowe\r\n"
    "Antyrefleks=1\r\n"
    "Dekiel=Pe\xB3ny\r\n"
    "Przeszklony=0\r\n"
    "Wodoszczelnosc=100m\r\n"
    "ZakrecanaKoronka=0\r\n"
    "Szerokosc=42\r\n"
    "WysokoscL2L=48,0\r\n"
    "Grubosc=13.5\r\n"
    "MocowaniePaska=20mm\r\n"
    "Waga=12,5\r\n"
    "Bransoleta=1\r\n";

TEST_F(CardDataTest, NewCardIsSavedUnderItsCleanedNameWithTheWholeDataFile) {
  TForm1& form = Form();
  // The card starts out new and has no folder until the first save.
  form.sBitBtn5Click(form.sBitBtn5);
  FillCard(form);
  // The save strips the outer blanks and the characters '*' and '?', which gives the folder and
  // list name "Mójzegarek".
  form.sEdit1->SetText(L" Mój*zegarek? ");
  form.sBitBtn3Click(form.sBitBtn3);
  // A clean save shows no message box.
  EXPECT_TRUE(boxes_.empty());
  const fs::path card = Card(L"Mójzegarek");
  ASSERT_TRUE(fs::is_directory(card));
  EXPECT_EQ(ReadBytes(card / L"Dane.ini"), kExpectedData);
  EXPECT_EQ(ReadBytes(card / L"Notatki.txt"), "Pierwsza linia\r\nDruga\r\n");
  EXPECT_TRUE(fs::is_directory(card / L"Galeria"));
  EXPECT_EQ(form.sEdit1->Text(), L"Mójzegarek");
  EXPECT_EQ(form.sComboBox1->Text(), L"Mójzegarek");
  EXPECT_EQ(form.Memo2->Tag(), 0);
  // These buttons are enabled only once the card exists on disk.
  EXPECT_TRUE(form.Timer1->Enabled());
  EXPECT_TRUE(form.sBitBtn2->Enabled());
  EXPECT_TRUE(form.sBitBtn4->Enabled());
  EXPECT_TRUE(form.sBitBtn11->Enabled());

  // A later save keeps the creation time and renews the modification time.
  SetNow(2026, 4, 1, 18, 0, 0);
  // The second save goes to the same folder. Only OstatniaModyfikacja takes the new clock value.
  form.sBitBtn3Click(form.sBitBtn3);
  const std::string data = ReadBytes(card / L"Dane.ini");
  EXPECT_NE(data.find("UtworzenieKarty=14.03.2026 09:05:07 \r\n"), std::string::npos);
  EXPECT_NE(data.find("OstatniaModyfikacja=01.04.2026 18:00:00\r\n"), std::string::npos);

  // A fresh window loads back exactly what was typed (normalised).
  form_.reset();
  TForm1& again = Form();
  Pick(L"Mójzegarek");
  EXPECT_EQ(again.sEdit3->Text(), L"Zażółć gęślą jaźń");
  EXPECT_EQ(again.sEdit17->Text(), L"Pełny");
  // The load returns the normalised text, not what was first typed.
  EXPECT_EQ(again.sEdit18->Text(), L"100m");
  EXPECT_EQ(again.sEdit23->Text(), L"12,5");
  EXPECT_EQ(again.sEdit13->Text(), L"Data, GMT");
  EXPECT_TRUE(again.sCheckBox1->Checked());
  EXPECT_TRUE(again.sEdit24->Visible());
  // A checked limitation shows sEdit24 and narrows sEdit5 to 180; unchecked, it is 400.
  EXPECT_EQ(again.sEdit5->Width(), 180);
  EXPECT_TRUE(again.sCheckBox15->Checked());
  EXPECT_EQ(again.sCheckBox11->Tag(), 1);
  EXPECT_EQ(again.Memo1->Lines()->Text(), L"Pierwsza linia\r\nDruga\r\n");
  EXPECT_FALSE(again.sPanel4->Visible());
  EXPECT_TRUE(again.sPanel1->Visible());
}

// Each Polish letter, upper and lower case, must survive a load and a save with its byte
// unchanged.
TEST_F(CardDataTest, PolishTextRoundTripsByteExact) {
  const std::string polish = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
  MakeCard(L"Karta", "[Ogolne]\r\nProducent=" + polish + "\r\n");
  TForm1& form = Form();
  Pick(L"Karta");
  EXPECT_EQ(form.sEdit2->Text(), L"ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż");
  form.sBitBtn3Click(form.sBitBtn3);
  // The save has to write back exactly the bytes it loaded.
  EXPECT_NE(ReadBytes(Card(L"Karta") / L"Dane.ini").find("Producent=" + polish + "\r\n"), std::string::npos);
}

TEST_F(CardDataTest, AntireflexStatesLoadWithTheirCaptionsAndSaveBack) {
  struct Case {
    int stored;
    bool checked;
    const wchar_t* caption;
  };
  // Stored 0 is unchecked; stored 1 and 2 are both checked and differ only in the caption.
  const std::vector<Case> cases{{0, false, L"Antyrefleks"},
                                {1, true, L"Antyrefleks wewnętrzny"},
                                {2, true, L"Antyrefleks obustronny"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MakeCard(L"Karta", "[Koperta]\r\nAntyrefleks=" + std::to_string(c.stored) + "\r\n");
    TForm1& form = Form();
    Pick(L"Karta");
    EXPECT_EQ(form.sCheckBox11->Tag(), c.stored);
    EXPECT_EQ(form.sCheckBox11->Checked(), c.checked);
    EXPECT_EQ(form.sCheckBox11->Caption(), c.caption);
    form.sBitBtn3Click(form.sBitBtn3);
    // A save writes back the same stored state as the Tag, not just Checked.
    EXPECT_NE(ReadBytes(Card(L"Karta") / L"Dane.ini").find("Antyrefleks=" + std::to_string(c.stored) + "\r\n"),
              std::string::npos);
  }
}

TEST_F(CardDataTest, AntireflexOutOfRangeKeepsTheStateAndClicksCycle) {
  MakeCard(L"Obustronny", "[Koperta]\r\nAntyrefleks=2\r\n");
  MakeCard(L"Zepsuty", "[Koperta]\r\nAntyrefleks=5\r\n");
  TForm1& form = Form();
  Pick(L"Obustronny");
  // Stored 5 is outside 0..2, so the load leaves the Tag, Checked and caption that the previous
  // card set (2).
  Pick(L"Zepsuty");
  EXPECT_EQ(form.sCheckBox11->Tag(), 2);
  EXPECT_TRUE(form.sCheckBox11->Checked());
  EXPECT_EQ(form.sCheckBox11->Caption(), L"Antyrefleks obustronny");
  // Each click steps once, also when a step changes Checked (which runs the
  // click event again).
  const wchar_t* captions[] = {L"Antyrefleks", L"Antyrefleks wewnętrzny", L"Antyrefleks obustronny"};
  for (int step = 0; step < 3; ++step) {
    // The states cycle 2 → 0 → 1 → 2, so after each toggle the Tag equals step and only state 0 is
    // unchecked.
    form.sCheckBox11->SetChecked(!form.sCheckBox11->Checked());  // the user's toggle runs the handler
    EXPECT_EQ(form.sCheckBox11->Tag(), step);
    EXPECT_EQ(form.sCheckBox11->Caption(), captions[step]);
    EXPECT_EQ(form.sCheckBox11->Checked(), step != 0);
  }
}

TEST_F(CardDataTest, LimitationFieldsAreClearedWhenUnchecked) {
  MakeCard(L"Karta", "[Ogolne]\r\nLimitacja=1\r\nNumerLimitacji=7\r\nIloscLimitacji=99\r\n");
  TForm1& form = Form();
  Pick(L"Karta");
  EXPECT_TRUE(form.sLabel11->Visible());
  EXPECT_TRUE(form.sEdit6->Visible());
  EXPECT_EQ(form.sEdit6->Text(), L"99");
  // Unchecking hides the limitation label and sEdit24 and widens sEdit5 back to 400.
  form.sCheckBox1->SetChecked(false);
  EXPECT_FALSE(form.sLabel11->Visible());
  EXPECT_FALSE(form.sEdit24->Visible());
  EXPECT_EQ(form.sEdit5->Width(), 400);
  form.sBitBtn3Click(form.sBitBtn3);
  const std::string data = ReadBytes(Card(L"Karta") / L"Dane.ini");
  // The save empties both limitation numbers in the file and in sEdit6, even though the file held
  // 7 and 99.
  EXPECT_NE(data.find("Limitacja=0\r\nNumerLimitacji=\r\nIloscLimitacji=\r\n"), std::string::npos);
  EXPECT_EQ(form.sEdit6->Text(), L"");
}

TEST_F(CardDataTest, MissingDataFileLoadsAnEmptyCard) {
  MakeCard(L"Pusta");
  MakeCard(L"Pelna", "[Ogolne]\r\nProducent=Seiko\r\nUzywany=1\r\n[Karta]\r\nKadrujLewo=-20\r\n");
  TForm1& form = Form();
  Pick(L"Pelna");
  // KadrujLewo moves Image1. Picking Pusta next must reset it to 0, so the load clears what the
  // file lacks instead of keeping the previous card's values.
  EXPECT_EQ(form.Image1->Left(), -20);
  Pick(L"Pusta");
  EXPECT_EQ(form.sEdit2->Text(), L"");
  EXPECT_FALSE(form.sCheckBox2->Checked());
  EXPECT_EQ(form.Image1->Left(), 0);
  EXPECT_EQ(form.sEdit1->Text(), L"Pusta");
  // The load makes what the card lacks.
  EXPECT_TRUE(fs::is_directory(Card(L"Pusta") / L"Galeria"));
  EXPECT_TRUE(fs::exists(Card(L"Pusta") / L"Notatki.txt"));
}

TEST_F(CardDataTest, UnitLabelsShowWhileTheMeasurementIsANumber) {
  TForm1& form = Form();
  struct Case {
    const wchar_t* text;
    bool shown;
  };
  // A plain number with either mark shows the unit. Empty text, other words, a grouped thousands
  // form or a trailing separator hides it.
  const std::vector<Case> cases{{L"38.5", true},  {L"38,5", true},    {L"100", true},   {L"", false},
                                {L"ok. 40", false}, {L"1.000,5", false}, {L"38,5,", false}};
  // Either mark, on a comma locale and on a dot locale alike.
  const wchar_t locale = DecimalSeparator();
  for (const wchar_t separator : {L',', L'.'}) {
    SetDecimalSeparator(separator);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)) << " with '" << char(separator)
                                      << "'");
      // Setting "x" first makes c.text a change even when the previous case left the same text.
      form.sEdit19->SetText(L"x");
      form.sEdit19->SetText(c.text);
      EXPECT_EQ(form.sPanel12->Visible(), c.shown);
    }
  }
  SetDecimalSeparator(locale);
  form.sEdit23->SetText(L"12,5");
  // Waga's unit panel follows the same rule: "12,5" is a number.
  EXPECT_TRUE(form.sPanel16->Visible());
  EXPECT_EQ(form.sPanel11->Caption(), L"m");
}

// Writes the FF FE mark and then each 16-bit wchar_t low byte first; for example U+0141 gives 0x41
// then 0x01. On Windows wchar_t is 16 bits, so c >> 8 fits in one byte.
std::string Utf16LE(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

// A card written by another editor: every field reads as the text it is,
// and the save writes one clean code page 1250 file with the crop kept.
TEST_F(CardDataTest, CardFilesInOtherEncodingsReadWholeAndSaveOnce) {
  const std::wstring data = L"[Karta]\r\nKadrujLewo=0\r\nKadrujGora=-18\r\n[Ogolne]\r\nProducent=Łódź\r\n"
                            L"Model=Żuraw\r\n[Koperta]\r\nAntyrefleks=2\r\nSzerokosc=38,5\r\n";
  // The dash and quotes in the notes exist in code page 1250, since the notes must come back equal
  // to WideToCp1250(notes).
  const std::wstring notes = L"Zegarek po dziadku – „pełny”.\r\n";
  const struct {
    const char* form;
    std::string (*encode)(const std::wstring&);
  } forms[] = {
      {"code page 1250", [](const std::wstring& t) { return WideToCp1250(t); }},
      {"UTF-8 with its mark", [](const std::wstring& t) { return "\xEF\xBB\xBF" + WideToUtf8(t); }},
      {"UTF-8 without a mark", [](const std::wstring& t) { return WideToUtf8(t); }},
      {"UTF-16 LE with its mark", Utf16LE},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.form);
    boxes_.clear();
    // Each encoding starts from an empty card store and no boxes, so the previous encoding's save
    // cannot affect this one.
    fs::remove_all(Cards());
    MakeCard(L"Karta", form.encode(data));
    std::ofstream(Card(L"Karta") / L"Notatki.txt", std::ios::binary) << form.encode(notes);
    TForm1& f = Form();
    Pick(L"Karta");
    EXPECT_EQ(f.sEdit2->Text(), L"Łódź");
    EXPECT_EQ(f.sEdit3->Text(), L"Żuraw");
    EXPECT_EQ(f.sCheckBox11->Caption(), L"Antyrefleks obustronny");
    EXPECT_EQ(f.sEdit19->Text(), L"38,5");
    EXPECT_EQ(f.Image1->Top(), -18);
    EXPECT_EQ(f.Memo1->Lines()->Text(), notes);
    f.sBitBtn3Click(f.sBitBtn3);
    EXPECT_TRUE(boxes_.empty());
    const std::string saved = ReadBytes(Card(L"Karta") / L"Dane.ini");
    // The rewritten file must start with [Karta] and hold it only once. A section carried over
    // from the old file plus a new one would fail here.
    EXPECT_EQ(saved.rfind("[Karta]\r\n", 0), 0u);
    EXPECT_EQ(saved.find("[Karta]", 1), std::string::npos);
    EXPECT_NE(saved.find("KadrujGora=-18\r\n"), std::string::npos);
    // Producent and Model must be saved in their code page 1250 form, whatever encoding the file
    // had.
    EXPECT_NE(saved.find("Producent=\xA3\xF3\x64\x9F\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Model=\xAFuraw\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Antyrefleks=2\r\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Notatki.txt"), WideToCp1250(notes));
    // Nothing was lost in the conversion, so no copy of the old file is kept.
    EXPECT_FALSE(fs::exists(Card(L"Karta") / L"Dane.ini.oryginal"));
  }
}

// A card saved in UTF-8 by another editor, with letters a card cannot
// store: the Polish ones read right, the others show as '?' and are named in
// the one warning, and the save keeps both files beside the ones it writes.
TEST_F(CardDataTest, LettersTheCodePageHasNotAreNamedAndTheFilesKept) {
  // UTF-8 without a mark; the letter in Model is one that code page 1250 lacks.
  const std::string data = "[Ogolne]\r\nProducent=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\nModel=Se\xC3\xB1or\r\n";
  const std::string notes = "Z \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD1\x8B, pe\xC5\x82ny.\r\n";  // Москвы, pełny
  MakeCard(L"Karta", data);
  std::ofstream(Card(L"Karta") / L"Notatki.txt", std::ios::binary) << notes;
  TForm1& form = Form();
  Pick(L"Karta");
  EXPECT_EQ(form.sEdit2->Text(), L"Łódź");
  EXPECT_EQ(form.sEdit3->Text(), L"Se?or");
  // Each letter that cannot be stored becomes one '?': six letters give six marks, while ł stays.
  EXPECT_EQ(form.Memo1->Lines()->Text(), L"Z ??????, pełny.\r\n");
  // Both files are reported together in a single warning, not one box per file.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Flags, UINT(MB_ICONWARNING));
  const std::wstring& warning = boxes_[0].Text;
  for (const std::wstring& named : {FromFsPath(Card(L"Karta") / L"Dane.ini"), FromFsPath(Card(L"Karta") / L"Notatki.txt"),
                                    std::wstring(L"\"ñ\" (U+00F1)"), std::wstring(L"\"М\" (U+041C)"),
                                    std::wstring(L"\"ы\" (U+044B)"), std::wstring(L".oryginal")})
    EXPECT_NE(warning.find(named), std::wstring::npos) << std::string(named.begin(), named.end());
  // This is a loss of letters, not damage, so the word for a damaged file must not appear.
  EXPECT_EQ(warning.find(L"uszkodzony"), std::wstring::npos);

  form.sBitBtn3Click(form.sBitBtn3);
  EXPECT_EQ(boxes_.size(), 1u);
  const std::string saved = ReadBytes(Card(L"Karta") / L"Dane.ini");
  EXPECT_NE(saved.find("Producent=\xA3\xF3\x64\x9F\r\nModel=Se?or\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Notatki.txt"), "Z ??????, pe\xB3ny.\r\n");
  // The .oryginal copies hold the exact bytes as loaded, before any conversion.
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Dane.ini.oryginal"), data);
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Notatki.txt.oryginal"), notes);
  // Saved clean: no word the next time.
  Pick(L"Karta");
  EXPECT_EQ(boxes_.size(), 1u);
}

// A damaged data file: the load says so once, naming the file; the save
// writes a clean file and keeps the damaged bytes beside it.
TEST_F(CardDataTest, DamagedDataFileIsToldOnLoadAndKeptBesideAtSave) {
  // 8192 bytes of junk for the first case.
  const std::string junk = test_support::RandomBytes(8192, 7);
  const struct {
    const char* what;
    std::string bytes;
    const wchar_t* model;  // what the load still finds
  } cases[] = {
      {"random bytes", junk, L""},
      {"cut in the middle of a line", "[Ogolne]\r\nModel=Speedmaster\r\n[Kop", L"Speedmaster"},
      {"cut inside a key's name", "[Ogolne]\r\nModel=Speedmaster\r\nDataZak", L"Speedmaster"},
      {"a line of 1 MiB", "[Ogolne]\r\nModel=Speedmaster\r\nX=" + std::string(1 << 20, 'x') + "\r\n", L"Speedmaster"},
      {"its [Karta] lost", "KadrujLewo=-20\r\nKadrujGora=0\r\n[Ogolne]\r\nModel=Speedmaster\r\n", L"Speedmaster"},
      {"a broken [Ogolne line", "[Karta]\r\nKadrujLewo=0\r\n[Ogolne\r\nModel=Speedmaster\r\n", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    fs::remove_all(Cards());
    MakeCard(L"Karta", c.bytes);
    TForm1& form = Form();
    Pick(L"Karta");
    EXPECT_EQ(form.sEdit3->Text(), c.model);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Flags, UINT(MB_ICONWARNING));
    EXPECT_NE(boxes_[0].Text.find(L"uszkodzony"), std::wstring::npos);
    EXPECT_NE(boxes_[0].Text.find(FromFsPath(Card(L"Karta") / L"Dane.ini")), std::wstring::npos);
    form.sBitBtn3Click(form.sBitBtn3);
    EXPECT_EQ(boxes_.size(), 1u);
    const std::string saved = ReadBytes(Card(L"Karta") / L"Dane.ini");
    // The save rebuilds [Karta] with KadrujLewo=0 even when the old file lost it or held -20.
    EXPECT_NE(saved.find("[Karta]\r\nKadrujLewo=0\r\n"), std::string::npos);
    // Under 2000 bytes shows that the junk and the long line were not carried over.
    EXPECT_LT(saved.size(), 2000u);
    // Only CR, LF, printable ASCII or high bytes (negative as signed char, the code page letters)
    // may appear.
    EXPECT_TRUE(std::all_of(saved.begin(), saved.end(), [](char b) { return b == '\r' || b == '\n' || b >= ' ' || b < 0; }));
    EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Dane.ini.oryginal"), c.bytes);
  }
}

// A file cut between two lines or inside a value cannot be told from a card
// written by hand with fewer keys: it reads as the shorter card it holds.
TEST_F(CardDataTest, AFileCutBetweenLinesOrInsideAValueReadsAsAShorterCard) {
  // The same content, first cut inside the last value and then complete. Both load without a
  // warning.
  for (const char* bytes : {"[Ogolne]\r\nModel=Speedmaster\r\nDataZakupu=14.05.",
                            "[Ogolne]\r\nModel=Speedmaster\r\nDataZakupu=14.05.2019\r\n"}) {
    SCOPED_TRACE(bytes);
    boxes_.clear();
    fs::remove_all(Cards());
    MakeCard(L"Karta", bytes);
    TForm1& form = Form();
    Pick(L"Karta");
    EXPECT_EQ(form.sEdit3->Text(), L"Speedmaster");
    EXPECT_TRUE(boxes_.empty());
    form.sBitBtn3Click(form.sBitBtn3);
    // Neither file counts as damaged, so the save keeps no old copy.
    EXPECT_FALSE(fs::exists(Card(L"Karta") / L"Dane.ini.oryginal"));
  }
}

// Notes holding bytes that are no text: told on loading, shown with '?' in
// their place, and kept beside the notes the save writes.
TEST_F(CardDataTest, DamagedNotesAreToldAndKeptBeside) {
  // The explicit length keeps the NUL byte and the bytes after it, which the C-string constructor
  // would drop.
  const std::string notes("pierwsza\r\ndruga\0trzecia\r\n", 24);
  MakeCard(L"Karta", "[Ogolne]\r\nModel=X\r\n");
  std::ofstream(Card(L"Karta") / L"Notatki.txt", std::ios::binary) << notes;
  TForm1& form = Form();
  Pick(L"Karta");
  // The NUL shows as '?', and the save writes it that way as well.
  EXPECT_EQ(form.Memo1->Lines()->Text(), L"pierwsza\r\ndruga?trzecia\r\n");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].Text.find(FromFsPath(Card(L"Karta") / L"Notatki.txt")), std::wstring::npos);
  // Only the notes file is named; Dane.ini was read cleanly.
  EXPECT_EQ(boxes_[0].Text.find(L"Dane.ini"), std::wstring::npos);
  form.sBitBtn3Click(form.sBitBtn3);
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Notatki.txt"), "pierwsza\r\ndruga?trzecia\r\n");
  EXPECT_EQ(ReadBytes(Card(L"Karta") / L"Notatki.txt.oryginal"), notes);
  EXPECT_FALSE(fs::exists(Card(L"Karta") / L"Dane.ini.oryginal"));
}

}  // namespace app_test
#endif
