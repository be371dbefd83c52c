// PNG masks of a skin ("!" entries naming a .PNG file) by the skin's
// version: premultiplied by their alpha above 7.45, older skins only lose
// their see-through white. Pixels worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "classlib/core/Utf8.h"
#include "tests/png/core/PngTestFiles.h"
#include "tests/skin/manager/SkinManagerFixture.h"

namespace skin_test {
namespace {

// One row of four soft-edge pixels (red, green, blue, alpha), as a PNG file.
std::string EdgePng() {
  const std::array<std::array<std::uint8_t, 4>, 4> pixels{{
      {255, 255, 255, 0},    // see-through white
      {200, 100, 50, 128},   // half-covered colour
      {255, 255, 255, 64},   // a light edge
      {10, 20, 30, 255},     // solid
  }};
  pngtest::Bytes raw{0};  // filter "none"
  for (const auto& p : pixels) raw.insert(raw.end(), p.begin(), p.end());
  pngtest::PngFile png;
  png.Chunk("IHDR", pngtest::Ihdr(4, 1, 8, 6)).Idat(pngtest::Zlib(raw)).End();
  return std::string(png.bytes.begin(), png.bytes.end());
}

using SkinManagerPngMasks = SkinManagerFixture;

TEST_F(SkinManagerPngMasks, PremultipliedAboveVersion745AndClearedWhiteBelow) {
  // c x a shr 8 per channel; white at alpha 0 becomes 0 either way.
  const std::array<std::uint32_t, 4> premultiplied{0x00000000u, 0x80643219u, 0x403F3F3Fu, 0xFF09131Du};
  const std::array<std::uint32_t, 4> cleared{0x00000000u, 0x80C86432u, 0x40FFFFFFu, 0xFF0A141Eu};
  struct Case {
    const char* version;
    const std::array<std::uint32_t, 4>* want;
  } cases[] = {{"8.0", &premultiplied}, {"7.46", &premultiplied}, {"7.45", &cleared}, {"6.0", &cleared}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string name = std::string("Png") + c.version;
    MakeFolderSkin(name, SkinDescription(0x808080, "[PANEL]\r\nBORDERSMASK=!EDGE.PNG!1!0!0!1!0!1!0\r\n"
                                                   "GLYPH=!EDGE.PNG!4!0!2\r\nOLDBMP=!EDGE.BMP!1!0!0\r\n",
                                         c.version));
    WriteFile(Skins() / name / "EDGE.PNG", EdgePng());
    WriteFile(Skins() / name / "EDGE.BMP",
              skin::testing::BmpFile(1, 1, 32, [](int, int) { return 0x00FFFFFFu; }));
    auto manager = Manager();
    manager->SetSkinName(classlib::Utf8ToWide(name));
    ASSERT_TRUE(manager->SkinData().Active);
    for (const wchar_t* key : {L"BORDERSMASK", L"GLYPH"}) {
      const int index = manager->FindMaskIndex(L"PANEL", key);
      ASSERT_GE(index, 0);
      const skin::TsMaskData& mask = manager->Skin()->Masks[static_cast<std::size_t>(index)];
      ASSERT_TRUE(mask.Bmp);
      for (int x = 0; x < 4; ++x) EXPECT_EQ(mask.Bmp->Pixel(x, 0), (*c.want)[static_cast<std::size_t>(x)]) << x;
    }
    // A bitmap file keeps its pixels whatever the version.
    const int bmp = manager->FindMaskIndex(L"PANEL", L"OLDBMP");
    ASSERT_GE(bmp, 0);
    EXPECT_EQ(manager->Skin()->Masks[static_cast<std::size_t>(bmp)].Bmp->Pixel(0, 0), 0x00FFFFFFu);
  }
}

}  // namespace
}  // namespace skin_test
