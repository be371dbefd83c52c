#include "skin/paint/SymbolGlyphs_Gdi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/Colors.h"
#include "classlib/graphics/MeasuringDC.h"

namespace skin::paint {
namespace {

struct TFaceOverride {
  std::wstring face;
  std::uint8_t charset = SYMBOL_CHARSET;
};
TFaceOverride& FaceOverride() {
  static TFaceOverride face;
  return face;
}

// The codes of the glyphs in the symbol faces.
wchar_t SymbolChar(TSymbolGlyph glyph) {
  switch (glyph) {
    case TSymbolGlyph::Minimize: return L'0';
    case TSymbolGlyph::Maximize: return L'1';
    case TSymbolGlyph::Restore: return L'2';
    case TSymbolGlyph::Close: return L'r';
    case TSymbolGlyph::Check: return L'a';
    case TSymbolGlyph::Radio: return L'h';
    case TSymbolGlyph::SubmenuArrow: return L'4';
  }
  return L' ';
}

// The caption glyphs and the arrow come from "Webdings"; where that face
// lacks one (Wine's has only a few), "Marlett" has the same glyph at the
// same code. The check and the dot are Marlett's alone.
std::vector<std::wstring> FacesOf(TSymbolGlyph glyph) {
  if (!FaceOverride().face.empty()) return {FaceOverride().face};
  if (glyph == TSymbolGlyph::Check || glyph == TSymbolGlyph::Radio) return {L"Marlett"};
  return {L"Webdings", L"Marlett"};
}

// The system gives the face itself, not a stand-in for it, and the face has
// the glyph. Fonts do not come and go while the program runs: asked once.
bool FaceDrawsGlyph(const std::wstring& face, std::uint8_t charset, HFONT font, wchar_t c) {
  static std::map<std::tuple<std::wstring, std::uint8_t, wchar_t>, bool> known;
  const auto key = std::make_tuple(face, charset, c);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  const classlib::TMeasuringDC dc;
  const HGDIOBJ old = SelectObject(dc.Handle(), font);
  wchar_t given[LF_FACESIZE] = {};
  WORD index = 0xFFFF;
  const bool draws = GetTextFaceW(dc.Handle(), LF_FACESIZE, given) > 0 && _wcsicmp(given, face.c_str()) == 0 &&
                     GetGlyphIndicesW(dc.Handle(), &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
                     index != 0xFFFF;
  SelectObject(dc.Handle(), old);
  return known[key] = draws;
}

// The height of the font's em in pixels: a symbol face fills it.
int EmHeight(HFONT font, int fallback) {
  const classlib::TMeasuringDC dc;
  const HGDIOBJ old = SelectObject(dc.Handle(), font);
  TEXTMETRICW tm{};
  const bool measured = GetTextMetricsW(dc.Handle(), &tm) != 0;
  SelectObject(dc.Handle(), old);
  return measured && tm.tmHeight - tm.tmInternalLeading > 0 ? tm.tmHeight - tm.tmInternalLeading : fallback;
}

// A shape as runs of pixels, one row each, from the top left of its box.
struct TRun {
  int x, y, width;
};
struct TShape {
  int width = 0, height = 0;
  std::vector<TRun> runs;
  void Add(int x, int y, int w) {
    if (w > 0) runs.push_back({x, y, w});
  }
};

// A window's outline, its top edge as thick as a caption bar.
void AddFrame(TShape& shape, int left, int top, int right, int bottom, int thick) {
  for (int y = top; y < std::min(top + thick, bottom); ++y) shape.Add(left, y, right - left);
  for (int y = top + thick; y < bottom - 1; ++y) {
    shape.Add(left, y, 1);
    shape.Add(right - 1, y, 1);
  }
  if (bottom - 1 >= top + thick) shape.Add(left, bottom - 1, right - left);
}

// Shapes in the manner of the symbol faces' glyphs, for an em of that size.
TShape ShapeOf(TSymbolGlyph glyph, int em) {
  const int s = std::max(5, em * 2 / 3);
  const int thick = std::max(2, s / 6);
  TShape shape;
  switch (glyph) {
    case TSymbolGlyph::Minimize:
      // A bar on the bottom line.
      shape.width = shape.height = s;
      for (int y = s - thick; y < s; ++y) shape.Add(s / 6, y, s - 2 * (s / 6));
      break;
    case TSymbolGlyph::Maximize:
      shape.width = shape.height = s;
      AddFrame(shape, 0, 0, s, s, thick);
      break;
    case TSymbolGlyph::Restore: {
      // A window in front, bottom left, and of the one behind it, top
      // right, only what the front one leaves in sight.
      const int side = s - s / 3, backLeft = s / 3, frontTop = s / 3;
      shape.width = shape.height = s;
      AddFrame(shape, 0, frontTop, side, s, thick);
      for (int y = 0; y < thick; ++y) shape.Add(backLeft, y, s - backLeft);
      for (int y = thick; y < side - 1; ++y) shape.Add(s - 1, y, 1);
      for (int y = thick; y < frontTop; ++y) shape.Add(backLeft, y, 1);
      if (side - 1 >= frontTop) shape.Add(side, side - 1, s - side);
      break;
    }
    case TSymbolGlyph::Close:
      // Two strokes two pixels wide; one row less than wide, so that the
      // cross is the same mirrored either way.
      shape.width = s;
      shape.height = s - 1;
      for (int y = 0; y < s - 1; ++y) {
        shape.Add(y, y, 2);
        shape.Add(s - 2 - y, y, 2);
      }
      break;
    case TSymbolGlyph::Check: {
      // A short stroke down to the pivot, a long one up to the right.
      const int pivot = (s - 1) / 3, stroke = std::max(2, s * 3 / 8);
      shape.width = s;
      shape.height = s - 1 - pivot + stroke;
      for (int x = 0; x < s; ++x) {
        const int top = x >= pivot ? s - 1 - x : s - 1 - pivot - (pivot - x);
        for (int y = top; y < top + stroke; ++y) shape.Add(x, y, 1);
      }
      break;
    }
    case TSymbolGlyph::Radio: {
      const int d = std::max(4, em * 3 / 8);
      const double r = d / 2.0;
      shape.width = shape.height = d;
      for (int y = 0; y < d; ++y) {
        const double dy = y + 0.5 - r, half = std::sqrt(std::max(0.0, r * r - dy * dy));
        const int left = static_cast<int>(std::lround(r - half)), right = static_cast<int>(std::lround(r + half));
        shape.Add(left, y, right - left);
      }
      break;
    }
    case TSymbolGlyph::SubmenuArrow: {
      // Pointing right: rows grow by one to the middle and shrink after it.
      const int half = std::max(3, (em + 1) / 3);
      shape.width = half;
      shape.height = 2 * half - 1;
      for (int y = 0; y < shape.height; ++y) shape.Add(0, y, std::min(y, shape.height - 1 - y) + 1);
      break;
    }
  }
  return shape;
}

}  // namespace

bool SelectSymbolFont(classlib::TFont& font, TSymbolGlyph glyph) {
  font.SetStyle(classlib::TFontStyles{});
  // A symbol face is asked for as one: in a text character set (the form's)
  // the font mapper would pick a text face.
  const std::uint8_t charset = FaceOverride().face.empty() ? SYMBOL_CHARSET : FaceOverride().charset;
  font.SetCharset(charset);
  const wchar_t c = SymbolChar(glyph);
  for (const std::wstring& face : FacesOf(glyph)) {
    font.SetName(face);
    if (FaceDrawsGlyph(face, charset, font.Handle(), c)) return true;
  }
  return false;
}

void PaintSymbolGlyph(classlib::TCanvas* canvas, TSymbolGlyph glyph, TSkinTextParams p) {
  if (!canvas) return;
  classlib::TFont& font = *canvas->Font();
  if (SelectSymbolFont(font, glyph)) {
    p.Text = std::wstring(1, SymbolChar(glyph));
    PaintSkinText(canvas, p);
    return;
  }
  // Where the face's character would stand: a cell of one em, placed in the
  // rectangle as the flags place text and centred upright; the shape in
  // the middle of it.
  const int em = EmHeight(font.Handle(), std::abs(font.Height()));
  const TShape shape = ShapeOf(glyph, em);
  const int cellLeft = (p.Flags & DT_RIGHT)    ? p.R.Right - em
                       : (p.Flags & DT_CENTER) ? p.R.Left + (p.R.Width() - em) / 2
                                               : p.R.Left;
  const int left = cellLeft + (em - shape.width) / 2;
  const int top = p.R.Top + (p.R.Height() - shape.height) / 2;
  const HDC dc = canvas->Handle();
  ForEachSkinTextLayer(canvas, p, [&](TColor color, std::int32_t dx, std::int32_t dy) {
    const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(classlib::ColorToRGB(color)));
    for (const TRun& run : shape.runs) {
      const RECT r{left + dx + run.x, top + dy + run.y, left + dx + run.x + run.width, top + dy + run.y + 1};
      FillRect(dc, &r, brush);
    }
    DeleteObject(brush);
  });
}

void SetSymbolFaceOverride(const std::wstring& face, std::uint8_t charset) { FaceOverride() = {face, charset}; }

}  // namespace skin::paint
