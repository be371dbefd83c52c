/*
 * Looks up optional Windows entry points at run time, so the code still runs where they are
 * missing. The kernel32 entries are resolved on first use into a function-local static, whose
 * destructor frees the module at exit. The DWM query loads and frees dwmapi.dll on every call.
 * NoGlowing combines IsWow64 with that query and caches the answer for the life of the process.
 */
#include "skin/core/SystemEntries.h"

#include <windows.h>

#include "skin/core/ModuleEntries.h"

namespace skin {

namespace {

using TIsWow64Process = BOOL(WINAPI*)(HANDLE, PBOOL);
using TIsDebuggerPresent = BOOL(WINAPI*)();
using TDwmIsCompositionEnabled = HRESULT(WINAPI*)(BOOL*);

struct TKernelEntries {
  HMODULE module = LoadLibraryW(L"kernel32.dll");
  TIsWow64Process isWow64Process = ModuleEntry<TIsWow64Process>(module, "IsWow64Process");
  TIsDebuggerPresent isDebuggerPresent = ModuleEntry<TIsDebuggerPresent>(module, "IsDebuggerPresent");
  ~TKernelEntries() {
    if (module) FreeLibrary(module);
  }
};

const TKernelEntries& Kernel() {
  static const TKernelEntries entries;
  return entries;
}

bool CompositionEnabled() {
  const HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
  if (!dwm) return false;
  BOOL enabled = FALSE;
  const auto query = ModuleEntry<TDwmIsCompositionEnabled>(dwm, "DwmIsCompositionEnabled");
  const bool result = query && SUCCEEDED(query(&enabled)) && enabled;
  FreeLibrary(dwm);
  return result;
}

}  // namespace

bool IsWow64() {
  BOOL wow64 = FALSE;
  // False when the entry point is missing or the call fails.
  return Kernel().isWow64Process && Kernel().isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// When the entry point is absent, a debugger is assumed to be present.
bool acIsDebuggerPresent() { return !Kernel().isDebuggerPresent || Kernel().isDebuggerPresent(); }

bool NoGlowing() {
  static const bool noGlowing = IsWow64() && !CompositionEnabled();
  return noGlowing;
}

}  // namespace skin
