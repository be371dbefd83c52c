#pragma once
// Decodes a run of IDAT chunks. The usual small file (every chunk of the run
// whole with a good CRC, a zlib stream that holds exactly the image's rows,
// at most 4 MiB of rows and of compressed data) is read in one go into one
// buffer sized by the chunk headers and inflated whole. Anything else, and
// every larger image, is read the streaming way, whose rules decide every
// byte and every error: the compressed data is inflated in reads of at most
// 65,535 bytes into a band of rows of about 256 KiB, each row unfiltered
// against the one above it and stored, with the running CRC of each chunk
// checked as the next one is reached. Data that ends early is not an error:
// the rows not decoded stay as they are (zero). Both ways inflate through
// TInflater (ISA-L with zlib's rules).
#include <cstdint>
#include <vector>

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
  // The whole-run path; false, with the stream back at the run's start and
  // the image untouched, when the streaming path could come out otherwise.
  bool DecodeWhole(const TPngImageView& image, uint8_t interlaceMethod, const uint8_t gamma[256]);
  // Sums the data lengths of the run's chunks; false when a chunk is cut
  // short. Leaves the stream where it was.
  bool SumRunLength(uint64_t& total);
  // Reads the data of the run's chunks into `data` (SumRunLength bytes),
  // checking each CRC; false when one is wrong. Leaves the stream after the
  // run's last CRC.
  bool ReadWholeRun(uint8_t* data);
  void DecodeStreaming(const TPngImageView& image, uint8_t interlaceMethod, const uint8_t gamma[256]);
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
  std::vector<uint8_t> input_;
  uint32_t crc_;
  int64_t dataEnd_;
};

}  // namespace png
