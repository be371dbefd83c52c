// Drawing: opaque, through a key-colour mask, or blended by alpha; and the
// conversion to a class-library bitmap, which draws.
#include <algorithm>
#include <cstring>

#include "classlib/graphics/DibRows.h"
#include "png/PngObject.h"

namespace png {

using classlib::TRect;

namespace {

// A memory context holding a bitmap, freed together.
struct TScratch {
  // Members are declared in the order dc, bitmap, old. The constructor selects the bitmap only
  // when both handles exist; otherwise old stays null, which tells the destructor there is nothing
  // to restore.
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  TScratch(HDC dc_, HBITMAP bitmap_) : dc(dc_), bitmap(bitmap_) {
    if (dc && bitmap) old = SelectObject(dc, bitmap);
  }
  // The previous object is selected back before the bitmap is deleted, because GDI does not delete
  // a bitmap that is still selected into a context. The context is deleted last.
  ~TScratch() {
    if (dc && old) SelectObject(dc, old);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
  }
  bool Ok() const { return dc && bitmap; }
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;
};

}  // namespace

// Picks the drawing path by TransparencyMode: 1 masks out the key colour, 2 blends by alpha, and
// any other value copies the pixels. Nothing is drawn without a header or image data.
void TPNGObject::Draw(classlib::TCanvas& canvas, const TRect& rect) {
  if (Empty() || !HeaderPresent() || !Header()->ImageData()) return;
  HDC dc = canvas.Handle();
  switch (TransparencyMode()) {
    case 1: DrawKeyed(dc, rect); break;
    case 2: DrawAlpha(dc, rect); break;
    default: DrawOpaque(dc, rect); break;
  }
}

// Renders the image at its own size into a temporary bitmap, then lets that bitmap produce the
// clipboard data.
void TPNGObject::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) {
  classlib::TBitmap bitmap;
  bitmap.SetSize(Width(), Height());
  Draw(*bitmap.Canvas(), classlib::Rect(0, 0, Width(), Height()));
  bitmap.SaveToClipboardFormat(format, data, palette);
}

void TPNGObject::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) {
  classlib::TBitmap bitmap;
  bitmap.LoadFromClipboardFormat(format, data, palette);
  AssignHandle(bitmap.Handle(), false, 0);
}

// Stretches the whole DIB into the rectangle with COLORONCOLOR, which drops rows and columns when
// shrinking instead of blending them. The caller's stretch mode is put back afterwards.
void TPNGObject::DrawOpaque(HDC dc, const TRect& rect) {
  TChunkIHDR* h = Header();
  GdiFlush();
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), 0, 0, static_cast<int>(h->Width()),
                static_cast<int>(h->Height()), h->ImageData(), reinterpret_cast<const BITMAPINFO*>(&h->BitmapInfo()),
                DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, oldMode);
}

// Composites through three scratch bitmaps the size of the rectangle. It keeps the destination
// where the image shows the key colour and the image everywhere else, then makes one copy onto the
// target.
void TPNGObject::DrawKeyed(HDC dc, const TRect& rect) {
  TChunkIHDR* h = Header();
  const int w = rect.Width(), hgt = rect.Height();
  // biHeight is negative for a top-down DIB, so absolute values give the source size.
  const int sw = std::abs(h->BitmapInfo().Header.biWidth), sh = std::abs(h->BitmapInfo().Header.biHeight);
  if (w == 0 || hgt == 0) return;
  GdiFlush();
  HDC image = h->ImageDC();
  // Mask: set where the image shows the key colour.
  TScratch mask(CreateCompatibleDC(dc), CreateBitmap(std::abs(w), std::abs(hgt), 1, 1, nullptr));
  TScratch work(CreateCompatibleDC(dc), CreateCompatibleBitmap(dc, std::abs(w), std::abs(hgt)));
  TScratch picture(CreateCompatibleDC(dc), CreateCompatibleBitmap(dc, std::abs(w), std::abs(hgt)));
  if (!mask.Ok() || !work.Ok() || !picture.Ok()) RaiseError<EPNGOutMemory>();
  // When GDI copies a colour source into a monochrome bitmap, it sets the pixels that equal the
  // source's background colour. So the background is set to the key for this one copy, then
  // restored.
  const COLORREF oldBack = SetBkColor(image, static_cast<COLORREF>(TransparentColor()));
  SetStretchBltMode(mask.dc, COLORONCOLOR);
  StretchBlt(mask.dc, 0, 0, w, hgt, image, 0, 0, sw, sh, SRCCOPY);
  SetBkColor(image, oldBack);
  // Monochrome sources become white (set) and black (clear) in colour contexts.
  for (HDC d : {work.dc, picture.dc}) {
    SetBkColor(d, RGB(255, 255, 255));
    SetTextColor(d, RGB(0, 0, 0));
  }
  // The monochrome mask acts as all-white where it is set. ANDing it in keeps the destination
  // under key pixels and turns the rest black.
  BitBlt(work.dc, 0, 0, w, hgt, dc, rect.Left, rect.Top, SRCCOPY);
  BitBlt(work.dc, 0, 0, w, hgt, mask.dc, 0, 0, SRCAND);  // the destination where the key was
  SetStretchBltMode(picture.dc, COLORONCOLOR);
  StretchDIBits(picture.dc, 0, 0, w, hgt, 0, 0, sw, sh, h->ImageData(),
                reinterpret_cast<const BITMAPINFO*>(&h->BitmapInfo()), DIB_RGB_COLORS, SRCCOPY);
  // The mask is inverted in place, so the image survives the AND below only where the key was
  // absent. The OR then merges the two halves, which share no set bits.
  BitBlt(mask.dc, 0, 0, w, hgt, mask.dc, 0, 0, DSTINVERT);
  BitBlt(picture.dc, 0, 0, w, hgt, mask.dc, 0, 0, SRCAND);  // the image where it was not
  BitBlt(work.dc, 0, 0, w, hgt, picture.dc, 0, 0, SRCPAINT);
  BitBlt(dc, rect.Left, rect.Top, w, hgt, work.dc, 0, 0, SRCCOPY);
}

// Blends count pixels of image row sy into a 4-byte-per-pixel row, with column mapping each output
// index to a source column. Alpha comes from the alpha buffer, else from the palette transparency
// values, else it is 255. Outside RGBA the weighted formula runs even at 255: 200 at a=255 gives
// (51000+255)>>8 = 200, and 200 at a=128 over 100 gives (25600+255+12700)>>8 = 150. RGBA pixels
// with alpha 0 leave the destination as it is.
template <class Column>
void TPNGObject::BlendRow(int sy, uint8_t* d, int count, Column column) const {
  TChunkIHDR* h = Header();
  const size_t iw = h->Width();
  const uint8_t ct = h->ColorType();
  const uint8_t* alphaBuffer = h->ImageAlpha();
  const TChunktRNS* trns = chunks_.FindChunk<TChunktRNS>();
  for (int x = 0; x < count; ++x, d += 4) {
    const int sx = column(x);
    unsigned a = 255;
    if (alphaBuffer) a = alphaBuffer[static_cast<size_t>(sy) * iw + static_cast<size_t>(sx)];
    else if (ct == COLOR_PALETTE && trns) a = trns->PaletteValues()[h->CellAt(static_cast<uint32_t>(sx), static_cast<uint32_t>(sy))];
    if (ct == COLOR_RGBALPHA && a == 0) continue;
    const uint32_t c = h->ShownColor(static_cast<uint32_t>(sx), static_cast<uint32_t>(sy));
    const unsigned src[3] = {static_cast<unsigned>(c >> 16) & 0xFF, static_cast<unsigned>(c >> 8) & 0xFF,
                             static_cast<unsigned>(c) & 0xFF};
    for (int i = 0; i < 3; ++i) {
      if (ct == COLOR_RGBALPHA && a == 255) d[i] = static_cast<uint8_t>(src[i]);
      else d[i] = static_cast<uint8_t>((src[i] * a + 255 + (255 - a) * d[i]) >> 8);
    }
  }
}

// The rectangle is first normalised so that Left ≤ Right and Top ≤ Bottom. The destination area is
// copied into a top-down 32-bit DIB section, blended there and copied back, with nearest-neighbour
// choice of source rows and columns.
void TPNGObject::DrawAlpha(HDC dc, const TRect& r) {
  TRect rect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
  const int w = rect.Width(), hgt = rect.Height();
  if (w == 0 || hgt == 0) return;
  TChunkIHDR* h = Header();
  const int iw = static_cast<int>(h->Width()), ih = static_cast<int>(h->Height());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -hgt;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bitsPointer = nullptr;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP section = memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bitsPointer, nullptr, 0) : nullptr;
  TScratch scratch(memory, section);
  if (!scratch.Ok() || !bitsPointer) RaiseError<EPNGOutMemory>();
  BitBlt(memory, 0, 0, w, hgt, dc, rect.Left, rect.Top, SRCCOPY);
  // GdiFlush finishes the BitBlt before the section's memory is read and written directly.
  GdiFlush();

  auto* pixels = static_cast<uint8_t*>(bitsPointer);
  for (int y = 0; y < hgt; ++y) {
    // The source row is scaled in 64 bits so that the product cannot overflow. Drawing a 100-row
    // image into 200 rows, y = 151 reads row 151*100/200 = 75.
    const int sy = hgt == ih ? y : static_cast<int>(static_cast<int64_t>(y) * ih / hgt);
    BlendRow(sy, pixels + static_cast<size_t>(y) * static_cast<size_t>(w) * 4, w,
             [&](int x) { return w == iw ? x : static_cast<int>(static_cast<int64_t>(x) * iw / w); });
  }
  BitBlt(dc, rect.Left, rect.Top, w, hgt, memory, 0, 0, SRCCOPY);
}

// Fills one 32-bit row of the image, at its own size, the way Draw would show it over a white
// background.
void TPNGObject::RowOverWhite(int y, uint8_t* pixels) const {
  const TChunkIHDR* h = Header();
  const int width = static_cast<int>(h->Width());
  if (!h->ImageData()) {
    std::memset(pixels, 255, static_cast<size_t>(width) * 4);  // Draw draws nothing
    return;
  }
  const int bits = h->BitmapInfo().Header.biBitCount;
  const auto* colors = reinterpret_cast<const uint8_t*>(h->BitmapInfo().Colors);
  switch (TransparencyMode()) {
    case 1: {
      // Where the key colour is, the white below shows, as through Draw's mask.
      classlib::DibRowToBgra(Scanline(y), bits, colors, width, pixels);
      const classlib::TColor key = TransparentColor();
      // The key's low byte is compared with p[2] and its third byte with p[0]. A key of 0x0000FF
      // therefore matches a pixel with bytes {0, 0, 255}.
      const uint32_t keyPixel = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
      for (int x = 0; x < width; ++x) {
        uint8_t* p = pixels + 4 * static_cast<size_t>(x);
        if ((p[0] | (p[1] << 8u) | (static_cast<uint32_t>(p[2]) << 16)) == keyPixel) std::memset(p, 255, 3);
      }
      return;
    }
    case 2:
      // The row is made white first, so blended pixels mix with white. RGBA pixels of alpha 0,
      // which BlendRow skips, stay white.
      std::memset(pixels, 255, static_cast<size_t>(width) * 4);
      BlendRow(y, pixels, width, [](int x) { return x; });
      return;
    default: classlib::DibRowToBgra(Scanline(y), bits, colors, width, pixels);
  }
}

// Only a TBitmap with a header gets the direct conversion; anything else goes to the base class.
// Alpha mode, grayscale and RGB give 24 bits; otherwise depth 1 gives 1 bit, depth 2 or 4 gives 4
// bits, and 8- or 16-bit palettes give 8 bits. Any other combination throws. A 2-bit palette
// image, for example, becomes pf4bit with a 16-entry colour table.
void TPNGObject::AssignTo(classlib::TPersistent* dest) const {
  auto* bitmap = dynamic_cast<classlib::TBitmap*>(dest);
  if (!bitmap || !HeaderPresent()) {
    classlib::TGraphic::AssignTo(dest);
    return;
  }
  const TChunkIHDR* h = Header();
  const int mode = TransparencyMode();
  classlib::TPixelFormat format;
  if (mode == 2 || h->ColorType() == COLOR_GRAYSCALE || h->ColorType() == COLOR_RGB) format = classlib::pf24bit;
  else if (h->BitDepth() == 1) format = classlib::pf1bit;
  else if (h->BitDepth() == 2 || h->BitDepth() == 4) format = classlib::pf4bit;
  else if (h->ColorType() == COLOR_PALETTE && (h->BitDepth() == 8 || h->BitDepth() == 16)) format = classlib::pf8bit;
  else throw classlib::Exception(L"");

  // The bitmap is cleared before its format, size and colour table are set, then the image is
  // drawn into it. In key mode the bitmap is also marked transparent with the same key colour.
  bitmap->Assign(nullptr);
  bitmap->SetPixelFormat(format);
  bitmap->SetSize(Width(), Height());
  if (format != classlib::pf24bit) {
    const int entries = 1 << classlib::BitsPerPixelOf(format);
    bitmap->SetColorTable(std::vector<RGBQUAD>(h->BitmapInfo().Colors, h->BitmapInfo().Colors + entries));
  }
  const_cast<TPNGObject*>(this)->Draw(*bitmap->Canvas(), classlib::Rect(0, 0, Width(), Height()));
  if (mode == 1) {
    bitmap->SetTransparentColor(TransparentColor());
    bitmap->SetTransparent(true);
  }
}

}  // namespace png
