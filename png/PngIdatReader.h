#pragma once
// Decodes a run of IDAT chunks: the compressed data is inflated (TInflater:
// ISA-L with zlib's rules) in reads of at most 65,535 bytes into a band of
// rows of about 256 KiB, each row unfiltered against the one above it and
// stored, with the running CRC of each chunk checked as the next one is
// reached; only the bitmap is as large as the image. Data that ends early is
// not an error: the rows not decoded stay as they are (zero).
#include <cstdint>
#include <memory>

#include "classlib/core/Stream.h"
#include "png/Inflater.h"
#include "png/PngImageView.h"

namespace png {

class TPngIdatReader {
 public:
  // The stream stands at the data of the first IDAT chunk, of `size` bytes.
  TPngIdatReader(classlib::TStream& stream, uint32_t size);
  ~TPngIdatReader();
  TPngIdatReader(const TPngIdatReader&) = delete;
  TPngIdatReader& operator=(const TPngIdatReader&) = delete;

  // Decodes the image (interlace 0: plain rows, 1: Adam7) and reads the CRC
  // of the last chunk of the run, after the data the rows did not need.
  // Raises EPngInvalidCRC, EPNGMissingMultipleIDAT, EPNGZLIBError or
  // EPngUnexpectedEnd.
  void Decode(const TPngImageView& image, uint8_t interlaceMethod, const uint8_t gamma[256]);

 private:
  // Inflates up to `count` bytes; fewer when the compressed data ends.
  size_t Read(uint8_t* out, size_t count);
  // Hands the inflater the next piece of the run; false when the data ends.
  bool ReadInput();
  // Moves to the next IDAT chunk of the run after checking this one's CRC.
  void NextChunk();
  void FinishChunk();

  classlib::TStream& stream_;
  TInflater inflater_;
  bool streamEnded_ = false;
  // Filled by each read before it is used, so never cleared.
  std::unique_ptr<uint8_t[]> input_;
  uint32_t crc_;
  int64_t dataEnd_;
};

}  // namespace png
