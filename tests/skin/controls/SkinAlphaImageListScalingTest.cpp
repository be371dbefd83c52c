#ifdef _WIN32
// An item of another size than the list's is scaled to the list's size in
// the system list, which menus, tool bars, tabs and greyed glyphs draw
// from; centred, it would show only its middle or a small picture in a
// clear frame.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Icon.h"
#include "skin/controls/sAlphaImageList.h"
#include "tests/skin/controls/AlphaPngFiles.h"

namespace skin_test {
namespace {

using namespace classlib;
using namespace skin;

constexpr uint32_t kTopLeft = 0xFFFF0000u, kTopRight = 0xFF00FF00u, kBottomLeft = 0xFF0000FFu,
                   kBottomRight = 0xFFFFFF00u, kCentre = 0xFF00FFFFu;

// A Size x Size picture (0xAARRGGBB): a block a quarter of the side wide
// in each corner, each in its own colour, the middle half kCentre, the
// rest clear. Each block is wider than the resampler reaches at the
// list's corners and centre.
uint32_t Landmarks(int size, int x, int y) {
  const int q = size / 4;
  const bool left = x < q, right = x >= size - q, top = y < q, bottom = y >= size - q;
  if (top && left) return kTopLeft;
  if (top && right) return kTopRight;
  if (bottom && left) return kBottomLeft;
  if (bottom && right) return kBottomRight;
  return !left && !right && !top && !bottom ? kCentre : 0;
}

// The picture as an ICO file of one 32-bit image, the alpha its shape.
void LandmarksIco(int size, TMemoryStream& file) {
  TBitmap colour;
  colour.SetPixelFormat(pf32bit);
  colour.SetSize(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) reinterpret_cast<uint32_t*>(colour.ScanLine(y))[x] = Landmarks(size, x, y);
  TBitmap mask;
  mask.SetPixelFormat(pf1bit);
  mask.SetSize(size, size);
  for (int y = 0; y < size; ++y) std::fill_n(mask.ScanLine(y), (size + 31) / 32 * 4, uint8_t{0});
  ICONINFO info{TRUE, 0, 0, mask.Handle(), colour.Handle()};
  TIcon icon;
  icon.SetHandle(CreateIconIndirect(&info));
  icon.SaveToStream(file);
  file.SetPosition(0);
}

// The system list's image as it holds it: its icon's colour bits,
// 0xAARRGGBB, rows top-down.
std::vector<uint32_t> SystemListImage(TsAlphaImageList& list, int index) {
  std::vector<uint32_t> pixels(static_cast<size_t>(list.Width() * list.Height()));
  TIcon icon;
  ICONINFO info{};
  if (!list.GetIcon(index, &icon) || !GetIconInfo(icon.Handle(), &info)) return {};
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), list.Width(), -list.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(list.Height()), pixels.data(), &bi,
                             DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return rows == list.Height() ? pixels : std::vector<uint32_t>{};
}

TEST(SkinAlphaImageListScaling, AnItemOfAnotherSizeShowsWholeInTheListsSize) {
  // Halved, the resampler's weights sum to just under one in each pass: an
  // opaque 255 comes out 253. Doubled they sum to one.
  constexpr uint32_t kHalved = 0xFDFDFDFDu;
  struct Case {
    const char* name;
    TsImageFormat format;
    int size;
    uint32_t full;  // the channels at 255 after scaling
  } cases[] = {
      {"32 x 32 icon", ifICO, 32, kHalved},
      {"8 x 8 icon", ifICO, 8, 0xFFFFFFFFu},
      {"32 x 32 PNG", ifPNG, 32, kHalved},
      {"8 x 8 PNG", ifPNG, 8, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TsAlphaImageList> list(New<TsAlphaImageList>(nullptr));
    list->SetSize(16, 16);
    TMemoryStream file;
    if (c.format == ifICO)
      LandmarksIco(c.size, file);
    else
      FillStream(file, RgbaPng(c.size, c.size, [&](int x, int y) { return Landmarks(c.size, x, y); }));
    ASSERT_EQ(list->AddImageFile(file, c.format), 0);
    const std::vector<uint32_t> image = SystemListImage(*list, 0);
    ASSERT_EQ(image.size(), 256u);
    const auto at = [&](int x, int y) { return image[static_cast<size_t>(y * 16 + x)]; };
    EXPECT_EQ(at(0, 0), kTopLeft & c.full);
    EXPECT_EQ(at(15, 0), kTopRight & c.full);
    EXPECT_EQ(at(0, 15), kBottomLeft & c.full);
    EXPECT_EQ(at(15, 15), kBottomRight & c.full);
    EXPECT_EQ(at(8, 8), kCentre & c.full);
  }
}

}  // namespace
}  // namespace skin_test
#endif
