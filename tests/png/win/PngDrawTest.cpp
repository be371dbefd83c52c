// Drawing, conversion to bitmaps, pixel access, resizing and the picture
// registration.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "classlib/graphics/Picture.h"
#include "png/PngObject.h"
#include "png/PngRegistration.h"
#include "tests/png/win/PngWinTestSupport.h"

namespace {

using namespace png;
using namespace pngwin;
using namespace pngtest;
using classlib::TBitmap;

// A 24-bit bitmap filled with one colour.
std::unique_ptr<TBitmap> Backdrop(int w, int h, classlib::TColor color) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(classlib::pf24bit);
  b->SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b->ScanLine(y) + 3 * x;
      p[0] = uint8_t(color >> 16), p[1] = uint8_t(color >> 8), p[2] = uint8_t(color);
    }
  return b;
}

classlib::TColor PixelOf(TBitmap& b, int x, int y) {
  GdiFlush();
  const uint8_t* p = b.ScanLine(y) + 3 * x;
  return Rgb(p[2], p[1], p[0]);
}

Bytes RgbFile(uint32_t w, uint32_t h, const Bytes& rows, int ct = 2, const Bytes& extra = {}) {
  PngFile f;
  f.Chunk("IHDR", Ihdr(w, h, 8, uint8_t(ct)));
  if (!extra.empty()) f.Chunk("tRNS", extra);
  return f.Idat(Zlib(rows)).End().bytes;
}

TEST(PngDrawTest, OpaqueImagesDrawAndConvertExactly) {
  TPNGObject image;
  Load(image, RgbFile(3, 2, {0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(image.TransparencyMode(), 0);
  auto target = Backdrop(3, 2, 0);
  target->Canvas()->Draw(0, 0, &image);
  EXPECT_EQ(PixelOf(*target, 0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(PixelOf(*target, 2, 0), Rgb(0, 0, 255));
  EXPECT_EQ(PixelOf(*target, 1, 1), Rgb(40, 50, 60));

  TBitmap copy;
  copy.Assign(&image);
  EXPECT_EQ(copy.PixelFormat(), classlib::pf24bit);
  EXPECT_EQ(PixelOf(copy, 2, 1), Rgb(70, 80, 90));

  // A palette image becomes an 8-bit bitmap with the same colours.
  TPNGObject palette;
  Load(palette, PngFile()
                    .Chunk("IHDR", Ihdr(2, 1, 8, 3))
                    .Chunk("PLTE", {200, 100, 50, 1, 2, 3, 9, 9, 9})
                    .Idat(Zlib({0, 2, 0}))
                    .End()
                    .bytes);
  TBitmap indexed;
  indexed.Assign(&palette);
  EXPECT_EQ(indexed.PixelFormat(), classlib::pf8bit);
  const auto table = indexed.ColorTable();
  const uint8_t* row = indexed.ScanLine(0);
  EXPECT_EQ(Rgb(table[row[0]].rgbRed, table[row[0]].rgbGreen, table[row[0]].rgbBlue), Rgb(9, 9, 9));
  EXPECT_EQ(Rgb(table[row[1]].rgbRed, table[row[1]].rgbGreen, table[row[1]].rgbBlue), Rgb(200, 100, 50));
}

TEST(PngDrawTest, ClipboardFormRoundTripsThroughABitmap) {
  TPNGObject image;
  Load(image, RgbFile(3, 2, {0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  UINT format = 0;
  HANDLE data = nullptr;
  HPALETTE palette = nullptr;
  image.SaveToClipboardFormat(format, data, palette);
  ASSERT_EQ(format, UINT{CF_BITMAP});
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(palette, nullptr);

  TPNGObject back;
  back.LoadFromClipboardFormat(format, data, palette);
  DeleteObject(data);
  EXPECT_EQ(back.Width(), 3);
  EXPECT_EQ(back.Height(), 2);
  EXPECT_EQ(back.Header()->ColorType(), COLOR_RGB);
  auto target = Backdrop(3, 2, 0);
  target->Canvas()->Draw(0, 0, &back);
  EXPECT_EQ(PixelOf(*target, 0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(PixelOf(*target, 1, 1), Rgb(40, 50, 60));

  EXPECT_THROW(back.LoadFromClipboardFormat(CF_UNICODETEXT, data, nullptr), classlib::EInvalidGraphic);
  EXPECT_EQ(back.Width(), 3);  // a refused format leaves the image alone
}

TEST(PngDrawTest, KeyColourPaletteImagesLeaveTheKeyTransparent) {
  TPNGObject image;
  Load(image, PngFile()
                  .Chunk("IHDR", Ihdr(2, 1, 8, 3))
                  .Chunk("PLTE", {200, 100, 50, 1, 2, 3})
                  .Chunk("tRNS", {0, 255})
                  .Idat(Zlib({0, 0, 1}))
                  .End()
                  .bytes);
  EXPECT_EQ(image.TransparencyMode(), 1);
  EXPECT_TRUE(image.Transparent());
  EXPECT_EQ(image.TransparentColor(), Rgb(200, 100, 50));
  auto target = Backdrop(2, 1, Rgb(0, 128, 0));
  target->Canvas()->Draw(0, 0, &image);
  EXPECT_EQ(PixelOf(*target, 0, 0), Rgb(0, 128, 0));
  EXPECT_EQ(PixelOf(*target, 1, 0), Rgb(1, 2, 3));

  TBitmap copy;
  copy.Assign(&image);
  EXPECT_TRUE(copy.Transparent());
  EXPECT_EQ(copy.TransparentColor(), Rgb(200, 100, 50));
}

TEST(PngDrawTest, AlphaImagesBlendOverTheDestination) {
  TPNGObject image;
  Load(image, RgbFile(3, 1, {0, 200, 100, 50, 0, 200, 100, 50, 128, 200, 100, 50, 255}, 6));
  EXPECT_EQ(image.TransparencyMode(), 2);
  auto target = Backdrop(3, 1, Rgb(10, 20, 30));
  target->Canvas()->Draw(0, 0, &image);
  EXPECT_EQ(PixelOf(*target, 0, 0), Rgb(10, 20, 30));
  auto blend = [](int c, int d) { return (c * 128 + 255 + 127 * d) >> 8; };
  EXPECT_EQ(PixelOf(*target, 1, 0), Rgb(blend(200, 10), blend(100, 20), blend(50, 30)));
  EXPECT_EQ(PixelOf(*target, 2, 0), Rgb(200, 100, 50));

  // Stretched to twice the size, each image pixel covers two.
  auto wide = Backdrop(6, 1, Rgb(10, 20, 30));
  wide->Canvas()->StretchDraw(classlib::Rect(0, 0, 6, 1), &image);
  EXPECT_EQ(PixelOf(*wide, 1, 0), Rgb(10, 20, 30));
  EXPECT_EQ(PixelOf(*wide, 5, 0), Rgb(200, 100, 50));

  // A palette with two partly transparent entries blends too.
  TPNGObject palette;
  Load(palette, PngFile()
                    .Chunk("IHDR", Ihdr(2, 1, 8, 3))
                    .Chunk("PLTE", {200, 100, 50, 1, 2, 3})
                    .Chunk("tRNS", {0, 128})
                    .Idat(Zlib({0, 0, 1}))
                    .End()
                    .bytes);
  EXPECT_EQ(palette.TransparencyMode(), 2);
  auto under = Backdrop(2, 1, Rgb(10, 20, 30));
  under->Canvas()->Draw(0, 0, &palette);
  EXPECT_EQ(PixelOf(*under, 0, 0), Rgb((255 + 255 * 10) >> 8, (255 + 255 * 20) >> 8, (255 + 255 * 30) >> 8));
  EXPECT_EQ(PixelOf(*under, 1, 0), Rgb(blend(1, 10), blend(2, 20), blend(3, 30)));
}

// A row at a time over white is what Draw gives over white, for every kind
// of image: opaque, keyed and blended, below eight bits and at sixteen.
TEST(PngDrawTest, RowsOverWhiteAreWhatDrawGivesOverWhite) {
  const auto file = [](uint8_t depth, uint8_t ct, const Bytes& rows, const Bytes& plte = {}, const Bytes& trns = {}) {
    PngFile f;
    f.Chunk("IHDR", Ihdr(3, 2, depth, ct));
    if (!plte.empty()) f.Chunk("PLTE", plte);
    if (!trns.empty()) f.Chunk("tRNS", trns);
    return f.Idat(Zlib(rows)).End().bytes;
  };
  const Bytes plte{200, 100, 50, 1, 2, 3, 90, 180, 240};
  const struct {
    const char* what;
    Bytes png;
    int mode;
  } cases[] = {
      {"RGB", file(8, 2, {0, 1, 2, 3, 40, 50, 60, 255, 254, 253, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 0},
      {"RGB keyed", file(8, 2, {0, 1, 2, 3, 40, 50, 60, 1, 2, 3, 0, 9, 8, 7, 1, 2, 3, 3, 2, 1}, {}, {0, 1, 0, 2, 0, 3}), 1},
      {"RGB 16 bits", file(16, 2, {0, 1, 9, 2, 9, 3, 9, 40, 9, 50, 9, 60, 9, 255, 9, 254, 9, 253, 9,
                                   0, 9, 1, 8, 1, 7, 1, 6, 1, 5, 1, 4, 1, 3, 1, 2, 1, 1, 1}), 0},
      {"RGBA", file(8, 6, {0, 1, 2, 3, 0, 40, 50, 60, 128, 255, 254, 253, 255,
                           0, 9, 8, 7, 1, 6, 5, 4, 254, 3, 2, 1, 77}), 2},
      {"grey and alpha", file(8, 4, {0, 10, 0, 100, 128, 200, 255, 0, 30, 1, 60, 254, 90, 77}), 2},
      {"palette", file(8, 3, {0, 0, 1, 2, 0, 2, 2, 1}, plte), 0},
      {"palette keyed", file(8, 3, {0, 0, 1, 2, 0, 2, 2, 1}, plte, {255, 0, 255}), 1},
      {"palette blended", file(8, 3, {0, 0, 1, 2, 0, 2, 2, 1}, plte, {0, 128, 255}), 2},
      {"palette 4 bits", file(4, 3, {0, 0x21, 0x00, 0, 0x02, 0x10}, plte), 0},
      {"grey 2 bits", file(2, 0, {0, 0x6C, 0, 0xB0}), 0},
      {"grey 4 bits keyed", file(4, 0, {0, 0x18, 0xF0, 0, 0x88, 0x30}, {}, {0, 8}), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPNGObject image;
    Load(image, c.png);
    ASSERT_EQ(image.TransparencyMode(), c.mode);
    TBitmap drawn;
    drawn.SetPixelFormat(classlib::pf32bit);
    drawn.SetSize(3, 2);
    for (int y = 0; y < 2; ++y) std::memset(drawn.ScanLine(y), 255, 12);
    drawn.Canvas()->Draw(0, 0, &image);
    for (int y = 0; y < 2; ++y) {
      uint8_t row[12];
      image.RowOverWhite(y, row);
      const uint8_t* expected = drawn.ScanLine(y);
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]),
                  Rgb(expected[4 * x + 2], expected[4 * x + 1], expected[4 * x]))
            << x << ", " << y;
        EXPECT_EQ(row[4 * x + 3], 255);
      }
    }
  }
}

TEST(PngDrawTest, PixelAccess) {
  TPNGObject image;
  Load(image, RgbFile(2, 1, {0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(image.Pixels(1, 0), Rgb(4, 5, 6));
  EXPECT_EQ(image.Pixels(-1, 0), 0);
  EXPECT_EQ(image.Pixels(2, 0), 0);
  image.SetPixels(-1, 0, Rgb(9, 9, 9));
  image.SetPixels(0, 0, Rgb(7, 8, 9));
  EXPECT_EQ(image.Pixels(0, 0), Rgb(7, 8, 9));
  EXPECT_EQ(image.Scanline(0)[0], 9);  // stored blue, green, red

  TPNGObject palette;
  Load(palette, PngFile()
                    .Chunk("IHDR", Ihdr(2, 1, 8, 3))
                    .Chunk("PLTE", {200, 100, 50, 1, 2, 3})
                    .Idat(Zlib({0, 1, 5}))
                    .End()
                    .bytes);
  EXPECT_EQ(palette.Pixels(0, 0), Rgb(1, 2, 3));
  try {
    palette.Pixels(1, 0);
    FAIL();
  } catch (const EPngError& e) {
    EXPECT_EQ(e.Message(), L"There is no such palette entry.");
  }

  TPNGObject grey;
  Load(grey, PngFile().Chunk("IHDR", Ihdr(2, 1, 1, 0)).Idat(Zlib({0, 0x40})).End().bytes);
  EXPECT_EQ(grey.Pixels(0, 0), 0);
  EXPECT_EQ(grey.Pixels(1, 0), Rgb(255, 255, 255));
}

// Images of every colour type and depth, without gamma, with a gAMA chunk
// before the image data and with one after it or after the palette (which
// leaves what was decoded alone), plain and with tRNS.
enum class Gamma { None, Before, After, AfterPalette };
enum class Trns { None, Key, Blend };
struct PixelCase {
  int colorType, depth;
  Gamma gamma;
  Trns trns;
};

// tRNS data: the colour of pixel (0, 0) keyed (for palette images entry 0,
// its index), or palette entries 0 and 1 blended.
Bytes TrnsOf(const PixelCase& c) {
  if (c.trns == Trns::None) return {};
  if (c.colorType == 3) return c.trns == Trns::Key ? Bytes{0} : Bytes{128, 0};
  Bytes data;
  for (int ch = 0; ch < Channels(c.colorType); ++ch) {
    const uint32_t s = Sample(0, 0, ch, c.depth);
    data.insert(data.end(), {uint8_t(s >> 8), uint8_t(s)});
  }
  return data;
}

// Alpha samples of grey+alpha and RGBA rows set to 0, 128 or 255 by column,
// so that a pixel is clearly covered, blended or clear.
Bytes WithClearAndHalfAlpha(Bytes raw, const PixelCase& c, uint32_t w) {
  const size_t bytes = c.depth / 8, pixel = size_t(Channels(c.colorType)) * bytes, row = 1 + w * pixel;
  for (size_t at = 0; at < raw.size(); at += row)
    for (uint32_t x = 0; x < w; ++x)
      for (size_t b = 0; b < bytes; ++b) raw[at + 1 + x * pixel + pixel - bytes + b] = x % 4 == 0 ? 0 : x % 4 == 1 ? 128 : 255;
  return raw;
}

Bytes CaseFile(const PixelCase& c, uint32_t w, uint32_t h) {
  const Bytes gama{0, 1, 0x86, 0xA0};
  PngFile f;
  f.Chunk("IHDR", Ihdr(w, h, uint8_t(c.depth), uint8_t(c.colorType)));
  if (c.gamma == Gamma::Before) f.Chunk("gAMA", gama);
  if (c.colorType == 3) {
    Bytes plte;  // distinct entries, also through the gamma table
    for (int i = 0; i < 1 << c.depth; ++i) plte.insert(plte.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    f.Chunk("PLTE", plte);
    if (c.gamma == Gamma::AfterPalette) f.Chunk("gAMA", gama);
  }
  if (c.trns != Trns::None) f.Chunk("tRNS", TrnsOf(c));
  Bytes raw = RawImage(w, h, c.depth, c.colorType, false, 1 << std::min(c.depth, 8));
  if (c.colorType == 4 || c.colorType == 6) raw = WithClearAndHalfAlpha(raw, c, w);
  f.Idat(Zlib(raw));
  if (c.gamma == Gamma::After) f.Chunk("gAMA", gama);
  return f.End().bytes;
}

std::vector<PixelCase> EveryPixelCase() {
  std::vector<PixelCase> cases;
  for (const Gamma g : {Gamma::None, Gamma::Before, Gamma::After, Gamma::AfterPalette}) {
    for (const int d : {1, 2, 4, 8, 16}) {
      if (g != Gamma::AfterPalette)
        for (const Trns t : {Trns::None, Trns::Key}) cases.push_back({0, d, g, t});
      if (d <= 8)
        for (const Trns t : {Trns::None, Trns::Key, Trns::Blend})
          if (d > 1 || t != Trns::Blend) cases.push_back({3, d, g, t});  // two blended entries leave 1 bit nothing opaque
    }
    for (const int d : {8, 16}) {
      if (g == Gamma::AfterPalette) continue;
      for (const Trns t : {Trns::None, Trns::Key}) cases.push_back({2, d, g, t});
      cases.push_back({4, d, g, Trns::None});
      cases.push_back({6, d, g, Trns::None});
    }
  }
  return cases;
}

std::string Named(const PixelCase& c) {
  static const char* const gamma[] = {"no gAMA", "gAMA", "gAMA after the data", "gAMA after the palette"};
  static const char* const trns[] = {"", ", tRNS key", ", tRNS alpha"};
  return "colour type " + std::to_string(c.colorType) + ", depth " + std::to_string(c.depth) + ", " +
         gamma[int(c.gamma)] + trns[int(c.trns)];
}

// Compares Pixels with the image drawn over two backdrops at every pixel the
// image covers (drawn alike over both), one failure per image; returns how
// many pixels it covers.
int ExpectPixelsAsDrawn(TPNGObject& image, const std::string& name) {
  const int w = image.Width(), h = image.Height();
  auto dark = Backdrop(w, h, Rgb(1, 2, 3)), light = Backdrop(w, h, Rgb(250, 251, 252));
  dark->Canvas()->Draw(0, 0, &image);
  light->Canvas()->Draw(0, 0, &image);
  int covered = 0, differ = 0;
  std::string first;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const classlib::TColor shown = PixelOf(*dark, x, y);
      if (shown != PixelOf(*light, x, y)) continue;
      ++covered;
      if (image.Pixels(x, y) == shown || differ++) continue;
      char text[96];
      std::snprintf(text, sizeof text, "first at %d,%d: reads %06lX, drawn %06lX", x, y,
                    static_cast<unsigned long>(image.Pixels(x, y)), static_cast<unsigned long>(shown));
      first = text;
    }
  EXPECT_EQ(differ, 0) << name << ": " << differ << " of " << covered << " drawn pixels read otherwise, " << first;
  if (image.TransparencyMode() == 0) {
    EXPECT_EQ(covered, w * h) << name;
  }
  EXPECT_GT(covered, 0) << name;
  return covered;
}

// Pixels reads at each pixel what the image shows there, for every colour
// type, depth, gamma and transparency (a 2-bit grey sample is held, drawn
// and saved as a 4-bit cell). A colour the image shows, written to another
// pixel, reads back and draws as that colour; white written to a grey image
// shows as white.
TEST(PngDrawTest, PixelsReadAsTheyAreDrawn) {
  const uint32_t w = 16, h = 4;
  for (const PixelCase& c : EveryPixelCase()) {
    const std::string name = Named(c);
    TPNGObject image;
    Load(image, CaseFile(c, w, h));
    const int covered = ExpectPixelsAsDrawn(image, name);
    if (c.trns != Trns::None) {
      EXPECT_LT(covered, int(w * h)) << name << ": nothing drawn transparent";
    }

    // The bottom line, read, is written reversed over the top one.
    std::vector<classlib::TColor> bottom;
    for (int x = 0; x < int(w); ++x) bottom.push_back(image.Pixels(x, int(h) - 1));
    int changed = 0;
    for (int x = 0; x < int(w); ++x) image.SetPixels(x, 0, bottom[w - 1 - x]);
    for (int x = 0; x < int(w); ++x) changed += image.Pixels(x, 0) != bottom[w - 1 - x];
    EXPECT_EQ(changed, 0) << name << ": written colours that read back otherwise";
    if (c.colorType == 0 || c.colorType == 4) {
      image.SetPixels(1, 1, Rgb(255, 255, 255));
      EXPECT_EQ(image.Pixels(1, 1), Rgb(255, 255, 255)) << name;
    }
    ExpectPixelsAsDrawn(image, name + " written");
  }
}

// Saved and loaded again, every image of the table reads (and so shows)
// the same at every pixel: the writer takes back the gamma the reader
// applied, and only that: a gAMA chunk after the image data or the palette
// was applied to neither, so neither is written back through it.
TEST(PngDrawTest, SavedImagesReadTheSameWhenLoadedAgain) {
  const uint32_t w = 16, h = 4;
  for (const PixelCase& c : EveryPixelCase()) {
    TPNGObject image, again;
    Load(image, CaseFile(c, w, h));
    Load(again, Save(image));
    int changed = 0;
    for (int y = 0; y < int(h); ++y)
      for (int x = 0; x < int(w); ++x) changed += again.Pixels(x, y) != image.Pixels(x, y);
    EXPECT_EQ(changed, 0) << Named(c) << ": pixels that read otherwise once saved";
  }
}

// Grey and palette images below 8 bits: written values land in their own
// cells, the grey ramp's or the palette's entry nearest to them, the
// grey key colour comes from tRNS, the palette handle holds the file's
// colours, and a bitmap copy keeps a palette's depth (1 and 4 bits), a grey
// image's pixels in 24 bits.
TEST(PngDrawTest, GreyAndPaletteImagesBelowEightBits) {
  const auto expectCopy = [](const TPNGObject& image, classlib::TPixelFormat format) {
    TBitmap copy;
    copy.Assign(&image);
    EXPECT_EQ(copy.PixelFormat(), format);
    for (int x = 0; x < image.Width(); ++x) EXPECT_EQ(copy.Canvas()->Pixels(x, 0), image.Pixels(x, 0)) << x;
  };
  TPNGObject grey;  // 4-bit grey, 3 pixels: 1, 8, 15; sample 8 transparent
  Load(grey, PngFile().Chunk("IHDR", Ihdr(3, 1, 4, 0)).Chunk("tRNS", {0, 8}).Idat(Zlib({0, 0x18, 0xF0})).End().bytes);
  EXPECT_EQ(grey.Pixels(0, 0), Rgb(17, 17, 17));
  EXPECT_EQ(grey.Pixels(1, 0), Rgb(136, 136, 136));
  EXPECT_EQ(grey.Pixels(2, 0), Rgb(255, 255, 255));
  EXPECT_EQ(grey.TransparentColor(), Rgb(136, 136, 136));
  grey.SetPixels(1, 0, Rgb(0x33, 0x99, 0xFF));  // the red component, as a grey
  EXPECT_EQ(grey.Pixels(1, 0), Rgb(0x33, 0x33, 0x33));
  grey.SetPixels(1, 0, Rgb(0x2F, 0, 0));  // between 0x22 and 0x33, nearer 0x33
  EXPECT_EQ(grey.Pixels(1, 0), Rgb(0x33, 0x33, 0x33));
  EXPECT_EQ(grey.Pixels(0, 0), Rgb(17, 17, 17));  // its neighbour in the byte kept
  EXPECT_EQ(grey.Pixels(2, 0), Rgb(255, 255, 255));

  TPNGObject palette;  // 4-bit palette of three colours, pixels 2, 0, 1
  const Bytes colours{10, 20, 30, 200, 100, 50, 0, 255, 0};
  Load(palette, PngFile().Chunk("IHDR", Ihdr(3, 1, 4, 3)).Chunk("PLTE", colours).Idat(Zlib({0, 0x20, 0x10})).End().bytes);
  EXPECT_EQ(palette.Pixels(0, 0), Rgb(0, 255, 0));
  EXPECT_EQ(palette.Pixels(2, 0), Rgb(200, 100, 50));
  PALETTEENTRY entries[3]{};
  ASSERT_EQ(GetPaletteEntries(palette.Palette(), 0, 3, entries), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Rgb(entries[i].peRed, entries[i].peGreen, entries[i].peBlue),
              Rgb(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]))
        << i;
  palette.SetPixels(1, 0, Rgb(200, 100, 50));  // stored as that colour's index
  EXPECT_EQ(palette.Pixels(1, 0), Rgb(200, 100, 50));
  EXPECT_EQ(palette.Pixels(0, 0), Rgb(0, 255, 0));
  expectCopy(palette, classlib::pf4bit);

  TPNGObject bits;  // 1-bit palette of two colours, 0 1 1 0 1
  Load(bits, PngFile().Chunk("IHDR", Ihdr(5, 1, 1, 3)).Chunk("PLTE", {9, 8, 7, 250, 240, 230}).Idat(Zlib({0, 0x68})).End().bytes);
  EXPECT_EQ(bits.Pixels(1, 0), Rgb(250, 240, 230));
  EXPECT_EQ(bits.Pixels(3, 0), Rgb(9, 8, 7));
  expectCopy(bits, classlib::pf1bit);
  expectCopy(grey, classlib::pf24bit);  // grey images of any depth: 24-bit colour
}

TEST(PngDrawTest, ResizeKeepsTheTopLeftCorner) {
  TPNGObject image;
  Bytes rows;
  for (int y = 0; y < 10; ++y) {
    rows.push_back(0);
    for (int x = 0; x < 10; ++x) rows.insert(rows.end(), {uint8_t(x), uint8_t(y), 7, uint8_t(10 * y + x)});
  }
  Load(image, RgbFile(10, 10, rows, 6));
  image.Resize(20, 5);
  EXPECT_EQ(image.Width(), 20);
  EXPECT_EQ(image.Height(), 5);
  EXPECT_EQ(image.Pixels(9, 4), Rgb(9, 4, 7));
  EXPECT_EQ(image.AlphaScanline(4)[9], 49);
  EXPECT_EQ(image.AlphaScanline(0)[15], 255);
  image.Resize(10, 10);
  EXPECT_EQ(image.Pixels(3, 2), Rgb(3, 2, 7));
  EXPECT_EQ(image.AlphaScanline(2)[3], 23);
  EXPECT_EQ(image.AlphaScanline(7)[3], 255);
  // Saved, the header carries the new size.
  EXPECT_EQ(ListChunks(Save(image))[0].data, Ihdr(10, 10, 8, 6));

  EXPECT_THROW(image.SetWidth(0), EPNGInvalidNewSize);
  EXPECT_THROW(image.SetHeight(-3), EPNGInvalidNewSize);
  EXPECT_EQ(image.Width(), 10);
  EXPECT_EQ(image.Height(), 10);
  image.SetWidth(4);
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Height(), 10);
}

TEST(PngDrawTest, ResizeKeepsSixteenBitLowBytes) {
  TPNGObject image;
  Load(image, PngFile().Chunk("IHDR", Ihdr(2, 2, 16, 0)).Idat(Zlib({0, 1, 2, 3, 4, 0, 5, 6, 7, 8})).End().bytes);
  image.Resize(1, 3);
  EXPECT_EQ(image.Scanline(0)[0], 1);
  EXPECT_EQ(image.ExtraScanline(0)[0], 2);
  EXPECT_EQ(image.ExtraScanline(1)[0], 6);
  EXPECT_EQ(image.ExtraScanline(2)[0], 0);
}

class TStandInPng : public TBitmap {};

TEST(PngDrawTest, PngFilesOpenedThroughThePictureBecomePngObjects) {
  const std::wstring name = L"h10_png_picture.png";
  {
    TPNGObject image;
    Load(image, RgbFile(2, 1, {0, 1, 2, 3, 4, 5, 6}));
    image.SaveToFile(name);
  }
  classlib::TPicture::RegisterFileFormat<TStandInPng>(L"png", L"Stand-in skin PNG graphic");
  RegisterPngFormat();
  classlib::TPicture picture;
  picture.LoadFromFile(name);
  auto* loaded = dynamic_cast<TPNGObject*>(picture.Graphic());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Pixels(1, 0), Rgb(4, 5, 6));
  UnregisterPngFormat();
  classlib::TPicture::UnregisterGraphicClass<TStandInPng>();
  DeleteFileW(name.c_str());
}

}  // namespace
