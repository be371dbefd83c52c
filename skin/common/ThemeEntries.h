#pragma once
// The visual-style library's entry points, loaded by name once per process:
// a system without it leaves every window as it is.
#include <windows.h>

namespace skin {

// Visual themes are on (false without the library).
bool VisualThemesActive();
// SetWindowTheme when the library is there; null names give the window its
// system style back, one-space names switch its visual style off.
void acSetWindowTheme(HWND wnd, const wchar_t* subAppName, const wchar_t* subIdList);
// Draws a part of the window's "BUTTON" theme class in the state into R of
// DC; false (nothing drawn) when visual themes are off or the class has no
// theme data.
bool DrawThemedButtonPart(HWND wnd, HDC dc, int part, int state, const RECT& r);

}  // namespace skin
