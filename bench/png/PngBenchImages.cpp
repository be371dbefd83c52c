/*
 * Builds synthetic test pictures and wraps libpng to write and read them in memory. The generators
 * fill a TRawImage's Pixels row by row from fixed formulas plus a fixed-seed linear congruential
 * noise, so every run produces the same bytes. LibpngEncode and LibpngDecodeInto route libpng's
 * input and output through callbacks: writes append to a vector, and reads pull from a cursor over
 * the caller's bytes. libpng errors print and abort, so a call that returns has succeeded.
 */
#include "bench/png/PngBenchImages.h"

#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace pngbench {

namespace {

uint8_t Clamp8(double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// The benchmark has no way to recover from a libpng failure: stop loudly.
[[noreturn]] void OnLibpngError(png_structp, png_const_charp message) {
  std::fprintf(stderr, "libpng: %s\n", message);
  // libpng expects its error callback not to return, and aborting meets that.
  std::abort();
}

void OnLibpngWarning(png_structp, png_const_charp) {}

// The I/O pointer is the vector passed to png_set_write_fn; each write appends to it.
void AppendBytes(png_structp p, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
  out->insert(out->end(), data, data + size);
}

void FlushNothing(png_structp) {}

struct TReadCursor {
  const uint8_t* Data;
  size_t Left;
};

void ReadBytes(png_structp p, png_bytep data, png_size_t size) {
  auto* cursor = static_cast<TReadCursor*>(png_get_io_ptr(p));
  // png_error goes to OnLibpngError and aborts, so a truncated file never reads past the caller's
  // bytes.
  if (size > cursor->Left) png_error(p, "read past the end");
  std::memcpy(data, cursor->Data, size);
  cursor->Data += size;
  cursor->Left -= size;
}

}  // namespace

TRawImage MakeScreenshot(uint32_t width, uint32_t height) {
  TRawImage image{width, height, 3, 8, {}, {}};
  image.Pixels.resize(image.RowBytes() * height);
  // A fixed seed makes the photo tile's noise the same on every run.
  uint32_t noise = 777;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = &image.Pixels[y * image.RowBytes()];
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t rgb[3] = {236, 233, 216};                                   // window face
      // The top 24 rows are a caption whose blue ramps from 106 to 205 across the width, since x *
      // 100 / width runs from 0 to 99.
      if (y < 24) rgb[0] = 10, rgb[1] = 36, rgb[2] = static_cast<uint8_t>(106 + x * 100 / width);  // caption
      else if (x < 220) rgb[0] = rgb[1] = rgb[2] = 255;                   // list
      // Frame lines every 200 columns and 150 rows override the panels, and the strokes below may
      // paint over them.
      if (x % 200 == 0 || y % 150 == 0) rgb[0] = rgb[1] = rgb[2] = 128;   // frames
      // Text-like strokes on the list and the panels.
      if (y > 30 && (y % 16) < 10 && ((x * 7 + y * 3) % 23) < 3 && (x % 200) > 10) rgb[0] = rgb[1] = rgb[2] = 0;
      // The 400 x 400 tile replaces whatever the rules above chose; noise >> 29 adds 0..7 to each
      // sample.
      if (x >= 700 && x < 1100 && y >= 200 && y < 600) {                  // a watch photo
        for (int c = 0; c < 3; ++c) {
          noise = noise * 1664525u + 1013904223u;
          rgb[c] = Clamp8(120 + 80 * std::sin(x * 0.02 + c) * std::cos(y * 0.015) + int(noise >> 29));
        }
      }
      std::memcpy(row + 3 * x, rgb, 3);
    }
  }
  return image;
}

TRawImage MakePhoto(uint32_t width, uint32_t height, int channels, int bitDepth) {
  TRawImage image{width, height, channels, bitDepth, {}, {}};
  image.Pixels.resize(image.RowBytes() * height);
  // One byte a sample at 8 bits and two at 16.
  const int bytes = bitDepth / 8;
  uint32_t noise = 12345;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = &image.Pixels[y * image.RowBytes()];
    const double v = y / double(height);
    for (uint32_t x = 0; x < width; ++x) {
      const double u = x / double(width);
      const double light = 0.5 + 0.3 * std::sin(6.0 * u + 2.0 * v) * std::cos(4.0 * v - u);
      const double texture = 12.0 * std::sin(x * 0.21) * std::sin(y * 0.17);
      uint8_t* p = row + size_t{x} * channels * bytes;
      for (int c = 0; c < channels; ++c) {
        noise = noise * 1664525u + 1013904223u;
        double value;
        // Alpha is a smooth gradient between 0.2 and 1.0 of 255, about 51 to 255; the colour
        // channels get light, a per-channel tint, texture and noise.
        if (c == 3) value = 255.0 * (0.6 + 0.4 * std::sin(3.0 * u - 2.0 * v));
        else value = 255.0 * light + 40.0 * std::sin(3.0 * u + c * 1.7 + v) + texture + (int(noise >> 28) - 8);
        p[c * bytes] = Clamp8(value);
        // At 16 bits the clamped value is the high byte (big-endian) and the noise's middle bits
        // fill the low byte.
        if (bytes == 2) p[c * bytes + 1] = static_cast<uint8_t>(noise >> 20);
      }
    }
  }
  return image;
}

TRawImage MakePalettePhoto(uint32_t width, uint32_t height) {
  const TRawImage photo = MakePhoto(width, height, 3, 8);
  TRawImage image{width, height, 1, 8, {}, {}};
  for (int i = 0; i < 256; ++i) {
    // Index bits 7..5 give red in 8 steps, bits 4..2 green in 8 steps and bits 1..0 blue in 4
    // steps; index 204 maps to (218, 109, 0).
    image.Palette.push_back(static_cast<uint8_t>((i >> 5) * 255 / 7));
    image.Palette.push_back(static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7));
    image.Palette.push_back(static_cast<uint8_t>((i & 3) * 255 / 3));
  }
  image.Pixels.resize(size_t{width} * height);
  for (size_t i = 0; i < image.Pixels.size(); ++i) {
    const uint8_t* p = &photo.Pixels[3 * i];
    // Keeps the top 3 bits of red and green and the top 2 of blue: (200, 100, 50) gives 6 << 5 | 3
    // << 2 | 0 = 204.
    image.Pixels[i] = static_cast<uint8_t>((p[0] >> 5) << 5 | (p[1] >> 5) << 2 | p[2] >> 6);
  }
  return image;
}

std::vector<uint8_t> LibpngEncode(const TRawImage& image, const TLibpngWriteSettings& settings,
                                  std::vector<uint8_t> out) {
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnLibpngError, OnLibpngWarning);
  png_infop info = png_create_info_struct(p);
  png_set_write_fn(p, &out, AppendBytes, FlushNothing);
  // A setting of -1 leaves libpng's own default in place.
  if (settings.CompressionLevel >= 0) png_set_compression_level(p, settings.CompressionLevel);
  if (settings.Filters >= 0) png_set_filter(p, PNG_FILTER_TYPE_BASE, settings.Filters);
  // One channel means palette and four mean RGBA; any other count is written as RGB.
  const int colorType = image.Channels == 1 ? PNG_COLOR_TYPE_PALETTE
                        : image.Channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA
                                              : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(p, info, image.Width, image.Height, image.BitDepth, colorType,
               settings.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  if (!image.Palette.empty()) {
    // Three palette bytes make one entry; the palette is set only when the image has one.
    std::vector<png_color> palette(image.Palette.size() / 3);
    for (size_t i = 0; i < palette.size(); ++i)
      palette[i] = png_color{image.Palette[3 * i], image.Palette[3 * i + 1], image.Palette[3 * i + 2]};
    png_set_PLTE(p, info, palette.data(), static_cast<int>(palette.size()));
  }
  png_write_info(p, info);
  std::vector<png_bytep> rows(image.Height);
  for (uint32_t y = 0; y < image.Height; ++y)
    rows[y] = const_cast<png_bytep>(&image.Pixels[y * image.RowBytes()]);
  png_write_image(p, rows.data());
  png_write_end(p, nullptr);
  png_destroy_write_struct(&p, &info);
  return out;
}

TRawImage LibpngDecodeInto(const uint8_t* file, size_t size, const std::function<uint8_t*(size_t)>& allocate) {
  TReadCursor cursor{file, size};
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnLibpngError, OnLibpngWarning);
  png_infop info = png_create_info_struct(p);
  png_set_read_fn(p, &cursor, ReadBytes);
  png_read_info(p, info);
  // With interlace handling turned on, png_read_image runs every Adam7 pass, so an interlaced file
  // still fills whole rows.
  png_set_interlace_handling(p);
  // Updating the info makes the row bytes and channel count below reflect the reading settings.
  png_read_update_info(p, info);
  TRawImage image;
  image.Width = png_get_image_width(p, info);
  image.Height = png_get_image_height(p, info);
  image.BitDepth = png_get_bit_depth(p, info);
  image.Channels = png_get_channels(p, info);
  const size_t rowBytes = png_get_rowbytes(p, info);
  // The callback is asked for exactly row bytes times height and owns what it returns; the
  // returned image leaves Pixels empty.
  uint8_t* pixels = allocate(rowBytes * image.Height);
  std::vector<png_bytep> rows(image.Height);
  for (uint32_t y = 0; y < image.Height; ++y) rows[y] = pixels + y * rowBytes;
  png_read_image(p, rows.data());
  png_read_end(p, nullptr);
  png_destroy_read_struct(&p, &info, nullptr);
  return image;
}

TRawImage LibpngDecode(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> pixels;
  TRawImage image = LibpngDecodeInto(file.data(), file.size(), [&](size_t size) {
    pixels.resize(size);
    return pixels.data();
  });
  // The buffer the callback filled becomes the image's Pixels.
  image.Pixels = std::move(pixels);
  return image;
}

}  // namespace pngbench
