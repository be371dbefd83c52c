#ifdef _WIN32
// Sections of the textured fixture skin, whose textures carry mask images of
// their own, painted by the section painter and by the alpha-keeping one:
// both tile the texture and lay gradients over it alike, the section
// painter's face its colour where the texture is clear, the alpha-keeping
// one's what lay there; but the section painter lays a normal face's mode-10
// texture over the finished face, its strips showing the parent. Over a
// parent a see-through face mixes with it.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>

#include "InternalSkinFixture.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/paint/Gradient_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/SectionBackground_Gdi.h"
#include "tests/support/Pictures.h"
#include "tools/skingen/TexturedSkin.h"

namespace skin::paint {
namespace {

namespace textured = skingen::textured;
using classlib::TBitmap;

constexpr std::uint32_t kUnder = 0xFF102030;  // what the bitmaps hold before painting
constexpr std::uint32_t kColourPixel = 0xFF000000u | textured::kSectionColour;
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
  std::unique_ptr<TBitmap> Alpha(const char* name, std::int32_t state, std::uint32_t under = kUnder) {
    auto bmp = Filled(under);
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

// The alpha-keeping painter lays the texture over what the bitmap holds:
// over the section's colour it gives what the section painter gives, but
// for a normal face with a mode-10 texture under a gradient, which the
// section painter lays over the gradient instead (judged below).
TEST_F(TexturedSectionsTest, BothPaintersTileMaskedTexturesInsideTheFaceAlike) {
  for (const textured::TTexturedSection& section : textured::kTexturedSections)
    for (std::int32_t state : {0, 1})
      for (bool byName : {false, true}) {
        if (state == 0 && section.mode == 10 && section.gradientPercent != 0) continue;
        SCOPED_TRACE(::testing::Message() << section.name << " state " << state << (byName ? " by name" : ""));
        const auto opaque = Opaque(section.name, state, byName);
        const auto alpha = Alpha(section.name, state, kColourPixel);
        for (std::int32_t y = 0; y < kH; ++y)
          for (std::int32_t x = 0; x < kW; ++x)
            ASSERT_EQ(At(opaque.get(), x, y) & 0xFFFFFF, At(alpha.get(), x, y) & 0xFFFFFF) << x << "," << y;
        // The texture shows: its opaque and its transparent columns differ
        // on a row that both painters lay gradients over alike.
        EXPECT_NE(At(opaque.get(), 1, 1) & 0xFFFFFF, At(opaque.get(), 6, 4) & 0xFFFFFF);
      }
}

// Without a parent (a top-level face) what the bitmap held never shows:
// the section's colour stands where the texture is clear or leaves rows out.
TEST_F(TexturedSectionsTest, TheTexturesOwnPixelsDecideWhatShows) {
  // Normal: mode 0, the cut last column included; hot: mode 10, whole tiles only.
  for (bool byName : {false, true}) {
    const auto normal = Opaque("PATTERNED", 0, byName);
    EXPECT_TRUE(Near(At(normal.get(), 1, 1), textured::kTexture));
    EXPECT_EQ(At(normal.get(), 6, 4), kColourPixel);   // transparent
    EXPECT_EQ(At(normal.get(), 1, 13), kColourPixel);  // below the last whole row
    const std::uint32_t half = At(normal.get(), 6, 1);
    EXPECT_FALSE(Near(half, textured::kSectionColour));
    EXPECT_FALSE(Near(half, textured::kTextureHalf));
    EXPECT_TRUE(Near(At(normal.get(), 17, 1), textured::kTexture));  // the cut column
    const auto hot = Opaque("PATTERNED", 1, byName);
    EXPECT_TRUE(Near(At(hot.get(), 9, 7), textured::kHotTexture));
    EXPECT_EQ(At(hot.get(), 17, 1), kColourPixel);  // right of the whole tiles
    EXPECT_EQ(At(hot.get(), 1, 13), kColourPixel);  // below them
  }
}

// A normal face's mode-10 texture lies over the finished face at full
// strength. The face: the gradient, then each channel mixed with the colour
// keeping S = image + gradient percent of it, Round(g x S/100 + c x (1 -
// S/100)), halves to even. Over it the whole tiles: their opaque pixels the
// texture's own, their clear ones the face; the strips right of and below
// them the parent, or the face when there is no parent to show.
TEST_F(TexturedSectionsTest, ANormalFaceLaysItsModeTenTextureOverItsGradientAndColour) {
  const char* name = "PATTERNTEN";
  const auto it = std::find_if(std::begin(textured::kTexturedSections), std::end(textured::kTexturedSections),
                               [&](const textured::TTexturedSection& s) { return std::string_view(s.name) == name; });
  ASSERT_NE(it, std::end(textured::kTexturedSections));
  ASSERT_EQ(it->mode, 10);
  const int keep = it->imagePercent + it->gradientPercent;
  ASSERT_TRUE(keep > 0 && keep < 100);
  std::unique_ptr<TBitmap> gradient(NewBitmap32(kW, kH));
  PaintGradient(gradient.get(), TRect{0, 0, kW, kH},
                manager_->Skin()->Sections[static_cast<std::size_t>(Index(name))].Props[0].GradientArray);
  const auto face = [&](std::int32_t x, std::int32_t y) {
    const std::uint32_t g = At(gradient.get(), x, y);
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
      const int v = static_cast<int>((g >> shift) & 0xFF) * keep +
                    static_cast<int>((textured::kSectionColour >> shift) & 0xFF) * (100 - keep);
      int q = v / 100;
      if (v % 100 > 50 || (v % 100 == 50 && (q & 1) != 0)) ++q;
      out |= static_cast<std::uint32_t>(q) << shift;
    }
    return out;
  };
  // Whole 8 x 6 tiles at x 0 and 8, y 0 and 6; the strips from x 16 and y 12.
  constexpr std::int32_t kStripX = 16, kStripY = 12;
  constexpr std::uint32_t kParent = 0x996633;
  std::unique_ptr<TBitmap> parent(NewBitmap32(40, 30));
  FillRect32(parent.get(), TRect{0, 0, 40, 30}, 0x00336699, 255);
  for (bool withParent : {false, true})
    for (bool byName : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (withParent ? "over a parent" : "no parent") << (byName ? ", by name" : ""));
      const auto painted = Opaque(name, 0, byName, withParent ? MakeCacheInfo(parent.get(), 5, 5) : TacCacheInfo{});
      for (std::int32_t y = 0; y < kH; ++y)
        for (std::int32_t x = 0; x < kW; ++x) {
          const std::int32_t tx = x % textured::kTileWidth, ty = y % textured::kTileHeight;
          std::uint32_t expected;
          if (x >= kStripX || y >= kStripY)
            expected = withParent ? kParent : face(x, y);
          else if (tx < textured::kOpaqueColumns)
            expected = textured::kTexture;
          else if (ty >= textured::kHalfRows)
            expected = face(x, y);
          else
            continue;  // half opaque: the masked copy's own arithmetic
          ASSERT_EQ(At(painted.get(), x, y) & 0xFFFFFF, expected) << std::hex << x << "," << y;
        }
    }
}

TEST_F(TexturedSectionsTest, AMaskedTextureUnderAFullGradientShowsNeitherItsMaskNorItsKey) {
  // 40 % texture (102 of 256) and 60 % gradient: where the texture is
  // transparent only what lay under it (the section's colour, red 0xE0, for
  // the section painter; red 0x10 for the alpha-keeping one) and the
  // gradient (no red) mix; its key colour or its mask rows mixed in would
  // bring other red.
  const auto opaque = Opaque("PATTERNBLENDED", 0, false);
  const auto alpha = Alpha("PATTERNBLENDED", 0);
  const struct {
    POINT p;
    int red;  // of the section painter's texture layer there
  } cases[] = {{{6, 4}, textured::kSectionColour >> 16}, {{6, 10}, textured::kSectionColour >> 16}, {{1, 8}, textured::kTexture >> 16}};
  for (const auto& [p, red] : cases) {
    EXPECT_NEAR(static_cast<int>((At(opaque.get(), p.x, p.y) >> 16) & 0xFF), (red * 102) >> 8, 1) << p.x << "," << p.y;
    EXPECT_LT((At(alpha.get(), p.x, p.y) >> 16) & 0xFF, 0x40u) << p.x << "," << p.y;
  }
}

TEST_F(TexturedSectionsTest, ModeTenStripsShowTheParentBehindTheFace) {
  std::unique_ptr<TBitmap> parent(NewBitmap32(40, 30));
  FillRect32(parent.get(), TRect{0, 0, 40, 30}, 0x00336699, 255);
  const auto face = Opaque("PATTERNTENALONE", 0, false, MakeCacheInfo(parent.get(), 5, 5));
  EXPECT_EQ(At(face.get(), 17, 1) & 0xFFFFFF, 0x996633u);
  EXPECT_EQ(At(face.get(), 1, 13) & 0xFFFFFF, 0x996633u);
  EXPECT_TRUE(Near(At(face.get(), 1, 1), textured::kTexture));
  EXPECT_EQ(At(face.get(), 6, 4), kColourPixel);  // clear in the texture: the opaque face's colour
}

// A half see-through section over a ready parent: its face (the section
// colour where the texture is clear) mixed half and half with the parent; a
// mode-10 texture laid over that at full strength, its strips the parent.
TEST_F(TexturedSectionsTest, ATranslucentFaceMixesItsColourAndLaysAModeTenTextureOnWhole) {
  constexpr std::uint32_t kParent = 0x996633;
  std::unique_ptr<TBitmap> parent(NewBitmap32(40, 30));
  FillRect32(parent.get(), TRect{0, 0, 40, 30}, 0x00336699, 255);
  // The parent keeps 128 of 256 (transparency 50).
  const auto half = [](std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= ((((a >> shift) & 0xFF) * 128 + ((b >> shift) & 0xFF) * 128) >> 8) << shift;
    return out;
  };
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "resolved");
    // Normal: mode 10 over the mixed face.
    const auto normal = Opaque("PATTERNTRANSLUCENT", 0, byName, MakeCacheInfo(parent.get(), 5, 5));
    EXPECT_TRUE(Near(At(normal.get(), 1, 1), textured::kTexture)) << std::hex << At(normal.get(), 1, 1);
    EXPECT_TRUE(Near(At(normal.get(), 6, 4), half(kParent, textured::kSectionColour))) << std::hex << At(normal.get(), 6, 4);
    EXPECT_EQ(At(normal.get(), 17, 1) & 0xFFFFFF, kParent);
    EXPECT_EQ(At(normal.get(), 1, 13) & 0xFFFFFF, kParent);
    // Hot: mode 0 inside the face, whose clear pixels and uncovered rows are the colour.
    const auto hot = Opaque("PATTERNTRANSLUCENT", 1, byName, MakeCacheInfo(parent.get(), 5, 5));
    EXPECT_TRUE(Near(At(hot.get(), 1, 1), half(kParent, textured::kHotTexture))) << std::hex << At(hot.get(), 1, 1);
    EXPECT_TRUE(Near(At(hot.get(), 17, 1), half(kParent, textured::kHotTexture))) << std::hex << At(hot.get(), 17, 1);
    for (const POINT p : {POINT{6, 4}, POINT{1, 13}})
      EXPECT_TRUE(Near(At(hot.get(), p.x, p.y), half(kParent, textured::kSectionColour)))
          << p.x << "," << p.y << " " << std::hex << At(hot.get(), p.x, p.y);
  }
}

// Every textured section, normal and hot, by the section painter (left of
// each pair) and the alpha-keeping one, over a checkerboard, three times
// their size: rows are the sections in the skin's order.
TESSARILO_PICTURE_F(TexturedSectionsTest, BothPainters) {
  constexpr int kScale = 3, kGap = 6;
  const int cellW = kW * kScale + kGap, cellH = kH * kScale + kGap;
  const int rows = static_cast<int>(std::size(textured::kTexturedSections));
  std::unique_ptr<TBitmap> sheet(NewBitmap32(4 * cellW + kGap, rows * cellH + kGap));
  FillRect32(sheet.get(), TRect{0, 0, sheet->Width(), sheet->Height()}, 0x00D8D8D8, 255);
  const std::uint32_t checker[2] = {0xFFFFFFFFu, 0xFF909090u};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 4; ++c) {
      const textured::TTexturedSection& section = textured::kTexturedSections[r];
      auto face = Filled(0);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) SetBmpPixel32(face.get(), x, y, checker[((x / 2) + (y / 2)) & 1]);
      const int state = c / 2;
      if (c % 2 == 0)
        PaintSectionBackground(Index(section.name), manager_->Skin()->Sections[static_cast<std::size_t>(Index(section.name))].ClassName,
                               TacCacheInfo{}, state, TRect{0, 0, kW, kH}, TPoint{0, 0}, face.get(), manager_.get(),
                               TStateTextures{}, 0xFF00FF);
      else
        PaintSectionBackground32(Index(section.name), state, TRect{0, 0, kW, kH}, TPoint{0, 0}, face.get(),
                                 manager_.get(), 0, 0, 0xFF00FF);
      GdiFlush();
      StretchBlt(sheet->Canvas()->Handle(), kGap + c * cellW, kGap + r * cellH, kW * kScale, kH * kScale,
                 face->Canvas()->Handle(), 0, 0, kW, kH, SRCCOPY);
    }
  GdiFlush();
  for (int y = 0; y < sheet->Height(); ++y)
    for (int x = 0; x < sheet->Width(); ++x) SetBmpPixel32(sheet.get(), x, y, GetBmpPixel32(sheet.get(), x, y) | 0xFF000000u);
  test_support::SavePng(sheet.get(), test_support::PicturePath(L"textured-sections.png"));
}

}  // namespace
}  // namespace skin::paint
#endif
