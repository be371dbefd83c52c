#ifdef _WIN32
// A label given a skin section, read from the shown form over the marker
// skin: the section's background under the text and its font colour, and
// from the skin's first section the font colour alone.
#include <string>

#include "SkinnedControlFixture.h"
#include "skin/controls/sLabels.h"

namespace skin_test {
namespace {

using namespace classlib;
using skin::TsLabel;

class LabelSectionTest : public SkinnedControlFixture {
 protected:
  const char* SkinFile() const override { return testfiles::MarkerSkinFile(); }
};

TEST_F(LabelSectionTest, ASectionPaintsItsBackgroundUnderTheTextButTheFirstGivesOnlyItsFontColour) {
  ShowForm();
  const skin::TsGeneralData& first = manager_->Skin()->Sections.front();
  ASSERT_EQ(manager_->GetSkinIndex(first.ClassName), 0);
  const TColor formColour = Shown(*this, form_.get()).At(5, 5);
  struct Case {
    std::wstring section;
    TColor background, text;
  } cases[] = {
      {L"BAR", MarkerColour("BAR"), Section(L"BAR").Props[0].FontColor},
      {first.ClassName, formColour, first.Props[0].FontColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.section));
    ASSERT_NE(c.text, clRed);
    auto* label = Add<TsLabel>(nullptr, 20, 20);
    label->SetAutoSize(false);
    label->SetBounds(20, 20, 160, 40);
    label->SetUseSkinColor(false);  // only the section may change the colour
    label->Font()->SetColor(clRed);
    label->Font()->SetHeight(-24);
    label->SetCaption(L"MMM");
    label->SetSkinSection(c.section);
    const Shown shown(*this, label);
    int text = 0, red = 0, other = 0;
    for (int y = 0; y < label->Height(); ++y)
      for (int x = 0; x < label->Width(); ++x) {
        const TColor at = shown.At(x, y);
        if (at == c.text) ++text;
        else if (ChannelDistance(at, clRed) < 40) ++red;
        else if (at != c.background) ++other;
      }
    EXPECT_GT(text, 50);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(shown.At(label->Width() - 2, label->Height() - 2), c.background);
    EXPECT_LT(other, text);  // the letters' smoothed edges
    delete label;
  }
}

}  // namespace
}  // namespace skin_test
#endif
