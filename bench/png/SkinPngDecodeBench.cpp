// The skinning library's PNG reader against libpng set up for the same
// output, side by side in one run: rows top-down into a bitmap buffer with
// DIB row padding, colour as blue-green-red(-alpha) (png_set_bgr), 16-bit
// samples narrowed to 8 (png_set_strip_16), palette images as indexes,
// Adam7 passes combined by libpng. Each decode allocates its own bitmap on
// both sides. Before timing, the two outputs are compared (8-bit cases
// byte for byte). The heap_peak counter is our decoder's peak heap over the
// bitmap it produces: two rows, the largest chunk and the inflate state.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "bench/png/PngBenchImages.h"
#include "bench/support/CountingAllocator.h"
#include "classlib/core/Stream.h"
#include "png/PngBytes.h"
#include "png/PngCrc.h"
#include "skin/core/SkinPngMemoryTarget.h"

namespace {

using pngbench::TRawImage;

// One benchmark case: the PNG file both decoders read, its size, and OutBits, the bits per pixel
// of the bitmap, which sets the row stride and how many bytes per row are compared.
struct TCase {
  std::vector<uint8_t> File;
  uint32_t Width = 0, Height = 0;
  int OutBits = 32;  // bits per pixel of the bitmap both sides produce
};

// Large flat panels of four colours, opaque.
TRawImage MakeFlat(uint32_t size) {
  // Width and height are both size, with 4 channels of 8 bits; Pixels is sized from RowBytes, so
  // it holds size rows.
  TRawImage raw{size, size, 4, 8, {}, {}};
  raw.Pixels.resize(raw.RowBytes() * size);
  static const uint8_t colours[4][4] = {{240, 240, 240, 255}, {30, 60, 90, 255}, {200, 40, 40, 255}, {0, 0, 0, 255}};
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x)
      std::memcpy(&raw.Pixels[(size_t{y} * size + x) * 4], colours[((x / 97) + (y / 61)) % 4], 4);
  return raw;
}

TCase Encoded(const TRawImage& raw, bool interlaced) {
  pngbench::TLibpngWriteSettings settings;
  settings.Interlaced = interlaced;
  // Apart from interlacing, libpng's own write defaults are used. Files with 16-bit samples come
  // out as 24 bits per pixel because both sides narrow them to 8 bits, so an RGBA8 file gives 32
  // and an RGB16 file gives 24.
  return {pngbench::LibpngEncode(raw, settings), raw.Width, raw.Height, raw.BitDepth == 16 ? 24 : raw.Channels * 8};
}

// Writes a chunk as a big-endian length, the four type bytes, the data, and a CRC that
// png::ChunkCrc computes over the type and data.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  uint8_t head[8];
  png::WriteBE32(head, static_cast<uint32_t>(data.size()));
  std::memcpy(head + 4, type, 4);
  out.insert(out.end(), head, head + 8);
  out.insert(out.end(), data.begin(), data.end());
  uint8_t crc[4];
  png::WriteBE32(crc, png::ChunkCrc(type, data.data(), data.size()));
  out.insert(out.end(), crc, crc + 4);
}

// An 8-bit palette image of smooth index bands, rows filtered Up.
TCase Palette8(uint32_t size) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr(13, 0);
  png::WriteBE32(ihdr.data(), size);
  png::WriteBE32(ihdr.data() + 4, size);
  ihdr[8] = 8;
  // Bit depth 8 with colour type 3, a palette. The last three bytes stay zero, so there is no
  // interlacing.
  ihdr[9] = 3;
  PutChunk(out, "IHDR", ihdr);
  std::vector<uint8_t> plte;
  // The palette has 256 three-byte entries. i * 7 wraps when it is narrowed to uint8_t.
  for (int i = 0; i < 256; ++i) plte.insert(plte.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
  PutChunk(out, "PLTE", plte);
  std::vector<uint8_t> raw;
  std::vector<uint8_t> previous(size, 0), row(size);
  for (uint32_t y = 0; y < size; ++y) {
    // The index rises every 5 columns and every 3 rows, and x * y >> 12 adds a slow curve. For
    // example, x = 10, y = 6 gives 2 + 2 + 0 = 4.
    for (uint32_t x = 0; x < size; ++x) row[x] = static_cast<uint8_t>((x / 5 + y / 3 + (x * y >> 12)) & 0xFF);
    // Filter type 2 is Up. Each byte stores its difference from the byte above, modulo 256. The
    // first row is compared against the zeroed previous row, so it is stored as it is.
    raw.push_back(2);
    for (uint32_t x = 0; x < size; ++x) raw.push_back(static_cast<uint8_t>(row[x] - previous[x]));
    previous = row;
  }
  // compressBound gives the worst-case size. compress2 shrinks packedSize to the bytes it actually
  // wrote, and the resize keeps only those.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  // With palette files both sides keep the indexes, one byte per pixel.
  return {out, size, size, 8};
}

// These are function-local statics, so each file is built once, on first use, and BenchOurs and
// BenchLibpng share it.
const TCase& PhotoRgba2048() { static const TCase c = Encoded(pngbench::MakePhoto(2048, 2048, 4, 8), false); return c; }
const TCase& FlatRgba2048() { static const TCase c = Encoded(MakeFlat(2048), false); return c; }
const TCase& FlatRgba256() { static const TCase c = Encoded(MakeFlat(256), false); return c; }
const TCase& Adam7Rgba1024() { static const TCase c = Encoded(pngbench::MakePhoto(1024, 1024, 4, 8), true); return c; }
const TCase& Palette1024() { static const TCase c = Palette8(1024); return c; }
// The sizes of the main window's image lists (menu icons, document glyphs).
const TCase& IconRgba16() { static const TCase c = Encoded(pngbench::MakePhoto(16, 16, 4, 8), false); return c; }
const TCase& IconRgba24() { static const TCase c = Encoded(pngbench::MakePhoto(24, 24, 4, 8), false); return c; }
const TCase& PhotoRgb16() { static const TCase c = Encoded(pngbench::MakePhoto(1024, 768, 3, 16), false); return c; }

// This is the DIB stride, where each row is padded to a multiple of 4 bytes. For example, 1023
// pixels at 24 bits is 24552 bits, which rounds up to 768 words, so the stride is 3072 bytes
// rather than 3069.
size_t Stride(const TCase& c) { return (size_t{c.Width} * c.OutBits + 31) / 32 * 4; }

struct TLibpngBitmap {
  std::unique_ptr<uint8_t[]> Bits;
  size_t Stride = 0;
};

// Read cursor for the libpng callback: each read copies from File at At and then advances At.
struct TReadState {
  const std::vector<uint8_t>* File;
  size_t At;
};

TLibpngBitmap LibpngDecodeToBitmap(const TCase& c) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  TReadState state{&c.File, 0};
  TLibpngBitmap out;
  // When libpng reports an error it longjmps back here, and the function returns an empty bitmap
  // with Bits null.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_set_read_fn(png, &state, [](png_structp p, png_bytep data, png_size_t length) {
    auto* s = static_cast<TReadState*>(png_get_io_ptr(p));
    std::memcpy(data, s->File->data() + s->At, length);
    s->At += length;
  });
  png_read_info(png, info);
  const int colorType = png_get_color_type(png, info);
  // Only RGB and RGBA samples are swapped to BGR order. Palette data is not expanded, so it stays
  // as one index per pixel.
  if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA) png_set_bgr(png);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  // Without this call, png_read_image would not combine the Adam7 passes into full rows. It has to
  // come before png_read_update_info.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const uint32_t height = png_get_image_height(png, info);
  // The stride comes from the case and not from libpng's row size, so OutBits must match what the
  // transformations set above produce.
  out.Stride = Stride(c);
  out.Bits.reset(new uint8_t[out.Stride * height]);
  std::vector<png_bytep> rows(height);
  for (uint32_t y = 0; y < height; ++y) rows[y] = out.Bits.get() + out.Stride * y;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// The file is copied into a fresh stream and rewound to its start so the decoder reads from byte
// 0. A new colour manager and decoder are created on every call, so every timed decode includes
// setting them up.
void DecodeOurs(const TCase& c, skin::TPngMemoryTarget& image) {
  classlib::TMemoryStream stream;
  stream.WriteBuffer(c.File.data(), static_cast<int64_t>(c.File.size()));
  stream.SetPosition(0);
  skin::TColorManager colors;
  skin::TSkinPngDecoder decoder(colors);
  decoder.LoadFromStream(stream, image);
}

void BenchOurs(benchmark::State& state, const TCase& (*source)()) {
  const TCase& c = source();
  {
    skin::TPngMemoryTarget image;
    DecodeOurs(c, image);
    const TLibpngBitmap reference = LibpngDecodeToBitmap(c);
    // The pad bytes at the end of each row are left out of the comparison.
    const size_t rowBytes = (size_t{c.Width} * c.OutBits + 7) / 8;
    for (uint32_t y = 0; y < c.Height; ++y) {
      const uint8_t* a = image.Row(y);
      const uint8_t* b = reference.Bits.get() + reference.Stride * y;
      for (size_t i = 0; i < rowBytes; ++i)
        // libpng narrows 16 bits by the high byte, we by v x 255 div 65535.
        if (a[i] != b[i] && !(c.OutBits == 24 && c.File[24] == 16 && a[i] + 1 == b[i])) {
          state.SkipWithError("our pixels differ from libpng's");
          return;
        }
    }
    // image and reference are still alive at this point, so they count in before. The peak minus
    // before minus the new bitmap leaves only the decoder's working memory.
    bench_support::ResetHeapPeak();
    const size_t before = bench_support::HeapInUse();
    skin::TPngMemoryTarget measured;
    DecodeOurs(c, measured);
    const size_t bitmap = measured.Stride() * measured.Height();
    state.counters["heap_over_bitmap"] = static_cast<double>(bench_support::HeapPeak() - before - bitmap);
  }
  for (auto _ : state) {
    // A new target is created on each iteration, so the timing includes allocating the bitmap,
    // just as LibpngDecodeToBitmap does on the libpng side.
    skin::TPngMemoryTarget image;
    DecodeOurs(c, image);
    benchmark::DoNotOptimize(image.Row(0));
  }
  state.counters["file_bytes"] = static_cast<double>(c.File.size());
}

// There is no check here: the outputs are compared only in BenchOurs.
void BenchLibpng(benchmark::State& state, const TCase& (*source)()) {
  const TCase& c = source();
  for (auto _ : state) {
    TLibpngBitmap image = LibpngDecodeToBitmap(c);
    benchmark::DoNotOptimize(image.Bits.get());
  }
  state.counters["file_bytes"] = static_cast<double>(c.File.size());
}

// Registers both decoders under the same case name, so their results sit side by side.
#define SKIN_PNG_CASE(name, source)                                                   \
  BENCHMARK_CAPTURE(BenchOurs, name, source)->Unit(benchmark::kMillisecond);          \
  BENCHMARK_CAPTURE(BenchLibpng, name, source)->Unit(benchmark::kMillisecond)

SKIN_PNG_CASE(PhotoRgba8_2048, PhotoRgba2048);
SKIN_PNG_CASE(FlatRgba8_2048, FlatRgba2048);
SKIN_PNG_CASE(FlatRgba8_256, FlatRgba256);
SKIN_PNG_CASE(Adam7PhotoRgba8_1024, Adam7Rgba1024);
SKIN_PNG_CASE(Palette8_1024, Palette1024);
SKIN_PNG_CASE(PhotoRgb16_1024x768, PhotoRgb16);
SKIN_PNG_CASE(IconRgba8_16, IconRgba16);
SKIN_PNG_CASE(IconRgba8_24, IconRgba24);

}  // namespace
