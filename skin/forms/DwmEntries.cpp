/*
 * Loads the desktop window manager library by name on first need and resolves its entries lazily,
 * keeping the module, entry pointers and resolved flags in file-level state that every wrapper
 * shares. SetDwmModuleName clears all of that state, so the next call loads again from the new
 * name. Attribute setting and blur go through AttributeEntries, which checks only for the module.
 * The iconic calls also demand Windows 6 or later. A watcher, when set, sees every attribute
 * before any of this is checked.
 */
#include "skin/forms/DwmEntries.h"

#include <string>
#include <utility>

namespace skin {

namespace {

using TDwmSetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
// Laid out as the blur-behind record the library's entry reads, so the field order and types must
// stay as they are.
struct TBlurBehind {
  DWORD dwFlags;
  BOOL fEnable;
  HRGN hRgnBlur;
  BOOL fTransitionOnMaximized;
};
using TDwmEnableBlurBehindWindow = HRESULT(WINAPI*)(HWND, const TBlurBehind*);
using TDwmInvalidateIconicBitmaps = HRESULT(WINAPI*)(HWND);

std::string moduleName = "DWMAPI.DLL";
HMODULE module = nullptr;
// Set on the first attempt even when it fails, so a missing library is not looked for again until
// SetDwmModuleName clears it.
bool moduleTried = false;
TDwmSetWindowAttribute setWindowAttribute = nullptr;
TDwmEnableBlurBehindWindow enableBlurBehind = nullptr;
bool attributeResolved = false;
TDwmInvalidateIconicBitmaps invalidateIconicBitmaps = nullptr;
bool invalidateResolved = false;
TDwmAttributeWatcher attributeWatcher;

bool Windows6OrLater() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  return GetVersionExW(&info) && info.dwMajorVersion >= 6;
#pragma GCC diagnostic pop
}

bool ModuleLoaded() {
  if (!moduleTried) {
    moduleTried = true;
    module = LoadLibraryA(moduleName.c_str());
  }
  return module != nullptr;
}

// The desktop window manager exists here (Windows 6 and later, its library loaded).
bool DwmAvailable() { return Windows6OrLater() && ModuleLoaded(); }

template <class T>
T Entry(const char* name) {
  // Null when the module never loaded or the library lacks the name.
  return module ? reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// Frees the module when the process ends.
struct ModuleRelease {
  ~ModuleRelease() {
    if (module) FreeLibrary(module);
  }
} moduleRelease;

}  // namespace

// Frees any loaded module and forgets every resolved entry, so nothing keeps pointing into the
// released library.
void SetDwmModuleName(const char* name) {
  if (module) FreeLibrary(module);
  module = nullptr;
  moduleTried = false;
  moduleName = name;
  setWindowAttribute = nullptr;
  enableBlurBehind = nullptr;
  attributeResolved = false;
  invalidateIconicBitmaps = nullptr;
  invalidateResolved = false;
}

TDwmAttributeWatcher SetDwmAttributeWatcher(TDwmAttributeWatcher watcher) {
  TDwmAttributeWatcher old = std::move(attributeWatcher);
  attributeWatcher = std::move(watcher);
  return old;
}

namespace {

// The module and its attribute and blur entries, loaded once; false without the module.
bool AttributeEntries() {
  if (!ModuleLoaded()) return false;
  if (!attributeResolved) {
    attributeResolved = true;
    setWindowAttribute = Entry<TDwmSetWindowAttribute>("DwmSetWindowAttribute");
    enableBlurBehind = Entry<TDwmEnableBlurBehindWindow>("DwmEnableBlurBehindWindow");
  }
  return true;
}

}  // namespace

HRESULT acDwmSetWindowAttribute(HWND wnd, DWORD attribute, const void* value, DWORD size) {
  // The watcher runs before the module check, so it sees the attribute even when the call then
  // returns E_NOTIMPL.
  if (attributeWatcher) attributeWatcher(wnd, attribute, value, size);
  if (!AttributeEntries()) return E_NOTIMPL;
  return setWindowAttribute ? setWindowAttribute(wnd, attribute, value, size) : E_NOTIMPL;
}

void acDwmSetTransitions(HWND wnd, bool disable) {
  if (!acDwmCompositionEnabled()) return;
  const BOOL value = disable ? TRUE : FALSE;
  acDwmSetWindowAttribute(wnd, 3 /* DWMWA_TRANSITIONS_FORCEDISABLED */, &value, sizeof value);
}

void acDwmEnableBlurBehind(HWND wnd, bool enable, HRGN region) {
  if (!AttributeEntries() || !enableBlurBehind) return;
  const TBlurBehind blur{region ? 3u : 1u, enable ? -1 : 0, region, FALSE};
  enableBlurBehind(wnd, &blur);
}

void acDwmInvalidateIconicBitmaps(HWND wnd) {
  if (!DwmAvailable()) return;
  if (!invalidateResolved) {
    invalidateResolved = true;
    invalidateIconicBitmaps = Entry<TDwmInvalidateIconicBitmaps>("DwmInvalidateIconicBitmaps");
  }
  if (invalidateIconicBitmaps) invalidateIconicBitmaps(wnd);
}

void acDwmSetIconic(HWND wnd, bool value) {
  if (!DwmAvailable()) return;
  const BOOL flag = value ? TRUE : FALSE;
  // When the first attribute is refused, the second is tried with the same flag; either way the
  // pictures are invalidated afterwards.
  if (FAILED(acDwmSetWindowAttribute(wnd, 10 /* DWMWA_HAS_ICONIC_BITMAP */, &flag, sizeof flag)))
    acDwmSetWindowAttribute(wnd, 7 /* DWMWA_FORCE_ICONIC_REPRESENTATION */, &flag, sizeof flag);
  acDwmInvalidateIconicBitmaps(wnd);
}

HWND FindTaskbarWindow() { return FindWindowA("Shell_TrayWnd", nullptr); }

}  // namespace skin
