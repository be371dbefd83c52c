/*
 * Reads a PNG image from a stream into a TPngTarget, one chunk at a time. LoadFromStream first has
 * ScanHeader read IHDR and the chunks up to the first gAMA or IEND to fill the header summary. It
 * then rewinds to just after the signature and hands control to Load, whose chunk loop reads PLTE,
 * gAMA, bKGD and tRNS and calls DecodeImageData at the first IDAT. Rows are pulled through
 * InflateRow, which steps a TLZ77Decoder across the run of IDAT chunks; each row is unfiltered in
 * one of two alternating buffers and converted into the target's scan lines. The current chunk
 * header, the chunkData_ buffer and the stream position are shared: each step leaves the next
 * chunk's header already read.
 */
#include "skin/core/SkinPngDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "png/PngBytes.h"
#include "png/PngCrc.h"
#include "png/PngFilters.h"
#include "png/PngFormat.h"

namespace skin {

namespace {

using classlib::EGraphicCompression;
using classlib::EInvalidGraphic;

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Columns of each group of eight that belong to an Adam7 pass.
constexpr std::array<uint8_t, 7> kPassMask = {0x80, 0x08, 0x88, 0x22, 0xAA, 0x55, 0xFF};

[[noreturn]] void InvalidFormat() {
  throw EInvalidGraphic(L"Cannot load image. Invalid or unexpected PNG image format.");
}
// Raised by ReadChunkBody when a chunk's length plus its 4-byte CRC runs past the end of the
// stream.
[[noreturn]] void ReadError() { throw classlib::EReadError(L"Stream read error"); }

// Packs into 0x00BBGGRR with red lowest, as TPngTarget expects; Rgb(1, 2, 3) is 0x030201.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

}  // namespace

// ---- TLZ77Decoder ----

TLZ77Decoder::TLZ77Decoder(int flushMode, bool autoReset) : flushMode_(flushMode), autoReset_(autoReset) {}

TLZ77Decoder::~TLZ77Decoder() = default;

void TLZ77Decoder::Start() {
  try {
    inflater_ = std::make_unique<png::TInflater>();
  } catch (const std::bad_alloc&) {
    // An allocation failure is reported as the class library's compression error instead of
    // std::bad_alloc.
    throw EGraphicCompression(L"LZ77 decompression error.");
  }
  // DecodeStep does nothing unless the result is Z_OK, so clearing it here lets a decoder that
  // stopped on an error or stream end decode again after a restart.
  result_ = Z_OK;
}

// Ending only frees the inflater's memory: it cannot fail.
void TLZ77Decoder::Finish() { inflater_.reset(); }

void TLZ77Decoder::DecodeStep(const uint8_t*& source, uint8_t*& dest, uint32_t packedSize, uint32_t unpackedSize) {
  // This is set before any early return, so a step that does nothing reports all of its input as
  // left.
  inputLeft_ = packedSize;
  if (autoReset_) {
    // With automatic reset each step starts a fresh stream, clearing an earlier error or stream
    // end; without an inflater the step fails with Z_STREAM_ERROR.
    result_ = inflater_ ? Z_OK : Z_STREAM_ERROR;
    if (inflater_) inflater_->Reset();
  }
  if (result_ != Z_OK) return;
  // As zlib's: not started (or ended), or no buffer to write to or read from.
  if (!inflater_ || dest == nullptr || (source == nullptr && packedSize > 0)) {
    result_ = Z_STREAM_ERROR;
    return;
  }
  png::TInflater& inflater = *inflater_;
  inflater.NextIn = source;
  inflater.AvailIn = packedSize;
  inflater.NextOut = dest;
  inflater.AvailOut = unpackedSize;
  result_ = inflater.Inflate();
  if (result_ == Z_OK && flushMode_ == Z_FINISH) result_ = Z_BUF_ERROR;
  inputLeft_ = inflater.AvailIn;
  outputLeft_ = inflater.AvailOut;
  if (result_ == Z_STREAM_END) {
    // The bytes ISA-L read past the trailer, in this step or one before it,
    // are given back, as zlib never takes them in.
    inputLeft_ = inflater.BytesAfterEnd();
    // NextIn moves back by the bytes after the trailer that AvailIn does not still count: with
    // AvailIn 2 and 5 bytes after the end it steps back 3, so source ends just past the trailer.
    inflater.NextIn -= inputLeft_ - inflater.AvailIn;
  }
  source = inflater.NextIn;
  dest = inflater.NextOut;
}

// ---- the chunk level ----

void TSkinPngDecoder::Progress(TPngProgressStage stage, const wchar_t* message) {
  // The callback is optional; each call passes the progress rectangle, whose Top and Bottom
  // DecodeImageData advances.
  if (OnProgress) OnProgress(stage, message, progressRect_);
}

bool TSkinPngDecoder::ChunkIs(const char* code) const {
  uint32_t a, b;
  std::memcpy(&a, chunkType_, 4);
  std::memcpy(&b, code, 4);
  // Clearing bit 5 of each byte folds ASCII lower case onto upper case, so "idat" matches "IDAT";
  // the four bytes are compared as one 32-bit word.
  return (a & 0xDFDFDFDFu) == (b & 0xDFDFDFDFu);
}

void TSkinPngDecoder::NextChunkHeader() {
  uint8_t head[8];
  stream_->ReadBuffer(head, 8);
  chunkLength_ = png::ReadBE32(head);
  std::memcpy(chunkType_, head + 4, 4);
}

void TSkinPngDecoder::ReadChunkBody() {
  // A length beyond the data is refused before the buffer grows to it.
  const int64_t left = stream_->Size() - stream_->Position();
  // A chunk claiming 1000 bytes with 600 left in the stream is refused here, before chunkData_ is
  // resized to 1000.
  if (int64_t{chunkLength_} + 4 > left) ReadError();
  // The buffer only grows and is reused, so its size can exceed chunkLength_; readers must go by
  // chunkLength_.
  if (chunkData_.size() < chunkLength_) chunkData_.resize(chunkLength_);
  stream_->ReadBuffer(chunkData_.data(), chunkLength_);
  uint8_t stored[4];
  stream_->ReadBuffer(stored, 4);
  // The CRC covers the type bytes, then the data; it starts from kCrcStart and is complemented
  // before being compared with the big-endian stored value.
  const uint32_t crc = ~png::UpdateCrc(png::UpdateCrc(png::kCrcStart, chunkType_, 4), chunkData_.data(), chunkLength_);
  if (crc != png::ReadBE32(stored)) throw EInvalidGraphic(L"Cannot load image. CRC error found in PNG file.");
}

// A skipped chunk's CRC is never checked; the seek passes over the data and the CRC together.
void TSkinPngDecoder::SkipChunkBody() { stream_->Seek(int64_t{chunkLength_} + 4, classlib::TSeekOrigin::soCurrent); }

void TSkinPngDecoder::ReadIhdr() {
  ReadChunkBody();
  if (chunkLength_ < 13) InvalidFormat();
  const uint8_t* d = chunkData_.data();
  width_ = png::ReadBE32(d);
  height_ = png::ReadBE32(d + 4);
  bitDepth_ = d[8];
  colorType_ = d[9];
  interlace_ = d[12];
}

bool TSkinPngDecoder::ScanHeader() {
  header_ = {};
  header_.FileGamma = 1.0f;
  uint8_t signature[8];
  stream_->ReadBuffer(signature, 8);
  if (std::memcmp(signature, kSignature, 8) != 0) return false;
  NextChunkHeader();
  if (!ChunkIs("IHDR")) return false;
  // Bit 0 of Options records that IHDR was reached.
  header_.Options |= 1;
  ReadIhdr();
  if (width_ == 0 || height_ == 0) return false;
  const uint8_t* d = chunkData_.data();
  header_.Width = width_;
  header_.Height = height_;
  switch (colorType_) {
    case 0: header_.Scheme = pxGrey; break;
    case 2: header_.Scheme = pxRGB; break;
    case 3: header_.Scheme = pxIndexed; break;
    case 4: header_.Scheme = pxGreyAlpha; break;
    case 6: header_.Scheme = pxRGBA; break;
    default: header_.Scheme = pxUnknown;
  }
  header_.BitsPerSample = bitDepth_;
  // Grey with alpha counts as one sample here, so its BitsPerPixel is the bit depth alone; 8-bit
  // RGBA gives 4 × 8 = 32.
  header_.SamplesPerPixel = header_.Scheme == pxRGB ? 3 : header_.Scheme == pxRGBA ? 4 : 1;
  header_.BitsPerPixel = static_cast<uint8_t>(header_.SamplesPerPixel * bitDepth_);
  // Only IHDR compression method 0 maps to 2 (deflate); Load refuses any other value.
  header_.Compression = d[10] == 0 ? 2 : 0;
  header_.FilterMethod = d[11];
  header_.Interlaced = interlace_ != 0;
  header_.HasAlpha = header_.Scheme == pxGreyAlpha || header_.Scheme == pxRGBA || header_.Scheme == pxBGRA;
  for (;;) {
    NextChunkHeader();
    if (ChunkIs("gAMA")) {
      ReadChunkBody();
      // The stored value is gamma times 100000, so 45455 gives 0.45455; a chunk shorter than 4
      // bytes leaves the default of 1.0.
      if (chunkLength_ >= 4) header_.FileGamma = static_cast<float>(png::ReadBE32(chunkData_.data()) / 100000.0);
      break;
    }
    if (ChunkIs("IEND")) break;
    SkipChunkBody();
  }
  chunkData_ = {};
  return true;
}

void TSkinPngDecoder::LoadFromStream(classlib::TStream& stream, TPngTarget& target) {
  target.Clear();
  stream_ = &stream;
  target_ = &target;
  basePosition_ = stream.Position();
  decoder_.reset();
  formatPrepared_ = false;
  palette_.clear();
  hasPalette_ = false;
  // The gamma table is built for the sides in effect; a reused manager may
  // still hold a previous image's narrow ones.
  colors_.SetSourceBits(8);
  colors_.SetTargetBits(8);
  if (!ScanHeader()) InvalidFormat();
  // Rewinds so the chunk loop's state is rebuilt from IHDR onward.
  stream.SetPosition(basePosition_ + 8);
  progressRect_ = {0, 0, static_cast<int32_t>(std::min<uint32_t>(header_.Width, INT32_MAX)), 0};
  Progress(TPngProgressStage::psStarting, L"Preparing...");
  backgroundColor_ = 0xFFFFFF;
  transparentKey_ = kNoColor;
  // This reads IHDR's header again; Load starts with ReadIhdr on its body, so the loop begins at
  // the chunk after IHDR.
  NextChunkHeader();
  chunkData_ = {};
  colors_.SourceOptions = cvSwapBytes;
  try {
    Load();
  } catch (...) {
    // On failure, exceptions from the progress callback are swallowed so that the original
    // exception is the one rethrown; after success, an exception from the callback propagates.
    Cleanup(false);
    throw;
  }
  Cleanup(true);
}

void TSkinPngDecoder::Cleanup(bool raise) {
  decoder_.reset();  // ends the inflater
  chunkData_ = {};
  chunkPos_ = nullptr;
  idatSize_ = 0;
  palette_ = {};
  if (raise) Progress(TPngProgressStage::psEnding, L"");
  else try {
      Progress(TPngProgressStage::psEnding, L"");
    } catch (...) {
    }
}

void TSkinPngDecoder::Load() {
  ReadIhdr();
  if (header_.Compression != 2)
    throw EInvalidGraphic(L"Cannot load image. The compression scheme is not supported for PNG files.");
  // No reset lets one stream run across every row and chunk; under Z_PARTIAL_FLUSH a step stopping
  // mid-stream keeps Z_OK.
  decoder_ = std::make_unique<TLZ77Decoder>(Z_PARTIAL_FLUSH, false);
  decoder_->Start();
  bool afterIdatRun = false;
  for (;;) {
    if (!afterIdatRun) NextChunkHeader();
    // When the flag is set, DecodeImageData has already read the header of the chunk after the
    // IDAT run, so that chunk falls to SkipChunkBody, where IEND still ends the loop and a
    // critical chunk still raises.
    const bool skip = std::exchange(afterIdatRun, false);
    if (!skip && ChunkIs("IDAT")) {
      Progress(TPngProgressStage::psEnding, L"");
      DecodeImageData();
      afterIdatRun = true;  // the chunk after the run is passed over whatever it is
      continue;
    }
    if (!skip && ChunkIs("PLTE")) {
      // The length is checked before the body is read; 768 bytes give 256 entries.
      if (chunkLength_ % 3 != 0) throw EInvalidGraphic(L"Cannot load image. Palette in PNG file is invalid.");
      ReadChunkBody();
      // For other colour types the palette is read and CRC-checked but not used.
      if (colorType_ == 3) {
        pixelBytes_ = PrepareFormat(3, bitDepth_);
        const uint8_t* sources[] = {chunkData_.data()};
        palette_ = colors_.MakeColorPalette(sources, 0, chunkLength_ / 3, false);
        hasPalette_ = true;
      }
      continue;
    }
    if (!skip && ChunkIs("gAMA")) {
      ReadChunkBody();
      if (chunkLength_ >= 4) {  // a short one is ignored
        // The table maps from the file's gamma toward 2.2; bit 1 of Options records that it was
        // switched on.
        colors_.BuildGammaTable(static_cast<float>(png::ReadBE32(chunkData_.data()) / 100000.0), 2.2f);
        colors_.TargetOptions |= cvGamma;
        header_.Options |= 2;
      }
      continue;
    }
    if (!skip && ChunkIs("bKGD")) {
      ReadBackground();
      continue;
    }
    if (!skip && ChunkIs("tRNS")) {
      ReadTransparency();
      continue;
    }
    SkipChunkBody();
    if (ChunkIs("IEND")) break;
    // A clear bit 5 in the first type byte marks a critical chunk; any critical chunk this loop
    // does not handle, a second IHDR included, is refused, while ancillary ones are passed over.
    if ((static_cast<uint8_t>(chunkType_[0]) & 0x20) == 0)
      throw EInvalidGraphic(L"Cannot load PNG image. Unexpected but critical chunk detected.");
  }
}

int TSkinPngDecoder::PrepareFormat(uint8_t colorType, uint8_t bitDepth) {
  struct TFormat {
    uint8_t ColorType;
    std::initializer_list<uint8_t> Depths;
    TPixelScheme Source, Target;
    uint8_t Samples;
    bool Grey;
  };
  static const TFormat kFormats[] = {{0, {1, 2, 4, 8, 16}, pxGrey, pxGrey, 1, true},
                                     {2, {8, 16}, pxRGB, pxBGR, 3, false},
                                     {3, {1, 2, 4, 8}, pxIndexed, pxIndexed, 1, false},
                                     {4, {8, 16}, pxGreyAlpha, pxIndexed, 1, true},
                                     {6, {8, 16}, pxRGBA, pxBGRA, 4, false}};
  const TFormat* format = nullptr;
  // Each colour type appears in the table once, so at most one entry matches; an unlisted depth,
  // such as 16 for indexed, leaves format null.
  for (const TFormat& f : kFormats)
    if (f.ColorType == colorType && std::find(f.Depths.begin(), f.Depths.end(), bitDepth) != f.Depths.end())
      format = &f;
  if (!format) throw EInvalidGraphic(L"Invalid color format in PNG file.");
  colors_.SetSourceScheme(format->Source);
  colors_.SetTargetScheme(format->Target);
  colors_.SetSourceSamples(format->Samples);
  colors_.SetTargetSamples(format->Samples);
  // Grey and indexed targets: 2-bit values as 4-bit indexes, 16-bit grey narrowed.
  uint8_t targetBits = 8;
  // 2-bit grey and indexed values get 4-bit targets and 16-bit grey gets 8 bits; 1, 4 and 8 bits
  // keep their depth, and every other type targets 8.
  if (colorType == 0 || colorType == 3) targetBits = bitDepth == 2 ? 4 : bitDepth == 16 ? 8 : bitDepth;
  // Bytes of a whole pixel of the file (grey with alpha: two samples).
  const int samplesInFile = colorType == 4 ? 2 : format->Samples;
  // These are the bytes per whole pixel that the unfilter step looks back by: 16-bit RGB gives 3 ×
  // 16 / 8 = 6, 8-bit grey with alpha gives 2, and 1-bit grey rounds 0 up to 1.
  const int result = colorType == 3 ? 1 : std::max(1, samplesInFile * bitDepth / 8);
  const bool grey = format->Grey;
  colors_.SetSourceBits(bitDepth);
  colors_.SetTargetBits(targetBits);
  target_->SetPixelFormat(colors_.PixelFormatFor(1));
  if (grey) {
    palette_ = colors_.MakeGreyPalette(false);
    hasPalette_ = true;
  }
  formatPrepared_ = true;
  return result;
}

// ---- image data ----

void TSkinPngDecoder::DecodeImageData() {
  Progress(TPngProgressStage::psStarting, L"Transfering...");
  if (!formatPrepared_) pixelBytes_ = PrepareFormat(colorType_, bitDepth_);
  // Multiplying in 64 bits keeps sizes such as 70000 × 70000 from wrapping before the comparison.
  if (uint64_t{width_} * height_ > MaxPixels)
    throw EInvalidGraphic(L"Cannot load image. The PNG image is too large.");
  if (hasPalette_) target_->SetPalette(palette_);
  target_->SetSizeAndFill(width_, height_, backgroundColor_);
  if (transparentKey_ != kNoColor) target_->SetTransparentKey(transparentKey_);

  // At 16 bits, w × 16 already counts both bytes of a sample, so the multiplier is halved. 8-bit
  // RGB of width 10 gives 3 × 10 = 30 bytes, 16-bit RGB gives 3 × 20 = 60, and 2-bit grey gives 1
  // × 3 = 3.
  const uint64_t k = bitDepth_ == 16 ? pixelBytes_ / 2 : pixelBytes_;
  auto rowBytes = [&](uint64_t w) { return k * ((w * bitDepth_ + 7) / 8); };
  const uint64_t fullRow = rowBytes(width_);
  // The row plus its filter-type byte must fit in the uint32_t count that InflateRow takes.
  if (fullRow + 1 > UINT32_MAX) throw EInvalidGraphic(L"Cannot load image. The PNG image is too large.");
  // One buffer receives the row being decoded and the other keeps the row above, which the filters
  // refer to; they swap after each row, and byte 0 of each holds the filter type.
  std::vector<uint8_t> buffers[2] = {std::vector<uint8_t>(fullRow + 1), std::vector<uint8_t>(fullRow + 1)};
  int current = 0;
  auto decodeRow = [&](uint32_t y, uint64_t length, uint8_t mask) {
    uint8_t* row = buffers[current].data();
    const uint8_t* previous = buffers[1 - current].data();
    InflateRow(row, static_cast<uint32_t>(length + 1));
    png::UnfilterRow(row[0], row + 1, previous + 1, length, static_cast<size_t>(pixelBytes_));
    const uint8_t* sources[] = {row + 1};
    colors_.ConvertLine(sources, target_->ScanLine(y), width_, mask);
    current = 1 - current;
  };
  if (interlace_ == 1) {
    for (size_t p = 0; p < png::kAdam7.size(); ++p) {
      const png::TAdam7Pass& pass = png::kAdam7[p];
      if (pass.ColumnStart >= width_) continue;
      // With a start of 4, an increment of 8 and a width of 10, the pass has (10 + 7 − 4) / 8 = 1
      // column.
      const uint64_t passWidth =
          (uint64_t{width_} + pass.ColumnIncrement - 1 - pass.ColumnStart) / pass.ColumnIncrement;
      // A pass's first row has no row above it, so the previous buffer is zeroed for the filters.
      std::fill(buffers[1 - current].begin(), buffers[1 - current].end(), 0);
      for (uint64_t y = pass.RowStart; y < height_; y += pass.RowIncrement) {
        decodeRow(static_cast<uint32_t>(y), rowBytes(passWidth), kPassMask[p]);
        if (p == 6) ++progressRect_.Top, ++progressRect_.Bottom;
      }
    }
  } else {
    for (uint32_t y = 0; y < height_; ++y) {
      decodeRow(y, fullRow, 0xFF);
      ++progressRect_.Top, ++progressRect_.Bottom;
    }
  }
  // IDAT chunks the rows did not need are read, CRC-checked and dropped; the loop leaves the
  // following chunk's header read for Load.
  while (ChunkIs("IDAT")) {
    ReadChunkBody();
    NextChunkHeader();
  }
}

void TSkinPngDecoder::InflateRow(uint8_t* buffer, uint32_t count) {
  uint8_t* out = buffer;
  uint32_t pending = count;
  for (;;) {
    // New input is fetched only when the current chunk is used up and the inflater holds no
    // decoded bytes.
    if (decoder_->InputLeft() == 0 && !decoder_->HoldsOutput()) {
      idatSize_ = 0;
      while (idatSize_ == 0) {  // empty IDAT chunks are passed over
        if (!ChunkIs("IDAT")) return;  // the run ended early: the row keeps what it held
        ReadChunkBody();
        chunkPos_ = chunkData_.data();
        idatSize_ = chunkLength_;
        // The next header is read at once, so the ChunkIs test above looks at the chunk after the
        // one just loaded.
        NextChunkHeader();
      }
    }
    const auto consumed = static_cast<uint32_t>(chunkPos_ - chunkData_.data());
    decoder_->DecodeStep(chunkPos_, out, idatSize_ - consumed, pending);
    const int result = decoder_->ZLibResult();
    if (result == Z_STREAM_END) {
      // The stream may end only where the row is exactly full and nothing is left of the current
      // chunk.
      if (decoder_->OutputLeft() > 0 || decoder_->InputLeft() > 0)
        throw EInvalidGraphic(L"Cannot load image. Extra compressed data found in PNG file.");
      return;
    }
    if (result != Z_OK) throw EInvalidGraphic(L"Cannot load image. Compression error found in PNG file.");
    // With count 31 and out 20 bytes past buffer, 11 bytes are still to come.
    pending = count - static_cast<uint32_t>(out - buffer);
    if (pending == 0) return;
  }
}

// ---- ancillary chunks ----

uint32_t TSkinPngDecoder::GreyValue(uint16_t value) const {
  // 2-bit values scale to the 4-bit target, so 0..3 maps to 0..15 and 2 gives 10; 16-bit values
  // scale to 0..255, so 32768 gives 127; other depths keep their low byte.
  if (bitDepth_ == 2) return uint32_t{value} * 15 / 3;
  if (bitDepth_ == 16) return uint32_t{value} * 255 / 65535;
  return value & 0xFFu;
}

uint32_t TSkinPngDecoder::ColorValue(const uint8_t* data) const {
  uint32_t c[3];
  for (int i = 0; i < 3; ++i) {
    const uint16_t v = png::ReadBE16(data + 2 * i);
    c[i] = bitDepth_ == 16 ? uint32_t{v} * 255 / 65535 : (v & 0xFFu);
  }
  return Rgb(c[0], c[1], c[2]);
}

// Chunks shorter than their colour type needs are ignored.
void TSkinPngDecoder::ReadBackground() {
  ReadChunkBody();
  const uint8_t* d = chunkData_.data();
  switch (colorType_) {
    case 0:
    case 4:
      if (chunkLength_ >= 2) backgroundColor_ = GreyValue(png::ReadBE16(d));
      break;
    case 2:
    case 6:
      if (chunkLength_ >= 6) backgroundColor_ = ColorValue(d);
      break;
    default:
      // For indexed images the first byte is kept unchanged as the background value.
      if (chunkLength_ >= 1) backgroundColor_ = d[0];
  }
}

void TSkinPngDecoder::ReadTransparency() {
  ReadChunkBody();
  const uint8_t* d = chunkData_.data();
  // Only grey and RGB images get a colour key; for other types the chunk is read and checked but
  // has no effect. A 2-bit grey key of 3 becomes Rgb(15, 15, 15).
  if (colorType_ == 0 && chunkLength_ >= 2) {
    const uint32_t v = GreyValue(png::ReadBE16(d));
    transparentKey_ = Rgb(v, v, v);
  } else if (colorType_ == 2 && chunkLength_ >= 6) {
    transparentKey_ = ColorValue(d);
  }
}

}  // namespace skin
