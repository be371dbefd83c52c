// The mask pass of a skin load: the master bitmap, the skin's own masks in
// file order, then the masks of the application's common sections.
#include <string>

#include "classlib/core/ConvertText.h"
#include "skin/core/MaskValue.h"
#include "skin/core/SkinDataLoadSteps.h"
#include "skin/core/SkinImages.h"

namespace skin {

namespace {

using Bitmap = std::shared_ptr<bmp32::TCustomBitmap32>;

// The image named `name`, or null when there is none (or it is empty).
Bitmap ReadBitmap(const TsSkinFiles& files, const std::wstring& name) {
  if (name.empty()) return nullptr;
  std::string holder;
  // stream is declared after holder, so it is destroyed before holder at the end of this call.
  const std::unique_ptr<classlib::TStream> stream = files.Open(name, holder);
  if (!stream) return nullptr;
  Bitmap bitmap = DecodeSkinBitmap(*stream);
  // A bitmap of width 0 counts as absent, the same as a missing file.
  return bitmap->Width() > 0 ? bitmap : nullptr;
}

// Finishes a border mask: widths from the rectangle when none are given, and
// the corner type. The rectangle stays as the skin gives it: the painters
// clip what lies outside the bitmap.
void FinishBorder(TsMaskData& mask, const bmp32::TCustomBitmap32& bitmap) {
  DeriveBorderWidths(mask);
  mask.CornerType = GetCornerType(mask, &bitmap);
}

// Holds the model, images and settings for one load. Each accepted mask is appended to
// skin_.Masks, so a mask's index is its order of acceptance.
class MaskLoader {
 public:
  MaskLoader(TsSkinModel& skin, const TsSkinFiles& images, const TsSkinLoadSettings& settings)
      : skin_(skin), images_(images), settings_(settings) {}

  void AddSkinMask(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    const TsMaskForm form = MaskFormOf(value);
    if (form == TsMaskForm::None) return;
    TsMaskData mask = NewMask(section, key);
    // This is safe to dereference only because LoadAllMasks sets MasterBitmap, at worst to an
    // empty bitmap, before creating the loader.
    const bmp32::TCustomBitmap32& master = *skin_.MasterBitmap;
    switch (form) {
      case TsMaskForm::Texture:
      case TsMaskForm::Glyph:
        ParsePositionalMask(value, form, mask);
        break;
      case TsMaskForm::Border:
        ParsePositionalMask(value, form, mask);
        // Only border masks with MaskType above 0 from skins below 7.4 get the older rule. A 7.3
        // skin with MaskType 1 gets it; a 7.4 skin does not.
        if (mask.MaskType > 0 && skin_.SkinData.Version < 7.4) ApplyOldDrawModeRule(mask);
        FinishBorder(mask, master);
        break;
      case TsMaskForm::Legacy:
        // AddLegacy pushes the mask itself, so this case returns instead of reaching the push
        // below.
        mask = NewMask(classlib::AnsiUpperCase(section), classlib::AnsiUpperCase(key));
        AddLegacy(mask, value);
        return;
      case TsMaskForm::File: {
        const std::wstring fileName = ParseFileMask(value, mask);
        const std::wstring upper = classlib::AnsiUpperCase(fileName);
        // The extensions are matched anywhere in the upper-cased name. Any other file is skipped
        // without a mask.
        if (upper.find(L".BMP") == std::wstring::npos && upper.find(L".PNG") == std::wstring::npos) return;
        mask.Bmp = ReadBitmap(images_, fileName);
        if (!mask.Bmp) return;
        // A name holding .PNG but not .BMP is handled as PNG.
        if (upper.find(L".BMP") == std::wstring::npos) FinishPngAlpha(*mask.Bmp);
        mask.R = {0, 0, mask.Bmp->Width(), mask.Bmp->Height()};
        // Only border masks need widths and a corner type. Their rectangle is the whole file
        // bitmap set just above.
        if (mask.MaskKind == mkBorder) FinishBorder(mask, *mask.Bmp);
        break;
      }
      case TsMaskForm::LegacyFile:
        mask = NewMask(classlib::AnsiUpperCase(section), classlib::AnsiUpperCase(key));
        // Here the value itself is the file name. AddWholeBitmap adds nothing when the image is
        // absent.
        AddWholeBitmap(mask, ReadBitmap(images_, value));
        return;
      case TsMaskForm::None:
        return;
    }
    skin_.Masks.push_back(std::move(mask));
  }

  // Common sections: only the older forms, images from the skin folder.
  void AddCommonMask(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    TsMaskData mask = NewMask(classlib::AnsiUpperCase(section), classlib::AnsiUpperCase(key));
    // Any '#' marks the older positional form. A lone "#" adds nothing.
    if (value.find(L'#') != std::wstring::npos) {
      if (value != L"#") AddLegacy(mask, value);
      return;
    }
    const std::wstring fileName = classlib::AnsiUpperCase(value);
    // Only .BMP names are read for common sections, and only when CommonFiles is given. A default
    // "-" or a PNG name is dropped here.
    if (fileName.find(L".BMP") == std::wstring::npos || !settings_.CommonFiles) return;
    AddWholeBitmap(mask, ReadBitmap(*settings_.CommonFiles, fileName));
  }

 private:
  // Newer skins draw their PNG masks for premultiplied blending; older ones
  // only had their see-through white cleared.
  void FinishPngAlpha(bmp32::TCustomBitmap32& bmp) const {
    // Only versions strictly above 7.45 take the premultiply path, so 7.45 itself clears white.
    // Without a callback, newer PNGs stay straight.
    if (skin_.SkinData.Version > 7.45) {
      if (settings_.PremultiplyAlpha) settings_.PremultiplyAlpha(bmp);
    } else {
      ClearTransparentWhite(bmp);
    }
  }

  TsMaskData NewMask(const std::wstring& section, const std::wstring& key) const {
    TsMaskData mask;
    mask.ClassName = section;
    mask.PropertyName = key;
    mask.Manager = settings_.Manager;
    return mask;
  }

  void AddLegacy(TsMaskData& mask, const std::wstring& value) {
    ParseLegacyMask(value, mask);
    // Legacy masks lie in the master bitmap, so their corner type is read from it.
    FinishBorder(mask, *skin_.MasterBitmap);
    skin_.Masks.push_back(std::move(mask));
  }

  void AddWholeBitmap(TsMaskData& mask, Bitmap bitmap) {
    if (!bitmap) return;
    mask.Bmp = std::move(bitmap);
    SetWholeBitmapMask(mask, mask.Bmp->Width(), mask.Bmp->Height());
    FinishBorder(mask, *mask.Bmp);
    skin_.Masks.push_back(std::move(mask));
  }

  TsSkinModel& skin_;
  const TsSkinFiles& images_;
  const TsSkinLoadSettings& settings_;
};

}  // namespace

void LoadAllMasks(TsSkinModel& skin, const TsSkinOptions& options, const TsSkinFiles& images,
                  const TsSkinLoadSettings& settings) {
  // Masks is cleared here, so this pass must run before LoadAllPatterns, which appends small JPEG
  // textures to Masks.
  skin.Masks.clear();
  // The version is read here as well because the 7.4 and 7.45 checks read it while masks load.
  skin.SkinData.Version = options.ReadFloat(L"GLOBALINFO", L"VERSION", 0);
  skin.MasterBitmap = ReadBitmap(images, options.ReadString(L"GLOBALINFO", L"MASTERBITMAP", L""));
  // The empty fallback keeps *MasterBitmap valid for legacy and border masks when the skin names
  // no master.
  if (!skin.MasterBitmap) skin.MasterBitmap = std::make_shared<bmp32::TCustomBitmap32>();

  MaskLoader loader(skin, images, settings);
  for (const std::wstring& section : options.SectionNames()) {
    for (const std::wstring& key : options.KeyNames(section)) {
      // The master bitmap's own key is skipped so that it is not also added as a mask.
      if (section == L"GLOBALINFO" && key == L"MASTERBITMAP") continue;
      const std::wstring value = options.ReadString(section, key, L"");
      if (!value.empty()) loader.AddSkinMask(section, key, value);
    }
  }

  // Common sections are read only when the list is given and not empty.
  if (!settings.CommonSections || settings.CommonSections->Count() == 0) return;
  const TsSkinOptions common = TsSkinOptions::FromLines(L"1.tmp", *settings.CommonSections);
  for (const std::wstring& section : common.SectionNames()) {
    // GLOBALINFO is skipped in common sections whatever its case.
    if (classlib::AnsiUpperCase(section) == L"GLOBALINFO") continue;
    for (const std::wstring& key : common.KeyNames(section))
      loader.AddCommonMask(section, key, common.ReadString(section, key, L"-"));
  }
}

}  // namespace skin
