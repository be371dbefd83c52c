/*
 * Inflates on demand: Read gives the caller's buffer to the inflater as output and refills its
 * input from the source in 64 KiB read-ahead blocks whenever it stalls for lack of input.
 * sourcePosition_ records where this stream left the source, so moves made by other readers in
 * between are undone before inflating. At the stream's end, unused read-ahead is handed back to
 * the source. Seek can only restart from the start position or read forward and discard; produced_
 * counts the output bytes and is the position Seek reports.
 */
#include "skin/core/ZDecompressionStream.h"

#include <algorithm>
#include <vector>

namespace skin {

namespace {

constexpr size_t kReadAhead = 65536;
constexpr int64_t kSkipBlock = 8192;
// zlib counts buffer room in 32-bit units.
constexpr int64_t kMaxInflateChunk = int64_t{1} << 30;

}  // namespace

std::wstring ZLibErrorText(int errorCode) {
  switch (errorCode) {
    case Z_NEED_DICT: return L"need dictionary";
    case Z_STREAM_END: return L"stream end";
    case Z_OK: return L"ok";
    case Z_ERRNO: return L"file error";
    case Z_STREAM_ERROR: return L"stream error";
    case Z_DATA_ERROR: return L"data error";
    case Z_MEM_ERROR: return L"insufficient memory";
    case Z_BUF_ERROR: return L"buffer error";
    case Z_VERSION_ERROR: return L"incompatible version";
    // Codes outside zlib's list give an empty message.
    default: return L"";
  }
}

EZLibError::EZLibError(int errorCode) : Exception(ZLibErrorText(errorCode)), errorCode_(errorCode) {}

EZLibError::EZLibError(std::wstring message, int errorCode)
    : Exception(std::move(message)), errorCode_(errorCode) {}

TCustomZStream::TCustomZStream(classlib::TStream& source)
    : source_(source), sourcePosition_(source.Position()), buffer_(new uint8_t[kReadAhead]) {}

void TCustomZStream::DoProgress() {
  if (OnProgress) OnProgress(this);
}

TZDecompressionStream::TZDecompressionStream(classlib::TStream& source)
    : TCustomZStream(source), startPosition_(sourcePosition_) {}

int64_t TZDecompressionStream::Read(void* buffer, int64_t count) {
  // A zero or negative count touches neither the source nor the inflater.
  if (count <= 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t left = count;
  if (source_.Position() != sourcePosition_) source_.SetPosition(sourcePosition_);
  while (left > 0 && lastResult_ != Z_STREAM_END) {
    // For example, a 3 GiB request takes three passes of at most 1 GiB each.
    const auto room = static_cast<uint32_t>(std::min(left, kMaxInflateChunk));
    inflater_.NextOut = out;
    inflater_.AvailOut = room;
    const int result = inflater_.Inflate();
    const int64_t made = room - inflater_.AvailOut;
    out += made;
    left -= made;
    produced_ += made;
    // Z_BUF_ERROR with input still pending is not a stall for input: being negative, it reaches
    // the throw below.
    if (result == Z_BUF_ERROR && inflater_.AvailIn == 0) {
      // Nothing more without input. With the source exhausted the stream is
      // cut short and the caller sees fewer bytes.
      const int64_t got = source_.Read(buffer_.get(), static_cast<int64_t>(kReadAhead));
      if (got <= 0) break;
      inflater_.NextIn = buffer_.get();
      inflater_.AvailIn = static_cast<uint32_t>(got);
      sourcePosition_ = source_.Position();
      DoProgress();
      continue;
    }
    // A preset dictionary is never supplied, so it would be asked for again forever.
    if (result < 0 || result == Z_NEED_DICT) throw EZDecompressionError(result);
    // Stored only after the error checks; Z_STREAM_END ends the loop, and every later Read returns
    // 0.
    lastResult_ = result;
    if (result == Z_STREAM_END && inflater_.BytesAfterEnd() > 0) {
      // Give back the read-ahead beyond the stream's trailer.
      sourcePosition_ -= inflater_.BytesAfterEnd();
      source_.SetPosition(sourcePosition_);
    }
  }
  return count - left;
}

int64_t TZDecompressionStream::Write(const void*, int64_t) { RaiseInvalidOperation(); }

void TZDecompressionStream::SetSize(int64_t) { RaiseInvalidOperation(); }

int64_t TZDecompressionStream::Seek(int64_t offset, classlib::TSeekOrigin origin) {
  using classlib::TSeekOrigin;
  if (offset == 0 && origin == TSeekOrigin::soBeginning) {
    // Clearing AvailIn drops the buffered read-ahead, so the next Read refills from the start
    // position.
    inflater_.Reset();
    inflater_.AvailIn = 0;
    // Back to where this stream began, not to the start of the source: the
    // source may hold other data in front of it.
    sourcePosition_ = startPosition_;
    source_.SetPosition(sourcePosition_);
    produced_ = 0;
    lastResult_ = Z_OK;
  } else if (origin == TSeekOrigin::soCurrent && offset >= 0) {
    Skip(offset);
  } else if (origin == TSeekOrigin::soBeginning && offset > produced_) {
    Skip(offset - produced_);
  } else if (origin == TSeekOrigin::soEnd && offset == 0) {
    // Reads until Read returns 0: at the stream's end or when the source runs out.
    std::vector<uint8_t> discard(kSkipBlock);
    while (Read(discard.data(), kSkipBlock) != 0) {
    }
  } else {
    RaiseInvalidOperation();
  }
  return produced_;
}

void TZDecompressionStream::Skip(int64_t count) {
  // Sized at most 8192. A count of 0 gives an empty buffer and no reads.
  std::vector<uint8_t> discard(static_cast<size_t>(std::min(count, kSkipBlock)));
  while (count > 0) {
    const int64_t chunk = std::min(count, kSkipBlock);
    ReadBuffer(discard.data(), chunk);
    count -= chunk;
  }
}

void TZDecompressionStream::RaiseInvalidOperation() {
  throw EZDecompressionError(L"Invalid ZStream operation!");
}

}  // namespace skin
