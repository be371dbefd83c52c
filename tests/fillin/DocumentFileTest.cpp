// Telling whether the chosen document is the card's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/fillin/DocumentFile.h"
#include "classlib/core/FileUtilsPath.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the temp directory, named after the test, so tests that run
// side by side do not share files.
class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("a2_document_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Cleared before it is created, so files left by an interrupted earlier run of the same test
    // cannot change the result.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::wstring Path(const char* name) const { return classlib::FromFsPath(dir_ / name); }
  void Write(const char* name, const std::string& bytes) const { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  std::string Read(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(DocumentFileTest, SameFileByAnyName) {
  Write("Dokument.pdf", "x");
  Write("other.pdf", "x");
  fs::create_directory(dir_ / "sub");
  EXPECT_TRUE(app::IsSameFile(Path("Dokument.pdf"), Path("Dokument.pdf")));
  // The path through "sub" and ".." spells the same file differently, so the comparison has to go
  // by the file itself and not by the text; "sub" must exist for that path to resolve.
  EXPECT_TRUE(app::IsSameFile(Path("Dokument.pdf"), classlib::FromFsPath(dir_ / "sub" / ".." / "Dokument.pdf")));
  EXPECT_FALSE(app::IsSameFile(Path("Dokument.pdf"), Path("other.pdf")));
  // A file that does not exist compares as different and does not raise, since a throw here would
  // fail the expectation.
  EXPECT_FALSE(app::IsSameFile(Path("Dokument.pdf"), Path("missing.pdf")));
}

}  // namespace
