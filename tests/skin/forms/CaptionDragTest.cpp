#ifdef _WIN32
// Pressing a skinned form's caption or border with the real mouse: a press
// held starts the system's move or size loop, one already released when it
// is handled (a touchpad tap, a remote tool's click) starts none, so no
// window manager is left moving the form with no button held.
#include <windows.h>

#include "skin/common/PressRelease.h"
#include "skin/manager/sSkinManager.h"
#include "tests/skin/forms/MoveLoopWatch.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {

class CaptionDragTest : public SkinnedFormFixture {
 protected:
  void TearDown() override {
    if (GetCapture()) ReleaseCapture();
    SkinnedFormFixture::TearDown();
  }
  RECT WindowRect() const {
    RECT r{};
    GetWindowRect(Wnd(), &r);
    return r;
  }
};

namespace {

struct TGrab {
  const char* name;
  bool blend;     // the translucent move runs the loop itself
  int x, y;       // window point
  int hit;
};

// The caption's middle and the left border's middle of the 400 x 300 form.
const TGrab kGrabs[] = {
    {"caption", false, 200, 12, HTCAPTION},
    {"caption, translucent move", true, 200, 12, HTCAPTION},
    {"left border", false, 1, 150, HTLEFT},
};

}  // namespace

TEST_F(CaptionDragTest, APressReleasedBeforeItIsHandledStartsNoLoop) {
  for (const TGrab& grab : kGrabs) {
    SCOPED_TRACE(grab.name);
    manager_->AnimEffects()->BlendOnMoving()->SetActive(grab.blend);
    manager_->AnimEffects()->BlendOnMoving()->SetBlendValue(170);
    MakeForm();
    ASSERT_EQ(HitAt(grab.x, grab.y), grab.hit);
    const POINT p = Screen(grab.x, grab.y);
    SetCursorPos(p.x, p.y);
    Pump();
    const RECT before = WindowRect();
    TMoveLoopWatch watch;
    LeftButton(true);
    LeftButton(false);
    Pump();
    EXPECT_EQ(watch.Loops(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    const RECT after = WindowRect();
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_FALSE(GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(provider_->MoveTimer(), nullptr);
  }
}

TEST_F(CaptionDragTest, AHeldPressDragsTheFormUntilTheRelease) {
  for (const bool blend : {false, true}) {
    SCOPED_TRACE(blend ? "translucent move" : "plain move");
    manager_->AnimEffects()->BlendOnMoving()->SetActive(blend);
    manager_->AnimEffects()->BlendOnMoving()->SetBlendValue(170);
    MakeForm();
    static POINT grab;
    grab = Screen(200, 12);
    SetCursorPos(grab.x, grab.y);
    Pump();
    const RECT before = WindowRect();
    TMoveLoopWatch watch;
    // Inside the loop: the hand moves the mouse, then lets go.
    SetTimer(nullptr, 0, 60, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      SetCursorPos(grab.x + 30, grab.y + 20);
      LeftButton(false);
    });
    LeftButton(true);
    Pump();
    EXPECT_GE(watch.Loops(), 1);
    const RECT after = WindowRect();
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_FALSE(GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
  }
}

// The system's move loop paints nothing until the form moves: a form
// waiting to be painted is painted before the system's handling starts it.
TEST_F(CaptionDragTest, AFormWaitingToBePaintedIsPaintedBeforeTheMoveLoop) {
  static bool pending;
  static COLORREF shown;
  pending = true;
  shown = CLR_INVALID;
  MakeWatchedForm([this](classlib::TMessage& m) {
    if (m.Msg != WM_SYSCOMMAND || m.WParam != skin::kDragMove) return;
    RECT r{};
    pending = GetUpdateRect(Wnd(), &r, FALSE) != 0;
    shown = ClientMiddlePixel();
  });
  const POINT grab = Screen(200, 12);
  SetCursorPos(grab.x, grab.y);
  Pump();
  SpoilClient();
  PostMessageW(Wnd(), WM_LBUTTONUP, 0, 0);  // ends the loop at once
  SendMessageW(Wnd(), WM_SYSCOMMAND, skin::kDragMove, MAKELPARAM(grab.x, grab.y));
  EXPECT_FALSE(pending);
  EXPECT_EQ(shown, kFormColor);
}

}  // namespace skin_test
#endif
