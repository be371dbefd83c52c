/*
 * Implements the stream helpers and two in-memory streams. TStream builds Size, ReadBuffer,
 * WriteBuffer, CopyFrom and ReadRemaining on the virtual Read, Write and Seek. TMemoryStream keeps
 * its bytes and position in its own vector. TReadOnlyMemoryStream reads from a borrowed view. Both
 * memory streams share the same read and seek logic.
 */
#include "classlib/core/Stream.h"

#include <algorithm>
#include <cstring>

#include "classlib/core/FileStream.h"

namespace classlib {

int64_t TStream::Size() {
  // Uses the seek to the end to measure the size, then restores the saved position as an absolute
  // offset.
  const int64_t position = Seek(0, TSeekOrigin::soCurrent);
  const int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(position, TSeekOrigin::soBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  // A zero count never calls Read, so an empty request cannot fail.
  if (count != 0 && Read(buffer, count) != count) throw EReadError(L"Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError(L"Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    // Count 0 rewinds the source and copies all of it, so the source's current position is lost.
    source.SetPosition(0);
    count = source.Size();
  }
  // The buffer holds at most 0xF000 bytes, and a larger count is copied in chunks of that size.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(count, 0xF000)));
  const int64_t total = count;
  while (count > 0) {
    const int64_t chunk = std::min<int64_t>(count, static_cast<int64_t>(buffer.size()));
    source.ReadBuffer(buffer.data(), chunk);
    WriteBuffer(buffer.data(), chunk);
    count -= chunk;
  }
  return total;
}

std::vector<uint8_t> TStream::ReadRemaining() {
  // The position may lie past the end, so the difference is clamped. For example, size 10 at
  // position 14 gives an empty vector.
  const int64_t left = std::max<int64_t>(0, Size() - Position());
  std::vector<uint8_t> bytes(static_cast<size_t>(left));
  ReadBuffer(bytes.data(), left);
  return bytes;
}

namespace {

// Reading and seeking over bytes in memory, as both memory streams do.
int64_t ReadFrom(const uint8_t* data, int64_t size, int64_t& position, void* buffer, int64_t count) {
  // Copies whatever is left, up to count. For example, size 10, position 8 and count 5 copy 2
  // bytes and leave the position at 10.
  const int64_t left = size - position;
  if (count <= 0 || left <= 0) return 0;
  count = std::min(count, left);
  std::memcpy(buffer, data + position, static_cast<size_t>(count));
  position += count;
  return count;
}

// Past the end is allowed (a later write fills the gap); before the start is not.
int64_t SeekWithin(int64_t size, int64_t& position, int64_t offset, TSeekOrigin origin) {
  int64_t base = 0;
  if (origin == TSeekOrigin::soCurrent) base = position;
  if (origin == TSeekOrigin::soEnd) base = size;
  // A target before the start becomes 0. For example, size 10 with soEnd and offset -15 gives
  // position 0.
  position = std::max<int64_t>(0, base + offset);
  return position;
}

}  // namespace

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  return ReadFrom(data_.data(), Size(), position_, buffer, count);
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Writing past the end grows the vector, and resize zero-fills any gap. For example, size 4,
  // position 6 and count 2 give size 8 with bytes 4 and 5 zero.
  if (position_ + count > Size()) data_.resize(static_cast<size_t>(position_ + count));
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  return SeekWithin(Size(), position_, offset, origin);
}

void TMemoryStream::SetSize(int64_t newSize) {
  data_.resize(static_cast<size_t>(std::max<int64_t>(0, newSize)));
  // When the stream shrinks, the position is pulled back to the new end.
  position_ = std::min(position_, Size());
}

int64_t TReadOnlyMemoryStream::Read(void* buffer, int64_t count) {
  return ReadFrom(reinterpret_cast<const uint8_t*>(bytes_.data()), Size(), position_, buffer, count);
}

// Throws instead of returning 0, so callers see the same error WriteBuffer would raise.
int64_t TReadOnlyMemoryStream::Write(const void*, int64_t) { throw EWriteError(L"Stream write error"); }

int64_t TReadOnlyMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  return SeekWithin(Size(), position_, offset, origin);
}

void TReadOnlyMemoryStream::SetSize(int64_t) { throw EWriteError(L"Stream write error"); }

void TMemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  const int64_t size = source.Size();
  // Reads into a separate vector first, so if ReadBuffer throws, the old contents and position
  // stay as they were.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  source.ReadBuffer(bytes.data(), size);
  data_ = std::move(bytes);
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::wstring& fileName) {
  TFileStream file(fileName, fmOpenRead);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& dest) { dest.WriteBuffer(data_.data(), Size()); }

void TMemoryStream::SaveToFile(const std::wstring& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

}  // namespace classlib
