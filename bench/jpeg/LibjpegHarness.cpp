/*
 * Decodes a JPEG held in memory with libjpeg's own API into BGR rows, each padded to a multiple of
 * 4 bytes. WithDecompressor sets up a decompressor over the file's bytes, reads the header, asks
 * for BGR output and starts the decode. It then hands the decoder and the row stride to a
 * callback, and afterwards finishes and destroys the decoder. ReadRows fills the rows in batches
 * of up to 16 scanlines. The two public functions differ only in where the pixel buffer comes
 * from.
 */
#include "bench/jpeg/LibjpegHarness.h"

#include <cstdio>  // before jpeglib.h, which uses FILE

#include <jpeglib.h>

#include <algorithm>

namespace jpegbench {

namespace {

// Reads the header; `decode(info, stride)` then starts and ends the decode.
template <class Decode>
void WithDecompressor(const std::vector<std::uint8_t>& file, Decode decode) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  // The stride rounds 3 bytes a pixel up to a multiple of 4: width 4001 gives 12003, plus 3 is
  // 12006, masked down to 12004.
  decode(info, (std::size_t{info.output_width} * 3 + 3) & ~std::size_t{3});
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

void ReadRows(jpeg_decompress_struct& info, std::uint8_t* pixels, std::size_t stride) {
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[16];
    // A batch holds at most 16 rows, and the last one takes what is left: 3000 rows give 187 full
    // batches and one of 8. Because the count is recomputed from output_scanline each time, a call
    // that returns fewer rows is resumed on the next pass.
    const JDIMENSION count = std::min<JDIMENSION>(16, info.output_height - info.output_scanline);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels + (info.output_scanline + i) * stride;
    jpeg_read_scanlines(&info, rows, count);
  }
}

}  // namespace

std::unique_ptr<std::uint8_t[], TFree> DecodeWithLibjpeg(const std::vector<std::uint8_t>& file) {
  std::unique_ptr<std::uint8_t[], TFree> pixels;
  WithDecompressor(file, [&](jpeg_decompress_struct& info, std::size_t stride) {
    // The buffer holds stride times height bytes, from malloc and not cleared; every byte of each
    // row, padding included, is left to the decode.
    pixels.reset(static_cast<std::uint8_t*>(std::malloc(stride * info.output_height)));
    ReadRows(info, pixels.get(), stride);
  });
  return pixels;
}

void DecodeWithLibjpegInto(const std::vector<std::uint8_t>& file, std::uint8_t* pixels) {
  WithDecompressor(file, [&](jpeg_decompress_struct& info, std::size_t stride) { ReadRows(info, pixels, stride); });
}

}  // namespace jpegbench
