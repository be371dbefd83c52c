// Activation of forms with a border window: the form's window keeps its
// region through the system's handling, under composition the border
// window shows the new state before the system paints the menu bar, a
// maximized form goes without its border window while the switch says so,
// and the frame's menu line follows its MDI child's activation.
#include <vector>

#include "classlib/menus/Menus.h"
#include "skin/common/Composition.h"
#include "skin/forms/FormAnimations.h"
#include "tests/skin/forms/ExBorderFixture.h"
#include "tests/skin/forms/MessageCounter.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

void AddMenu(TCustomForm* form) {
  auto* menu = New<TMainMenu>(form);
  auto* item = New<TMenuItem>(form);
  item->SetCaption(L"Plik");
  item->Add(New<TMenuItem>(form));
  menu->Items()->Add(item);
  form->SetMenu(menu);
}

}  // namespace

class ExtBorderActivationTest : public ExBorderFixture {
 protected:
  void SetUp() override {
    ExBorderFixture::SetUp();
    UseExBorderSkin(false);
  }
};

TEST_F(ExtBorderActivationTest, TheFormKeepsItsRegionThroughActivation) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  SetWindowRgn(Wnd(), nullptr, FALSE);
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Wnd(), region), ERROR);
  // The caption is the border window's; the client the form's.
  EXPECT_FALSE(PtInRegion(region, 10, 2));
  RECT c{};
  GetClientRect(Wnd(), &c);
  const RECT client = ScreenClient(), window = RectOf(Wnd());
  EXPECT_TRUE(PtInRegion(region, client.left - window.left + 5, client.top - window.top + 5));
  DeleteObject(region);
}

TEST_F(ExtBorderActivationTest, UnderCompositionTheBorderShowsTheNewStateBeforeTheSystemsHandling) {
  form_.reset(New<TForm>(Application));
  form_->SetBounds(100, 100, 400, 300);
  form_->SetCaption(L"Okno");
  AddMenu(form_.get());
  // The form's own procedure, where the system's handling runs: how many
  // pictures the border window had got when the activation reached it.
  size_t pushedBefore = 0;
  bool reached = false;
  const TWndMethod own = form_->WindowProc();
  form_->SetWindowProc([&, own](TMessage& m) {
    if (m.Msg == WM_NCACTIVATE && m.WParam && BorderWnd()) {
      reached = true;
      pushedBefore = recorder_.AlphasOf(BorderWnd()).size();
    }
    own(m);
  });
  provider_ = New<TsSkinProvider>(form_.get());
  Show();
  ASSERT_NE(BorderWnd(), nullptr);
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  const auto composition = SetCompositionQuery([] { return true; });
  const size_t pushes = recorder_.AlphasOf(BorderWnd()).size();
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  SetCompositionQuery(composition);
  ASSERT_TRUE(reached);
  EXPECT_GT(pushedBefore, pushes);
  form_->SetWindowProc(own);
}

TEST_F(ExtBorderActivationTest, AMaximizedFormLosesItsBorderWhileTheSwitchIsOn) {
  MakeForm();
  SendMessageW(Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  Pump();
  ASSERT_NE(Border(), nullptr);
  SetNoExtBordersWhenMaximized(true);
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  SetNoExtBordersWhenMaximized(false);
  EXPECT_EQ(Border(), nullptr);
  // The form shows its frame again: its region is the maximized one.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Wnd(), region), ERROR);
  EXPECT_TRUE(PtInRegion(region, RectOf(Wnd()).right - RectOf(Wnd()).left - 20, 10));
  DeleteObject(region);
}

TEST_F(ExtBorderActivationTest, ActivationMakesTheControlAdapterWhenMissing) {
  MakeForm();
  provider_->ReleaseAdapter();
  ASSERT_EQ(provider_->Adapter(), nullptr);
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_NE(provider_->Adapter(), nullptr);
}


// An MDI child's activation repaints its frame, whose menu line shows the
// active child's buttons and icon.
TEST_F(ExtBorderActivationTest, AnMdiChildsActivationRepaintsItsFrame) {
  MakeMainMdiFrame();
  AddMenu(form_.get());
  provider_ = New<TsSkinProvider>(form_.get());
  Show();
  std::unique_ptr<TForm> child(New<TForm>(Application));
  child->SetFormStyle(fsMDIChild);
  child->SetBounds(10, 10, 220, 160);
  New<TsSkinProvider>(child.get());
  child->Show();
  Pump();
  const int builds = provider_->ImageBuildCount();
  {
    TMessageCounter framePaints(Wnd(), WM_NCPAINT);
    SendMessageW(child->Handle(), WM_NCACTIVATE, TRUE, 0);
    EXPECT_GE(framePaints.Count(), 1);
  }
  EXPECT_GT(provider_->ImageBuildCount(), builds);  // composed anew, not only copied
  child.reset();
  form_.reset();
}

}  // namespace skin_test

namespace skin_test {

// While the system writes a new caption, a cover hides what it paints: with
// a border window only the menu line can show it (the caption lies outside
// the form's window), so only a form with a menu line gets a cover, over
// that line.
TEST_F(ExtBorderActivationTest, TheCaptionCoverLiesOverTheMenuLineOnly) {
  for (const bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "with a menu line" : "without");
    form_.reset(New<TForm>(Application));
    form_->SetBounds(100, 100, 400, 300);
    form_->SetCaption(L"Okno");
    if (menu) AddMenu(form_.get());
    bool seen = false;
    RECT cover{};
    const TWndMethod own = form_->WindowProc();
    form_->SetWindowProc([&, own](TMessage& m) {
      if (m.Msg == WM_SETTEXT && provider_ && provider_->CaptionCover()) {
        seen = true;
        GetWindowRect(provider_->CaptionCover()->Handle(), &cover);
      }
      own(m);
    });
    provider_ = New<TsSkinProvider>(form_.get());
    Show();
    ASSERT_NE(BorderWnd(), nullptr);
    form_->SetCaption(L"Karta zegarka");
    EXPECT_EQ(seen, menu);
    if (menu) {
      const RECT window = RectOf(Wnd()), client = ScreenClient();
      const int frame = FrameWidthOf(Wnd(), nullptr, false);
      EXPECT_EQ(cover.left, window.left + frame);
      EXPECT_EQ(cover.right, window.right - frame);
      EXPECT_EQ(cover.top, window.top + frame + GetSystemMetrics(SM_CYCAPTION));
      EXPECT_GE(cover.bottom, client.top);
    }
    form_->SetWindowProc(own);
    form_.reset();
    provider_ = nullptr;
  }
}

namespace {

// The form's window as the screen shows it.
std::vector<COLORREF> WindowPicture(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  std::vector<COLORREF> pixels;
  HDC dc = GetWindowDC(wnd);
  for (int y = 0; y < r.bottom - r.top; ++y)
    for (int x = 0; x < r.right - r.left; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(wnd, dc);
  return pixels;
}

}  // namespace

// A skin change that takes the border window away or brings it shows the
// frame of the new skin at once, as a full repaint draws it.
TEST_F(ExtBorderActivationTest, ASkinChangeShowsTheFrameForItsBorderWindowAtOnce) {
  MakeForm();
  ASSERT_NE(Border(), nullptr);
  for (const bool extended : {false, true}) {
    manager_->SetExtendedBorders(extended);
    Pump();
    EXPECT_EQ(Border() != nullptr, extended);
    const std::vector<COLORREF> shown = WindowPicture(Wnd());
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(shown == WindowPicture(Wnd())) << extended;
  }
}

}  // namespace skin_test
