// The graphic class: chunk list and registry, loading through the chunk
// objects, writing from bitmaps, ancillary chunks.
#include <gtest/gtest.h>

#include <cstring>

#include "png/PngObject.h"
#include "tests/png/core/PngSamples.h"
#include "tests/png/win/PngWinTestSupport.h"

namespace {

using namespace png;
using namespace pngwin;
using namespace pngtest;
using classlib::TBitmap;

// A fresh object has no header, so Header() throws rather than returning null. The setters show
// their limits: 1000 for the IDAT size is ignored and 65535 stays, while 200000 is taken.
// Compression levels outside 0..9 are clamped to the nearer end, so 12 becomes 9 and −1 becomes 0.
TEST(PngObjectTest, NewObjectIsEmptyWithDefaults) {
  TPNGObject image;
  EXPECT_TRUE(image.Empty());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
  EXPECT_FALSE(image.HeaderPresent());
  EXPECT_THROW(image.Header(), EPNGHeaderNotPresent);
  // The default filter set is the sub filter alone, which is why the saved rows in later tests
  // start with filter byte 1.
  EXPECT_EQ(image.Filters(), pfSub);
  EXPECT_EQ(image.CompressionLevel(), 7);
  EXPECT_EQ(image.MaxIdatSize(), 65535);
  image.SetMaxIdatSize(1000);
  EXPECT_EQ(image.MaxIdatSize(), 65535);
  image.SetMaxIdatSize(200000);
  EXPECT_EQ(image.MaxIdatSize(), 200000);
  image.SetCompressionLevel(12);
  EXPECT_EQ(image.CompressionLevel(), 9);
  image.SetCompressionLevel(-1);
  EXPECT_EQ(image.CompressionLevel(), 0);
}

// Lookup is case sensitive. "tEXt" gets the text chunk class, while "TEXT" falls back to the plain
// TChunk, which still keeps the name it was created under.
TEST(PngObjectTest, ChunkRegistryMatchesNamesExactly) {
  TPNGObject image;
  std::unique_ptr<TChunk> text(CreateClassChunk(&image, "tEXt"));
  EXPECT_NE(dynamic_cast<TChunktEXt*>(text.get()), nullptr);
  EXPECT_EQ(text->Name(), "tEXt");
  std::unique_ptr<TChunk> upper(CreateClassChunk(&image, "TEXT"));
  EXPECT_EQ(typeid(*upper), typeid(TChunk));
  EXPECT_EQ(upper->Name(), "TEXT");
  std::unique_ptr<TChunk> z(CreateClassChunk(&image, "zTXt"));
  EXPECT_EQ(typeid(*z), typeid(TChunkzTXt));
  EXPECT_EQ(z->GetName(), "zTXt");
  // ChunkClassOf gives the registered name from the type alone, without creating a chunk.
  EXPECT_EQ(ChunkClassOf<TChunkIHDR>().Name, "IHDR");
}

// The expected bytes are a zero length field, the type and the CRC over the type, with no data
// between them.
TEST(PngObjectTest, IendIsWrittenAsItsTwelveBytes) {
  TPNGObject image;
  std::unique_ptr<TChunkIEND> end(NewChunk<TChunkIEND>(&image));
  classlib::TMemoryStream stream;
  end->SaveToStream(stream);
  EXPECT_EQ(stream.Bytes(), (Bytes{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

// Each entry is three bytes, each wrapping through uint8_t; with 256 entries, entry 255 becomes
// 251, 0, 253.
Bytes Palette(int entries) {
  Bytes p;
  for (int i = 0; i < entries; ++i) p.insert(p.end(), {uint8_t(i * 5), uint8_t(255 - i), uint8_t(i * 3)});
  return p;
}

// The palette has exactly 2^depth entries, one per possible index, so every sample RawImage
// produces has a colour; other colour types get no PLTE.
Bytes ImageFile(uint32_t w, uint32_t h, int depth, int ct, bool interlaced) {
  PngFile f;
  f.Chunk("IHDR", Ihdr(w, h, uint8_t(depth), uint8_t(ct), interlaced ? 1 : 0));
  if (ct == 3) f.Chunk("PLTE", Palette(1 << depth));
  f.Idat(Zlib(RawImage(w, h, depth, ct, interlaced)), 50).End();
  return f.bytes;
}

// These are colour type and bit depth pairs, the fifteen combinations the PNG standard allows.
const std::pair<int, int> kFormats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                                        {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

TEST(PngObjectTest, LoadsEveryFormatIntoTheBitmapSectionAndWritesItBack) {
  for (auto [ct, depth] : kFormats) {
    for (bool interlaced : {false, true}) {
      // Width 21 is not a multiple of 8, so a 1-bit row takes 3 bytes with only 5 bits used in the
      // last one.
      const Bytes file = ImageFile(21, 10, depth, ct, interlaced);
      TPNGObject image;
      Load(image, file);
      const TPngMemoryImage reference = DecodeBytes(file);
      const TPngImageView& ref = reference.Pixels->View();
      ASSERT_EQ(image.Width(), 21);
      ASSERT_EQ(image.InterlaceMethod(), interlaced ? 1 : 0);
      for (int y = 0; y < 10; ++y) {
        // The bitmap section must hold each row in exactly the reference decoder's layout,
        // compared over the reference's row length.
        ASSERT_EQ(std::memcmp(image.Scanline(y), ref.Row(y), ref.BytesPerRow), 0) << ct << "/" << depth << " line " << y;
        if (ref.Alpha) {
          // Alpha is kept in its own plane at one byte per pixel, hence 21 bytes per row.
          EXPECT_EQ(std::memcmp(image.AlphaScanline(y), ref.AlphaRow(y), 21), 0);
        }
        if (ref.Extra) {
          EXPECT_EQ(std::memcmp(image.ExtraScanline(y), ref.ExtraRow(y), ref.BytesPerRow), 0);
        }
      }
      // Written again (16-bit samples lose their low bytes, 2-bit becomes 4-bit).
      const TPngMemoryImage again = DecodeBytes(Save(image));
      // A 2-bit source comes back with depth 4, both in the reloaded file and in the object's own
      // header.
      EXPECT_EQ(again.Header.BitDepth, depth == 2 ? 4 : depth);
      EXPECT_EQ(image.Header()->BitDepth(), depth == 2 ? 4 : depth);
      for (uint32_t y = 0; y < 10; ++y)
        for (uint32_t x = 0; x < 21; ++x) {
          std::vector<uint32_t> expected = StoredSamples(ref, x, y);
          std::vector<uint32_t> got = StoredSamples(again.Pixels->View(), x, y);
          // Only the high byte survives a 16-bit round trip, so 0x1234 is expected back as 0x1200.
          if (depth == 16)
            for (auto& s : expected) s &= 0xFF00;
          // Grey samples widen from 2 to 4 bits by a shift of two, so 3 is expected as 12; palette
          // indices (colour type 3) are expected unchanged.
          if (depth == 2) expected[0] = ct == 0 ? expected[0] << 2 : expected[0];
          ASSERT_EQ(got, expected) << ct << "/" << depth << " at " << x << "," << y;
        }
    }
  }
}

TEST(PngObjectTest, TwoBitGreyShowsThroughTheSixteenEntryRamp) {
  TPNGObject image;
  // Filter byte 0 comes first, then 0x1B packs the four 2-bit samples 0, 1, 2, 3 from the high
  // bits down.
  Load(image, PngFile().Chunk("IHDR", Ihdr(4, 1, 2, 0)).Chunk("gAMA", {0, 1, 0x86, 0xA0}).Idat(Zlib({0, 0x1B})).End().bytes);
  const TGammaTable& g = image.GammaTable();
  const auto& colors = image.Header()->BitmapInfo().Colors;
  // In the 16-entry ramp, sample s lands in cell 4s, which holds grey 17 × 4s = 68s before the
  // gamma table; sample 2, for example, shows g[136].
  for (int s = 0; s < 4; ++s) EXPECT_EQ(colors[4 * s].rgbRed, g[68 * s]) << s;
  // Samples 0..3 read as the ramp shows their cells: 0, 68, 136, 204
  // through the gamma table.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(image.Pixels(s, 0), Rgb(g[68 * s], g[68 * s], g[68 * s])) << s;
  const Bytes saved = Save(image);
  const auto chunks = ListChunks(saved);
  ASSERT_EQ(chunks[0].type, "IHDR");
  // Byte 8 of the IHDR data is the bit depth, and the 2-bit image is written at depth 4.
  EXPECT_EQ(chunks[0].data[8], 4);
  // The unfiltered bytes are 0x04 (cells 0 and 4) and 0x8C (cells 8 and 12). Sub subtracts the
  // byte to the left, so the second byte becomes 0x8C − 0x04 = 0x88.
  EXPECT_EQ(Inflate(chunks[2].data), (Bytes{1, 0x04, 0x88}));  // cells 0, 4 | 8, 12 filtered with sub
}

template <class E>
void ExpectLoadError(const Bytes& file) {
  TPNGObject image;
  try {
    Load(image, file);
    FAIL() << "no exception";
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), E().Message());
  }
}

TEST(PngObjectTest, LoadErrorsKeepTheChunksRead) {
  // In order, the cases are: a chunk before IHDR, a file with no chunks, IHDR and IEND with no
  // IDAT, zero width, a second IHDR, a 65535 × 65535 RGBA image needing about 17 GB, and a
  // 769-byte PLTE, which is not a multiple of 3.
  ExpectLoadError<EPNGIHDRNotFirst>(PngFile().Chunk("gAMA", {0, 0, 0xB1, 0x8F}).bytes);
  ExpectLoadError<EPngUnexpectedEnd>(PngFile().bytes);
  ExpectLoadError<EPNGNoImageData>(PngFile().Chunk("IHDR", Ihdr(1, 1, 8, 2)).End().bytes);
  ExpectLoadError<EPngInvalidIHDR>(PngFile().Chunk("IHDR", Ihdr(0, 1, 8, 2)).bytes);
  ExpectLoadError<EPngInvalidIHDR>(PngFile().Chunk("IHDR", Ihdr(1, 1, 8, 2)).Chunk("IHDR", Ihdr(1, 1, 8, 2)).bytes);
  ExpectLoadError<EPNGOutMemory>(PngFile().Chunk("IHDR", Ihdr(65535, 65535, 8, 6)).bytes);
  ExpectLoadError<EPNGInvalidPalette>(PngFile().Chunk("IHDR", Ihdr(1, 1, 8, 3)).Chunk("PLTE", Bytes(769, 0)).bytes);

  // An uppercase first letter makes XXXX critical, and an unknown critical chunk aborts the load.
  // The chunks read up to that point stay in the list, so Width() and the tEXt text after its null
  // separator remain readable.
  TPNGObject image;
  EXPECT_THROW(Load(image, PngFile().Chunk("IHDR", Ihdr(2, 2, 8, 2)).Chunk("tEXt", {'a', 0, 'b'}).Chunk("XXXX", {}).bytes),
               EPNGUnknownCriticalChunk);
  ASSERT_EQ(image.Chunks().Count(), 3u);
  EXPECT_EQ(image.Width(), 2);
  EXPECT_EQ(static_cast<TChunktEXt*>(image.Chunks().Item(1))->Text, "b");
}

// cHRM is not written back. The unknown ancillary chunk prVt is kept in its place before IDAT,
// with its data unchanged.
TEST(PngObjectTest, DropsChrmAndKeepsPrivateChunksByteForByte) {
  const Bytes file = PngFile()
                         .Chunk("IHDR", Ihdr(3, 2, 8, 0))
                         .Chunk("cHRM", Bytes(32, 1))
                         .Chunk("prVt", {9, 8, 7, 0, 255})
                         .Idat(Zlib(RawImage(3, 2, 8, 0, false)))
                         .End()
                         .bytes;
  TPNGObject image;
  Load(image, file);
  const Bytes saved = Save(image);
  EXPECT_EQ(ChunkTypes(saved), (std::vector<std::string>{"IHDR", "prVt", "IDAT", "IEND"}));
  EXPECT_EQ(ListChunks(saved)[1].data, (Bytes{9, 8, 7, 0, 255}));
}

// The palette an RGB or RGBA image may suggest has no palette bitmap to
// live in: it is written back as it was read, also from a copy.
TEST(PngObjectTest, SuggestedPaletteOfAColourImageIsWrittenBackAsRead) {
  // Two palette entries are read under colour types 2 and 6, where PLTE is only a suggestion.
  const Bytes plte{10, 20, 30, 200, 100, 50};
  for (const uint8_t ct : {uint8_t{2}, uint8_t{6}}) {
    TPNGObject image, copy;
    Load(image, PngFile().Chunk("IHDR", Ihdr(2, 1, 8, ct)).Chunk("PLTE", plte).Idat(Zlib(RawImage(2, 1, 8, ct, false))).End().bytes);
    // Assign must carry the suggested palette over to the copy, which never read it from a file.
    copy.Assign(&image);
    for (TPNGObject* saved : {&image, &copy}) {
      const auto chunks = ListChunks(Save(*saved));
      ASSERT_EQ(chunks[1].type, "PLTE");
      EXPECT_EQ(chunks[1].data, plte) << int(ct) << (saved == &copy ? " copy" : "");
    }
  }
}

TEST(PngObjectTest, AncillaryChunksLoadSaveAndAssign) {
  Bytes phys, time;
  // pHYs holds two big-endian 32-bit pixel counts and a unit byte, where 1 is the metre unit in
  // PNG.
  PutBE32(phys, 2835), PutBE32(phys, 1000), phys.push_back(1);
  time = {0x07, 0xEA, 12, 10, 14, 30, 5};
  const Bytes file = PngFile()
                         .Chunk("IHDR", Ihdr(2, 2, 8, 2))
                         .Chunk("pHYs", phys)
                         .Chunk("tIME", time)
                         .Chunk("tEXt", {'K', 'e', 'y', 0, 'v', 'a', 'l'})
                         .Chunk("zTXt", [] {
                           // The keyword, the null separator and compression method 0 come first,
                           // followed by the zlib stream.
                           Bytes z = {'Z', 0, 0};
                           const Bytes packed = Zlib(Bytes{'h', 'e', 'l', 'l', 'o'});
                           z.insert(z.end(), packed.begin(), packed.end());
                           return z;
                         }())
                         .Idat(Zlib(RawImage(2, 2, 8, 2, false)))
                         .End()
                         .bytes;
  TPNGObject image;
  Load(image, file);
  auto* p = image.Chunks().FindChunk<TChunkpHYs>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->PPUnitX, 2835u);
  EXPECT_EQ(p->PPUnitY, 1000u);
  EXPECT_EQ(p->UnitType, 1);
  auto* t = image.Chunks().FindChunk<TChunktIME>();
  EXPECT_EQ(t->Year, 2026);
  EXPECT_EQ(t->Second, 5);
  auto* z = image.Chunks().FindChunk<TChunkzTXt>();
  EXPECT_EQ(z->Keyword, "Z");
  EXPECT_EQ(z->Text, "hello");

  TPNGObject copy;
  // The copy writes the ancillary chunks in their loaded order. pHYs, tIME and tEXt come back byte
  // for byte, while zTXt only needs to decompress to the same text.
  copy.Assign(&image);
  const Bytes saved = Save(copy);
  EXPECT_EQ(ChunkTypes(saved), (std::vector<std::string>{"IHDR", "pHYs", "tIME", "tEXt", "zTXt", "IDAT", "IEND"}));
  const auto chunks = ListChunks(saved);
  EXPECT_EQ(chunks[1].data, phys);
  EXPECT_EQ(chunks[2].data, time);
  EXPECT_EQ(chunks[3].data, (Bytes{'K', 'e', 'y', 0, 'v', 'a', 'l'}));
  auto text = ParseCompressedText(chunks[4].data);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text, "hello");
  const TPngMemoryImage a = DecodeBytes(file), b = DecodeBytes(saved);
  EXPECT_EQ(std::memcmp(a.Pixels->View().Bits, b.Pixels->View().Bits, 8 * 2), 0);

  // An empty zTXt text is written as one compressed blank.
  z->Text.clear();
  // Index 4 is still the zTXt chunk, whose emptied text is written as a single space.
  auto rewritten = ParseCompressedText(ListChunks(Save(image))[4].data);
  EXPECT_EQ(rewritten->Text, " ");
}

// Each zTXt holds 10 MiB of 'x' at level 9. The first inflates in full and uses up enough of the
// shared limit that the second keeps its keyword but gets an empty text.
TEST(PngObjectTest, CompressedTextsShareOneInflateLimit) {
  auto text = [](char keyword, size_t size) {
    Bytes z = {uint8_t(keyword), 0, 0};
    const Bytes packed = Zlib(Bytes(size, 'x'), 9);
    z.insert(z.end(), packed.begin(), packed.end());
    return z;
  };
  const Bytes file = PngFile()
                         .Chunk("IHDR", Ihdr(1, 1, 8, 0))
                         .Chunk("zTXt", text('a', size_t{10} << 20))
                         .Chunk("zTXt", text('b', size_t{10} << 20))
                         .Idat(Zlib({0, 0}))
                         .End()
                         .bytes;
  TPNGObject image;
  for (int load = 0; load < 2; ++load) {  // every load starts a new budget
    Load(image, file);
    EXPECT_EQ(static_cast<TChunkzTXt*>(image.Chunks().Item(1))->Text.size(), size_t{10} << 20);
    EXPECT_EQ(static_cast<TChunkzTXt*>(image.Chunks().Item(2))->Keyword, "b");
    EXPECT_TRUE(static_cast<TChunkzTXt*>(image.Chunks().Item(2))->Text.empty());
  }
}

// Assign between different chunk classes throws EPngError in each direction tried, with the
// compatibility message; a new gAMA starts at 1.
TEST(PngObjectTest, IncompatibleAssignmentsRaise) {
  TPNGObject image;
  std::unique_ptr<TChunkIHDR> header(NewChunk<TChunkIHDR>(&image));
  std::unique_ptr<TChunkPLTE> palette(NewChunk<TChunkPLTE>(&image));
  try {
    header->Assign(palette.get());
    FAIL();
  } catch (const EPngError& e) {
    EXPECT_EQ(e.Message(), L"The chunks must be compatible to be assigned.");
  }
  std::unique_ptr<TChunkgAMA> gamma(NewChunk<TChunkgAMA>(&image));
  EXPECT_EQ(gamma->Gamma(), 1u);
  EXPECT_THROW(gamma->Assign(palette.get()), EPngError);
  EXPECT_THROW(palette->Assign(gamma.get()), EPngError);
}

// A bitmap of the given format with a pattern; palette formats get a table
// of distinct colours.
std::unique_ptr<TBitmap> PatternBitmap(classlib::TPixelFormat format, int w, int h) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(format);
  bitmap->SetSize(w, h);
  const int bits = classlib::BitsPerPixelOf(format);
  // Formats of 8 bits or fewer get a full table of 2^bits entries, where entry i is (i, 255 − i, i
  // × 7 + 1) wrapped to bytes.
  if (bits <= 8) {
    std::vector<RGBQUAD> colors(1u << bits);
    for (size_t i = 0; i < colors.size(); ++i)
      colors[i] = RGBQUAD{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7 + 1), 0};
    bitmap->SetColorTable(colors);
  }
  for (int y = 0; y < h; ++y) {
    uint8_t* row = bitmap->ScanLine(y);
    // Every byte of the row, padding included, is i × 31 + y × 17 mod 256. For palette formats
    // these bytes are the packed indices; for 24 and 32 bit they are the colour bytes.
    for (int i = 0; i < bitmap->RowBytes(); ++i) row[i] = static_cast<uint8_t>(i * 31 + y * 17);
  }
  return bitmap;
}

TEST(PngObjectTest, AssignsBitmapsOfEveryDepth) {
  struct Case {
    classlib::TPixelFormat format;
    int colorType, depth, paletteEntries;
  };
  // 24- and 32-bit bitmaps become 8-bit RGB, with the fourth byte of 32-bit pixels dropped. 8, 4
  // and 1-bit bitmaps become palette images with as many PLTE entries as the bitmap's table.
  for (const Case& c : {Case{classlib::pf24bit, 2, 8, 0}, Case{classlib::pf32bit, 2, 8, 0},
                        Case{classlib::pf8bit, 3, 8, 256}, Case{classlib::pf4bit, 3, 4, 16},
                        Case{classlib::pf1bit, 3, 1, 2}}) {
    auto bitmap = PatternBitmap(c.format, 13, 7);
    TPNGObject image;
    image.Assign(bitmap.get());
    const Bytes saved = Save(image);
    EXPECT_EQ(ChunkTypes(saved), c.paletteEntries ? (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"})
                                                   : (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    const TPngMemoryImage decoded = DecodeBytes(saved);
    EXPECT_EQ(decoded.Header.ColorType, c.colorType);
    EXPECT_EQ(decoded.Header.BitDepth, c.depth);
    EXPECT_EQ(decoded.Palette.size(), size_t(c.paletteEntries) * 3);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x) {
        // Compare colours: the bitmap's through its table, the file's through PLTE.
        const uint8_t* row = bitmap->ScanLine(y);
        uint32_t expected;
        if (c.colorType == 2) {
          // Bitmap pixels store blue, green, red, so byte 2 is red; the stride of 4 skips the
          // fourth byte of 32-bit pixels.
          const int bpp = c.format == classlib::pf32bit ? 4 : 3;
          expected = Rgb(row[bpp * x + 2], row[bpp * x + 1], row[bpp * x]);
        } else {
          const int bits = c.depth;
          // Indices are packed from the high bit. For 4 bits and x = 3 the byte is 1 and the shift
          // is 8 − 4 − 4 = 0, the low nibble; for 1 bit and x = 10 the byte is 1 and the shift is
          // 8 − 1 − 2 = 5.
          const unsigned index = (row[x * bits / 8] >> (8 - bits - (x * bits) % 8)) & ((1u << bits) - 1);
          const RGBQUAD q = bitmap->ColorTable()[index];
          expected = Rgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
        const std::vector<uint32_t> s = StoredSamples(decoded.Pixels->View(), uint32_t(x), uint32_t(y));
        // Palette samples are looked up in the decoded PLTE, three bytes per index.
        uint32_t got = c.colorType == 2 ? Rgb(s[0], s[1], s[2])
                                        : Rgb(decoded.Palette[3 * s[0]], decoded.Palette[3 * s[0] + 1],
                                              decoded.Palette[3 * s[0] + 2]);
        ASSERT_EQ(got, expected) << c.depth << " at " << x << "," << y;
      }
  }
}

TEST(PngObjectTest, TransparentBitmapsGetTransparencyChunks) {
  auto rgb = PatternBitmap(classlib::pf24bit, 4, 4);
  TPNGObject image;
  // When a transparent colour is given, an RGB image gets a tRNS holding the colour as three
  // 16-bit samples with zero high bytes, and transparency mode 1.
  image.AssignHandle(rgb->Handle(), true, Rgb(0x12, 0x34, 0x56));
  Bytes saved = Save(image);
  EXPECT_EQ(ChunkTypes(saved), (std::vector<std::string>{"IHDR", "tRNS", "IDAT", "IEND"}));
  EXPECT_EQ(ListChunks(saved)[1].data, (Bytes{0, 0x12, 0, 0x34, 0, 0x56}));
  EXPECT_EQ(image.TransparencyMode(), 1);
  EXPECT_EQ(image.TransparentColor(), Rgb(0x12, 0x34, 0x56));

  auto pal = PatternBitmap(classlib::pf8bit, 4, 4);
  const RGBQUAD five = pal->ColorTable()[5];
  // For a palette bitmap, the colour is found as entry 5 of the table. tRNS then lists alpha 255
  // for entries 0 to 4 and 0 for entry 5, and stops there.
  image.AssignHandle(pal->Handle(), true, Rgb(five.rgbRed, five.rgbGreen, five.rgbBlue));
  saved = Save(image);
  EXPECT_EQ(ChunkTypes(saved), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
  EXPECT_EQ(ListChunks(saved)[2].data, (Bytes{255, 255, 255, 255, 255, 0}));
  EXPECT_EQ(image.TransparencyMode(), 1);

  // A colour the palette lacks marks nothing.
  image.AssignHandle(pal->Handle(), true, Rgb(1, 1, 1));
  EXPECT_EQ(ChunkTypes(Save(image)), (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  // Besides dropping tRNS, the mode falls back to 0.
  EXPECT_EQ(image.TransparencyMode(), 0);
}

// At compression level 0, the 820 rows of 3601 bytes must be split into IDAT chunks of exactly
// 65535 bytes, with the last one taking the rest.
TEST(PngObjectTest, WritesScreenshotSizedImagesInFullIdatChunks) {
  auto bitmap = PatternBitmap(classlib::pf24bit, 1200, 820);
  TPNGObject image;
  image.Assign(bitmap.get());
  image.SetCompressionLevel(0);
  const Bytes saved = Save(image);
  const auto chunks = ListChunks(saved);
  EXPECT_EQ(chunks[0].data, Ihdr(1200, 820, 8, 2));
  Bytes joined;
  for (size_t i = 1; i + 1 < chunks.size(); ++i) {
    ASSERT_EQ(chunks[i].type, "IDAT");
    if (i + 2 < chunks.size()) {
      EXPECT_EQ(chunks[i].data.size(), 65535u);
    }
    joined.insert(joined.end(), chunks[i].data.begin(), chunks[i].data.end());
  }
  // 0x78 0x01 is a zlib header for a 32 KB window with the fastest-level flag.
  EXPECT_EQ(joined[0], 0x78);
  EXPECT_EQ(joined[1], 0x01);
  const Bytes raw = Inflate(joined);
  // Each row is one filter byte plus 1200 × 3 samples, 3601 bytes in all, and every row starts
  // with filter 1, sub.
  ASSERT_EQ(raw.size(), 820u * 3601u);
  for (size_t row = 0; row < 820; ++row) ASSERT_EQ(raw[row * 3601], 1) << row;
}

}  // namespace
