// Forms of every kind under the extended-border skins, in either border
// mode, judged against the window system: the skin's title ends on the row
// above the client the system gives the form, the caption buttons answer
// real clicks where they are drawn, a transparent pixel of the border lets
// the click through, and the client shows the form's own painting.
#include <algorithm>
#include <utility>
#include <vector>

#include "classlib/controls/Forms.h"
#include "classlib/menus/Menus.h"
#include "skin/manager/sSkinManager.h"
#include "tests/skin/forms/ExBorderFixture.h"
#include "tests/skin/forms/MoveLoopWatch.h"
#include "tests/skin/paint/DcPixels.h"
#include "tests/support/Pictures.h"
#include "tests/support/WhenReady.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

struct TKind {
  const char* name;
  TFormBorderStyle style;
  bool stayOnTop = false;
  bool maximized = false;
};

// The kinds with a border window and the skin's title above the client.
const TKind kKinds[] = {{"single", bsSingle},
                        {"sizable", bsSizeable},
                        {"tool window", bsToolWindow},
                        {"stay on top", bsSizeable, true}};
// The others: a frameless one (no border window) and a maximized one. (A
// form with its own skinned scroll bars is tested with the adapters.)
const TKind kOtherKinds[] = {{"frameless", bsNone}, {"maximized", bsSizeable, false, true}};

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
    if (kind.maximized) SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Pump();
    Activate();
  }
};

INSTANTIATE_TEST_SUITE_P(Modes, ExtBorderFormsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Plain" : "Framed"; });

TEST_P(ExtBorderFormsTest, TheTitleEndsOnTheRowAboveTheClient) {
  for (const TKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MakeKind(kind);
    ExpectTheTitleAboveTheClient(Title());
  }
}

TEST_P(ExtBorderFormsTest, TheClientShowsTheFormsFaceToItsEdges) {
  std::vector<TKind> kinds(std::begin(kKinds), std::end(kKinds));
  kinds.insert(kinds.end(), std::begin(kOtherKinds), std::end(kOtherKinds));
  for (const TKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    MakeKind(kind);
    ExpectTheFaceToTheClientsEdges();
  }
}

TEST_P(ExtBorderFormsTest, CaptionButtonsAnswerRealClicksWhereTheyAreDrawn) {
  MakeKind(kKinds[1]);
  ASSERT_NE(BorderWnd(), nullptr);
  // No flight to the taskbar and back: the clicks follow at once.
  manager_->AnimEffects()->Minimizing()->SetActive(false);
  ClickAt(Centre(Find(*BorderPicture(), MinGlyph)));
  EXPECT_TRUE(IsIconic(Wnd()));
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  Activate();
  ClickAt(Centre(Find(*BorderPicture(), MaxGlyph)));
  EXPECT_TRUE(IsZoomed(Wnd()));
  Activate();
  ClickAt(Centre(Find(*BorderPicture(), MaxGlyph)));
  EXPECT_FALSE(IsZoomed(Wnd()));
}

TEST_P(ExtBorderFormsTest, TheCloseButtonClosesOnARealClickWhereItIsDrawn) {
  for (const TKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MakeKind(kind);
    ASSERT_NE(BorderWnd(), nullptr);
    ClickAt(Centre(Find(*BorderPicture(), CloseGlyph)));
    EXPECT_FALSE(IsWindowVisible(Wnd()));
  }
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

// Above the title the caption band takes the top margin in: where the
// picture is transparent, a press goes to the window below and drags nothing.
TEST_P(ExtBorderFormsTest, ATransparentPixelOfTheBorderLetsThePressThrough) {
  for (const TKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MakeKind(kind);
    ExpectAClearPixelToLetThePressThrough();
  }
}

// Over the shadow the caption buttons are no longer hot.
TEST_P(ExtBorderFormsTest, TheShadowClearsTheHotButton) {
  MakeKind(kKinds[1]);
  provider_->SetHotButton(HTCLOSE, true);
  ASSERT_EQ(provider_->SystemButton(HTCLOSE).State, 1);
  const RECT b = RectOf(BorderWnd());
  SendMessageW(BorderWnd(), WM_NCHITTEST, 0, MAKELPARAM(b.left, (b.top + b.bottom) / 2));
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 0);
  EXPECT_NE(provider_->CurrentButton(), HTCLOSE);
}

// The mouse on the close button where the border window shows it makes it
// hot; a leave of the border window that comes late, the mouse resting on
// the button, keeps it hot; the mouse taken straight up out of the border
// window leaves it normal.
TEST_P(ExtBorderFormsTest, AHotButtonOutlivesALateLeaveAndGoesWhenTheMouseLeaves) {
  MakeKind(kKinds[1]);
  const POINT close = Centre(Find(*BorderPicture(), CloseGlyph));
  ASSERT_EQ(WindowFromPoint(close), BorderWnd());
  const POINT above{close.x, RectOf(BorderWnd()).top - 20};
  SetCursorPos(above.x, above.y);
  PumpFor(50);
  SetCursorPos(close.x, close.y);
  PumpFor(100);
  ASSERT_EQ(provider_->CurrentButton(), HTCLOSE);
  SendMessageW(BorderWnd(), WM_NCMOUSELEAVE, 0, 0);
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 1) << "hot while the mouse rests on it";
  SetCursorPos(above.x, above.y);
  PumpFor(900);  // Wine looks for a leave every hover time (400 ms)
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 0);
  EXPECT_NE(provider_->CurrentButton(), HTCLOSE);
}

// Maximized, the title's line moves with the part of the title MAXHEIGHT
// takes off its top: the big glyphs stand 4 rows below what is left, the
// text comes down by half the part, the other buttons (a user button) by
// half of it less CENTEROFFSET, less 2, with the 2 a maximized title's line
// lies lower. Measured from the client's top, restored and maximized.
TEST_P(ExtBorderFormsTest, AMaximizedFormsTitleLineFollowsMaxHeight) {
  const auto userGlyph = [](std::uint32_t p) { return p == exb::kUserButtonColour; };
  for (const int maxHeight : {exb::kMaxHeight, 24}) {
    SCOPED_TRACE(maxHeight);
    UseExBorderSkin(Plain(), maxHeight);
    MakeForm(bsSizeable, false);
    form_->SetCaption(L"Karta zegarka");
    provider_->TitleButtons()->Add();
    Show();
    Activate();
    struct TLine {
      int close, text, user;
    };
    const auto measure = [&]() {
      const TPushedFrame* f = BorderPicture();
      const int captionTop = ScreenClient().top - exb::kTitleHeight;
      const RECT close = Find(*f, CloseGlyph), user = Find(*f, userGlyph);
      // The text, between the icon and the buttons.
      const RECT text = Find(*f, [](std::uint32_t p) { return p == 0xFFFFFF; },
                             RECT{ScreenClient().left + 24 - f->Rect.left, 0, user.left - f->Rect.left, f->Height});
      EXPECT_GT(close.bottom, close.top);
      EXPECT_GT(user.bottom, user.top);
      EXPECT_GT(text.bottom, text.top);
      return TLine{close.top - captionTop, (text.top + text.bottom) / 2 - captionTop,
                   (user.top + user.bottom) / 2 - captionTop};
    };
    const TLine restored = measure();
    SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Pump();
    Activate();
    ASSERT_TRUE(IsZoomed(Wnd()));
    const TLine zoomed = measure();
    const int cut = exb::kTitleHeight - maxHeight;
    EXPECT_EQ(restored.close, exb::kBiTop + 1);
    EXPECT_EQ(zoomed.close, 4 + cut + 1);
    // The text's box loses a row at its top when maximized: half a row
    // either way, by the text's height.
    EXPECT_NEAR(zoomed.text - restored.text, cut / 2, 1);
    // The other buttons are centred on the title's line, CENTEROFFSET below its middle.
    EXPECT_EQ(restored.user, exb::kTitleHeight / 2 + exb::kCenterOffset);
    EXPECT_EQ(zoomed.user - restored.user, 2 + (cut - exb::kCenterOffset) / 2 - 2);
  }
}

namespace {

// Whether A comes before B from the top of the z-order.
bool Above(HWND a, HWND b) {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == a) return true;
    if (w == b) return false;
  }
  return false;
}

}  // namespace

// A stay-on-top form's border window stays above the windows of others
// whichever is active. Its update brings the active form back to the top
// of its band (a topmost form that is not active stays topmost) and puts
// the border right behind an active form, among the topmost windows with a
// topmost one. (Wine keeps an owned form's place whatever is asked: the
// places asked are what is checked there.)
TEST_P(ExtBorderFormsTest, AStayOnTopFormsBorderStaysAboveOtherWindows) {
  MakeKind(kKinds[3]);
  ASSERT_TRUE(GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr, nullptr,
                               nullptr);
  for (int round = 0; round < 2; ++round) {
    SetForegroundWindow(other);
    SetActiveWindow(other);
    Pump();
    EXPECT_TRUE(Above(BorderWnd(), other)) << round;
    Activate();
    EXPECT_TRUE(Above(BorderWnd(), other)) << round;
  }
  std::vector<std::pair<HWND, HWND>> zOrderAsked;
  const TZOrderObserver old = SetZOrderObserver([&](HWND wnd, HWND after) { zOrderAsked.emplace_back(wnd, after); });
  const auto asked = [&](HWND wnd, HWND after) {
    return std::find(zOrderAsked.begin(), zOrderAsked.end(), std::make_pair(wnd, after)) != zOrderAsked.end();
  };
  zOrderAsked.clear();
  Border()->UpdateExBorders(true, 255);
  EXPECT_TRUE(asked(Wnd(), HWND_TOP));
  EXPECT_TRUE(asked(BorderWnd(), Wnd()));
  SetForegroundWindow(other);
  SetActiveWindow(other);
  Pump();
  zOrderAsked.clear();
  Border()->UpdateExBorders(true, 255);
  EXPECT_TRUE(asked(Wnd(), HWND_TOPMOST));
  EXPECT_TRUE(asked(BorderWnd(), HWND_TOPMOST));
  SetZOrderObserver(old);
  DestroyWindow(other);
}

// A form brought up the z-order takes its border window right behind it;
// a form only moved leaves the border's place as it is and takes it along.
TEST_P(ExtBorderFormsTest, TheBorderFollowsItsFormsZOrderAndKeepsItsPlaceWhenMoved) {
  MakeKind(kKinds[0]);
  std::vector<std::pair<HWND, HWND>> zOrderAsked;
  const TZOrderObserver old = SetZOrderObserver([&](HWND wnd, HWND after) { zOrderAsked.emplace_back(wnd, after); });
  SetWindowPos(Wnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_NE(std::find(zOrderAsked.begin(), zOrderAsked.end(), std::make_pair(BorderWnd(), Wnd())), zOrderAsked.end());
  zOrderAsked.clear();
  const RECT before = RectOf(BorderWnd()), form = RectOf(Wnd());
  SetWindowPos(Wnd(), nullptr, form.left + 15, form.top + 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  SetZOrderObserver(old);
  EXPECT_TRUE(zOrderAsked.empty());
  EXPECT_EQ(RectOf(BorderWnd()).left, before.left + 15);
  EXPECT_EQ(RectOf(BorderWnd()).top, before.top + 7);
}

// Pressed on the border window's title, the form moves with the border
// window (the form hidden, the border window showing its whole picture,
// fading), and the frame snaps to the work area's edge measured on the
// skin's frame, the shadow beyond it.
TEST_P(ExtBorderFormsTest, ADragOnTheBordersTitleMovesTheFormTranslucentlyAndSnaps) {
  TacBlendOnMoving& blend = *manager_->AnimEffects()->BlendOnMoving();
  blend.SetActive(true);
  blend.SetBlendValue(170);
  MakeKind(kKinds[1]);
  provider_->SetScreenSnap(true);
  provider_->SetSnapBuffer(20);
  const RECT client = ScreenClient();
  const RECT b = RectOf(BorderWnd()), f = RectOf(Wnd());
  // A point of the title above the form's own window: the border window's alone.
  const POINT grab{client.left + 60, client.top - exb::kTitleHeight + 6};
  ASSERT_LT(grab.y, f.top);
  ASSERT_EQ(Border()->HitTest(grab), HTCAPTION);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT m = Border()->Margins();
  // The frame's left edge (with the sizing bands' reach) lands 5 pixels
  // right of the work area's.
  const int frameLeft = b.left + m.left - exb::kAlignOffset;
  const POINT to{grab.x + work.left + 5 - frameLeft, grab.y + 40};
  const HWND border = BorderWnd();
  const POINT clientCentre{(client.left + client.right) / 2 - b.left, (client.top + client.bottom) / 2 - b.top};
  SetCursorPos(grab.x, grab.y);
  Pump();
  const size_t pushes = recorder_.Frames.size();
  const auto faded = [&] {
    for (size_t i = pushes; i < recorder_.Frames.size(); ++i)
      if (recorder_.Frames[i].Wnd == border && recorder_.Frames[i].Alpha < 255) return true;
    return false;
  };
  // Inside the move loop, once the border window has faded, the button is
  // let go where the frame snaps.
  bool inLoop = false, whole = false;
  test_support::TWhenReady release(faded, [&] {
    inLoop = GetCapture() != nullptr;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    whole = GetWindowRgn(border, region) != ERROR && PtInRegion(region, clientCentre.x, clientCentre.y);
    DeleteObject(region);
    SetCursorPos(to.x, to.y);
    LeftButton(false);
  });
  LeftButton(true);
  ASSERT_TRUE(test_support::PumpUntil([&] { return release.Acted(); }));
  PumpFor(50);
  EXPECT_TRUE(inLoop);
  EXPECT_TRUE(whole);
  EXPECT_TRUE(faded());
  // Snapped: the frame's edge on the work area's; the form inside its border.
  const RECT nb = RectOf(BorderWnd()), nf = RectOf(Wnd());
  EXPECT_EQ(nb.left + m.left - exb::kAlignOffset, work.left);
  EXPECT_EQ(nf.left, nb.left + Border()->LeftOffset());
  EXPECT_EQ(nf.top, f.top + 40);
  EXPECT_FALSE(provider_->HasState(sfsBlendMoving));
  EXPECT_FALSE(GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

// Moved near the work area's edges, the form snaps its skin frame to them,
// keeping the skin's share of its shadow (EXTSHADOW) on the work area: the
// frame, not the window, which is narrower than the skin's title is tall.
TEST_P(ExtBorderFormsTest, AMovedFormSnapsItsFrameToTheWorkArea) {
  MakeKind(kKinds[1]);
  provider_->SetScreenSnap(true);
  provider_->SetSnapBuffer(20);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT m = Border()->Margins();
  const int a = exb::kExtShadow;
  RECT b = RectOf(BorderWnd()), f = RectOf(Wnd());
  // From the frame's edges to the window's.
  const int left = f.left - (b.left + m.left), top = f.top - (b.top + m.top);
  const int right = (b.right - m.right) - f.right, bottom = (b.bottom - m.bottom) - f.bottom;
  SetWindowPos(Wnd(), nullptr, work.left + 5 + a + left, work.top + 6 + a + top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  b = RectOf(BorderWnd());
  EXPECT_EQ(b.left + m.left - a, work.left);
  EXPECT_EQ(b.top + m.top - a, work.top);
  f = RectOf(Wnd());
  SetWindowPos(Wnd(), nullptr, work.right - 7 - a - right - (f.right - f.left),
               work.bottom - 4 - a - bottom - (f.bottom - f.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  b = RectOf(BorderWnd());
  EXPECT_EQ(b.right - m.right + a, work.right);
  EXPECT_EQ(b.bottom - m.bottom + a, work.bottom);
}

// A double-click on the top band stretches the form over the work area's
// height; moved afterwards, it takes its kept size back.
TEST_P(ExtBorderFormsTest, AStretchedFormTakesItsHeightBackWhenMoved) {
  MakeKind(kKinds[1]);
  const RECT before = RectOf(Wnd());
  const RECT b = RectOf(BorderWnd());
  const RECT m = Border()->Margins();
  SendMessageW(BorderWnd(), WM_NCLBUTTONDBLCLK, HTTOP, MAKELPARAM(b.left + 150, b.top + m.top - exb::kAlignOffset));
  Pump();
  ASSERT_GT(RectOf(Wnd()).bottom - RectOf(Wnd()).top, before.bottom - before.top);
  SetWindowPos(Wnd(), nullptr, before.left + 30, before.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  const RECT after = RectOf(Wnd());
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.left, before.left + 30);
  EXPECT_FALSE(provider_->HasState(sfsStretchedTall));
}

// The size grip is drawn in the client's corner and sizes the form where
// it is drawn.
TEST_P(ExtBorderFormsTest, TheSizeGripAnswersWhereItIsDrawn) {
  MakeKind(kKinds[1]);
  provider_->SetGripMode(gmRightBottom);
  RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
  Pump();
  RECT c{};
  GetClientRect(Wnd(), &c);
  HDC dc = GetDC(Wnd());
  const COLORREF grip = RGB(exb::kGripColour >> 16, (exb::kGripColour >> 8) & 0xFF, exb::kGripColour & 0xFF);
  const RECT box = skin::paint::testing::ColourBox(dc, RECT{c.right - 30, c.bottom - 30, c.right, c.bottom}, grip);
  ReleaseDC(Wnd(), dc);
  ASSERT_EQ(box.right - box.left, exb::kGripSize);
  ASSERT_EQ(box.bottom - box.top, exb::kGripSize);
  POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  ClientToScreen(Wnd(), &centre);
  EXPECT_EQ(SendMessageW(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), HTBOTTOMRIGHT);
  POINT beside{box.left - 3, box.top - 3};
  ClientToScreen(Wnd(), &beside);
  EXPECT_EQ(SendMessageW(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(beside.x, beside.y)), HTCLIENT);
}

}  // namespace skin_test

namespace skin_test {

using namespace classlib;

class ExtBorderPictures : public ExBorderFixture {};

// Each form kind under both extended-border skins, active: the kinds above,
// one with a menu line, a size grip and a user button, a maximized one, and
// a frameless one (it has no border window: what its window shows).
TESSARILO_PICTURE_F(ExtBorderPictures, FormKinds) {
  const auto name = [](bool plain, const char* kind) {
    std::wstring n = std::wstring(L"exborder-") + (plain ? L"plain-" : L"framed-");
    for (const char* c = kind; *c; ++c) n += *c == ' ' ? L'-' : static_cast<wchar_t>(*c);
    return test_support::PicturePath(n + L".png");
  };
  for (const bool plain : {false, true}) {
    UseExBorderSkin(plain);
    for (const TKind& kind : kKinds) {
      MakeForm(kind.style, false);
      if (kind.stayOnTop) form_->SetFormStyle(fsStayOnTop);
      form_->SetCaption(L"Karta zegarka");
      Show();
      Activate();
      ASSERT_NE(BorderWnd(), nullptr);
      SaveBorderedForm(*BorderPicture(), Wnd(), name(plain, kind.name));
    }
    MakeForm(bsSizeable, false);
    form_->SetCaption(L"Karta zegarka");
    auto* menu = New<TMainMenu>(form_.get());
    for (const wchar_t* caption : {L"Plik", L"Edycja", L"Pomoc"}) {
      auto* item = New<TMenuItem>(form_.get());
      item->SetCaption(caption);
      item->Add(New<TMenuItem>(form_.get()));
      menu->Items()->Add(item);
    }
    form_->SetMenu(menu);
    provider_->SetGripMode(gmRightBottom);
    provider_->TitleButtons()->Add();
    Show();
    Activate();
    provider_->RequestRepaint();
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
    Pump();
    SaveBorderedForm(*BorderPicture(), Wnd(), name(plain, "menu grip and user button"));
    MakeForm(bsSizeable, false);
    form_->SetCaption(L"Karta zegarka");
    Show();
    SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Pump();
    Activate();
    SaveBorderedForm(*BorderPicture(), Wnd(), name(plain, "maximized"));
    MakeForm(bsNone, false);
    Show();
    Activate();
    ASSERT_EQ(BorderWnd(), nullptr);
    RECT r{};
    GetWindowRect(Wnd(), &r);
    TPushedFrame none;
    none.Rect = r;
    none.Width = r.right - r.left;
    none.Height = r.bottom - r.top;
    none.Pixels.assign(static_cast<size_t>(none.Width * none.Height), 0);
    none.Alpha = 255;
    SaveBorderedForm(none, Wnd(), name(plain, "frameless"));
  }
}

}  // namespace skin_test
