#pragma once
// A skin manager holding the program's internal skin, for the benchmarks
// that run under Wine: the packed skin read from TESSARILO_INTERNAL_SKIN_FILE.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/skin_win/SkinnedFormBench.h"
#include "classlib/core/FileUtilsPath.h"
#include "classlib/core/Object.h"
#include "skin/manager/sSkinManager.h"
#include "skin/manager/sStoredSkins.h"

namespace wine_bench {

inline std::unique_ptr<skin::TsSkinManager> InternalSkin() {
  QuietSkinPlatform();
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = temp;
  classlib::SetProgramFolderSource([folder] { return folder; });
  std::unique_ptr<skin::TsSkinManager> manager(classlib::New<skin::TsSkinManager>(nullptr));
  manager->SetSkinDirectory(folder);
  std::ifstream in(TESSARILO_INTERNAL_SKIN_FILE, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  skin::TsStoredSkin* item = manager->InternalSkins()->Add();
  item->SetName(L"Tessarilo");
  item->Data().WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  manager->SetSkinName(L"Tessarilo");
  manager->SetActive(true);
  return manager;
}

}  // namespace wine_bench
