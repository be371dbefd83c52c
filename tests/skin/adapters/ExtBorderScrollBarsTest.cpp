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

// On a form whose face is a gradient the square between the bars shows the
// form's picture where the form's window stands in it (the picture is the
// border window's: the window lies at the border's offsets), across the
// gradient's run and away from the grip in its corner.
TEST_F(ExtBorderScrollingForm, TheSquareBetweenTheBarsShowsTheFormsPictureFromItsPlace) {
  const struct {
    const char* name;
    const char* direction;  // the gradient's: 0 top to bottom, 1 left to right
  } gradients[] = {{"down", "0"}, {"across", "1"}};
  for (const bool plain : {false, true})
    for (const auto& gradient : gradients) {
      SCOPED_TRACE(std::string(plain ? "plain " : "framed ") + gradient.name);
      const std::string band = "GRADIENTPERCENT=100\r\nHOTGRADIENTPERCENT=100\r\nGRADIENTDATA=255;16711680;100;" +
                               std::string(gradient.direction) + ";0\r\nHOTGRADIENTDATA=255;16711680;100;" +
                               gradient.direction + ";0\r\n";
      UseEditedExBorderSkin(plain ? L"ExBorderPlainGradient" : L"ExBorderGradient", plain,
                            [&band](std::string& options) { options.replace(options.find("[FORM]\r\n"), 8, "[FORM]\r\n" + band); });
      MakeScrollingForm();
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
      Pump();
      // The square in window coordinates, as the system lays out the client.
      RECT c{}, window = RectOf(Wnd());
      GetClientRect(Wnd(), &c);
      POINT corner{c.right, c.bottom};
      ClientToScreen(Wnd(), &corner);
      corner.x -= window.left;
      corner.y -= window.top;
      const int w = provider_->VertScrollBarSize(), h = provider_->HorzScrollBarSize();
      TBitmap* image = provider_->SkinData()->CacheBmp();
      // The picture is the border window's: the form's window stands in it where the system placed the two.
      const RECT border = RectOf(BorderWnd());
      const POINT origin{window.left - border.left, window.top - border.top};
      HDC dc = GetWindowDC(Wnd());
      int unlike = 0;
      // The square's top and left edges: the grip lies at its bottom right.
      for (int i = 0; i < std::min(w, h) / 2; ++i)
        for (const POINT p : {POINT{corner.x + i, corner.y}, POINT{corner.x, corner.y + i}}) {
          const std::uint32_t pixel =
              reinterpret_cast<const std::uint32_t*>(image->ScanLine(p.y + origin.y))[p.x + origin.x];
          unlike += GetPixel(dc, p.x, p.y) != RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
      ReleaseDC(Wnd(), dc);
      EXPECT_EQ(unlike, 0);
    }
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
