// Reading a skin description: the options reader, GLOBALINFO, sections with
// their inheritance through PARENTCLASS, gradients, states and the
// application's common sections.
#include <gtest/gtest.h>

#include "classlib/core/ConvertErrors.h"
#include "classlib/core/Utf8.h"
#include "skin/core/ExtBorderValues.h"
#include "skin/core/SkinDataLoad.h"
#include "skin/core/SkinLookups.h"

namespace skin {
namespace {

// Builds a skin from options text alone: no files, an optional set of common sections, and a
// sizing frame width of 7, which the GLOBALINFO test expects back as FormOffset when that key is
// absent.
std::unique_ptr<TsSkinModel> Load(const std::wstring& text, const classlib::TStrings* common = nullptr) {
  TsSkinLoadSettings settings;
  settings.CommonSections = common;
  settings.SizingFrameWidth = 7;
  return LoadSkinModel(TsSkinOptions::FromText(L"Options.dat", text), TsSkinMemoryFiles(), settings);
}

const TsGeneralData& Section(const TsSkinModel& skin, const wchar_t* name) {
  // A missing name gives a negative index. EXPECT_GE only records the failure, and the cast then
  // turns the index into a huge size, so at() throws std::out_of_range instead of reading past the
  // vector.
  const int index = GetSkinIndex(skin, name);
  EXPECT_GE(index, 0) << "no section";
  return skin.Sections.at(static_cast<std::size_t>(index));
}

TEST(SkinOptions, KeepsFileOrderComparesNamesExactlyAndMergesRepeatedSections) {
  // The text holds a ';' comment line, CRLF, LF and a lone CR between Z and V, which must still
  // split lines. It also repeats [B], whose keys join the first [B] in first-seen order.
  const auto o = TsSkinOptions::FromText(L"t", L"; note\r\n[B]\r\n X = 1 \r\nX=2\r\n[a]\r\nY=0x1F\r\n[B]\r\nZ=3\rV=7.25\n");
  EXPECT_EQ(o.SectionNames(), (std::vector<std::wstring>{L"B", L"a"}));
  EXPECT_EQ(o.KeyNames(L"B"), (std::vector<std::wstring>{L"X", L"Z", L"V"}));
  EXPECT_EQ(o.ReadString(L"B", L"X", L""), L"1");  // trimmed, first line wins
  // A "0x" prefix is read as hexadecimal: 0x1F gives 31.
  EXPECT_EQ(o.ReadInteger(L"a", L"Y", 0), 31);
  EXPECT_EQ(o.ReadInteger(L"A", L"Y", -5), -5);  // section names are exact
  // "7.25" is no integer, so the default comes back instead of a truncated 7.
  EXPECT_EQ(o.ReadInteger(L"B", L"V", -5), -5);
  EXPECT_DOUBLE_EQ(o.ReadFloat(L"B", L"V", 0), 7.25);
  // ReadFloat also accepts integer text.
  EXPECT_DOUBLE_EQ(o.ReadFloat(L"B", L"X", 0), 1.0);
}

TEST(SkinGlobalInfo, DefaultsAndTheirSpecialCases) {
  // TITLEHEIGHT=0 is replaced by 30, MAXHEIGHT absent follows the title height, and any nonzero
  // AEROBLUR such as 2 counts as true.
  auto skin = Load(L"[GLOBALINFO]\nTITLEHEIGHT=0\nVERSION=7.60\nAUTHOR=Ann\nAEROBLUR=2\n");
  const TsSkinData& d = skin->SkinData;
  EXPECT_DOUBLE_EQ(d.Version, 7.6);
  EXPECT_EQ(d.Author, L"Ann");
  EXPECT_EQ(d.TitleHeight, 30);
  EXPECT_EQ(d.MaxHeight, 30);
  EXPECT_EQ(d.BorderWidth, 4);
  EXPECT_EQ(d.FormOffset, 7);
  // Shadow1Blur defaults to -1 when not written.
  EXPECT_EQ(d.Shadow1Blur, -1);
  EXPECT_TRUE(d.AeroBlur);
  EXPECT_TRUE(d.Active);

  // With a valid title height of 24 and no MAXHEIGHT, MaxHeight copies the 24.
  skin = Load(L"[GLOBALINFO]\nTITLEHEIGHT=24\nFORMOFFSET=2\n");
  EXPECT_EQ(skin->SkinData.MaxHeight, 24);
  EXPECT_EQ(skin->SkinData.FormOffset, 2);

  // A title below nothing, as 0: its extended-border frame never painted.
  skin = Load(L"[GLOBALINFO]\nTITLEHEIGHT=-32768\nMAXHEIGHT=-5\n");
  // Both a negative title height and a negative MAXHEIGHT fall back to 30.
  EXPECT_EQ(skin->SkinData.TitleHeight, 30);
  EXPECT_EQ(skin->SkinData.MaxHeight, 30);
}

// The form's offset, frame width and shadow share size the extended
// border's picture (the offset also the drawn shadow every skin without one
// gets at load): 32767 asked for pictures of 34 GB.
TEST(SkinGlobalInfo, FrameSizesAreHeldToWhatAFrameCanBe) {
  // Each pair is the written value and what FormOffset, BorderWidth and ExtShadow are expected to
  // hold: the range is 0..255, so 32767 and INT_MAX give 255, -5 gives 0, and 12 stays.
  const std::pair<const wchar_t*, int> values[] = {{L"32767", 255}, {L"2147483647", 255}, {L"-5", 0}, {L"12", 12}};
  for (const auto& [value, held] : values) {
    auto skin = Load(std::wstring(L"[GLOBALINFO]\nFORMOFFSET=") + value + L"\nBORDERWIDTH=" + value +
                     L"\nEXTSHADOW=" + value + L"\n");
    EXPECT_EQ(skin->SkinData.FormOffset, held) << value;
    EXPECT_EQ(skin->SkinData.ExtShadow, held) << value;
    EXPECT_EQ(skin->SkinData.BorderWidth, held) << value;
    // The drawn shadow's left margin is FallbackShadowMargin plus the held offset, for example
    // FallbackShadowMargin + 12 for "12".
    EXPECT_EQ(skin->DrawnShadow.WL, FallbackShadowMargin + held) << value;
  }
  // Shadow1Offset may be negative, so it is held to -255..255, not 0..255: -3 stays and -32768
  // becomes -255.
  const std::pair<const wchar_t*, int> offsets[] = {{L"32767", 255}, {L"-32768", -255}, {L"-3", -3}};
  for (const auto& [value, held] : offsets)
    EXPECT_EQ(Load(std::wstring(L"[GLOBALINFO]\nSHADOW1OFFSET=") + value + L"\n")->SkinData.Shadow1Offset, held) << value;
}

TEST(SkinGlobalInfo, VersionIsReadWithAPointAndHandedToTheVersionCheck) {
  double checked = -1;
  TsSkinLoadSettings settings;
  // CheckVersion is called during the load with the parsed data, so the lambda sees the version as
  // a number.
  settings.CheckVersion = [&](const TsSkinData& data) { checked = data.Version; };
  LoadSkinModel(TsSkinOptions::FromText(L"t", L"[GLOBALINFO]\nVERSION=9.5\n"), TsSkinMemoryFiles(), settings);
  EXPECT_DOUBLE_EQ(checked, 9.5);
  // A comma decimal is not rejected here but reads as version 0.
  EXPECT_DOUBLE_EQ(Load(L"[GLOBALINFO]\nVERSION=7,5\n")->SkinData.Version, 0);
}

TEST(SkinGlobalInfo, TextValueThatIsNoNumberEndsTheLoad) {
  // Unlike an absent key, a present value that is not a number, including an empty one, throws
  // EConvertError and ends the whole load.
  EXPECT_THROW(Load(L"[GLOBALINFO]\nSHADOW1BLUR=soft\n"), classlib::EConvertError);
  EXPECT_THROW(Load(L"[GLOBALINFO]\nBICONCLOSEGLOW=\n"), classlib::EConvertError);
}

// Every key absent. The normal gradient defaults to a single space while the hot one is empty,
// both states start white, and the -1 indices mean no border, texture or image is linked.
TEST(SkinSections, EmptySectionTakesEveryDefault) {
  auto skin = Load(L"[EMPTY]\n");
  const TsGeneralData& s = Section(*skin, L"EMPTY");
  EXPECT_EQ(s.ParentClass, L"");
  EXPECT_EQ(s.States, 3);
  EXPECT_EQ(s.Color, 0xFFFFFF);
  EXPECT_EQ(s.FontColor, 0);
  EXPECT_EQ(s.TextColors, (std::array<TColor, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(s.GlowColor, 0xFFFFFF);
  EXPECT_EQ(s.GlowSize, 0);
  EXPECT_EQ(s.FadingIterations, 5);
  EXPECT_FALSE(s.FadingEnabled || s.ShowFocus || s.GiveOwnFont || s.ReservedBoolean);
  EXPECT_EQ(s.GradientData, L" ");
  EXPECT_EQ(s.GradientPercent, 0);
  EXPECT_EQ(s.HotColor, 0xFFFFFF);
  EXPECT_EQ(s.HotGlowColor, 0xFFFFFF);
  EXPECT_EQ(s.HotTextColors, (std::array<TColor, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(s.HotGradientData, L"");
  EXPECT_EQ(s.Props[0].Color, 0xFFFFFF);
  EXPECT_EQ(s.Props[1].Color, 0xFFFFFF);
  EXPECT_EQ(s.BorderIndex, -1);
  EXPECT_EQ(s.TextureIndex, -1);
  EXPECT_EQ(s.ImgTopLeft, -1);
}

TEST(SkinSections, ValuesComeThroughParentClassUnlessWrittenInTheSection) {
  // The chain is LEAF to MID to BASE. Each key is taken from the nearest section that writes it,
  // and STATES=2 in BASE makes the hot keys of MID count.
  auto skin = Load(
      L"[BASE]\nCOLOR=255\nFONTCOLOR=100\nSHOWFOCUS=true\nGRADIENTDATA=1;2;3;0;0\nSTATES=2\n"
      L"[MID]\nPARENTCLASS=BASE\nFONTCOLOR=-1\nHOTCOLOR=9\n"
      L"[LEAF]\nPARENTCLASS=MID\nCOLOR=7\n");
  const TsGeneralData& leaf = Section(*skin, L"LEAF");
  EXPECT_EQ(leaf.ParentClass, L"MID");
  EXPECT_EQ(leaf.Color, 7);
  // FONTCOLOR=-1 is treated as not written, so the lookup continues to BASE's 100.
  EXPECT_EQ(leaf.FontColor, 100);  // -1 in MID means inherited from BASE
  EXPECT_TRUE(leaf.ShowFocus);
  EXPECT_EQ(leaf.GradientData, L"1;2;3;0;0");
  ASSERT_EQ(leaf.GradientArray.size(), 1u);
  // Gradient steps have five fields. "1;2;3;0;0" is one step whose third field, 3, is its Percent,
  // parsed from the inherited text.
  EXPECT_EQ(leaf.GradientArray[0].Percent, 3);
  EXPECT_EQ(leaf.States, 2);
  EXPECT_EQ(leaf.HotColor, 9);
  // The hot state's colour is HOTCOLOR, here 9 from MID.
  EXPECT_EQ(leaf.Props[1].Color, 9);
}

TEST(SkinSections, SelfParentQuestionMarkAndCyclesInheritNothing) {
  // A section naming itself, the name "?", and a cycle A to B to C to A must all end the parent
  // walk instead of looping.
  auto skin = Load(
      L"[SELF]\nPARENTCLASS=SELF\n[NONE]\nPARENTCLASS=?\n"
      L"[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=C\n[C]\nPARENTCLASS=A\nFONTCOLOR=5\n");
  EXPECT_EQ(Section(*skin, L"SELF").Color, 0xFFFFFF);
  EXPECT_EQ(Section(*skin, L"NONE").Color, 0xFFFFFF);
  // A gets FONTCOLOR 5 from C through B. No section on the cycle writes COLOR, so A keeps the
  // default.
  EXPECT_EQ(Section(*skin, L"A").FontColor, 5);
  EXPECT_EQ(Section(*skin, L"A").Color, 0xFFFFFF);  // the walk ends at A again
}

TEST(SkinSections, SystemColoursPassColorToRgbWhenInheritedOrAlwaysConverted) {
  TsSkinLoadSettings settings;
  // The converter maps every negative (system) colour to 0x123456 and passes other colours
  // unchanged, which makes conversions visible.
  settings.ColorToRgb = [](TColor c) { return c < 0 ? 0x123456 : c; };
  const auto options = TsSkinOptions::FromText(
      L"t", L"[P]\nCOLOR=-16777201\nFONTCOLOR=-16777208\n[S]\nPARENTCLASS=P\n");
  auto skin = LoadSkinModel(options, TsSkinMemoryFiles(), settings);
  // COLOR is converted even when written in the section itself. FONTCOLOR is converted only when
  // it arrives by inheritance.
  EXPECT_EQ(Section(*skin, L"P").Color, 0x123456);       // always converted
  EXPECT_EQ(Section(*skin, L"P").FontColor, -16777208);  // written here: as written
  EXPECT_EQ(Section(*skin, L"S").FontColor, 0x123456);   // inherited: converted
}

TEST(SkinSections, GradientDataRules) {
  struct Case {
    const wchar_t* data;
    int percent;
    std::size_t steps;
  };
  // Each case adds one GRADIENTDATA line after GRADIENTPERCENT=40. Absent or unparsable data
  // clears the percent to 0, "N/A" keeps 40 with no steps, and eleven fields give two steps with
  // the eleventh left over.
  const Case cases[] = {
      {L"", 0, 0},  // absent: the default " "
      {L"GRADIENTDATA=x\n", 0, 0},
      {L"GRADIENTDATA=N/A\n", 40, 0},
      {L"GRADIENTDATA=255;0;150;1;0;0;255;-4;0;0;9\n", 40, 2},
  };
  for (const Case& c : cases) {
    auto skin = Load(std::wstring(L"[S]\nGRADIENTPERCENT=40\n") + c.data);
    const TsGeneralData& s = Section(*skin, L"S");
    EXPECT_EQ(s.GradientPercent, c.percent) << c.data;
    EXPECT_EQ(s.Props[0].GradientPercent, c.percent) << c.data;
    EXPECT_EQ(s.GradientArray.size(), c.steps) << c.data;
  }
  // The first step's 150 is held to 100 and the second's -4 to 0. The fourth field, 1, is the
  // step's Mode.
  auto skin = Load(L"[S]\nGRADIENTDATA=255;0;150;1;0;0;255;-4;0;0\n");
  const auto& steps = Section(*skin, L"S").GradientArray;
  EXPECT_EQ(steps[0].Percent, 100);
  EXPECT_EQ(steps[0].Mode, 1);
  EXPECT_EQ(steps[1].Percent, 0);
  // Inside a complete five-field step a non-number throws, while the lone "x" above gives no steps
  // and no error.
  EXPECT_THROW(Load(L"[S]\nGRADIENTDATA=1;2;x;0;0\n"), classlib::EConvertError);
}

// Painters scale colours and alpha by these: a value past 0..100 overflowed
// their products (2147483647 * 255) or mixed colours outside a byte.
TEST(SkinSections, PercentValuesAreHeldToTheirRange) {
  // Percent values are held to 0..100: 150, INT_MAX and the hex 0x7FFFFFFF all give 100, and
  // negatives give 0.
  const std::pair<const wchar_t*, int> values[] = {
      {L"-5", 0}, {L"150", 100}, {L"2147483647", 100}, {L"-2147483648", 0}, {L"0x7FFFFFFF", 100}, {L"37", 37}};
  for (const auto& [value, held] : values) {
    const std::wstring v = value;
    const std::wstring keys = L"TRANSPARENCY=" + v + L"\nGRADIENTPERCENT=" + v + L"\nIMAGEPERCENT=" + v +
                              L"\nGRADIENTDATA=255;0;100;0;0\nHOTTRANSPARENCY=" + v + L"\nHOTGRADIENTPERCENT=" + v +
                              L"\nHOTIMAGEPERCENT=" + v + L"\nHOTGRADIENTDATA=255;0;100;0;0\n";
    classlib::TStringList common;
    common.SetText(L"[MINE]\n" + keys);
    // The same keys are checked in a skin section with STATES=2, in its child through PARENTCLASS,
    // and in a section added from the common list, so each path applies the same limits.
    auto skin = Load(L"[S]\nSTATES=2\n" + keys + L"[CHILD]\nPARENTCLASS=S\n", &common);
    for (const wchar_t* name : {L"S", L"CHILD", L"MINE"}) {
      const TsGeneralData& s = Section(*skin, name);
      // All states in Props are checked, the normal one and the hot ones.
      for (const TsGenState& state : s.Props) {
        EXPECT_EQ(state.Transparency, held) << value << " in " << classlib::WideToUtf8(name);
        EXPECT_EQ(state.GradientPercent, held) << value << " in " << classlib::WideToUtf8(name);
        EXPECT_EQ(state.ImagePercent, held) << value << " in " << classlib::WideToUtf8(name);
      }
    }
  }
}

// A fade shows one frame in 10 ms: 2147483647 steps held the old look for weeks.
TEST(SkinSections, FadingStepsAreHeldToTheAlphaLevels) {
  // Fading steps are held to 0..255 in both skin sections and common sections: INT_MAX and 256
  // give 255, -3 gives 0.
  const std::pair<const wchar_t*, int> values[] = {{L"2147483647", 255}, {L"256", 255}, {L"-3", 0}, {L"12", 12}};
  for (const auto& [value, held] : values) {
    classlib::TStringList common;
    common.SetText(std::wstring(L"[MINE]\nFADINGITERATIONS=") + value + L"\n");
    auto skin = Load(std::wstring(L"[S]\nFADINGITERATIONS=") + value + L"\n", &common);
    EXPECT_EQ(Section(*skin, L"S").FadingIterations, held) << value;
    EXPECT_EQ(Section(*skin, L"MINE").FadingIterations, held) << value;
  }
}

TEST(SkinSections, OneStateCopiesTheNormalLookAndIgnoresHotKeys) {
  // With STATES=1 the hot keys are never read: HotColor and HotFontColor stay 0, and the second
  // state repeats the normal colours.
  auto skin = Load(L"[S]\nSTATES=1\nCOLOR=10\nFONTCOLOR=11\nHOTCOLOR=20\nHOTFONTCOLOR=21\n");
  const TsGeneralData& s = Section(*skin, L"S");
  EXPECT_EQ(s.Props[1].Color, 10);
  EXPECT_EQ(s.Props[1].FontColor, 11);
  EXPECT_EQ(s.HotColor, 0);
  EXPECT_EQ(s.HotFontColor, 0);
}

TEST(SkinSections, CommonSectionsFillOnlyWhatTheSkinLacks) {
  classlib::TStringList common;
  // The common list repeats BUTTON, adds MYBUTTON with a lower-case parent name, adds ORPHAN whose
  // parent exists nowhere, and adds a lower-case globalinfo section.
  common.SetText(
      L"[BUTTON]\nCOLOR=1\n"
      L"[MYBUTTON]\nPARENTCLASS=button\nFONTCOLOR=77\n"
      L"[ORPHAN]\nPARENTCLASS=NOWHERE\n"
      L"[globalinfo]\nCOLOR=3\n");
  auto skin = Load(L"[BUTTON]\nCOLOR=500\nGLOW=4\nSTATES=2\nHOTCOLOR=600\n[MYBUTTON2]\n", &common);
  // The skin's own BUTTON wins over the common one, whose COLOR=1 is dropped.
  EXPECT_EQ(Section(*skin, L"BUTTON").Color, 500);
  const TsGeneralData& mine = Section(*skin, L"MYBUTTON");
  // The parent written as "button" is held as "BUTTON" and resolves to the skin's section. Colour,
  // glow count and hot colour come from there, while FONTCOLOR 77 is its own.
  EXPECT_EQ(mine.ParentClass, L"BUTTON");
  EXPECT_EQ(mine.Color, 500);
  EXPECT_EQ(mine.GlowCount, 4);
  EXPECT_EQ(mine.FontColor, 77);
  EXPECT_EQ(mine.HotColor, 600);
  EXPECT_EQ(mine.States, 3);  // STATES comes from the skin's own description
  const TsGeneralData& orphan = Section(*skin, L"ORPHAN");
  // An unknown parent leaves the section with plain defaults.
  EXPECT_EQ(orphan.Color, 0xFFFFFF);
  EXPECT_EQ(orphan.FadingIterations, 5);
  EXPECT_EQ(Section(*skin, L"globalinfo").Color, 3);  // names compare exactly
  // The five sections are BUTTON and MYBUTTON2 from the skin, plus MYBUTTON, ORPHAN and globalinfo
  // from the common list. The common BUTTON is not added a second time.
  EXPECT_EQ(skin->Sections.size(), 5u);
}

}  // namespace
}  // namespace skin
