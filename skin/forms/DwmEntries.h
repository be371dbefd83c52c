#pragma once
// The desktop window manager's entries, loaded from "DWMAPI.DLL" on first
// use and kept. Every wrapper is a quiet no-op where the module or the
// entry is missing. Whether the desktop composes is the one question of
// skin/common/Composition.h, which tests can answer.
#include <windows.h>

#include <functional>

#include "skin/common/Composition.h"

namespace skin {

// The HRESULT of DwmSetWindowAttribute; E_NOTIMPL without the entry.
HRESULT acDwmSetWindowAttribute(HWND wnd, DWORD attribute, const void* value, DWORD size);
// Turns the window's DWM transitions off (Disable) or on, under composition only.
void acDwmSetTransitions(HWND wnd, bool disable);
void acDwmEnableBlurBehind(HWND wnd, bool enable, HRGN region);
void acDwmInvalidateIconicBitmaps(HWND wnd);
// Around the minimize and restore animations, where the library is present:
// flags the window as showing iconic pictures of its own (the attribute
// "has iconic bitmap", or "force iconic representation" where the system
// refuses that one), then has the manager ask for its pictures anew.
void acDwmSetIconic(HWND wnd, bool value);
HWND FindTaskbarWindow();

// The module name the wrappers load; tests point it at a missing file.
void SetDwmModuleName(const char* name);

// Sees every attribute a window is given through acDwmSetWindowAttribute,
// before the system does (Wine keeps none to read back); returns the one
// before. Empty: none.
using TDwmAttributeWatcher = std::function<void(HWND wnd, DWORD attribute, const void* value, DWORD size)>;
TDwmAttributeWatcher SetDwmAttributeWatcher(TDwmAttributeWatcher watcher);

}  // namespace skin
