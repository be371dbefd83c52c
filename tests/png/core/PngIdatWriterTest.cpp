// The IDAT writer: round trips through the reader for every colour type and
// bit depth it writes, chunk sizes, and what it feeds to zlib.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include <zlib.h>

#include "classlib/core/Stream.h"
#include "png/PngChunkIO.h"
#include "png/PngGamma.h"
#include "png/PngIdatWriter.h"
#include "png/PngMemoryDecoder.h"
#include "tests/png/core/PngSamples.h"
#include "tests/png/core/PngTestFiles.h"

namespace {

using namespace png;
using namespace pngtest;

// Fills the stored layout with random values the writer can represent.
void FillRandom(const TPngImageView& v, uint32_t seed) {
  // The generator is seeded, so each seed gives the same image on every run.
  std::mt19937 rng(seed);
  const int bits = StoredBitsPerPixel(v.ColorType, v.BitDepth);
  for (uint32_t y = 0; y < v.Height; ++y) {
    uint8_t* row = v.Row(y);
    for (uint32_t x = 0; x < v.Width; ++x) {
      // Pixels of 24 stored bits are written as three whole bytes, one per channel.
      if (bits == 24) {
        for (int i = 0; i < 3; ++i) row[3 * x + i] = static_cast<uint8_t>(rng());
      } else {
        uint32_t value = rng() & ((1u << bits) - 1);
        // 2-bit grey samples are held as the 4-bit cells 0, 4, 8 or 12, so only the top two bits
        // may be set; 2-bit palette indexes are the cells 0 to 3.
        if (v.BitDepth == 2) value &= v.ColorType == 0 ? 0xC : 0x3;  // cells the reader makes of 2-bit samples
        const size_t bit = size_t{x} * bits;
        // Pixels are packed with the first one in the top bits: with 4 bits, pixel x = 1 lands in
        // the low nibble of row[0] by a shift of 8 - 4 - 4 = 0. Because each value is ORed in, the
        // row bytes must start at zero.
        row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | (value << (8 - bits - bit % 8)));
      }
      // Alpha lives in its own plane, one byte per pixel.
      if (v.Alpha) v.AlphaRow(y)[x] = static_cast<uint8_t>(rng());
    }
  }
}

Bytes WriteFile(const TPngHeaderValues& header, const TPngImageView& view, const TIdatWriteSettings& settings) {
  classlib::TMemoryStream out;
  out.WriteBuffer(kSignature.data(), 8);
  TPngHeaderValues written = header;
  // 2-bit images are stored as 4-bit cells, so the header declares 4 bits to match what the writer
  // puts in the rows.
  if (written.BitDepth == 2) written.BitDepth = 4;
  // The header's interlace method is taken from the settings, so IHDR and the IDAT data agree.
  written.InterlaceMethod = settings.InterlaceMethod;
  uint8_t ihdr[13];
  WriteHeader(written, ihdr);
  WriteChunk(out, "IHDR", ihdr, 13);
  if (header.ColorType == 3) {
    // 3 << depth bytes is 2^depth entries of three bytes each: 48 bytes for a 4-bit palette. That
    // covers every index a cell can hold.
    const Bytes plte(3 << written.BitDepth, 7);
    WriteChunk(out, "PLTE", plte.data(), static_cast<uint32_t>(plte.size()));
  }
  // With the identity table, samples pass to the writer unchanged, so the round trip can compare
  // them exactly.
  const TGammaTable identity = IdentityGamma();
  WriteIdat(out, view, settings, identity.data());
  WriteChunk(out, "IEND", nullptr, 0);
  return out.Bytes();
}

TEST(PngIdatWriterTest, RoundTripsEveryWrittenFormat) {
  const std::pair<int, int> formats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                                         {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  // Each entry is a mask of the filters the writer may use; the list includes 0, all five filters,
  // single filters and a pair.
  const uint8_t filterSets[] = {pfSub, 0, pfNone | pfSub | pfUp | pfAverage | pfPaeth, pfPaeth, pfAverage | pfUp};
  uint32_t seed = 1;
  for (auto [ct, depth] : formats) {
    for (uint8_t interlace : {0, 1}) {
      for (uint8_t filters : filterSets) {
        // 19 x 9 makes rows that do not end on a byte for small depths, and makes Adam7 passes of
        // uneven size. The interlace byte here is replaced from the settings.
        const TPngHeaderValues header{19, 9, uint8_t(depth), uint8_t(ct), 0, 0, 0};
        TPngImageBuffer source(header);
        FillRandom(source.View(), seed++);
        const Bytes file = WriteFile(header, source.View(), TIdatWriteSettings{filters, 6, 65535, interlace});
        classlib::TMemoryStream in;
        in.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
        in.SetPosition(0);
        const TPngMemoryImage decoded = DecodePng(in);
        const TPngImageView& v = decoded.Pixels->View();
        for (uint32_t y = 0; y < header.Height; ++y)
          for (uint32_t x = 0; x < header.Width; ++x) {
            std::vector<uint32_t> expected = StoredSamples(source.View(), x, y);
            std::vector<uint32_t> got = StoredSamples(v, x, y);
            if (depth == 2) {
              // Written as 4-bit: the decoded image holds the cells themselves.
              expected = {ct == 0 ? expected[0] << 2 : expected[0]};
            }
            ASSERT_EQ(got, expected) << ct << "/" << depth << " interlace " << int{interlace} << " filters "
                                     << int{filters} << " at " << x << "," << y;
          }
      }
    }
  }
}

TEST(PngIdatWriterTest, ChunksHoldExactlyMaxIdatSizeBytes) {
  const TPngHeaderValues header{300, 300, 8, 2, 0, 0, 0};
  TPngImageBuffer image(header);
  FillRandom(image.View(), 5);
  // Level 0 stores the data uncompressed, so the IDAT size is known and easily spans several
  // chunks.
  const Bytes file = WriteFile(header, image.View(), TIdatWriteSettings{pfSub, 0, 65535, 0});
  Bytes joined;
  std::vector<size_t> sizes;
  for (const ChunkInfo& c : ListChunks(file))
    if (c.type == "IDAT") {
      sizes.push_back(c.data.size());
      joined.insert(joined.end(), c.data.begin(), c.data.end());
    }
  // 300 rows of 1 filter byte plus 900 RGB bytes give 270300 bytes, stored; that needs at least
  // five 65535-byte chunks.
  ASSERT_GT(sizes.size(), 1u);
  for (size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 65535u);
  EXPECT_GT(sizes.back(), 0u);
  EXPECT_LE(sizes.back(), 65535u);
  // Level 0: a stored zlib stream (header 78 01); every row filtered with sub.
  EXPECT_EQ(joined[0], 0x78);
  EXPECT_EQ(joined[1], 0x01);
  const Bytes raw = Inflate(joined);
  ASSERT_EQ(raw.size(), 300u * 901u);
  // Filter byte 1 is sub, the only filter the mask allows.
  for (size_t row = 0; row < 300; ++row) EXPECT_EQ(raw[row * 901], 1);

  // Compressed data of an exact multiple of the chunk size ends without an empty chunk.
  const size_t total = joined.size();
  // Level 0 gives the same stream again, so a chunk size equal to its whole length must produce
  // exactly one chunk.
  const Bytes again = WriteFile(header, image.View(), TIdatWriteSettings{pfSub, 0, static_cast<uint32_t>(total), 0});
  std::vector<size_t> whole;
  for (const ChunkInfo& c : ListChunks(again))
    if (c.type == "IDAT") whole.push_back(c.data.size());
  EXPECT_EQ(whole, std::vector<size_t>{total});
}

TEST(PngIdatWriterTest, InterlacedOnePixelImageWritesOnlyPassOne) {
  const TPngHeaderValues header{1, 1, 8, 2, 0, 0, 0};
  TPngImageBuffer image(header);
  image.View().Row(0)[0] = 1, image.View().Row(0)[1] = 2, image.View().Row(0)[2] = 3;
  const Bytes file = WriteFile(header, image.View(), TIdatWriteSettings{pfSub, 6, 65535, 1});
  for (const ChunkInfo& c : ListChunks(file))
    if (c.type == "IDAT") {
      // The stored bytes 1, 2, 3 come out as 3, 2, 1, so the stored layout holds blue first. Sub
      // leaves a row's first pixel unchanged, and only pass 1 has a pixel, so there is one row
      // behind its filter byte 1.
      EXPECT_EQ(Inflate(c.data), (Bytes{1, 3, 2, 1}));
    }
}

TEST(PngIdatWriterTest, FilteredRowsOfATwoByTwoImage) {
  // Grey 8-bit rows {10, 30} and {50, 20}: sub gives {10, 20} and {50, 226}.
  const TPngHeaderValues header{2, 2, 8, 0, 0, 0, 0};
  TPngImageBuffer image(header);
  image.View().Row(0)[0] = 10, image.View().Row(0)[1] = 30;
  image.View().Row(1)[0] = 50, image.View().Row(1)[1] = 20;
  Bytes file = WriteFile(header, image.View(), TIdatWriteSettings{pfSub, 9, 65535, 0});
  for (const ChunkInfo& c : ListChunks(file))
    if (c.type == "IDAT") {
      EXPECT_EQ(Inflate(c.data), (Bytes{1, 10, 20, 1, 50, 226}));
    }
  file = WriteFile(header, image.View(), TIdatWriteSettings{pfUp, 9, 65535, 0});
  for (const ChunkInfo& c : ListChunks(file))
    if (c.type == "IDAT") {
      // Up leaves the first row as it is (10, 30). The second becomes 50 - 10 = 40 and 20 - 30 =
      // -10, which wraps to 246.
      EXPECT_EQ(Inflate(c.data), (Bytes{2, 10, 30, 2, 40, 246}));
    }
}

// The stream is zlib's own at the given level and its default strategy: the
// same bytes as compress2 gives for the filtered rows.
TEST(PngIdatWriterTest, TheStreamIsZlibsDefaultAtTheLevel) {
  const TPngHeaderValues header{64, 64, 8, 2, 0, 0, 0};
  TPngImageBuffer image(header);
  // Few values in short runs: matches of three to five bytes, where a
  // filtered strategy would code literals instead.
  std::mt19937 rng(3);
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 3 * 64; ++x) image.View().Row(y)[x] = static_cast<uint8_t>((rng() % 4) * 40);
  for (const int level : {1, 6, 9}) {
    Bytes joined;
    for (const ChunkInfo& c : ListChunks(WriteFile(header, image.View(), TIdatWriteSettings{pfSub, level, 65535, 0})))
      if (c.type == "IDAT") joined.insert(joined.end(), c.data.begin(), c.data.end());
    const Bytes rows = Inflate(joined);
    Bytes expected(compressBound(static_cast<uLong>(rows.size())));
    uLongf size = static_cast<uLongf>(expected.size());
    // compress2 uses zlib's default window, memory level and strategy at the given level.
    // Identical bytes therefore show that the writer uses those same settings.
    ASSERT_EQ(compress2(expected.data(), &size, rows.data(), static_cast<uLong>(rows.size()), level), Z_OK);
    expected.resize(size);
    EXPECT_EQ(joined, expected) << "level " << level;
  }
}

}  // namespace
