#include "png/PngCrc.h"

#include <libdeflate.h>

namespace png {

// libdeflate's crc32 computes this very CRC (reflected 0xEDB88320, finished
// values in and out) with carry-less multiplication where the processor has
// it: several times faster than zlib's, which matters for the IDAT data,
// every byte of which is checked.
uint32_t UpdateCrc(uint32_t crc, const void* data, size_t size) {
  // A null buffer asks libdeflate for the initial value, so empty data
  // (an IEND chunk's) must not reach it.
  if (size == 0) return crc;
  return ~libdeflate_crc32(~crc, data, size);
}

uint32_t ChunkCrc(const char type[4], const void* data, size_t size) {
  return ~UpdateCrc(UpdateCrc(kCrcStart, type, 4), data, size);
}

}  // namespace png
