// Warm decoding, in a loop that reuses the process's memory: the six
// pictures of PngDecodePictures.h, png::DecodePng from a memory stream
// against libpng, libspng and stb_image, each reading into a whole image
// buffer of its own. Before timing, our pixels and each peer's (except
// stb_image's own layouts) are compared with the source. The cold
// side (one decode per fresh process) is png_cold_bench.
//
// Both sides allocate their image on every decode. Left alone, glibc gives
// a buffer of 32 MiB or more fresh pages from the system, or pages already
// touched when an earlier benchmark left a large free heap top: on a virtual
// machine where a fresh page costs microseconds, that swung libpng's RGB8
// time between 165 and 290 ms with the order the benchmarks ran in. So
// every buffer comes from a heap that is never given back, and the timings
// are the codecs' own. With GLIBC_TUNABLES set, its settings hold instead
// (glibc.malloc.mmap_threshold=131072 times fresh pages for both sides).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench/png/PngDecodePictures.h"
#include "classlib/core/Stream.h"
#include "png/PngMemoryDecoder.h"

namespace {

using pngbench::TRawImage;

#if defined(__GLIBC__)
const bool kHeapOnlyBuffers = [] {
  if (std::getenv("GLIBC_TUNABLES") != nullptr) return false;
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 0x7FFFFFFF);
  return true;
}();
#endif

struct TDecodeCase {
  TRawImage Raw;
  std::vector<uint8_t> File;
};

// Every picture is made once, on first use.
const TDecodeCase& Case(const std::string& name) {
  static std::map<std::string, TDecodeCase> cases;
  auto found = cases.find(name);
  if (found == cases.end()) {
    pngbench::TDecodePicture picture = pngbench::MakeDecodePicture(name);
    std::vector<uint8_t> file = pngbench::EncodeDecodePicture(picture);
    found = cases.emplace(name, TDecodeCase{std::move(picture.Raw), std::move(file)}).first;
  }
  return found->second;
}

png::TPngMemoryImage DecodeOurs(classlib::TMemoryStream& stream) {
  stream.SetPosition(0);
  return png::DecodePng(stream);
}

// Our stored layout holds each sample's high byte in the bitmap (BGR,
// bottom-up), the low byte of 16-bit samples in the side buffer and alpha
// apart.
bool SamePixels(const png::TPngMemoryImage& ours, const TRawImage& raw) {
  const png::TPngImageView& view = ours.Pixels->View();
  const int bytes = raw.BitDepth / 8;
  for (uint32_t y = 0; y < raw.Height; ++y) {
    const uint8_t* s = &raw.Pixels[y * raw.RowBytes()];
    const uint8_t* d = view.Row(y);
    const uint8_t* e = view.ExtraRow(y);
    const uint8_t* a = view.AlphaRow(y);
    if (raw.Channels == 1) {  // palette indices, one byte each
      if (std::memcmp(d, s, raw.Width) != 0) return false;
      continue;
    }
    for (uint32_t x = 0; x < raw.Width; ++x) {
      const uint8_t* p = s + size_t{x} * raw.Channels * bytes;
      for (int c = 0; c < 3; ++c) {
        if (d[3 * x + 2 - c] != p[c * bytes]) return false;
        if (bytes == 2 && e[3 * x + 2 - c] != p[c * bytes + 1]) return false;
      }
      if (raw.Channels == 4 && a[x] != p[3 * bytes]) return false;
    }
  }
  return true;
}

void BenchOurs(benchmark::State& state, const std::string& name) {
  const TDecodeCase& c = Case(name);
  classlib::TMemoryStream stream;
  stream.WriteBuffer(c.File.data(), static_cast<int64_t>(c.File.size()));
  if (!SamePixels(DecodeOurs(stream), c.Raw)) {
    state.SkipWithError("our pixels differ from the source");
    return;
  }
  for (auto _ : state) {
    png::TPngMemoryImage image = DecodeOurs(stream);
    benchmark::DoNotOptimize(image.Pixels->View().Bits);
  }
  state.counters["file_bytes"] = static_cast<double>(c.File.size());
}

void BenchPeer(benchmark::State& state, const std::string& name, pngbench::TPeer peer) {
  const TDecodeCase& c = Case(name);
  const pngbench::TPeerImage checked = pngbench::DecodeWithPeer(peer, c.File.data(), c.File.size());
  // stb_image expands palettes and gives 16-bit samples in the machine's order.
  const bool ownLayout = peer == pngbench::TPeer::StbImage && (c.Raw.Channels == 1 || c.Raw.BitDepth == 16);
  if (!ownLayout && (checked.Size != c.Raw.Pixels.size() ||
                    std::memcmp(checked.Pixels.get(), c.Raw.Pixels.data(), checked.Size) != 0)) {
    state.SkipWithError("the peer's pixels differ from the source");
    return;
  }
  for (auto _ : state) {
    pngbench::TPeerImage image = pngbench::DecodeWithPeer(peer, c.File.data(), c.File.size());
    benchmark::DoNotOptimize(image.Pixels.get());
  }
  state.counters["file_bytes"] = static_cast<double>(c.File.size());
}

// Ours and then each peer, picture by picture.
const bool kRegistered = [] {
  for (const std::string& name : pngbench::DecodePictureNames()) {
    benchmark::RegisterBenchmark(("Ours/" + name).c_str(), BenchOurs, name)->Unit(benchmark::kMillisecond);
    for (pngbench::TPeer peer : pngbench::kPeers)
      benchmark::RegisterBenchmark((std::string(pngbench::PeerName(peer)) + "/" + name).c_str(), BenchPeer, name,
                                   peer)
          ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
