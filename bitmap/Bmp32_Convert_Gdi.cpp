// Conversions between 32-bit bitmaps and the class library's graphics, and
// the platform services that give them to every TCustomBitmap32.
#include <cstring>
#include <memory>

#include "bitmap/Bmp32_Backends.h"
#include "bitmap/Bmp32_Gdi.h"
#include "bitmap/Bmp32_Platform.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Icon.h"
#include "classlib/graphics/Metafile.h"
#include "classlib/graphics/Picture.h"
#include "classlib/menus/Clipboard.h"

namespace bmp32 {

namespace {

using classlib::TBitmap;
using classlib::TClipboard;
using classlib::TGraphic;
using classlib::TIcon;
using classlib::TPicture;

// Runs `use` with the bitmap on a backend that has the capabilities, then
// puts its own backend back (with the pixels then present).
template <class F>
void WithCapableBackend(TCustomBitmap32& bitmap, std::initializer_list<std::wstring_view> iids, bool destructive,
                        F use) {
  // `released` holds the backend that RequireBackendCapability takes off the bitmap. Both exits
  // below hand it to RestoreBackend, so the bitmap never stays on the temporary backend.
  std::shared_ptr<TCustomBackend> released;
  // DrawPlain passes true for `destructive`, since it resizes and clears the bitmap itself before
  // drawing.
  RequireBackendCapability(bitmap, iids, cmAnySuffices, destructive, released);
  try {
    use();
  } catch (...) {
    // The backend is restored before rethrowing, so a failed draw still leaves the bitmap on its
    // own backend.
    RestoreBackend(bitmap, released);
    throw;
  }
  RestoreBackend(bitmap, released);
}

// The graphic drawn over `fill` at its own size.
void DrawPlain(TCustomBitmap32& bitmap, const TGraphic& graphic, TColor32 fill, bool resetAlpha) {
  WithCapableBackend(bitmap, {IID_IDeviceContextCapability, IID_ICanvasCapability}, true, [&] {
    // An empty graphic leaves the bitmap empty. The lambda then returns without drawing, and the
    // backend is still restored.
    bitmap.SetSize(graphic.Width(), graphic.Height());
    if (bitmap.Empty()) return;
    // Whatever the graphic does not cover keeps `fill`, and DrawMasked relies on that.
    bitmap.Clear(fill);
    // Drawing creates handles on demand; it does not change the picture.
    auto& source = const_cast<TGraphic&>(graphic);
    const classlib::TRect bounds{0, 0, bitmap.Width(), bitmap.Height()};
    TCustomBackend* backend = bitmap.Backend().get();
    if (auto* dc = dynamic_cast<IDeviceContextCapability*>(backend)) {
      classlib::TCanvas canvas;
      canvas.Lock();
      // The temporary canvas borrows the backend's device context. It is detached before the
      // canvas goes out of scope, so the canvas does not keep the handle.
      canvas.SetHandle(dc->DCHandle());
      canvas.StretchDraw(bounds, &source);
      canvas.SetHandle(nullptr);
      canvas.Unlock();
    } else if (auto* canvas = dynamic_cast<ICanvasCapability*>(backend)) {
      canvas->GetCanvas()->StretchDraw(bounds, &source);
    } else {
      throw classlib::Exception(L"Inpropriate Backend");
    }
    // GdiFlush makes sure batched GDI drawing has reached the pixel memory before ResetAlpha or
    // any caller reads Bits.
    GdiFlush();
    if (resetAlpha) bitmap.ResetAlpha();
  });
}

// Opaque where drawing over white and over red agree, transparent elsewhere.
void DrawMasked(TCustomBitmap32& bitmap, const TGraphic& graphic) {
  DrawPlain(bitmap, graphic, 0xFFFFFFFF, false);
  // The first pass, over opaque white, also sets the size, and both passes take it from the same
  // graphic.
  if (bitmap.Empty()) return;
  TCustomBitmap32 overRed;
  DrawPlain(overRed, graphic, 0xFFFF0000, false);
  // The count is multiplied in size_t so that a large bitmap cannot overflow int.
  const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
  TColor32* p = bitmap.Bits();
  const TColor32* q = overRed.Bits();
  // For example, a pixel drawn as 123456 in both passes has XOR 0 and becomes 0xFF123456. An
  // undrawn one differs (FFFFFF against FF0000), so it gets alpha 0 and keeps white's RGB.
  for (std::size_t i = 0; i < count; ++i)
    p[i] = (p[i] & 0x00FFFFFF) | (((p[i] ^ q[i]) & 0x00FFFFFF) == 0 ? 0xFF000000u : 0u);
}

void AssignFromBitmap(TCustomBitmap32& bitmap, const TBitmap& source) {
  // A transparent but empty source is treated as opaque.
  const bool transparent = source.Transparent() && !source.Empty();
  if (transparent) {
    // Drawn opaque, so the key colour's pixels are there to be found.
    TBitmap opaque;
    opaque.Assign(&source);
    // With Transparent cleared, StretchDraw paints the key colour instead of skipping it.
    opaque.SetTransparent(false);
    // The alpha is reset only when the source is not 32-bit, so a 32-bit source keeps its own
    // alpha.
    DrawPlain(bitmap, opaque, 0, source.PixelFormat() != classlib::pf32bit);
  } else {
    DrawPlain(bitmap, source, 0, source.PixelFormat() != classlib::pf32bit);
  }
  if (!bitmap.Empty() && transparent) {
    // Only RGB is compared. With a key of 0x00FF00FF, a pixel 0xFFFF00FF becomes 0x00FF00FF:
    // transparent, colour kept.
    const TColor32 key = ToColor32(const_cast<TBitmap&>(source).TransparentColor()) & 0x00FFFFFF;
    const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
    TColor32* p = bitmap.Bits();
    for (std::size_t i = 0; i < count; ++i)
      if ((p[i] & 0x00FFFFFF) == key) p[i] &= 0x00FFFFFF;
  }
  // A bitmap without a canvas has the default font: nothing to take.
  auto* font = dynamic_cast<IFontCapability*>(bitmap.Backend().get());
  // The font is copied only when the backend can hold one and the source already has a canvas.
  if (font && source.HasCanvas()) font->SetFont(const_cast<TBitmap&>(source).Canvas()->Font());
}

void AssignFromIcon(TCustomBitmap32& bitmap, const TIcon& icon) {
  // Drawing over 0 with the alpha untouched shows whether the icon drew any alpha of its own.
  DrawPlain(bitmap, icon, 0, false);
  if (bitmap.Empty()) return;
  const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
  // A pixel with any nonzero alpha byte means the icon supplied alpha, and the first draw is kept.
  // If every alpha is 0, DrawMasked draws twice to derive the alpha.
  for (std::size_t i = 0; i < count; ++i)
    if (bitmap.Bits()[i] >> 24) return;  // the icon has its own alpha
  DrawMasked(bitmap, icon);
}

void AssignFromGraphic(TCustomBitmap32& bitmap, const TGraphic& graphic) {
  // The checks run in order: bitmap, then icon, then metafile. Any other graphic is drawn over
  // opaque white with its alpha reset.
  if (const auto* b = dynamic_cast<const TBitmap*>(&graphic))
    AssignFromBitmap(bitmap, *b);
  else if (const auto* icon = dynamic_cast<const TIcon*>(&graphic))
    AssignFromIcon(bitmap, *icon);
  else if (dynamic_cast<const classlib::TMetafile*>(&graphic))
    DrawMasked(bitmap, graphic);  // what it does not draw is transparent
  else
    DrawPlain(bitmap, graphic, 0xFFFFFFFF, true);
}

void AssignFromPicture(TCustomBitmap32& bitmap, const TPicture& picture) {
  // A picture holding no graphic leaves a 0×0 bitmap.
  if (picture.Graphic())
    AssignFromGraphic(bitmap, *picture.Graphic());
  else
    bitmap.SetSize(0, 0);
}

// Returning false means none of these source kinds matched, and nothing was assigned.
bool AssignFrom(TCustomBitmap32& bitmap, const classlib::TPersistent& source) {
  if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
    AssignFromGraphic(bitmap, *graphic);
    return true;
  }
  if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
    AssignFromPicture(bitmap, *picture);
    return true;
  }
  if (dynamic_cast<const TClipboard*>(&source)) {
    TPicture picture;
    // TPicture::Assign takes the clipboard's content, and the picture path then converts it.
    picture.Assign(&source);
    AssignFromPicture(bitmap, picture);
    return true;
  }
  return false;
}

// A 32-bit DIB of the bitmap's size with its pixels, alpha included.
void CopyToBitmap(const TCustomBitmap32& bitmap, TBitmap& dest) {
  dest.SetHandleType(classlib::bmDIB);
  dest.SetPixelFormat(classlib::pf32bit);
  // DIB and 32-bit are set before sizing, so each scan line holds Width × 4 bytes, which is what
  // the row copy below writes.
  dest.SetSize(bitmap.Width(), bitmap.Height());
  // The font is copied even when the bitmap has no pixels.
  if (auto* font = dynamic_cast<IFontCapability*>(bitmap.Backend().get())) dest.Canvas()->SetFont(font->GetFont());
  if (bitmap.Empty() || !bitmap.Bits()) return;
  // GdiFlush first, so pending GDI drawing is in memory before the rows are read.
  GdiFlush();
  // Each row goes through its own ScanLine address, so no assumption is made that the DIB's rows
  // are contiguous or in top-down order.
  for (int y = 0; y < bitmap.Height(); ++y)
    std::memcpy(dest.ScanLine(y), bitmap.ScanLine(y), static_cast<std::size_t>(bitmap.Width()) * 4);
}

bool AssignTo(const TCustomBitmap32& bitmap, classlib::TPersistent& dest) {
  if (auto* picture = dynamic_cast<TPicture*>(&dest)) {
    // The pixels go into the TBitmap that the picture returns from Bitmap().
    CopyToBitmap(bitmap, *picture->Bitmap());
    return true;
  }
  if (auto* b = dynamic_cast<TBitmap*>(&dest)) {
    CopyToBitmap(bitmap, *b);
    return true;
  }
  if (auto* clipboard = dynamic_cast<TClipboard*>(&dest)) {
    // The clipboard receives a temporary 32-bit copy.
    TBitmap copy;
    CopyToBitmap(bitmap, copy);
    clipboard->Assign(&copy);
    return true;
  }
  return false;
}

void LoadBitmapStream(TCustomBitmap32& bitmap, classlib::TStream& stream) {
  TBitmap other;
  // The stream is read into a temporary first, so a failed load leaves the bitmap untouched.
  other.LoadFromStream(stream);
  bitmap.BeginUpdate();
  try {
    AssignFromBitmap(bitmap, other);
  } catch (...) {
    // EndUpdate also runs on the error path, so BeginUpdate and EndUpdate stay paired.
    bitmap.EndUpdate();
    throw;
  }
  bitmap.EndUpdate();
}

void LoadPictureFile(TCustomBitmap32& bitmap, const std::wstring& fileName) {
  TPicture picture;
  picture.LoadFromFile(fileName);
  // The bitmap's own Assign does the conversion of whatever graphic the file held.
  bitmap.Assign(&picture);
}

}  // namespace

void InstallGdiServices() {
  // The local static is initialised once, safely even across threads, so repeated calls install
  // the services only once.
  static const bool installed = [] {
    TPlatformServices services;
    // Every bitmap that asks gets a new GDI backend of its own.
    services.CreateBackend = [] { return std::shared_ptr<TCustomBackend>(std::make_shared<TGDIBackend>()); };
    services.AssignFrom = AssignFrom;
    services.AssignTo = AssignTo;
    services.LoadBitmapStream = LoadBitmapStream;
    services.LoadPictureFile = LoadPictureFile;
    SetPlatformServices(services);
    return true;
  }();
  (void)installed;
}

namespace {
// Installed at start-up wherever this object is linked.
[[maybe_unused]] const bool installedAtStart = (InstallGdiServices(), true);
}  // namespace

}  // namespace bmp32
