// Feeds arbitrary skin descriptions to the skin loader: sections and their
// inheritance, every mask value form, gradients, GLOBALINFO numbers, common
// sections. The input is "Options.dat", optionally followed by a NUL byte and
// the application's common sections. The images are small fixed bitmaps, so
// masks reach the corner scan and the clamps. Every loaded mask is then
// measured (its frame sizes never negative), the extended border's two
// pictures are taken (never larger than their bitmap), and every section is
// painted in each state into a small bitmap, so its percents, gradients,
// textures and border mask reach the painters. Conversion and image errors
// are expected; anything else is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/Cp1250.h"
#include "classlib/core/Exception.h"
#include "classlib/core/Strings.h"
#include "skin/core/ExtBorderValues.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinDataLoad.h"
#include "skin/paint/SectionPaint32.h"
#include "tests/skin/core/SkinTestImages.h"

namespace {

// 160 x 120 and 90 x 60 pixels, the key colour in the top-left quarter.
std::string MakeBmp(int w, int h) {
  return skin::testing::Bmp24(w, h, [=](int x, int y) {
    return x < w / 4 && y < h / 4 ? 0xFF00FFu : static_cast<std::uint32_t>(0x400000 | (y << 8) | x);
  });
}

const skin::TsSkinMemoryFiles& Images() {
  static const skin::TsSkinMemoryFiles files({{L"master.bmp", MakeBmp(160, 120)}, {L"btn.bmp", MakeBmp(90, 60)}});
  return files;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// What the painters ask of a loaded skin's numbers before they paint.
void MeasureSkin(const skin::TsSkinModel& model) {
  for (const skin::TsMaskData& mask : model.Masks) {
    Check(skin::MaskFrameWidth(mask) >= 0 && skin::MaskFrameHeight(mask) >= 0);
    Check(skin::StripFrameWidth(mask) >= 0 && skin::StripFrameHeight(mask) >= 0);
  }
  for (const bool active : {false, true}) {
    const auto image = skin::ExtBorderImageOf(model, active);
    if (!image) continue;
    const skin::TsMaskData* mask = skin::ExtBorderMaskOf(model);
    const bmp32::TCustomBitmap32* source = mask->Bmp ? mask->Bmp.get() : model.MasterBitmap.get();
    Check(image->Width() <= source->Width() && image->Height() <= source->Height());
  }
  skin::ExtBorderMarginsOf(model);
}

// Each section (the first 64) in states 0 to 2 over a 23 x 17 bitmap, whole
// and in part.
void PaintSections(const skin::TsSkinModel& skin) {
  std::vector<std::uint32_t> pixels(23 * 17);
  const auto view = skin::paint::MakeView(pixels.data(), 23, 17, 23 * 4);
  const std::int32_t count = static_cast<std::int32_t>(std::min<std::size_t>(skin.Sections.size(), 64));
  for (std::int32_t section = 0; section < count; ++section)
    for (std::int32_t state = 0; state <= 2; ++state) {
      skin::paint::PaintSectionItem32(section, state, skin::TRect{0, 0, 23, 17}, view, &skin,
                                      skin::paint::StandardSectionFills());
      skin::paint::PaintSectionItem32(section, state, skin::TRect{3, 2, 20, 9}, view, &skin,
                                      skin::paint::StandardSectionFills());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  classlib::TStringList common;
  skin::TsSkinLoadSettings settings;
  if (split != std::string_view::npos) {
    common.SetText(classlib::Cp1250ToWide(input.substr(split + 1)));
    settings.CommonSections = &common;
    settings.CommonFiles = &Images();
  }
  try {
    const auto options = skin::TsSkinOptions::FromBytes(L"Options.dat", input.substr(0, split));
    const auto model = skin::LoadSkinModel(options, Images(), settings);
    MeasureSkin(*model);
    PaintSections(*model);
  } catch (const classlib::Exception&) {
  }
  return 0;
}
