#pragma once
// The generated extended-border skins' files, copied where a test's skin
// manager reads its skins.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "tests/support/BuiltFiles.h"
#include "tools/skingen/ExBorderSkin.h"

namespace skin_test {

namespace exb = skingen::exborder;

// The skin's files copied into Folder (the plain mode's or the framed one's);
// without the picture file the skin has no "EXBORDER" mask.
inline void CopyExBorderSkin(const std::filesystem::path& folder, bool plain, bool withPicture = true) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path from = plain ? testfiles::ExborderPlainSkinDir() : testfiles::ExborderSkinDir();
  for (const char* name : {"Options.dat", "MASTER.BMP", "EXBORDER.BMP"}) {
    if (!withPicture && std::string_view(name) == "EXBORDER.BMP") continue;
    std::ifstream in(from / name, std::ios::binary);
    std::ofstream out(folder / name, std::ios::binary);
    out << in.rdbuf();
  }
}

}  // namespace skin_test
