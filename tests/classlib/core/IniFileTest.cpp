/*
 * Checks TIniFile against the rules of profile files by storing exact bytes in a scratch file and
 * reading them back through a new object. A table of rows covers the string, integer and Boolean
 * reads. Each Integer or Boolean result is turned into text, so one expected column serves all
 * three kinds of read. The other tests cover how writes lay out bytes and how they keep unknown
 * lines in place. They also cover erasing keys and sections, refusing values that would break the
 * file, and keeping a damaged file's bytes beside the clean one. Finally, they check that the old
 * file stays whole when a write fails or the file cannot be read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "FileUtilsScratch.h"
#include "classlib/core/ConvertErrors.h"
#include "classlib/core/ConvertNumbers.h"
#include "classlib/core/FileUtils.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/IniFile.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace classlib {
namespace {

using testing::ScratchFolder;

// gtest builds a new fixture for each test, so each test has its own scratch_, and Name, Store and
// Bytes all point at the same file inside it.
class IniFileTest : public ::testing::Test {
 protected:
  std::wstring Name() const { return scratch_.Path(L"Dane.ini"); }
  // Writes the bytes exactly as given, so rows can set up bare LF or CR line ends, NUL bytes and
  // code page bytes.
  void Store(std::string_view bytes) const { WriteFileAtomic(Name(), bytes); }
  // Returns raw bytes so write tests can compare line ends and code page bytes exactly.
  std::string Bytes() const { return ReadFileBytes(Name()); }

  ScratchFolder scratch_;
};

// One row per rule of reading a profile file.
struct ReadRule {
  // Streamed into the failure message, so a failing row names itself.
  const char* rule;
  std::string file;  // code page 1250 bytes
  // Chooses which read the loop calls for the row.
  enum { String, Integer, Boolean } read;
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* defaultValue;  // text, or an integer / "1"/"0" as text
  // Compared as text: an integer as IntToStr gives it, a Boolean as "1" or "0".
  std::wstring expected;
};

// Rows run in order against one file name, and each row's Store replaces the whole file. For
// example, "reads stop at 2047 characters" stores 3000 letters and expects exactly the first 2047
// back.
const ReadRule kReadRules[] = {
    {"leading and trailing blanks go", "[S]\r\nK=  padded value \t\r\n", ReadRule::String, L"S", L"K", L"", L"padded value"},
    {"blanks around the key go", "[S]\r\n  K  = v\r\n", ReadRule::String, L"S", L"K", L"", L"v"},
    {"matching double quotes go", "[S]\r\nK= \"  x  \" \r\n", ReadRule::String, L"S", L"K", L"", L"  x  "},
    {"matching single quotes go", "[S]\r\nK='x'\r\n", ReadRule::String, L"S", L"K", L"", L"x"},
    {"unmatched quotes stay", "[S]\r\nK=\"x'\r\n", ReadRule::String, L"S", L"K", L"", L"\"x'"},
    {"a lone quote stays", "[S]\r\nK=\"\r\n", ReadRule::String, L"S", L"K", L"", L"\""},
    {"reads stop at 2047 characters", "[S]\r\nK=" + std::string(3000, 'a') + "\r\n", ReadRule::String, L"S", L"K", L"", std::wstring(2047, L'a')},
    {"an absent text is the default", "[S]\r\n", ReadRule::String, L"S", L"K", L"brak", L"brak"},
    {"an empty value is not absent", "[S]\r\nK=\r\n", ReadRule::String, L"S", L"K", L"brak", L""},
    {"sections and keys ignore case", "[karta]\r\nkadrujlewo=-5\r\n", ReadRule::Integer, L"Karta", L"KadrujLewo", L"0", L"-5"},
    {"Polish names ignore case too", "[\xA3\xF3\x64\x9F]\r\nK=1\r\n", ReadRule::Integer, L"ŁÓDŹ", L"k", L"0", L"1"},
    {"integers are decimal", "[S]\r\nK= 42 \r\n", ReadRule::Integer, L"S", L"K", L"0", L"42"},
    {"0x is hexadecimal", "[S]\r\nK=0x1F\r\n", ReadRule::Integer, L"S", L"K", L"0", L"31"},
    {"0X is hexadecimal", "[S]\r\nK=0X1f\r\n", ReadRule::Integer, L"S", L"K", L"0", L"31"},
    {"a bare 0x gives the default", "[S]\r\nK=0x\r\n", ReadRule::Integer, L"S", L"K", L"5", L"5"},
    {"trailing letters give the default", "[S]\r\nK=12abc\r\n", ReadRule::Integer, L"S", L"K", L"5", L"5"},
    {"an empty integer gives the default", "[S]\r\nK=\r\n", ReadRule::Integer, L"S", L"K", L"5", L"5"},
    {"an absent integer gives the default", "[S]\r\n", ReadRule::Integer, L"S", L"K", L"0", L"0"},
    {"Boolean 1 is true", "[S]\r\nK=1\r\n", ReadRule::Boolean, L"S", L"K", L"0", L"1"},
    {"Boolean 0 is false", "[S]\r\nK=0\r\n", ReadRule::Boolean, L"S", L"K", L"1", L"0"},
    {"any non-zero Boolean is true", "[S]\r\nK=-2\r\n", ReadRule::Boolean, L"S", L"K", L"0", L"1"},
    {"a hexadecimal Boolean", "[S]\r\nK=0x10\r\n", ReadRule::Boolean, L"S", L"K", L"0", L"1"},
    {"a Boolean word gives the default", "[S]\r\nK=true\r\n", ReadRule::Boolean, L"S", L"K", L"0", L"0"},
    {"an absent Boolean gives false", "", ReadRule::Boolean, L"S", L"K", L"0", L"0"},
    {"keys before any section are ignored", "K=1\r\n[S]\r\nL=2\r\n", ReadRule::Integer, L"S", L"K", L"7", L"7"},
    {"lines without = are ignored", "[S]\r\nK\r\ngarbage\r\nK=3\r\n", ReadRule::Integer, L"S", L"K", L"7", L"3"},
    {"a broken header is ignored", "[S]\r\n[broken\r\nK=3\r\n", ReadRule::Integer, L"S", L"K", L"7", L"3"},
    {"comments are ignored", "[S]\r\n;K=1\r\nK=2\r\n", ReadRule::Integer, L"S", L"K", L"7", L"2"},
    {"the first of two keys wins", "[S]\r\nK=1\r\nK=2\r\n", ReadRule::Integer, L"S", L"K", L"7", L"1"},
    {"a section named twice reads as one", "[S]\r\nA=1\r\n[T]\r\n[s]\r\nK=4\r\n", ReadRule::Integer, L"S", L"K", L"7", L"4"},
    {"LF and CR line ends", "[S]\nA=1\rK=5\n", ReadRule::Integer, L"S", L"K", L"7", L"5"},
    {"values are code page 1250", "[S]\r\nK=\xA3\xF3\x64\x9F\r\n", ReadRule::String, L"S", L"K", L"", L"Łódź"},
};

TEST_F(IniFileTest, ReadsByTheRulesOfProfileFiles) {
  for (const auto& row : kReadRules) {
    Store(row.file);
    // Built after Store, so it reads this row's bytes.
    const TIniFile ini(Name());
    std::wstring got;
    switch (row.read) {
      case ReadRule::String:
        got = ini.ReadString(row.section, row.key, row.defaultValue);
        break;
      case ReadRule::Integer:
        // The default text goes through StrToIntStrict, so it must be a plain integer. In "a bare
        // 0x gives the default", "5" becomes 5 and comes back as "5".
        got = IntToStr(ini.ReadInteger(row.section, row.key, StrToIntStrict(row.defaultValue)));
        break;
      case ReadRule::Boolean:
        // Any non-zero default counts as true; on the file side, -2 and 0x10 both read as "1".
        got = ini.ReadBool(row.section, row.key, StrToIntStrict(row.defaultValue) != 0) ? L"1" : L"0";
        break;
    }
    // EXPECT_EQ does not stop the loop, so every broken rule is reported in one run.
    EXPECT_EQ(got, row.expected) << row.rule;
  }
}

// With no file, every read yields its default, and neither the reads nor SectionExists may create
// the file.
TEST_F(IniFileTest, AMissingFileGivesDefaultsAndIsNotCreatedByReads) {
  const TIniFile ini(scratch_.Path(L"Ustawienia.ini"));
  EXPECT_TRUE(ini.ReadBool(L"Ustawienia", L"PrzypominajSerwis", true));
  EXPECT_EQ(ini.ReadInteger(L"Ustawienia", L"CzasSerwisu", 5), 5);
  EXPECT_EQ(ini.ReadString(L"Ustawienia", L"X", L""), L"");
  EXPECT_FALSE(ini.SectionExists(L"Ustawienia"));
  EXPECT_FALSE(FileExists(ini.FileName()));
}

// A value is written as it is given, blanks and all (the card's creation
// time ends in one); every read removes them.
TEST_F(IniFileTest, WritesDecimalsOnesAndZerosAndValuesAsGiven) {
  TIniFile ini(Name());
  ini.WriteInteger(L"Karta", L"KadrujLewo", -37);
  ini.WriteString(L"Karta", L"UtworzenieKarty", L"07.03.2025 09:05:04 ");
  ini.WriteBool(L"Ogolne", L"Limitacja", true);
  ini.WriteBool(L"Ogolne", L"Uzywany", false);
  ini.WriteString(L"Ogolne", L"Producent", L"  Seiko  ");
  // Sections appear in the order first written, and keys are appended under their section with
  // CRLF ends. True is stored as 1, false as 0, and the blanks in both values are stored
  // untouched.
  EXPECT_EQ(Bytes(),
            "[Karta]\r\nKadrujLewo=-37\r\nUtworzenieKarty=07.03.2025 09:05:04 \r\n"
            "[Ogolne]\r\nLimitacja=1\r\nUzywany=0\r\nProducent=  Seiko  \r\n");
  // The stored trailing blank is dropped on read, by the same trimming as the first table row.
  EXPECT_EQ(ini.ReadString(L"Karta", L"UtworzenieKarty", L""), L"07.03.2025 09:05:04");
  EXPECT_EQ(ini.ReadString(L"Ogolne", L"Producent", L""), L"Seiko");
  ini.WriteInteger(L"karta", L"KADRUJLEWO", 0);  // replaces, keeps the stored spelling
  EXPECT_EQ(ini.ReadInteger(L"Karta", L"KadrujLewo", 9), 0);
  // Finding the stored spelling with the new value shows that the existing line was rewritten; a
  // new line in the call's spelling would leave this text absent.
  EXPECT_NE(Bytes().find("KadrujLewo=0\r\n"), std::string::npos);
}

TEST_F(IniFileTest, KeepsUnknownLinesInPlaceAndInOrder) {
  // The input has bare LF ends, a comment before any section, a line without =, and blank lines.
  Store("; notatka\n[Inna]\n\x9C" "mie\xE6 bez klucza\nX = 1\n\n[Ogolne]\nNieznany=a\nProducent=Omega\nStary=b\n\n"
        "; koniec\n[Koperta]\nZ=9\n");
  TIniFile ini(Name());
  ini.WriteString(L"Ogolne", L"Producent", L"Seiko");
  ini.WriteString(L"Ogolne", L"Model", L"SKX007");
  ini.WriteString(L"Mechanizm", L"Typ", L"Automatyczny");
  // Every unknown line stays in place, now ending in CRLF. A changed key keeps its position, and a
  // new key goes after its section's last key but before the section's blank line. A new section
  // goes at the end of the file.
  EXPECT_EQ(Bytes(),
            "; notatka\r\n[Inna]\r\n\x9C" "mie\xE6 bez klucza\r\nX = 1\r\n\r\n[Ogolne]\r\nNieznany=a\r\n"
            "Producent=Seiko\r\nStary=b\r\nModel=SKX007\r\n\r\n; koniec\r\n[Koperta]\r\nZ=9\r\n"
            "[Mechanizm]\r\nTyp=Automatyczny\r\n");
}

TEST_F(IniFileTest, ListsErasesAndDeletes) {
  // Karta appears twice, once in lower case, and Pusta has a header but no keys.
  Store("[Karta]\r\nA=1\r\nB=\r\n[Pusta]\r\n[Ogolne]\r\nC=3\r\n[karta]\r\nD=4\r\n");
  TIniFile ini(Name());
  // Each section is listed once, in its first-seen spelling, so the later [karta] adds no entry.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::wstring>{L"Karta", L"Pusta", L"Ogolne"}));
  // Keys from both parts of the section are listed, including B, whose value is empty.
  EXPECT_EQ(ini.ReadSection(L"KARTA"), (std::vector<std::wstring>{L"A", L"B", L"D"}));
  EXPECT_TRUE(ini.SectionExists(L"Karta"));
  EXPECT_FALSE(ini.SectionExists(L"Pusta"));  // no keys
  EXPECT_TRUE(ini.ValueExists(L"Karta", L"B"));
  EXPECT_FALSE(ini.ValueExists(L"Karta", L"C"));

  // Key lookup ignores case, so "a" removes A.
  ini.DeleteKey(L"Karta", L"a");
  EXPECT_FALSE(ini.ValueExists(L"Karta", L"A"));
  ini.EraseSection(L"KARTA");  // both parts of it
  // Both headers of the section go with their keys while the empty Pusta stays, and the file
  // already shows this before UpdateFile.
  EXPECT_EQ(Bytes(), "[Pusta]\r\n[Ogolne]\r\nC=3\r\n");
  ini.UpdateFile();
  // UpdateFile leaves the bytes unchanged, since each change had already reached the file.
  EXPECT_EQ(Bytes(), "[Pusta]\r\n[Ogolne]\r\nC=3\r\n");
}

TEST_F(IniFileTest, RefusesTextsThatWouldCorruptTheFileAndLeavesItAlone) {
  Store("[Ogolne]\r\nModel=SKX007\r\n");
  TIniFile ini(Name());
  // Characters with no code page 1250 form raise EEncodingError. A line break in a value, = in a
  // key, ] in a section name and an empty key each raise EIniFileException.
  EXPECT_THROW(ini.WriteString(L"Ogolne", L"Model", L"時計"), EEncodingError);
  EXPECT_THROW(ini.WriteString(L"Ogolne", L"Model", L"a\r\nInny=1"), EIniFileException);
  EXPECT_THROW(ini.WriteString(L"Ogolne", L"Mo=del", L"x"), EIniFileException);
  EXPECT_THROW(ini.WriteString(L"Og]olne", L"Model", L"x"), EIniFileException);
  EXPECT_THROW(ini.WriteString(L"Ogolne", L"", L"x"), EIniFileException);
  // None of the refused writes touched the file.
  EXPECT_EQ(Bytes(), "[Ogolne]\r\nModel=SKX007\r\n");
}

// The settings file damaged: a write leaves a clean file with the setting,
// and the damaged bytes beside it.
TEST_F(IniFileTest, AWriteToADamagedFileKeepsItBesideTheCleanOne) {
  // The explicit length keeps the embedded NUL and the bytes after it in the string.
  const std::string damaged("[Ustawienia]\r\nUkryjKoszty=1\r\n\x01\x02junk\0\r\n[Ust", 41);
  Store(damaged);
  TIniFile ini(Name());
  // The lines before the damage still read normally.
  EXPECT_TRUE(ini.ReadBool(L"Ustawienia", L"UkryjKoszty", false));
  ini.WriteInteger(L"Ustawienia", L"CzasSerwisu", 10);
  // The rewritten file keeps only the lines that could be read, plus the new key.
  EXPECT_EQ(Bytes(), "[Ustawienia]\r\nUkryjKoszty=1\r\nCzasSerwisu=10\r\n");
  // The damaged bytes, NUL included, are kept in a file whose name is the original name plus
  // kKeptCopySuffix.
  EXPECT_EQ(ReadFileBytes(Name() + kKeptCopySuffix), damaged);
}

TEST_F(IniFileTest, AFailedWriteLeavesTheWholeOldCard) {
  // The value is longer than 4096 bytes, so rewriting the file must pass the point where the hook
  // throws.
  const std::string old = "[Ogolne]\r\nModel=" + std::string(5000, 'm') + "\r\n";
  Store(old);
  TIniFile ini(Name());
  // The hook gets a running count of bytes written, and throwing at 4096 breaks the write partway.
  SetWriteProgressHook([](std::size_t written) {
    if (written >= 4096) throw std::runtime_error("power cut");
  });
  // The hook's own exception comes out of WriteString.
  EXPECT_THROW(ini.WriteString(L"Ogolne", L"Producent", L"Seiko"), std::runtime_error);
  // Cleared before the checks, so no further write is cut off.
  SetWriteProgressHook(nullptr);
  // The old file is intact, byte for byte.
  EXPECT_EQ(Bytes(), old);

  // The folder named here does not exist, so the write cannot place a file there and throws
  // EIniFileException.
  TIniFile nowhere(scratch_.Path(L"brak") + PathDelim + L"Dane.ini");
  EXPECT_THROW(nowhere.WriteBool(L"S", L"K", true), EIniFileException);
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverReplaced) {
  // A folder at the file's path can neither be read as a file nor be replaced.
  ASSERT_TRUE(CreateDir(Name()));  // a folder where the file should be
  TIniFile ini(Name());
  EXPECT_EQ(ini.ReadInteger(L"S", L"K", 7), 7);
  // The write is refused rather than replacing what it could not read, and the folder still exists
  // afterwards.
  EXPECT_THROW(ini.WriteInteger(L"S", L"K", 1), EIniFileException);
  EXPECT_TRUE(DirectoryExists(Name()));

#ifdef _WIN32
  // Another program holds the card open, letting others replace it but not
  // read it: replacing it with the new key alone would lose the card.
  const std::wstring locked = scratch_.Path(L"Zablokowany.ini");
  WriteFileAtomic(locked, "[S]\r\nA=1\r\n");
  // Sharing only delete lets other opens replace the file but not read it.
  const HANDLE handle =
      CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  // The write must throw, because it cannot read the current contents first.
  EXPECT_THROW(TIniFile(locked).WriteInteger(L"S", L"K", 1), EIniFileException);
  CloseHandle(handle);
  // After the handle is closed, the card still holds its one key.
  EXPECT_EQ(ReadFileBytes(locked), "[S]\r\nA=1\r\n");
#endif
}

// Also registered to run in a process whose ANSI code page is not 1250:
// the bytes must not depend on it.
TEST(IniPolish, PolishTextRoundTripsByteExactInCodePage1250) {
#ifdef _WIN32
  // When the variable is set, the process must really run in that ANSI code page, so a run in the
  // wrong one cannot pass unnoticed.
  if (const char* expected = std::getenv("TESSARILO_EXPECT_ACP")) {
    ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
  }
#endif
  ScratchFolder scratch;
  const std::wstring name = scratch.Path(L"Dane.ini");
  const std::wstring text = L"Łódź, żółw, Ścieżka";
  // Writing and reading go through separate TIniFile objects, so the round trip passes through the
  // file's bytes.
  TIniFile(name).WriteString(L"Ogolne", L"Producent", text);
  // These exact bytes are expected whatever the process's code page.
  EXPECT_EQ(ReadFileBytes(name), "[Ogolne]\r\nProducent=\xA3\xF3\x64\x9F, \xBF\xF3\xB3w, \x8C\x63ie\xBFka\r\n");
  EXPECT_EQ(TIniFile(name).ReadString(L"Ogolne", L"Producent", L""), text);
}

}  // namespace
}  // namespace classlib
