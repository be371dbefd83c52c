// Feeds arbitrary bytes to the 32-bit bitmap's BMP reader and to its "Data"
// property reader, whatever loads must save and load back identically; and
// to the skin's BMP decoder (every BMP form, run-length data included), both
// from memory and from a stream, which must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "bitmap/Bmp32.h"
#include "classlib/core/Exception.h"
#include "classlib/core/Stream.h"
#include "skin/core/SkinImages.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void RoundTrip(const bmp32::TCustomBitmap32& bitmap) {
  for (bool bottomUp : {false, true}) {
    classlib::TMemoryStream saved;
    bitmap.SaveToStream(saved, bottomUp);
    saved.SetPosition(0);
    bmp32::TCustomBitmap32 copy;
    copy.LoadFromStream(saved);
    Check(copy.Width() == bitmap.Width() && copy.Height() == bitmap.Height());
    const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
    if (count) Check(std::memcmp(copy.Bits(), bitmap.Bits(), count * 4) == 0);
  }
}

void Load(const std::uint8_t* data, std::size_t size, bool asData) {
  classlib::TMemoryStream stream;
  stream.WriteBuffer(data, static_cast<std::int64_t>(size));
  stream.SetPosition(0);
  bmp32::TCustomBitmap32 bitmap;
  try {
    if (asData)
      bitmap.ReadData(stream);
    else
      bitmap.LoadFromStream(stream);
  } catch (const classlib::Exception&) {
    Check(bitmap.Empty());  // a refused stream leaves the bitmap as it was
    return;
  }
  if (bitmap.Width() > 0 && bitmap.Height() > 0) RoundTrip(bitmap);
}

std::shared_ptr<bmp32::TCustomBitmap32> DecodeSkin(const std::uint8_t* data, std::size_t size, bool fromStream) {
  try {
    if (!fromStream) return skin::DecodeSkinBitmap(std::string_view(reinterpret_cast<const char*>(data), size));
    classlib::TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<std::int64_t>(size));
    stream.SetPosition(0);
    return skin::DecodeSkinBitmap(stream);
  } catch (const classlib::Exception&) {
    return nullptr;
  }
}

void SkinBitmap(const std::uint8_t* data, std::size_t size) {
  // PNG data is the PNG reader's own fuzz target's.
  if (size >= 4 && std::memcmp(data, "\x89PNG", 4) == 0) return;
  // Run-length data may declare a large image in a few bytes; images up to
  // 4 Mpixels keep each run fast (the decoder's own cap is one comparison).
  if (size >= 26) {
    std::int32_t width, height;
    std::memcpy(&width, data + 18, 4);
    std::memcpy(&height, data + 22, 4);
    if (std::abs(static_cast<std::int64_t>(width) * height) > (std::int64_t{1} << 22)) return;
  }
  const auto whole = DecodeSkin(data, size, false);
  const auto streamed = DecodeSkin(data, size, true);
  Check(!whole == !streamed);
  if (!whole) return;
  Check(whole->Width() == streamed->Width() && whole->Height() == streamed->Height());
  const std::size_t count = static_cast<std::size_t>(whole->Width()) * static_cast<std::size_t>(whole->Height());
  if (count) Check(std::memcmp(whole->Bits(), streamed->Bits(), count * 4) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Load(data, size, false);
  Load(data, size, true);
  SkinBitmap(data, size);
  return 0;
}
