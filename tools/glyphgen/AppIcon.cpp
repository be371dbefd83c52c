#include "tools/glyphgen/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "tools/glyphgen/PngFile.h"
#include "tools/glyphgen/WatchFace.h"

namespace glyphgen {

namespace {

void Put16(TBytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(TBytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The image as an icon resource stores it: a BITMAPINFOHEADER of twice the
// height, the colour rows bottom-up, then the 1-bit AND mask (set where the
// pixel is fully transparent), each row padded to 32 bits.
TBytes IconDib(const skingen::TLayer& layer) {
  const int w = layer.Width(), h = layer.Height();
  const std::uint32_t maskStride = static_cast<std::uint32_t>((w + 31) / 32 * 4);
  TBytes out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(2 * h));
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits per pixel
  Put32(out, 0);   // BI_RGB
  Put32(out, static_cast<std::uint32_t>(w * h * 4) + maskStride * static_cast<std::uint32_t>(h));
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution and colour counts
  TBytes mask(maskStride * static_cast<std::size_t>(h), 0);
  for (int y = h - 1; y >= 0; --y) {
    const std::size_t maskRow = maskStride * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const skingen::TRgba c = layer.At(x, y);
      const std::uint8_t a = Byte(c.a);
      out.push_back(a ? Byte(c.b) : 0);
      out.push_back(a ? Byte(c.g) : 0);
      out.push_back(a ? Byte(c.r) : 0);
      out.push_back(a);
      if (a == 0) mask[maskRow + static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

}  // namespace

skingen::TLayer AppIconPicture(int size) {
  skingen::TLayer layer(size, size);
  const float c = size / 2.0f;
  // The case fills most of the square; the straps run off its top and
  // bottom edges, and the crown keeps clear of the right edge.
  const float radius = size * 0.40f;
  TWatchStyle style{c - size * 0.02f, c, radius, c - radius, size >= 48, size >= 48};
  DrawWatch(layer, style);
  return layer;
}

TBytes EncodeIco(const std::vector<skingen::TLayer>& images) {
  std::vector<TBytes> data;
  for (const skingen::TLayer& image : images) {
    if (image.Width() != image.Height() || image.Width() < 1 || image.Width() > 256)
      throw std::invalid_argument("icon images are squares of 1 to 256 pixels");
    data.push_back(image.Width() == 256 ? EncodePng(image) : IconDib(image));
  }
  TBytes out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // icons, not cursors
  Put16(out, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int side = images[i].Width();
    out.push_back(static_cast<std::uint8_t>(side == 256 ? 0 : side));  // 0 stands for 256
    out.push_back(static_cast<std::uint8_t>(side == 256 ? 0 : side));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, static_cast<std::uint32_t>(data[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(data[i].size());
  }
  for (const TBytes& d : data) out.insert(out.end(), d.begin(), d.end());
  return out;
}

TBytes AppIconFile() {
  std::vector<skingen::TLayer> images;
  for (int size : kAppIconSizes) images.push_back(AppIconPicture(size));
  return EncodeIco(images);
}

}  // namespace glyphgen
