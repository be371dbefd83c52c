#ifdef _WIN32
// Sections of the textured fixture skin, whose textures carry mask images of
// their own, painted by the section painter and by the alpha-keeping one:
// the alpha-keeping painter tiles the texture inside every face; the
// section painter only a hot texture it looks up by name, and lays a normal
// face's mode-10 texture over the finished face, its strips showing the
// parent. Over a parent a see-through face mixes with it.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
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

// Where pixel (x, y) of a kW x kH face falls among the texture's tiles in
// Mode: 0 tiles rows 0..11 whole (and cuts the last column), 10 lays the
// whole tiles only, up to column 16 and row 12.
enum class TTile { Opaque, Clear, Half, Outside };
TTile TileAt(int mode, std::int32_t x, std::int32_t y) {
  if (y >= 2 * textured::kTileHeight || (mode == 10 && x >= 2 * textured::kTileWidth)) return TTile::Outside;
  if (x % textured::kTileWidth < textured::kOpaqueColumns) return TTile::Opaque;
  return y % textured::kTileHeight >= textured::kHalfRows ? TTile::Clear : TTile::Half;
}

// Each channel (a x kept + b x (256 - kept)) shr 8.
std::uint32_t Blend256(std::uint32_t a, std::uint32_t b, int kept) {
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16})
    out |= ((((a >> shift) & 0xFF) * kept + ((b >> shift) & 0xFF) * (256 - kept)) >> 8) << shift;
  return out;
}

// Each channel Round(a x Percent/100 + b x (1 - Percent/100)), halves to even.
std::uint32_t KeepPercent(std::uint32_t a, std::uint32_t b, int percent) {
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const int v = static_cast<int>((a >> shift) & 0xFF) * percent +
                  static_cast<int>((b >> shift) & 0xFF) * (100 - percent);
    int q = v / 100;
    if (v % 100 > 50 || (v % 100 == 50 && (q & 1) != 0)) ++q;
    out |= static_cast<std::uint32_t>(q) << shift;
  }
  return out;
}

// How a painter uses a section's texture in one state: tiled inside the
// face over Under, or not; laid over the finished face (mode 10, no parent).
struct TTextureUse {
  bool tiled;
  bool laidOn;
  std::uint32_t under;
};

// What a face of Section without a parent shows at (x, y): the texture (or
// the colour), the gradient mixed over it (the texture keeping image percent
// x 255 div 100 of 256) or painted alone, then the colour mixed in keeping
// image + gradient percent; nothing where a half-opaque pixel of the
// texture leaves it to the masked copy's own arithmetic.
std::optional<std::uint32_t> FaceAt(const textured::TTexturedSection& section, std::int32_t state, TTextureUse use,
                                    std::int32_t x, std::int32_t y, std::uint32_t gradient) {
  const int mode = state == 0 ? section.mode : section.mode == 0 ? 10 : 0;
  const std::uint32_t texture = state == 0 ? textured::kTexture : textured::kHotTexture;
  const auto over = [&](std::uint32_t below) -> std::optional<std::uint32_t> {
    switch (TileAt(mode, x, y)) {
      case TTile::Opaque: return texture;
      case TTile::Half: return std::nullopt;
      default: return below;
    }
  };
  std::uint32_t face = textured::kSectionColour;
  if (use.tiled) {
    const auto tiled = over(use.under);
    if (!tiled) return std::nullopt;
    face = *tiled;
  }
  if (section.gradientPercent > 0)
    face = use.tiled ? Blend256(face, gradient, section.imagePercent * 255 / 100) : gradient;
  const int keep = section.imagePercent + section.gradientPercent;
  if (keep < 100) face = KeepPercent(face, textured::kSectionColour, keep);
  return use.laidOn ? over(face) : face;
}

// A texture with a mask image of its own fills a face by the alpha-keeping
// painter always, by the section painter only when looked up by name in the
// hot state (in the normal state the section's own index stands for the
// name); given by index, the section painter lays it over a normal face in
// mode 10 only. Faces without a parent: where the section painter tiles, the
// clear pixels are its colour; the alpha-keeping one keeps what lay there.
TEST_F(TexturedSectionsTest, AMaskedTextureFillsAFaceOnlyWhereThePainterTakesIt) {
  for (const textured::TTexturedSection& section : textured::kTexturedSections)
    for (std::int32_t state : {0, 1}) {
      const TsGeneralData& s = manager_->Skin()->Sections[static_cast<std::size_t>(Index(section.name))];
      std::unique_ptr<TBitmap> gradient(NewBitmap32(kW, kH));
      PaintGradient(gradient.get(), TRect{0, 0, kW, kH}, s.Props[state].GradientArray);
      const bool laidOn = state == 0 && section.mode == 10;
      const struct {
        const char* painter;
        std::unique_ptr<TBitmap> face;
        TTextureUse use;
      } painters[] = {
          {"by index", Opaque(section.name, state, false), {false, laidOn, textured::kSectionColour}},
          {"by name", Opaque(section.name, state, true), {state != 0, laidOn, textured::kSectionColour}},
          {"alpha-keeping", Alpha(section.name, state), {true, false, kUnder & 0xFFFFFF}},
      };
      for (const auto& p : painters) {
        SCOPED_TRACE(::testing::Message() << section.name << " state " << state << ", " << p.painter);
        for (std::int32_t y = 0; y < kH; ++y)
          for (std::int32_t x = 0; x < kW; ++x) {
            const auto expected = FaceAt(section, state, p.use, x, y, At(gradient.get(), x, y) & 0xFFFFFF);
            if (expected) {
              ASSERT_EQ(At(p.face.get(), x, y) & 0xFFFFFF, *expected) << std::hex << x << "," << y;
            }
          }
      }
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
    return KeepPercent(At(gradient.get(), x, y), textured::kSectionColour, keep);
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
  // the section painter, which takes it by name when hot; red 0x10 for the
  // alpha-keeping one) and the gradient (no red) mix; its key colour or its
  // mask rows mixed in would bring other red.
  const auto opaque = Opaque("PATTERNBLENDED", 1, true);
  const auto alpha = Alpha("PATTERNBLENDED", 0);
  const struct {
    POINT p;
    int red;  // of the section painter's texture layer there
  } cases[] = {{{6, 4}, textured::kSectionColour >> 16},
               {{6, 10}, textured::kSectionColour >> 16},
               {{1, 8}, textured::kHotTexture >> 16}};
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

// Half see-through sections over a ready parent: the face (the section
// colour where no texture fills it or it is clear) mixed half and half with
// the parent. A normal face's mode-10 texture given by index is laid over
// that at full strength, its strips the parent; a hot texture taken by name
// is tiled inside the face and faded with it, its mode-10 strips the
// parent; a masked texture given by index fills no face.
TEST_F(TexturedSectionsTest, ATranslucentFaceFadesWhatItTilesAndLaysAModeTenTextureOnWhole) {
  constexpr std::uint32_t kParent = 0x996633;
  std::unique_ptr<TBitmap> parent(NewBitmap32(40, 30));
  FillRect32(parent.get(), TRect{0, 0, 40, 30}, 0x00336699, 255);
  // The parent keeps 128 of 256 (transparency 50).
  const std::uint32_t face = Blend256(kParent, textured::kSectionColour, 128);
  const std::uint32_t hotTexture = Blend256(kParent, textured::kHotTexture, 128);
  constexpr std::uint32_t kWhole = textured::kTexture;
  const struct {
    const char* section;
    std::int32_t state;
    bool byName;
    // At a tile's opaque pixel, a clear one, right of the whole tiles and below them.
    std::uint32_t opaque, clear, right, below;
  } cases[] = {
      {"PATTERNTRANSLUCENT", 0, false, kWhole, face, kParent, kParent},
      {"PATTERNTRANSLUCENT", 0, true, kWhole, face, kParent, kParent},
      {"PATTERNTRANSLUCENT", 1, false, face, face, face, face},
      {"PATTERNTRANSLUCENT", 1, true, hotTexture, face, hotTexture, face},  // mode 0: the cut column
      {"PATTERNTRANSLUCENTZERO", 0, false, face, face, face, face},
      {"PATTERNTRANSLUCENTZERO", 0, true, face, face, face, face},
      {"PATTERNTRANSLUCENTZERO", 1, false, face, face, face, face},
      {"PATTERNTRANSLUCENTZERO", 1, true, hotTexture, face, kParent, kParent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.section << " state " << c.state << (c.byName ? " by name" : " by index"));
    const auto painted = Opaque(c.section, c.state, c.byName, MakeCacheInfo(parent.get(), 5, 5));
    const struct {
      POINT p;
      std::uint32_t expected;
    } points[] = {{{1, 1}, c.opaque}, {{6, 4}, c.clear}, {{17, 1}, c.right}, {{1, 13}, c.below}};
    for (const auto& [p, expected] : points)
      EXPECT_TRUE(Near(At(painted.get(), p.x, p.y), expected))
          << p.x << "," << p.y << ": " << std::hex << At(painted.get(), p.x, p.y) << " for " << expected;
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
