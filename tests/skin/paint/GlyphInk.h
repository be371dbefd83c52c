#pragma once
// What was drawn as dark pixels on a light ground, and the shapes of the
// small menu glyphs told apart from the letters a text face would draw for
// their codes.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "skin/paint/SymbolGlyphs_Gdi.h"

namespace skin_test {

// While it lives, the glyphs are asked in a face no system has, in a text
// character set: the font mapper answers with a text face, as a system
// without symbol faces (a fresh Wine prefix) does for Marlett.
struct TMissingSymbolFaces {
  TMissingSymbolFaces() { skin::paint::SetSymbolFaceOverride(L"Tessarilo Bez Symboli", DEFAULT_CHARSET); }
  ~TMissingSymbolFaces() { skin::paint::SetSymbolFaceOverride(L"", SYMBOL_CHARSET); }
  TMissingSymbolFaces(const TMissingSymbolFaces&) = delete;
  TMissingSymbolFaces& operator=(const TMissingSymbolFaces&) = delete;
};

// The dark pixels of a picture, cropped to their bounding box: the shape of
// the text drawn there, wherever it lies.
struct TInk {
  int width = 0, height = 0;
  std::vector<bool> dark;
};

template <class PixelAt>
TInk InkOf(int width, int height, PixelAt pixelAt, int threshold) {
  int left = width, top = height, right = -1, bottom = -1;
  auto isDark = [&](int x, int y) {
    const COLORREF c = pixelAt(x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < threshold;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (isDark(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  TInk ink;
  if (right < 0) return ink;
  ink.width = right - left + 1;
  ink.height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) ink.dark.push_back(isDark(x, y));
  return ink;
}

// The shape as rows of "#" and ".", for a failure's message.
inline std::string Picture(const TInk& g) {
  std::string rows;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) rows += g.dark[static_cast<size_t>(y * g.width + x)] ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

// Shapes of the menu glyphs, whatever their size; the letters and digits
// of a text face have none of them.
inline bool Dark(const TInk& g, int x, int y) { return g.dark[static_cast<size_t>(y * g.width + x)]; }

inline bool IsBar(const TInk& g) {
  return g.height <= 3 && g.width >= 4 && std::all_of(g.dark.begin(), g.dark.end(), [](bool d) { return d; });
}

inline bool IsBox(const TInk& g) {
  if (g.width < 5 || g.height < 5 || Dark(g, g.width / 2, g.height / 2)) return false;
  for (int x = 0; x < g.width; ++x)
    if (!Dark(g, x, 0) || !Dark(g, x, g.height - 1)) return false;
  for (int y = 0; y < g.height; ++y)
    if (!Dark(g, 0, y) || !Dark(g, g.width - 1, y)) return false;
  return true;
}

// A box in front, bottom left, another behind it, top right.
inline bool IsTwoBoxes(const TInk& g) {
  return g.width >= 5 && g.height >= 5 && !Dark(g, 0, 0) && Dark(g, 0, g.height - 1) && Dark(g, g.width - 1, 0) &&
         !Dark(g, g.width - 1, g.height - 1);
}

// An X: the same mirrored either way (within a pixel, as a smoothed one
// may be off by one), with ink in the corners and the middle.
inline bool IsCross(const TInk& g) {
  if (g.width < 5 || g.height < 5 || !Dark(g, g.width / 2, g.height / 2)) return false;
  auto nearby = [&](int x, int y) {  // ink at or beside that place
    for (int dx = -1; dx <= 1; ++dx)
      if (x + dx >= 0 && x + dx < g.width && Dark(g, x + dx, y)) return true;
    return false;
  };
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (Dark(g, x, y) && (!nearby(g.width - 1 - x, y) || !nearby(x, g.height - 1 - y))) return false;
  auto corner = [&](int x, int y) {  // ink within the corner's 2 x 2 pixels
    return Dark(g, x, y) || Dark(g, x + 1, y) || Dark(g, x, y + 1) || Dark(g, x + 1, y + 1);
  };
  return corner(0, 0) && corner(g.width - 2, g.height - 2);
}

// Pointing right: every row one run from the left edge, the runs growing to
// the middle and shrinking after it.
inline bool IsRightTriangle(const TInk& g) {
  if (g.height < 3) return false;
  std::vector<int> runs;
  for (int y = 0; y < g.height; ++y) {
    int run = 0;
    while (run < g.width && Dark(g, run, y)) ++run;
    for (int x = run; x < g.width; ++x)
      if (Dark(g, x, y)) return false;
    if (run == 0) return false;
    runs.push_back(run);
  }
  const auto widest = std::max_element(runs.begin(), runs.end());
  return *widest >= 2 && std::is_sorted(runs.begin(), widest + 1) &&
         std::is_sorted(widest, runs.end(), std::greater<int>());
}

// A tick: every column one run, the lowest point in the left half and the
// top row in the right half.
inline bool IsTick(const TInk& g) {
  if (g.width < 4 || g.height < 4) return false;
  int lowest = -1, lowestColumn = 0;
  for (int x = 0; x < g.width; ++x) {
    int runs = 0, bottom = -1;
    for (int y = 0; y < g.height; ++y) {
      if (Dark(g, x, y) && (y == 0 || !Dark(g, x, y - 1))) ++runs;
      if (Dark(g, x, y)) bottom = y;
    }
    if (runs != 1) return false;
    if (bottom > lowest) lowest = bottom, lowestColumn = x;
  }
  for (int x = 0; x < g.width / 2; ++x)
    if (Dark(g, x, 0)) return false;
  return lowestColumn < g.width / 2;
}

// A dot: about as wide as high, every row one run, its top corners clear
// (a small one is no more than a few rows of a rounded block).
inline bool IsDot(const TInk& g) {
  if (g.width < 3 || g.height < 3 || std::abs(g.width - g.height) > 2) return false;
  if (Dark(g, 0, 0) || Dark(g, g.width - 1, 0)) return false;
  for (int y = 0; y < g.height; ++y) {
    int runs = 0;
    for (int x = 0; x < g.width; ++x) runs += Dark(g, x, y) && (x == 0 || !Dark(g, x - 1, y));
    if (runs != 1) return false;
  }
  return Dark(g, g.width / 2, g.height / 2);
}

}  // namespace skin_test
