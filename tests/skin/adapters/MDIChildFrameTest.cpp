// An MDI child's own frame inside a skinned MDI frame: its system menu
// dropped from its icon, and its frame left to the system while a form
// animation draws.
#include <windows.h>

#include <vector>

#include "skin/common/AnimationScopes.h"
#include "skin/forms/FormMetrics.h"
#include "tests/skin/adapters/MDIFrameFixture.h"

namespace skin_test {

using namespace classlib;

namespace {

class MDIChildFrameTest : public MDIFrameFixture {
 protected:
  // Where the menus opened meanwhile lie (each is ended once seen).
  static std::vector<RECT>& MenusSeen() {
    static std::vector<RECT> seen;
    return seen;
  }
  void TearDown() override {
    if (watch_) KillTimer(nullptr, watch_);
    MDIFrameFixture::TearDown();
  }
  void WatchMenus() {
    MenusSeen().clear();
    watch_ = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
      if (HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
        RECT r{};
        GetWindowRect(menu, &r);
        MenusSeen().push_back(r);
        EndMenu();
      }
    });
  }
  UINT_PTR watch_ = 0;
  static COLORREF WindowPixelOf(HWND wnd, int x, int y) {
    HDC dc = GetWindowDC(wnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(wnd, dc);
    return c;
  }
};

}  // namespace

TEST_F(MDIChildFrameTest, AChildsIconDropsItsSystemMenuFromTheFramesCornerBelowTheSystemCaption) {
  manager_->SetSkinnedPopups(false);
  MakeFrame();
  TForm* child = AddChild(L"Karta", {});
  skin::TsSkinProvider* own = ProviderOf(child);
  ASSERT_NE(own, nullptr);
  const RECT icon = own->IconRect();
  ASSERT_GT(icon.right, icon.left);
  // The child's picture starts at its frame's corner: its client less the
  // frame and the caption.
  POINT corner{0, 0};
  ClientToScreen(child->Handle(), &corner);
  corner.x -= skin::FrameWidthOf(child->Handle(), nullptr, true);
  corner.y -= skin::InnerFrameWidth(child->Handle(), nullptr, true) + own->ProviderCaptionHeight(true);
  WatchMenus();
  ClickAt(POINT{corner.x + (icon.left + icon.right) / 2, corner.y + (icon.top + icon.bottom) / 2});
  PumpFor(400);
  ASSERT_EQ(MenusSeen().size(), 1u);
  EXPECT_EQ(MenusSeen()[0].left, corner.x);
  EXPECT_EQ(MenusSeen()[0].top, corner.y + skin::SystemCaptionHeight(child) + 4);
}

TEST_F(MDIChildFrameTest, DuringAnAnimationAChildsFrameIsTheSystems) {
  MakeFrame();
  TForm* child = AddChild(L"Karta", {});
  skin::TsSkinProvider* own = ProviderOf(child);
  ASSERT_NE(own, nullptr);
  HWND wnd = child->Handle();
  RECT window{};
  GetWindowRect(wnd, &window);
  POINT client{0, 0};
  ClientToScreen(wnd, &client);
  // The caption's row, between the title's text and its buttons.
  const int x = (window.right - window.left) / 2 + 30, y = (client.y - window.top) / 2;
  SendMessageW(wnd, WM_NCPAINT, 1, 0);
  const COLORREF skinned = WindowPixelOf(wnd, x, y);
  classlib::TBitmap* image = own->SkinData()->CacheBmp();
  ASSERT_NE(image, nullptr);
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(image->ScanLine(y))[x];
  ASSERT_EQ(skinned, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  {
    skin::AnimationFlagScope animation;
    SendMessageW(wnd, WM_NCPAINT, 1, 0);
    EXPECT_NE(WindowPixelOf(wnd, x, y), skinned);
  }
  SendMessageW(wnd, WM_NCPAINT, 1, 0);
  EXPECT_EQ(WindowPixelOf(wnd, x, y), skinned);
}

// A real click at the drawn centre of a child's maximize button, shown but
// disabled without biMaximize, does not press it.
TEST_F(MDIChildFrameTest, AChildsDisabledMaximizeButtonCannotBePressed) {
  MakeFrame();
  TForm* child = AddChild(L"Karta", {});
  child->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
  skin::TsSkinProvider* own = ProviderOf(child);
  ASSERT_NE(own, nullptr);
  Activate(child);
  own->SkinData()->BGChanged = true;
  RedrawWindow(child->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  ASSERT_NE(own->SystemMenu(), nullptr);
  ASSERT_TRUE(own->SystemMenu()->VisibleMax());
  ASSERT_FALSE(own->SystemMenu()->EnabledMax());
  const RECT max = own->SystemButton(HTMAXBUTTON).Rect;
  ASSERT_GT(max.right, max.left);
  RECT window{};
  GetWindowRect(child->Handle(), &window);
  const POINT at{window.left + (max.left + max.right) / 2, window.top + (max.top + max.bottom) / 2};
  ASSERT_EQ(WindowFromPoint(at), child->Handle());
  ClickAt(at);
  EXPECT_FALSE(IsZoomed(child->Handle()));
  EXPECT_NE(own->SystemButton(HTMAXBUTTON).State, 2);
  EXPECT_FALSE(skin::TitleButtonPressedLock());

  // With biMaximize the same click maximizes it: the clicks reach the button.
  child->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  Activate(child);
  own->SkinData()->BGChanged = true;
  RedrawWindow(child->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  const RECT usable = own->SystemButton(HTMAXBUTTON).Rect;
  GetWindowRect(child->Handle(), &window);
  ClickAt(POINT{window.left + (usable.left + usable.right) / 2, window.top + (usable.top + usable.bottom) / 2});
  EXPECT_TRUE(IsZoomed(child->Handle()));
}

}  // namespace skin_test
