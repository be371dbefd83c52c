// The skin PNG reader's inflating: the decoder's steps (flush mode, reset
// before each step, what follows the stream's end) and damaged streams in
// an image large enough that the inflater reads ahead of the rows.
#include <gtest/gtest.h>

#include "skin/core/SkinPngMemoryTarget.h"
#include "tests/png/core/PngTestFiles.h"

namespace skin {
namespace {

using pngtest::Bytes;

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SkinPngInflate, DecoderStepsAndTheStreamsEnd) {
  const Bytes data = pngtest::RawImage(40, 30, 8, 2, false);  // 30 rows of 121 bytes
  const Bytes trailing(9, 7);
  const Bytes stream = Cat(pngtest::Zlib(data), trailing);
  const uint8_t* const end = stream.data() + stream.size();
  {  // Row by row: the step that writes the last row meets the end.
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    decoder.Start();
    Bytes out(data.size() + 50, 0);
    const uint8_t* source = stream.data();
    uint8_t* dest = out.data();
    for (int row = 0; row < 30; ++row) {
      decoder.DecodeStep(source, dest, static_cast<uint32_t>(end - source), 121);
      ASSERT_EQ(decoder.ZLibResult(), row < 29 ? Z_OK : Z_STREAM_END) << row;
      ASSERT_EQ(decoder.OutputLeft(), 0u) << row;
    }
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    // The input past the trailer is left, and the source stands at it.
    EXPECT_EQ(decoder.InputLeft(), trailing.size());
    EXPECT_EQ(source, end - trailing.size());
    // Steps after the end do nothing.
    uint8_t* const before = dest;
    decoder.DecodeStep(source, dest, 5, 50);
    EXPECT_EQ(decoder.ZLibResult(), Z_STREAM_END);
    EXPECT_EQ(dest, before);
    EXPECT_EQ(decoder.InputLeft(), 5u);
    decoder.Finish();
  }
  auto oneStep = [&](TLZ77Decoder& decoder, const Bytes& packed, Bytes& out) {
    const uint8_t* source = packed.data();
    uint8_t* dest = out.data();
    decoder.DecodeStep(source, dest, static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(out.size()));
    return decoder.ZLibResult();
  };
  {  // Z_FINISH: a step that does not end the stream is a buffer error, and it stays.
    TLZ77Decoder decoder(Z_FINISH, false);
    decoder.Start();
    Bytes half(data.size() / 2), whole(data.size());
    EXPECT_EQ(oneStep(decoder, stream, half), Z_BUF_ERROR);
    EXPECT_EQ(oneStep(decoder, stream, whole), Z_BUF_ERROR);
    TLZ77Decoder fresh(Z_FINISH, false);
    fresh.Start();
    EXPECT_EQ(oneStep(fresh, stream, whole), Z_STREAM_END);
    EXPECT_TRUE(whole == data);
  }
  {  // Reset before each step: every step starts a stream of its own.
    const Bytes other = pngtest::RawImage(7, 5, 8, 0, false);
    for (const bool autoReset : {false, true}) {
      TLZ77Decoder decoder(Z_PARTIAL_FLUSH, autoReset);
      decoder.Start();
      Bytes first(data.size()), second(other.size());
      EXPECT_EQ(oneStep(decoder, stream, first), Z_STREAM_END);
      EXPECT_EQ(oneStep(decoder, pngtest::Zlib(other), second), Z_STREAM_END);
      EXPECT_EQ(second == other, autoReset);
    }
  }
  {  // Before the start there is no inflater to step.
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    Bytes out(10);
    EXPECT_EQ(oneStep(decoder, stream, out), Z_STREAM_ERROR);
  }
}

struct TLoaded {
  TPngMemoryTarget Image;
  std::string Error;  // the message raised, empty when none
};

std::unique_ptr<TLoaded> LoadRgba(uint32_t size, const Bytes& packed, size_t idatPiece = 0) {
  pngtest::PngFile f;
  f.Chunk("IHDR", pngtest::Ihdr(size, size, 8, 6)).Idat(packed, idatPiece).End();
  classlib::TMemoryStream stream;
  stream.WriteBuffer(f.bytes.data(), static_cast<int64_t>(f.bytes.size()));
  stream.SetPosition(0);
  auto loaded = std::make_unique<TLoaded>();
  TColorManager colors;
  TSkinPngDecoder decoder(colors);
  try {
    decoder.LoadFromStream(stream, loaded->Image);
  } catch (const classlib::EInvalidGraphic& e) {
    loaded->Error = e.what();
  }
  return loaded;
}

TEST(SkinPngInflate, DamagedStreamsFailAsBefore) {
  constexpr uint32_t kSize = 64;  // 16 KiB of rows: the inflater reads well ahead of each row
  const Bytes raw = pngtest::RawImage(kSize, kSize, 8, 6, false);
  const Bytes good = pngtest::Zlib(raw);
  const auto reference = LoadRgba(kSize, good);
  ASSERT_EQ(reference->Error, "");
  auto sameRow = [&](const TLoaded& l, uint32_t y, uint32_t referenceY) {
    return std::memcmp(l.Image.Row(y), reference->Image.Row(referenceY), 4 * kSize) == 0;
  };

  // A wrong check value is met with the last row: the rows before it are
  // decoded, the last keeps the background.
  Bytes badCheck = good;
  badCheck.back() ^= 1;
  const auto checked = LoadRgba(kSize, badCheck);
  EXPECT_EQ(checked->Error, "Cannot load image. Compression error found in PNG file.");
  for (uint32_t y = 0; y + 1 < kSize; ++y) ASSERT_TRUE(sameRow(*checked, y, y)) << y;
  const Bytes background = {0xFF, 0xFF, 0xFF, 0};
  for (uint32_t x = 0; x < kSize; ++x)
    ASSERT_EQ(0, std::memcmp(checked->Image.Row(kSize - 1) + 4 * x, background.data(), 4)) << x;
  // With the check value in a chunk after the rows' data it is never read.
  EXPECT_EQ(LoadRgba(kSize, badCheck, badCheck.size() - 4)->Error, "");

  // A stream cut inside a block is missing data, no error: the rows before
  // the cut are whole, those after it repeat the row buffers as they stood.
  const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  const auto partial = LoadRgba(kSize, cut);
  EXPECT_EQ(partial->Error, "");
  const size_t rowBytes = 4 * kSize + 1;
  const auto cutRow = static_cast<uint32_t>(pngtest::Inflate(cut).size() / rowBytes);
  ASSERT_GT(cutRow, 8u);
  ASSERT_LT(cutRow, kSize - 8);
  for (uint32_t y = 0; y < cutRow; ++y) ASSERT_TRUE(sameRow(*partial, y, y)) << y;
  for (uint32_t y = cutRow + 1; y < kSize; ++y)
    ASSERT_EQ(0, std::memcmp(partial->Image.Row(y), partial->Image.Row(y - 2), 4 * kSize)) << y;
}

TEST(SkinPngInflate, BytesAfterTheStreamAreExtraDataHoweverFewTheInflaterReadAhead) {
  const Bytes good = pngtest::Zlib(pngtest::RawImage(4, 4, 8, 6, false));
  for (size_t extra = 1; extra <= 8; ++extra)
    EXPECT_EQ(LoadRgba(4, Cat(good, Bytes(extra, 0)))->Error,
              "Cannot load image. Extra compressed data found in PNG file.")
        << extra;
}

}  // namespace
}  // namespace skin
