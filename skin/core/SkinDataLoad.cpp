#include "skin/core/SkinDataLoad.h"

#include "skin/core/ExtBorderValues.h"
#include "skin/core/SkinDataLoadSteps.h"
#include "skin/core/SkinLookups.h"

namespace skin {

std::unique_ptr<TsSkinModel> LoadSkinModel(const TsSkinOptions& options, const TsSkinFiles& images,
                                           const TsSkinLoadSettings& settings) {
  auto skin = std::make_unique<TsSkinModel>();
  skin->SkinData.SkinPath = settings.SkinPath;
  // Known before any image is read, so that a skin that fails to load still
  // tells that it is older or newer than the library.
  skin->SkinData.Version = options.ReadFloat(L"GLOBALINFO", L"VERSION", 0);
  if (settings.CheckVersion) settings.CheckVersion(skin->SkinData);
  LoadAllMasks(*skin, options, images, settings);
  LoadAllPatterns(*skin, options, images, settings);
  LoadAllGeneralData(*skin, options, settings);
  InitConstIndexes(*skin);
  AddFallbackExBorder(*skin);
  skin->SkinData.Active = true;
  return skin;
}

}  // namespace skin
