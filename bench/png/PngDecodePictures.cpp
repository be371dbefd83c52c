/*
 * Names and builds the six benchmark pictures and encodes them with libpng's default settings, the
 * interlace flag being the only one that varies. Three peer decoders sit behind DecodeWithPeer.
 * Each decodes a whole file from memory into one malloc'd buffer, returned with its size, so a
 * caller releases every peer's result the same way. Any failure prints the peer and the reason,
 * then aborts.
 */
#include "bench/png/PngDecodePictures.h"

#include <spng.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstring>

namespace pngbench {

const std::vector<std::string>& DecodePictureNames() {
  static const std::vector<std::string> names = {"Rgb8_4000x3000",    "Rgba8_4000x3000",   "Rgb16_4000x3000",
                                                 "Adam7_4000x3000",   "Palette_4000x3000", "Screenshot_3840x2160"};
  return names;
}

TDecodePicture MakeDecodePicture(const std::string& name) {
  if (name == "Rgb8_4000x3000") return {name, MakePhoto(4000, 3000, 3, 8)};
  if (name == "Rgba8_4000x3000") return {name, MakePhoto(4000, 3000, 4, 8)};
  if (name == "Rgb16_4000x3000") return {name, MakePhoto(4000, 3000, 3, 16)};
  // The Adam7 picture is the RGB8 photo written with interlacing on.
  if (name == "Adam7_4000x3000") return {name, MakePhoto(4000, 3000, 3, 8), true};
  if (name == "Palette_4000x3000") return {name, MakePalettePhoto(4000, 3000)};
  if (name == "Screenshot_3840x2160") return {name, MakeScreenshot(3840, 2160)};
  // An unknown name stops the program, since no benchmark can run without its picture.
  std::fprintf(stderr, "no picture named %s\n", name.c_str());
  std::abort();
}

std::vector<uint8_t> EncodeDecodePicture(const TDecodePicture& picture) {
  TLibpngWriteSettings settings;
  settings.Interlaced = picture.Interlaced;
  return LibpngEncode(picture.Raw, settings);
}

const char* PeerName(TPeer peer) {
  switch (peer) {
    case TPeer::Libpng: return "libpng";
    case TPeer::Libspng: return "libspng";
    case TPeer::StbImage: return "stb_image";
  }
  // Reached only for a value outside the enum's three peers.
  return "?";
}

namespace {

[[noreturn]] void Fail(const char* peer, const char* message) {
  std::fprintf(stderr, "%s: %s\n", peer, message);
  std::abort();
}

// malloc leaves the memory uncleared, as the decoders overwrite it; a null result aborts.
uint8_t* AllocateUncleared(size_t size) {
  auto* p = static_cast<uint8_t*>(std::malloc(size));
  if (!p) Fail("benchmark", "out of memory");
  return p;
}

TPeerImage DecodeLibpng(const uint8_t* file, size_t size) {
  TPeerImage image;
  // libpng asks once, for the exact bytes its rows need, and the image takes ownership of that
  // buffer.
  LibpngDecodeInto(file, size, [&](size_t bytes) {
    image.Pixels.reset(AllocateUncleared(bytes));
    image.Size = bytes;
    return image.Pixels.get();
  });
  return image;
}

TPeerImage DecodeLibspng(const uint8_t* file, size_t size) {
  spng_ctx* ctx = spng_ctx_new(0);
  size_t outSize = 0;
  // The header is parsed first to learn the output size; SPNG_FMT_RAW keeps the file's own sample
  // layout.
  if (!ctx || spng_set_png_buffer(ctx, file, size) != 0 || spng_decoded_image_size(ctx, SPNG_FMT_RAW, &outSize) != 0)
    Fail("libspng", "cannot read the header");
  TPeerImage image{std::unique_ptr<uint8_t[], TFreeBytes>(AllocateUncleared(outSize)), outSize};
  if (spng_decode_image(ctx, image.Pixels.get(), outSize, SPNG_FMT_RAW, 0) != 0) Fail("libspng", "cannot decode");
  spng_ctx_free(ctx);
  return image;
}

TPeerImage DecodeStb(const uint8_t* file, size_t size) {
  const int length = static_cast<int>(size);
  int width = 0, height = 0, channels = 0;
  // The 16-bit check picks the loader; asking for 0 channels keeps the file's channel count, which
  // comes back in channels.
  const bool wide = stbi_is_16_bit_from_memory(file, length);
  void* pixels = wide ? static_cast<void*>(stbi_load_16_from_memory(file, length, &width, &height, &channels, 0))
                      : static_cast<void*>(stbi_load_from_memory(file, length, &width, &height, &channels, 0));
  if (!pixels) Fail("stb_image", stbi_failure_reason());
  // stb_image allocates with malloc: the same release as the others.
  return {std::unique_ptr<uint8_t[], TFreeBytes>(static_cast<uint8_t*>(pixels)),
          size_t(width) * height * channels * (wide ? 2 : 1)};
}

}  // namespace

TPeerImage DecodeWithPeer(TPeer peer, const uint8_t* file, size_t size) {
  switch (peer) {
    case TPeer::Libpng: return DecodeLibpng(file, size);
    case TPeer::Libspng: return DecodeLibspng(file, size);
    case TPeer::StbImage: return DecodeStb(file, size);
  }
  // Fail never returns, so nothing needs to be returned after it.
  Fail("benchmark", "unknown peer");
}

}  // namespace pngbench
