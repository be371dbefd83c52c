#pragma once
// The generated extended-border skins' files, copied where a test's skin
// manager reads its skins.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "tests/support/BuiltFiles.h"
#include "tools/skingen/ExBorderSkin.h"

namespace skin_test {

namespace exb = skingen::exborder;

// Glyph colours of the test skins' caption buttons (any of their three frames).
inline bool CloseGlyph(std::uint32_t p) { return (p >> 16) == 0xE0 && ((p >> 8) & 0xFF) == 0x20; }
inline bool MaxGlyph(std::uint32_t p) { return (p >> 16) == 0x20 && ((p >> 8) & 0xFF) == 0xA0; }
inline bool MinGlyph(std::uint32_t p) { return (p >> 16) == 0x20 && ((p >> 8) & 0xFF) == 0x20 && (p & 0xFF) >= 0xA0; }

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
