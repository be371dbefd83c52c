#pragma once
// Sub, average and Paeth undone for pixels of 3, 4, 6 and 8 bytes (8-bit RGB
// and RGBA, 16-bit RGB and RGBA) one whole pixel per step in a vector
// register: the left-neighbour dependency runs from pixel to pixel, not byte
// to byte (for 8-bit rows 0.2-0.3 of the plain loops' time for sub, 0.6
// for average, half for Paeth, measured once inflating had got faster). Same
// contract as the plain loops: `row` and `previous` hold `size` bytes, the
// first pixel is already undone, and nothing outside the rows is touched.
#include <cstddef>
#include <cstdint>

namespace png {

// False where the build has no vector form; the caller then runs its own.
bool UnfilterSubWide(uint8_t* row, size_t size, size_t pixelBytes);
bool UnfilterAverageWide(uint8_t* row, const uint8_t* previous, size_t size, size_t pixelBytes);
bool UnfilterPaethWide(uint8_t* row, const uint8_t* previous, size_t size, size_t pixelBytes);

}  // namespace png
