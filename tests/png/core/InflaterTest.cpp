// The inflater on zlib streams made by zlib: every kind of block in pieces
// of any size, the header's checks, the trailer, streams cut short and
// faults that lie past the bytes asked for.
#include "png/Inflater.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/png/core/PngTestFiles.h"

namespace {

using png::TInflater;
using pngtest::Bytes;

Bytes Deflated(const Bytes& data, int level, int strategy = Z_DEFAULT_STRATEGY) {
  z_stream zs{};
  deflateInit2(&zs, level, Z_DEFLATED, 15, 8, strategy);
  Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// Rows of a picture: runs, repeats and noise, so that every code kind occurs.
Bytes Picture(size_t size) {
  std::mt19937 random(5);
  Bytes data(size);
  for (size_t i = 0; i < size; ++i) data[i] = (i / 3000) % 3 == 0 ? uint8_t(random()) : uint8_t(i / 7 + (i % 11 == 0));
  return data;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct TPiecesResult {
  Bytes Out;
  int Last = Z_OK;  // the result that ended the reading
  uint32_t AfterEnd = 0;
};

// Feeds `stream` in pieces of `inPiece` bytes, asks for `outPiece` bytes at a
// time and stops at the stream's end, a fault, or when the input is used up.
TPiecesResult ReadInPieces(const Bytes& stream, size_t inPiece, size_t outPiece) {
  TInflater inflater;
  TPiecesResult r;
  size_t fed = 0;
  Bytes buffer(outPiece);
  for (;;) {
    inflater.NextOut = buffer.data();
    inflater.AvailOut = static_cast<uint32_t>(outPiece);
    r.Last = inflater.Inflate();
    const auto made = static_cast<std::ptrdiff_t>(outPiece - inflater.AvailOut);
    r.Out.insert(r.Out.end(), buffer.begin(), buffer.begin() + made);
    if (r.Last == Z_BUF_ERROR && inflater.AvailIn == 0 && fed < stream.size()) {
      const size_t n = std::min(inPiece, stream.size() - fed);
      inflater.NextIn = stream.data() + fed;
      inflater.AvailIn = static_cast<uint32_t>(n);
      fed += n;
    } else if (r.Last != Z_OK) {
      r.AfterEnd = inflater.BytesAfterEnd() + static_cast<uint32_t>(stream.size() - fed);
      return r;
    }
  }
}

TEST(Inflater, EveryBlockKindInPiecesOfAnySize) {
  const Bytes data = Picture(100000);
  const Bytes trailing = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const struct {
    const char* what;
    Bytes stream;
  } streams[] = {
      {"stored", Deflated(data, 0)},
      {"fixed codes", Deflated(data, 6, Z_FIXED)},
      {"dynamic codes", Deflated(data, 9)},
      {"codes only", Deflated(data, 6, Z_HUFFMAN_ONLY)},
      {"empty", Deflated({}, 6)},
  };
  for (const auto& [what, packed] : streams) {
    Bytes stream = packed;
    stream.insert(stream.end(), trailing.begin(), trailing.end());
    const Bytes& expected = packed.size() > 20 ? data : Bytes{};
    for (const size_t inPiece : {size_t{7}, size_t{8192}, size_t{65535}})
      for (const size_t outPiece : {size_t{1}, size_t{4001}, size_t{65536}, size_t{200000}}) {
        if (inPiece < 100 && outPiece < 100) continue;  // both ways in small pieces: many calls, nothing new
        const TPiecesResult r = ReadInPieces(stream, inPiece, outPiece);
        EXPECT_EQ(r.Last, Z_STREAM_END) << what << " " << inPiece << "/" << outPiece;
        EXPECT_TRUE(r.Out == expected) << what << " " << inPiece << "/" << outPiece << ": " << r.Out.size();
        // The bytes past the trailer are counted back for the caller.
        EXPECT_EQ(r.AfterEnd, trailing.size()) << what << " " << inPiece << "/" << outPiece;
      }
  }
}

TEST(Inflater, HeaderIsCheckedAsZlibChecksIt) {
  const Bytes good = Deflated(Picture(100), 6);
  auto withHeader = [&](uint8_t cmf, uint8_t flg) {
    Bytes s = good;
    s[0] = cmf;
    s[1] = static_cast<uint8_t>(flg + (31 - ((cmf << 8) | flg) % 31) % 31);  // a good check value
    return s;
  };
  Bytes badCheck = good;
  badCheck[1] ^= 1;
  const struct {
    const char* what;
    Bytes stream;
    int result;
  } cases[] = {
      {"check value", badCheck, Z_DATA_ERROR},
      {"method 7", withHeader(0x77, 0), Z_DATA_ERROR},
      {"window of 64 KiB", withHeader(0x88, 0), Z_DATA_ERROR},
      {"window of 256 bytes", withHeader(0x08, 0), Z_STREAM_END},
      {"preset dictionary", withHeader(0x78, 0x20), Z_NEED_DICT},
  };
  for (const auto& c : cases)
    for (const size_t inPiece : {size_t{1}, size_t{1000}}) {
      EXPECT_EQ(ReadInPieces(c.stream, inPiece, 1000).Last, c.result) << c.what << " " << inPiece;
    }
}

TEST(Inflater, WrongCheckValueIsReportedWithTheLastBytes) {
  const Bytes data = Picture(200000);
  Bytes stream = Deflated(data, 6);
  stream.back() ^= 0x40;
  // Asked for exactly the data: every byte comes out, and the call that
  // hands out the last one reports the fault, as zlib's does.
  for (const size_t outPiece : {size_t{4000}, data.size()}) {
    const TPiecesResult r = ReadInPieces(stream, 65535, outPiece);
    EXPECT_EQ(r.Last, Z_DATA_ERROR) << outPiece;
    EXPECT_TRUE(r.Out == data) << outPiece << ": " << r.Out.size();
  }
}

TEST(Inflater, StreamCutInsideABlockGivesWhatItHoldsWithoutFault) {
  const Bytes data = Picture(200000);
  const Bytes whole = Deflated(data, 9);
  for (const size_t cut : {whole.size() / 3, whole.size() - 9}) {
    const Bytes stream(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    const TPiecesResult r = ReadInPieces(stream, 8192, 30000);
    EXPECT_EQ(r.Last, Z_BUF_ERROR) << cut;
    ASSERT_LE(r.Out.size(), data.size());
    EXPECT_TRUE(std::equal(r.Out.begin(), r.Out.end(), data.begin())) << cut;
    // What zlib gives, less at most the last byte (ISA-L keeps a literal
    // back until the bits after it have come).
    z_stream zs{};
    inflateInit(&zs);
    Bytes out(data.size());
    zs.next_in = const_cast<Bytef*>(stream.data());
    zs.avail_in = static_cast<uInt>(stream.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    inflate(&zs, Z_NO_FLUSH);
    EXPECT_LE(zs.total_out - r.Out.size(), 1u) << cut;
    inflateEnd(&zs);
  }
}

TEST(Inflater, FaultPastTheBytesAskedForWaitsUntilTheyAreOut) {
  // The bytes wanted, more bytes in blocks of their own, then a block of
  // the reserved type: zlib stops once the bytes wanted are out and never
  // meets the fault; ISA-L reads ahead into it.
  const Bytes data = Picture(20000);
  const Bytes more(300, 'm');
  z_stream zs{};
  deflateInit(&zs, 6);
  Bytes stream(deflateBound(&zs, 20300) + 64);
  zs.next_out = stream.data();
  zs.avail_out = static_cast<uInt>(stream.size());
  for (const Bytes* part : {&data, &more}) {
    zs.next_in = const_cast<Bytef*>(part->data());
    zs.avail_in = static_cast<uInt>(part->size());
    deflate(&zs, Z_SYNC_FLUSH);  // ends on a byte
  }
  stream.resize(zs.total_out);
  deflateEnd(&zs);
  stream.insert(stream.end(), {0x07, 0, 0, 0, 0});  // final block, type 3

  TInflater inflater;
  inflater.NextIn = stream.data();
  inflater.AvailIn = static_cast<uint32_t>(stream.size());
  Bytes out(data.size() + more.size());
  for (size_t at = 0; at < data.size(); at += 1000) {
    inflater.NextOut = out.data() + at;
    inflater.AvailOut = 1000;
    ASSERT_EQ(inflater.Inflate(), Z_OK) << at;
    ASSERT_EQ(inflater.AvailOut, 0u) << at;
  }
  // Asked for more, the bytes before the fault come out first.
  inflater.NextOut = out.data() + data.size();
  inflater.AvailOut = static_cast<uint32_t>(more.size() + 1);
  EXPECT_EQ(inflater.Inflate(), Z_DATA_ERROR);
  EXPECT_EQ(inflater.AvailOut, 1u);
  EXPECT_TRUE(out == Cat(data, more));
  EXPECT_EQ(inflater.Inflate(), Z_DATA_ERROR);  // the fault stays
}

}  // namespace
