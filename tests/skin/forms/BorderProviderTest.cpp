// A skinned form with extended borders on, over the generated skin with an
// EXBORDER mask: the manager's margins and pictures, the border window the
// provider keeps (made, following the form, hidden with it, dropped with
// the skin), its caption buttons and corners, and what its window does with
// double-clicks and snapping.
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "classlib/menus/Menus.h"
#include "skin/common/Composition.h"
#include "skin/common/WindowAnimations.h"
#include "skin/core/MessageUtils.h"
#include "skin/forms/FormAnimationTimers.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/FormAnimations.h"
#include "tests/skin/forms/FakeAnimationTimers.h"
#include "tests/skin/forms/ExBorderFixture.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/support/BuiltFiles.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

// The generated skin's measures (tools/skingen/ExBorderSkin.h).
constexpr int kMargin = exb::kMargin, kAlign = exb::kAlignOffset, kCornerKey = exb::kCornerKey;

}  // namespace

class BorderProviderTest : public ExBorderFixture {
 protected:
  void SetUp() override {
    ExBorderFixture::SetUp();
    UseExBorderSkin(false);
  }
  // The border window shows, with the skin's frame, title and margin left
  // and above the client the system gives the form.
  void ExpectBorderShownRoundTheClient() const {
    ASSERT_NE(BorderWnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(BorderWnd()));
    const RECT b = RectOf(BorderWnd()), c = ScreenClient();
    EXPECT_EQ(b.left, c.left - exb::kFrameWidth - kMargin);
    EXPECT_EQ(b.top, c.top - exb::kTitleHeight - kMargin);
  }
};

TEST_F(BorderProviderTest, ManagerReadsTheMarginsAndPicturesOfTheMask) {
  EXPECT_EQ(manager_->ExtBorderMargins(), (TsExtBorderMargins{kMargin, kMargin, kMargin, kMargin}));
  const bmp32::TCustomBitmap32* inactive = manager_->ExtBorderImage(false);
  const bmp32::TCustomBitmap32* active = manager_->ExtBorderImage(true);
  ASSERT_NE(inactive, nullptr);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(inactive->Width(), 64);
  EXPECT_EQ(inactive->Height(), 64);
  // The opaque frame band next to the form: grey inactive, blue active.
  EXPECT_EQ(inactive->Pixel(kMargin + 1, 32), 0xFF707070u);
  EXPECT_EQ(active->Pixel(kMargin + 1, 32), 0xFF2060C0u);
  EXPECT_EQ(inactive->Pixel(0, 0), 0x00FF00FFu);  // the key corner
  manager_->SetExtendedBorders(false);
  EXPECT_EQ(manager_->ExtBorderMargins(), TsExtBorderMargins{});
  EXPECT_EQ(manager_->ExtBorderImage(true), nullptr);
}

TEST_F(BorderProviderTest, BorderWindowFollowsTheFormAndGoesWithTheSkin) {
  TLayeredPushRecorder recorder;
  MakeForm();
  ASSERT_NE(provider_->ExtBorder(), nullptr);
  HWND border = BorderWnd();
  ASSERT_NE(border, nullptr);
  EXPECT_TRUE(IsWindowVisible(border));
  EXPECT_EQ(GetWindow(border, GW_OWNER), Wnd());
  EXPECT_EQ(Border()->Values.Margins.Left, kMargin);
  ASSERT_FALSE(recorder.Frames.empty());
  EXPECT_EQ(recorder.Frames.back().Wnd, border);
  // Moves and sizes: the border lays the skin's frame and title round the
  // client the system gives the form, and the margin beyond them.
  form_->SetBounds(150, 130, 420, 320);
  Pump();
  const RECT b = RectOf(border), c = ScreenClient();
  EXPECT_EQ(b.left, c.left - exb::kFrameWidth - kMargin);
  EXPECT_EQ(b.top, c.top - exb::kTitleHeight - kMargin);
  EXPECT_EQ(b.right, c.right + exb::kFrameWidth + kMargin);
  EXPECT_EQ(b.bottom, c.bottom + exb::kFrameWidth + kMargin);
  const TPushedFrame& last = recorder.Frames.back();
  EXPECT_EQ(last.Width, b.right - b.left);
  // Hidden and shown with the form.
  form_->Hide();
  Pump();
  EXPECT_FALSE(IsWindowVisible(border));
  form_->Show();
  Pump();
  EXPECT_TRUE(IsWindowVisible(BorderWnd()));
  // Not allowed by the provider, then allowed again.
  provider_->SetAllowExtBorders(false);
  EXPECT_EQ(provider_->ExtBorder(), nullptr);
  EXPECT_FALSE(IsWindow(border));
  provider_->SetAllowExtBorders(true);
  Pump();
  ASSERT_NE(BorderWnd(), nullptr);
  // The same while the form is hidden: the border form goes and comes at once.
  form_->Hide();
  Pump();
  provider_->SetAllowExtBorders(false);
  EXPECT_EQ(provider_->ExtBorder(), nullptr);
  provider_->SetAllowExtBorders(true);
  EXPECT_NE(provider_->ExtBorder(), nullptr);
  form_->Show();
  Pump();
  ASSERT_NE(BorderWnd(), nullptr);
  EXPECT_TRUE(IsWindowVisible(BorderWnd()));
  border = BorderWnd();
  // Freed when the skin goes, and when the manager stops allowing them.
  manager_->SetActive(false);
  Pump();
  EXPECT_EQ(provider_->ExtBorder(), nullptr);
  EXPECT_FALSE(IsWindow(border));
  manager_->SetActive(true);
  Pump();
  ASSERT_NE(provider_->ExtBorder(), nullptr);
  manager_->SetExtendedBorders(false);
  Pump();
  EXPECT_EQ(provider_->ExtBorder(), nullptr);
}

// A hidden form keeps no frame picture: what changed in its title while
// it was hidden is in the border's picture once it shows again, hidden by
// the class library or by the system (as when its owner goes) while
// another window is active, so that no activation repaints it.
TEST_F(BorderProviderTest, ATitleChangedWhileHiddenShowsWithTheForm) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  HWND active = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  std::vector<std::uint32_t> previous = BorderPicture()->Pixels;
  struct Change {
    const char* name;
    std::function<void()> make;
    bool bySystem;
  } changes[] = {
      {"added title", [&] { provider_->AddedTitle()->SetText(L"Dodatkowy tytul"); }, false},
      {"added title, hidden by the system", [&] { provider_->AddedTitle()->SetText(L"Inny"); }, true},
      {"title icon hidden, hidden by the system", [&] { provider_->TitleIcon()->SetVisible(false); }, true},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    SetActiveWindow(active);
    Pump();
    if (change.bySystem) ShowWindow(Wnd(), SW_HIDE);
    else form_->Hide();
    Pump();
    ASSERT_FALSE(IsWindowVisible(BorderWnd()));
    change.make();
    if (change.bySystem) ShowWindow(Wnd(), SW_SHOWNA);
    else form_->Show();
    Pump();
    ASSERT_TRUE(IsWindowVisible(BorderWnd()));
    ASSERT_FALSE(recorder_.Frames.empty());
    const TPushedFrame shown = recorder_.Frames.back();
    EXPECT_EQ(shown.Wnd, BorderWnd());
    // What the form's picture made anew shows.
    provider_->SkinData()->BGChanged = true;
    const std::vector<std::uint32_t> rebuilt = BorderPicture()->Pixels;
    EXPECT_TRUE(rebuilt != previous);
    EXPECT_TRUE(shown.Pixels == rebuilt);
    previous = rebuilt;
  }
  DestroyWindow(active);
}

TEST_F(BorderProviderTest, MaximizedFormGoesWithoutItWhileTheSwitchIsOn) {
  SetNoExtBordersWhenMaximized(true);
  MakeForm();
  ASSERT_NE(provider_->ExtBorder(), nullptr);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  Pump();
  EXPECT_EQ(provider_->ExtBorder(), nullptr);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_NE(provider_->ExtBorder(), nullptr);
  SetNoExtBordersWhenMaximized(false);
}

// While maximized forms go without it, a normal form that lacks its border
// window takes it as soon as it moves; a move alone, with no size change.
TEST_F(BorderProviderTest, WhileMaximizedFormsGoWithoutItANormalFormMovedTakesItBack) {
  SetNoExtBordersWhenMaximized(true);
  struct TSwitchOff {
    ~TSwitchOff() { SetNoExtBordersWhenMaximized(false); }
  } switchOff;
  MakeForm();
  provider_->DropBorderForm();
  ASSERT_EQ(provider_->ExtBorder(), nullptr);
  SetWindowPos(Wnd(), nullptr, 140, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  ExpectBorderShownRoundTheClient();
}

TEST_F(BorderProviderTest, NoBorderWithoutCaptionOrWithoutTheManagersSwitch) {
  MakeForm(bsNone);
  EXPECT_EQ(provider_->ExtBorder(), nullptr);
  manager_->SetExtendedBorders(false);
  MakeForm();
  EXPECT_EQ(provider_->ExtBorder(), nullptr);
}

TEST_F(BorderProviderTest, CaptionButtonsAnswerOverTheBorder) {
  MakeForm();
  Activate();
  ASSERT_NE(Border(), nullptr);
  const TPushedFrame* picture = BorderPicture();
  const POINT centre = Centre(Find(*picture, CloseGlyph));
  EXPECT_EQ(Border()->HitTest(centre), HTCLOSE);
  EXPECT_EQ(Border()->HitTest(Centre(Find(*picture, MaxGlyph))), HTMAXBUTTON);
  // Beside the buttons in the caption band: the caption; far out in the
  // side shadow: through.
  const RECT b = RectOf(BorderWnd());
  const RECT f = RectOf(Wnd());
  EXPECT_EQ(Border()->HitTest(POINT{f.left + 150, b.top + kMargin + 5}), HTCAPTION);
  EXPECT_EQ(Border()->HitTest(POINT{b.left + 3, (b.top + b.bottom) / 2}), -1);
  // The window answers the frame as a border, so that mouse input comes as
  // non-client messages.
  EXPECT_EQ(SendMessageW(BorderWnd(), WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), 19);
}

// Below the caption band the form's menu line answers as the menu; the
// window part below it answers nothing of its own.
TEST_F(BorderProviderTest, TheMenuLineAnswersAsTheMenuOverTheBorder) {
  MakeForm();
  AddBar();
  ASSERT_NE(Border(), nullptr);
  const int row = provider_->MenuLineHeight();
  ASSERT_GT(row, 0);
  const RECT b = RectOf(BorderWnd());
  const RECT f = RectOf(Wnd());
  const int lineTop = b.top + kMargin + Border()->Values.TitleHeight;
  EXPECT_EQ(Border()->HitTest(POINT{f.left + 150, lineTop + row / 2}), HTMENU);
  EXPECT_EQ(Border()->HitTest(POINT{f.left + 150, lineTop + row + 20}), 0);
}

// The hide and minimize animations carry the form inside its extended
// frame: the pictures they push are the border window's size, shadow and all.
TEST_F(BorderProviderTest, HideAndMinimizeAnimationsCarryTheBorder) {
  manager_->AnimEffects()->FormHide()->SetTime(60);
  manager_->AnimEffects()->FormHide()->SetMode(atFading);
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  const RECT b = RectOf(BorderWnd());
  const RECT f = RectOf(Wnd());
  const int shadowX = kMargin / 2, shadowY = (b.bottom - b.top) / 2;
  const int formX = f.left - b.left + (f.right - f.left) / 2, formY = f.top - b.top + (f.bottom - f.top) / 2;
  {
    TFakeAnimationTimers fakes;
    SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_NE(provider_->MinTimer(), nullptr);
    const TBitmap* image = provider_->MinTimer()->FormImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), b.right - b.left);
    EXPECT_EQ(image->Height(), b.bottom - b.top);
    TLayeredPushRecorder minimizing;
    TFakeAnimationTimers::RunToEnd(*provider_->MinTimer());
    ASSERT_FALSE(minimizing.Frames.empty());
    // The first frame, barely shrunk, still has the shadow at its sides.
    const TPushedFrame& first = minimizing.Frames.front();
    EXPECT_EQ(first.Wnd, BorderWnd());
    const std::uint32_t side = first.At(kMargin / 3, first.Height / 2) >> 24;
    EXPECT_GT(side, 0u);
    EXPECT_LT(side, 255u);
    EXPECT_EQ(first.At(first.Width / 2, first.Height / 2) >> 24, 0xFFu);
    ShowWindow(Wnd(), SW_RESTORE);
    Pump();
  }
  HWND border = BorderWnd();
  ASSERT_NE(border, nullptr);
  TLayeredPushRecorder pushes;
  form_->Hide();
  for (int i = 0; i < 100 && HideAnimationRunning(); ++i) DelayWithMessages(12);
  std::vector<const TPushedFrame*> frames;
  for (const TPushedFrame& frame : pushes.Frames)
    if (frame.Wnd == border) frames.push_back(&frame);
  ASSERT_FALSE(frames.empty());
  const TPushedFrame& first = *frames.front();
  EXPECT_EQ(first.Width, b.right - b.left);
  EXPECT_EQ(first.Height, b.bottom - b.top);
  EXPECT_GT(first.At(shadowX, shadowY) >> 24, 0u);    // the shadow is there
  EXPECT_EQ(first.At(formX, formY) >> 24, 0xFFu);     // and the form, opaque
}

// Hidden with the animation, the form keeps its border form for the next
// show (only the window goes with the animation); hidden while the
// application ends, it drops the border form: nothing will show it again.
TEST_F(BorderProviderTest, AHideWhileTheApplicationEndsDropsTheBorderForm) {
  manager_->AnimEffects()->FormHide()->SetTime(60);
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  form_->Hide();
  for (int i = 0; i < 100 && HideAnimationRunning(); ++i) DelayWithMessages(12);
  EXPECT_NE(Border(), nullptr);
  Show();
  ASSERT_NE(BorderWnd(), nullptr);
  Application->Terminate();
  form_->Hide();
  Application->CancelTerminate();
  EXPECT_EQ(Border(), nullptr);
  EXPECT_FALSE(HideAnimationRunning());
}

// Shown again with the animation, the form fades in inside its extended
// frame: the border window carries the pictures, shadow and all.
TEST_F(BorderProviderTest, TheShowAnimationCarriesTheBorder) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  form_->Hide();
  Pump();
  TacFormShow& show = *manager_->AnimEffects()->FormShow();
  show.SetTime(60);
  show.SetMode(atFading);
  TLayeredPushRecorder pushes;
  Show();
  HWND border = BorderWnd();
  ASSERT_NE(border, nullptr);
  std::vector<const TPushedFrame*> frames;
  for (const TPushedFrame& frame : pushes.Frames)
    if (frame.Wnd == border && frame.Alpha < 255) frames.push_back(&frame);
  ASSERT_FALSE(frames.empty()) << "no fading frame in the border window";
  const RECT b = RectOf(border);
  const RECT f = RectOf(Wnd());
  const TPushedFrame& first = *frames.front();
  EXPECT_EQ(first.Width, b.right - b.left);
  EXPECT_EQ(first.Height, b.bottom - b.top);
  EXPECT_EQ(first.Rect.left, b.left);
  EXPECT_EQ(first.Rect.top, b.top);
  const std::uint32_t shadow = first.At(kMargin / 2, first.Height / 2) >> 24;
  EXPECT_GT(shadow, 0u);
  EXPECT_LT(shadow, 255u);
  EXPECT_EQ(first.At(f.left - b.left + 50, f.top - b.top + 100) >> 24, 0xFFu);
}

// The main form hidden by the system (its owner closing): the border window
// stays up with the whole form in its frame, to carry the hiding animation.
TEST_F(BorderProviderTest, TheMainFormsBorderCarriesItsHidingWhenTheSystemHidesIt) {
  manager_->AnimEffects()->FormHide()->SetTime(60);
  TForm* main = nullptr;
  Application->CreateForm(main);
  form_.reset(main);
  ASSERT_EQ(Application->MainForm(), main);
  main->SetCaption(L"Okno");
  main->SetBounds(100, 100, 400, 300);
  provider_ = New<TsSkinProvider>(main);
  Show();
  ASSERT_NE(BorderWnd(), nullptr);
  const RECT b = RectOf(BorderWnd());
  const RECT f = RectOf(Wnd());
  TLayeredPushRecorder pushes;
  SendMessageW(BorderWnd(), WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
  EXPECT_TRUE(IsWindowVisible(BorderWnd()));
  EXPECT_TRUE(provider_->HasState(0x200));
  ASSERT_FALSE(pushes.Frames.empty());
  const TPushedFrame& frame = pushes.Frames.back();
  EXPECT_EQ(frame.Wnd, BorderWnd());
  EXPECT_EQ(frame.Width, b.right - b.left);
  EXPECT_GT(frame.At(kMargin / 2, frame.Height / 2) >> 24, 0u);
  EXPECT_EQ(frame.At(f.left - b.left + 50, f.top - b.top + 100) >> 24, 0xFFu);
  // No client hole while it carries the form.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(BorderWnd(), region), ERROR);
  EXPECT_TRUE(PtInRegion(region, f.left - b.left + 200, f.top - b.top + 150));
  DeleteObject(region);
  provider_->ExcludeState(0x200);
  // Without the animation the message takes its ordinary course.
  manager_->AnimEffects()->FormHide()->SetTime(0);
  pushes.Frames.clear();
  SendMessageW(BorderWnd(), WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
  EXPECT_FALSE(provider_->HasState(0x200));
  EXPECT_TRUE(pushes.Frames.empty());
}

// During an animation the border shows the whole form, controls included,
// from one picture kept while it runs; the picture goes when it ends.
TEST_F(BorderProviderTest, AnAnimationKeepsTheWholeFormsPicture) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  provider_->IncludeState(0x1000);
  Border()->UpdateExBorders(true, 255);
  const TBitmap* kept = Border()->AnimationPicture();
  ASSERT_NE(kept, nullptr);
  // The whole picture: the border window's.
  EXPECT_EQ(kept->Width(), RectOf(BorderWnd()).right - RectOf(BorderWnd()).left);
  Border()->UpdateExBorders(true, 255);
  EXPECT_EQ(Border()->AnimationPicture(), kept);
  // A grown window gets a new one.
  const int before = kept->Width();
  SetWindowPos(Wnd(), nullptr, 0, 0, form_->Width() + 40, form_->Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Border()->UpdateExBorders(true, 255);
  ASSERT_NE(Border()->AnimationPicture(), nullptr);
  EXPECT_EQ(Border()->AnimationPicture()->Width(), before + 40);
  provider_->ExcludeState(0x1000);
  Border()->UpdateExBorders(true, 255);
  EXPECT_EQ(Border()->AnimationPicture(), nullptr);
}

// A skin without an "EXBORDER" mask still gets an extended border: the
// generated shadow, 9 pixels wide, black and fading outward.
TEST_F(SkinnedFormFixture, ASkinWithoutTheMaskGetsTheGeneratedShadow) {
  manager_->SetExtendedBorders(true);
  Pump();
  EXPECT_EQ(manager_->ExtBorderMargins(), (TsExtBorderMargins{9, 9, 9, 9}));
  TLayeredPushRecorder recorder;
  MakeForm();
  SetForegroundWindow(Wnd());
  Pump();
  TacBorderForm* border = provider_->BorderForm();
  ASSERT_NE(border, nullptr);
  ASSERT_NE(border->BorderWindow(), nullptr);
  border->UpdateExBorders(true, 255);
  ASSERT_FALSE(recorder.Frames.empty());
  const TPushedFrame& frame = recorder.Frames.back();
  const int midY = frame.Height / 2;
  const int x0 = border->LeftOffset() - 9;  // the picture's shadow begins here
  EXPECT_GT(frame.At(x0 + 8, midY) >> 24, frame.At(x0 + 1, midY) >> 24);
  EXPECT_GT(frame.At(x0 + 1, midY) >> 24, 0u);
  EXPECT_EQ(frame.At(x0 + 8, midY) & 0xFFFFFF, 0u);
  EXPECT_EQ(frame.At(border->LeftOffset() + 50, border->TopOffset() + 100) >> 24, 255u);
  manager_->SetExtendedBorders(false);
}

TEST_F(BorderProviderTest, CloseButtonClickedOnTheBorderClosesTheForm) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  // The form keeps only its inside: the border window shows frame and caption.
  HRGN formRegion = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Wnd(), formRegion), ERROR);
  EXPECT_FALSE(PtInRegion(formRegion, 1, 1));
  EXPECT_TRUE(PtInRegion(formRegion, 200, 150));
  DeleteObject(formRegion);
  Activate();
  const POINT close = Centre(Find(*BorderPicture(), CloseGlyph));
  const LPARAM at = MAKELPARAM(close.x, close.y);
  SendMessageW(BorderWnd(), WM_NCLBUTTONDOWN, 19, at);
  EXPECT_EQ(provider_->CurrentButton(), HTCLOSE);
  SendMessageW(BorderWnd(), WM_NCLBUTTONUP, 19, at);
  Pump();
  EXPECT_FALSE(IsWindowVisible(Wnd()));
}

TEST_F(BorderProviderTest, RegionLosesTheKeyCornersAndTheClientArea) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  HRGN region = Border()->MakeRgn(0, 0);
  ASSERT_NE(region, nullptr);
  const RECT b = RectOf(BorderWnd());
  const int w = b.right - b.left, h = b.bottom - b.top;
  // The frame's picture is the border window's.
  const int x0 = 0, y0 = 0;
  struct Case {
    int x, y;
    bool in;
    const char* what;
  };
  const Case cases[] = {
      {x0, y0, false, "top-left key"},
      {x0 + kCornerKey - 1, y0 + kCornerKey - 1, false, "top-left key, inner pixel"},
      {x0 + kCornerKey, y0, true, "top edge beside the key"},
      {w - 1, y0, false, "top-right key"},
      {x0, h - 1, false, "bottom-left key"},
      {w - 1, h - 1, false, "bottom-right key"},
      {w / 2, h - 1, true, "bottom shadow"},
      {w / 2, h / 2, false, "the client hole"},
  };
  for (const Case& c : cases) EXPECT_EQ(PtInRegion(region, c.x, c.y) != 0, c.in) << c.what;
  DeleteObject(region);
  // Maximized: the inner box, no corners to cut.
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  Pump();
  region = Border()->MakeRgn(0, 0);
  EXPECT_FALSE(PtInRegion(region, x0, y0));
  DeleteObject(region);
}

TEST_F(BorderProviderTest, PushedPictureHasTheShadowAndTheForm) {
  TLayeredPushRecorder recorder;
  MakeForm();
  SetForegroundWindow(Wnd());
  Pump();
  ASSERT_NE(BorderWnd(), nullptr);
  Border()->UpdateExBorders(true, 255);
  ASSERT_FALSE(recorder.Frames.empty());
  const TPushedFrame& frame = recorder.Frames.back();
  const int x0 = 0;
  const int midY = frame.Height / 2;
  // Shadow: black, its alpha rising by 8 a pixel from the picture's edge.
  EXPECT_EQ(frame.At(x0 + 3, midY) >> 24, 24u);
  EXPECT_GT(frame.At(x0 + kMargin - 1, midY) >> 24, 100u);
  EXPECT_EQ(frame.At(x0 + kMargin - 1, midY) & 0xFFFFFF, 0u);
  // The form's own picture is opaque in its place.
  EXPECT_EQ(frame.At(Border()->LeftOffset() + 50, Border()->TopOffset() + 100) >> 24, 255u);
  const std::wstring dir = test_support::PicturesDir();
  if (!dir.empty()) SaveFramesOverCheckerboard({&frame}, dir + L"\\exborder-form.png");
}

TEST_F(BorderProviderTest, DoubleClickOnTheCaptionBandMaximizesAndRestores) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  const RECT b = RectOf(BorderWnd());
  const LPARAM caption = MAKELPARAM(b.left + 150, b.top + kMargin + 5);
  SendMessageW(BorderWnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
  Pump();
  EXPECT_TRUE(IsZoomed(Wnd()));
  const RECT zb = RectOf(BorderWnd());
  SendMessageW(BorderWnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(zb.left + 150, zb.top + kMargin + 5));
  Pump();
  EXPECT_FALSE(IsZoomed(Wnd()));
  // A double-click on the top band stretches the form over the work
  // area's height and back.
  const RECT before = RectOf(Wnd());
  const RECT nb = RectOf(BorderWnd());
  SendMessageW(BorderWnd(), WM_NCLBUTTONDBLCLK, HTTOP, MAKELPARAM(nb.left + 150, nb.top + kMargin - kAlign));
  Pump();
  EXPECT_GT(RectOf(Wnd()).bottom - RectOf(Wnd()).top, before.bottom - before.top);
  EXPECT_TRUE(provider_->StateBits() & 0x2000);
  const RECT tall = RectOf(BorderWnd());
  SendMessageW(BorderWnd(), WM_NCLBUTTONDBLCLK, HTTOP, MAKELPARAM(tall.left + 150, tall.top + kMargin - kAlign));
  Pump();
  EXPECT_EQ(RectOf(Wnd()).top, before.top);
  EXPECT_EQ(RectOf(Wnd()).bottom, before.bottom);
}

TEST_F(BorderProviderTest, TranslucentMoveSnapsTheBorderToTheWorkArea) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  provider_->SetScreenSnap(true);
  provider_->SetSnapBuffer(20);
  provider_->SetStateBits(provider_->StateBits() | 0x80);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The frame's left edge (less the margin, plus the bands' reach) lands 5
  // pixels from the work area's left: it snaps onto it.
  SetWindowPos(BorderWnd(), nullptr, work.left + 5 - kMargin + kAlign, 300, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(RectOf(BorderWnd()).left, work.left - kMargin + kAlign);
  // Far from every edge it stays where it was put.
  SetWindowPos(BorderWnd(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(RectOf(BorderWnd()).left, 300);
  // The move ends with the form inside the border where it was last put,
  // the snapped place, not a frame width off.
  SetWindowPos(BorderWnd(), nullptr, work.left + 5 - kMargin + kAlign, 300, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  provider_->EndBlendOnMoving();
  EXPECT_EQ(RectOf(Wnd()).left, work.left - kMargin + kAlign + Border()->LeftOffset());
  EXPECT_EQ(RectOf(Wnd()).top, 300 + Border()->TopOffset());
  EXPECT_FALSE(provider_->HasState(0x80));
}

TEST_F(BorderProviderTest, BlurBehindOnlyUnderComposition) {
  MakeForm();
  ASSERT_NE(Border(), nullptr);
  Border()->UpdateExBorders(true, 255);
  EXPECT_FALSE(Border()->BlurBehind());
  auto old = SetCompositionQuery([] { return true; });
  Border()->UpdateExBorders(true, 255);
  EXPECT_TRUE(Border()->BlurBehind());
  manager_->Effects()->SetAllowAeroBluring(false);
  Border()->UpdateExBorders(true, 255);
  EXPECT_FALSE(Border()->BlurBehind());
  SetCompositionQuery(old);
}

// While the form prints itself into another device context (an animation
// takes its picture), its border window is left as it stands.
TEST_F(BorderProviderTest, NoUpdateWhileTheFormPrintsIntoAnotherDC) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  const size_t pushes = recorder_.Frames.size();
  HDC dc = CreateCompatibleDC(nullptr);
  provider_->SkinData()->PrintDC = dc;
  Border()->UpdateExBorders(true, 255);
  EXPECT_EQ(recorder_.Frames.size(), pushes);
  provider_->SkinData()->PrintDC = nullptr;
  DeleteDC(dc);
  Border()->UpdateExBorders(true, 255);
  EXPECT_EQ(recorder_.Frames.size(), pushes + 1);
}

TEST_F(BorderProviderTest, GdiCountStaysOverAHundredUpdates) {
  MakeForm();
  ASSERT_NE(Border(), nullptr);
  for (int i = 0; i < 3; ++i) Border()->UpdateExBorders(true, 255);
  const DWORD before = test_support::LiveGdiObjects();
  for (int i = 0; i < 100; ++i) {
    form_->SetBounds(100 + i % 7, 100, 400 + i % 3, 300);
    Border()->UpdateExBorders(true, 255);
  }
  Pump();
  EXPECT_EQ(test_support::LiveGdiObjects(), before);
}

}  // namespace skin_test

namespace skin_test {

TEST_F(BorderProviderTest, DrawingNoFrameGivesTheBorderWindowMenuAndStyleBack) {
  MakeForm();
  auto* menu = New<TMainMenu>(form_.get());
  auto* file = New<TMenuItem>(form_.get());
  file->SetCaption(L"Plik");
  menu->Items()->Add(file);
  form_->SetMenu(menu);
  manager_->SetSkinnedPopups(true);
  provider_->RequestRepaint();
  Pump();
  ASSERT_TRUE(file->OnAdvancedDrawItem()) << "the skin draws the bar's items";
  ASSERT_NE(Border(), nullptr);
  ASSERT_FALSE(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU);
  provider_->SetDrawNonClientArea(false);
  EXPECT_EQ(Border(), nullptr);
  EXPECT_TRUE(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU);
  EXPECT_FALSE(file->OnAdvancedDrawItem()) << "the system draws the bar's items again";
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(Wnd(), rgn), ERROR);
  DeleteObject(rgn);
  provider_->SetDrawNonClientArea(true);
  EXPECT_NE(Border(), nullptr);
  EXPECT_FALSE(GetWindowLongPtrW(Wnd(), GWL_STYLE) & WS_SYSMENU);
}

namespace {

int dialogUpdates = 0;
WNDPROC dialogProc = nullptr;
LRESULT CALLBACK CountingDialog(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == SkinCommandMessage && SkinCommandCode(wParam) == scLockRedraw) ++dialogUpdates;
  return CallWindowProcW(dialogProc, wnd, msg, wParam, lParam);
}

}  // namespace

TEST_F(BorderProviderTest, TheEndOfAMoveTellsTheDialogsToUpdateTheirBorders) {
  MakeForm();
  ASSERT_NE(Border(), nullptr);
  HWND dialog = CreateWindowExW(0, MAKEINTATOM(32770), L"Okno", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr,
                                nullptr);
  ASSERT_NE(dialog, nullptr);
  dialogProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingDialog)));
  dialogUpdates = 0;
  SendMessageW(Wnd(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(dialogUpdates, 1);
  DestroyWindow(dialog);
}

TEST_F(BorderProviderTest, SizingStepsAndALayeredChangeRedrawTheBorder) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  TLayeredPushRecorder recorder;
  RECT r = RectOf(Wnd());
  SendMessageW(Wnd(), WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&r));
  EXPECT_FALSE(recorder.AlphasOf(BorderWnd()).empty()) << "sizing";
  recorder.Frames.clear();
  STYLESTRUCT change{0, WS_EX_LAYERED};
  SendMessageW(Wnd(), WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&change));
  EXPECT_FALSE(recorder.AlphasOf(BorderWnd()).empty()) << "layered on";
  recorder.Frames.clear();
  change = STYLESTRUCT{WS_EX_LAYERED, WS_EX_LAYERED | WS_EX_TOPMOST};

  SendMessageW(Wnd(), WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&change));
  EXPECT_TRUE(recorder.AlphasOf(BorderWnd()).empty()) << "the layered bit unchanged";
}

}  // namespace skin_test

namespace skin_test {

// A restore lands the bordered picture on the border window's place before
// the form shows inside its frame; until then nothing of the form is there.
TEST_F(BorderProviderTest, ARestoreShowsTheFormOnlyWhenItsBorderedPictureHasLanded) {
  TFakeAnimationTimers fakes;
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  const RECT b = RectOf(BorderWnd()), f = RectOf(Wnd());
  auto formShowsItsCentre = [&] {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool shows = GetWindowRgn(Wnd(), region) == ERROR ||
                       PtInRegion(region, (f.right - f.left) / 2, (f.bottom - f.top) / 2);
    DeleteObject(region);
    return shows;
  };
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(provider_->MinTimer(), nullptr);
  TFakeAnimationTimers::RunToEnd(*provider_->MinTimer());
  TLayeredPushRecorder pushes;
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(formShowsItsCentre());
  TFakeAnimationTimers::RunToEnd(*provider_->MinTimer());
  ASSERT_FALSE(pushes.Frames.empty());
  const TPushedFrame* landed = nullptr;
  for (const TPushedFrame& frame : pushes.Frames)
    if (frame.Wnd == BorderWnd() && frame.Alpha == 255) {
      landed = &frame;
      break;
    }
  ASSERT_NE(landed, nullptr);
  EXPECT_TRUE(EqualRect(&landed->Rect, &b));
  EXPECT_TRUE(formShowsItsCentre());
  EXPECT_FALSE(GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

}  // namespace skin_test

namespace skin_test {

// Minimized, a form keeps no border window (Wine, like a window manager,
// leaves a minimized form's owned windows on the screen); restored, it gets
// a new one around it.
TEST_F(BorderProviderTest, MinimizingFreesTheBorderWindowAndRestoringMakesItAgain) {
  manager_->AnimEffects()->Minimizing()->SetActive(false);
  MakeForm();
  Activate();
  const HWND before = BorderWnd();
  ASSERT_NE(before, nullptr);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  ASSERT_TRUE(IsIconic(Wnd()));
  EXPECT_FALSE(IsWindow(before) && IsWindowVisible(before));
  EXPECT_EQ(BorderWnd(), nullptr);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  ExpectBorderShownRoundTheClient();
}

// A border form that went (or a border window that was lost) is made again
// by the next system command, the next frame paint of a new picture and
// the next client paint.
TEST_F(BorderProviderTest, ALostBorderComesBack) {
  MakeForm();
  ASSERT_NE(Border(), nullptr);
  provider_->DropBorderForm();
  SendMessageW(Wnd(), WM_SYSCOMMAND, 0xF1E0, 0);  // a command nothing answers
  EXPECT_NE(Border(), nullptr);
  provider_->DropBorderForm();
  provider_->ReleaseAdapter();
  provider_->SkinData()->EmptyCache();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_NE(Border(), nullptr);
  EXPECT_NE(provider_->Adapter(), nullptr);
  Pump();
  ASSERT_NE(BorderWnd(), nullptr);
  ShowWindow(BorderWnd(), SW_HIDE);
  InvalidateRect(Wnd(), nullptr, TRUE);
  UpdateWindow(Wnd());
  EXPECT_TRUE(IsWindowVisible(BorderWnd()));
}

}  // namespace skin_test
