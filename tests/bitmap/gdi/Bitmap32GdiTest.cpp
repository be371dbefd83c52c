/*
 * Exercises TBitmap32, the GDI-backed bitmap, against Windows and the class library: its section
 * and device context, colour conversion, and copying to and from class-library bitmaps, pictures,
 * the clipboard, icons, metafiles and files. It also covers text and canvas drawing. Most
 * conversion tests run on both TBitmap32 and a plain TCustomBitmap32 with the same expectations.
 * Make24 builds the 24-bit inputs. Pixels drawn through GDI are read back only after GdiFlush,
 * since GDI may batch its drawing calls.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bitmap/Bmp32_Gdi.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Icon.h"
#include "classlib/graphics/JpegImage.h"
#include "classlib/graphics/Metafile.h"
#include "classlib/graphics/Picture.h"
#include "classlib/menus/Clipboard.h"
#include "classlib/core/PropertyRegistry.h"

namespace bmp32 {
namespace {

using classlib::TBitmap;

// A 24-bit class-library bitmap, w x h, pixel (x, y) = colour(x, y) as 0x00RRGGBB.
template <class F>
void Make24(TBitmap& b, int w, int h, F colour) {
  b.SetPixelFormat(classlib::pf24bit);
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = b.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colour(x, y);
      // A 24-bit row stores each pixel as three bytes in blue, green, red order, so the low byte
      // of colour(x, y) goes first; 0x204060 is written as 0x60, 0x40, 0x20.
      row[x * 3] = static_cast<std::uint8_t>(c);
      row[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(c >> 16);
    }
  }
}

TEST(Bitmap32Gdi, SectionStartsTransparentBlackWithHandles) {
  TBitmap32 b;
  int handleChanges = 0;
  b.SetOnHandleChanged([&](classlib::TObject*) { ++handleChanges; });
  // No handle exists before the bitmap has a size; SetSize(5, 3) creates one and fires
  // OnHandleChanged at least once.
  EXPECT_EQ(b.Handle(), nullptr);
  b.SetSize(5, 3);
  EXPECT_NE(b.Handle(), nullptr);
  EXPECT_NE(b.BitmapHandle(), nullptr);
  EXPECT_GE(handleChanges, 1);
  // A new section is all zero, so all 15 pixels are transparent black.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(b.Bits()[i], 0u);
  // GDI draws on the same pixels.
  SetPixelV(b.Handle(), 2, 1, RGB(10, 20, 30));
  // GdiFlush makes the batched SetPixelV land before the read. RGB(10, 20, 30) reads back as
  // 0x0A141E in the low three bytes, and the alpha byte is masked off.
  GdiFlush();
  EXPECT_EQ(b.Pixel(2, 1) & 0xFFFFFF, 0x0A141Eu);
  b.SetSize(0, 0);
  // Sizing down to nothing frees the handle again.
  EXPECT_EQ(b.Handle(), nullptr);

  // After registration, the class information names TBitmap32 and lists its published properties,
  // including the handle event and the draw mode.
  RegisterBitmap32GdiClasses();
  const classlib::TClassInfo* info = classlib::ClassInfoOf(&b);
  EXPECT_EQ(info->Name, L"TBitmap32");
  EXPECT_NE(info->FindProperty(L"OnHandleChanged"), nullptr);
  EXPECT_NE(info->FindProperty(L"DrawMode"), nullptr);
}

TEST(Bitmap32Gdi, ToColor32) {
  // 0x00FF8040 is red 0x40, green 0x80 and blue 0xFF, so in ARGB it becomes 0xFF4080FF, with alpha
  // set opaque.
  EXPECT_EQ(ToColor32(0x00FF8040), 0xFF4080FFu);  // 0x00BBGGRR in, ARGB out
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // A system colour constant is resolved through GetSysColor first, so the expected value is
  // rebuilt from the current window colour.
  EXPECT_EQ(ToColor32(classlib::clWindow), 0xFF000000u | (GetRValue(window) << 16) | (GetGValue(window) << 8) |
                                               GetBValue(window));
}

TEST(Bitmap32Gdi, CopiesToTheClassLibraryBitmapAsA32BitDib) {
  for (bool gdi : {true, false}) {
    std::unique_ptr<TCustomBitmap32> b(gdi ? static_cast<TCustomBitmap32*>(new TBitmap32) : new TCustomBitmap32);
    b->SetSize(3, 2);
    // Every pixel has alpha 0x80 and its own colour, e.g. pixel 5 is 0x80000000 + 0x010203 * 6 =
    // 0x80060C12, so any reordering or loss of alpha shows.
    for (int i = 0; i < 6; ++i) b->Bits()[i] = 0x80000000u + 0x010203u * static_cast<TColor32>(i + 1);
    TBitmap target;
    target.Assign(b.get());
    EXPECT_EQ(target.PixelFormat(), classlib::pf32bit);
    EXPECT_EQ(target.HandleType(), classlib::bmDIB);
    ASSERT_EQ(target.Width(), 3);
    ASSERT_EQ(target.Height(), 2);
    // Each raw row is 12 bytes (three pixels of four bytes), so alpha must survive the copy into
    // the 32-bit DIB.
    for (int y = 0; y < 2; ++y)
      EXPECT_EQ(0, std::memcmp(target.ScanLine(y), b->ScanLine(y), 12)) << "row " << y << " gdi " << gdi;

    // An empty source gives an empty target rather than a failure.
    b->SetSize(0, 0);
    target.Assign(b.get());
    EXPECT_EQ(target.Width(), 0);
    EXPECT_EQ(target.Height(), 0);
  }
  TBitmap32 source;
  source.SetSize(2, 2);
  source.Clear(0xFF336699);
  classlib::TPicture picture;
  // A TPicture accepts the bitmap too and ends up holding a graphic of the same width.
  picture.Assign(&source);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Width(), 2);
}

// Through the clipboard and back, the colours come back as they were, and
// opaque: the clipboard holds a device bitmap, whose alpha bytes mean
// nothing (another program's would make a picture vanish).
TEST(Bitmap32Gdi, TheClipboardGivesBackWhatWasPutThere) {
  classlib::TClipboard& clipboard = classlib::Clipboard();
  TBitmap32 source;
  source.SetSize(3, 2);
  const TColor32 pixels[] = {0xFF112233, 0x80445566, 0x00778899, 0xFFFFFFFF, 0x01000000, 0x7F102030};
  std::memcpy(source.Bits(), pixels, sizeof(pixels));
  clipboard.Assign(&source);
  EXPECT_TRUE(clipboard.HasFormat(CF_BITMAP));
  for (bool gdi : {true, false}) {
    std::unique_ptr<TCustomBitmap32> back(gdi ? static_cast<TCustomBitmap32*>(new TBitmap32) : new TCustomBitmap32);
    back->Assign(&clipboard);
    ASSERT_EQ(back->Width(), 3);
    ASSERT_EQ(back->Height(), 2);
    // Every pixel comes back with its colour kept and its alpha forced to 0xFF, so 0x00778899
    // returns as 0xFF778899.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back->Bits()[i], pixels[i] | 0xFF000000u) << i << " gdi " << gdi;
  }

  TBitmap opaque;
  // A 24-bit bitmap put on the clipboard also comes back opaque, with the same colours.
  Make24(opaque, 2, 1, [](int x, int) { return x ? 0x00A0B0C0u : 0x00010203u; });
  clipboard.Assign(&opaque);
  TBitmap32 taken;
  taken.Assign(&clipboard);
  ASSERT_EQ(taken.Width(), 2);
  EXPECT_EQ(taken.Pixel(0, 0), 0xFF010203u);
  EXPECT_EQ(taken.Pixel(1, 0), 0xFFA0B0C0u);

  clipboard.SetAsText(L"tekst");
  // With only text on the clipboard, the assignment raises EInvalidGraphic and leaves the bitmap's
  // size as it was.
  EXPECT_THROW(taken.Assign(&clipboard), classlib::EInvalidGraphic);
  EXPECT_EQ(taken.Width(), 2);
  clipboard.Clear();
}

TEST(Bitmap32Gdi, TakesA24BitBitmapOpaqueAndItsTransparentColourClear) {
  TBitmap source;
  // Column 1 is pure red. Other pixels get blue 0x10 per column step and red 0x10 per row, so (3,
  // 1) is 0x000040 + 0x100000 = 0x100040.
  Make24(source, 4, 2, [](int x, int y) { return x == 1 ? 0xFF0000u : 0x000010u * (x + 1) + 0x100000u * y; });
  for (bool gdi : {true, false}) {
    std::unique_ptr<TCustomBitmap32> b(gdi ? static_cast<TCustomBitmap32*>(new TBitmap32) : new TCustomBitmap32);
    b->Assign(&source);
    ASSERT_EQ(b->Width(), 4);
    EXPECT_EQ(b->Pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(b->Pixel(3, 1), 0xFF100040u);
    if (!gdi) {
      EXPECT_EQ(dynamic_cast<TGDIBackend*>(b->Backend().get()), nullptr);  // its own backend back
    }
  }
  // With a transparent colour set, pixels of that colour drop to alpha 0 but keep their colour
  // bytes, and all others stay at 255.
  source.SetTransparentColor(classlib::clRed);  // the column x == 1
  source.SetTransparent(true);
  TBitmap32 b;
  b.Assign(&source);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(b.Pixel(x, y) >> 24, x == 1 ? 0u : 255u) << x << "," << y;
  EXPECT_EQ(b.Pixel(1, 1), 0x00FF0000u);
}

TEST(Bitmap32Gdi, AnIconWithoutAlphaIsMaskedByItsShape) {
  // 4 x 4: the AND mask clears the left half (opaque), the colour is green.
  // Monochrome rows are padded to 16 bits.
  const std::uint8_t andBits[4 * 2] = {0x3F, 0, 0x3F, 0, 0x3F, 0, 0x3F, 0};
  TBitmap colour;
  Make24(colour, 4, 4, [](int, int) { return 0x00C000u; });
  // One plane of one bit per pixel makes the monochrome AND mask. Each 0x3F byte clears its top
  // two bits, so pixels 0 and 1 of each row are the opaque ones.
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, andBits);
  ICONINFO info{TRUE, 0, 0, mask, colour.Handle()};
  classlib::TIcon icon;
  icon.SetHandle(CreateIconIndirect(&info));
  // CreateIconIndirect copies the bitmaps it is given, so the mask can be deleted at once.
  DeleteObject(mask);
  ASSERT_FALSE(icon.Empty());
  TBitmap32 b;
  b.Assign(&icon);
  ASSERT_EQ(b.Width(), icon.Width());
  // An icon without alpha takes its opacity from the mask: (0, 0) is opaque green and (3, 3) is
  // fully transparent.
  EXPECT_EQ(b.Pixel(0, 0) >> 24, 255u);
  EXPECT_EQ(b.Pixel(0, 0) & 0xFFFFFF, 0x00C000u);
  EXPECT_EQ(b.Pixel(3, 3) >> 24, 0u);
}

// A metafile recorded over a 16 x 12 frame that fills only its left half
// in green.
HENHMETAFILE HalfFilledMetafile() {
  HDC screen = GetDC(nullptr);
  // Frame units are hundredths of a millimetre: pixels * 100 * screen millimetres / screen pixels.
  // MulDiv keeps the intermediate product from overflowing.
  const auto hundredths = [&](int pixels, int sizeIndex, int resIndex) {
    return MulDiv(pixels * 100, GetDeviceCaps(screen, sizeIndex), GetDeviceCaps(screen, resIndex));
  };
  const RECT frame{0, 0, hundredths(16, HORZSIZE, HORZRES), hundredths(12, VERTSIZE, VERTRES)};
  // The screen DC is released only after CreateEnhMetaFileW has used it as the reference device.
  HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
  ReleaseDC(nullptr, screen);
  HBRUSH green = CreateSolidBrush(RGB(0, 0xC0, 0));
  const RECT half{0, 0, 8, 12};
  // Only the left 8 of the 16 columns are filled.
  FillRect(dc, &half, green);
  DeleteObject(green);
  return CloseEnhMetaFile(dc);
}

TEST(Bitmap32Gdi, AMetafileIsOpaqueOnlyWhereItDraws) {
  classlib::TMetafile metafile;
  metafile.SetHandle(HalfFilledMetafile());
  ASSERT_FALSE(metafile.Empty());
  // The size is derived from the frame in hundredths of a millimetre, so screen rounding may shift
  // it by a pixel.
  EXPECT_NEAR(metafile.Width(), 16, 1);
  EXPECT_NEAR(metafile.Height(), 12, 1);
  // Its bytes read back whole; bytes that are no metafile are refused.
  classlib::TMemoryStream stream;
  metafile.SaveToStream(stream);
  stream.SetPosition(0);
  classlib::TMetafile copy;
  copy.LoadFromStream(stream);
  // The loaded copy is set to exactly 16 x 12 so the bitmap below has a known size.
  copy.SetSize(16, 12);
  classlib::TMemoryStream junk;
  junk.WriteBuffer("not a metafile, not at all, not even close to one", 48);
  junk.SetPosition(0);
  // Bytes that do not parse as a metafile raise EInvalidGraphic, and the copy keeps the metafile
  // it already held.
  EXPECT_THROW(copy.LoadFromStream(junk), classlib::EInvalidGraphic);
  ASSERT_FALSE(copy.Empty());

  TBitmap32 b;
  b.Assign(&copy);
  ASSERT_EQ(b.Width(), 16);
  ASSERT_EQ(b.Height(), 12);
  // (2, 6) lies in the filled left half, so it comes out opaque green.
  EXPECT_EQ(b.Pixel(2, 6), 0xFF00C000u);
  EXPECT_EQ(b.Pixel(13, 6) >> 24, 0u);  // not drawn: transparent
}

TEST(Bitmap32Gdi, LoadsOtherBmpsAndPicturesThroughTheClassLibrary) {
  const auto dir = std::filesystem::temp_directory_path();
  TBitmap source;
  Make24(source, 3, 2, [](int x, int y) { return 0x204060u + 0x010101u * static_cast<std::uint32_t>(x + 3 * y); });

  classlib::TMemoryStream stream;
  source.SaveToStream(stream);
  stream.SetPosition(0);
  TBitmap32 b;
  b.LoadFromStream(stream);  // 24 bits: through the class library's bitmap
  ASSERT_EQ(b.Width(), 3);
  // (2, 1) is 0x204060 + 0x010101 * 5 = 0x254565, made opaque.
  EXPECT_EQ(b.Pixel(2, 1), 0xFF254565u);
  EXPECT_EQ(b.Pixel(0, 0), 0xFF204060u);

  const auto jpeg = dir / "h9_bitmap32_picture.jpg";
  classlib::TJPEGImage image;
  // The same pixels are saved as a JPEG; the compression is lossy, so only the size and the
  // opacity are checked.
  image.Assign(&source);
  image.SaveToFile(jpeg.wstring());
  TCustomBitmap32 fromJpeg;
  fromJpeg.LoadFromFile(jpeg.wstring());
  EXPECT_EQ(fromJpeg.Width(), 3);
  EXPECT_EQ(fromJpeg.Height(), 2);
  EXPECT_EQ(fromJpeg.Pixel(1, 1) >> 24, 255u);
  std::filesystem::remove(jpeg);

  const auto unknown = dir / "h9_bitmap32_picture.xyz";
  // 64 bytes of 'x' under an unknown extension cannot be loaded and raise EInvalidGraphic.
  std::ofstream(unknown, std::ios::binary) << std::string(64, 'x');
  EXPECT_THROW(fromJpeg.LoadFromFile(unknown.wstring()), classlib::EInvalidGraphic);
  EXPECT_EQ(fromJpeg.Width(), 3);  // unchanged
  std::filesystem::remove(unknown);
}

TEST(Bitmap32Gdi, TextIsDrawnInTheFontColourAndReported) {
  TBitmap32 b;
  EXPECT_GT(b.TextWidth(L"Zegarek"), 0);  // measured without a DC of its own
  b.SetSize(80, 30);
  b.Font()->SetColor(classlib::clWhite);
  b.Font()->SetHeight(-16);
  std::vector<TRect> areas;
  b.SetOnAreaChanged([&](classlib::TObject*, const TRect& r, std::uint32_t) { areas.push_back(r); });
  const SIZE extent = b.TextExtent(L"Zegarek");
  EXPECT_GT(extent.cx, 0);

  // While measuring, Textout reports the rectangle it would cover to the measuring handler but
  // leaves the pixels untouched.
  b.BeginAreaMeasuring([&](classlib::TObject*, const TRect& r, std::uint32_t) { areas.push_back(r); });
  b.Textout(2, 3, L"Zegarek");
  b.EndAreaMeasuring();
  GdiFlush();
  int lit = 0;
  for (int i = 0; i < 80 * 30; ++i) lit += (b.Bits()[i] & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 0);  // measuring draws nothing
  ASSERT_EQ(areas.size(), 1u);
  // The reported rectangle is the text extent placed at (2, 3), plus one pixel on the right and at
  // the bottom.
  EXPECT_EQ(areas[0], (TRect{2, 3, 2 + extent.cx + 1, 3 + extent.cy + 1}));

  b.Textout(2, 3, L"Zegarek");
  GdiFlush();
  // lit is still 0 from the check above, so it now counts only the white text pixels.
  for (int i = 0; i < 80 * 30; ++i) lit += (b.Bits()[i] & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_GT(lit, 10);
  // A real Textout reports its area to OnAreaChanged, which adds the second entry.
  ASSERT_EQ(areas.size(), 2u);

  b.Textout(TRect{0, 0, 80, 30}, DT_CENTER, L"Zegarek");
  // The rectangle form reports the whole rectangle it was given, not the text's extent.
  EXPECT_EQ(areas.back(), (TRect{0, 0, 80, 30}));
}

TEST(Bitmap32Gdi, CanvasDrawsOnThePixelsAndReportsChanges) {
  TBitmap32 b;
  b.SetSize(4, 4);
  int changes = 0;
  b.SetOnChange([&](classlib::TObject*) { ++changes; });
  classlib::TCanvas* canvas = b.Canvas();
  ASSERT_NE(canvas, nullptr);
  canvas->Brush()->SetColor(classlib::clRed);
  // FillRect covers columns and rows 1 and 2. (2, 2) turns red, (0, 0) stays zero, and the drawing
  // fires OnChange.
  canvas->FillRect({1, 1, 3, 3});
  GdiFlush();
  EXPECT_EQ(b.Pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(b.Pixel(0, 0), 0u);
  EXPECT_GT(changes, 0);

  b.SetSize(6, 6);  // a new surface: the canvas is made again on it
  b.Canvas()->Brush()->SetColor(classlib::clLime);
  b.Canvas()->FillRect({0, 0, 6, 6});
  GdiFlush();
  EXPECT_EQ(b.Pixel(5, 5) & 0xFFFFFF, 0x00FF00u);
}

TEST(Bitmap32Gdi, AssignBetweenTBitmap32sCopiesTheFont) {
  TBitmap32 a, b;
  a.SetSize(2, 2);
  a.Clear(0xFF010203);
  a.Font()->SetName(L"Courier New");
  // Assign copies the font name along with the pixels.
  b.Assign(&a);
  EXPECT_EQ(b.Font()->Name(), L"Courier New");
  EXPECT_EQ(b.Pixel(1, 1), 0xFF010203u);
}

}  // namespace
}  // namespace bmp32
