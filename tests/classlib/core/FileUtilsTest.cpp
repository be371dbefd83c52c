/*
 * Tests the file helpers. Names are split into folder, file and extension, and the program and
 * temp folders are looked up. In a fresh scratch folder per test, it checks existence tests,
 * one-level folder creation, renames that never overwrite, copies, deletes, listings with
 * attributes and sizes, and whole-file reads and atomic writes. Renames are tried for case-only
 * changes, for names that differ only in case and for two hard links to one file, and some
 * expectations depend on whether the file system ignores case. A write hook that throws partway
 * through shows that the old file survives with no temporary file left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileUtilsScratch.h"
#include "classlib/core/Exception.h"
#include "classlib/core/FileUtils.h"
#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/FileUtilsPath.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace classlib {
namespace {

using testing::ScratchFolder;

TEST(FilePath, TakesNamesApart) {
  struct Case {
    const wchar_t* name;
    const wchar_t* path;
    const wchar_t* file;
    const wchar_t* ext;
  } cases[] = {
      {L"C:\\Karty\\Nurek\\Obraz.jpg", L"C:\\Karty\\Nurek\\", L"Obraz.jpg", L".jpg"},
      {L"/tmp/SCAN.PDF", L"/tmp/", L"SCAN.PDF", L".PDF"},
      {L"archiwum.tar.gz", L"", L"archiwum.tar.gz", L".gz"},
      {L"Karty.d\\Dane", L"Karty.d\\", L"Dane", L""},
      {L"Galeria\\", L"Galeria\\", L"", L""},
      {L"", L"", L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter(L"Karty"), std::wstring(L"Karty") + PathDelim);
  EXPECT_EQ(IncludeTrailingPathDelimiter(L"Karty\\"), L"Karty\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(L"Karty/"), L"Karty/");
}

TEST(FilePath, ProgramFolderComesFromItsSource) {
  // With no source set, ProgramFolder throws; the source is cleared again at the end so later
  // tests see none.
  SetProgramFolderSource(nullptr);
  EXPECT_THROW(ProgramFolder(), Exception);
  SetProgramFolderSource([] { return std::wstring(L"C:\\Zegarki"); });
  // The folder from the source comes back with a trailing separator added.
  EXPECT_EQ(ProgramFolder(), std::wstring(L"C:\\Zegarki") + PathDelim);
  SetProgramFolderSource(nullptr);
}

void SetTemp(const wchar_t* value) {
#ifdef _WIN32
  _wputenv_s(L"TEMP", value);  // an empty value removes it
#else
  const std::wstring wide(value);
  if (wide.empty())
    unsetenv("TEMP");
  else
    setenv("TEMP", std::string(wide.begin(), wide.end()).c_str(), 1);
#endif
}

TEST(FilePath, TempFolderIsTheTempVariable) {
  // TEMP is saved and put back afterwards; if it was unset, the empty saved value unsets it again.
  const std::wstring saved = EnvironmentVariable(L"TEMP");
  SetTemp(L"tymczasowe");
  EXPECT_EQ(TempFolder(), std::wstring(L"tymczasowe") + PathDelim);
  SetTemp(saved.c_str());
  // A variable that isn't set reads as an empty string.
  EXPECT_EQ(EnvironmentVariable(L"TESSARILO_SURELY_NOT_SET"), L"");
}

class FileUtilsTest : public ::testing::Test {
 protected:
  std::wstring Path(const std::wstring& name) const { return scratch_.Path(name); }
  void Write(const std::wstring& name, std::string_view bytes) { WriteFileAtomic(Path(name), bytes); }

  ScratchFolder scratch_;
};

TEST_F(FileUtilsTest, TellsFilesFromFolders) {
  Write(L"plik.txt", "x");
  ASSERT_TRUE(CreateDir(Path(L"Karty")));
  EXPECT_TRUE(FileExists(Path(L"plik.txt")));
  EXPECT_FALSE(DirectoryExists(Path(L"plik.txt")));
  EXPECT_TRUE(DirectoryExists(Path(L"Karty")));
  // A trailing separator after a folder's name still finds that folder.
  EXPECT_TRUE(DirectoryExists(IncludeTrailingPathDelimiter(Path(L"Karty"))));
  EXPECT_FALSE(FileExists(Path(L"Karty")));
  EXPECT_FALSE(FileExists(Path(L"brak")));
  EXPECT_FALSE(DirectoryExists(Path(L"brak")));
  // A missing entry gives -1, which has every bit set, so it must be checked before any attribute
  // bits are tested.
  EXPECT_EQ(FileGetAttr(Path(L"brak")), -1);
  EXPECT_NE(FileGetAttr(Path(L"Karty")) & faDirectory, 0);
}

TEST_F(FileUtilsTest, CreateDirMakesOneLevelOnly) {
  // The parent of nested doesn't exist, and CreateDir must not create it along the way.
  const std::wstring nested = Path(L"brak") + PathDelim + L"Karty";
  EXPECT_FALSE(CreateDir(nested));
  EXPECT_FALSE(DirectoryExists(Path(L"brak")));
  EXPECT_TRUE(CreateDir(Path(L"Karty")));
  EXPECT_FALSE(CreateDir(Path(L"Karty")));  // exists already
}

TEST_F(FileUtilsTest, RenameRefusesAnExistingTargetAndKeepsFolderContent) {
  Write(L"a.txt", "A");
  Write(L"b.txt", "B");
  // b.txt already exists, so the rename is refused and neither file changes.
  EXPECT_FALSE(RenameFile(Path(L"a.txt"), Path(L"b.txt")));
  EXPECT_EQ(ReadFileBytes(Path(L"a.txt")), "A");
  EXPECT_EQ(ReadFileBytes(Path(L"b.txt")), "B");
  EXPECT_TRUE(RenameFile(Path(L"a.txt"), Path(L"c.txt")));
  EXPECT_FALSE(FileExists(Path(L"a.txt")));
  EXPECT_EQ(ReadFileBytes(Path(L"c.txt")), "A");
  // a.txt is gone after the rename above, so renaming it again fails.
  EXPECT_FALSE(RenameFile(Path(L"a.txt"), Path(L"d.txt")));

  ASSERT_TRUE(CreateDir(Path(L"Nurek")));
  Write(L"Nurek" + std::wstring(1, PathDelim) + L"Dane.ini", "[Karta]");
  // A folder renames too, taking its content along.
  EXPECT_TRUE(RenameFile(Path(L"Nurek"), Path(L"Pilot")));
  EXPECT_EQ(ReadFileBytes(Path(L"Pilot") + PathDelim + L"Dane.ini"), "[Karta]");
  EXPECT_FALSE(DirectoryExists(Path(L"Nurek")));
}

// Names of the folder, sorted: what the file system really holds.
std::vector<std::wstring> EntryNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  for (const DirectoryEntry& entry : ListDirectory(folder)) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FileUtilsTest, RenameChangesTheLetterCaseOnlyOnEveryFileSystem) {
  ASSERT_TRUE(CreateDir(Path(L"Casio G-Shock")));
  Write(L"Casio G-Shock" + std::wstring(1, PathDelim) + L"Dane.ini", "[Karta]");
  ASSERT_TRUE(CreateDir(Path(L"Łódź")));
  ASSERT_TRUE(CreateDir(Path(L"Nurek")));
  // Whether the file system ignores case is found by looking up the folder spelled differently;
  // several expectations below follow that result.
  const bool ignoresCase = DirectoryExists(Path(L"NUREK"));
  EXPECT_EQ(IsSameEntry(Path(L"Nurek"), Path(L"NUREK")), ignoresCase);
  EXPECT_FALSE(IsSameEntry(Path(L"Nurek"), Path(L"Łódź")));
  EXPECT_FALSE(IsSameEntry(Path(L"Nurek"), Path(L"brak")));

  // A rename that changes only letter case must succeed on both kinds of file system, even where
  // the target spelling already finds the same entry.
  EXPECT_TRUE(RenameFile(Path(L"Casio G-Shock"), Path(L"casio g-shock")));
  EXPECT_TRUE(RenameFile(Path(L"Łódź"), Path(L"ŁÓDŹ")));
  // The listing shows the new spellings, not the old ones.
  EXPECT_EQ(EntryNames(scratch_.Folder()), (std::vector<std::wstring>{L"Nurek", L"casio g-shock", L"ŁÓDŹ"}));
  EXPECT_EQ(ReadFileBytes(Path(L"casio g-shock") + PathDelim + L"Dane.ini"), "[Karta]");
  // Another entry whose name differs in letter case only stays refused.
  EXPECT_EQ(RenameFile(Path(L"casio g-shock"), Path(L"NUREK")), !ignoresCase);
  if (ignoresCase) {
    EXPECT_EQ(ReadFileBytes(Path(L"casio g-shock") + PathDelim + L"Dane.ini"), "[Karta]");
  }
  // Renaming an entry onto its own name is refused.
  EXPECT_FALSE(RenameFile(Path(L"Nurek"), Path(L"Nurek")));
}

// Two links to one file are one entry under two names: the rename that goes
// through a free name must not take the second link's place, and comes back.
TEST_F(FileUtilsTest, RenameOntoASecondLinkOfTheFileChangesNothing) {
  Write(L"a.txt", "A");
  std::error_code error;
  // The hard link makes b.txt a second name for the file behind a.txt; where links can't be made,
  // the test is skipped.
  std::filesystem::create_hard_link(ToFsPath(Path(L"a.txt")), ToFsPath(Path(L"b.txt")), error);
  if (error) GTEST_SKIP() << "no hard links here";
  ASSERT_TRUE(IsSameEntry(Path(L"a.txt"), Path(L"b.txt")));
  // Although both names are one entry, the rename is refused and both names remain with their
  // content.
  EXPECT_FALSE(RenameFile(Path(L"a.txt"), Path(L"b.txt")));
  EXPECT_EQ(EntryNames(scratch_.Folder()), (std::vector<std::wstring>{L"a.txt", L"b.txt"}));
  EXPECT_EQ(ReadFileBytes(Path(L"a.txt")), "A");
  EXPECT_EQ(ReadFileBytes(Path(L"b.txt")), "A");
}

TEST_F(FileUtilsTest, DeleteCopyAndRemoveDirAffectOnlyWhatTheyMay) {
  Write(L"a.pdf", "PDF");
  ASSERT_TRUE(CreateDir(Path(L"Galeria")));
  const std::wstring copy = Path(L"Galeria") + PathDelim + L"a.pdf";
  EXPECT_TRUE(CopyFileNoOverwrite(Path(L"a.pdf"), copy));
  EXPECT_EQ(ReadFileBytes(copy), "PDF");
  Write(L"a.pdf", "NEW");
  // An existing target is left untouched, so the copy keeps the old bytes.
  EXPECT_FALSE(CopyFileNoOverwrite(Path(L"a.pdf"), copy));
  EXPECT_EQ(ReadFileBytes(copy), "PDF");
  EXPECT_FALSE(CopyFileNoOverwrite(Path(L"brak.pdf"), Path(L"x.pdf")));

  EXPECT_FALSE(RemoveDir(Path(L"Galeria")));  // not empty
  EXPECT_FALSE(DeleteFileAt(Path(L"Galeria")));  // a folder
  EXPECT_TRUE(DeleteFileAt(copy));
  EXPECT_FALSE(DeleteFileAt(copy));
  EXPECT_FALSE(RemoveDir(Path(L"a.pdf")));  // a file
  // Now empty, Galeria can be removed.
  EXPECT_TRUE(RemoveDir(Path(L"Galeria")));
  EXPECT_FALSE(DirectoryExists(Path(L"Galeria")));
}

TEST_F(FileUtilsTest, ListsFilesAndFoldersWithAttributesAndSizes) {
  Write(L"Notatki.txt", std::string(1500, 'n'));
  ASSERT_TRUE(CreateDir(Path(L"Galeria")));
  Write(L"Galeria" + std::wstring(1, PathDelim) + L"foto.jpg", "jpg");
  auto entries = ListDirectory(scratch_.Folder());
  // The listing order isn't relied on, so entries are sorted by name first.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  // Only the top level is listed, so foto.jpg inside Galeria doesn't appear.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, L"Galeria");
  EXPECT_TRUE(entries[0].IsDirectory());
  EXPECT_EQ(entries[1].name, L"Notatki.txt");
  EXPECT_FALSE(entries[1].IsDirectory());
  EXPECT_EQ(entries[1].size, 1500u);
  EXPECT_EQ(ListDirectory(Path(L"Galeria")).size(), 1u);
  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(ListDirectory(Path(L"brak")).empty());
}

TEST_F(FileUtilsTest, PolishNamesSurviveEveryOperation) {
  // Under Wine this needs a UTF-8 host locale (scripts/setup.sh makes one).
  ASSERT_TRUE(CreateDir(Path(L"Łódź")));
  const std::wstring file = Path(L"Łódź") + PathDelim + L"żółw.jpg";
  WriteFileAtomic(file, "jpg");
  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(CopyFileNoOverwrite(file, Path(L"Ścieżka.jpg")));
  EXPECT_TRUE(RenameFile(Path(L"Łódź"), Path(L"Żółta karta")));
  const auto entries = ListDirectory(Path(L"Żółta karta"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, L"żółw.jpg");
  EXPECT_EQ(ReadFileBytes(Path(L"Ścieżka.jpg")), "jpg");
}

#ifdef _WIN32
TEST_F(FileUtilsTest, HiddenAndSystemFoldersAreMarked) {
  ASSERT_TRUE(CreateDir(Path(L"Ukryty")));
  ASSERT_TRUE(CreateDir(Path(L"Systemowy")));
  ASSERT_TRUE(SetFileAttributesW(Path(L"Ukryty").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesW(Path(L"Systemowy").c_str(), FILE_ATTRIBUTE_SYSTEM));
  EXPECT_TRUE(DirectoryExists(Path(L"Ukryty")));
  // Only the three bits of interest are compared, so other attribute bits the system sets don't
  // matter.
  EXPECT_EQ(FileGetAttr(Path(L"Ukryty")) & (faHidden | faSysFile | faDirectory), faHidden | faDirectory);
  EXPECT_EQ(FileGetAttr(Path(L"Systemowy")) & (faHidden | faSysFile | faDirectory), faSysFile | faDirectory);
  for (const auto& entry : ListDirectory(scratch_.Folder())) {
    if (entry.name == L"Ukryty") {
      EXPECT_EQ(entry.attributes & faHidden, faHidden);
    }
    if (entry.name == L"Systemowy") {
      EXPECT_EQ(entry.attributes & faSysFile, faSysFile);
    }
  }
}
#endif

TEST_F(FileUtilsTest, WholeFilesRoundTripByteForByte) {
  // The length 7 keeps the embedded NUL, and CR LF plus a high byte show that no text translation
  // happens.
  const std::string bytes("a\0b\r\nc\xFF", 7);
  Write(L"dane.bin", bytes);
  EXPECT_EQ(ReadFileBytes(Path(L"dane.bin")), bytes);
  Write(L"dane.bin", "");
  EXPECT_EQ(ReadFileBytes(Path(L"dane.bin")), "");
  std::string ignored;
  EXPECT_FALSE(TryReadFileBytes(Path(L"brak.bin"), ignored));
  // Reading a folder as a file fails without throwing.
  EXPECT_FALSE(TryReadFileBytes(scratch_.Folder(), ignored));
  EXPECT_THROW(ReadFileBytes(Path(L"brak.bin")), EInOutError);
  // Writing into a missing folder throws instead of creating the folder.
  EXPECT_THROW(WriteFileAtomic(Path(L"brak") + PathDelim + L"x.bin", "x"), EInOutError);
}

TEST_F(FileUtilsTest, AFailureInTheMiddleOfAWriteLeavesTheOldFile) {
  Write(L"Dane.ini", "stara zawartość");
  // Throws once the count passed to the hook reaches 4096, which is below the 10000 bytes being
  // written.
  SetWriteProgressHook([](std::size_t written) {
    if (written >= 4096) throw std::runtime_error("disk gone");
  });
  EXPECT_THROW(Write(L"Dane.ini", std::string(10000, 'x')), std::runtime_error);
  // The hook is cleared before the checks so the rewrite below runs without it.
  SetWriteProgressHook(nullptr);
  EXPECT_EQ(ReadFileBytes(Path(L"Dane.ini")), "stara zawartość");
  const auto entries = ListDirectory(scratch_.Folder());
  ASSERT_EQ(entries.size(), 1u) << "the temporary file stays behind";
  EXPECT_EQ(entries[0].name, L"Dane.ini");

  // With the hook gone, the same write goes through, so the failed attempt left nothing in its
  // way.
  Write(L"Dane.ini", std::string(10000, 'x'));
  EXPECT_EQ(ReadFileBytes(Path(L"Dane.ini")), std::string(10000, 'x'));
}

}  // namespace
}  // namespace classlib
