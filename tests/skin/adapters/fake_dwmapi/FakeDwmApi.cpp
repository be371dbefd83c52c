// Stands in for the desktop window manager's library ("fake_dwmapi.dll"),
// which a test loads in place of the system's: it records which windows had
// their show and hide transitions switched off, so that the branches for a
// composing desktop can be watched where the system's library is a stub.
#include <windows.h>

#include <vector>

namespace {

constexpr DWORD kTransitionsForceDisabled = 3;
std::vector<HWND> transitionsOff;

}  // namespace

extern "C" {

__declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND wnd, DWORD attribute, LPCVOID value, DWORD size) {
  if (attribute == kTransitionsForceDisabled && value && size == sizeof(BOOL) && *static_cast<const BOOL*>(value))
    transitionsOff.push_back(wnd);
  return S_OK;
}

// How often the window's transitions were switched off since the last clear.
__declspec(dllexport) int WINAPI FakeDwmTransitionsOffCount(HWND wnd) {
  int n = 0;
  for (HWND w : transitionsOff) n += w == wnd ? 1 : 0;
  return n;
}

__declspec(dllexport) void WINAPI FakeDwmClear() { transitionsOff.clear(); }

}  // extern "C"
