#pragma once
// The skin set-up the benchmarks under Wine share: no main-window hook,
// errors to standard error, and a shown skinned form.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/Object.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/SkinManagerPlatform.h"

namespace wine_bench {

inline void QuietSkinPlatform() {
  auto& platform = skin::SkinManagerPlatform();
  platform.HookMainWindow = [](skin::TsMainWindowHook) { return 1; };
  platform.UnhookMainWindow = [](int) {};
  platform.ShowError = [](const std::wstring& text) { std::fwprintf(stderr, L"%ls\n", text.c_str()); };
}

// A 640x480 form with a skin provider, shown and its messages handled.
struct ShownSkinnedForm {
  std::unique_ptr<classlib::TForm> form;
  skin::TsSkinProvider* provider;
};

inline ShownSkinnedForm ShowSkinnedForm() {
  ShownSkinnedForm shown{std::unique_ptr<classlib::TForm>(classlib::New<classlib::TForm>(classlib::Application)),
                         nullptr};
  shown.form->SetCaption(L"Tessarilo zegark\u00f3w");
  shown.form->SetBounds(100, 100, 640, 480);
  shown.provider = classlib::New<skin::TsSkinProvider>(shown.form.get());
  shown.form->Show();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  return shown;
}

}  // namespace wine_bench
