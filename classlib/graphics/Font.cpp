/*
 * Builds the GDI font lazily from the stored description and discards it whenever a description
 * field changes. Setters store the value and call Changed, which clears the handle, notifies, then
 * deletes the old one; SetColor notifies without dropping it. Point sizes convert through the
 * font's pixels per inch, which starts at the screen's value.
 */
#include "classlib/graphics/Font.h"

#include "classlib/graphics/GraphicsRegistration.h"

namespace classlib {

// Queried once and cached; 96 is used when no screen DC can be had or it reports no value.
int ScreenPixelsPerInch() {
  static const int ppi = [] {
    HDC dc = GetDC(nullptr);
    const int value = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return value > 0 ? value : 96;
  }();
  return ppi;
}

TFont::TFont() : name_(L"Tahoma"), height_(-11), pixelsPerInch_(ScreenPixelsPerInch()) {
  RegisterGraphicsClasses();
}

TFont::~TFont() { DropHandle(); }

void TFont::DropHandle() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

void TFont::Changed() {
  // Users reselect in the change event, so the old handle is no longer
  // selected anywhere when it is deleted afterwards.
  HFONT old = handle_;
  // Cleared before notifying, so a handler that asks for Handle() gets one built from the new
  // description.
  handle_ = nullptr;
  TGraphicsObject::Changed();
  if (old) DeleteObject(old);
}

void TFont::SetName(const std::wstring& name) {
  if (name.empty() || name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

// MulDiv rounds: height -11 at 96 ppi gives -MulDiv(-11, 72, 96) = 8 points, and SetSize(8) gives
// back -11.
int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  // The colour does not belong to the system's font: the handle stays, and a
  // window given it keeps its measurements.
  TGraphicsObject::Changed();
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Changed();
}

HFONT TFont::Handle() {
  if (!handle_) {
    LOGFONTW lf{};
    lf.lfHeight = height_;
    lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style_.Contains(fsItalic);
    lf.lfUnderline = style_.Contains(fsUnderline);
    lf.lfStrikeOut = style_.Contains(fsStrikeOut);
    lf.lfCharSet = charset_;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    // Names longer than 31 characters are cut to fit the face field with its terminator.
    lstrcpynW(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
    handle_ = CreateFontIndirectW(&lf);
  }
  return handle_;
}

void TFont::SetHandle(HFONT font) {
  LOGFONTW lf{};
  // A null or unreadable handle leaves the font as it is; the handle given is only read, never
  // kept.
  if (!font || GetObjectW(font, sizeof lf, &lf) != sizeof lf) return;
  name_ = lf.lfFaceName;
  height_ = lf.lfHeight;
  TFontStyles style;
  if (lf.lfWeight >= FW_BOLD) style.Include(fsBold);
  if (lf.lfItalic) style.Include(fsItalic);
  if (lf.lfUnderline) style.Include(fsUnderline);
  if (lf.lfStrikeOut) style.Include(fsStrikeOut);
  style_ = style;
  charset_ = lf.lfCharSet;
  // The low two bits hold the pitch; the family bits are dropped.
  const int pitch = lf.lfPitchAndFamily & 3;
  pitch_ = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  Changed();
}

void TFont::Assign(const TPersistent* source) {
  if (const auto* font = dynamic_cast<const TFont*>(source)) {
    if (font == this) return;
    name_ = font->name_;
    // Heights are rescaled to this font's pixels per inch: -11 at 96 becomes MulDiv(-11, 120, 96)
    // = -14 at 120.
    height_ = MulDiv(font->height_, pixelsPerInch_, font->pixelsPerInch_);
    style_ = font->style_;
    color_ = font->color_;
    charset_ = font->charset_;
    pitch_ = font->pitch_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

bool FontHasGlyph(HFONT font, wchar_t c) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  WORD index = 0xFFFF;
  // With GGI_MARK_NONEXISTING_GLYPHS a missing character comes back as index 0xFFFF instead of the
  // default glyph.
  const bool has = GetGlyphIndicesW(dc, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF;
  SelectObject(dc, old);
  DeleteDC(dc);
  return has;
}

}  // namespace classlib
