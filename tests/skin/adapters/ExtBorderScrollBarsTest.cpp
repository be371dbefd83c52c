// A form with its own skinned scroll bars under the extended-border skins,
// in either border mode, judged against the window system: the bars beside
// the client neither move the skin's title nor the client's picture, the
// caption buttons and the border's transparent pixels answer real clicks,
// and the square between the bars sizes the form.
#include "classlib/controls/Shape.h"
#include "skin/adapters/AdapterServices.h"
#include "tests/skin/forms/ExBorderFixture.h"
#include "tests/support/Pictures.h"

namespace skin_test {

using namespace classlib;

// A sizable form with both its skinned bars, shown and active.
class ExtBorderScrollingForm : public ExBorderFixture {
 protected:
  void SetUp() override {
    ExBorderFixture::SetUp();
    skin::adapters::InstallAdapterServices();
  }
  void MakeScrollingForm() {
    MakeForm(bsSizeable, false);
    form_->SetCaption(L"Karta zegarka");
    // A control beyond the client's both edges: both bars show.
    form_->SetAutoScroll(true);
    auto* beyond = New<TShape>(form_.get());
    beyond->SetParent(form_.get());
    beyond->SetBounds(600, 500, 40, 30);
    Show();
    Activate();
    ASSERT_GT(provider_->VertScrollBarSize(), 0);
    ASSERT_GT(provider_->HorzScrollBarSize(), 0);
    ASSERT_NE(BorderWnd(), nullptr);
  }
};

class ExtBorderScrollBarsTest : public ExtBorderScrollingForm, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ExtBorderScrollingForm::SetUp();
    UseExBorderSkin(GetParam());
    MakeScrollingForm();
  }
};

INSTANTIATE_TEST_SUITE_P(Modes, ExtBorderScrollBarsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Plain" : "Framed"; });

TEST_P(ExtBorderScrollBarsTest, TheTitleAndTheClientKeepTheirPlaces) {
  ExpectTheTitleAboveTheClient(GetParam() ? exb::kPlainActive : exb::kTitleColour);
  ExpectTheFaceToTheClientsEdges();
}

TEST_P(ExtBorderScrollBarsTest, TheCloseButtonClosesOnARealClickWhereItIsDrawn) {
  ClickAt(Centre(Find(*BorderPicture(), CloseGlyph)));
  EXPECT_FALSE(IsWindowVisible(Wnd()));
}

TEST_P(ExtBorderScrollBarsTest, ATransparentPixelOfTheBorderLetsThePressThrough) {
  ExpectAClearPixelToLetThePressThrough();
}

// The square between the ends of the two bars lies in the border window's
// hole, on the form's own window, and sizes the form: the provider answers
// it itself (Wine's system answers the same there, Windows' HTSIZE).
TEST_P(ExtBorderScrollBarsTest, TheCornerBetweenTheBarsSizesTheForm) {
  RECT c{};
  GetClientRect(Wnd(), &c);
  POINT corner{c.right + provider_->VertScrollBarSize() / 2, c.bottom + provider_->HorzScrollBarSize() / 2};
  ClientToScreen(Wnd(), &corner);
  EXPECT_EQ(WindowFromPoint(corner), Wnd());
  EXPECT_EQ(provider_->FrameHitTest(corner), HTBOTTOMRIGHT);
  EXPECT_EQ(SendMessageW(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
}

// The form in either border mode, as the screen shows it.
TESSARILO_PICTURE_F(ExtBorderScrollingForm, WithBothBars) {
  for (const bool plain : {false, true}) {
    UseExBorderSkin(plain);
    MakeScrollingForm();
    SaveBorderedForm(*BorderPicture(), Wnd(),
                     test_support::PicturePath(plain ? L"exborder-plain-scroll-bars.png" : L"exborder-framed-scroll-bars.png"));
  }
}

}  // namespace skin_test
