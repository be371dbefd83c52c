/*
 * Wraps SystemParametersInfoW, GetVersionExW and GetSystemMetrics for the skin code, returning 0,
 * false or nullptr where the system call fails. WindowsMajorVersion can be redirected to a query
 * that SetWindowsVersionQuery stores in a function-local static. ScrollArrowSize reads its system
 * metric once and caches it.
 */
#include "skin/core/SystemSettings.h"

namespace skin {

namespace {

std::function<int()>& VersionQuery() {
  static std::function<int()> query;
  return query;
}

bool CaptionFont(LOGFONTW& font) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return false;
  font = metrics.lfCaptionFont;
  return true;
}

}  // namespace

int GetCaptionFontHeight() {
  LOGFONTW font;
  return CaptionFont(font) ? font.lfHeight : 0;
}

HFONT CreateCaptionFont() {
  LOGFONTW font;
  // The caller owns the returned font and must release it with DeleteObject.
  return CaptionFont(font) ? CreateFontIndirectW(&font) : nullptr;
}

bool GetMinMaxAnimation() {
  ANIMATIONINFO info{};
  info.cbSize = sizeof info;
  return SystemParametersInfoW(SPI_GETANIMATION, info.cbSize, &info, 0) && info.iMinAnimate != 0;
}

void SetMinMaxAnimation(bool on) {
  ANIMATIONINFO info{};
  info.cbSize = sizeof info;
  // Any nonzero value switches the animation on; the call's result is not checked.
  info.iMinAnimate = on ? -1 : 0;
  SystemParametersInfoW(SPI_SETANIMATION, info.cbSize, &info, 0);
}

bool IsWinXPUp() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExW(&version)) return false;
  return IsXPOrLater(version.dwMajorVersion, version.dwMinorVersion);
}

// Version 5.0 gives false, while 5.1 and 6.0 give true.
bool IsXPOrLater(unsigned major, unsigned minor) { return major > 5 || (major == 5 && minor >= 1); }

int WindowsMajorVersion() {
  if (VersionQuery()) return VersionQuery()();
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&version)) return 0;
#pragma GCC diagnostic pop
  return static_cast<int>(version.dwMajorVersion);
}

std::function<int()> SetWindowsVersionQuery(std::function<int()> query) {
  // The previous query, possibly empty, is returned so a caller can restore it; while the query is
  // empty, GetVersionExW is used.
  std::function<int()> old = std::move(VersionQuery());
  VersionQuery() = std::move(query);
  return old;
}

int ScrollArrowSize() {
  static const int size = ArrowSizeOf(GetSystemMetrics(SM_CXHSCROLL));
  return size;
}

// A zero or negative metric, as on failure, falls back to 16.
int ArrowSizeOf(int metric) { return metric > 0 ? metric : 16; }

}  // namespace skin
