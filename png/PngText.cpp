/*
 * Reads and builds the bodies of PNG text chunks. The plain form is a keyword, a 0 byte, then the
 * text; the compressed form is a keyword, a 0 byte, a method byte, then zlib data. Whole buffers
 * are inflated and deflated through 256-byte output steps. The parse functions return no value
 * only for bodies that are too short or that lack the 0 byte or the method byte after it.
 */
#include "png/PngText.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "png/Inflater.h"

namespace png {

namespace {
constexpr size_t kBufferSize = 256;

// The position of the keyword's 0 within the first `size` bytes, or size.
size_t SeparatorOf(const std::vector<uint8_t>& data) {
  const auto it = std::find(data.begin(), data.end(), uint8_t{0});
  return static_cast<size_t>(it - data.begin());
}
}  // namespace

// At least 3 bytes are needed. Everything after the first 0, including any later 0 bytes, becomes
// the text, so "Title", 0, "Hi" gives keyword Title and text Hi.
std::optional<TTextValues> ParseText(const std::vector<uint8_t>& data) {
  if (data.size() < 3) return std::nullopt;
  const size_t zero = SeparatorOf(data);
  if (zero >= data.size()) return std::nullopt;
  TTextValues v;
  v.Keyword.assign(reinterpret_cast<const char*>(data.data()), zero);
  v.Text.assign(reinterpret_cast<const char*>(data.data()) + zero + 1, data.size() - zero - 1);
  return v;
}

std::optional<TTextValues> ParseCompressedText(const std::vector<uint8_t>& data, size_t limit) {
  if (data.size() < 4) return std::nullopt;
  const size_t zero = SeparatorOf(data);
  if (zero + 1 >= data.size()) return std::nullopt;  // no method byte
  TTextValues v;
  v.Keyword.assign(reinterpret_cast<const char*>(data.data()), zero);
  // Only method 0 is inflated. Another method, or data that fails to inflate or exceeds limit,
  // still yields the keyword, with an empty text.
  if (data[zero + 1] == 0) {
    const size_t start = zero + 2;
    if (auto text = InflateAll(data.data() + start, data.size() - start, limit)) v.Text = std::move(*text);
  }
  return v;
}

std::vector<uint8_t> BuildText(const TTextValues& values) {
  std::vector<uint8_t> data(values.Keyword.begin(), values.Keyword.end());
  data.push_back(0);
  data.insert(data.end(), values.Text.begin(), values.Text.end());
  return data;
}

std::optional<std::vector<uint8_t>> BuildCompressedText(const TTextValues& values, int level) {
  // An empty text is deflated as a single space, and the method byte written after the separator
  // is 0.
  auto packed = DeflateAll(values.Text.empty() ? std::string(" ") : values.Text, level);
  if (!packed) return std::nullopt;
  std::vector<uint8_t> data(values.Keyword.begin(), values.Keyword.end());
  data.push_back(0);
  data.push_back(0);
  data.insert(data.end(), packed->begin(), packed->end());
  return data;
}

std::optional<std::string> InflateAll(const uint8_t* data, size_t size, size_t limit) {
  TInflater inflater;
  std::string out;
  uint8_t buffer[kBufferSize];
  inflater.NextIn = data;
  inflater.AvailIn = static_cast<uint32_t>(std::min<size_t>(size, UINT32_MAX));
  int result = Z_OK;
  do {
    inflater.NextOut = buffer;
    inflater.AvailOut = kBufferSize;
    result = inflater.Inflate();
    if (result != Z_OK && result != Z_STREAM_END) break;  // a fault, or the stream stops before its end
    const size_t produced = kBufferSize - inflater.AvailOut;
    // The limit is checked before appending. With limit 1000, 900 bytes held and 200 new, the
    // whole call fails instead of returning a shortened text.
    if (out.size() + produced > limit) {
      result = Z_MEM_ERROR;
      break;
    }
    out.append(reinterpret_cast<const char*>(buffer), produced);
  } while (result != Z_STREAM_END);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> DeflateAll(const std::string& text, int level) {
  z_stream zs{};
  // The level is clamped to 0..9, so -1 becomes 0.
  if (deflateInit(&zs, std::clamp(level, 0, 9)) != Z_OK) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t buffer[kBufferSize];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  int result = Z_OK;
  do {
    zs.next_out = buffer;
    zs.avail_out = kBufferSize;
    result = deflate(&zs, Z_FINISH);
    // Z_BUF_ERROR also ends the loop, but the result is then not Z_STREAM_END, so nothing is
    // returned. deflateEnd runs on every path after a successful init.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) break;
    out.insert(out.end(), buffer, buffer + (kBufferSize - zs.avail_out));
  } while (result != Z_STREAM_END && result != Z_BUF_ERROR);
  deflateEnd(&zs);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace png
