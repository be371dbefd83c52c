/*
 * Wraps GDI text drawing and measuring for canvases and device contexts, and paints skin captions
 * in layers. ForEachSkinTextLayer picks the layers from the section. With no section there is one
 * layer in the canvas's font colour, and disabled text gets one mixed colour. Otherwise each set
 * contour colour comes first, then the state's font colour. PaintSkinText draws every layer
 * through DrawIn with DrawText, so the text lands over its contours. The canvas's font colour is
 * the state these share: DrawIn overwrites it for each layer and PaintSkinText puts the caller's
 * colour back.
 */
#include "skin/paint/TextHelpers_Gdi.h"

#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/MeasuringDC.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/SectionLookup.h"
#include "skin/paint/TextCut.h"

namespace skin::paint {

using classlib::Point;
using classlib::Rect;

using classlib::ToRECT;

std::int32_t acDrawText(HDC dc, const std::wstring& text, TRect& r, std::uint32_t flags) {
  // DrawTextW can change the rectangle (for example with DT_CALCRECT), so the result is copied
  // back into r.
  RECT rect = ToRECT(r);
  const int height = DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
  r = classlib::FromRECT(rect);
  return height;
}

classlib::TSize GetTextSize(HFONT font, const std::wstring& text) {
  const classlib::TMeasuringDC dc;
  if (!dc.Handle()) return {};
  // A null font measures in the context's own selected font; a selected font is deselected again
  // before returning.
  const HGDIOBJ old = font ? SelectObject(dc.Handle(), font) : nullptr;
  SIZE size{};
  const bool measured = GetTextExtentPoint32W(dc.Handle(), text.c_str(), static_cast<int>(text.size()), &size) != 0;
  if (old) SelectObject(dc.Handle(), old);
  return measured ? classlib::TSize{size.cx, size.cy} : classlib::TSize{};
}

std::int32_t acTextWidth(classlib::TCanvas* canvas, const std::wstring& text) {
  return canvas ? canvas->TextExtent(text).cx : 0;
}

void acTextExtent(classlib::TCanvas* canvas, const std::wstring& text, classlib::TSize& size) {
  size = canvas ? canvas->TextExtent(text) : classlib::TSize{};
}

void acTextRect(classlib::TCanvas* canvas, const TRect& r, std::int32_t x, std::int32_t y, const std::wstring& text) {
  if (canvas) canvas->TextRect(r, x, y, text);
}

void acGetTextExtentPoint(HDC dc, const std::wstring& text, classlib::TSize& size) {
  SIZE measured{};
  const bool ok = dc && GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &measured) != 0;
  size = ok ? classlib::TSize{measured.cx, measured.cy} : classlib::TSize{};
}

std::wstring CutTextToWidth(classlib::TCanvas* canvas, const std::wstring& text, std::int32_t maxWidth) {
  if (!canvas) return {};
  // Each candidate is measured with the canvas's TextWidth.
  return CutTextToWidth(text, maxWidth,
                        [canvas](std::wstring_view t) { return canvas->TextWidth(std::wstring(t)); });
}

namespace {

void DrawIn(classlib::TCanvas* canvas, const TSkinTextParams& p, TColor color, std::int32_t dx, std::int32_t dy) {
  // The colour is overwritten for every layer; PaintSkinText restores the caller's colour
  // afterwards.
  canvas->Font()->SetColor(color);
  TRect r = Rect(p.R.Left + dx, p.R.Top + dy, p.R.Right + dx, p.R.Bottom + dy);
  acDrawText(canvas->Handle(), p.Text, r, p.Flags);
}

}  // namespace

void ForEachSkinTextLayer(classlib::TCanvas* canvas, const TSkinTextParams& p,
                          const std::function<void(TColor color, std::int32_t dx, std::int32_t dy)>& draw) {
  const TsGeneralData* section = SectionOf(p.SkinManager, p.SkinIndex);
  if (!section) {
    draw(canvas->Font()->Color(), 0, 0);
  } else if (!p.Enabled) {
    // Disabled text has one layer and no contours: the normal state's font colour mixed with the
    // section's colour by 0.4.
    draw(MixColors(section->Props[0].FontColor, section->Color, 0.4), 0, 0);
  } else {
    // Any State from 1 upward uses the hot properties, so larger values never index past the two
    // states.
    const TsGenState& state = section->Props[p.State >= 1 ? 1 : 0];
    for (const TContourSide& side : kContourSides)
      if (state.TextColors[side.Index] != -1) draw(state.TextColors[side.Index], side.Dx, side.Dy);
    draw(state.FontColor, 0, 0);
  }
}

void PaintSkinText(classlib::TCanvas* canvas, const TSkinTextParams& p) {
  if (!canvas || p.Text.empty()) return;
  const TColor ownColor = canvas->Font()->Color();
  // Transparent background mode keeps each layer's text cell from erasing the layers already
  // drawn.
  SetBkMode(canvas->Handle(), TRANSPARENT);
  ForEachSkinTextLayer(canvas, p, [&](TColor color, std::int32_t dx, std::int32_t dy) { DrawIn(canvas, p, color, dx, dy); });
  // Put back after all layers, since each one set its own colour on the shared font.
  canvas->Font()->SetColor(ownColor);
}

std::int32_t PaintSkinTextEntry(classlib::TCanvas* canvas, const wchar_t* text, bool enabled,
                                TsSkinManager* skinManager, std::uint8_t state, std::int32_t skinIndex,
                                std::uint32_t flags, const TRect& r) {
  // A null text becomes empty, for which PaintSkinText draws nothing.
  PaintSkinText(canvas, TSkinTextParams{text ? text : L"", r, flags, enabled, state, skinIndex, skinManager});
  return 0;
}

}  // namespace skin::paint
