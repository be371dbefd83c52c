// Under Wine: one step of the progress gauge's sweeping highlight at the
// main window's size (960 x 38), repaint and blit, with the program's gleam.
// Prints the median and the 90th percentile in milliseconds; the goal is a
// quarter of the 22 ms animation period.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/skin_win/InternalSkinManager.h"
#include "bench/skin_win/WineBenchTiming.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/Object.h"
#include "skin/common/sCommonData.h"
#include "skin/controls/SkinControlsRegistration.h"
#include "skin/controls/sGauge.h"
#include "skin/manager/sSkinManager.h"

int wmain() {
  classlib::Application->Initialize();
  skin::RegisterSkinControlsClasses();
  std::unique_ptr<skin::TsSkinManager> manager = wine_bench::InternalSkin();
  if (!manager->SkinActive()) {
    std::fprintf(stderr, "the internal skin did not load\n");
    return 1;
  }
  std::unique_ptr<classlib::TForm> form(classlib::New<classlib::TForm>(classlib::Application));
  form->SetBounds(0, 0, 1000, 120);
  auto* gauge = classlib::New<skin::TsGauge>(form.get());
  gauge->SetBounds(20, 20, 960, 38);
  gauge->SetParent(form.get());
  gauge->SkinData()->Loaded();  // as after reading the form
  gauge->SetMaxValue(20);
  gauge->SetShowText(false);
  gauge->SetProgress(10);
  form->Show();
  UpdateWindow(form->Handle());
  if (!gauge->HasHighlightPicture()) {
    std::fprintf(stderr, "the gauge found no gleam picture\n");
    return 1;
  }
  std::vector<double> times;
  for (int i = 0; i < 400; ++i) {
    const double start = wine_bench::NowMs();
    gauge->AnimationStep();
    times.push_back(wine_bench::NowMs() - start);
  }
  std::sort(times.begin(), times.end());
  std::printf("gauge highlight step 960x38: median %.3f ms, 90th percentile %.3f ms (goal %.1f ms)\n",
              times[times.size() / 2], times[times.size() * 9 / 10], 22.0 / 4);
  form.reset();
  return 0;
}
