#include "png/PngIdatReader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include "png/PngChunkIO.h"
#include "png/PngCrc.h"
#include "png/PngErrors.h"
#include "png/PngFilters.h"
#include "png/PngRows.h"

namespace png {

namespace {
constexpr size_t kInputSize = 65535;
// Bytes of filtered rows inflated per call. Inflating a small image whole
// into one buffer was no faster (ISA-L streams at the speed of one call),
// and a large one's rows whole would double its memory.
constexpr size_t kBand = 256 * 1024;
constexpr char kIdat[4] = {'I', 'D', 'A', 'T'};
}  // namespace

TPngIdatReader::TPngIdatReader(classlib::TStream& stream, uint32_t size)
    : stream_(stream),
      input_(std::make_unique_for_overwrite<uint8_t[]>(kInputSize)),
      crc_(UpdateCrc(kCrcStart, kIdat, 4)) {
  dataEnd_ = stream_.Position() + size;
}

TPngIdatReader::~TPngIdatReader() = default;

void TPngIdatReader::NextChunk() {
  if (ReadCrcValue(stream_) != ~crc_) RaiseError<EPngInvalidCRC>();
  const TChunkHeader header = ReadChunkHeader(stream_);
  if (std::memcmp(header.Type, kIdat, 4) != 0) RaiseError<EPNGMissingMultipleIDAT>();
  crc_ = UpdateCrc(kCrcStart, header.Type, 4);
  dataEnd_ = stream_.Position() + header.Length;
}

bool TPngIdatReader::ReadInput() {
  // Empty IDAT chunks are allowed anywhere in the run.
  while (stream_.Position() >= dataEnd_) NextChunk();
  const auto n = static_cast<size_t>(std::min<int64_t>(kInputSize, dataEnd_ - stream_.Position()));
  const int64_t got = stream_.Read(input_.get(), static_cast<int64_t>(n));
  if (got <= 0) return false;
  crc_ = UpdateCrc(crc_, input_.get(), static_cast<size_t>(got));
  inflater_.NextIn = input_.get();
  inflater_.AvailIn = static_cast<uint32_t>(got);
  return true;
}

size_t TPngIdatReader::Read(uint8_t* out, size_t count) {
  inflater_.NextOut = out;
  inflater_.AvailOut = static_cast<uint32_t>(count);
  while (inflater_.AvailOut > 0 && !streamEnded_) {
    const int result = inflater_.Inflate();
    if (result == Z_BUF_ERROR) {
      // Nothing more without input: the next piece, or the data ends here.
      if (inflater_.AvailIn > 0 || !ReadInput()) break;
      continue;
    }
    if (result == Z_NEED_DICT) RaiseZlibError(Z_DATA_ERROR);  // PNG streams have no preset dictionary
    if (result < 0) RaiseZlibError(result);
    if (result == Z_STREAM_END) streamEnded_ = true;
  }
  return count - inflater_.AvailOut;
}

void TPngIdatReader::FinishChunk() {
  // The part of the chunk the rows did not need still counts in its CRC.
  while (stream_.Position() < dataEnd_) {
    const auto n = static_cast<size_t>(std::min<int64_t>(kInputSize, dataEnd_ - stream_.Position()));
    ReadExactly(stream_, input_.get(), static_cast<int64_t>(n));
    crc_ = UpdateCrc(crc_, input_.get(), n);
  }
  if (ReadCrcValue(stream_) != ~crc_) RaiseError<EPngInvalidCRC>();
}

namespace {

// Each pass's lines (plain: one pass of all lines), in file order.
template <typename Visit>
void ForEachPass(const TPngImageView& image, uint8_t interlaceMethod, Visit visit) {
  if (interlaceMethod == 0) {
    visit(TRowPlacement{0, 0, 1, image.Width}, 1u);
  } else if (interlaceMethod == 1) {
    for (const TAdam7Pass& pass : kAdam7)
      if (!visit(TRowPlacement{pass.RowStart, pass.ColumnStart, pass.ColumnIncrement, PassWidth(pass, image.Width)},
                 pass.RowIncrement))
        break;
  }
}

uint64_t LineCount(uint32_t height, uint32_t firstLine, uint32_t lineStep) {
  return height > firstLine ? (uint64_t{height} - firstLine + lineStep - 1) / lineStep : 0;
}

}  // namespace

void TPngIdatReader::Decode(const TPngImageView& image, uint8_t interlaceMethod, const uint8_t gamma[256]) {
  const size_t offset = static_cast<size_t>(FilterOffset(image.ColorType, image.BitDepth));
  const size_t fullRow = BytesForPixels(image.Width, image.ColorType, image.BitDepth) + 1;
  // Each inflate call fills a band of rows: the inflater keeps its history
  // by copying the last 32 KiB a call wrote, which per row would copy every
  // byte again. A small image's band holds just its rows.
  const size_t bandRows = std::clamp<size_t>(kBand / fullRow, 1, image.Height);
  // Slot 0 holds the row above the band (zero above a pass's first row).
  std::vector<uint8_t> band((bandRows + 1) * fullRow);
  bool stopped = false;

  auto decodeLines = [&](const TRowPlacement& first, uint32_t lineStep) {
    const size_t size = BytesForPixels(first.PixelCount, image.ColorType, image.BitDepth);
    if (size == 0) return;
    const size_t stride = size + 1;
    std::fill(band.begin(), band.begin() + static_cast<std::ptrdiff_t>(stride), 0);
    TRowPlacement place = first;
    uint64_t line = first.Line;
    while (line < image.Height && !stopped) {
      const uint64_t rows = std::min<uint64_t>(bandRows, LineCount(image.Height, static_cast<uint32_t>(line), lineStep));
      // A failure still leaves the rows inflated before it decoded, as
      // reading row by row would.
      std::exception_ptr failure;
      size_t got = 0;
      try {
        got = Read(band.data() + stride, static_cast<size_t>(rows) * stride);
      } catch (...) {
        failure = std::current_exception();
        got = static_cast<size_t>(rows) * stride - inflater_.AvailOut;
      }
      size_t whole = got / stride;
      if (got < rows * stride) {
        stopped = true;
        if (!failure && got % stride != 0) {
          // The last row's missing bytes count as zero.
          std::memset(band.data() + stride + got, 0, stride - got % stride);
          ++whole;
        }
      }
      const uint8_t* previous = band.data() + 1;
      for (size_t k = 0; k < whole; ++k, line += lineStep) {
        uint8_t* row = band.data() + (k + 1) * stride;
        place.Line = static_cast<uint32_t>(line);
        UnfilterRow(row[0], row + 1, previous, size, offset);
        DecodeRow(image, place, row + 1, gamma);
        previous = row + 1;
      }
      if (failure) std::rethrow_exception(failure);
      if (whole > 0) std::memcpy(band.data(), band.data() + whole * stride, stride);
    }
  };

  ForEachPass(image, interlaceMethod, [&](const TRowPlacement& first, uint32_t lineStep) {
    decodeLines(first, lineStep);
    return !stopped;
  });
  FinishChunk();
}

}  // namespace png
