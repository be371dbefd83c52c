#ifdef _WIN32
// Controls whose sections let their parent show through (the translucent
// fixture skin), put on a panel with a vertical gradient: each shows the
// part of the panel that lies under it, in its face, in its transparent
// corners and in its disabled look.
#include <cmath>

#include "SkinnedControlFixture.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sGauge.h"
#include "skin/controls/sLabels.h"
#include "skin/controls/sPanel.h"
#include "tools/skingen/TranslucentSkin.h"

namespace skin_test {
namespace {

using namespace classlib;
namespace translucent = skingen::translucent;

class TranslucentControlsTest : public SkinnedControlFixture {
 protected:
  const char* SkinFile() const override { return testfiles::TranslucentSkinFile(); }
  void SetUp() override {
    SkinnedControlFixture::SetUp();
    form_->SetBounds(100, 100, 460, 380);
    panel_ = Add<skin::TsPanel>(nullptr, 0, 0, 420, 320);
    ASSERT_EQ(panel_->SkinData()->SkinSection(), L"PANEL");
    combo_ = Add<skin::TsComboBox>(panel_, 40, 150, 220, 30);
    combo_->SetStyle(csDropDownList);
    gauge_ = Add<skin::TsGauge>(panel_, 40, 230, 220, 30);
    gauge_->SetAnimated(false);
    gauge_->SetShowText(false);
    gauge_->SetProgress(0);
    ShowForm();
  }
  // The panel's gradient at one of its rows.
  TColor Behind(int row) const {
    const int last = panel_->Height() - 1;
    const auto channel = [&](int shift) {
      const int a = (translucent::kGradientTop >> shift) & 0xFF, b = (translucent::kGradientBottom >> shift) & 0xFF;
      return static_cast<unsigned>(std::lround(a + (b - a) * static_cast<double>(row) / last));
    };
    return PaletteColour(channel(16) << 16 | channel(8) << 8 | channel(0));
  }
  // Half the section's colour over what lies behind.
  static TColor Half(unsigned sectionRgb, TColor behind) {
    const TColor c = PaletteColour(sectionRgb);
    return RGB((GetRValue(c) + GetRValue(behind)) / 2, (GetGValue(c) + GetGValue(behind)) / 2,
               (GetBValue(c) + GetBValue(behind)) / 2);
  }
  static unsigned SectionColour(const char* name) {
    for (const auto& s : translucent::kSections)
      if (std::string(s.name) == name) return s.colour;
    ADD_FAILURE() << name;
    return 0;
  }
  // The gauge as the panel's window shows it.
  TColor PanelPixel(TPoint p) { return WindowPixel(panel_, p); }

  skin::TsPanel* panel_ = nullptr;
  skin::TsComboBox* combo_ = nullptr;
  skin::TsGauge* gauge_ = nullptr;
};

TEST_F(TranslucentControlsTest, ComboAndGaugeShowThePanelUnderThemThroughFaceAndCorners) {
  const TPoint face{20, combo_->Height() / 2};
  const TColor under = Behind(combo_->Top() + face.Y);
  // Without the focus (which lays the selection band over the face, below).
  ::SetFocus(panel_->Handle());
  ASSERT_FALSE(combo_->SkinData()->ShowsHot());
  EXPECT_COLOUR_NEAR(WindowPixel(combo_, face), Half(SectionColour("COMBOBOX"), under), 6);
  EXPECT_COLOUR_NEAR(WindowPixel(combo_, TPoint{0, 0}), Behind(combo_->Top()), 4);
  EXPECT_COLOUR_NEAR(WindowPixel(combo_, TPoint{combo_->Width() - 1, combo_->Height() - 1}),
                     Behind(combo_->Top() + combo_->Height() - 1), 4);
  // Disabled: mixed toward the panel under it.
  combo_->SetEnabled(false);
  const TColor disabled = WindowPixel(combo_, face);
  EXPECT_TRUE(StrictlyBetween(disabled, Half(SectionColour("COMBOBOX"), under), under, 3)) << ColourText(disabled);

  const TPoint at{gauge_->Left() + 20, gauge_->Top() + 15};
  EXPECT_COLOUR_NEAR(PanelPixel(at), Half(SectionColour("GAUGE"), Behind(at.Y)), 6);
  EXPECT_COLOUR_NEAR(PanelPixel(TPoint{gauge_->Left(), gauge_->Top()}), Behind(gauge_->Top()), 4);
}

// The skin has SELECTION and no focus mask for the box: a focused drop-down
// list shows its focus as the selection band over the item's place, also
// with nothing chosen; without the focus the face shows alone.
TEST_F(TranslucentControlsTest, AFocusedListWithNothingChosenShowsTheSelectionBand) {
  ASSERT_EQ(combo_->ItemIndex(), -1);
  ASSERT_EQ(combo_->SkinData()->FocusMask(), nullptr);
  auto* other = Add<skin::TsPanel>(panel_, 300, 20, 60, 60);
  const TPoint item{20, combo_->Height() / 2};
  const TColor under = Behind(combo_->Top() + item.Y);
  ::SetFocus(other->Handle());
  ASSERT_FALSE(combo_->Focused());
  const TColor face = Half(SectionColour("COMBOBOX"), under);
  EXPECT_COLOUR_NEAR(WindowPixel(combo_, item), face, 6);
  ::SetFocus(combo_->Handle());
  ASSERT_TRUE(combo_->Focused());
  // Half the selection's colour over the box's hot face.
  const TColor band = Half(SectionColour("SELECTION"), Half(SectionColour("COMBOBOX") + 0x101010, under));
  EXPECT_COLOUR_NEAR(WindowPixel(combo_, item), band, 6);
  // Only the item's place: the frame and the button keep their own colours.
  EXPECT_GT(ChannelDistance(WindowPixel(combo_, TPoint{1, item.Y}), band), 20);
  ::SetFocus(other->Handle());
  EXPECT_COLOUR_NEAR(WindowPixel(combo_, item), face, 6);
}

// A full bar reaches into the gauge's cut corners; they still show the
// panel, and so do the combo's corners under a hue shift of its own.
TEST_F(TranslucentControlsTest, TransparentCornersShowTheParentOverBarAndHueShift) {
  gauge_->SetProgress(100);
  const int c = translucent::kCornerCut - 1;  // the corner's innermost pixel
  for (const TPoint p : {TPoint{c, c}, TPoint{gauge_->Width() - 1 - c, gauge_->Height() - 1 - c}}) {
    const TPoint on{gauge_->Left() + p.X, gauge_->Top() + p.Y};
    EXPECT_COLOUR_NEAR(PanelPixel(on), Behind(on.Y), 4) << p.X << "," << p.Y;
  }
  combo_->SkinData()->SetHUEOffset(120);
  EXPECT_COLOUR_NEAR(WindowPixel(combo_, TPoint{c, c}), Behind(combo_->Top() + c), 4);
}

// The gradient panel is a complex background: its children wait while its
// cache is missing or of another size, and the library's own erase request
// gets the cached picture.
TEST_F(TranslucentControlsTest, AGradientPanelLocksItsChildrenUntilItsCacheFitsAndErasesFromIt) {
  ASSERT_TRUE(panel_->SkinData()->ComplexState());
  UpdateWindow(panel_->Handle());
  EXPECT_EQ(skin::SendSkinCommand(panel_, skin::scIsLocked, 0), 0);
  panel_->SkinData()->BGChanged = true;  // a stale picture of the right size is made again when asked
  EXPECT_EQ(skin::SendSkinCommand(panel_, skin::scIsLocked, 0), 0);
  panel_->SetHeight(panel_->Height() + 20);
  EXPECT_EQ(skin::SendSkinCommand(panel_, skin::scIsLocked, 0), 1);
  UpdateWindow(panel_->Handle());
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(panel_->Width(), panel_->Height());
  const HDC dc = picture.Canvas()->Handle();
  panel_->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
  GdiFlush();
  for (const int row : {5, 100, 300}) {
    EXPECT_COLOUR_NEAR(static_cast<TColor>(GetPixel(dc, 300, row)), Behind(row), 4) << row;
  }
}

// An effect label given a section is written by the skin's text painter:
// with the section's contour colour one pixel left of its letters.
TEST_F(TranslucentControlsTest, AnEffectLabelWithASectionWritesWithItsContours) {
  auto* label = Add<skin::TsLabelFX>(form_.get(), 0, 340, 200, 30);
  label->Shadow()->SetMode(skin::smNone);
  label->SetCaption(L"IIII");
  label->Font()->SetSize(14);
  label->SetParent(form_.get());
  label->SetBounds(10, 330, 200, 30);
  const auto contourPixels = [&] {
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(form_->Handle());
    int count = 0;
    for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
      for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
        if (ChannelDistance(static_cast<TColor>(GetPixel(dc, x, y)), PaletteColour(translucent::kOutlineColour)) < 8)
          ++count;
    ReleaseDC(form_->Handle(), dc);
    return count;
  };
  EXPECT_EQ(contourPixels(), 0);
  label->SetSkinSection(L"OUTLINED");
  EXPECT_GT(contourPixels(), 10);
}

}  // namespace
}  // namespace skin_test
#endif
