#pragma once
// The pictures the decode benchmarks share, warm and cold: files written by
// libpng with its defaults (level 6, adaptive filters), and the peers'
// decoders, each into a fresh buffer of its own that nothing clears first.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/png/PngBenchImages.h"

namespace pngbench {

struct TDecodePicture {
  std::string Name;
  TRawImage Raw;
  bool Interlaced = false;
};

// 4000 x 3000 RGB8, RGBA8, RGB16, Adam7 RGB8 and palette photos, and a
// 3840 x 2160 program screenshot.
const std::vector<std::string>& DecodePictureNames();
TDecodePicture MakeDecodePicture(const std::string& name);
std::vector<uint8_t> EncodeDecodePicture(const TDecodePicture& picture);

enum class TPeer { Libpng, Libspng, StbImage };
inline constexpr TPeer kPeers[] = {TPeer::Libpng, TPeer::Libspng, TPeer::StbImage};
const char* PeerName(TPeer peer);

struct TFreeBytes {
  void operator()(uint8_t* p) const { std::free(p); }
};

// Rows top-down as the file stores them (libpng, libspng: no
// transformations; stb_image expands a palette to RGB).
struct TPeerImage {
  std::unique_ptr<uint8_t[], TFreeBytes> Pixels;
  size_t Size = 0;
};

TPeerImage DecodeWithPeer(TPeer peer, const uint8_t* file, size_t size);

}  // namespace pngbench
