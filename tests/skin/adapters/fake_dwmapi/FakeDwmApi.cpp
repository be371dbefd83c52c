// Stands in for the desktop window manager's library ("fake_dwmapi.dll"),
// which a test loads in place of the system's: it records which windows had
// their show and hide transitions switched off, the last blur-behind region
// of each window and how often each window's iconic pictures were asked for
// anew, and refuses one attribute when told to, so that the branches for a
// composing desktop can be watched where the system's library is a stub.
#include <windows.h>

#include <map>
#include <vector>

namespace {

constexpr DWORD kTransitionsForceDisabled = 3;
std::vector<HWND> transitionsOff;

// The call's record, as the system's library takes it.
struct TBlurBehind {
  DWORD Flags;
  BOOL Enable;
  HRGN Region;
  BOOL TransitionOnMaximized;
};
constexpr DWORD kBlurRegion = 2;
// The last region given to each window for its blur (a copy: the caller keeps its own).
std::map<HWND, HRGN> blurRegions;
std::map<HWND, int> iconicInvalidations;
// The attribute DwmSetWindowAttribute refuses (0: none), as a system
// refuses one it does not know.
DWORD refusedAttribute = 0;

}  // namespace

extern "C" {

__declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND wnd, DWORD attribute, LPCVOID value, DWORD size) {
  if (attribute == refusedAttribute) return E_INVALIDARG;
  if (attribute == kTransitionsForceDisabled && value && size == sizeof(BOOL) && *static_cast<const BOOL*>(value))
    transitionsOff.push_back(wnd);
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI DwmEnableBlurBehindWindow(HWND wnd, const TBlurBehind* blur) {
  if (auto it = blurRegions.find(wnd); it != blurRegions.end()) {
    DeleteObject(it->second);
    blurRegions.erase(it);
  }
  if (blur && blur->Enable && (blur->Flags & kBlurRegion) && blur->Region) {
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, blur->Region, nullptr, RGN_COPY);
    blurRegions[wnd] = copy;
  }
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI DwmInvalidateIconicBitmaps(HWND wnd) {
  ++iconicInvalidations[wnd];
  return S_OK;
}

// Whether the window's last blur region holds the point: 1 or 0, -1 without one.
__declspec(dllexport) int WINAPI FakeDwmBlurContains(HWND wnd, int x, int y) {
  const auto it = blurRegions.find(wnd);
  return it == blurRegions.end() ? -1 : PtInRegion(it->second, x, y) ? 1 : 0;
}

// How often the window's transitions were switched off since the last clear.
__declspec(dllexport) int WINAPI FakeDwmTransitionsOffCount(HWND wnd) {
  int n = 0;
  for (HWND w : transitionsOff) n += w == wnd ? 1 : 0;
  return n;
}

__declspec(dllexport) int WINAPI FakeDwmIconicInvalidations(HWND wnd) {
  const auto it = iconicInvalidations.find(wnd);
  return it == iconicInvalidations.end() ? 0 : it->second;
}

__declspec(dllexport) void WINAPI FakeDwmRefuseAttribute(DWORD attribute) { refusedAttribute = attribute; }

__declspec(dllexport) void WINAPI FakeDwmClear() {
  transitionsOff.clear();
  iconicInvalidations.clear();
  refusedAttribute = 0;
}

}  // extern "C"
