#include "png/Inflater.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include <immintrin.h>
#include <isa-l/igzip_lib.h>

namespace png {

namespace {

// ISA-L's vector code returns with the upper halves of the vector registers
// in use, and until they are cleared the SSE code after it runs slowly: the
// C library's pow took eleven times as long, a 16x16 icon's decode four times.
__attribute__((target("avx"))) void ClearUpperVectorHalves() { _mm256_zeroupper(); }
const bool kUpperHalvesToClear = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));

}  // namespace

// Cleared once: a damaged stream can make ISA-L copy from its buffers
// before they were written.
TInflater::TInflater() : state_(new inflate_state()) { Reset(); }

TInflater::~TInflater() = default;

void TInflater::Reset() {
  isal_inflate_init(state_.get());
  // The header is read here; ISA-L inflates the blocks and checks the trailer.
  state_->crc_flag = ISAL_ZLIB_NO_HDR_VER;
  headerHave_ = 0;
  fault_ = 0;
  bytesAfterEnd_ = 0;
  result_ = Z_OK;
}

bool TInflater::ReadHeader() {
  while (headerHave_ < 2 && AvailIn > 0) {
    header_[headerHave_++] = *NextIn++;
    --AvailIn;
    if (headerHave_ == 2 &&
        // zlib's checks: the check value, the method, the window size.
        (((header_[0] << 8) | header_[1]) % 31 != 0 || (header_[0] & 0x0F) != Z_DEFLATED || (header_[0] >> 4) > 7)) {
      result_ = Z_DATA_ERROR;
      return false;
    }
  }
  if (headerHave_ < 2) return false;
  if (!(header_[1] & 0x20)) return true;
  // A preset dictionary is never supplied: zlib asks for it once its id is read.
  while (headerHave_ < 6 && AvailIn > 0) {
    header_[headerHave_++] = *NextIn++;
    --AvailIn;
  }
  if (headerHave_ == 6) result_ = Z_NEED_DICT;
  return false;
}

bool TInflater::HandOutBeforeFault() {
  inflate_state& s = *state_;
  const auto n = static_cast<uint32_t>(std::min<int64_t>(AvailOut, s.tmp_out_valid - s.tmp_out_processed));
  if (n > 0) {
    std::memcpy(NextOut, s.tmp_out_buffer + s.tmp_out_processed, n);
    s.tmp_out_processed += static_cast<int32_t>(n);
    NextOut += n;
    AvailOut -= n;
  }
  return s.tmp_out_processed < s.tmp_out_valid;
}

bool TInflater::HoldsOutput() const {
  return result_ == Z_OK && (fault_ != 0 || state_->tmp_out_processed < state_->tmp_out_valid);
}

int TInflater::Inflate() {
  if (result_ != Z_OK) return result_;
  if (fault_ != 0) return HandOutBeforeFault() ? Z_OK : (result_ = Z_DATA_ERROR);
  const uint32_t inBefore = AvailIn;
  const uint32_t outBefore = AvailOut;
  if (headerHave_ < 2 || (header_[1] & 0x20)) {
    if (!ReadHeader()) {
      if (result_ != Z_OK) return result_;
      return AvailIn != inBefore ? Z_OK : Z_BUF_ERROR;
    }
  }
  inflate_state& s = *state_;
  s.next_in = const_cast<uint8_t*>(NextIn);
  s.avail_in = AvailIn;
  s.next_out = NextOut;
  s.avail_out = AvailOut;
  int r;
  for (;;) {
    const uint32_t room = s.avail_out;
    r = isal_inflate(&s);
    // With its input used up ISA-L may still hold decoded bytes, which zlib
    // would have handed out in this call.
    if (r < 0 || s.block_state == ISAL_BLOCK_FINISH || s.avail_in > 0 || s.avail_out == 0 || s.avail_out == room)
      break;
  }
  if (kUpperHalvesToClear) ClearUpperVectorHalves();
  NextIn = s.next_in;
  AvailIn = s.avail_in;
  NextOut = s.next_out;
  AvailOut = s.avail_out;
  if (r < 0) {
    // ISA-L stops where it finds the fault, which may lie past the bytes
    // asked for; zlib reports it only on reaching it. What lies in between
    // is handed out first. A match reaching back before the stream's start
    // is the exception: ISA-L has already written the match's length of its
    // own bytes for it, so it is reported at once.
    if (r == ISAL_INVALID_LOOKBACK) return result_ = Z_DATA_ERROR;
    fault_ = r;
    return Inflate();
  }
  if (s.block_state == ISAL_BLOCK_FINISH) {
    // ISA-L reads ahead in whole words; the bytes past the trailer are still counted.
    bytesAfterEnd_ = s.avail_in + static_cast<uint32_t>(s.read_in_length / 8) + static_cast<uint32_t>(s.tmp_in_size);
    return result_ = Z_STREAM_END;
  }
  return AvailIn != inBefore || AvailOut != outBefore ? Z_OK : Z_BUF_ERROR;
}

}  // namespace png
