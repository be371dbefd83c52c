// Under Wine: a form's border window updated again and again with
// blur-behind on (composition answered on, the extended-border test skin),
// as while the form is moved or sized: what one update costs, with the
// blur region made once for the border's size.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/skin_win/SkinnedFormBench.h"
#include "bench/skin_win/WineBenchTiming.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/Object.h"
#include "skin/common/Composition.h"
#include "skin/controls/SkinControlsRegistration.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/SkinManagerPlatform.h"
#include "skin/manager/sSkinManager.h"

int wmain() {
  classlib::Application->Initialize();
  skin::RegisterSkinControlsClasses();
  skin::RegisterSkinFormsClasses();
  wine_bench::QuietSkinPlatform();
  // The skin's folder as a path of this drive.
  const std::string folder = TESSARILO_EXBORDER_SKIN_DIR;
  const std::wstring wide(folder.begin(), folder.end());
  wchar_t full[MAX_PATH];
  GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
  std::wstring path = full;
  const std::wstring::size_type cut = path.find_last_of(L"\\/");
  std::unique_ptr<skin::TsSkinManager> manager(classlib::New<skin::TsSkinManager>(nullptr));
  manager->SetSkinDirectory(path.substr(0, cut));
  manager->SetExtendedBorders(true);
  manager->SetSkinName(path.substr(cut + 1));
  manager->SetActive(true);
  if (!manager->SkinActive()) {
    std::fprintf(stderr, "the extended-border skin did not load\n");
    return 1;
  }
  skin::SetCompositionQuery([] { return true; });
  wine_bench::ShownSkinnedForm shown = wine_bench::ShowSkinnedForm();
  auto* provider = shown.provider;
  skin::TacBorderForm* border = provider->BorderForm();
  if (!border || !border->BorderWindow()) {
    std::fprintf(stderr, "no border window\n");
    return 1;
  }
  const double ms = wine_bench::MedianMs(100, [&] { border->UpdateExBorders(true, 255); });
  std::printf("border update with blur-behind %.3f ms (blur %s)\n", ms, border->BlurBehind() ? "on" : "off");
  shown.form.reset();
  return 0;
}
