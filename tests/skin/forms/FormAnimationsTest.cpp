// The skinned form's own animations: minimize and restore to the taskbar,
// the caption buttons' fades, the translucent move, showing and hiding,
// the taskbar previews, and the session end. Frames are read from the one
// layered push; timers are fakes ticked by the tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "classlib/controls/Shape.h"
#include "skin/common/FadeTimer.h"
#include "skin/common/WindowAnimations.h"
#include "skin/core/MessageUtils.h"
#include "skin/core/ThreadedTimer.h"
#include "skin/forms/FormAnimationTimers.h"
#include "skin/forms/FormAnimations.h"
#include "skin/forms/TitleButtonAnimation.h"
#include "tests/skin/forms/FakeAnimationTimers.h"
#include "tests/skin/forms/LayeredPushRecorder.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tests/support/GdiObjectCount.h"

namespace {

using namespace skin;
using skin_test::TPushedFrame;

// Counts the top-level windows this thread owns; the callback bumps the int that LPARAM points at
// and returns TRUE so that enumeration goes on. Tests compare counts taken before and after an
// animation to show that no flying, glow or snapshot window is left behind.
int ThreadWindows() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(), [](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), TRUE; },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// Gives the constant alpha set with SetLayeredWindowAttributes, or -1 when the call fails or
// LWA_ALPHA is not among the flags, so "no constant alpha" is never confused with a real alpha of
// 0.
int LayeredAlpha(HWND wnd) {
  BYTE alpha = 0;
  DWORD flags = 0;
  return GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) ? alpha : -1;
}

bool Layered(HWND wnd) { return (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

// Every test here gets a taskbar query that answers from taskbar_ and hasTaskbar_ instead of the
// real desktop, so flight targets can be predicted from the rectangle set in the fixture.
class FormAnimations : public skin_test::SkinnedFormFixture {
 protected:
  void SetUp() override {
    SkinnedFormFixture::SetUp();
    // The lambda captures this, so a test that changes taskbar_ or hasTaskbar_ between calls
    // changes what the next query answers; the previous query is kept and put back in TearDown.
    oldTaskbar_ = SetTaskbarQuery([this](TRect& r) {
      r = taskbar_;
      return hasTaskbar_;
    });
  }
  void TearDown() override {
    // The fakes are dropped before the taskbar query and the base fixture are torn down, so no
    // test leaves them in place.
    UseFakeTimers(false);
    SetTaskbarQuery(oldTaskbar_);
    SkinnedFormFixture::TearDown();
  }
  // Threaded timers and class-library timers both as fakes.
  void UseFakeTimers(bool on) {
    // The fakes exist only while fakes_ holds them; with none, Armed is false for every timer.
    if (on) fakes_ = std::make_unique<skin_test::TFakeAnimationTimers>();
    else fakes_.reset();
  }
  // Returns how many steps it fired, which the flight tests compare with the timer's step count of
  // 13.
  static int RunToEnd(TacThreadedTimer& timer) { return skin_test::TFakeAnimationTimers::RunToEnd(timer); }
  bool Armed(classlib::TTimer* timer) const { return fakes_ && fakes_->Armed(timer); }
  // A form minimized with its flight run to the end; the place it stood in.
  RECT MakeMinimizedForm() {
    UseFakeTimers(true);
    MakeForm();
    RECT placed{};
    GetWindowRect(Wnd(), &placed);
    SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_NE(provider_->MinTimer(), nullptr);
    // Guarded so that a missing timer fails the EXPECT above instead of dereferencing null.
    if (provider_->MinTimer()) RunToEnd(*provider_->MinTimer());
    return placed;
  }
  // Integer midpoint; for the fixture's form at 100,100, 400 x 300 (rect 100,100,500,400) this
  // gives (300, 250).
  static POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // The button's Rect is in window coordinates; Screen turns its midpoint into the screen point
  // that mouse messages and SetCursorPos need.
  POINT ButtonCentre(int hitCode) {
    const RECT& r = provider_->SystemButton(hitCode).Rect;
    return Screen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  // A bottom taskbar 40 pixels high across a 1280 x 1024 screen, so a minimize aims at its top
  // edge, y = 984.
  TRect taskbar_{0, 984, 1280, 1024};
  bool hasTaskbar_ = true;
  TacTaskbarQuery oldTaskbar_;
  std::unique_ptr<skin_test::TFakeAnimationTimers> fakes_;
};

// A form that has not yet painted has no cached picture, so CreateFormImage gives null; after Show
// the picture is as wide as the form and opaque, sampled on a 7-pixel grid.
TEST_F(FormAnimations, FormImagesAndAlphaHiding) {
  MakeForm(classlib::bsSizeable, false);
  form_->HandleNeeded();
  EXPECT_EQ(provider_->CreateFormImage(false), nullptr) << "a form never painted has no picture";
  Show();
  auto image = provider_->CreateFormImage(false);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), form_->Width());
  for (int y = 0; y < image->Height(); y += 7)
    for (int x = 0; x < image->Width(); x += 7)
      ASSERT_EQ(reinterpret_cast<const std::uint32_t*>(image->ScanLine(y))[x] >> 24, 255u) << x << "," << y;

  // Hiding by alpha makes a plain window layered at alpha 1 and reports true; a second call on a
  // window that is already layered changes nothing and reports false.
  EXPECT_TRUE(SetAlphaHidden(Wnd(), true));
  EXPECT_TRUE(Layered(Wnd()));
  EXPECT_EQ(LayeredAlpha(Wnd()), 1);
  EXPECT_FALSE(SetAlphaHidden(Wnd(), true)) << "a layered window is left alone";
  EXPECT_EQ(LayeredAlpha(Wnd()), 1);
  // Un-hiding reports false here and removes the layered style, but WS_VISIBLE stays off, so the
  // test gives it back itself before the fixture tears down.
  EXPECT_FALSE(SetAlphaHidden(Wnd(), false));
  EXPECT_FALSE(Layered(Wnd()));
  EXPECT_FALSE(GetWindowLongW(Wnd(), GWL_STYLE) & WS_VISIBLE);
  SendMessageW(Wnd(), WM_SETREDRAW, TRUE, 0);  // gives WS_VISIBLE back
}

// A form that is not the application's main form: its minimize makes it iconic at once and layered
// at alpha 0, while a separate flying window carries its picture to the taskbar in 13 fake-timer
// steps.
TEST_F(FormAnimations, ASecondFormFliesToTheTaskbarAndBack) {
  UseFakeTimers(true);
  MakeForm();
  ASSERT_NE(classlib::Application->MainForm(), form_.get());
  skin_test::TLayeredPushRecorder pushes;
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  TacMinTimer* timer = provider_->MinTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(IsIconic(Wnd()));
  EXPECT_TRUE(Layered(Wnd()));
  EXPECT_EQ(LayeredAlpha(Wnd()), 0);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(timer->StepCount, 13);
  const HWND flying = timer->AnimationWindow();
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(RunToEnd(*timer), 13);
  std::vector<int> alphas = pushes.AlphasOf(flying);
  // 14 pushes: one opaque push of the picture where the form stood, then one per step.
  ASSERT_EQ(alphas.size(), 14u);
  EXPECT_EQ(alphas.front(), 255) << "the form's picture where it stood";
  alphas.erase(alphas.begin());
  EXPECT_EQ(alphas.back(), 0);
  // After the first push the alphas fall strictly at each step and end at 0.
  for (size_t i = 0; i + 1 < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i + 1]);
  const RECT last = pushes.Frames.back().Rect;
  EXPECT_NEAR(last.left, 300, 2);  // the form's centre, over the bottom taskbar's top edge
  EXPECT_NEAR(last.top, 984, 2);
  EXPECT_FALSE(provider_->HasState(sfsMinimizing));
  // Its last frame is unseen at alpha 0 only where a compositor blends it.
  EXPECT_FALSE(IsWindowVisible(flying)) << "the flying window stays out of sight until the restore";

  // Frames are saved as a picture only when a pictures directory is configured; otherwise the test
  // just checks.
  const std::wstring dir = test_support::PicturesDir();
  if (!dir.empty())
    skin_test::SaveFramesOverCheckerboard({&pushes.Frames[2], &pushes.Frames[6], &pushes.Frames[10]},
                                          dir + L"\\form-minimize-frames.png");

  // Only the restore flight's pushes are recorded from here on.
  pushes.Frames.clear();
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(Wnd()));
  EXPECT_TRUE(provider_->HasState(sfsRestoring));
  // The same timer flies back, again in 13 steps, while the form stays layered at alpha 0 and
  // sfsRestoring is set until the last step.
  EXPECT_EQ(LayeredAlpha(Wnd()), 0) << "the picture grows back while the form waits unseen";
  EXPECT_EQ(RunToEnd(*timer), 13);
  EXPECT_FALSE(provider_->HasState(sfsRestoring));
  EXPECT_FALSE(Layered(Wnd()));
  EXPECT_EQ(GetFocus(), Wnd());
  // The flying window is destroyed at the end of the restore, but its recorded pushes can still be
  // looked up by its handle, and their alphas rise strictly.
  EXPECT_FALSE(IsWindow(flying)) << "the flying picture's window is freed";
  const std::vector<int> back = pushes.AlphasOf(flying);
  ASSERT_FALSE(back.empty());
  for (size_t i = 0; i + 1 < back.size(); ++i) EXPECT_LT(back[i], back[i + 1]);
}

// A restore shows the form once, whole: while its picture grows back from
// the taskbar nothing of the form is there (hidden by more than its alpha,
// which a window manager without a compositor ignores), the last frame
// covers its place exactly, and the form is drawn and shown under that
// frame before the flying window goes.
struct TLanding {
  // Filled in by the hook at the first moment the flying window is destroyed or moved; form and
  // flying are inputs, and the other fields hold what the form looked like at that moment.
  HWND form = nullptr, flying = nullptr;
  bool seen = false, layered = true, hit = false;  // hit: the form's centre shows
  COLORREF title = CLR_INVALID;
};
// Hook procedures get no user-data argument, so the test hands its state over through this global;
// while it is null the hook only passes messages on.
TLanding* g_landing = nullptr;

// A WH_CALLWNDPROC hook on this thread sees each message sent to its windows before the window
// procedure does; lParam points at a CWPSTRUCT.
LRESULT CALLBACK WatchLanding(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  TLanding* l = g_landing;
  // The flying window leaves its landed place when it is destroyed or when a position change moves
  // it, that is when SWP_NOMOVE is not set.
  const bool leaving = sent->message == WM_DESTROY ||
                       (sent->message == WM_WINDOWPOSCHANGING &&
                        !(reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags & SWP_NOMOVE));
  // Only the first such moment is recorded; seen then stays true, so later moves and the destroy
  // change nothing.
  if (code == HC_ACTION && l && !l->seen && sent->hwnd == l->flying && leaving) {
    l->seen = true;
    // The form must no longer be layered here, or its alpha would still hide it.
    l->layered = (GetWindowLongW(l->form, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    // The picture lies over the form: whether the form is there is its region's to say.
    RECT r{};
    GetWindowRect(l->form, &r);
    // The region starts empty and is filled by GetWindowRgn; ERROR means the window has no region,
    // so its whole rectangle shows and the centre counts as a hit. The centre is taken relative to
    // the window, as window regions are; a 400 x 300 window gives (200, 150).
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    l->hit = GetWindowRgn(l->form, region) == ERROR ||
             PtInRegion(region, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
    DeleteObject(region);
    HDC dc = GetWindowDC(l->form);
    // GetWindowDC coordinates start at the window's top-left corner, so (60, 12) lies in the title
    // bar; its colour tells whether the caption has already been drawn as active.
    l->title = GetPixel(dc, 60, 12);
    ReleaseDC(l->form, dc);
  }
  // Passes the message on; the first argument is ignored for hooks.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FormAnimations, ARestoredFormAppearsOnceWholeWhenItsPictureHasLanded) {
  const RECT placed = MakeMinimizedForm();
  const POINT centre = CentreOf(placed);
  TacMinTimer* timer = provider_->MinTimer();
  ASSERT_NE(timer, nullptr);
  skin_test::TLayeredPushRecorder pushes;
  // The flying window is the minimize flight's, which is kept hidden until the restore reuses it.
  TLanding landing{Wnd(), timer->AnimationWindow()};
  g_landing = &landing;
  // A thread hook on this thread only, so a null module handle is allowed; it watches the flying
  // window for the whole restore flight.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchLanding, nullptr, GetCurrentThreadId());
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(provider_->HasState(sfsRestoring));
  // Hit-testing at the centre of the form's old place must not find the form or one of its
  // children while the picture flies, either at the start or after 6 of the 13 steps.
  const HWND during = WindowFromPoint(centre);
  EXPECT_TRUE(during != Wnd() && !IsChild(Wnd(), during)) << "the form is not there while its picture flies";
  for (int i = 0; i < 6; ++i) skin_test::TFakeAnimationTimers::Inner(*timer).Fire();
  const HWND halfway = WindowFromPoint(centre);
  EXPECT_TRUE(halfway != Wnd() && !IsChild(Wnd(), halfway));
  RunToEnd(*timer);
  // The hook is removed before the global is cleared, so the hook procedure never sees a dangling
  // pointer.
  UnhookWindowsHookEx(hook);
  g_landing = nullptr;

  ASSERT_FALSE(pushes.Frames.empty());
  const skin_test::TPushedFrame& last = pushes.Frames.back();
  // The last frame covers the form's recorded rectangle exactly and is fully opaque, so the form
  // can be revealed under it with no visible jump.
  EXPECT_TRUE(EqualRect(&last.Rect, &placed)) << "the last frame lies on the form's place";
  EXPECT_EQ(last.Alpha, 255);
  ASSERT_TRUE(landing.seen);
  EXPECT_FALSE(landing.layered) << "shown before the picture over it goes";
  EXPECT_TRUE(landing.hit);
  EXPECT_EQ(landing.title, skin_test::kTitleHotColor) << "drawn, active, before the picture over it goes";
  EXPECT_EQ(WindowFromPoint(centre), Wnd());
}

// A minimize while the restore still flies turns the flight round; a later
// restore without the animation shows the form whole again.
TEST_F(FormAnimations, ARestoreTurnedRoundMidFlightLeavesTheFormWholeForTheNextShow) {
  // Restore, 4 steps of its flight, then a minimize: the flight turns round and finishes on the
  // same timer with the form iconic.
  const POINT centre = CentreOf(MakeMinimizedForm());
  ASSERT_NE(provider_->MinTimer(), nullptr);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  for (int i = 0; i < 4; ++i) skin_test::TFakeAnimationTimers::Inner(*provider_->MinTimer()).Fire();
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  RunToEnd(*provider_->MinTimer());
  EXPECT_TRUE(IsIconic(Wnd()));
  // ShowWindow restores without the system command and so without a flight; the form must still
  // come back unlayered and hit-testable at its centre.
  ShowWindow(Wnd(), SW_RESTORE);  // not through the system command
  Pump();
  EXPECT_FALSE(Layered(Wnd()));
  EXPECT_EQ(WindowFromPoint(centre), Wnd());
}

// Minimized from the keyboard or the system menu while the mouse rested on
// a caption button: the button is not hot any more once the form is back.
TEST_F(FormAnimations, AButtonHotWhenTheFormWasMinimizedIsNotHotAfterTheRestore) {
  // The framed skin gives the close button a hot state (1) after a non-client mouse move over it;
  // the minimize must clear that state and the provider's current button.
  UseFakeTimers(true);
  MakeForm();
  UseFramedSkin();
  const RECT& close = provider_->SystemButton(HTCLOSE).Rect;
  // close is a reference into the provider's button state, so its Rect is read afresh after the
  // restore.
  const POINT centre = ButtonCentre(HTCLOSE);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(centre.x, centre.y));
  ASSERT_EQ(provider_->SystemButton(HTCLOSE).State, 1);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  RunToEnd(*provider_->MinTimer());
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 0);
  EXPECT_EQ(provider_->CurrentButton(), 0);
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  RunToEnd(*provider_->MinTimer());
  Pump();
  const int x = (close.left + close.right) / 2, y = (close.top + close.bottom) / 2;
  // The red and blue bytes are swapped because the frame constant and ImagePixel order their
  // channels the other way round.
  EXPECT_EQ(ImagePixel(x, y), RGB(GetBValue(skin_test::kCloseFrames[0]), GetGValue(skin_test::kCloseFrames[0]),
                                  GetRValue(skin_test::kCloseFrames[0])))
      << "the close button's normal frame";
}

// The application hears of a restore when the form is back, at the end of
// the flight, not when it starts.
TEST_F(FormAnimations, TheApplicationsRestoreEventComesWhenTheRestoreHasLanded) {
  UseFakeTimers(true);
  MakeForm();
  int restores = 0;
  // The handler checks the sender and counts calls: none right after the restore command, exactly
  // one once the flight has run to its end.
  classlib::Application->OnRestore = [&](classlib::TObject* sender) {
    EXPECT_EQ(sender, classlib::Application);
    ++restores;
  };
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  RunToEnd(*provider_->MinTimer());
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(restores, 0);
  RunToEnd(*provider_->MinTimer());
  EXPECT_EQ(restores, 1);
  // Application outlives the test, so the handler, which captures a local, is removed here.
  classlib::Application->OnRestore = nullptr;
}

// After a restore that skipped the flight, the next minimize still flies 13 steps, and its first
// fading frame (alphas[1]) is nearly opaque, so the flight starts from a whole picture.
TEST_F(FormAnimations, AMinimizeAfterARestoreWithoutTheAnimationFliesWholeAgain) {
  UseFakeTimers(true);
  MakeForm();
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  RunToEnd(*provider_->MinTimer());
  ShowWindow(Wnd(), SW_RESTORE);  // not through the system command
  skin_test::TLayeredPushRecorder pushes;
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(RunToEnd(*provider_->MinTimer()), 13);
  // Read after RunToEnd: the minimize's flying window stays until the next restore, so its pushes
  // can still be found by handle.
  const std::vector<int> alphas = pushes.AlphasOf(provider_->MinTimer()->AnimationWindow());
  ASSERT_EQ(alphas.size(), 14u);
  EXPECT_GT(alphas[1], 200);
}

// The target is a point (left = right, top = bottom) on the taskbar edge that faces the screen,
// level with the form's centre (300, 250): bottom gives (300, 984), a left taskbar {0,0,40,1024}
// gives (40, 250). With no taskbar the target is all zero; an empty tray rectangle lands on x = 0
// at the centre's height.
TEST_F(FormAnimations, TheTargetIsTheTaskbarsEdgePoint) {
  UseFakeTimers(true);
  MakeForm();  // 100, 100, 400 x 300: centre (300, 250)
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  TacMinTimer* timer = provider_->MinTimer();
  ASSERT_NE(timer, nullptr);
  struct Case {
    const char* name;
    bool has;
    TRect taskbar, target;
  };
  for (const Case& c : std::vector<Case>{{"bottom", true, {0, 984, 1280, 1024}, {300, 984, 300, 984}},
                                         {"top", true, {0, 0, 1280, 30}, {300, 30, 300, 30}},
                                         {"left", true, {0, 0, 40, 1024}, {40, 250, 40, 250}},
                                         {"right", true, {1240, 0, 1280, 1024}, {1240, 250, 1240, 250}},
                                         {"none", false, {}, {0, 0, 0, 0}},
                                         {"Wine's empty tray", true, {0, 0, 0, 0}, {0, 250, 0, 250}}}) {
    SCOPED_TRACE(c.name);
    // The fixture's query reads these fields on each call, so each case is seen by the running
    // timer without a new minimize.
    hasTaskbar_ = c.has;
    taskbar_ = c.taskbar;
    EXPECT_EQ(timer->GetTaskbarTarget(), c.target);
  }
  // The flight started above is run out so that no timer is left armed for teardown.
  RunToEnd(*timer);
}

// The glow fade is driven by hand: Steps of 1, 0 or -1 push alpha 255 at once with no timer; 10
// steps arm the timer and climb in steps of 25.
TEST_F(FormAnimations, CaptionButtonFades) {
  UseFakeTimers(true);
  MakeForm();
  TsTitleButtonState& close = provider_->SystemButton(HTCLOSE);
  const POINT centre = ButtonCentre(HTCLOSE);
  SetCursorPos(centre.x, centre.y);
  skin_test::TLayeredPushRecorder pushes;
  std::unique_ptr<TacSBAnimation> fade(classlib::New<TacSBAnimation>(nullptr));
  fade->SkinManager = manager_.get();
  fade->OwnerWnd = Wnd();
  fade->Button = &close;

  fade->Steps = 1;
  fade->ChangeState(1, true);
  ASSERT_NE(fade->GlowWindow(), nullptr);
  EXPECT_EQ(pushes.AlphasOf(fade->GlowWindow()), std::vector<int>{255}) << "one step shows at once";
  // Nothing is left to step, so no timer is armed; the glow window is layered, does not activate
  // and lets the mouse through.
  EXPECT_FALSE(Armed(fade.get()));
  const LONG exStyle = GetWindowLongW(fade->GlowWindow(), GWL_EXSTYLE);
  EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT),
            WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT);
  // Leaving after a one-step fade destroys the glow window at once.
  fade->ChangeState(0, false);
  EXPECT_EQ(fade->GlowWindow(), nullptr);

  for (int steps : {0, -1}) {
    SCOPED_TRACE(steps);
    pushes.Frames.clear();
    fade->Steps = steps;
    fade->ChangeState(1, true);
    ASSERT_NE(fade->GlowWindow(), nullptr);
    EXPECT_EQ(pushes.AlphasOf(fade->GlowWindow()), std::vector<int>{255}) << "no steps: at once";
    fade->ChangeState(0, false);
  }

  pushes.Frames.clear();
  fade->Steps = 10;
  fade->ChangeState(1, true);
  // With 10 steps the change arms the timer; since it is a fake, Tick drives it here.
  EXPECT_TRUE(Armed(fade.get()));
  for (int i = 0; i < 12; ++i) fade->Tick();
  const HWND window = fade->GlowWindow();
  // Each step adds 25 (255 / 10 in integers), and the last one gives full 255 instead of 250; the
  // two extra ticks push nothing.
  EXPECT_EQ(pushes.AlphasOf(window), (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 255}));
  const std::vector<const TPushedFrame*> fadeIn{&pushes.Frames[0], &pushes.Frames[4], &pushes.Frames[9]};

  // A later fade uses its own count, not the finished one's mark.
  std::vector<TPushedFrame> kept = pushes.Frames;
  pushes.Frames.clear();
  fade->ChangeState(0, false);
  while (Armed(fade.get())) fade->Tick();
  // The fade-out counts down from its own step 9 (225), not from the 255 the fade-in ended on,
  // pushes nothing at 0, then destroys the window and reports Finished.
  EXPECT_EQ(pushes.AlphasOf(window), (std::vector<int>{225, 200, 175, 150, 125, 100, 75, 50, 25}));
  EXPECT_TRUE(fade->Finished());
  EXPECT_FALSE(IsWindow(window));

  const std::wstring dir = test_support::PicturesDir();
  if (!dir.empty())
    skin_test::SaveFramesOverCheckerboard({&kept[0], &kept[2], &kept[4], &kept[7], &kept[9]},
                                          dir + L"\\caption-button-fade-strip.png");

  // Leaving mid-fade: out from where it stands.
  pushes.Frames.clear();
  fade->ChangeState(1, true);
  fade->Tick();
  fade->Tick();  // 25, 50, 75 shown
  const HWND second = fade->GlowWindow();
  fade->ChangeState(0, false);
  while (Armed(fade.get())) fade->Tick();
  // Leaving after three shown steps fades out from there: 50 and 25, then the window goes.
  EXPECT_EQ(pushes.AlphasOf(second), (std::vector<int>{25, 50, 75, 50, 25}));
  EXPECT_FALSE(IsWindow(second));
}

// A user title button's own glyph is drawn into its fade image, centred: a
// 32-bit glyph with its alpha, another keyed on its bottom-left pixel.
TEST_F(FormAnimations, AUserTitleButtonsGlyphIsInItsFadeImage) {
  MakeForm();
  // A copy of the close button's state, turned into a user button, so the provider's own button is
  // not changed.
  TsTitleButtonState button = provider_->SystemButton(HTCLOSE);
  button.HitCode = htUserButton;
  button.Animation.reset();
  const int w = button.Rect.right - button.Rect.left, h = button.Rect.bottom - button.Rect.top;
  constexpr int g = 4;  // the glyph's side
  ASSERT_GE(w, g);
  ASSERT_GE(h, g);
  // Builds a g x g glyph filled with a 0xRRGGBB colour and a key colour in its bottom-left pixel;
  // GdiFlush makes the queued GDI writes land before the direct ScanLine access, and the 32-bit
  // glyph gets alpha 0xFF on each pixel, since SetPixelV leaves that byte at 0.
  auto glyphOf = [g](classlib::TPixelFormat format, std::uint32_t colour, std::uint32_t key) {
    std::unique_ptr<classlib::TBitmap> glyph(classlib::New<classlib::TBitmap>());
    glyph->SetPixelFormat(format);
    glyph->SetSize(g, g);
    HDC dc = glyph->Canvas()->Handle();
    for (int y = 0; y < g; ++y)
      for (int x = 0; x < g; ++x) SetPixelV(dc, x, y, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    SetPixelV(dc, 0, g - 1, RGB((key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF));
    GdiFlush();
    if (format == classlib::pf32bit)
      for (int y = 0; y < g; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(glyph->ScanLine(y));
        for (int x = 0; x < g; ++x) row[x] |= 0xFF000000u;
      }
    return glyph;
  };
  struct Case {
    classlib::TPixelFormat format;
    std::uint32_t colour;
  } cases[] = {{classlib::pf24bit, 0x0000FF}, {classlib::pf32bit, 0x00FF00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    const std::unique_ptr<classlib::TBitmap> glyph = glyphOf(c.format, c.colour, 0xFF00FF);
    std::unique_ptr<TacSBAnimation> fade(classlib::New<TacSBAnimation>(nullptr));
    fade->SkinManager = manager_.get();
    fade->OwnerWnd = Wnd();
    fade->Button = &button;
    fade->Glyph = glyph.get();
    fade->State = 1;
    // With State 1 the fade image is built around the glyph, centred in the button: for a
    // 21-pixel-wide button and g = 4, left is (21 - 4) / 2 = 8.
    fade->PrepareImage();
    const classlib::TBitmap* image = fade->Image();
    ASSERT_NE(image, nullptr);
    // Image is handed out as const, but ScanLine is not a const member.
    auto* pixels = const_cast<classlib::TBitmap*>(image);
    const auto at = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(pixels->ScanLine(y))[x]; };
    const int left = (w - g) / 2, top = (h - g) / 2;
    // (left + 2, top + 1) lies inside the glyph away from its key pixel, so it shows the glyph
    // colour, opaque.
    EXPECT_EQ(at(left + 2, top + 1), 0xFF000000u | c.colour);
    // For the 24-bit glyph the key colour must be transparent, so its pixel never appears as
    // opaque magenta.
    if (c.format == classlib::pf24bit) { EXPECT_NE(at(left, top + g - 1), 0xFFFF00FFu); }  // the key stays out
  }
}

TEST_F(FormAnimations, OnlyHotCloseMinimizeAndMaximizeGlowWhenAllowed) {
  std::string description = skin_test::RoundedSkinDescription();
  // Adds glow options to the skin: a close glow with a 16 x 16 mask and margins of 5, 3 and 4 for
  // close, minimize and maximize.
  description.insert(description.find("VERSION"),
                     "BICONCLOSEGLOW=1\r\nBICONCLOSEGLOWMARGIN=5\r\nBICONMINGLOWMARGIN=3\r\nBICONMAXGLOWMARGIN=4\r\n"
                     "BICONCLOSEGLOW0=@0000,0000,0016,0016,1,0\r\n");
  WriteFile(Skins() / "Glowing" / "Options.dat", description);
  WriteFile(Skins() / "Glowing" / "MASTER.BMP", skin_test::RoundedSkinMaster());
  manager_->SetSkinName(L"Glowing");
  UseFakeTimers(true);
  MakeForm();
  struct Case {
    int hit, state;
    bool allowed;
    int margin;
  };
  // Only the hot state (1) of close, minimize or maximize with glowing allowed gets its margin;
  // help, the pressed state 2, the normal state 0 and glowing turned off all give 0.
  for (const Case& c : std::vector<Case>{{HTCLOSE, 1, true, 5},
                                         {HTMINBUTTON, 1, true, 3},
                                         {HTMAXBUTTON, 1, true, 4},
                                         {HTHELP, 1, true, 0},
                                         {HTCLOSE, 2, true, 0},
                                         {HTCLOSE, 0, true, 0},
                                         {HTCLOSE, 1, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.hit << " state " << c.state << " allowed " << c.allowed);
    manager_->Effects()->SetAllowGlowing(c.allowed);
    TacSBAnimation fade(nullptr);
    fade.SkinManager = manager_.get();
    fade.OwnerWnd = Wnd();
    fade.Button = &provider_->SystemButton(c.hit);
    fade.State = c.state;
    EXPECT_EQ(fade.GlowMargin(), c.margin);
  }
  manager_->Effects()->SetAllowGlowing(true);
  TacSBAnimation fade(nullptr);
  fade.SkinManager = manager_.get();
  fade.OwnerWnd = Wnd();
  fade.Button = &provider_->SystemButton(HTCLOSE);
  fade.State = 1;
  // The glow rectangle starts the margin (5) above and left of the button's screen origin and is
  // as wide as the glow mask.
  const RECT glow = fade.GlowRect();
  const POINT at = Screen(fade.Button->Rect.left, fade.Button->Rect.top);
  EXPECT_EQ(glow.left, at.x - 5);
  EXPECT_EQ(glow.top, at.y - 5);
  EXPECT_EQ(glow.right - glow.left, 16) << "the glow mask's size";
}

// Only real cursor moves and ticks are given, so the fade must notice by itself, from the cursor
// position on each tick, that the cursor left the button.
TEST_F(FormAnimations, AHoverOnTheCloseButtonFadesAWindowInThatGoesWhenTheCursorLeaves) {
  UseFakeTimers(true);
  MakeForm();
  ASSERT_TRUE(provider_->TitleButtonAnimated(HTCLOSE));
  const POINT centre = ButtonCentre(HTCLOSE);
  SetCursorPos(centre.x, centre.y);
  SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(centre.x, centre.y));
  TacSBAnimation* fade = provider_->TitleButtonAnimation(HTCLOSE);
  ASSERT_NE(fade, nullptr);
  const HWND window = fade->GlowWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
  EXPECT_TRUE(exStyle & WS_EX_TRANSPARENT);
  EXPECT_TRUE(exStyle & WS_EX_LAYERED);
  EXPECT_NE(GetForegroundWindow(), window);
  // Twelve ticks finish the fade-in; the window stays while the cursor is still over the button.
  for (int i = 0; i < 12; ++i) fade->Tick();
  EXPECT_TRUE(IsWindow(window)) << "still hovered";
  SetCursorPos(centre.x - 300, centre.y + 200);
  for (int i = 0; i < 20 && IsWindow(window); ++i) fade->Tick();
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormAnimations, BlendOnMovingRunsTheMoveLoopAndEndsOpaque) {
  UseFakeTimers(true);
  MakeForm();
  TacBlendOnMoving& blend = *manager_->AnimEffects()->BlendOnMoving();
  blend.SetActive(true);
  // The count taken before the move shows afterwards that no snapshot window outlives the loop.
  const int windows = ThreadWindows();
  // Let go inside the loop (a release queued before it would start none).
  static bool layeredInLoop;
  layeredInLoop = false;
  // The capture-less lambda converts to a TIMERPROC, so it reports through a static. It fires
  // inside the modal move loop that the caption click starts, checks that the window holding
  // capture is layered, and posts the button release that ends the loop.
  SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    layeredInLoop = Layered(GetCapture());
    PostMessageW(GetCapture(), WM_LBUTTONUP, 0, 0);
  });
  const POINT p = Screen(60, 10);
  // SendMessageW returns only once the move loop has ended, so the checks below see the state
  // after the move.
  SendMessageW(Wnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(layeredInLoop);
  EXPECT_EQ(provider_->MoveTimer(), nullptr);
  EXPECT_FALSE(provider_->HasState(sfsBlendMoving));
  EXPECT_FALSE(Layered(Wnd()));
  EXPECT_EQ(ThreadWindows(), windows) << "no snapshot left";

  struct Case {
    int target, step;
    std::vector<int> alphas;
  };
  // Each TimeHandler call lowers the form's layered alpha by AlphaStep from 255 until it reaches
  // TargetAlpha and then holds it: 255, 170, 170 for target 170, and 255, 170, 85, 0, 0 for target
  // 0.
  for (const Case& c : std::vector<Case>{{170, 85, {255, 170, 170}}, {0, 85, {255, 170, 85, 0, 0}}}) {
    TacMoveTimer timer(*provider_);
    timer.TargetAlpha = static_cast<std::uint8_t>(c.target);
    timer.AlphaStep = static_cast<std::uint8_t>(c.step);
    std::vector<int> seen;
    for (size_t i = 0; i < c.alphas.size(); ++i) {
      timer.TimeHandler();
      seen.push_back(LayeredAlpha(Wnd()));
    }
    EXPECT_EQ(seen, c.alphas);
  }
}

TEST_F(FormAnimations, ShowingAndHidingFadeAPictureOfTheForm) {
  TacFormShow& show = *manager_->AnimEffects()->FormShow();
  TacFormHide& hide = *manager_->AnimEffects()->FormHide();
  // 60 ms fades for both directions, so a show pushes at least five frames, rising to 255, and
  // leaves the form visible and unlayered.
  show.SetTime(60);
  show.SetMode(atFading);
  hide.SetTime(60);
  hide.SetMode(atFading);
  MakeForm(classlib::bsSizeable, false);
  skin_test::TLayeredPushRecorder pushes;
  Show();
  ASSERT_GE(pushes.Frames.size(), 5u);
  EXPECT_EQ(pushes.Frames.back().Alpha, 255);
  EXPECT_LT(pushes.Frames[1].Alpha, 255);
  EXPECT_TRUE(IsWindowVisible(Wnd()));
  EXPECT_FALSE(Layered(Wnd()));
  const std::vector<TPushedFrame> shown = pushes.Frames;
  const std::uint32_t title = shown.back().At(60, 12);  // the green caption, not an empty print
  // The pixel is 0xAARRGGBB, so strong green and little red show the real caption was printed.
  EXPECT_GT((title >> 8) & 0xFF, 0x60u);
  EXPECT_LT((title >> 16) & 0xFF, 0x40u);

  pushes.Frames.clear();
  form_->Hide();
  // Real timers run the hide, so the test waits in 12 ms slices, with messages pumped, at most 100
  // times.
  for (int i = 0; i < 100 && HideAnimationRunning(); ++i) DelayWithMessages(12);
  EXPECT_FALSE(HideAnimationRunning());
  EXPECT_GE(pushes.Frames.size(), 3u);
  EXPECT_FALSE(provider_->HasCoverWindow());
  const std::wstring dir = test_support::PicturesDir();
  if (!dir.empty() && pushes.Frames.size() >= 3) {
    skin_test::SaveFramesOverCheckerboard({&shown[1], &shown[3]}, dir + L"\\form-show-frames.png");
    skin_test::SaveFramesOverCheckerboard({&pushes.Frames[1], &pushes.Frames[pushes.Frames.size() - 2]},
                                          dir + L"\\form-hide-frames.png");
  }
}

// A form that counts as unskinned under the active skin (its section is
// missing) has no skinned picture: it fades out a print of itself as the
// system draws it, its controls included, and keeps no picture after.
TEST_F(FormAnimations, AnUnskinnedFormHidesWithAPrintOfItself) {
  TacFormHide& hide = *manager_->AnimEffects()->FormHide();
  hide.SetTime(60);
  hide.SetMode(atFading);
  MakeForm(classlib::bsSizeable, false);
  // A section name the skin does not have, so the form counts as unskinned and has no skinned
  // picture.
  provider_->SkinData()->SetSkinSection(L"BRAKSEKCJI");
  constexpr COLORREF kFace = RGB(0x10, 0xC0, 0x30), kShape = RGB(0xE0, 0x10, 0x90);
  form_->SetColor(static_cast<classlib::TColor>(kFace));
  auto* shape = classlib::New<classlib::TShape>(form_.get());
  shape->SetParent(form_.get());
  // Client coordinates (100, 60) to (140, 90), so client point (120, 75) lies on the shape and
  // (20, 20) on the bare face.
  shape->SetBounds(100, 60, 40, 30);
  shape->Brush()->SetColor(static_cast<classlib::TColor>(kShape));
  shape->Pen()->SetColor(static_cast<classlib::TColor>(kShape));
  Show();
  ASSERT_FALSE(provider_->SkinData()->Skinned(true));
  RECT window{};
  GetWindowRect(Wnd(), &window);
  POINT client{0, 0};
  ClientToScreen(Wnd(), &client);
  // Frames cover the whole window, so client points are shifted by the client area's offset inside
  // the window.
  const int cx = client.x - window.left, cy = client.y - window.top;
  skin_test::TLayeredPushRecorder pushes;
  form_->Hide();
  for (int i = 0; i < 100 && HideAnimationRunning(); ++i) DelayWithMessages(12);
  EXPECT_FALSE(HideAnimationRunning());
  ASSERT_GE(pushes.Frames.size(), 3u);
  const TPushedFrame& first = pushes.Frames.front();
  EXPECT_EQ(first.Alpha, 255);
  EXPECT_EQ(first.Rect.left, window.left);
  EXPECT_EQ(first.Width, window.right - window.left);
  // Turns a 0xRRGGBB pixel into a COLORREF so it can be compared with the colours set above.
  const auto rgb = [](std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); };
  EXPECT_EQ(rgb(first.At(cx + 20, cy + 20)), kFace);
  EXPECT_EQ(rgb(first.At(cx + 120, cy + 75)), kShape);
  EXPECT_EQ(first.At(cx + 20, cy + 20) >> 24, 255u);
  EXPECT_LT(pushes.Frames.back().Alpha, 255);
  // The print is used only for the hide; no cached picture is left afterwards.
  const classlib::TBitmap* kept = provider_->SkinData()->CacheBmp();
  EXPECT_TRUE(!kept || kept->Empty());
  EXPECT_FALSE(Layered(Wnd()));
}

TEST_F(FormAnimations, AParentedFormLeavesNoStandInWhenHidden) {
  manager_->AnimEffects()->FormHide()->SetTime(60);
  MakeForm();
  std::unique_ptr<classlib::TForm> host(classlib::New<classlib::TForm>(classlib::Application));
  host->SetBounds(50, 50, 600, 500);
  host->Show();
  // Once parented to host, the hidden form must leave no cover window and no extra thread window.
  form_->SetParent(host.get());
  Pump();
  const int windows = ThreadWindows();
  form_->Hide();
  Pump();
  EXPECT_FALSE(provider_->HasCoverWindow());
  EXPECT_EQ(ThreadWindows(), windows);
  // form_ is unparented and freed while host still exists; host is freed only at the end of the
  // test.
  form_->SetParent(nullptr);
  form_.reset();
}

TEST_F(FormAnimations, RepeatedAnimationsLeaveNoWindowsOrGdiObjects) {
  UseFakeTimers(true);
  MakeForm();
  // Warm up: caches, fade windows and timers made once.
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  RunToEnd(*provider_->MinTimer());
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  RunToEnd(*provider_->MinTimer());
  Pump();
  const int windows = ThreadWindows();
  const DWORD objects = test_support::LiveGdiObjects();
  for (int i = 0; i < 10; ++i) {
    SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    RunToEnd(*provider_->MinTimer());
    SendMessageW(Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    RunToEnd(*provider_->MinTimer());
  }
  Pump();
  EXPECT_EQ(ThreadWindows(), windows);
  // Ten cycles may leave at most two more live GDI objects and no more windows.
  EXPECT_LE(test_support::LiveGdiObjects(), objects + 2);

  // The second half uses real timers: 24 ms show and hide fades, waited for in 12 ms slices up to
  // 50 times, in 50 cycles.
  UseFakeTimers(false);
  manager_->AnimEffects()->FormShow()->SetTime(24);
  manager_->AnimEffects()->FormHide()->SetTime(24);
  const auto cycle = [&] {
    form_->Show();
    Pump();
    form_->Hide();
    for (int i = 0; i < 50 && HideAnimationRunning(); ++i) DelayWithMessages(12);
    Pump();
  };
  cycle();
  const int windows2 = ThreadWindows();
  const DWORD objects2 = test_support::LiveGdiObjects();
  for (int i = 0; i < 50; ++i) cycle();
  EXPECT_EQ(ThreadWindows(), windows2);
  EXPECT_LE(test_support::LiveGdiObjects(), objects2 + 2);
}

TEST_F(FormAnimations, TaskbarPreviewsFitTheAskedSize) {
  MakeForm();
  SIZE sent{};
  int calls = 0;
  // The sender is replaced, so the size of each bitmap handed over can be read; the old one is put
  // back at the end.
  auto old = SetIconicSender([&](HWND, HBITMAP bitmap, const POINT*) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    sent = SIZE{info.bmWidth, info.bmHeight};
    ++calls;
    return S_OK;
  });
  // A 400 x 300 form fitted into 200 x 100 keeps its shape: the height bounds it, giving 100 high
  // and 400 * 100 / 300 = 133 wide.
  EXPECT_TRUE(acDwmSendIconicThumbnail(Wnd(), *provider_, 200, 100));
  EXPECT_EQ(sent.cx, 133);
  EXPECT_EQ(sent.cy, 100);
  SetThumbnailsEnabled(true);
  calls = 0;
  // Thumbnails must be enabled before the message sends one; the 400 x 300 form fitted into 200 x
  // 300 is bounded by its width: 200 x 150.
  EXPECT_EQ(SendMessageW(Wnd(), WM_DWMSENDICONICTHUMBNAIL, 0, MAKELPARAM(300, 200)), TRUE);  // 200 wide, 300 high
  EXPECT_GT(calls, 0);
  EXPECT_EQ(sent.cx, 200);
  EXPECT_EQ(sent.cy, 150);
  SetThumbnailsEnabled(false);
  provider_->SkinData()->EmptyCache();
  // The thumbnail is drawn from the form's cache, so with the cache emptied none is sent and the
  // call returns false.
  EXPECT_FALSE(acDwmSendIconicThumbnail(Wnd(), *provider_, 200, 100)) << "no cache, no thumbnail";
  SetIconicSender(old);
}

TEST_F(FormAnimations, TheSessionEndWaitsForStuckFadesOnlyABoundedTime) {
  MakeForm();
  // A fade timer left enabled with nothing to finish it, so the session end has a running fade to
  // wait for.
  TsFadeTimer stuck(nullptr);
  stuck.Direction = paint::fdIn;
  stuck.SetEnabled(true);
  ASSERT_GT(RunningFadeCount(), 0);
  const ULONGLONG start = GetTickCount64();
  // WM_QUERYENDSESSION must return within 5 seconds and mark the application as closing.
  SendMessageW(Wnd(), WM_QUERYENDSESSION, 0, 0);
  EXPECT_LT(GetTickCount64() - start, 5000u);
  EXPECT_TRUE(ApplicationClosing());
  // The closing flag and the timer are global to the process, so both are reset for the tests that
  // follow.
  SetApplicationClosing(false);
  stuck.SetEnabled(false);
}

}  // namespace
