#ifdef _WIN32
// Sections of the textured fixture skin, whose textures carry mask images of
// their own, painted by the section painter and by the alpha-keeping one:
// both tile the texture (its transparent pixels showing what lay there, its
// mode-10 strips the parent) and lay gradients over it alike.
#include <windows.h>

#include <memory>

#include "InternalSkinFixture.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/SectionBackground_Gdi.h"
#include "tools/skingen/TexturedSkin.h"

namespace skin::paint {
namespace {

namespace textured = skingen::textured;
using classlib::TBitmap;

constexpr std::uint32_t kUnder = 0xFF102030;  // what the bitmaps hold before painting
constexpr std::int32_t kW = 20, kH = 15;      // two whole tiles and a half across, two and a half down

class TexturedSectionsTest : public testing::InternalSkinFixture {
 protected:
  const char* SkinFile() const override { return testfiles::TexturedSkinFile(); }
  static std::unique_ptr<TBitmap> Filled(std::uint32_t pixel) {
    std::unique_ptr<TBitmap> bmp(NewBitmap32(kW, kH));
    for (std::int32_t y = 0; y < kH; ++y)
      for (std::int32_t x = 0; x < kW; ++x) SetBmpPixel32(bmp.get(), x, y, pixel);
    return bmp;
  }
  static std::uint32_t At(TBitmap* bmp, std::int32_t x, std::int32_t y) {
    GdiFlush();
    return GetBmpPixel32(bmp, x, y);
  }
  std::int32_t Index(const char* name) const {
    return manager_->GetSkinIndex(std::wstring(name, name + std::char_traits<char>::length(name)));
  }
  // The section painter as a control's skin state calls it, with the
  // textures it resolved (or none, to look them up by name).
  std::unique_ptr<TBitmap> Opaque(const char* name, std::int32_t state, bool byName, const TacCacheInfo& ci = {}) {
    const std::int32_t index = Index(name);
    const TsGeneralData& s = manager_->Skin()->Sections[static_cast<std::size_t>(index)];
    const TStateTextures textures = byName ? TStateTextures{} : TStateTextures{s.TextureIndex, s.Props[1].TextureIndex};
    auto bmp = Filled(kUnder);
    PaintSectionBackground(index, s.ClassName, ci, state, TRect{0, 0, kW, kH}, TPoint{0, 0}, bmp.get(),
                           manager_.get(), textures, 0xFF00FF);
    return bmp;
  }
  std::unique_ptr<TBitmap> Alpha(const char* name, std::int32_t state) {
    auto bmp = Filled(kUnder);
    PaintSectionBackground32(Index(name), state, TRect{0, 0, kW, kH}, TPoint{0, 0}, bmp.get(), manager_.get(), 0, 0,
                             0xFF00FF);
    return bmp;
  }
};

bool Near(std::uint32_t pixel, unsigned rgb) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 1)
      return false;
  return true;
}

TEST_F(TexturedSectionsTest, BothPaintersTileMaskedTexturesAlikeUnderGradientsAndInBothModes) {
  for (const textured::TTexturedSection& section : textured::kTexturedSections)
    for (std::int32_t state : {0, 1})
      for (bool byName : {false, true}) {
        SCOPED_TRACE(::testing::Message() << section.name << " state " << state << (byName ? " by name" : ""));
        const auto opaque = Opaque(section.name, state, byName);
        const auto alpha = Alpha(section.name, state);
        for (std::int32_t y = 0; y < kH; ++y)
          for (std::int32_t x = 0; x < kW; ++x)
            ASSERT_EQ(At(opaque.get(), x, y) & 0xFFFFFF, At(alpha.get(), x, y) & 0xFFFFFF) << x << "," << y;
        // The texture shows: its opaque and its transparent columns differ
        // on a row that both painters lay gradients over alike.
        EXPECT_NE(At(opaque.get(), 1, 1) & 0xFFFFFF, At(opaque.get(), 6, 4) & 0xFFFFFF);
      }
}

TEST_F(TexturedSectionsTest, TheTexturesOwnPixelsDecideWhatShows) {
  // Normal: mode 0, the cut last column included; hot: mode 10, whole tiles only.
  for (bool byName : {false, true}) {
    const auto normal = Opaque("PATTERNED", 0, byName);
    EXPECT_TRUE(Near(At(normal.get(), 1, 1), textured::kTexture));
    EXPECT_EQ(At(normal.get(), 6, 4), kUnder);  // transparent: what lay there
    const std::uint32_t half = At(normal.get(), 6, 1);
    EXPECT_NE(half & 0xFFFFFF, kUnder & 0xFFFFFF);
    EXPECT_FALSE(Near(half, textured::kTextureHalf));
    EXPECT_TRUE(Near(At(normal.get(), 17, 1), textured::kTexture));  // the cut column
    const auto hot = Opaque("PATTERNED", 1, byName);
    EXPECT_TRUE(Near(At(hot.get(), 9, 7), textured::kHotTexture));
    EXPECT_EQ(At(hot.get(), 17, 1), kUnder);  // right of the whole tiles
    EXPECT_EQ(At(hot.get(), 1, 13), kUnder);  // below them
  }
}

TEST_F(TexturedSectionsTest, ModeTenStripsShowTheParentBehindTheFace) {
  std::unique_ptr<TBitmap> parent(NewBitmap32(40, 30));
  FillRect32(parent.get(), TRect{0, 0, 40, 30}, 0x00336699, 255);
  const auto face = Opaque("PATTERNTENALONE", 0, false, MakeCacheInfo(parent.get(), 5, 5));
  EXPECT_EQ(At(face.get(), 17, 1) & 0xFFFFFF, 0x996633u);
  EXPECT_EQ(At(face.get(), 1, 13) & 0xFFFFFF, 0x996633u);
  EXPECT_TRUE(Near(At(face.get(), 1, 1), textured::kTexture));
}

}  // namespace
}  // namespace skin::paint
#endif
