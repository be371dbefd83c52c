// The progress gauge: range rules and their errors, change events and
// repaints, the bar's pixels with and without the program's skin, the
// sweeping highlight and its picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "classlib/core/ComponentReader.h"
#include "classlib/core/ResourceStream.h"
#include "classlib/core/Stream.h"
#include "classlib/graphics/GdiErrors.h"
#include "skin/controls/sGauge.h"
#include "tests/skin/controls/SkinnedControlFixture.h"
#include "tests/support/Pictures.h"
#include "tools/skingen/MarkerSkin.h"

namespace skin_test {
namespace {

using namespace classlib;
using skin::TsGauge;

// A gauge that counts how often it is asked to repaint.
class CountingGauge : public TsGauge {
 public:
  using TsGauge::TsGauge;
  void Repaint() override {
    ++repaints;
    TsGauge::Repaint();
  }
  int repaints = 0;
};

// The RCDATA resources of this test program, as the application opens them.
std::unique_ptr<TStream> OpenOwnResource(const std::wstring& name) {
  HRSRC info = FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10));
  if (!info) return nullptr;
  HGLOBAL data = LoadResource(nullptr, info);
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(LockResource(data), SizeofResource(nullptr, info));
  stream->SetPosition(0);
  return stream;
}

// The gauge's face drawn through WM_PAINT into a 32-bit bitmap, as the
// parent would have it drawn; pixels as 0x00BBGGRR.
struct Face {
  explicit Face(TsGauge* gauge) : width(gauge->Width()), height(gauge->Height()) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    gauge->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) pixels.push_back(PaletteColour(p[i] & 0xFFFFFF));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  int width, height;
  std::vector<TColor> pixels;
};

// --- Without a skin

class PlainGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin::RegisterSkinControlsClasses();
    Application->Initialize();
    form_.reset(New<TForm>(Application));
    form_->SetBounds(100, 100, 400, 200);
    gauge_ = New<CountingGauge>(form_.get());
    gauge_->SetParent(form_.get());
  }
  std::unique_ptr<TForm> form_;
  CountingGauge* gauge_ = nullptr;
};

TEST_F(PlainGaugeTest, DefaultsAndShownText) {
  EXPECT_EQ(gauge_->Progress(), 47);
  EXPECT_EQ(gauge_->Width(), 120);
  EXPECT_EQ(gauge_->Height(), 30);
  EXPECT_EQ(gauge_->ShownText(), L"47%");
  gauge_->SetMaxValue(200);
  EXPECT_EQ(gauge_->ShownText(), L"24%");  // 23.5 rounds to the even 24
  gauge_->SetCalcPercents(false);
  EXPECT_EQ(gauge_->ShownText(), L"47%");
  gauge_->SetSuffix(L" szt.");
  EXPECT_EQ(gauge_->ShownText(), L"47 szt.");
}

TEST_F(PlainGaugeTest, ProgressIsClampedAndOnlyAChangeIsAnnounced) {
  int changes = 0;
  gauge_->OnChange = [&](TObject*) { ++changes; };
  gauge_->SetMaxValue(1000);
  gauge_->SetProgress(47);  // the current value
  EXPECT_EQ(changes, 0);
  gauge_->SetProgress(5000);
  EXPECT_EQ(gauge_->Progress(), 1000);
  gauge_->SetProgress(-4);
  EXPECT_EQ(gauge_->Progress(), 0);
  EXPECT_EQ(changes, 2);
  // 0.1 % and 0.2 % both show 0: the event runs, the face is not repainted.
  gauge_->SetProgress(1);
  const int repaints = gauge_->repaints;
  gauge_->SetProgress(2);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(gauge_->repaints, repaints);
  gauge_->SetProgress(5);  // 0.5 % rounds to 0 as well (halves to even)
  EXPECT_EQ(gauge_->repaints, repaints);
  gauge_->SetProgress(6);
  EXPECT_EQ(gauge_->repaints, repaints + 1);
}

TEST_F(PlainGaugeTest, InvertedRangesRaiseAndKeepTheOldValue) {
  gauge_->SetMinValue(10);
  gauge_->SetMaxValue(20);
  struct Case {
    std::function<void()> set;
    const wchar_t* message;
  } cases[] = {
      {[&] { gauge_->SetMinValue(21); }, L"Value must be between -2147483647 and 19"},
      {[&] { gauge_->SetMaxValue(9); }, L"Value must be between 11 and 2147483647"},
  };
  for (const Case& c : cases) {
    try {
      c.set();
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(gauge_->MinValue(), 10);
    EXPECT_EQ(gauge_->MaxValue(), 20);
  }
  // The edges of the integers in the message do not overflow.
  gauge_->SetMinValue(INT_MIN);
  gauge_->SetMaxValue(INT_MIN);
  try {
    gauge_->SetMinValue(0);
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), L"Value must be between -2147483647 and -2147483649");
  }
}

TEST_F(PlainGaugeTest, InvertedRangesFromADescriptionShowNoneOrAll) {
  struct Case {
    const wchar_t* text;
    int percent;
  } cases[] = {
      {L"object G: TsGauge\n MinValue = 10\n MaxValue = 0\nend", 100},  // Progress lowered to 0
      {L"object G: TsGauge\n MaxValue = 0\n MinValue = 10\n Progress = 0\nend", 0},  // raised to 10
  };
  for (const Case& c : cases) {
    std::unique_ptr<TComponent> read;
    ASSERT_NO_THROW(read.reset(CreateComponentFromText(c.text, nullptr)));
    auto* gauge = dynamic_cast<TsGauge*>(read.get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->MinValue(), 10);
    EXPECT_EQ(gauge->MaxValue(), 0);
    EXPECT_EQ(gauge->PercentDone(), c.percent) << gauge->Progress();
  }
}

TEST_F(PlainGaugeTest, BarFillsFromInsideTheBorderAndTiesRoundToEven) {
  // 152 wide with a single border: 150 inside, 7 % of it is 10.5 -> 10.
  gauge_->SetBounds(0, 0, 152, 12);
  gauge_->SetShowText(false);
  gauge_->SetForeColor(0x0000FF);
  gauge_->SetBackColor(0x00FF00);
  gauge_->SetProgress(7);
  const Face face(gauge_);
  EXPECT_EQ(face.At(0, 6), 0u);  // the frame stays black
  EXPECT_EQ(face.At(10, 6), 0x0000FFu);
  EXPECT_EQ(face.At(11, 6), 0x00FF00u);
  EXPECT_EQ(face.At(150, 6), 0x00FF00u);
  EXPECT_EQ(face.At(151, 6), 0u);
  // A full vertical bar keeps its top row in the back colour.
  gauge_->SetKind(skin::gkVerticalBar);
  gauge_->SetProgress(100);
  const Face full(gauge_);
  EXPECT_EQ(full.At(70, 1), 0x00FF00u);
  EXPECT_EQ(full.At(70, 2), 0x0000FFu);
  EXPECT_EQ(full.At(70, 10), 0x0000FFu);
  // No room inside the border: nothing but the frame.
  gauge_->SetBounds(0, 0, 2, 12);
  const Face none(gauge_);
  EXPECT_EQ(none.At(0, 5), 0u);
  EXPECT_EQ(none.At(1, 5), 0u);
}

TEST_F(PlainGaugeTest, TextInvertsWhatLiesUnderIt) {
  gauge_->SetBounds(0, 0, 200, 30);
  gauge_->SetForeColor(0xFFFFFF);
  gauge_->SetBackColor(0x000000);
  gauge_->SetProgress(50);
  const Face face(gauge_);
  // Over the white half the text is black, over the black half white.
  int blackOnWhite = 0, whiteOnBlack = 0;
  for (int y = 1; y < 29; ++y)
    for (int x = 1; x < 199; ++x) {
      const bool filled = x < 100;
      if (filled && face.At(x, y) == 0) ++blackOnWhite;
      if (!filled && face.At(x, y) == 0xFFFFFF) ++whiteOnBlack;
    }
  EXPECT_GT(blackOnWhite, 5);
  EXPECT_GT(whiteOnBlack, 5);
}

// --- Over the program's skin

class SkinnedGaugeTest : public SkinnedControlFixture {
 protected:
  void SetUp() override {
    SkinnedControlFixture::SetUp();
    form_->SetBounds(0, 0, 1000, 120);
    gauge_ = Add<CountingGauge>(nullptr, 20, 20, 960, 38);
    gauge_->SkinData()->Loaded();  // as after reading the form
    ASSERT_TRUE(gauge_->SkinData()->Skinned());
    gauge_->SetMaxValue(20);
    gauge_->SetProgress(0);
    gauge_->SetShowText(false);
  }
  void TearDown() override {
    SetResourceOpener(OpenOwnResource);
    SkinnedControlFixture::TearDown();
  }
  // The bar's and the track's colour in the middle row at column X.
  TColor At(int x) const { return CachePixel(gauge_->SkinData(), TPoint{x, 19}); }
  CountingGauge* gauge_ = nullptr;
};

// Shown 960 wide, the gauge has 958 columns inside its border and its bar
// starts at column 1: the bar fills PercentDone (5 a step of 20) per cent
// of 958 columns, halves going to the even neighbour, and the track shows
// from the next column on.
TEST_F(SkinnedGaugeTest, BarEndsWhereTheFilledLengthDoes) {
  ShowForm();
  gauge_->SetAnimated(false);
  const TColor bar = PaletteColour(palette::kBrass);
  const TColor track = PaletteColour(palette::kTrack);
  struct Case {
    int progress, filled;
  } cases[] = {
      {1, 48},    // 47.9
      {5, 240},   // 239.5, to the even 240
      {7, 335},   // 335.3
      {15, 718},  // 718.5, to the even 718
      {19, 910},  // 910.1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    gauge_->SetProgress(c.progress);
    const Shown shown(*this, gauge_);
    EXPECT_COLOUR_NEAR(shown.At(c.filled - 8, 19), bar, 40);
    const TColor last = shown.At(c.filled, 19), after = shown.At(c.filled + 1, 19);
    EXPECT_GT(ChannelDistance(last, after), 60) << ColourText(last) << " then " << ColourText(after);
    EXPECT_COLOUR_NEAR(after, track, 40);
    EXPECT_EQ(shown.At(c.filled + 9, 19), after);
  }
}

TEST_F(SkinnedGaugeTest, TheSaveFlashFillsTheBarInTwentyTicks) {
  gauge_->SetAnimated(false);
  int ticks = 0;
  while (gauge_->Progress() < gauge_->MaxValue()) {
    gauge_->SetProgress(gauge_->Progress() + 1);
    ++ticks;
  }
  EXPECT_EQ(ticks, 20);
  EXPECT_EQ(gauge_->PercentDone(), 100);
  gauge_->PrepareCache();
  EXPECT_COLOUR_NEAR(At(480), PaletteColour(palette::kBrass), 40);
  EXPECT_COLOUR_NEAR(At(950), PaletteColour(palette::kBrass), 40);
}

TEST_F(SkinnedGaugeTest, HighlightSweepsOnlyOverAStartedBar) {
  ShowForm();
  gauge_->SetMinValue(-10);
  gauge_->SetMaxValue(10);
  gauge_->SetProgress(0);  // half the bar, yet below 1
  gauge_->SetAnimated(false);
  gauge_->PrepareCache();
  const TColor still = At(200);
  gauge_->SetAnimated(true);
  for (int i = 0; i < 12; ++i) gauge_->AnimationStep();
  gauge_->PrepareCache();
  EXPECT_EQ(At(200), still);

  gauge_->SetProgress(10);
  gauge_->SetAnimated(false);
  gauge_->PrepareCache();
  const TColor plain = At(200);
  gauge_->SetAnimated(true);
  ASSERT_TRUE(gauge_->HasHighlightPicture());
  // The gleam's middle passes column 200 on the sweep's 19th step or so.
  int lighter = 0;
  for (int i = 0; i < 40; ++i) {
    gauge_->AnimationStep();
    if (At(200) != plain && ((At(200) >> 8) & 0xFF) > ((plain >> 8) & 0xFF)) ++lighter;
  }
  EXPECT_GT(lighter, 3);
}

// The gleam's timer runs only while the gauge can be seen: a hidden gauge
// (the main form's, until a save flashes it) arms none.
TEST_F(SkinnedGaugeTest, OnlyAShownGaugeArmsItsTimer) {
  std::vector<bool> armings;  // nothing but the gauge arms a timer in between
  const TTimerArmHook old = SetTimerArmHook([&](TTimer&, bool armed) { armings.push_back(armed); });
  gauge_->SetAnimated(false);
  gauge_->SetVisible(false);
  gauge_->SetAnimated(true);
  EXPECT_EQ(std::count(armings.begin(), armings.end(), true), 0);
  gauge_->SetVisible(true);
  ASSERT_FALSE(armings.empty());
  EXPECT_TRUE(armings.back());
  gauge_->SetVisible(false);
  EXPECT_FALSE(armings.back());
  SetTimerArmHook(old);
}

TEST_F(SkinnedGaugeTest, MissingHighlightPictureIsLookedForOnceAndSweepsNothing) {
  int asked = 0;
  SetResourceOpener([&](const std::wstring& name) -> std::unique_ptr<TStream> {
    if (name == L"ACGL") ++asked;
    return nullptr;
  });
  ShowForm();
  gauge_->SetProgress(10);
  gauge_->SetAnimated(false);
  gauge_->PrepareCache();
  const TColor plain = At(200);
  gauge_->SetAnimated(true);
  for (int i = 0; i < 60; ++i) {
    ASSERT_NO_THROW(gauge_->AnimationStep());
    EXPECT_EQ(At(200), plain);
  }
  EXPECT_FALSE(gauge_->HasHighlightPicture());
  EXPECT_EQ(asked, 1);
}

// --- Over the marker skin: one flat colour per section

class MarkerGaugeTest : public SkinnedControlFixture {
 protected:
  const char* SkinFile() const override { return testfiles::MarkerSkinFile(); }
  void SetUp() override {
    SkinnedControlFixture::SetUp();
    form_->SetBounds(0, 0, 300, 200);
    // 38 x 98 inside the border.
    gauge_ = Add<TsGauge>(nullptr, 20, 20, 40, 100);
    gauge_->SkinData()->SetSkinSection(L"BAR");  // the skin has no GAUGE
    gauge_->SkinData()->Loaded();
    ASSERT_TRUE(gauge_->SkinData()->Skinned());
    gauge_->SetShowText(false);
    gauge_->SetKind(skin::gkVerticalBar);
    gauge_->SetMaxValue(20);
  }
  TColor At(int x, int y) const { return CachePixel(gauge_->SkinData(), TPoint{x, y}); }
  TsGauge* gauge_ = nullptr;
};

TEST_F(MarkerGaugeTest, AStillVerticalBarStandsUprightAnAnimatedOneIsTheLyingOneTurned) {
  gauge_->SetProgress(10);  // half of the 98 rows: 50 to 98
  const struct {
    bool animated;
    const char* bar;
  } cases[] = {{false, "PROGRESSV"}, {true, "PROGRESSH"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bar);
    gauge_->SetAnimated(c.animated);
    gauge_->PrepareCache();
    for (const TPoint p : {TPoint{1, 50}, TPoint{20, 75}, TPoint{38, 98}}) EXPECT_EQ(At(p.X, p.Y), MarkerColour(c.bar));
    for (const TPoint p : {TPoint{1, 49}, TPoint{20, 10}, TPoint{38, 1}, TPoint{0, 75}})
      EXPECT_EQ(At(p.X, p.Y), MarkerColour("BAR"));
  }
}

// PROGRESSH's LRGN mask opens its top half to the highlight: turned upright,
// the bar's left side shines as the sweep passes and its right side never.
TEST_F(MarkerGaugeTest, AnAnimatedVerticalBarKeepsTheHighlightInsideItsSectionsShape) {
  ShowForm();
  gauge_->SetProgress(20);
  gauge_->SetAnimated(true);
  gauge_->PrepareCache();
  const TColor bar = MarkerColour("PROGRESSH");
  ASSERT_EQ(At(10, 50), bar);
  ASSERT_TRUE(gauge_->HasHighlightPicture());
  int open = 0, kept = 0;
  for (int step = 0; step < 40; ++step) {
    gauge_->AnimationStep();
    for (int y = 1; y < 99; ++y) {
      open += At(10, y) != bar;
      kept += At(29, y) != bar;
    }
  }
  EXPECT_GT(open, 100);
  EXPECT_EQ(kept, 0);
}

TEST_F(MarkerGaugeTest, PieAndNeedleAreDrawnOverTheSkinInTheGaugesColours) {
  gauge_->SetBounds(20, 20, 102, 102);  // 100 x 100 inside the border, centre (51, 51)
  const TColor fore = 0x0000FF, back = 0x00FF00, face = 0xFF0000;
  gauge_->SetForeColor(fore);
  gauge_->SetBackColor(back);
  gauge_->SetColor(face);
  gauge_->SetKind(skin::gkPie);
  gauge_->SetProgress(5);  // a quarter: from twelve o'clock to three
  gauge_->PrepareCache();
  EXPECT_EQ(At(71, 31), fore);
  EXPECT_EQ(At(31, 31), back);
  EXPECT_EQ(At(71, 71), back);
  EXPECT_EQ(At(3, 3), face);  // outside the dial
  EXPECT_EQ(At(0, 51), MarkerColour("BAR"));

  // Half way: the needle stands up from the base line's middle (51, 100).
  gauge_->SetKind(skin::gkNeedle);
  gauge_->SetProgress(10);
  gauge_->PrepareCache();
  EXPECT_EQ(At(51, 60), fore);
  EXPECT_EQ(At(70, 60), back);
  EXPECT_EQ(At(32, 60), back);
  EXPECT_EQ(At(30, 100), fore);  // the base line
  EXPECT_EQ(At(5, 5), face);
  gauge_->SetProgress(0);  // no needle below one percent
  gauge_->PrepareCache();
  EXPECT_EQ(At(51, 60), back);
}

TESSARILO_PICTURE_F(SkinnedGaugeTest, PictureHalfwayThroughAFlash) {
  const std::wstring dir = test_support::PicturesDir();
  ShowForm();
  gauge_->SetProgress(10);
  for (int i = 0; i < 30; ++i) gauge_->AnimationStep();
  test_support::SavePng(gauge_->SkinData()->CacheBmp(), dir + L"\\gauge-halfway.png");
  gauge_->SetShowText(true);
  gauge_->PrepareCache();
  test_support::SavePng(gauge_->SkinData()->CacheBmp(), dir + L"\\gauge-text.png");
  gauge_->SetKind(skin::gkVerticalBar);
  gauge_->SetBounds(20, 20, 40, 90);
  gauge_->PrepareCache();
  test_support::SavePng(gauge_->SkinData()->CacheBmp(), dir + L"\\gauge-vertical.png");
}

}  // namespace
}  // namespace skin_test
