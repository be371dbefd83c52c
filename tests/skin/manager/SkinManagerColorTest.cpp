// The skin's hue and saturation options over the whole internal skin and
// over small skins made to show the edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "classlib/core/Utf8.h"
#include "skin/core/SkinLookups.h"
#include "skin/paint/ColorAdjust.h"
#include "tests/skin/manager/SkinManagerFixture.h"
#include "tests/support/BuiltFiles.h"
#include "tests/support/Contrast.h"

namespace skin_test {
namespace {

using skin::TColor;
using skin::TsGeneralData;
using skin::TsSkinModel;

class SkinManagerColor : public SkinManagerFixture {
 protected:
  // A manager holding the program's internal skin, as the main window does.
  std::unique_ptr<TsSkinManager> InternalSkin() {
    auto manager = Manager();
    std::ifstream in(testfiles::InternalSkinFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_FALSE(bytes.empty()) << testfiles::InternalSkinFile();
    skin::TsStoredSkin* item = manager->InternalSkins()->Add();
    item->SetName(L"Tessarilo");
    item->Data().WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    manager->SetSkinName(L"Tessarilo");
    EXPECT_TRUE(errors_.empty());
    return manager;
  }

  static std::vector<std::uint32_t> Pixels(const bmp32::TCustomBitmap32& bmp) {
    return {bmp.Bits(), bmp.Bits() + static_cast<std::size_t>(bmp.Width()) * bmp.Height()};
  }
  // Every colour field of every section, in one list.
  static std::vector<TColor> SectionColors(const TsSkinModel& skin) {
    std::vector<TColor> colors;
    for (const TsGeneralData& s : skin.Sections) {
      colors.insert(colors.end(), {s.Color, s.HotColor, s.FontColor, s.HotFontColor, s.GlowColor, s.HotGlowColor});
      colors.insert(colors.end(), s.TextColors.begin(), s.TextColors.end());
      for (const auto& state : s.Props) colors.insert(colors.end(), {state.Color, state.FontColor, state.GlowColor});
    }
    colors.insert(colors.end(), {skin.SkinData.BorderColor, skin.SkinData.Shadow1Color});
    return colors;
  }
  static const TsGeneralData& Section(const TsSkinManager& m, const wchar_t* name) {
    return m.Skin()->Sections[static_cast<std::size_t>(m.GetSkinIndex(name))];
  }
};

TEST_F(SkinManagerColor, InternalSkinTurnedByHueKeepsKeyGreyAndAlphaAndTurnsBackExactly) {
  auto manager = InternalSkin();
  ASSERT_NE(manager->Skin(), nullptr);
  const std::vector<TColor> colors = SectionColors(*manager->Skin());
  const std::vector<std::uint32_t> pixels = Pixels(*manager->Skin()->MasterBitmap);
  const TsGeneralData global = Section(*manager, L"GLOBALINFO");
  const TColor border = manager->SkinData().BorderColor;

  manager->SetHueOffset(120);
  EXPECT_TRUE(errors_.empty());
  const TsGeneralData& turned = Section(*manager, L"GLOBALINFO");
  EXPECT_EQ(turned.Color, skin::paint::ChangeHue(120, global.Color));
  EXPECT_EQ(turned.FontColor, skin::paint::ChangeHue(120, global.FontColor));
  EXPECT_EQ(manager->SkinData().BorderColor, skin::paint::ChangeHue(120, border));
  EXPECT_NE(turned.FontColor, global.FontColor);  // the skin's text is not grey
  for (const TsGeneralData& s : manager->Skin()->Sections) {
    EXPECT_EQ(s.Props[0].Color, s.Color) << std::string(s.ClassName.begin(), s.ClassName.end());
    EXPECT_EQ(s.Props[0].FontColor, s.FontColor);
  }
  const std::vector<std::uint32_t> after = Pixels(*manager->Skin()->MasterBitmap);
  ASSERT_EQ(after.size(), pixels.size());
  int changed = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t p = pixels[i];
    const bool grey = (p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF);
    if (p == 0x00FF00FF || grey) {
      ASSERT_EQ(after[i], p) << i;
    }
    ASSERT_EQ(after[i] >> 24, p >> 24) << i;
    changed += after[i] != p;
  }
  EXPECT_GT(changed, 0);

  manager->SetHueOffset(0);
  EXPECT_EQ(SectionColors(*manager->Skin()), colors);
  EXPECT_EQ(Pixels(*manager->Skin()->MasterBitmap), pixels);
}

TEST_F(SkinManagerColor, InternalSkinWithoutSaturationIsGrey) {
  auto manager = InternalSkin();
  manager->SetSaturation(-100);
  for (const TColor c : SectionColors(*manager->Skin())) {
    if (c == -1 || c == skin::kSkinKeyColor) continue;
    EXPECT_TRUE((c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF)) << std::hex << c;
  }
}

TEST_F(SkinManagerColor, KeptTitleButtonsNoColourAndMalformedGradientsSurviveAHueTurn) {
  auto manager = Manager();
  // BICONCLOSE covers the master bitmap's columns 30..39; the gradient has
  // seven words (one whole step); "no colour" stands in the PANEL.
  std::string options = SkinDescription(255,
                                        "[PANEL]\r\nCOLOR=16711935\r\n"
                                        "GRADIENTDATA=255;65280;50;0;0;16711680;255\r\nGRADIENTPERCENT=50\r\n");
  options.insert(options.find("[BUTTON]"), "BIKEEPHUE=2\r\nBICONCLOSE=@0030,0000,0040,0020,1,0\r\n");
  MakeFolderSkin("Kept", options);
  manager->SetSkinName(L"Kept");
  ASSERT_TRUE(errors_.empty());
  const std::vector<std::uint32_t> pixels = Pixels(*manager->Skin()->MasterBitmap);
  manager->SetHueOffset(120);
  ASSERT_TRUE(errors_.empty());
  const std::vector<std::uint32_t> after = Pixels(*manager->Skin()->MasterBitmap);
  for (int y = 0; y < 20; ++y)
    for (int x = 2; x < 60; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 60 + x);
      if (x >= 30 && x < 40) { EXPECT_EQ(after[i], pixels[i]) << x << "," << y; }
      else EXPECT_NE(after[i], pixels[i]) << x << "," << y;
    }
  const TsGeneralData& panel = Section(*manager, L"PANEL");
  EXPECT_EQ(panel.Color, skin::kSkinKeyColor);
  EXPECT_EQ(panel.Props[0].Color, skin::kSkinKeyColor);
  ASSERT_EQ(panel.GradientArray.size(), 1u);
  EXPECT_EQ(panel.GradientArray[0].Color1, skin::paint::ChangeHue(120, 255));
  EXPECT_EQ(panel.Props[0].GradientArray[0].Color2, skin::paint::ChangeHue(120, 65280));
}

double ContrastRatio(TColor a, TColor b) {
  return test_support::ContrastRatio(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
}

// Text on every section of our skin reads well: at least 4.5 to 1 on the
// face and in the hot state; a disabled text (the painter mixes 40 % of the
// font colour into the face) still stands out at 2 to 1.
TEST_F(SkinManagerColor, EverySectionsTextStandsOutOfItsFace) {
  auto manager = InternalSkin();
  // A hot item of a form's menu bar is written on the hot menu item's face;
  // the line's own hot colour is the bar of an active form.
  const TsGeneralData& menuItem = Section(*manager, L"MENUITEM");
  std::string table, failures;
  for (const TsGeneralData& s : manager->Skin()->Sections) {
    const TColor face = s.Props[0].Color, font = s.Props[0].FontColor;
    const TColor hotFace = s.ClassName == L"MENULINE" ? menuItem.Props[1].Color : s.Props[1].Color;
    const double normal = ContrastRatio(font, face);
    const double hot = s.States > 1 ? ContrastRatio(s.Props[1].FontColor, hotFace) : normal;
    const double disabled = ContrastRatio(skin::paint::MixColors(font, s.Color, 0.4), s.Color);
    char line[160];
    std::snprintf(line, sizeof line, "%-18s %5.2f %5.2f %5.2f\n", classlib::WideToUtf8(s.ClassName).c_str(), normal,
                  hot, disabled);
    table += line;
    if (normal < 4.5 || hot < 4.5 || disabled < 2.0) failures += line;
  }
  EXPECT_EQ(failures, "") << "section, normal, hot, disabled:\n" << table;
  // The chosen item of a list, on the selection's brass.
  const TsGeneralData& selection = Section(*manager, L"SELECTION");
  EXPECT_GE(ContrastRatio(selection.Props[0].FontColor, selection.Props[0].Color), 4.5);
  // A pop-up's column titles are caption items, written on their own band.
  const TsGeneralData& title = Section(*manager, L"MENUCAPTION");
  EXPECT_GE(ContrastRatio(title.Props[0].FontColor, title.Props[0].Color), 4.5);
}

}  // namespace
}  // namespace skin_test
