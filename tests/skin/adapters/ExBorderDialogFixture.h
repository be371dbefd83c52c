#pragma once
// System dialogs under the generated extended-border skins with extended
// borders on; the parameter: the plain border mode (else the framed one).
#include <filesystem>
#include <random>
#include <string>

#include "classlib/core/FileUtilsPath.h"
#include "tests/skin/adapters/DialogFixture.h"
#include "tests/skin/forms/ExBorderSkinFiles.h"

namespace skin_test {

class ExBorderDialogFixture : public DialogFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("tessarilo-exborder-dialog-" + std::to_string(std::random_device()()));
    CopyExBorderSkin(folder_ / "ExBorder", GetParam());
    manager_->SetSkinDirectory(classlib::FromFsPath(folder_));
    manager_->SetExtendedBorders(true);
    manager_->SetSkinName(L"ExBorder");
    ASSERT_EQ(manager_->SkinData().BorderMode, GetParam() ? 1 : 0);
  }
  void TearDown() override {
    DestroySomeWindow();
    DialogFixture::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
};

// The border mode in a test's name.
inline std::string BorderModeName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Plain" : "Framed";
}

}  // namespace skin_test
