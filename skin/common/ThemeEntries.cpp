#include "skin/common/ThemeEntries.h"

#include "skin/core/ModuleEntries.h"

namespace skin {

namespace {

using TIsThemeActive = BOOL(WINAPI*)();
using TSetWindowTheme = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);

struct TThemeEntries {
  HMODULE module = LoadLibraryW(L"uxtheme.dll");
  TIsThemeActive isThemeActive = ModuleEntry<TIsThemeActive>(module, "IsThemeActive");
  TSetWindowTheme setWindowTheme = ModuleEntry<TSetWindowTheme>(module, "SetWindowTheme");
};

const TThemeEntries& Theme() {
  static const TThemeEntries entries;
  return entries;
}

}  // namespace

bool VisualThemesActive() { return Theme().isThemeActive && Theme().isThemeActive(); }

void acSetWindowTheme(HWND wnd, const wchar_t* subAppName, const wchar_t* subIdList) {
  if (wnd && Theme().setWindowTheme) Theme().setWindowTheme(wnd, subAppName, subIdList);
}

}  // namespace skin
