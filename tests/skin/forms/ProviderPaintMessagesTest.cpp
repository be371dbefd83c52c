// What the painting messages do around the picture for the forms the
// library serves besides the usual one: a form whose frame the system
// draws under a skinned menu bar, a frameless window that sizes, a form on
// another control, and a form printed under composition.
#include <vector>

#include "classlib/controls/Panel.h"
#include "classlib/menus/Menus.h"
#include "skin/common/Composition.h"
#include "skin/common/ControlUtils.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/DwmEntries.h"
#include "tests/skin/forms/MessageCounter.h"
#include "tests/skin/forms/SkinnedFormFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin;


// The system draws the frame but the skin draws the menu bar: the bar is
// painted again after the client, since the client's paint may cover it.
TEST_F(SkinnedFormFixture, AMenuBarUnderTheSystemsFrameIsPaintedAfterTheClient) {
  MakeForm(bsSizeable, false);
  auto* menu = New<TMainMenu>(form_.get());
  auto* item = New<TMenuItem>(form_.get());
  item->SetCaption(L"Plik");
  menu->Items()->Add(item);
  form_->SetMenu(menu);
  Show();
  provider_->SetDrawNonClientArea(false);
  Pump();
  TMessageCounter framePaints(Wnd(), WM_NCPAINT);
  InvalidateRect(Wnd(), nullptr, FALSE);
  UpdateWindow(Wnd());
  EXPECT_GE(framePaints.Count(), 1);
}

// A frameless window that sizes prints the skin's frame strips: only those
// of its image, nothing beside them.
TEST_F(SkinnedFormFixture, AFramelessSizingWindowPrintsItsFrameStrips) {
  MakeForm(bsNone, false);
  Show();
  SetWindowLongW(Wnd(), GWL_STYLE, GetWindowLongW(Wnd(), GWL_STYLE) | WS_THICKFRAME);
  SetWindowPos(Wnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  Pump();
  RECT r{};
  GetWindowRect(Wnd(), &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SendMessageW(Wnd(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
  // The strips are the system's sizing frame and 3 pixels more (the form has no BorderWidth).
  const int t = GetSystemMetrics(SM_CXFRAME) + 3;
  for (const POINT p : {POINT{1, 1}, POINT{w / 2, t - 1}, POINT{t - 1, h / 2}, POINT{w - t, h / 2}, POINT{w / 2, h - t},
                        POINT{w - 2, h - 2}})
    EXPECT_EQ(GetPixel(dc, p.x, p.y), ImagePixel(p.x, p.y)) << p.x << "," << p.y;
  ASSERT_NE(ImagePixel(t, h / 2), RGB(0, 0, 0));
  // Nothing beside them: the client is not printed here.
  for (const POINT p : {POINT{w / 2, t}, POINT{t, h / 2}, POINT{w - t - 1, h / 2}, POINT{w / 2, h - t - 1}, POINT{w / 2, h / 2}})
    EXPECT_EQ(GetPixel(dc, p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Printed under composition, the form keeps the desktop's transitions off
// while the skin draws its frame.
TEST_F(SkinnedFormFixture, APrintedFormHasTheDesktopsTransitionsOff) {
  MakeForm();
  const auto composition = SetCompositionQuery([] { return true; });
  std::vector<std::pair<DWORD, int>> seen;
  const TDwmAttributeWatcher oldWatcher = SetDwmAttributeWatcher([&](HWND wnd, DWORD attribute, const void* value, DWORD) {
    if (wnd == Wnd()) seen.emplace_back(attribute, *static_cast<const BOOL*>(value));
  });
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(Wnd(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT);
  DeleteDC(dc);
  SetDwmAttributeWatcher(oldWatcher);
  SetCompositionQuery(composition);
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(DWORD{3}, 1)), seen.end());
}

}  // namespace skin_test

namespace skin_test {

// A form on another control whose face needs its parent's picture paints
// nothing of its frame while the parent holds its update lock, and takes
// the lock as its own.
TEST_F(SkinnedFormFixture, AFormOnALockedParentPaintsNoFrame) {
  // Border widths this wide make the form's face take its parent's picture.
  std::string options = RoundedSkinDescription();
  const std::string mask = "BORDERSMASK=^0000,0000,0016,0016,0006,0006,0006,0006,1,0,0,0";
  options.replace(options.find(mask), mask.size(), "BORDERSMASK=^0000,0000,0016,0016,0011,0011,0011,0011,1,0,0,0");
  WriteFile(Skins() / "Wide" / "Options.dat", options);
  WriteFile(Skins() / "Wide" / "MASTER.BMP", RoundedSkinMaster());
  manager_->SetSkinName(L"Wide");
  Pump();
  std::unique_ptr<TForm> host(New<TForm>(Application));
  host->SetBounds(80, 80, 500, 400);
  bool locked = false;
  const TWndMethod own = host->WindowProc();
  host->SetWindowProc([&locked, own](TMessage& m) {
    if (m.Msg == SkinCommandMessage && SkinCommandCode(m.WParam) == scIsLocked) {
      m.Result = locked ? 1 : 0;
      return;
    }
    own(m);
  });
  host->Show();
  MakeForm(bsSizeable, false);
  form_->SetParent(host.get());
  form_->SetBounds(20, 20, 300, 200);
  Show();
  ASSERT_TRUE(provider_->SkinData()->ComplexState());
  locked = true;
  provider_->SkinData()->BGChanged = true;
  const int builds = provider_->ImageBuildCount();
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(provider_->ImageBuildCount(), builds);
  EXPECT_TRUE(provider_->SkinData()->OwnUpdating());
  locked = false;
  provider_->SkinData()->SetUpdating(false);
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  EXPECT_GT(provider_->ImageBuildCount(), builds);
  form_.reset();
  host.reset();
}

}  // namespace skin_test

namespace skin_test {

// While the system handles a form's new size (it moves the children), the
// form holds their painting back.
TEST_F(SkinnedFormFixture, AFormHoldsItsPaintingWhileTheSystemSizesIt) {
  form_.reset(New<TForm>(Application));
  form_->SetBounds(100, 100, 400, 300);
  int sizes = 0, held = 0;
  const TWndMethod own = form_->WindowProc();
  form_->SetWindowProc([&, own](TMessage& m) {
    if (m.Msg == WM_SIZE && provider_) {
      ++sizes;
      held += provider_->SkinData()->OwnUpdating() ? 1 : 0;
    }
    own(m);
  });
  provider_ = New<TsSkinProvider>(form_.get());
  Show();
  sizes = held = 0;
  form_->SetBounds(100, 100, 420, 320);
  ASSERT_GT(sizes, 0);
  EXPECT_EQ(held, sizes);
  EXPECT_FALSE(provider_->SkinData()->OwnUpdating());
  form_->SetWindowProc(own);
}

// A minimized form gets a new picture for its new size where the desktop
// did not compose when its provider was made; one made under composition
// leaves that to the desktop's thumbnail.
TEST_F(SkinnedFormFixture, AMinimizedFormsPictureDependsOnCompositionAtItsMaking) {
  for (const bool composed : {false, true}) {
    SCOPED_TRACE(composed ? "made under composition" : "made without");
    const auto composition = SetCompositionQuery([composed] { return composed; });
    MakeForm(bsSizeable, false);
    SetCompositionQuery(composition);
    provider_->SetAllowAnimation(false);
    Show();
    // One that minimizes onto the desktop (a taskbar button's window shows nothing).
    SetWindowLongW(Wnd(), GWL_EXSTYLE, GetWindowLongW(Wnd(), GWL_EXSTYLE) & ~WS_EX_APPWINDOW);
    ShowWindow(Wnd(), SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(Wnd()));
    provider_->SkinData()->EmptyCache();
    provider_->SkinData()->InitCacheBmp();
    const int builds = provider_->ImageBuildCount();
    SendMessageW(Wnd(), WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(provider_->ImageBuildCount() > builds, !composed);
  }
}

}  // namespace skin_test

namespace skin_test {

namespace {

// A windowless child that counts the times it is told the picture behind it changed.
class TBackgroundProbe : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  int told = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SkinCommandMessage && SkinCommandCode(m.WParam) == scBGChanged) ++told;
    TGraphicControl::WndProc(m);
  }
};

}  // namespace

// A form whose first picture was made by a print of its frame alone tells its
// windowless children, at its first client paint, that the picture behind
// them is new; later paints of an unchanged picture tell them nothing.
TEST_F(SkinnedFormFixture, TheFirstClientPaintAfterAPrintedFrameTellsTheGraphicChildren) {
  MakeForm(bsSizeable, false);
  auto* probe = New<TBackgroundProbe>(form_.get());
  probe->SetParent(form_.get());
  probe->SetBounds(10, 10, 40, 20);
  form_->HandleNeeded();
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(Wnd(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
  DeleteDC(dc);
  ASSERT_EQ(probe->told, 0);
  Show();
  UpdateWindow(Wnd());
  EXPECT_EQ(probe->told, 1);
  RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(probe->told, 1);
}

}  // namespace skin_test

namespace skin_test {

// While a form animation shows its pictures, the system's own paint of the
// form is only validated (the pictures stand for the form); a paint asked
// for with a DC draws.
TEST_F(SkinnedFormFixture, ThePaintOfTheSystemDrawsNothingWhileAFormAnimationRuns) {
  MakeForm();
  const COLORREF marker = RGB(0x12, 0x34, 0x56);
  const auto markClient = [&] {
    HDC dc = GetDC(Wnd());
    HBRUSH brush = CreateSolidBrush(marker);
    RECT client{};
    GetClientRect(Wnd(), &client);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(Wnd(), dc);
  };
  const auto clientPixel = [&] {
    HDC dc = GetDC(Wnd());
    const COLORREF c = GetPixel(dc, 20, 20);
    ReleaseDC(Wnd(), dc);
    return c;
  };
  markClient();
  skin::SetAnimationRunning(true);
  InvalidateRect(Wnd(), nullptr, FALSE);
  UpdateWindow(Wnd());
  const COLORREF during = clientPixel();
  RECT update{};
  const bool validated = !GetUpdateRect(Wnd(), &update, FALSE);
  // With a DC the client is painted all the same.
  HDC dc = GetDC(Wnd());
  SendMessageW(Wnd(), WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(Wnd(), dc);
  const COLORREF given = clientPixel();
  skin::SetAnimationRunning(false);
  EXPECT_EQ(during, marker);
  EXPECT_TRUE(validated);
  EXPECT_EQ(given, ImagePixel(provider_->ClientOffsetX() + 20, provider_->ClientOffsetY() + 20));
  markClient();
  InvalidateRect(Wnd(), nullptr, FALSE);
  UpdateWindow(Wnd());
  EXPECT_EQ(clientPixel(), ImagePixel(provider_->ClientOffsetX() + 20, provider_->ClientOffsetY() + 20));
}

// Minimized to its taskbar button, a form's window shows nothing: its
// frame paint makes no picture. Another minimized form still gets one.
TEST_F(SkinnedFormFixture, AMinimizedAppWindowMakesNoPictureAtItsFramePaint) {
  for (const bool appWindow : {true, false}) {
    MakeForm();
    const LONG exStyle = GetWindowLongW(Wnd(), GWL_EXSTYLE) & ~WS_EX_APPWINDOW;
    SetWindowLongW(Wnd(), GWL_EXSTYLE, appWindow ? exStyle | WS_EX_APPWINDOW : exStyle);
    ShowWindow(Wnd(), SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(Wnd()));
    provider_->SkinData()->BGChanged = true;
    const int builds = provider_->ImageBuildCount();
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(provider_->ImageBuildCount() == builds, appWindow) << appWindow;
  }
}

}  // namespace skin_test
