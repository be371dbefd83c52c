/*
 * Implements the PNG graphic on an ordered chunk list in which item 0, when it is an IHDR chunk,
 * carries the header values and the pixel buffers, so every pixel accessor goes through Header().
 * Loading clears, then lets a handler create the chunk class for each chunk ReadPngChunks finds,
 * append it and have it read itself; saving writes the signature and each chunk in list order.
 * Assignment copies another PNG chunk by chunk or builds IHDR, PLTE, tRNS, IDAT and IEND from a
 * bitmap. Resize builds a new DIB section and hands it, with new alpha and side buffers, to the
 * header chunk.
 */
#include "png/PngObject.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "classlib/graphics/DibRows.h"
#include "png/PngChunkLoop.h"

namespace png {

using classlib::TColor;

namespace {

// Red goes in the low byte and blue in bits 16 to 23; the quad's fields are taken by name,
// whatever their order in memory.
TColor RgbOf(const RGBQUAD& q) { return q.rgbRed | (q.rgbGreen << 8) | (q.rgbBlue << 16); }

class TObjectChunkHandler : public TPngChunkHandler {
 public:
  explicit TObjectChunkHandler(TPNGObject& object) : object_(object) {}
  bool LoadChunk(classlib::TStream& stream, const TChunkHeader& header) override {
    const std::string name = header.TypeName();
    // The chunk joins the list before the critical check, so when EPNGUnknownCriticalChunk is
    // raised the list still owns it and Clear deletes it.
    TChunk* chunk = CreateClassChunk(&object_, name);
    object_.Chunks().Add(chunk);
    // A chunk whose dynamic type is exactly TChunk has no class of its own for this name; only
    // then is a critical type refused.
    if (typeid(*chunk) == typeid(TChunk) && IsCriticalChunk(header.Type) && name[0] != 0)
      RaiseError<EPNGUnknownCriticalChunk>();
    return chunk->LoadFromStream(stream, name, header.Length);
  }

 private:
  TPNGObject& object_;
};

}  // namespace

TPNGObject::TPNGObject() : canvas_(std::make_unique<classlib::TCanvas>()), chunks_(this) {}

// Clear deletes every chunk, which the list owns.
TPNGObject::~TPNGObject() { Clear(); }

// Only gamma tables, the inflated-text count and the chunks are reset; filters, compression level,
// interlace method and IDAT size survive.
void TPNGObject::Clear() {
  gammaTable_ = IdentityGamma();
  inverseGamma_ = IdentityGamma();
  inflatedText_ = 0;
  for (uint32_t i = 0; i < chunks_.Count(); ++i) delete chunks_.Item(i);
  chunks_.SetSize(0);
}

// The static cast relies on HeaderPresent having checked the dynamic type of item 0.
TChunkIHDR* TPNGObject::Header() const {
  if (!HeaderPresent()) RaiseError<EPNGHeaderNotPresent>();
  return static_cast<TChunkIHDR*>(chunks_.Item(0));
}

bool TPNGObject::HeaderPresent() const {
  return chunks_.Count() > 0 && dynamic_cast<TChunkIHDR*>(chunks_.Item(0)) != nullptr;
}

// Without a header the sides read 0 instead of raising.
int TPNGObject::Width() const { return HeaderPresent() ? static_cast<int>(Header()->Width()) : 0; }
int TPNGObject::Height() const { return HeaderPresent() ? static_cast<int>(Header()->Height()) : 0; }

HPALETTE TPNGObject::Palette() const { return HeaderPresent() ? Header()->PaletteHandle() : nullptr; }

void TPNGObject::SetPalette(HPALETTE palette) {
  // Without a header the palette is dropped and nothing is raised.
  if (HeaderPresent()) Header()->SetImagePalette(palette);
}

// E.g. 12 is stored as 9 and -1 as 0.
void TPNGObject::SetCompressionLevel(int level) { compressionLevel_ = static_cast<uint8_t>(std::clamp(level, 0, 9)); }

void TPNGObject::LoadFromStream(classlib::TStream& stream) {
  // Clear comes first, so a load that fails keeps the chunks read before the failure.
  Clear();
  TObjectChunkHandler handler(*this);
  try {
    ReadPngChunks(stream, handler);
  } catch (...) {
    // Listeners hear of the change on failure too; the exception then goes on unchanged.
    Changed();
    throw;
  }
  Changed();
}

void TPNGObject::SaveToStream(classlib::TStream& stream) {
  stream.WriteBuffer(kSignature.data(), static_cast<int64_t>(kSignature.size()));
  for (uint32_t i = 0; i < chunks_.Count(); ++i) chunks_.Item(i)->SaveToStream(stream);
}

void TPNGObject::Assign(const classlib::TPersistent* source) {
  if (!source) {
    Clear();
    Changed();
  } else if (const auto* png = dynamic_cast<const TPNGObject*>(source)) {
    // Assigning an image to itself does nothing, since AssignPNG clears before copying.
    if (png != this) AssignPNG(png);
  } else if (const auto* bitmap = dynamic_cast<const classlib::TBitmap*>(source)) {
    auto* b = const_cast<classlib::TBitmap*>(bitmap);  // handle and colour are made on demand
    AssignHandle(b->Handle(), b->Transparent(), classlib::ColorToRGB(b->TransparentColor()));
  } else {
    classlib::TGraphic::Assign(source);
  }
}

void TPNGObject::AssignPNG(const TPNGObject* source) {
  interlaceMethod_ = source->interlaceMethod_;
  maxIdatSize_ = source->maxIdatSize_;
  compressionLevel_ = source->compressionLevel_;
  filters_ = source->filters_;
  Clear();
  // The gamma tables are copied after Clear because Clear resets them to identity.
  gammaTable_ = source->gammaTable_;
  inverseGamma_ = source->inverseGamma_;
  for (uint32_t i = 0; i < source->chunks_.Count(); ++i) {
    const TChunk* from = source->chunks_.Item(i);
    // Each copy is made by the source chunk's name, so it gets the same chunk class, and is listed
    // before it copies its data.
    TChunk* chunk = CreateClassChunk(this, from->GetName());
    chunks_.Add(chunk);
    chunk->Assign(from);
  }
  Changed();
}

void TPNGObject::AssignHandle(HBITMAP handle, bool transparent, TColor transparentColor) {
  BITMAP bm{};
  // A null or unreadable handle raises before Clear, so the image is left as it was.
  if (!handle || !GetObjectW(handle, sizeof bm, &bm)) RaiseError<EPNGOutMemory>();
  Clear();
  auto* header = NewChunk<TChunkIHDR>(this);
  chunks_.Add(header);
  // Depths 1, 4 and 8 become a palette image of that bit depth; 16, 24 and 32 become 8-bit RGB;
  // the height's sign, which marks row order, is dropped.
  const bool palette = bm.bmBitsPixel < 16;
  header->Values = TPngHeaderValues{static_cast<uint32_t>(bm.bmWidth), static_cast<uint32_t>(std::abs(bm.bmHeight)),
                                    static_cast<uint8_t>(palette ? bm.bmBitsPixel : 8),
                                    static_cast<uint8_t>(palette ? COLOR_PALETTE : COLOR_RGB), 0, 0, 0};
  header->PrepareImageData();
  HDC screen = GetDC(nullptr);
  // With DIB_RGB_COLORS, GetDIBits copies the rows into the header's image data in the layout of
  // its BitmapInfo and fills that info's colour table, which the palette loop below reads.
  GetDIBits(screen, handle, 0, header->Height(), header->ImageData(),
            reinterpret_cast<BITMAPINFO*>(&header->BitmapInfo()), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);

  if (palette) {
    auto* plte = NewChunk<TChunkPLTE>(this);
    chunks_.Add(plte);
    // E.g. 8 bits give 256 entries, 4 give 16, 1 gives 2; the buffer is sized for 256, the most
    // any of these needs.
    const int count = 1 << bm.bmBitsPixel;
    plte->SetCount(count);
    std::vector<uint8_t> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 256, 0);
    auto* log = reinterpret_cast<LOGPALETTE*>(memory.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) {
      const RGBQUAD& c = header->BitmapInfo().Colors[i];
      log->palPalEntry[i] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
    }
    header->SetImagePalette(CreatePalette(log));
  }
  if (transparent) {
    auto* trns = NewChunk<TChunktRNS>(this);
    chunks_.Add(trns);
    trns->SetTransparentColor(transparentColor);
    // A palette that lacks the colour marks nothing transparent.
    if (trns->DataSize() == 0) delete static_cast<TChunk*>(chunks_.Remove(trns));
  }
  // The chunks are listed as IHDR, PLTE, tRNS, IDAT, IEND, the order SaveToStream writes them in.
  chunks_.Add(NewChunk<TChunkIDAT>(this));
  chunks_.Add(NewChunk<TChunkIEND>(this));
  Changed();
}

int TPNGObject::TransparencyMode() const {
  if (!HeaderPresent()) return 0;
  const TChunktRNS* trns = chunks_.FindChunk<TChunktRNS>();
  switch (Header()->ColorType()) {
    case COLOR_GRAYSCALE:
    case COLOR_RGB: return trns ? 1 : 0;
    // A palette image with tRNS is keyed when its table marks bit transparency, else blended;
    // alpha colour types are blended with or without tRNS.
    case COLOR_PALETTE: return !trns ? 0 : trns->BitTransparency() ? 1 : 2;
    case COLOR_GRAYSCALEALPHA:
    case COLOR_RGBALPHA: return 2;
    default: return 0;
  }
}

TColor TPNGObject::TransparentColor() const {
  const TChunktRNS* trns = chunks_.FindChunk<TChunktRNS>();
  if (!trns || !HeaderPresent()) return 0;
  const TChunkIHDR* header = Header();
  const auto& v = trns->PaletteValues();
  const bool wide = header->BitDepth() == 16;
  switch (header->ColorType()) {
    case COLOR_GRAYSCALE: {
      // The grey sample is two big-endian bytes: 16-bit images use the high byte, others the low
      // one.
      const unsigned sample = wide ? v[0] : v[1];
      // Depth 2 is stored as 4-bit cells holding 4 times the sample, e.g. sample 3 is cell 12; the
      // modulo keeps the index inside the colour table.
      const unsigned cell = header->BitDepth() == 2 ? sample * 4 : sample;
      return header->PaletteSize() ? RgbOf(header->BitmapInfo().Colors[cell % header->PaletteSize()]) : 0;
    }
    case COLOR_RGB:
      // Each channel goes through the gamma table, as the samples were when read; red ends in the
      // low byte.
      return gammaTable_[wide ? v[0] : v[1]] | (gammaTable_[wide ? v[2] : v[3]] << 8) |
             (gammaTable_[wide ? v[4] : v[5]] << 16);
    case COLOR_PALETTE:
      for (int i = 0; i < header->PaletteSize(); ++i)
        if (v[i] == 0) return RgbOf(header->BitmapInfo().Colors[i]);
      return 0;
    default: return 0;
  }
}

void TPNGObject::GetPixelInfo(uint32_t& lineSize, uint32_t& offset) const {
  if (!HeaderPresent()) {
    lineSize = offset = 0;
    return;
  }
  const TChunkIHDR* h = Header();
  lineSize = static_cast<uint32_t>(BytesForPixels(h->Width(), h->ColorType(), h->BitDepth()));
  // E.g. 10 pixels of 8-bit RGB give a line of 30 bytes and an offset of 3.
  offset = static_cast<uint32_t>(FilterOffset(h->ColorType(), h->BitDepth()));
}

uint8_t* TPNGObject::Scanline(int y) const { return Header()->Row(static_cast<uint32_t>(y)); }

uint8_t* TPNGObject::ExtraScanline(int y) const {
  TChunkIHDR* h = Header();
  uint8_t* extra = h->ExtraImageData();
  return extra ? extra + static_cast<size_t>(h->Height() - 1 - y) * h->BytesPerRow() : nullptr;
}

uint8_t* TPNGObject::AlphaScanline(int y) const {
  TChunkIHDR* h = Header();
  uint8_t* alpha = h->ImageAlpha();
  // Alpha rows are top-down and unpadded, Width bytes each.
  return alpha ? alpha + static_cast<size_t>(y) * h->Width() : nullptr;
}

TColor TPNGObject::Pixels(int x, int y) const {
  if (!HeaderPresent() || x < 0 || y < 0 || x >= Width() || y >= Height() || !Header()->ImageData()) return 0;
  const TChunkIHDR* h = Header();
  const auto column = static_cast<uint32_t>(x), line = static_cast<uint32_t>(y);
  if (h->ColorType() == COLOR_PALETTE) {
    const TChunkPLTE* plte = chunks_.FindChunk<TChunkPLTE>();
    // A palette cell with no PLTE entry raises instead of returning a colour.
    if (!plte || h->CellAt(column, line) >= plte->Count()) RaiseError<EPngError>(PngText(PngTextId::NoSuchPaletteEntry));
  }
  // The colour drawn: the gamma table was applied once, to the colour
  // table or to the colour samples, as the image was read.
  return static_cast<TColor>(h->ShownColor(column, line));
}

void TPNGObject::SetPixels(int x, int y, TColor value) {
  if (!HeaderPresent() || x < 0 || y < 0 || x >= Width() || y >= Height() || !Header()->ImageData()) return;
  TChunkIHDR* h = Header();
  uint8_t* row = Scanline(y);
  const auto r = static_cast<uint8_t>(value), g = static_cast<uint8_t>(value >> 8), b = static_cast<uint8_t>(value >> 16);
  switch (h->ColorType()) {
    case COLOR_RGB:
    case COLOR_RGBALPHA:
      // RGB and RGBA pixels are 3 bytes, blue first; the alpha buffer is left untouched.
      row[3 * x] = b, row[3 * x + 1] = g, row[3 * x + 2] = r;
      break;
    case COLOR_GRAYSCALE:
    case COLOR_GRAYSCALEALPHA:
    case COLOR_PALETTE: {
      // The cell whose colour shows nearest: a colour read from the image
      // is written back as it is, through the gamma it was read through.
      // Grey images take the red component as the grey.
      const bool grey = h->ColorType() != COLOR_PALETTE;
      // Without a palette handle the index is CLR_INVALID, above any palette size, so no cell is
      // written; Changed still runs.
      const UINT index = h->PaletteHandle() ? GetNearestPaletteIndex(h->PaletteHandle(), grey ? RGB(r, r, r) : RGB(r, g, b))
                                            : CLR_INVALID;
      if (index < static_cast<UINT>(h->PaletteSize()))
        PutCell(row, static_cast<size_t>(x), h->BitmapInfo().Header.biBitCount, static_cast<uint8_t>(index));
      break;
    }
    default: break;
  }
  Changed();
}

void TPNGObject::Resize(int cx, int cy) {
  if (cx < 1 || cy < 1) RaiseError<EPNGInvalidNewSize>();
  TChunkIHDR* h = Header();
  TPngHeaderValues values = h->Values;
  values.Width = static_cast<uint32_t>(cx);
  values.Height = static_cast<uint32_t>(cy);
  // The size check raises before anything is allocated, so a refused size leaves the image as it
  // was.
  CheckImageBufferSize(values);

  TPngBitmapInfo info = h->BitmapInfo();
  info.Header.biWidth = cx;
  info.Header.biHeight = cy;
  HDC dc = CreateCompatibleDC(h->ImageDC());
  void* bitsPointer = nullptr;
  HBITMAP bitmap =
      dc ? CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bitsPointer, nullptr, 0) : nullptr;
  // On failure what was created is freed before raising, and the image is unchanged.
  if (!bitmap || !bitsPointer) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    RaiseError<EPNGOutMemory>();
  }
  SelectObject(dc, bitmap);
  auto* bits = static_cast<uint8_t*>(bitsPointer);
  const auto rowBytes = static_cast<uint32_t>(StoredRowBytes(static_cast<uint32_t>(cx), info.Header.biBitCount));
  const uint32_t oldWidth = h->Width(), oldHeight = h->Height(), oldRow = h->BytesPerRow();
  const uint32_t lines = std::min<uint32_t>(static_cast<uint32_t>(cy), oldHeight);
  // Copying the shorter of the two row lengths keeps the left part; a wider image's new columns
  // stay zero from the memset.
  const uint32_t copy = std::min(rowBytes, oldRow);
  std::memset(bits, 0, size_t{rowBytes} * static_cast<size_t>(cy));
  // The new DIB has a positive height, so it is bottom-up: image line i is row cy-1-i.
  auto newLine = [&](uint8_t* base, uint32_t i) { return base + size_t{rowBytes} * (static_cast<uint32_t>(cy) - 1 - i); };
  if (h->ImageData())
    for (uint32_t i = 0; i < lines; ++i) std::memcpy(newLine(bits, i), Scanline(static_cast<int>(i)), copy);

  std::vector<uint8_t> alpha;
  if (HasAlphaBuffer(values.ColorType)) {
    // New alpha starts at 255 (opaque); only the old columns and lines still inside the image are
    // copied.
    alpha.assign(size_t{values.Width} * values.Height, 255);
    const uint32_t columns = std::min(values.Width, oldWidth);
    for (uint32_t i = 0; i < lines && h->ImageAlpha(); ++i)
      std::memcpy(alpha.data() + size_t{i} * values.Width, AlphaScanline(static_cast<int>(i)), columns);
  }
  std::vector<uint8_t> extra;
  if (values.BitDepth == 16) {
    extra.assign(size_t{rowBytes} * values.Height, 0);
    for (uint32_t i = 0; i < lines && h->ExtraImageData(); ++i)
      std::memcpy(newLine(extra.data(), i), ExtraScanline(static_cast<int>(i)), copy);
  }
  // The header takes the new bitmap, DC and buffers first; its values and bitmap info then get the
  // new size.
  h->ReplaceImage(bitmap, dc, bits, rowBytes, std::move(alpha), std::move(extra));
  h->Values = values;
  h->BitmapInfo().Header.biWidth = cx;
  h->BitmapInfo().Header.biHeight = cy;
  Changed();
}

}  // namespace png
