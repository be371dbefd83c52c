/*
 * Loads PNG streams into a bitmap-based graphic. TBitmapTarget takes the decoder's calls (clear,
 * pixel format, palette, size and fill, transparency key, rows) and writes them straight into the
 * bitmap. TPNGGraphic runs TSkinPngDecoder with its own colour manager and passes the decoder's
 * progress notices on. It keeps the decoded header and raises Changed whether decoding succeeds or
 * throws. Registration adds the class to the picture's file formats under the png extension.
 */
#include "skin/paint/PngGraphic_Gdi.h"

#include "classlib/graphics/Picture.h"

namespace skin {

namespace {

classlib::TPixelFormat ToBitmapFormat(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit: return classlib::pf1bit;
    case TPixelFormat::pf4bit: return classlib::pf4bit;
    case TPixelFormat::pf8bit: return classlib::pf8bit;
    case TPixelFormat::pf24bit: return classlib::pf24bit;
    case TPixelFormat::pf32bit: return classlib::pf32bit;
    default: return classlib::pfCustom;  // refused by the bitmap
  }
}

// The reader's rows go straight into the bitmap's DIB.
class TBitmapTarget : public TPngTarget {
 public:
  explicit TBitmapTarget(classlib::TBitmap& bitmap) : bitmap_(bitmap) {}
  void Clear() override {
    // The handle is taken from the bitmap before it is deleted, and transparency stays off until
    // the decoder sets a key.
    if (bitmap_.HandleAllocated()) DeleteObject(bitmap_.ReleaseHandle());
    bitmap_.SetTransparent(false);
  }
  void SetPixelFormat(TPixelFormat format) override { bitmap_.SetPixelFormat(ToBitmapFormat(format)); }
  void SetPalette(const std::vector<TPaletteEntry>& entries) override {
    // The colour table is the palette: no palette handle to lose on the way.
    std::vector<RGBQUAD> table;
    // The reserved byte is 0, and entries keep their order as colour-table indices.
    for (const TPaletteEntry& e : entries) table.push_back(RGBQUAD{e.Blue, e.Green, e.Red, 0});
    bitmap_.SetColorTable(table);
  }
  void SetSizeAndFill(uint32_t width, uint32_t height, uint32_t color) override {
    // The bitmap takes int sizes, so a width or height past INT32_MAX raises EInvalidGraphic
    // instead of turning negative.
    if (width > INT32_MAX || height > INT32_MAX)
      throw classlib::EInvalidGraphic(L"Cannot load image. The PNG image is too large.");
    bitmap_.SetSize(static_cast<int>(width), static_cast<int>(height));
    classlib::TCanvas& canvas = *bitmap_.Canvas();
    // The canvas is locked around the fill, and GdiFlush below makes sure the fill has reached the
    // DIB before rows are written through ScanLine.
    canvas.Lock();
    canvas.Brush()->SetColor(static_cast<classlib::TColor>(color));
    canvas.FillRect(classlib::Rect(0, 0, static_cast<int>(width), static_cast<int>(height)));
    canvas.Unlock();
    GdiFlush();
  }
  void SetTransparentKey(uint32_t color) override {
    bitmap_.SetTransparentColor(static_cast<classlib::TColor>(color));
    bitmap_.SetTransparent(true);
  }
  uint8_t* ScanLine(uint32_t y) override { return bitmap_.ScanLine(static_cast<int>(y)); }

 private:
  classlib::TBitmap& bitmap_;
};

}  // namespace

TPNGGraphic::TPNGGraphic() : colorManager_(std::make_unique<TColorManager>()) {}

TPNGGraphic::~TPNGGraphic() = default;

void TPNGGraphic::LoadFromStream(classlib::TStream& stream) {
  TBitmapTarget target(*this);
  TSkinPngDecoder decoder(*colorManager_);
  // The reader's notices become the graphic's, percent 0 and no redraw.
  decoder.OnProgress = [this](TPngProgressStage stage, const std::wstring& message, const TPngProgressRect& r) {
    Progress(stage == TPngProgressStage::psStarting ? classlib::psStarting : classlib::psEnding, 0, false,
             classlib::Rect(r.Left, r.Top, r.Right, r.Bottom), message);
  };
  try {
    decoder.LoadFromStream(stream, target);
  } catch (...) {
    // On failure, the header the decoder had read so far is still kept and Changed is raised
    // before rethrowing.
    header_ = decoder.Header();
    Changed();
    throw;
  }
  header_ = decoder.Header();
  Changed();
}

void TPNGGraphic::Assign(const classlib::TPersistent* source) {
  // Only a PNG source carries a header; from any other graphic, header_ keeps its old value while
  // the bitmap part is copied.
  if (const auto* png = dynamic_cast<const TPNGGraphic*>(source)) header_ = png->header_;
  TBitmap::Assign(source);
}

void RegisterPngGraphic() {
  classlib::TPicture::RegisterFileFormat<TPNGGraphic>(L"png", L"Portable network graphics (DarudOdero)");
}

void UnregisterPngGraphic() { classlib::TPicture::UnregisterGraphicClass<TPNGGraphic>(); }

}  // namespace skin
