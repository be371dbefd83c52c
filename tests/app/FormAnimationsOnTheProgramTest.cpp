/*
 * Checks the program's own skin animation settings on the main window and the about window, then
 * drives each effect by hand. Sent window messages stand in for the user's mouse and window
 * commands. The fades are stepped with Tick, and the minimize and restore timers are run out with
 * RunToEnd instead of waiting in real time. The results are read back from glow windows, layered
 * styles, the focus and the pixels on screen.
 */
#ifdef _WIN32
// The program's own animation settings on its two windows: the minimize
// animation on (200 ms), the caption buttons' glow allowed, no hide fade and
// no translucent moving.
#include "AppTestFolder.h"
#include "app/Unit2.h"
#include "skin/forms/FormAnimationTimers.h"
#include "skin/forms/TitleButtonAnimation.h"
#include "skin/manager/sSkinManager.h"
#include "tests/skin/forms/FakeAnimationTimers.h"
#include "tests/skin/forms/LayeredPushRecorder.h"
#include "tests/support/Pictures.h"

namespace app_test {

using namespace classlib;

class FormAnimationsOnTheProgram : public AppTestFolder {
 protected:
  // Handles only the messages already queued and returns once the queue is empty, so nothing
  // posted later is handled. There is no TranslateMessage, so key messages queued here produce no
  // WM_CHAR.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // r is relative to the window's top-left corner and the result is in screen coordinates. For
  // example, a window at (100,50) and r {10,5,30,25} give (120,65).
  static POINT ScreenCentre(HWND wnd, const RECT& r) {
    RECT w{};
    GetWindowRect(wnd, &w);
    return POINT{w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2};
  }
  // As a member it is built before each test body and destroyed after it, so it lasts through
  // every animation the test steps.
  skin_test::TFakeAnimationTimers fakes_;
};

TEST_F(FormAnimationsOnTheProgram, TheProgramsSettings) {
  app::TForm1& form = Form();
  const skin::TacAnimEffects& effects = *form.sSkinManager1->AnimEffects();
  EXPECT_TRUE(effects.Minimizing()->Active());
  EXPECT_EQ(effects.Minimizing()->Time(), 200);
  EXPECT_EQ(effects.FormHide()->Time(), 0);
  EXPECT_FALSE(effects.BlendOnMoving()->Active());
  EXPECT_TRUE(form.sSkinManager1->Effects()->AllowGlowing());
}

TEST_F(FormAnimationsOnTheProgram, AHoverOnTheMainWindowsCloseButtonFadesAWindowInThatGoesWhenTheCursorLeaves) {
  app::TForm1& form = Form();
  form.Show();
  Pump();
  const HWND wnd = form.Handle();
  skin::TsSkinProvider& provider = *form.sSkinProvider1;
  const POINT centre = ScreenCentre(wnd, provider.SystemButton(HTCLOSE).Rect);
  // Confirms the point really hits the close button before hovering, so a wrong rectangle fails
  // here rather than as a missing animation.
  ASSERT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), HTCLOSE);
  // Made before the hover so that it records the glow window's very first pushes.
  skin_test::TLayeredPushRecorder pushes;
  SetCursorPos(centre.x, centre.y);
  SendMessageW(wnd, WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(centre.x, centre.y));
  skin::TacSBAnimation* fade = provider.TitleButtonAnimation(HTCLOSE);
  ASSERT_NE(fade, nullptr);
  const HWND window = fade->GlowWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE),
            WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE);
  // The glow is layered, click-through and non-activating, and it must not take the foreground
  // from the form.
  EXPECT_NE(GetForegroundWindow(), window);
  // Twelve ticks are expected to carry the fade to full alpha, which the last recorded push
  // confirms.
  for (int i = 0; i < 12; ++i) fade->Tick();
  const std::vector<int> alphas = pushes.AlphasOf(window);
  ASSERT_FALSE(alphas.empty());
  EXPECT_EQ(alphas.back(), 255);
  SetCursorPos(centre.x - 300, centre.y + 300);
  // The animation is fetched again on every tick, because the provider may swap it or drop it
  // while fading out. The loop stops once the glow window is destroyed, or after 30 ticks.
  for (int i = 0; i < 30 && IsWindow(window); ++i) {
    if (skin::TacSBAnimation* current = provider.TitleButtonAnimation(HTCLOSE)) current->Tick();
  }
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormAnimationsOnTheProgram, TheTitleButtonsFadeInWithoutTheSkinsKeyColour) {
  app::TForm1& form = Form();
  form.Show();
  Pump();
  for (const int hit : {HTMINBUTTON, HTCLOSE})
    for (const int state : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << "button " << hit << " state " << state);
      // Built with no owner component and wired to the form by hand, so only PrepareImage paints
      // the image that is checked.
      skin::TacSBAnimation fade(nullptr);
      fade.SkinManager = form.sSkinManager1;
      fade.OwnerWnd = form.Handle();
      fade.Button = &form.sSkinProvider1->SystemButton(hit);
      fade.State = state;
      fade.PrepareImage();
      const TBitmap* image = fade.Image();
      ASSERT_NE(image, nullptr);
      if (!test_support::PicturesDir().empty())
        test_support::SavePng(const_cast<TBitmap*>(image),
                              test_support::PicturePath(L"title-button-" + std::to_wstring(hit) + L"-state-" +
                                                        std::to_wstring(state) + L".png"));
      int opaque = 0, keyed = 0;
      for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x) {
          // Premultiplied: the colour shown is the pixel over its alpha.
          const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(const_cast<TBitmap*>(image)->ScanLine(y))[x];
          const int a = static_cast<int>(p >> 24);
          if (a == 0) continue;
          opaque += a == 255;
          // Undoes the premultiplication and caps the result at 255. For example, with alpha 128 a
          // stored 64 gives 64*255/128 = 127.
          const auto shown = [&](int shift) { return std::min(255, static_cast<int>((p >> shift) & 0xFF) * 255 / a); };
          const int r = shown(16), g = shown(8), b = shown(0);
          // Magenta, or magenta blended into the face.
          if (std::min(r, b) - g > 80 && std::abs(r - b) < 60) {
            ++keyed;
            ADD_FAILURE() << x << "," << y << " (" << r << "," << g << "," << b << ") alpha " << a;
          }
          // More than three keyed pixels ends the whole test function at once, skipping the
          // remaining buttons and states.
          if (keyed > 3) return;
        }
      EXPECT_GT(opaque, 0);
      EXPECT_EQ(keyed, 0);
    }
}

// Without the glow the states are painted straight into the window: no
// state shows the skin's key colour at the buttons' rounded corners.
TEST_F(FormAnimationsOnTheProgram, TheTitleButtonsOnTheWindowShowNoKeyColourInAnyState) {
  app::TForm1& form = Form();
  // Glow is turned off before Show, so hot and pressed states are painted into the window frame
  // itself.
  form.sSkinManager1->Effects()->SetAllowGlowing(false);
  form.Show();
  Pump();
  const HWND wnd = form.Handle();
  skin::TsSkinProvider& provider = *form.sSkinProvider1;
  RECT window{};
  GetWindowRect(wnd, &window);
  // The middle of the window, used as the release point away from both title buttons.
  const POINT client{(window.left + window.right) / 2, (window.top + window.bottom) / 2};
  for (const int hit : {HTMINBUTTON, HTCLOSE}) {
    const RECT r = provider.SystemButton(hit).Rect;
    const POINT centre = ScreenCentre(wnd, r);
    const auto keyed = [&] {
      int count = 0;
      HDC dc = GetWindowDC(wnd);
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          const COLORREF p = GetPixel(dc, x, y);
          const int red = GetRValue(p), green = GetGValue(p), blue = GetBValue(p);
          // Same magenta rule as the fade test, applied to the window's own pixels. Each match
          // adds one to the count.
          count += std::min(red, blue) - green > 80 && std::abs(red - blue) < 60;
        }
      ReleaseDC(wnd, dc);
      return count;
    };
    SCOPED_TRACE(::testing::Message() << "button " << hit);
    EXPECT_EQ(keyed(), 0) << "normal";
    SetCursorPos(centre.x, centre.y);
    SendMessageW(wnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(centre.x, centre.y));
    ASSERT_EQ(provider.SystemButton(hit).State, 1);
    EXPECT_EQ(keyed(), 0) << "hot";
    SendMessageW(wnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(centre.x, centre.y));
    ASSERT_EQ(provider.SystemButton(hit).State, 2);
    EXPECT_EQ(keyed(), 0) << "pressed";
    // Released away from the button: nothing runs.
    SetCursorPos(client.x, client.y);
    POINT at = client;
    ScreenToClient(wnd, &at);
    // Releasing over the client area after a non-client press must neither minimize nor close the
    // window, which the checks after the loop confirm.
    SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(wnd, WM_NCMOUSEMOVE, HTCLIENT, MAKELPARAM(client.x, client.y));
    Pump();
  }
  EXPECT_TRUE(IsWindowVisible(wnd));
  EXPECT_FALSE(IsIconic(wnd));
}

// Minimized with the title's button and brought back by the window manager
// (a taskbar click, Alt+Tab): Wine activates the minimized window while
// another program is still in the foreground (its caption told inactive),
// then makes it the foreground window without telling it, then restores it.
// Whichever way the restore comes, the caption is the active one again and
// the control that had the keyboard has it back.
TEST_F(FormAnimationsOnTheProgram, TheMainWindowsCaptionIsActiveAfterTheWindowManagerRestoresIt) {
  // Runs once per restore path, each time with a freshly created main form.
  for (const bool byCommand : {true, false}) {
    SCOPED_TRACE(byCommand ? "WM_SYSCOMMAND SC_RESTORE" : "ShowWindow SW_RESTORE");
    app::TForm1* main = nullptr;
    // The previous form is destroyed first, so the new one made by CreateForm becomes
    // Application's main form, which the next line asserts.
    form_.reset();
    Application->CreateForm(main);
    form_.reset(main);
    ASSERT_EQ(Application->MainForm(), main);
    main->Show();
    Pump();
    const HWND wnd = main->Handle();
    SetForegroundWindow(wnd);
    Pump();
    skin::TsSkinProvider& provider = *main->sSkinProvider1;
    ASSERT_TRUE(provider.FormActive());
    const auto caption = [&] {
      std::vector<COLORREF> pixels;
      HDC dc = GetWindowDC(wnd);
      // Samples every second row and every third column of the caption band above the client area.
      for (int y = 0; y < provider.ClientOffsetY(); y += 2)
        for (int x = 0; x < main->Width(); x += 3) pixels.push_back(GetPixel(dc, x, y));
      ReleaseDC(wnd, dc);
      return pixels;
    };
    const std::vector<COLORREF> active = caption();
    const HWND focused = GetFocus();
    ASSERT_TRUE(focused && IsChild(wnd, focused));
    const POINT minimize = ScreenCentre(wnd, provider.SystemButton(HTMINBUTTON).Rect);
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTMINBUTTON, MAKELPARAM(minimize.x, minimize.y));
    SendMessageW(wnd, WM_NCLBUTTONUP, HTMINBUTTON, MAKELPARAM(minimize.x, minimize.y));
    ASSERT_NE(provider.MinTimer(), nullptr);
    // Finishes the minimize animation without waiting. The window is iconic only after it.
    skin_test::TFakeAnimationTimers::RunToEnd(*provider.MinTimer());
    ASSERT_TRUE(IsIconic(wnd));
    // The focus goes to another program.
    SetForegroundWindow(GetDesktopWindow());
    Pump();
    EXPECT_FALSE(provider.FormActive());
    // The window manager's restore.
    SetActiveWindow(wnd);
    SetForegroundWindow(wnd);
    if (byCommand) SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    else ShowWindow(wnd, SW_RESTORE);
    // A restore may start its own animation timer, which is then run to its end before the caption
    // is compared.
    if (provider.MinTimer()) skin_test::TFakeAnimationTimers::RunToEnd(*provider.MinTimer());
    Pump();
    ASSERT_FALSE(IsIconic(wnd));
    ASSERT_EQ(GetForegroundWindow(), wnd);
    EXPECT_TRUE(provider.FormActive());
    const std::vector<COLORREF> restored = caption();
    int differing = 0;
    for (std::size_t i = 0; i < active.size(); ++i) differing += restored[i] != active[i];
    EXPECT_EQ(differing, 0) << "of " << active.size() << " caption pixels";
    // The keyboard is back on the control that had it.
    EXPECT_EQ(GetFocus(), focused);
  }
}

TEST_F(FormAnimationsOnTheProgram, TheAboutWindowMinimizesToTheTaskbarAndBackAndHidesWithoutAStandIn) {
  app::TForm1& form = Form();
  // The global form pointers are set for the about window's code and cleared again at the end of
  // the test.
  app::Form1 = &form;
  form.Show();
  std::unique_ptr<app::TForm2> about(New<app::TForm2>(nullptr));
  app::Form2 = about.get();
  about->Show();
  Pump();
  const HWND wnd = about->Handle();
  skin::TsSkinProvider& provider = *about->sSkinProvider1;
  SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  skin::TacMinTimer* timer = provider.MinTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(IsIconic(wnd));
  // The window is layered while the minimize animation runs, and it is no longer layered after the
  // restore.
  EXPECT_TRUE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  // Both the minimize and the restore take 13 timer steps.
  EXPECT_EQ(skin_test::TFakeAnimationTimers::RunToEnd(*timer), 13);
  SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(skin_test::TFakeAnimationTimers::RunToEnd(*timer), 13);
  EXPECT_FALSE(IsIconic(wnd));
  EXPECT_FALSE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  // The keyboard is back in the window, on the control chosen there.
  EXPECT_EQ(GetFocus(), about->ActiveControl() ? about->ActiveControl()->Handle() : wnd);

  // Hide time 0: nothing fades and nothing stands in.
  skin_test::TLayeredPushRecorder pushes;
  about->Hide();
  Pump();
  // With a hide time of 0, no cover window is created and no layered frame is pushed.
  EXPECT_FALSE(provider.HasCoverWindow());
  EXPECT_TRUE(pushes.Frames.empty());

  // No translucent moving: a caption drag leaves the window opaque.
  // Seen inside the move loop, then let go there.
  static HWND moved;
  // Static, because a lambda without captures is the only kind that converts to a timer callback.
  static bool layeredInLoop;
  moved = nullptr;
  // Starts true, so the check fails if the timer never fires inside the move loop.
  layeredInLoop = true;
  // Fires inside the modal move loop that the caption press enters. It records the capturing
  // window and its style, then posts a button-up so the loop ends.
  SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    moved = GetCapture();
    layeredInLoop = GetWindowLongW(moved, GWL_EXSTYLE) & WS_EX_LAYERED;
    PostMessageW(moved, WM_LBUTTONUP, 0, 0);
  });
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  // Sent rather than posted, so this call returns only after the move loop has ended.
  SendMessageW(form.Handle(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(r.left + 80, r.top + 10));
  EXPECT_EQ(moved, form.Handle());
  EXPECT_FALSE(layeredInLoop);
  EXPECT_EQ(form.sSkinProvider1->MoveTimer(), nullptr);
  EXPECT_FALSE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  app::Form2 = nullptr;
  app::Form1 = nullptr;
}

}  // namespace app_test
#endif
