// Section backgrounds of a loaded skin painted into the class library's
// bitmaps: the triangle gradient through the system's gradient fill, a
// 30 % texture under a 70 % gradient, and a texture in a bitmap of its own.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FixtureSkin.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/SectionBackground_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"

namespace skin::paint {
namespace {

// Triangle vertices: top-left red, centre green, top-right blue, bottom-right
// red, bottom-left blue.
const std::string kTriangles =
    "GRADIENTDATA=255;0;0;2;0;65280;0;0;2;0;16711680;0;0;2;0;255;0;0;2;0;16711680;0;0;2;0\r\n";
const std::string kOptions =
    "[GLOBALINFO]\r\nVERSION=8.0\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=8421504\r\n"
    "[PANEL]\r\nCOLOR=65535\r\nGRADIENTPERCENT=100\r\n" + kTriangles +
    "[TEXTURED]\r\nCOLOR=65535\r\nIMAGEPERCENT=30\r\nGRADIENTPERCENT=70\r\nGRADIENTDATA=0;0;100;0;0\r\n"
    "PATTERN=~0000,0000,0004,0004,00\r\n"
    // The grey texture under the triangles: all of the face shared between
    // them, and then part of it also with the colour (white).
    "[TRIANGLESTEXTURED]\r\nCOLOR=65535\r\nIMAGEPERCENT=30\r\nGRADIENTPERCENT=70\r\n" + kTriangles +
    "PATTERN=~0000,0000,0004,0004,00\r\n"
    "[TRIANGLESTEXTUREDPART]\r\nCOLOR=16777215\r\nIMAGEPERCENT=20\r\nGRADIENTPERCENT=50\r\n" + kTriangles +
    "PATTERN=~0000,0000,0004,0004,00\r\n";

TEST(SectionFillsGdi, TrianglesAndABlendedTextureFromTheSkin) {
  testing::TFixtureSkin skin(kOptions, 4, 4, [](int, int) { return 0x808080u; });
  TsSkinManager* manager = skin.Manager();
  ASSERT_NE(manager->Skin(), nullptr);
  classlib::TBitmap bmp;
  bmp.SetPixelFormat(classlib::pf32bit);
  bmp.SetSize(40, 20);
  PaintSectionBackground32(manager->GetSkinIndex(L"PANEL"), 0, TRect{0, 0, 40, 20}, TPoint{}, &bmp, manager, 0, 0,
                           0xFF00FF);
  GdiFlush();
  const TPixelView view = ViewOf(&bmp);
  EXPECT_EQ(view.Pixel32(0, 0) & 0xFFFFFFu, 0xFF0000u);   // red
  EXPECT_EQ(view.Pixel32(20, 10) & 0xFFFFFFu, 0x00FF00u);  // green
  for (std::int32_t y = 0; y < 20; ++y)
    for (std::int32_t x = 0; x < 40; ++x) {  // every pixel painted, opaque
      ASSERT_EQ(view.Pixel32(x, y) >> 24, 0xFFu) << x << "," << y;
      ASSERT_NE(view.Pixel32(x, y) & 0xFFFFFFu, 0u) << x << "," << y;
    }

  PaintSectionBackground32(manager->GetSkinIndex(L"TEXTURED"), 0, TRect{0, 0, 40, 20}, TPoint{}, &bmp, manager, 0, 0,
                           0xFF00FF);
  GdiFlush();
  // Each channel (0 x 256 + 128 x 76) shr 8, 76 = 30 x 255 div 100.
  EXPECT_EQ(view.Pixel32(0, 0), 0xFF262626u);
  EXPECT_EQ(view.Pixel32(39, 19), 0xFF262626u);
}

// Triangles over a texture are drawn into a layer of their own and mixed
// over it: the texture (grey 0x80) keeps ImagePercent x 255 div 100 of 256.
// At 30 % with 70 % triangles, red at the red corner is (128 x 76 + 255 x
// 180) shr 8 = 0xD9, the other channels 128 x 76 shr 8 = 0x26; at 20 % with
// 50 % (A = 51) red 229 and the others 25, then each keeps 70 % against
// white: Round(229 x 0.7 + 76.5) = 0xED, 25 x 0.7 + 76.5 = 0x5E.
TEST(SectionFillsGdi, TrianglesAreMixedOverATexture) {
  testing::TFixtureSkin skin(kOptions, 4, 4, [](int, int) { return 0x808080u; });
  TsSkinManager* manager = skin.Manager();
  ASSERT_NE(manager->Skin(), nullptr);
  const struct {
    const wchar_t* section;
    std::uint32_t strong, weak;  // the vertex's own channel and the others
  } cases[] = {{L"TRIANGLESTEXTURED", 0xD9, 0x26}, {L"TRIANGLESTEXTUREDPART", 0xED, 0x5E}};
  for (const auto& c : cases) {
    SCOPED_TRACE(classlib::WideToUtf8(c.section));
    classlib::TBitmap bmp;
    bmp.SetPixelFormat(classlib::pf32bit);
    bmp.SetSize(40, 20);
    PaintSectionBackground32(manager->GetSkinIndex(c.section), 0, TRect{0, 0, 40, 20}, TPoint{}, &bmp, manager, 0, 0,
                             0xFF00FF);
    GdiFlush();
    const TPixelView view = ViewOf(&bmp);
    EXPECT_EQ(view.Pixel32(0, 0) & 0xFFFFFFu, c.strong << 16 | c.weak << 8 | c.weak);    // red corner
    EXPECT_EQ(view.Pixel32(20, 10) & 0xFFFFFFu, c.weak << 16 | c.strong << 8 | c.weak);  // green centre
  }
}

// A texture with a bitmap of its own (no mask image) is tiled whole at its
// own size, in its default mode 1 as in a strip mode: neither one stretched
// copy nor a strip beside the section colour.
TEST(SectionFillsGdi, ATextureWithABitmapOfItsOwnIsTiledAtItsSize) {
  const auto tile = [](int x, int y) -> std::uint32_t {
    return 0x102030u + static_cast<std::uint32_t>(x) * 0x30 + static_cast<std::uint32_t>(y) * 0x3000;
  };
  const std::string options =
      "[GLOBALINFO]\r\nVERSION=8.0\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=8421504\r\n"
      "[STRETCHED]\r\nCOLOR=65535\r\nIMAGEPERCENT=100\r\nPATTERN=!TILE.BMP!1!0!1\r\n"
      "[STRIP]\r\nCOLOR=65535\r\nIMAGEPERCENT=100\r\nPATTERN=!TILE.BMP!1!0!1!0!0!0!0!2\r\n";
  testing::TFixtureSkin skin(options, 4, 4, [](int, int) { return 0x808080u; },
                             {{"TILE.BMP", skin::testing::Bmp24(4, 3, tile)}});
  TsSkinManager* manager = skin.Manager();
  ASSERT_NE(manager->Skin(), nullptr);
  for (const wchar_t* name : {L"STRETCHED", L"STRIP"}) {
    SCOPED_TRACE(classlib::WideToUtf8(name));
    classlib::TBitmap bmp;
    bmp.SetPixelFormat(classlib::pf32bit);
    bmp.SetSize(10, 7);
    PaintSectionBackground(manager->GetSkinIndex(name), name, TacCacheInfo{}, 0, TRect{0, 0, 10, 7}, TPoint{}, &bmp,
                           manager, TStateTextures{}, 0xFF00FF);
    GdiFlush();
    const TPixelView view = ViewOf(&bmp);
    for (std::int32_t y = 0; y < 7; ++y)
      for (std::int32_t x = 0; x < 10; ++x) ASSERT_EQ(view.Pixel32(x, y) & 0xFFFFFFu, tile(x % 4, y % 3)) << x << "," << y;
  }
}

}  // namespace
}  // namespace skin::paint
#endif
