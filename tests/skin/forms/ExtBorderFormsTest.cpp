// Forms of every kind under the extended-border skins, in either border
// mode, judged against the window system: the skin's title ends on the row
// above the client the system gives the form, the caption buttons answer
// real clicks where they are drawn, a transparent pixel of the border lets
// the click through, and the client shows the form's own painting.
#include "classlib/controls/Forms.h"
#include "tests/skin/forms/ExBorderFixture.h"
#include "tests/skin/forms/MoveLoopWatch.h"
#include "tests/support/Pictures.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

struct TKind {
  const char* name;
  TFormBorderStyle style;
  bool stayOnTop = false;
};

const TKind kKinds[] = {
    {"single", bsSingle}, {"sizable", bsSizeable}, {"tool window", bsToolWindow}, {"stay on top", bsSizeable, true}};

}  // namespace

class ExtBorderFormsTest : public ExBorderFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ExBorderFixture::SetUp();
    UseExBorderSkin(Plain());
  }
  bool Plain() const { return GetParam(); }
  // The title's colour while the form is active.
  std::uint32_t Title() const { return Plain() ? exb::kPlainActive : exb::kTitleColour; }
  void MakeKind(const TKind& kind) {
    MakeForm(kind.style, false);
    if (kind.stayOnTop) form_->SetFormStyle(fsStayOnTop);
    Show();
    Activate();
  }
};

INSTANTIATE_TEST_SUITE_P(Modes, ExtBorderFormsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Plain" : "Framed"; });

TEST_P(ExtBorderFormsTest, TheTitleEndsOnTheRowAboveTheClient) {
  for (const TKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MakeKind(kind);
    ASSERT_NE(BorderWnd(), nullptr);
    const TPushedFrame* f = BorderPicture();
    ASSERT_NE(f, nullptr);
    const RECT client = ScreenClient();
    const int x = client.left + (client.right - client.left) * 3 / 5;
    // The title's column: title colour for exactly the skin's title height.
    for (int y = client.top - exb::kTitleHeight; y < client.top; ++y)
      ASSERT_EQ(PixelAt(*f, x, y) & 0xFFFFFF, Title()) << "row " << y - client.top;
    EXPECT_NE(PixelAt(*f, x, client.top - exb::kTitleHeight - 1) & 0xFFFFFF, Title());
    // The caption text (white) is centred on the title's line, which lies
    // CENTEROFFSET below its middle.
    const int captionTop = client.top - exb::kTitleHeight;
    const RECT text = Find(*f, [](std::uint32_t p) { return p == 0xFFFFFF; });
    ASSERT_GT(text.bottom, text.top);
    EXPECT_NEAR((text.top + text.bottom) / 2, captionTop + exb::kTitleHeight / 2 + exb::kCenterOffset, 2);
    // The big glyphs stand on the BITOP line (their pictures have a
    // transparent first row).
    const RECT close = Find(*f, CloseGlyph);
    ASSERT_GT(close.bottom, close.top);
    EXPECT_EQ(close.top, captionTop + exb::kBiTop + 1);
    EXPECT_LE(close.right, client.right);
  }
}

TEST_P(ExtBorderFormsTest, TheClientShowsTheFormsFaceToItsEdges) {
  for (const TKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MakeKind(kind);
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    Pump();
    RECT c{};
    GetClientRect(Wnd(), &c);
    HDC dc = GetDC(Wnd());
    // The client's edges show the form's face, not the title or the frame
    // beside them in the picture.
    const COLORREF face = RGB(exb::kFormColour >> 16, (exb::kFormColour >> 8) & 0xFF, exb::kFormColour & 0xFF);
    const POINT edges[] = {{c.right / 2, 0}, {0, c.bottom / 2}, {c.right - 1, c.bottom / 2}, {c.right / 2, c.bottom - 1}};
    for (const POINT& p : edges) EXPECT_EQ(GetPixel(dc, p.x, p.y), face) << p.x << "," << p.y;
    ReleaseDC(Wnd(), dc);
  }
}

TEST_P(ExtBorderFormsTest, CaptionButtonsAnswerRealClicksWhereTheyAreDrawn) {
  MakeKind(kKinds[1]);
  ASSERT_NE(BorderWnd(), nullptr);
  ClickAt(Centre(Find(*BorderPicture(), MaxGlyph)));
  EXPECT_TRUE(IsZoomed(Wnd()));
  Activate();
  ClickAt(Centre(Find(*BorderPicture(), MaxGlyph)));
  EXPECT_FALSE(IsZoomed(Wnd()));
  Activate();
  ClickAt(Centre(Find(*BorderPicture(), CloseGlyph)));
  EXPECT_FALSE(IsWindowVisible(Wnd()));
}

// Maximized, the skin's title (MAXHEIGHT of it shows) comes down onto the
// work area whole: the form is moved down by what the title needs beyond
// the system's caption and its client still ends at the work area's bottom.
TEST_P(ExtBorderFormsTest, AMaximizedFormShowsItsTitleOnTheWorkArea) {
  MakeKind(kKinds[1]);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  Pump();
  Activate();
  ASSERT_TRUE(IsZoomed(Wnd()));
  ASSERT_NE(BorderWnd(), nullptr);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT client = ScreenClient();
  EXPECT_EQ(client.top, work.top + std::max(GetSystemMetrics(SM_CYCAPTION), exb::kMaxHeight - 4));
  EXPECT_EQ(client.bottom, work.bottom);
  EXPECT_EQ(client.left, work.left);
  EXPECT_EQ(client.right, work.right);
  const TPushedFrame* f = BorderPicture();
  ASSERT_NE(f, nullptr);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(BorderWnd(), region), ERROR);
  const RECT b = RectOf(BorderWnd());
  const auto shown = [&](int x, int y) { return PtInRegion(region, x - b.left, y - b.top) != 0; };
  // The title fills the band from the work area's top to the client.
  const int x = (client.left + client.right) / 2;
  for (int y = work.top; y < client.top; ++y) {
    ASSERT_TRUE(shown(x, y)) << y;
    ASSERT_EQ(PixelAt(*f, x, y) & 0xFFFFFF, Title()) << y;
  }
  // Its buttons and text lie in that band, where they are shown.
  const RECT boxes[] = {Find(*f, CloseGlyph), Find(*f, MaxGlyph), Find(*f, MinGlyph),
                        Find(*f, [](std::uint32_t p) { return p == 0xFFFFFF; })};
  for (const RECT& r : boxes) {
    ASSERT_GT(r.bottom, r.top);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.bottom, client.top);
    EXPECT_TRUE(shown(r.left, r.top) && shown(r.right - 1, r.bottom - 1));
  }
  DeleteObject(region);
  ClickAt(Centre(boxes[1]));
  EXPECT_FALSE(IsZoomed(Wnd()));
}

}  // namespace skin_test

namespace skin_test {

using namespace classlib;

class ExtBorderPictures : public ExBorderFixture {};

// Each form kind under both extended-border skins, active, and a maximized one.
TESSARILO_PICTURE_F(ExtBorderPictures, FormKinds) {
  for (const bool plain : {false, true}) {
    UseExBorderSkin(plain);
    for (const TKind& kind : kKinds) {
      MakeForm(kind.style, false);
      if (kind.stayOnTop) form_->SetFormStyle(fsStayOnTop);
      form_->SetCaption(L"Karta zegarka");
      Show();
      Activate();
      ASSERT_NE(BorderWnd(), nullptr);
      std::wstring name = std::wstring(L"exborder-") + (plain ? L"plain-" : L"framed-");
      for (const char* c = kind.name; *c; ++c) name += *c == ' ' ? L'-' : static_cast<wchar_t>(*c);
      SaveBorderedForm(*BorderPicture(), Wnd(), test_support::PicturePath(name + L".png"));
    }
  }
}

}  // namespace skin_test
