#pragma once
// Inflates a zlib stream through ISA-L's streaming inflater (more than
// twice zlib's speed) with zlib's own rules, so that a caller written for
// zlib's inflate sees the same results: the header checked as zlib checks
// it (its check value, method 8, a window of at most 32 KiB, a preset
// dictionary asked for), the Adler-32 trailer checked, every byte before a
// fault handed out before the fault is reported, and zlib's result codes.
// ISA-L reads ahead of the output asked for; what it finds there is kept
// back until zlib would have reached it.
#include <zlib.h>  // the result codes

#include <cstdint>
#include <memory>

struct inflate_state;

namespace png {

class TInflater {
 public:
  TInflater();
  ~TInflater();
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  // Starts a new stream (the buffers are left as they are).
  void Reset();

  // As zlib's inflate with no flush: consumes from NextIn/AvailIn, writes
  // to NextOut/AvailOut and returns Z_OK, Z_STREAM_END, Z_NEED_DICT,
  // Z_BUF_ERROR (no progress possible) or Z_DATA_ERROR; a fault stays.
  int Inflate();

  // Once Z_STREAM_END was returned: how many of the bytes handed in lie
  // after the stream's trailer (counted back from the end of the input),
  // AvailIn among them.
  uint32_t BytesAfterEnd() const { return bytesAfterEnd_; }

  // ISA-L decodes ahead of the output asked for and may take in all the
  // input for it: true while bytes it decoded (or a fault after them) wait
  // for room, so that a call gives them without new input. zlib's inflater
  // would still count that input as unused.
  bool HoldsOutput() const;

  const uint8_t* NextIn = nullptr;
  uint32_t AvailIn = 0;
  uint8_t* NextOut = nullptr;
  uint32_t AvailOut = 0;

 private:
  // The two header bytes and a dictionary id as zlib reads them; false
  // until the header is complete or when it fails (result_ tells).
  bool ReadHeader();
  // After a fault: hands out what ISA-L decoded before it; true while more is left.
  bool HandOutBeforeFault();

  std::unique_ptr<inflate_state> state_;
  uint8_t header_[6] = {};
  uint32_t headerHave_ = 0;
  int fault_ = 0;
  uint32_t bytesAfterEnd_ = 0;  // ISA-L's result once it found a fault
  int result_;  // the sticky result: Z_OK while the stream goes on
};

}  // namespace png
