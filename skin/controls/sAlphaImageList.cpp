#include "skin/controls/sAlphaImageList.h"

#include <algorithm>
#include <cstring>

#include "classlib/core/Filer.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Icon.h"
#include "classlib/graphics/Picture.h"
#include "png/PngObject.h"
#include "skin/core/CacheInfo.h"
#include "skin/paint/NearestMap.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PngGraphic_Gdi.h"
#include "skin/paint/ResampleFilters.h"
#include "skin/paint/Resample_Gdi.h"

namespace skin {

using namespace classlib;

TsImgListItem::TsImgListItem(TCollection* collection) : TCollectionItem(collection) {}

void TsImgListItem::SetImageFormat(TsImageFormat value) {
  if (imageFormat_ == value) return;
  imageFormat_ = value;
  Changed(false);
}

void TsImgListItem::Assign(const TPersistent* source) {
  const auto* item = dynamic_cast<const TsImgListItem*>(source);
  if (!item) return TCollectionItem::Assign(source);
  imageFormat_ = item->imageFormat_;
  pixelFormat_ = item->pixelFormat_;
  origWidth_ = item->origWidth_;
  origHeight_ = item->origHeight_;
  cacheBmp_.reset();
  imgData_.Clear();
  imgData_.WriteBuffer(item->imgData_.Memory(), static_cast<int64_t>(item->imgData_.Bytes().size()));
  Changed(false);
}

void TsImgListItem::DefineProperties(TFiler& filer) {
  TCollectionItem::DefineProperties(filer);
  filer.DefineBinaryProperty(
      L"ImgData", [this](TStream& stream) { imgData_.LoadFromStream(stream); },
      [this](TStream& stream) { stream.WriteBuffer(imgData_.Memory(), static_cast<int64_t>(imgData_.Bytes().size())); },
      true);
}

TsImgListItems::TsImgListItems(TsAlphaImageList* owner)
    : TCollection(owner, ItemClass<TsImgListItem>()), list_(owner) {}

void TsImgListItems::Update(TCollectionItem*) {
  // While the form is read the list is built once, in Loaded.
  if (list_ && !list_->ComponentState().Contains(csLoading)) list_->RebuildImages();
}

TsAlphaImageList::TsAlphaImageList(TComponent* owner)
    : TCustomImageList(owner), items_(std::make_unique<TsImgListItems>(this)) {
  // The alpha channel is the mask.
  SetMasked(false);
}

TsAlphaImageList::~TsAlphaImageList() {
  // The items go after the list's own body: they must not call back into it.
  items_->list_ = nullptr;
}

namespace {

// The item's file decoded by the reader of its format; raises its errors.
std::unique_ptr<TGraphic> DecodeItemFile(TsImageFormat format, TStream& data) {
  std::unique_ptr<TGraphic> graphic;
  if (format == ifICO) graphic.reset(New<TIcon>());
  else graphic.reset(New<TPNGGraphic>());  // the library's own PNG reader
  data.SetPosition(0);
  graphic->LoadFromStream(data);
  return graphic;
}

}  // namespace

int TsAlphaImageList::AddImageFile(TStream& file, TsImageFormat format) {
  // A file the decoders refuse raises their error before anything is added.
  TMemoryStream bytes;
  bytes.CopyFrom(file, file.Size() - file.Position());
  std::unique_ptr<TGraphic> graphic = DecodeItemFile(format, bytes);
  if (!keepItems_ && !ComponentState().Contains(csDesigning)) {
    // Without kept files the images live in the system list alone: a
    // rebuild from the items would drop those added before.
    itemsLoaded_ = true;
    return AddImageOrBlank(graphic.get());
  }
  const int count = items_->Count();
  // The images are built once the item holds its file (the items' update),
  // and the item may not outlive that when the files are not kept.
  items_->BeginUpdate();
  auto* item = static_cast<TsImgListItem*>(items_->Add());
  item->imageFormat_ = format;
  bytes.SetPosition(0);
  item->imgData_.LoadFromStream(bytes);
  items_->EndUpdate();
  return count;
}

void TsAlphaImageList::RebuildImages() {
  if (rebuilding_) return;
  BuildFromItems();
  if (!updating_) TCustomImageList::Change();
}

void TsAlphaImageList::EndUpdate(bool notify) {
  updating_ = false;
  // The changes held back are told once, even where the system list is
  // complete by now (a plain change would then tell nobody).
  if (notify && !rebuilding_ && !ComponentState().Contains(csLoading)) Settle(true);
}

void TsAlphaImageList::BuildFromItems() {
  if (rebuilding_) return;
  CancelDeferredFill();
  rebuilding_ = true;
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{rebuilding_};
  Clear();
  for (int i = 0; i < items_->Count(); ++i) {
    TsImgListItem& item = *items_->Items(i);
    item.cacheBmp_.reset();
    std::unique_ptr<TGraphic> graphic;
    try {
      graphic = DecodeItemFile(item.imageFormat_, item.imgData_);
      item.origWidth_ = graphic->Width();
      item.origHeight_ = graphic->Height();
    } catch (const Exception&) {
      // A damaged file must not shift the glyphs after it.
      graphic.reset();
      item.origWidth_ = item.origHeight_ = 0;
    }
    AddImageOrBlank(graphic.get());
  }
  if (items_->Count() == 0) return;
  itemsLoaded_ = true;
  if (!keepItems_ && !ComponentState().Contains(csDesigning)) items_->Clear();
}

int TsAlphaImageList::AddImageOrBlank(TGraphic* graphic) {
  // Indices stay in step with the files even for an image that shows nothing.
  if (graphic)
    if (const int index = AddScaled(*graphic); index >= 0) return index;
  TBitmap blank;
  blank.SetPixelFormat(pf32bit);
  blank.SetSize(Width(), Height());
  return Add(&blank, nullptr);
}

void TsAlphaImageList::Change() {
  if (updating_ || rebuilding_ || ComponentState().Contains(csLoading)) return;
  Settle(false);
}

void TsAlphaImageList::Settle(bool always) {
  // Images added outside the items (AddGraphic) tell as in any list.
  if (!itemsLoaded_ || !HandleAllocated() || ComponentState().Contains(csDesigning)) {
    TCustomImageList::Change();
    return;
  }
  if (keepItems_ && Count() == items_->Count()) {
    if (always) TCustomImageList::Change();
    return;
  }
  if (keepItems_ && Count() < items_->Count()) {
    BuildFromItems();
    TCustomImageList::Change();
    return;
  }
  TCustomImageList::Change();
  MakeImagesWithoutAlphaOpaque();
}

void TsAlphaImageList::Loaded() {
  TCustomImageList::Loaded();
  // Most lists of a form (menu icons, glyphs of hidden pages) are not shown
  // at start: their files are decoded when the images are first used.
  if (items_->Count() > 0) DeferFill();
}

void TsAlphaImageList::FillDeferred() { RebuildImages(); }

void TsAlphaImageList::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  filer.DefineBinaryProperty(L"Bitmap", [](TStream&) {}, [](TStream&) {}, true);
}

namespace {

bool IconPixels(HICON icon, TBitmap* bmp);

bool HasAnyAlpha(TBitmap& bmp) {
  for (int y = 0; y < bmp.Height(); ++y) {
    const uint8_t* row = bmp.ScanLine(y);
    for (int x = 0; x < bmp.Width(); ++x)
      if (row[x * 4 + 3] != 0) return true;
  }
  return false;
}

// A 32-bit bitmap of Width x Height, every pixel clear.
void MakeClear32(TBitmap& bmp, int width, int height) {
  bmp.SetPixelFormat(pf32bit);
  bmp.SetSize(width, height);
  for (int y = 0; y < height; ++y) std::memset(bmp.ScanLine(y), 0, static_cast<size_t>(width) * 4);
}

// The codec's PNG image with its alpha taken per pixel (drawing it would
// blend it into the target and lose the alpha).
void PngPixels(const png::TPNGObject& picture, TBitmap& pixels) {
  MakeClear32(pixels, picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y) {
    const uint8_t* alpha = picture.AlphaScanline(y);
    uint8_t* row = pixels.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.Pixels(x, y);
      row[x * 4] = static_cast<uint8_t>((c >> 16) & 0xFF);
      row[x * 4 + 1] = static_cast<uint8_t>((c >> 8) & 0xFF);
      row[x * 4 + 2] = static_cast<uint8_t>(c & 0xFF);
      row[x * 4 + 3] = alpha ? alpha[x] : 255;
    }
  }
}

// Any other graphic drawn on clear pixels; one without an alpha channel of
// its own leaves every alpha byte 0, and its pixels are then opaque.
void DrawnPixels(TGraphic& graphic, TBitmap& pixels) {
  MakeClear32(pixels, graphic.Width(), graphic.Height());
  pixels.Canvas()->StretchDraw(TRect{0, 0, graphic.Width(), graphic.Height()}, &graphic);
  if (HasAnyAlpha(pixels)) return;
  for (int y = 0; y < pixels.Height(); ++y) {
    uint8_t* row = pixels.ScanLine(y);
    for (int x = 0; x < pixels.Width(); ++x) row[x * 4 + 3] = 255;
  }
}

// The graphic in its own size as straight colours with their alpha: the
// system list weighs 32-bit images by their alpha itself.
void StraightPixels(TGraphic& graphic, TBitmap& pixels) {
  if (const auto* picture = dynamic_cast<const png::TPNGObject*>(&graphic)) return PngPixels(*picture, pixels);
  if (auto* picture = dynamic_cast<TPNGGraphic*>(&graphic); picture && picture->PixelFormat() == pf32bit) {
    MakeClear32(pixels, picture->Width(), picture->Height());
    for (int y = 0; y < picture->Height(); ++y)
      std::memcpy(pixels.ScanLine(y), picture->ScanLine(y), static_cast<size_t>(picture->Width()) * 4);
    return;
  }
  // Drawn, an icon's colours would be weighed by its alpha once here and
  // again wherever the image is drawn, and a classic icon's mask would
  // leave no alpha at all.
  if (auto* icon = dynamic_cast<TIcon*>(&graphic); icon && icon->Handle() && IconPixels(icon->Handle(), &pixels))
    return;
  DrawnPixels(graphic, pixels);
}

// Straight pixels centred on a transparent image, cut at its edges.
void PlaceAlphaBitmap(TBitmap& picture, TBitmap& image) {
  const int left = (image.Width() - picture.Width()) / 2, top = (image.Height() - picture.Height()) / 2;
  const int from = std::max(0, left), to = std::min(image.Width(), left + picture.Width());
  if (to <= from) return;
  for (int y = std::max(0, top); y < std::min(image.Height(), top + picture.Height()); ++y)
    std::memcpy(image.ScanLine(y) + from * 4, picture.ScanLine(y - top) + (from - left) * 4,
                static_cast<size_t>(to - from) * 4);
}

// Straight pixels scaled to Width x Height: by the filter the list renders
// its stored PNGs with, so that an item shows the same from the system list
// as from its own rendering; a source one pixel thin, which that filter
// cannot take, by the nearest pixel.
void ScalePixels(TBitmap& pixels, TBitmap& image, int width, int height) {
  if (pixels.Width() >= 2 && pixels.Height() >= 2) {
    paint::ResampleBitmap(&pixels, &image, width, height, paint::rfMitchell);
    return;
  }
  MakeClear32(image, width, height);
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(
        pixels.ScanLine(static_cast<int>(paint::NearestSource(y, height, pixels.Height()))));
    auto* to = reinterpret_cast<uint32_t*>(image.ScanLine(y));
    for (int x = 0; x < width; ++x) to[x] = from[paint::NearestSource(x, width, pixels.Width())];
  }
}

}  // namespace

int TsAlphaImageList::AddGraphic(TGraphic& graphic) {
  if (graphic.Empty()) return -1;
  TBitmap pixels, image;
  StraightPixels(graphic, pixels);
  MakeClear32(image, Width(), Height());
  PlaceAlphaBitmap(pixels, image);
  return Add(&image, nullptr);
}

int TsAlphaImageList::AddScaled(TGraphic& graphic) {
  if (graphic.Empty()) return -1;
  TBitmap pixels;
  StraightPixels(graphic, pixels);
  if (pixels.Width() == Width() && pixels.Height() == Height()) return Add(&pixels, nullptr);
  TBitmap image;
  ScalePixels(pixels, image, Width(), Height());
  return Add(&image, nullptr);
}

int TsAlphaImageList::AddFromFile(const std::wstring& fileName) {
  TPicture picture;
  picture.LoadFromFile(fileName);
  return picture.Graphic() ? AddGraphic(*picture.Graphic()) : -1;
}

TColor TsAlphaImageList::BkColor() const {
  return bkColor_ != clNone ? bkColor_ : TCustomImageList::BkColor();
}

void TsAlphaImageList::SetBkColor(TColor value) {
  bkColor_ = value;
  TCustomImageList::SetBkColor(value);
}

void TsAlphaImageList::Assign(const TPersistent* source) {
  const auto* list = dynamic_cast<const TsAlphaImageList*>(source);
  if (!list) return TCustomImageList::Assign(source);
  BeginUpdate();
  try {
    // Every image of the source comes along with its system list.
    TCustomImageList::Assign(source);
    bkColor_ = list->bkColor_;
    itemsLoaded_ = list->itemsLoaded_;
    // A list that keeps files takes the source's along. The images are made
    // again from them only where they stand for every image: a source that
    // keeps no files, or holds images beside them, would lose the rest.
    {
      TsAlphaImageList* owner = items_->list_;
      items_->list_ = nullptr;  // no rebuild from the items' update
      struct TRelink {
        TsImgListItems& items;
        TsAlphaImageList* owner;
        ~TRelink() { items.list_ = owner; }
      } relink{*items_, owner};
      if (keepItems_) items_->Assign(list->items_.get());
      else items_->Clear();
    }
    if (keepItems_ && items_->Count() > 0 && items_->Count() == Count()) BuildFromItems();
  } catch (...) {
    EndUpdate(false);
    throw;
  }
  EndUpdate(false);
}

namespace {

// The bitmap's pixels as a 32-bit DIB reads them (a monochrome one black
// and white), in a 32-bit bitmap.
bool ReadBits32(HBITMAP source, TBitmap* bmp) {
  BITMAP b{};
  if (!source || !GetObjectW(source, sizeof b, &b) || b.bmWidth <= 0 || b.bmHeight <= 0) return false;
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(b.bmWidth, b.bmHeight);
  // The bitmap's bottom-up rows lie in one block from its last row on.
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), b.bmWidth, b.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  const bool done = GetDIBits(screen, source, 0, static_cast<UINT>(b.bmHeight), bmp->ScanLine(b.bmHeight - 1), &bi,
                              DIB_RGB_COLORS) != 0;
  ReleaseDC(nullptr, screen);
  return done;
}

// An icon's colour and mask bitmaps, deleted with it.
struct TIconParts {
  explicit TIconParts(HICON icon) {
    if (!GetIconInfo(icon, &info)) info = ICONINFO{};
  }
  ~TIconParts() {
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  TIconParts(const TIconParts&) = delete;
  TIconParts& operator=(const TIconParts&) = delete;
  ICONINFO info{};
};

// The icon's colour bits as they are, in a 32-bit bitmap.
bool IconColourBits(HICON icon, TBitmap* bmp) {
  const TIconParts parts(icon);
  return ReadBits32(parts.info.hbmColor, bmp);
}

// The icon as straight colours with their alpha. Colour bits that carry
// alpha are the icon as they are; otherwise the AND mask gives the shape:
// its set pixels clear (a pixel that would invert the screen among them),
// the others opaque in their colour. A monochrome icon keeps its XOR half,
// black and white, below the AND half of its mask.
bool IconPixels(HICON icon, TBitmap* bmp) {
  const TIconParts parts(icon);
  TBitmap mask;
  if (!ReadBits32(parts.info.hbmMask, &mask)) return false;
  if (parts.info.hbmColor) {
    if (!ReadBits32(parts.info.hbmColor, bmp)) return false;
    if (HasAnyAlpha(*bmp)) return true;
  } else {
    const int height = mask.Height() / 2;
    if (height == 0) return false;
    bmp->SetPixelFormat(pf32bit);
    bmp->SetSize(mask.Width(), height);
    for (int y = 0; y < height; ++y)
      std::memcpy(bmp->ScanLine(y), mask.ScanLine(height + y), static_cast<size_t>(mask.Width()) * 4);
  }
  if (mask.Width() < bmp->Width() || mask.Height() < bmp->Height()) return false;
  for (int y = 0; y < bmp->Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bmp->ScanLine(y));
    const auto* clear = reinterpret_cast<const uint32_t*>(mask.ScanLine(y));
    for (int x = 0; x < bmp->Width(); ++x) row[x] = (clear[x] & 0xFFFFFF) ? 0 : row[x] | 0xFF000000u;
  }
  return true;
}

// The system list's image as a 32-bit bitmap of the icon's colour bits.
bool IconBitmap32(HIMAGELIST handle, int index, TBitmap* bmp) {
  HICON icon = ImageList_GetIcon(handle, index, ILD_NORMAL);
  if (!icon) return false;
  const bool done = IconColourBits(icon, bmp);
  DestroyIcon(icon);
  return done;
}

// Dst takes Src's pixels: row by row into a 32-bit bitmap of the same size.
void CopyPixels32(TBitmap& src, TBitmap& dst) {
  if (dst.PixelFormat() != pf32bit || dst.Width() != src.Width() || dst.Height() != src.Height()) {
    dst.Assign(&src);
    return;
  }
  if (src.Height() == 0) return;
  // Bottom-up rows of equal stride lie in one block from the last row on.
  const int last = src.Height() - 1;
  std::memcpy(dst.ScanLine(last), src.ScanLine(last), static_cast<size_t>(src.Width()) * 4 * src.Height());
}

}  // namespace

void FixAlpha(TBitmap* bmp) {
  if (!bmp || bmp->PixelFormat() != pf32bit || bmp->Empty() || HasAnyAlpha(*bmp)) return;
  const uint32_t transparent = reinterpret_cast<const uint32_t*>(bmp->ScanLine(bmp->Height() - 1))[0] & 0xFFFFFF;
  for (int y = 0; y < bmp->Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bmp->ScanLine(y));
    for (int x = 0; x < bmp->Width(); ++x)
      if ((row[x] & 0xFFFFFF) != transparent) row[x] |= 0xFF000000u;
  }
}

void TsAlphaImageList::MakeImagesWithoutAlphaOpaque() {
  for (int i = 0; i < Count(); ++i) {
    TBitmap image;
    if (!IconBitmap32(Handle(), i, &image) || HasAnyAlpha(image)) continue;
    for (int y = 0; y < image.Height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(image.ScanLine(y));
      for (int x = 0; x < image.Width(); ++x)
        if (row[x] != 0x00FF00FFu) row[x] |= 0xFF000000u;
    }
    if (HICON icon = MakeIcon32(image, clNone)) {
      ImageList_ReplaceIcon(Handle(), i, icon);
      DestroyIcon(icon);
    }
  }
}

bool TsAlphaImageList::GetBitmap32(int index, TBitmap* bmp) {
  if (!bmp || index < 0 || index >= Count() || !HandleAllocated()) return false;
  const int width = bmp->Empty() ? Width() : bmp->Width();
  const int height = bmp->Empty() ? Height() : bmp->Height();
  TsImgListItem* item = index < items_->Count() ? items_->Items(index) : nullptr;
  if (item && item->imageFormat_ == ifPNG && item->imgData_.Size() > 0 && item->origWidth_ > 0) {
    if (item->cacheBmp_ && item->cacheBmp_->Width() == width && item->cacheBmp_->Height() == height) {
      CopyPixels32(*item->cacheBmp_, *bmp);
      return true;
    }
    std::unique_ptr<TGraphic> picture;
    try {
      picture = DecodeItemFile(ifPNG, item->imgData_);
    } catch (const Exception&) {
      picture.reset();
    }
    if (picture) {
      auto* decoded = static_cast<TBitmap*>(picture.get());
      if (decoded->Width() == width && decoded->Height() == height) {
        bmp->Assign(decoded);
      } else {
        bmp->SetPixelFormat(pf32bit);
        bmp->SetSize(width, height);
        if (decoded->PixelFormat() != pf32bit) decoded->SetPixelFormat(pf32bit);
        paint::ResampleBitmap(decoded, bmp, width, height, 6);
      }
      if (bmp->PixelFormat() != pf32bit) {
        bmp->SetPixelFormat(pf32bit);
        FixAlpha(bmp);
      }
      item->cacheBmp_ = std::make_unique<TBitmap>();
      item->cacheBmp_->Assign(bmp);
      return true;
    }
  }
  if (!IconBitmap32(Handle(), index, bmp)) return false;
  return true;
}

void TsAlphaImageList::DoDraw(int index, TCanvas& canvas, int x, int y, UINT style, bool enabled) {
  TsImgListItem* item = index >= 0 && index < items_->Count() ? items_->Items(index) : nullptr;
  if (!item || item->imageFormat_ != ifPNG || item->imgData_.Size() == 0) {
    TCustomImageList::DoDraw(index, canvas, x, y, style, enabled);
    return;
  }
  TBitmap image;
  if (!GetBitmap32(index, &image)) return;
  std::unique_ptr<TBitmap> area(paint::NewBitmap32(Width(), Height()));
  BitBlt(area->Canvas()->Handle(), 0, 0, Width(), Height(), canvas.Handle(), x, y, SRCCOPY);
  paint::CopyAlphaBitmap(TRect{0, 0, Width(), Height()}, TRect{0, 0, image.Width(), image.Height()}, area.get(),
                         &image, MakeCacheInfo(area.get(), 0, 0), false, clNone, 0, false);
  BitBlt(canvas.Handle(), x, y, Width(), Height(), area->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void DrawImageToBitmap(TCustomImageList* list, int index, TBitmap* dst, int x, int y, bool reflected, int numGlyphs,
                       int frame, TColor blendColor, int transparency) {
  if (!list || !dst || dst->Width() <= 0 || index < 0 || index >= list->Count()) return;
  auto* alphaList = dynamic_cast<TsAlphaImageList*>(list);
  if (!alphaList) {
    list->Draw(*dst->Canvas(), x, y, index, true);
    return;
  }
  numGlyphs = std::max(1, numGlyphs);
  const int frameWidth = list->Width() / numGlyphs;
  frame = std::clamp(frame, 0, numGlyphs - 1);
  TBitmap image;
  if (frameWidth <= 0 || !alphaList->GetBitmap32(index, &image)) return;
  paint::CopyAlphaBitmap(TRect{x, y, x + frameWidth, y + list->Height()},
                         TRect{frame * frameWidth, 0, (frame + 1) * frameWidth, list->Height()}, dst, &image,
                         EmptyCacheInfo, false, blendColor, std::clamp(transparency, 0, 100), reflected);
}

void DrawImageToDC(TCustomImageList* list, int index, HDC dc, int x, int y, bool reflected, int numGlyphs, int frame,
                   TColor blendColor, int transparency) {
  if (!list || !dc) return;
  const int width = list->Width(), height = list->Height() + (reflected ? list->Height() / 2 : 0);
  std::unique_ptr<TBitmap> area(paint::NewBitmap32(width, height));
  BitBlt(area->Canvas()->Handle(), 0, 0, width, height, dc, x, y, SRCCOPY);
  DrawImageToBitmap(list, index, area.get(), 0, 0, reflected, numGlyphs, frame, blendColor, transparency);
  BitBlt(dc, x, y, width, height, area->Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace skin
