/*
 * Tests TFileSetUpdate, which replaces and removes several files in a single commit. Each test
 * starts from a scratch folder seeded with three files. CardSave builds the same update every
 * time: two replacements, one of which asks for a kept copy, and one removal. A successful commit
 * must return the kept copy's name and leave exactly the expected files. A read-only target or a
 * failing write must throw EInOutError and leave the three old files and nothing else.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "FileUtilsScratch.h"
#include "classlib/core/FileSetUpdate.h"
#include "classlib/core/FileUtils.h"
#include "classlib/core/FileUtilsIO.h"

namespace classlib {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

class FileSetUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileAtomic(Name(L"Dane.ini"), "stare dane");
    WriteFileAtomic(Name(L"Notatki.txt"), "stare notatki");
    WriteFileAtomic(Name(L"Obraz.jpg"), "stary obraz");
  }
  void TearDown() override {
    // Clears any write hook a test installed, as AFailedWriteOfAnyNewFileLeavesEveryOldFile does.
    SetWriteProgressHook(nullptr);
    // Gives back the write permission that AReadOnlyFileStopsTheWholeUpdate removes; adding it to
    // a file that is already writable changes nothing.
    fs::permissions(ToFsPath(Name(L"Notatki.txt")), fs::perms::owner_write, fs::perm_options::add);
  }
  std::wstring Name(const std::wstring& file) const { return scratch_.Path(file); }
  std::string Bytes(const std::wstring& file) const { return ReadFileBytes(Name(file)); }
  // The folder's file names, to show nothing temporary is left.
  std::vector<std::wstring> Files() const {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(ToFsPath(scratch_.Folder())))
      names.push_back(FromFsPath(entry.path().filename()));
    // Sorting makes the comparison independent of the order the directory lists its entries in.
    std::sort(names.begin(), names.end());
    return names;
  }
  TFileSetUpdate CardSave() const {
    TFileSetUpdate update;
    // The true argument asks for a copy of the old Dane.ini to be kept, and Commit reports that
    // copy by name.
    update.Replace(Name(L"Dane.ini"), "nowe dane", true);
    update.Replace(Name(L"Notatki.txt"), "nowe notatki");
    update.Remove(Name(L"Obraz.jpg"));
    return update;
  }
  void ExpectOldFilesOnly() const {
    EXPECT_EQ(Bytes(L"Dane.ini"), "stare dane");
    EXPECT_EQ(Bytes(L"Notatki.txt"), "stare notatki");
    EXPECT_EQ(Bytes(L"Obraz.jpg"), "stary obraz");
    EXPECT_EQ(Files(), (std::vector<std::wstring>{L"Dane.ini", L"Notatki.txt", L"Obraz.jpg"}));
  }

  ScratchFolder scratch_;
};

TEST_F(FileSetUpdateTest, ReplacesAndRemovesTogetherKeepingACopyWhereAsked) {
  TFileSetUpdate update = CardSave();
  // Only Dane.ini asked for a copy, so the list holds just its name plus kKeptCopySuffix.
  EXPECT_EQ(update.Commit(), std::vector<std::wstring>{Name(L"Dane.ini") + kKeptCopySuffix});
  EXPECT_EQ(Bytes(L"Dane.ini"), "nowe dane");
  EXPECT_EQ(Bytes(L"Notatki.txt"), "nowe notatki");
  EXPECT_EQ(Bytes(std::wstring(L"Dane.ini") + kKeptCopySuffix), "stare dane");
  EXPECT_EQ(Files(), (std::vector<std::wstring>{L"Dane.ini", std::wstring(L"Dane.ini") + kKeptCopySuffix,
                                                L"Notatki.txt"}));
}

TEST_F(FileSetUpdateTest, AReadOnlyFileStopsTheWholeUpdate) {
  // Notatki.txt is the second file in the update, so the change to Dane.ini before it must not
  // survive the failure either.
  fs::permissions(ToFsPath(Name(L"Notatki.txt")), fs::perms::owner_write | fs::perms::group_write |
                                                      fs::perms::others_write, fs::perm_options::remove);
  TFileSetUpdate update = CardSave();
  EXPECT_THROW(update.Commit(), EInOutError);
  ExpectOldFilesOnly();
}

TEST_F(FileSetUpdateTest, AFailedWriteOfAnyNewFileLeavesEveryOldFile) {
  int files = 0;
  // Throws on the hook's second call, after at least one write has already reported progress.
  SetWriteProgressHook([&](std::size_t) {
    if (++files == 2) throw EInOutError(L"dysk pełny");
  });
  TFileSetUpdate update = CardSave();
  EXPECT_THROW(update.Commit(), EInOutError);
  ExpectOldFilesOnly();
}

}  // namespace
}  // namespace classlib
