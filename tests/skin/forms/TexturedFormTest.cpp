// Forms under the textured fixture skin, whose form section is more than
// half transparent and gives its own font colour.
#include "SkinnedFormFixture.h"
#include "classlib/controls/Label.h"
#include "skin/controls/sPanel.h"
#include "skin/common/BackgroundQueries.h"
#include "tests/skin/controls/SkinnedControlColours.h"
#include "tools/skingen/TexturedSkin.h"

namespace skin_test {
namespace {

using namespace classlib;
namespace textured = skingen::textured;

class TexturedFormTest : public SkinnedFormFixture {
 protected:
  void SetUp() override {
    SkinnedFormFixture::SetUp();
    UseTexturedSkin();
  }
};

TEST_F(TexturedFormTest, TextOnATranslucentTopLevelSectionTakesThatSectionsFontColour) {
  // A panel of the form's section laid straight into a window of its own
  // (no parent control to hand the question on to) answers for itself.
  MakeForm();
  std::unique_ptr<skin::TsPanel> panel(New<skin::TsPanel>(nullptr));
  panel->SkinData()->SetSkinSection(L"FORM");
  panel->SetBounds(10, 10, 200, 100);
  panel->SetParentWindow(Wnd());
  auto* label = New<TLabel>(panel.get());
  label->SetParent(panel.get());
  EXPECT_EQ(skin::GetFontIndex(label, -1, manager_.get(), 0), manager_->GetSkinIndex(L"FORM"));
}

}  // namespace
}  // namespace skin_test
