#include <gtest/gtest.h>

#include "FileUtilsScratch.h"
#include "classlib/core/ConvertErrors.h"
#include "classlib/core/FileUtils.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/IniFile.h"
#include "classlib/core/MemIniFile.h"
#include "tests/support/RandomBytes.h"

namespace classlib {
namespace {

using testing::ScratchFolder;

class MemIniFileTest : public ::testing::Test {
 protected:
  std::wstring Name() const { return scratch_.Path(L"Dane.ini"); }
  std::string Bytes() const { return ReadFileBytes(Name()); }
  bool HasCopy(const std::wstring& suffix = kKeptCopySuffix) const { return FileExists(Name() + suffix); }
  std::string Copy(const std::wstring& suffix = kKeptCopySuffix) const { return ReadFileBytes(Name() + suffix); }

  ScratchFolder scratch_;
};

std::string Utf16LE(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(static_cast<unsigned>(c) >> 8)};
  return bytes;
}

// A card file saved by another editor reads whole and is written back once,
// in code page 1250, with nothing kept beside it (nothing is lost).
TEST_F(MemIniFileTest, ReadsOtherEncodingsAndWritesCodePage1250) {
  const std::wstring text = L"[Karta]\r\nKadrujGora=-18\r\n[Ogolne]\r\nProducent=Łódź\r\n";
  const std::string utf8 = "[Karta]\r\nKadrujGora=-18\r\n[Ogolne]\r\nProducent=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n";
  const std::string cp1250 = "[Karta]\r\nKadrujGora=-18\r\n[Ogolne]\r\nProducent=\xA3\xF3\x64\x9F\r\n";
  const struct {
    const char* form;
    std::string bytes;
  } forms[] = {{"code page 1250", cp1250}, {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
               {"UTF-8 without a mark", utf8}, {"UTF-16 LE with its mark", Utf16LE(text)}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.form);
    WriteFileAtomic(Name(), form.bytes);
    TMemIniFile data(Name());
    EXPECT_FALSE(data.Damaged());
    EXPECT_EQ(data.ReadInteger(L"Karta", L"KadrujGora", 0), -18);
    EXPECT_EQ(data.ReadString(L"Ogolne", L"Producent", L""), L"Łódź");
    data.WriteInteger(L"Karta", L"KadrujGora", data.ReadInteger(L"Karta", L"KadrujGora", 0));
    data.WriteString(L"Ogolne", L"Producent", data.ReadString(L"Ogolne", L"Producent", L""));
    data.UpdateFile();
    EXPECT_EQ(Bytes(), cp1250);
    EXPECT_FALSE(HasCopy());
  }
}

// A damaged file reads as far as it can; the save writes a clean file and
// keeps the damaged bytes beside it, never over an older kept copy.
TEST_F(MemIniFileTest, DamagedFileIsKeptBesideAndReplacedByACleanOne) {
  const std::string junk = test_support::RandomBytes(8192, 54321);
  const struct {
    const char* what;
    std::string bytes;
    int top;  // what the reader still finds
    std::string written;
  } cases[] = {
      {"random bytes", junk, 0, "[Karta]\r\nKadrujGora=0\r\nKadrujLewo=-3\r\n"},
      {"cut in the middle of a line", "[Karta]\r\nKadrujGora=-18\r\n[Ogo", -18,
       "[Karta]\r\nKadrujGora=-18\r\nKadrujLewo=-3\r\n"},
      {"a line of 1 MiB", "[Karta]\r\nKadrujGora=-18\r\nX=" + std::string(1 << 20, 'x') + "\r\n", -18,
       "[Karta]\r\nKadrujGora=-18\r\nKadrujLewo=-3\r\n"},
      // Keys before the first header belong to no section.
      {"its first header lost", "KadrujGora=-18\r\n; uwaga\r\n\r\n[Ogolne]\r\nModel=X\r\n", 0,
       "; uwaga\r\n\r\n[Ogolne]\r\nModel=X\r\n[Karta]\r\nKadrujGora=0\r\nKadrujLewo=-3\r\n"},
      {"a header without its end", "[Karta]\r\nKadrujGora=-18\r\n[Ogolne\r\nModel=X\r\n", -18,
       "[Karta]\r\nKadrujGora=-18\r\nModel=X\r\nKadrujLewo=-3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileAt(Name() + kKeptCopySuffix);
    WriteFileAtomic(Name(), c.bytes);
    TMemIniFile data(Name());
    EXPECT_TRUE(data.Damaged());
    data.WriteInteger(L"Karta", L"KadrujGora", data.ReadInteger(L"Karta", L"KadrujGora", 0));
    EXPECT_EQ(data.ReadInteger(L"Karta", L"KadrujGora", 0), c.top);
    data.WriteInteger(L"Karta", L"KadrujLewo", -3);
    data.UpdateFile();
    EXPECT_EQ(Bytes(), c.written);
    ASSERT_TRUE(HasCopy());
    EXPECT_EQ(Copy(), c.bytes);
    EXPECT_FALSE(TMemIniFile(Name()).Damaged());
  }
  WriteFileAtomic(Name(), junk + "2");
  TMemIniFile again(Name());
  again.UpdateFile();
  EXPECT_EQ(Copy(std::wstring(kKeptCopySuffix) + L"2"), junk + "2");
  EXPECT_EQ(Copy(), std::rbegin(cases)->bytes);  // the last case's copy stays
}

// A kept line that code page 1250 cannot hold is written as '?', so the
// file as it was is kept beside it.
TEST_F(MemIniFileTest, KeptLineTheCodePageCannotHoldKeepsTheOriginal) {
  const std::string utf8 = "\xEF\xBB\xBF[Inna]\r\nZnak=\xCE\xA9\r\n";
  WriteFileAtomic(Name(), utf8);
  TMemIniFile data(Name());
  data.WriteString(L"Karta", L"KadrujLewo", L"0");
  data.UpdateFile();
  EXPECT_EQ(Bytes(), "[Inna]\r\nZnak=?\r\n[Karta]\r\nKadrujLewo=0\r\n");
  EXPECT_EQ(Copy(), utf8);
}

// A UTF-8 file with a letter code page 1250 has not: the letter is named,
// and the file is kept beside the one written, even when no line written
// holds the letter any more.
TEST_F(MemIniFileTest, LettersTheCodePageHasNotKeepTheOriginal) {
  const std::string utf8 = "[Ogolne]\r\nProducent=Se\xC3\xB1or \xC5\x81\xC3\xB3\x64\xC5\xBA\r\n";
  WriteFileAtomic(Name(), utf8);
  TMemIniFile data(Name());
  EXPECT_FALSE(data.Damaged());
  EXPECT_EQ(data.ReadString(L"Ogolne", L"Producent", L""), L"Señor Łódź");
  EXPECT_EQ(data.OutsideCodePage(), std::vector<std::wstring>{L"ñ"});
  data.WriteString(L"Ogolne", L"Producent", L"Se?or Łódź");
  bool keepOriginal = false;
  EXPECT_EQ(data.FileBytes(keepOriginal), "[Ogolne]\r\nProducent=Se?or \xA3\xF3\x64\x9F\r\n");
  EXPECT_TRUE(keepOriginal);
  data.UpdateFile();
  EXPECT_EQ(Copy(), utf8);
}

TEST_F(MemIniFileTest, WritesGoToDiskOnlyWithUpdateFileAndKeepUnknownLines) {
  WriteFileAtomic(Name(), "; uwaga\r\n[Karta]\r\nObcy= zostaje \r\n");
  TMemIniFile data(Name());
  data.WriteInteger(L"Karta", L"KadrujLewo", -12);
  data.WriteString(L"Ogolne", L"Producent", L"  Łódź  ");
  data.WriteBool(L"Ogolne", L"Uzywany", true);
  EXPECT_EQ(Bytes(), "; uwaga\r\n[Karta]\r\nObcy= zostaje \r\n");
  // Reads see the writes held in memory, by the profile rules.
  EXPECT_EQ(data.ReadString(L"karta", L"obcy", L"x"), L"zostaje");
  EXPECT_EQ(data.ReadInteger(L"Karta", L"KadrujLewo", 0), -12);
  EXPECT_TRUE(data.ReadBool(L"Ogolne", L"Uzywany", false));
  data.UpdateFile();
  EXPECT_EQ(Bytes(),
            "; uwaga\r\n[Karta]\r\nObcy= zostaje \r\nKadrujLewo=-12\r\n[Ogolne]\r\nProducent=  \xA3\xF3\x64\x9F  \r\n"
            "Uzywany=1\r\n");
  // The same rules as the key-by-key file.
  EXPECT_EQ(TIniFile(Name()).ReadString(L"Ogolne", L"Producent", L""), L"Łódź");
}

TEST_F(MemIniFileTest, RefusedWritesLeaveMemoryAndFileAlone) {
  TMemIniFile data(Name());
  data.WriteString(L"Ogolne", L"Model", L"A");
  EXPECT_THROW(data.WriteString(L"Ogolne", L"Model", L"Ωmega"), EEncodingError);
  EXPECT_THROW(data.WriteString(L"Ogolne", L"Model", L"dwie\r\nlinie"), EIniFileException);
  EXPECT_EQ(data.ReadString(L"Ogolne", L"Model", L""), L"A");
  data.UpdateFile();
  EXPECT_EQ(Bytes(), "[Ogolne]\r\nModel=A\r\n");
}

TEST_F(MemIniFileTest, AnInterruptedUpdateLeavesTheOldFileWhole) {
  WriteFileAtomic(Name(), "[Ogolne]\r\nModel=Stary\r\n");
  TMemIniFile data(Name());
  data.WriteString(L"Ogolne", L"Model", L"Nowy");
  SetWriteProgressHook([](std::size_t) { throw EInOutError(L"disk full"); });
  EXPECT_THROW(data.UpdateFile(), EIniFileException);
  SetWriteProgressHook(nullptr);
  EXPECT_EQ(Bytes(), "[Ogolne]\r\nModel=Stary\r\n");
}

}  // namespace
}  // namespace classlib
