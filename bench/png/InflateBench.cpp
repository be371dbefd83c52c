// How much of a whole-image decode is inflating: the IDAT data of
// libpng-written files inflated in one go by zlib (as one buffer, the
// fastest zlib can do) and by libdeflate's zlib decompressor, and by the
// codec's inflater (ISA-L) as the reader calls it, in bands of 256 KiB,
// into the same preallocated buffer. The results are compared with zlib's
// before timing.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "bench/png/PngBenchImages.h"
#include "png/Inflater.h"
#include "png/PngBytes.h"

namespace {

// Holds one file's IDAT payload and the exact size of its inflated output.
struct TInflateCase {
  std::vector<uint8_t> Idat;  // the zlib stream, chunks joined
  size_t RawSize = 0;
};

TInflateCase MakeCase(const pngbench::TRawImage& raw) {
  const std::vector<uint8_t> file = pngbench::LibpngEncode(raw, {});
  TInflateCase c;
  // Chunks start after the 8-byte signature; each chunk is a 4-byte length, a 4-byte type, its
  // data and a 4-byte CRC, hence the step of 12 plus length. The walk stops once fewer than 12
  // bytes remain.
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = png::ReadBE32(&file[at]);
    if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
      c.Idat.insert(c.Idat.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                    file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    at += 12 + length;
  }
  // Every row is preceded by its filter-type byte, hence the +1: RGB8 at 4000 x 3000 gives (12000
  // + 1) x 3000 = 36,003,000 bytes.
  c.RawSize = (raw.RowBytes() + 1) * raw.Height;
  return c;
}

// Each case is built on its first call, which comes before any timing loop, so encoding is never
// timed.
const TInflateCase& Rgb8() {
  static const TInflateCase c = MakeCase(pngbench::MakePhoto(4000, 3000, 3, 8));
  return c;
}
const TInflateCase& Rgba8_2048() {
  static const TInflateCase c = MakeCase(pngbench::MakePhoto(2048, 2048, 4, 8));
  return c;
}

bool Zlib(const TInflateCase& c, std::vector<uint8_t>& out) {
  z_stream zs{};
  inflateInit(&zs);
  zs.next_in = const_cast<Bytef*>(c.Idat.data());
  zs.avail_in = static_cast<uInt>(c.Idat.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  // With all input and the whole output given at once, one Z_FINISH call inflates everything;
  // success requires reaching the stream's end.
  const int r = inflate(&zs, Z_FINISH);
  inflateEnd(&zs);
  return r == Z_STREAM_END;
}

bool Deflate(libdeflate_decompressor* d, const TInflateCase& c, std::vector<uint8_t>& out) {
  size_t written = 0;
  // The written count must also fill the buffer, so a stream that ends short counts as a failure.
  return libdeflate_zlib_decompress(d, c.Idat.data(), c.Idat.size(), out.data(), out.size(), &written) ==
             LIBDEFLATE_SUCCESS &&
         written == out.size();
}

bool Inflater(const TInflateCase& c, std::vector<uint8_t>& out) {
  png::TInflater inflater;
  inflater.NextIn = c.Idat.data();
  inflater.AvailIn = static_cast<uint32_t>(c.Idat.size());
  int r = Z_OK;
  // Output goes in bands of 256 KiB, the last one shorter; the loop stops at the first result
  // other than Z_OK.
  for (size_t at = 0; at < out.size() && r == Z_OK; at += 256 * 1024) {
    inflater.NextOut = out.data() + at;
    inflater.AvailOut = static_cast<uint32_t>(std::min<size_t>(256 * 1024, out.size() - at));
    r = inflater.Inflate();
  }
  // Success needs the stream's end and the final band completely filled.
  return r == Z_STREAM_END && inflater.AvailOut == 0;
}

void BenchZlib(benchmark::State& state, const TInflateCase& (*source)()) {
  const TInflateCase& c = source();
  std::vector<uint8_t> out(c.RawSize);
  for (auto _ : state) benchmark::DoNotOptimize(Zlib(c, out));
}

void BenchLibdeflate(benchmark::State& state, const TInflateCase& (*source)()) {
  const TInflateCase& c = source();
  std::vector<uint8_t> out(c.RawSize), reference(c.RawSize);
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  // zlib's output is the reference; any failure or mismatch skips the benchmark before a single
  // timed run.
  if (!Zlib(c, reference) || !Deflate(d, c, out) || out != reference) state.SkipWithError("results differ");
  for (auto _ : state) benchmark::DoNotOptimize(Deflate(d, c, out));
  libdeflate_free_decompressor(d);
}

void BenchInflater(benchmark::State& state, const TInflateCase& (*source)()) {
  const TInflateCase& c = source();
  std::vector<uint8_t> out(c.RawSize), reference(c.RawSize);
  // The same check as for libdeflate, against our inflater's banded output.
  if (!Zlib(c, reference) || !Inflater(c, out) || out != reference) state.SkipWithError("results differ");
  for (auto _ : state) benchmark::DoNotOptimize(Inflater(c, out));
}

BENCHMARK_CAPTURE(BenchZlib, Rgb8_4000x3000, Rgb8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BenchLibdeflate, Rgb8_4000x3000, Rgb8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BenchInflater, Rgb8_4000x3000, Rgb8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BenchZlib, Rgba8_2048, Rgba8_2048)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BenchLibdeflate, Rgba8_2048, Rgba8_2048)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BenchInflater, Rgba8_2048, Rgba8_2048)->Unit(benchmark::kMillisecond);

}  // namespace
