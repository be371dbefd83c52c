/*
 * Loads the visual-style library once per process and keeps its entry points in one function-local
 * static. Each exported function checks that the entry point it needs was found before calling it.
 * Without the library or an entry, the functions do nothing or return false.
 */
#include "skin/common/ThemeEntries.h"

#include "skin/core/ModuleEntries.h"

namespace skin {

namespace {

using TIsThemeActive = BOOL(WINAPI*)();
using TSetWindowTheme = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
using TOpenThemeData = HANDLE(WINAPI*)(HWND, LPCWSTR);
using TCloseThemeData = HRESULT(WINAPI*)(HANDLE);
using TDrawThemeBackground = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);

// Members are initialised in declaration order, so the module is loaded before any entry point is
// looked up in it.
struct TThemeEntries {
  HMODULE module = LoadLibraryW(L"uxtheme.dll");
  TIsThemeActive isThemeActive = ModuleEntry<TIsThemeActive>(module, "IsThemeActive");
  TSetWindowTheme setWindowTheme = ModuleEntry<TSetWindowTheme>(module, "SetWindowTheme");
  TOpenThemeData openThemeData = ModuleEntry<TOpenThemeData>(module, "OpenThemeData");
  TCloseThemeData closeThemeData = ModuleEntry<TCloseThemeData>(module, "CloseThemeData");
  TDrawThemeBackground drawThemeBackground = ModuleEntry<TDrawThemeBackground>(module, "DrawThemeBackground");
};

// The static is built on the first call from any function below, and C++ makes that initialisation
// happen once even across threads.
const TThemeEntries& Theme() {
  static const TThemeEntries entries;
  return entries;
}

}  // namespace

bool VisualThemesActive() { return Theme().isThemeActive && Theme().isThemeActive(); }

void acSetWindowTheme(HWND wnd, const wchar_t* subAppName, const wchar_t* subIdList) {
  if (wnd && Theme().setWindowTheme) Theme().setWindowTheme(wnd, subAppName, subIdList);
}

bool DrawThemedButtonPart(HWND wnd, HDC dc, int part, int state, const RECT& r) {
  const TThemeEntries& t = Theme();
  // Drawing needs open, draw and close, so the theme handle it opens can always be closed again.
  if (!VisualThemesActive() || !t.openThemeData || !t.closeThemeData || !t.drawThemeBackground) return false;
  HANDLE theme = t.openThemeData(wnd, L"BUTTON");
  if (!theme) return false;
  const bool drawn = SUCCEEDED(t.drawThemeBackground(theme, dc, part, state, &r, nullptr));
  // The handle is closed whether or not the draw succeeded.
  t.closeThemeData(theme);
  return drawn;
}

}  // namespace skin
