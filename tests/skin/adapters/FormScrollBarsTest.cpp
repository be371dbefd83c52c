// An auto-scrolling form under its provider: the form's own scroll bars are
// drawn by the skin in its frame, the provider's client offsets leave room
// for them, and scrolling through a skinned bar moves the client.
#include <functional>

#include "classlib/controls/Forms.h"
#include "classlib/controls/Shape.h"
#include "classlib/menus/Menus.h"
#include "skin/adapters/ScrollWnd.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "tests/skin/adapters/FormAdapterFixture.h"
#include "tests/skin/adapters/ScreenShot.h"

namespace skin_test {

using namespace classlib;
using namespace skin;
using namespace skin::adapters;

namespace {

constexpr COLORREF kShapeColour = RGB(0xE0, 0x10, 0x90);

class FormScrollBarsTest : public FormAdapterFixture {
 protected:
  void SetUp() override {
    FormAdapterFixture::SetUp();
    manager_->SetExtendedBorders(false);
    manager_->SetActive(true);
    // Presses on the bars start no repeat.
    ScrollPlatform().SetTimer = [](HWND, UINT_PTR id, UINT) { return id; };
    ScrollPlatform().KillTimer = [](HWND, UINT_PTR) {};
  }
  void TearDown() override {
    form_.reset();
    FormAdapterFixture::TearDown();
  }
  // A shown auto-scrolling form with a provider and a shape at (X, Y);
  // with Menu a menu bar of one item.
  void MakeForm(int x, int y, bool menu = false) {
    form_.reset(New<TForm>(Application));
    form_->SetBounds(80, 80, 360, 260);
    form_->SetCaption(L"Okno");
    form_->SetAutoScroll(true);
    if (menu) {
      auto* bar = New<TMainMenu>(form_.get());
      auto* file = New<TMenuItem>(form_.get());
      file->SetCaption(L"Plik");
      bar->Items()->Add(file);
      form_->SetMenu(bar);
    }
    shape_ = New<TShape>(form_.get());
    shape_->SetParent(form_.get());
    shape_->SetBounds(x, y, 60, 40);
    shape_->Brush()->SetColor(static_cast<TColor>(kShapeColour));
    shape_->Pen()->SetColor(static_cast<TColor>(kShapeColour));
    provider_ = New<TsSkinProvider>(form_.get());
    form_->Show();
    Pump();
    UpdateWindow(form_->Handle());
  }
  HWND Wnd() const { return form_->Handle(); }
  // Where the system put the client area inside the window.
  POINT ClientOrigin() const {
    POINT p{0, 0};
    ClientToScreen(Wnd(), &p);
    RECT r;
    GetWindowRect(Wnd(), &r);
    return POINT{p.x - r.left, p.y - r.top};
  }
  // The vertical bar's rectangle in window coordinates.
  RECT VBarInWindow() const {
    auto* adapter = static_cast<TacScrollWnd*>(GetAdapter(Wnd()));
    RECT v, r;
    VertScrollBarRect(adapter, Wnd(), v);
    GetWindowRect(Wnd(), &r);
    OffsetRect(&v, -r.left, -r.top);
    return v;
  }
  // A form with an extended border (both bars with Bars), sized once since
  // it showed; its border window.
  HWND MakeBorderedForm(bool bars) {
    MakeForm(bars ? 500 : 20, bars ? 400 : 20);
    if (!provider_->BorderForm()) return nullptr;
    form_->SetBounds(80, 80, 370, 270);
    Pump();
    return provider_->BorderForm()->BorderWindow();
  }
  // Pixels of the key colour where the bars and their corner show.
  int KeyedPixelsOfTheBars() const {
    const POINT origin = ClientOrigin();
    RECT client;
    GetClientRect(Wnd(), &client);
    const RECT bars{origin.x, origin.y, origin.x + client.right + provider_->VertScrollBarSize(),
                    origin.y + client.bottom + provider_->HorzScrollBarSize()};
    MemoryDC copy(bars.right, bars.bottom);
    HDC window = GetWindowDC(Wnd());
    BitBlt(copy.Handle(), 0, 0, bars.right, bars.bottom, window, 0, 0, SRCCOPY);
    ReleaseDC(Wnd(), window);
    int keyed = 0;
    for (int y = bars.top; y < bars.bottom; ++y)
      for (int x = bars.left; x < bars.right; ++x)
        if ((x >= origin.x + client.right || y >= origin.y + client.bottom) &&
            GetPixel(copy.Handle(), x, y) == RGB(255, 0, 255))
          ++keyed;
    return keyed;
  }
  // Whether a point of the border window (its own coordinates) lies in its region.
  static bool InRegion(HWND border, POINT p) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool inside = GetWindowRgn(border, region) != ERROR && PtInRegion(region, p.x, p.y);
    DeleteObject(region);
    return inside;
  }
  // The middle of the vertical bar in the border window's coordinates.
  POINT VBarInBorder(HWND border) const {
    RECT form, frame, client;
    GetWindowRect(Wnd(), &form);
    GetWindowRect(border, &frame);
    GetClientRect(Wnd(), &client);
    const POINT origin = ClientOrigin();
    return POINT{form.left - frame.left + origin.x + client.right + provider_->VertScrollBarSize() / 2,
                 form.top - frame.top + origin.y + client.bottom / 2};
  }
  COLORREF SectionColour(const wchar_t* name) const {
    const int index = manager_->GetSkinIndex(name);
    const TColor c = manager_->Skin()->Sections[static_cast<size_t>(index)].Props[0].Color;
    return RGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }

  std::unique_ptr<TForm> form_;
  TShape* shape_ = nullptr;
  TsSkinProvider* provider_ = nullptr;
};

TEST_F(FormScrollBarsTest, AFormReachingBelowItsClientGetsASkinnedVerticalBarInItsFrame) {
  MakeForm(20, 400);
  ASSERT_NE(provider_->FormScrollBars(), nullptr);
  EXPECT_TRUE(GetWindowLongW(Wnd(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_GT(provider_->VertScrollBarSize(), 0);
  EXPECT_EQ(provider_->HorzScrollBarSize(), 0);
  EXPECT_EQ(form_->VertScrollBar()->Range(), 440);
  // The bar stands right of the client area, in the skin's track colour
  // below the thumb (the thumb is at the top).
  const RECT v = VBarInWindow();
  RECT client;
  GetClientRect(Wnd(), &client);
  EXPECT_EQ(v.left, ClientOrigin().x + client.right);
  const int arrow = GetScrollBarSize(static_cast<TacScrollWnd*>(GetAdapter(Wnd()))->VertBar.get(), false, true);
  const POINT at{(v.left + v.right) / 2, v.bottom - arrow - 4};
  EXPECT_EQ(WindowPixel(Wnd(), at.x, at.y), SectionColour(L"SCROLLBAR2V"));
  // A print of the form (the animations' picture of it) holds the bar too.
  PrintedWindow printed(Wnd());
  EXPECT_EQ(printed.At(at.x, at.y), SectionColour(L"SCROLLBAR2V"));
}

TEST_F(FormScrollBarsTest, TheClientOffsetsAndTheBarsBackgroundComeFromTheFormWithBothBars) {
  MakeForm(500, 400);
  ASSERT_GT(provider_->VertScrollBarSize(), 0);
  ASSERT_GT(provider_->HorzScrollBarSize(), 0);
  const POINT origin = ClientOrigin();
  EXPECT_EQ(provider_->ClientOffsetX(), origin.x);
  EXPECT_EQ(provider_->ClientOffsetY(), origin.y);
  // Behind the bars' rounded parts and in their corner lies the form's
  // picture, never the skin's key colour.
  EXPECT_EQ(KeyedPixelsOfTheBars(), 0);
  // The form's picture of its client lands on the client.
  const LRESULT both = SendMessageW(Wnd(), SkinCommandMessage, SkinCommandWParam(scClientOffset), 0);
  EXPECT_EQ(LOWORD(both), origin.x);
  EXPECT_EQ(HIWORD(both), origin.y);
}

TEST_F(FormScrollBarsTest, APageDownOnTheSkinnedBarMovesTheClient) {
  MakeForm(20, 300);
  const POINT origin = ClientOrigin();
  RECT client;
  GetClientRect(Wnd(), &client);
  ASSERT_LT(client.bottom, 300);  // the shape is below the client at first
  // A press on the track below the thumb, then the release.
  const RECT v = VBarInWindow();
  const int arrow = GetScrollBarSize(static_cast<TacScrollWnd*>(GetAdapter(Wnd()))->VertBar.get(), false, true);
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  const POINT press{wr.left + (v.left + v.right) / 2, wr.top + v.bottom - arrow - 2};
  SendMessageW(Wnd(), WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(press.x, press.y));
  POINT at = press;
  ScreenToClient(Wnd(), &at);
  SendMessageW(Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  Pump();
  UpdateWindow(Wnd());
  const int position = form_->VertScrollBar()->Position();
  EXPECT_EQ(position, 340 - client.bottom);  // a page is more than the rest: the end
  EXPECT_EQ(shape_->Top(), 300 - position);
  // The shape shows where it went; the thumb stands at the bar's end.
  EXPECT_EQ(WindowPixel(Wnd(), origin.x + 50, origin.y + 300 - position + 20), kShapeColour);
  EXPECT_EQ(GetScrollPos(Wnd(), SB_VERT), position);
}

TEST_F(FormScrollBarsTest, TheExtendedBorderLeavesTheBarsShowing) {
  manager_->SetExtendedBorders(true);
  MakeForm(500, 400);
  ASSERT_NE(provider_->BorderForm(), nullptr);
  HWND border = provider_->BorderForm()->BorderWindow();
  ASSERT_NE(border, nullptr);
  provider_->BorderForm()->UpdateExBorders(true, 255);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(border, region), ERROR);
  // The middle of each bar, in the border window's coordinates.
  RECT form, frame, client;
  GetWindowRect(Wnd(), &form);
  GetWindowRect(border, &frame);
  GetClientRect(Wnd(), &client);
  const POINT origin = ClientOrigin();
  const int x = form.left - frame.left + origin.x, y = form.top - frame.top + origin.y;
  const POINT vertical{x + client.right + provider_->VertScrollBarSize() / 2, y + client.bottom / 2};
  const POINT horizontal{x + client.right / 2, y + client.bottom + provider_->HorzScrollBarSize() / 2};
  EXPECT_FALSE(PtInRegion(region, vertical.x, vertical.y));
  EXPECT_FALSE(PtInRegion(region, horizontal.x, horizontal.y));
  DeleteObject(region);
  // The picture behind them is the form's, where the window stands in it
  // (the border window's picture, the window at the border's offsets).
  EXPECT_EQ(KeyedPixelsOfTheBars(), 0);
  RECT h{}, v{};
  auto* adapter = static_cast<TacScrollWnd*>(GetAdapter(Wnd()));
  HorzScrollBarRect(adapter, Wnd(), h);
  VertScrollBarRect(adapter, Wnd(), v);
  const POINT corner{v.left - form.left + 1, h.top - form.top + 1};
  const POINT at{corner.x + form.left - frame.left, corner.y + form.top - frame.top};
  const std::uint32_t cached =
      reinterpret_cast<const std::uint32_t*>(provider_->SkinData()->CacheBmp()->ScanLine(at.y))[at.x];
  EXPECT_EQ(WindowPixel(Wnd(), corner.x, corner.y), RGB((cached >> 16) & 0xFF, (cached >> 8) & 0xFF, cached & 0xFF));
}

// The menu line counts its rows from where the client begins: the
// horizontal bar below the client adds none.
TEST_F(FormScrollBarsTest, TheMenuLineKeepsOneRowAboveAFormWithBothBars) {
  MakeForm(500, 400, true);
  ASSERT_GT(provider_->HorzScrollBarSize(), 0);
  ASSERT_TRUE(provider_->MenuLineVisible());
  EXPECT_EQ(provider_->MenuRows(), 1);
  EXPECT_EQ(provider_->ClientOffsetY(), ClientOrigin().y);
}

namespace {

// Runs after the window procedure of every WM_SIZE of the thread.
std::function<void(HWND)>& AfterSize() {
  static std::function<void(HWND)> work;
  return work;
}

LRESULT CALLBACK AfterSizeHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && m->message == WM_SIZE && AfterSize()) AfterSize()(m->hwnd);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// A form with an extended border that takes a new size has its border
// window placed by the time it hears the size, the bars' new strips in the
// border window's hole.
TEST_F(FormScrollBarsTest, TheBorderWindowFollowsANewSizeAtOnceLeavingTheBarsUncovered) {
  manager_->SetExtendedBorders(true);
  for (const bool bars : {false, true}) {
    const HWND border = MakeBorderedForm(bars);
    ASSERT_NE(border, nullptr);
    ASSERT_EQ(provider_->VertScrollBarSize() > 0 && provider_->HorzScrollBarSize() > 0, bars);
    RECT during{};
    bool barCovered = true;
    AfterSize() = [&](HWND wnd) {
      if (wnd != Wnd() || during.right != 0) return;  // the first one
      GetWindowRect(border, &during);
      barCovered = InRegion(border, VBarInBorder(border));
    };
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, AfterSizeHook, nullptr, GetCurrentThreadId());
    form_->SetBounds(80, 80, 430, 330);
    UnhookWindowsHookEx(hook);
    AfterSize() = nullptr;
    Pump();
    RECT after{};
    GetWindowRect(border, &after);
    EXPECT_EQ(during.right - during.left, after.right - after.left) << bars;
    EXPECT_EQ(during.bottom - during.top, after.bottom - after.top) << bars;
    if (bars) { EXPECT_FALSE(barCovered); }
    form_.reset();
  }
}

// Before a form with an extended border shrinks, its border window's region
// takes the new size, so no old frame shows beyond it; not while the form's
// own bars show (the cut would take their strips).
TEST_F(FormScrollBarsTest, AShrinkingFormCutsItsBorderWindowAheadUnlessItsBarsShow) {
  manager_->SetExtendedBorders(true);
  for (const bool bars : {false, true}) {
    const HWND border = MakeBorderedForm(bars);
    ASSERT_NE(border, nullptr);
    ASSERT_EQ(provider_->VertScrollBarSize() > 0, bars);
    RECT form{}, frame{};
    GetWindowRect(Wnd(), &form);
    GetWindowRect(border, &frame);
    // On the form's right frame, beyond where the border ends after the shrink.
    const POINT edge{form.right - frame.left - 2, form.top - frame.top + (form.bottom - form.top) / 2};
    ASSERT_TRUE(InRegion(border, edge));
    WINDOWPOS position{Wnd(), nullptr, form.left, form.top, form.right - form.left - 120, form.bottom - form.top - 120,
                       SWP_NOACTIVATE | SWP_NOZORDER};
    SendMessageW(Wnd(), WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    EXPECT_EQ(InRegion(border, edge), bars) << bars;
    form_.reset();
  }
}

TEST_F(FormScrollBarsTest, AWindowMadeAnewGetsItsBarsAnewAndTheSkinsRemovalTakesThem) {
  MakeForm(20, 400);
  const HWND before = Wnd();
  form_->RecreateWnd();
  form_->HandleNeeded();
  Pump();
  ASSERT_NE(Wnd(), before);
  ASSERT_NE(provider_->FormScrollBars(), nullptr);
  EXPECT_EQ(provider_->FormScrollBars()->Window(), Wnd());
  EXPECT_GT(provider_->VertScrollBarSize(), 0);
  manager_->SetActive(false);
  Pump();
  EXPECT_EQ(provider_->FormScrollBars(), nullptr);
  EXPECT_EQ(GetAdapter(Wnd()), nullptr);
  EXPECT_TRUE(GetWindowLongW(Wnd(), GWL_STYLE) & WS_VSCROLL) << "the system's bar is back";
}

// A picture of an auto-scrolling form with both bars, scrolled part way
// (scripts/pictures.sh, under Xvfb).
TESSARILO_PICTURE_F(FormScrollBarsTest, AutoScrollingFormWithBothBars) {
  MakeForm(500, 400);
  SendMessageW(Wnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 60), 0);
  SendMessageW(Wnd(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 90), 0);
  RECT area;
  GetWindowRect(Wnd(), &area);
  InflateRect(&area, 12, 12);
  ShootShown(Wnd(), area, test_support::PicturePath(L"form-auto-scroll.png"));
}

}  // namespace
}  // namespace skin_test

namespace skin_test {

// The square between the ends of a sizable form's two skinned bars sizes the
// form as a size grip would: the provider answers it itself, as the system
// does under Wine (on Windows the system answers HTSIZE there); a form that
// does not size has no such square.
TEST_F(FormScrollBarsTest, TheCornerBetweenTheBarsSizesTheForm) {
  for (const bool sizable : {true, false}) {
    MakeForm(500, 400);
    if (!sizable) {
      form_->SetBorderStyle(bsSingle);
      Pump();
    }
    ASSERT_GT(provider_->VertScrollBarSize(), 0);
    ASSERT_GT(provider_->HorzScrollBarSize(), 0);
    RECT client{};
    GetClientRect(Wnd(), &client);
    POINT corner{client.right + provider_->VertScrollBarSize() / 2, client.bottom + provider_->HorzScrollBarSize() / 2};
    ClientToScreen(Wnd(), &corner);
    EXPECT_EQ(provider_->FrameHitTest(corner) == HTBOTTOMRIGHT, sizable);
    if (sizable) EXPECT_EQ(SendMessageW(Wnd(), WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
    form_.reset();
  }
}

}  // namespace skin_test
