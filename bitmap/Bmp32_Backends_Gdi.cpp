/*
 * Keeps a 32-bit bitmap's pixels in a top-down DIB section selected into a memory DC, so GDI
 * drawing and direct pixel access share the same memory. AllocateSurface builds the section and DC
 * and ReleaseSurface tears them down, while a lazily made canvas and the font follow the current
 * DC. Text and DC copies draw only when the owning bitmap is not measuring, but report their area
 * to the owner either way.
 */
#include "bitmap/Bmp32_Backends_Gdi.h"

#include <algorithm>

#include "bitmap/Bmp32.h"
#include "classlib/core/Exception.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/GdiErrors.h"
#include "classlib/graphics/Colors.h"

namespace bmp32 {

namespace {

// Measures text for backends without a DC.
classlib::TCanvas& MeasuringCanvas() {
  // Built once on first use; the 8 x 8 bitmap only supplies a canvas with a DC, so text can be
  // measured before any surface exists.
  static classlib::TBitmap* bitmap = [] {
    auto* b = new classlib::TBitmap();  // lives to the end of the program
    b->SetSize(8, 8);
    return b;
  }();
  return *bitmap->Canvas();
}

RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

// Only header fields shared by every surface are set here; width, height and size are set on each
// allocation.
TGDIBackend::TGDIBackend() : font_(std::make_unique<classlib::TFont>()) {
  bitmapInfo_.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bitmapInfo_.bmiHeader.biPlanes = 1;
  bitmapInfo_.bmiHeader.biBitCount = 32;
  bitmapInfo_.bmiHeader.biCompression = BI_RGB;
  font_->SetOnChange([this](classlib::TObject*) { FontChanged(); });
}

TGDIBackend::~TGDIBackend() {
  FreeCanvas();
  ReleaseSurface();
}

bool TGDIBackend::Supports(std::wstring_view iid) const {
  return iid == IID_ICanvasCapability || iid == IID_IFontCapability || iid == IID_ITextCapability ||
         iid == IID_IDeviceContextCapability || iid == IID_IBitmapContextCapability || iid == IID_IPaintCapability;
}

// Each allocation makes a new DC, so the canvas is re-pointed at dc_ before the base notification.
void TGDIBackend::Changed() {
  if (canvas_) canvas_->SetHandle(dc_);
  TCustomBackend::Changed();
}

void TGDIBackend::AllocateSurface(std::int32_t newWidth, std::int32_t newHeight, bool) {
  bitmapInfo_.bmiHeader.biWidth = newWidth;
  bitmapInfo_.bmiHeader.biHeight = -newHeight;  // top-down rows
  bitmapInfo_.bmiHeader.biSizeImage =
      static_cast<DWORD>(static_cast<std::uint64_t>(newWidth) * static_cast<std::uint64_t>(newHeight) * 4);
  PrepareMapping(newWidth, newHeight);
  void* bits = nullptr;
  bitmapHandle_ = CreateDIBSection(nullptr, &bitmapInfo_, DIB_RGB_COLORS, &bits, mapHandle_, 0);
  // The system refusing the surface is a lack of resources: for a picture
  // being loaded, most often one too large.
  if (!bits) {
    // Each failure undoes the steps before it, so a throw leaves no handle behind, and bits_ is
    // assigned only after every step succeeds.
    if (bitmapHandle_) DeleteObject(bitmapHandle_);
    bitmapHandle_ = nullptr;
    throw classlib::EOutOfResources(L"Can't allocate the DIB handle");
  }
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) {
    DeleteObject(bitmapHandle_);
    bitmapHandle_ = nullptr;
    throw classlib::EOutOfResources(L"Can't create compatible DC");
  }
  // Selecting the section into the DC makes GDI drawing on dc_ write into the pixels.
  if (!SelectObject(dc_, bitmapHandle_)) {
    DeleteDC(dc_);
    DeleteObject(bitmapHandle_);
    dc_ = nullptr;
    bitmapHandle_ = nullptr;
    throw classlib::EOutOfResources(L"Can't select an object into DC");
  }
  bits_ = static_cast<TColor32*>(bits);
}

// The canvas is detached first so it holds no deleted DC, and the DC goes before the bitmap
// selected into it.
void TGDIBackend::ReleaseSurface() {
  if (canvas_) canvas_->SetHandle(nullptr);
  if (dc_) DeleteDC(dc_);
  if (bitmapHandle_) DeleteObject(bitmapHandle_);
  dc_ = nullptr;
  bitmapHandle_ = nullptr;
  bits_ = nullptr;
  fontHandle_ = nullptr;  // the next text selects the font into the next DC
}

// --- Canvas

classlib::TCanvas* TGDIBackend::GetCanvas() {
  // Made on first request and bound to the current DC; its changes go to whatever
  // canvasChangeHandler_ holds when they happen.
  if (!canvas_) {
    canvas_ = std::make_unique<classlib::TCanvas>();
    canvas_->SetHandle(dc_);
    canvas_->SetOnChange([this](classlib::TObject* sender) {
      if (canvasChangeHandler_) canvasChangeHandler_(sender);
    });
  }
  return canvas_.get();
}

void TGDIBackend::FreeCanvas() {
  if (!canvas_) return;
  canvas_->SetHandle(nullptr);
  canvas_.reset();
}

// --- Font and text

void TGDIBackend::SetFont(const classlib::TFont* font) {
  font_->Assign(font);
  if (fontChangeHandler_) fontChangeHandler_(this);
}

void TGDIBackend::SelectFontIntoDC() {
  if (!dc_) return;
  fontHandle_ = font_->Handle();
  SelectObject(dc_, fontHandle_);
}

void TGDIBackend::FontChanged() {
  if (fontHandle_) {
    // When the font's handle is selected, the stock GUI font takes its place so the DC no longer
    // holds that handle; the next text selects the font again.
    if (dc_) SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT));
    fontHandle_ = nullptr;
  }
  if (fontChangeHandler_) fontChangeHandler_(this);
}

void TGDIBackend::PrepareText() {
  if (!dc_) return;
  SelectFontIntoDC();
  SetTextColor(dc_, static_cast<COLORREF>(classlib::ColorToRGB(font_->Color())));
  // Transparent background mode draws only the glyphs over the pixels, without filling their
  // cells.
  SetBkMode(dc_, TRANSPARENT);
}

bool TGDIBackend::OwnerMeasuring() const { return Owner() && Owner()->Measuring(); }

void TGDIBackend::ReportArea(const TRect& area) {
  if (Owner()) Owner()->Changed(area, AREA_PLAIN_RECT);
}

void TGDIBackend::TextOutAtW(int x, int y, const std::wstring& text) {
  const SIZE extent = TextExtentW(text);
  // The extent is measured even while measuring, so the area is known; drawing needs a DC and a
  // non-measuring owner, and follows the owner's clip rectangle when it clips.
  if (!OwnerMeasuring() && dc_) {
    PrepareText();
    const bool clipping = Owner() && Owner()->Clipping();
    const RECT clip = clipping ? ToRECT(Owner()->ClipRect()) : RECT{};
    ExtTextOutW(dc_, x, y, clipping ? ETO_CLIPPED : 0, clipping ? &clip : nullptr, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
  }
  // The area is one pixel larger each way: at (10, 20) with a 50 x 16 extent it is (10, 20, 61,
  // 37).
  ReportArea({x, y, x + extent.cx + 1, y + extent.cy + 1});
}

void TGDIBackend::TextOutClippedW(int x, int y, const TRect& clipRect, const std::wstring& text) {
  const SIZE extent = TextExtentW(text);
  if (!OwnerMeasuring() && dc_) {
    PrepareText();
    const RECT clip = ToRECT(clipRect);
    ExtTextOutW(dc_, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  }
  ReportArea({x, y, x + extent.cx + 1, y + extent.cy + 1});
}

void TGDIBackend::TextOutInRectW(const TRect& dstRect, UINT flags, const std::wstring& text) {
  if (!OwnerMeasuring() && dc_) {
    PrepareText();
    RECT r = ToRECT(dstRect);
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r, flags);
  }
  // The reported area is the whole destination rectangle, not the text's extent.
  ReportArea(dstRect);
}

SIZE TGDIBackend::TextExtentW(const std::wstring& text) {
  SIZE size{0, 0};
  if (dc_) {
    PrepareText();
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  } else {
    classlib::TCanvas& canvas = MeasuringCanvas();
    canvas.SetFont(font_.get());
    const classlib::TSize s = canvas.TextExtent(text);
    size = SIZE{s.cx, s.cy};
  }
  return size;
}

namespace {
std::wstring FromAnsi(const std::string& text) {
  // Empty text returns early; otherwise the first call gives the wide length and the second
  // converts in the system code page.
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}
}  // namespace

void TGDIBackend::TextOutAt(int x, int y, const std::string& text) { TextOutAtW(x, y, FromAnsi(text)); }
void TGDIBackend::TextOutClipped(int x, int y, const TRect& clipRect, const std::string& text) {
  TextOutClippedW(x, y, clipRect, FromAnsi(text));
}
void TGDIBackend::TextOutInRect(const TRect& dstRect, UINT flags, const std::string& text) {
  TextOutInRectW(dstRect, flags, FromAnsi(text));
}
SIZE TGDIBackend::TextExtent(const std::string& text) { return TextExtentW(FromAnsi(text)); }

// --- Device contexts

void TGDIBackend::CopyToDC(HDC dstDC, int dstX, int dstY) {
  if (!bits_) return;
  const int width = bitmapInfo_.bmiHeader.biWidth;
  // The stored height is negative for top-down rows, so it is negated back.
  const int height = -bitmapInfo_.bmiHeader.biHeight;
  // GdiFlush completes pending GDI drawing on the section before its bits are read directly.
  GdiFlush();
  StretchDIBits(dstDC, dstX, dstY, width, height, 0, 0, width, height, bits_, &bitmapInfo_, DIB_RGB_COLORS,
                SRCCOPY);
}

void TGDIBackend::StretchToDC(HDC dstDC, const TRect& dstRect, const TRect& srcRect) {
  StretchBlt(dstDC, dstRect.Left, dstRect.Top, dstRect.Right - dstRect.Left, dstRect.Bottom - dstRect.Top, dc_,
             srcRect.Left, srcRect.Top, srcRect.Right - srcRect.Left, srcRect.Bottom - srcRect.Top, SRCCOPY);
}

void TGDIBackend::StretchFromDC(const TRect& dstRect, const TRect& srcRect, HDC srcDC) {
  // Nothing without an owner or for an empty one; while measuring only the area is reported.
  if (!Owner() || Owner()->Empty()) return;
  if (!OwnerMeasuring())
    StretchBlt(dc_, dstRect.Left, dstRect.Top, dstRect.Right - dstRect.Left, dstRect.Bottom - dstRect.Top, srcDC,
               srcRect.Left, srcRect.Top, srcRect.Right - srcRect.Left, srcRect.Bottom - srcRect.Top, SRCCOPY);
  ReportArea(dstRect);
}

void TGDIBackend::PaintInvalidRects(TCustomBitmap32& buffer, TRectangleList& invalidRects, classlib::TCanvas& canvas,
                                    const TRect& clientRect) {
  // The buffer's backend only needs a DC, not to be a TGDIBackend; without one nothing is copied.
  auto* source = dynamic_cast<IDeviceContextCapability*>(buffer.Backend().get());
  if (!source) return;
  HDC dst = canvas.Handle();
  auto copy = [&](const TRect& r) {
    BitBlt(dst, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, source->DCHandle(), r.Left, r.Top, SRCCOPY);
  };
  // An empty list repaints the whole client rectangle; otherwise each rectangle is copied at the
  // same place in both DCs.
  if (invalidRects.Count() == 0) {
    copy(clientRect);
    return;
  }
  for (std::int32_t i = 0; i < invalidRects.Count(); ++i) copy(*invalidRects.Items(i));
}

}  // namespace bmp32
