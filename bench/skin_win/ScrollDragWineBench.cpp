// Under Wine: one step of a thumb drag on a list box whose scroll bar is
// skinned by its adapter (the position sent, the list scrolled and
// repainted, the bar drawn with the thumb at the cursor) against the same
// scroll of a list box with the system's own bar. Prints both medians in
// microseconds and their ratio; the skinned step is meant to cost at most
// three times the plain one.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/skin_win/InternalSkinManager.h"
#include "bench/skin_win/WineBenchTiming.h"
#include "classlib/controls/Application.h"
#include "skin/adapters/EditWnd.h"

namespace {

using wine_bench::NowMs;

constexpr int kSteps = 201;

HWND ListBox(HWND host, int x) {
  HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT,
                              x, 10, 150, 220, host, nullptr, GetModuleHandleW(nullptr), nullptr);
  for (int i = 0; i < 300; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Karta"));
  return list;
}

void MouseMove(HWND wnd, POINT screen) {
  ScreenToClient(wnd, &screen);
  SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(screen.x, screen.y));
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int wmain() {
  classlib::Application->Initialize();
  std::unique_ptr<skin::TsSkinManager> manager = wine_bench::InternalSkin();
  if (!manager->Skin()) {
    std::fprintf(stderr, "the internal skin did not load\n");
    return 1;
  }
  HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_WHITERECT, 50, 50, 400, 300, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND plain = ListBox(host, 200);
  HWND list = ListBox(host, 10);
  std::unique_ptr<skin::adapters::TacEditWnd> adapter(
      skin::adapters::MakeAdapter<skin::adapters::TacEditWnd>(list, true, L"", manager.get(), nullptr));

  // The thumb sits at the top, just below the arrow.
  RECT bar{};
  skin::adapters::VertScrollBarRect(adapter.get(), list, bar);
  const int arrow = skin::adapters::GetScrollBarSize(adapter->VertBar.get(), false, true);
  const POINT grab{(bar.left + bar.right) / 2, bar.top + arrow + 3};
  SendMessageW(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grab.x, grab.y));
  if (!adapter->Tracking) {
    std::fprintf(stderr, "the thumb was not grabbed\n");
    return 1;
  }
  std::vector<double> adapted, unadapted;
  for (int i = 0; i < kSteps; ++i) {
    double start = NowMs();
    MouseMove(list, POINT{grab.x, grab.y + (i % 2 ? 30 : 5)});
    UpdateWindow(list);
    adapted.push_back(NowMs() - start);

    const int pos = i % 2 ? 60 : 10;
    start = NowMs();
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(plain, SB_VERT, &si, TRUE);
    SendMessageW(plain, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, pos), 0);
    UpdateWindow(plain);
    unadapted.push_back(NowMs() - start);
  }
  POINT up = grab;
  ScreenToClient(list, &up);
  SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  adapter.reset();
  DestroyWindow(host);

  const double skinned = Median(adapted), system = Median(unadapted);
  std::printf("thumb drag step, median of %d (goal: skinned at most 3 times the system's bar)\n", kSteps);
  std::printf("  skinned bar:  %.1f us\n", skinned * 1000.0);
  std::printf("  system's bar: %.1f us\n", system * 1000.0);
  std::printf("  ratio:        %.2f\n", skinned / system);
  return 0;
}
