// BMP forms of skin images beyond plain rows: 16-bit pixels, channels by
// bit masks (in the plain header's tail or inside the longer headers),
// RLE8 and RLE4, and damaged run-length data, which must neither write
// outside the image nor pass for a whole image.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "skin/core/SkinData.h"
#include "skin/core/SkinDataLoad.h"
#include "skin/core/SkinLookups.h"
#include "skin/core/SkinImages.h"

namespace skin::bmp_forms_test {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// A BMP file's fields, set one by one: 3 x 2 pixels, 16 bits, no
// compression, the plain 40-byte info header by default.
struct BmpLayout {
  int width = 3, height = 2, bits = 16;
  std::uint32_t compression = kRgb;
  int headerSize = 40;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::uint32_t> masks;    // red, green, blue
  std::string pixels;                  // as stored: bottom row first
  bool topDown = false;

  BmpLayout& Size(int w, int h) { width = w, height = h; return *this; }
  BmpLayout& Bits(int value) { bits = value; return *this; }
  BmpLayout& Compression(std::uint32_t value) { compression = value; return *this; }
  BmpLayout& Header(int size) { headerSize = size; return *this; }
  BmpLayout& Palette(std::vector<std::uint32_t> value) { palette = std::move(value); return *this; }
  BmpLayout& Masks(std::vector<std::uint32_t> value) { masks = std::move(value); compression = kBitFields; return *this; }
  BmpLayout& Pixels(std::string value) { pixels = std::move(value); return *this; }
  BmpLayout& TopDown() { topDown = true; return *this; }
};

void Put(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

std::string MakeBmp(const BmpLayout& s) {
  const bool maskTail = s.compression == kBitFields && s.headerSize == 40;
  const std::size_t offBits = 14 + s.headerSize + (maskTail ? 12 : 0) + s.palette.size() * 4;
  std::string b(offBits, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<std::uint32_t>(offBits + s.pixels.size()), 4);
  Put(b, 10, static_cast<std::uint32_t>(offBits), 4);
  Put(b, 14, static_cast<std::uint32_t>(s.headerSize), 4);
  Put(b, 18, static_cast<std::uint32_t>(s.width), 4);
  Put(b, 22, static_cast<std::uint32_t>(s.topDown ? -s.height : s.height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, static_cast<std::uint32_t>(s.bits), 2);
  Put(b, 30, s.compression, 4);
  Put(b, 34, static_cast<std::uint32_t>(s.pixels.size()), 4);
  Put(b, 46, static_cast<std::uint32_t>(s.palette.size()), 4);
  for (std::size_t i = 0; i < s.masks.size(); ++i) Put(b, 14 + 40 + 4 * i, s.masks[i], 4);
  for (std::size_t i = 0; i < s.palette.size(); ++i)
    Put(b, offBits - s.palette.size() * 4 + 4 * i, s.palette[i], 4);
  return b + s.pixels;
}

// Rows of 16- or 32-bit values, given top row first, stored bottom-up and padded.
std::string Rows(int width, int bits, const std::vector<std::vector<std::uint32_t>>& rows) {
  const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32) * 4;
  std::string out;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    std::string line(stride, '\0');
    for (std::size_t x = 0; x < row->size(); ++x) Put(line, x * bits / 8, (*row)[x], bits / 8);
    out += line;
  }
  return out;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

std::vector<std::vector<std::uint32_t>> PixelsOf(const bmp32::TCustomBitmap32& bitmap) {
  std::vector<std::vector<std::uint32_t>> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    rows.emplace_back();
    for (int x = 0; x < bitmap.Width(); ++x) rows.back().push_back(bitmap.Pixel(x, y));
  }
  return rows;
}

constexpr std::uint32_t kKey = kSkinKeyPixel;
const std::vector<std::uint32_t> kPalette{0x101010, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF};

TEST(SkinBmpForms, EveryPixelFormDecodesToItsColours) {
  struct Case {
    const char* what;
    BmpLayout layout;
    std::vector<std::vector<std::uint32_t>> expected;
  };
  const Case cases[] = {
      {"16 bits, 5-5-5 without masks: channels widened, the key colour kept as key",
       BmpLayout().Pixels(Rows(3, 16, {{0x7C00, 0x03E0, 0x001F}, {0x7C1F, 0x4210, 0x0000}})),
       {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {kKey, 0xFF848484, 0xFF000000}}},
      {"16 bits, 5-6-5 masks after the plain header",
       BmpLayout().Masks({0xF800, 0x07E0, 0x001F}).Pixels(Rows(3, 16, {{0xF800, 0x07E0, 0x001F}, {0xF81F, 0x8410, 0xFFFF}})),
       {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {kKey, 0xFF848284, 0xFFFFFFFF}}},
      {"16 bits, 4-4-4 masks inside a version 5 header, top-down",
       BmpLayout().Header(124).Masks({0x0F00, 0x00F0, 0x000F}).TopDown().Pixels(
           Rows(3, 16, {{0xF800, 0x0080, 0x000F}, {0x0F00, 0x00F0, 0x0123}})),
       {{0xFFFF0000, 0xFF00FF00, 0xFF112233}, {0xFF880000, 0xFF008800, 0xFF0000FF}}},
      {"32 bits, masks in another order: opaque colours, the fourth byte no alpha",
       BmpLayout().Bits(32).Masks({0x000000FF, 0x0000FF00, 0x00FF0000}).Pixels(
           Rows(3, 32, {{0x000000FF, 0x7F00FF00, 0x00FF0000}, {0x00FF00FF, 0x12332211, 0}})),
       {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {kKey, 0xFF112233, 0xFF000000}}},
      {"32 bits, 10-bit channels keep their top 8 bits",
       BmpLayout().Bits(32).Header(56).Masks({0x3FF00000, 0x000FFC00, 0x000003FF}).Pixels(
           Rows(3, 32, {{0x3FF00000, 0x00080000 | 0x200, 0}, {0, 0, 0}})),
       {{0xFFFF0000, 0xFF008080, 0xFF000000}, {0xFF000000, 0xFF000000, 0xFF000000}}},
      {"32 bits, the usual masks: the fourth byte stays alpha",
       BmpLayout().Bits(32).Masks({0x00FF0000, 0x0000FF00, 0x000000FF}).Pixels(
           Rows(3, 32, {{0x80102030, 0, 0x00FF00FF}, {1, 2, 3}})),
       {{0x80102030, 0, kKey}, {1, 2, 3}}},
      // Bottom row: a run of 1, three indexes as they stand (padded to a word), the end of the row.
      // Top row: a move of 1 right (what it skips keeps the first colour), a run to the end.
      {"RLE8 with a run, indexes as they stand, a move and the end of the image",
       BmpLayout().Size(4, 2).Bits(8).Compression(kRle8).Palette(kPalette).Pixels(
           Bytes({1, 1, 0, 3, 2, 4, 3, 0, 0, 0, 0, 2, 1, 0, 3, 3, 0, 1})),
       {{0xFF101010, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}, {0xFFFF0000, 0xFF00FF00, kKey, 0xFF0000FF}}},
      // Bottom row: a run of 3 taking turns 1, 2, a run of 1, the end of the row.
      // Top row: four indexes as they stand (two bytes, no padding), the end of the row and of the data.
      {"RLE4 with runs taking turns and indexes as they stand",
       BmpLayout().Size(4, 2).Bits(4).Compression(kRle4).Palette(kPalette).Pixels(
           Bytes({3, 0x12, 1, 0x30, 0, 0, 0, 4, 0x43, 0x21, 0, 0})),
       {{kKey, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000}, {0xFFFF0000, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PixelsOf(*DecodeSkinBitmap(MakeBmp(c.layout))), c.expected);
  }
}

// Runs, moves and rows beyond the image are cut at its edge; data that ends
// before the image does is refused, as is a compression a bit depth lacks.
TEST(SkinBmpForms, DamagedRunLengthDataStaysInsideTheImageOrIsRefused) {
  const auto rle = [](std::uint32_t compression, int bits, std::string pixels) {
    return MakeBmp(BmpLayout().Size(2, 2).Bits(bits).Compression(compression).Palette(kPalette).Pixels(std::move(pixels)));
  };
  const std::uint32_t first = 0xFF101010, red = 0xFFFF0000, green = 0xFF00FF00;
  struct Clipped {
    const char* what;
    std::string file;
    std::vector<std::vector<std::uint32_t>> expected;
  };
  const Clipped clipped[] = {
      {"a run longer than the row", rle(kRle8, 8, Bytes({255, 1, 0, 0, 1, 2, 0, 1})), {{green, first}, {red, red}}},
      {"indexes as they stand past the row", rle(kRle8, 8, Bytes({0, 5, 1, 1, 1, 1, 1, 0, 0, 1})),
       {{first, first}, {red, red}}},
      {"a move beyond the image's corner", rle(kRle4, 4, Bytes({0, 2, 200, 200, 9, 0x11})),
       {{first, first}, {first, first}}},
      {"rows beyond the last", rle(kRle8, 8, Bytes({0, 0, 0, 0, 0, 0, 9, 1, 0, 0})), {{first, first}, {first, first}}},
      {"an index the palette lacks", rle(kRle8, 8, Bytes({2, 200, 0, 1})), {{first, first}, {0xFF000000, 0xFF000000}}},
  };
  for (const Clipped& c : clipped) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PixelsOf(*DecodeSkinBitmap(c.file)), c.expected);
  }
  struct Refused {
    const char* what;
    std::string file;
  };
  const Refused refused[] = {
      {"no data at all", rle(kRle8, 8, "")},
      {"the data ends inside a row", rle(kRle8, 8, Bytes({2, 1, 0, 0, 1}))},
      {"the data ends inside indexes as they stand", rle(kRle8, 8, Bytes({0, 0, 0, 4, 1, 1}))},
      {"the data ends inside a move", rle(kRle4, 4, Bytes({0, 2, 1}))},
      {"the padding of indexes as they stand is missing at the end", rle(kRle8, 8, Bytes({0, 0, 0, 3, 1, 1, 1}))},
      {"a large image of two bytes",
       MakeBmp(BmpLayout().Size(1000, 1000).Bits(8).Compression(kRle8).Palette(kPalette).Pixels(Bytes({0, 0})))},
      {"a top-down compressed image",
       MakeBmp(BmpLayout().Size(2, 2).Bits(8).Compression(kRle8).Palette(kPalette).TopDown().Pixels(Bytes({0, 1})))},
      {"RLE8 at 4 bits", rle(kRle8, 4, Bytes({0, 1}))},
      {"RLE4 at 8 bits", rle(kRle4, 8, Bytes({0, 1}))},
      {"bit fields at 24 bits", MakeBmp(BmpLayout().Bits(24).Masks({1, 2, 4}).Pixels(std::string(24, '\0')))},
      {"bit fields whose masks are cut off", MakeBmp(BmpLayout().Compression(kBitFields)).substr(0, 60)},
      {"a JPEG inside", rle(4, 8, Bytes({0, 1}))},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(DecodeSkinBitmap(c.file), ESkinImageError);
  }
}

// The loader takes these forms wherever a skin names a bitmap: its master
// bitmap and a mask's own file.
TEST(SkinBmpForms, ASkinsMasterAndMaskFilesMayComeInTheseForms) {
  const TsSkinMemoryFiles files(
      {{L"MASTER.BMP", MakeBmp(BmpLayout().Size(4, 2).Bits(8).Compression(kRle8).Palette(kPalette).Pixels(
                           Bytes({4, 2, 0, 0, 4, 3, 0, 1})))},
       {L"GLYPH.BMP", MakeBmp(BmpLayout().Masks({0xF800, 0x07E0, 0x001F}).Pixels(
                          Rows(3, 16, {{0xF81F, 0x07E0, 0x07E0}, {0x001F, 0x001F, 0xF800}})))}});
  const auto skin = LoadSkinModel(
      TsSkinOptions::FromText(L"Options.dat", L"[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n[S]\nIMG=!GLYPH.BMP!1!0!2\n"),
      files, TsSkinLoadSettings());
  EXPECT_EQ(PixelsOf(*skin->MasterBitmap),
            (std::vector<std::vector<std::uint32_t>>{{0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF},
                                                     {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}}));
  const int mask = FindMaskIndex(*skin, L"S", L"IMG");
  ASSERT_GE(mask, 0);
  const TsMaskData& glyph = skin->Masks[static_cast<std::size_t>(mask)];
  ASSERT_TRUE(glyph.Bmp);
  EXPECT_EQ(PixelsOf(*glyph.Bmp), (std::vector<std::vector<std::uint32_t>>{{kKey, 0xFF00FF00, 0xFF00FF00},
                                                                          {0xFF0000FF, 0xFF0000FF, 0xFFFF0000}}));
}

}  // namespace skin::bmp_forms_test
