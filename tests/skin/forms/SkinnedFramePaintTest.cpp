/*
 * Compiled only on Windows. Each test builds a form with the fixture's rounded skin and checks the
 * result against what the window really shows. It reads the window region, the window DC and
 * PrintWindow output, which are compared with the provider's cached image through ImagePixel. It
 * also checks hit codes from both FrameHitTest and WM_NCHITTEST, the states of the caption buttons
 * while they are pressed, the provider's count of image builds and the process's live GDI objects.
 * Messages are mostly sent directly, and Pump drains the queue so that queued repaints have run
 * before anything is read.
 */
#ifdef _WIN32
// The skinned frame on a real window: the region cut from the skin's
// corners, the frame strips the window shows against the provider's image,
// the caption text, and the hit test.
#include <windows.h>


#include "skin/paint/ColorAdjust.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tests/support/GdiObjectCount.h"
#include "tests/support/Pictures.h"

namespace skin_test {

using namespace classlib;
using skin::TsSkinProvider;

using SkinnedFrameTest = SkinnedFormFixture;

namespace {

// Window coordinates are relative to the window's top-left corner. A window with no region reads
// as outside at every point; the scratch region is created empty and always deleted.
bool InRegion(HWND wnd, int x, int y) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool inside = GetWindowRgn(wnd, region) != ERROR && PtInRegion(region, x, y);
  DeleteObject(region);
  return inside;
}

using test_support::LiveGdiObjects;

}  // namespace

// Worked points with radius 5: at (1,1) the corner centre is (5,5) and 16+16 = 32 > 25, so the
// pixel is key colour and cut away; at (4,4) the distance is 1+1 = 2, so it stays in; (0,5) lies
// outside the corner band and stays in.
TEST_F(SkinnedFrameTest, RegionCutsTheRoundedCornersOnly) {
  MakeForm();
  const int w = form_->Width(), h = form_->Height();
  struct Point {
    int x, y;
    bool inside;
  };
  for (const Point& p : {Point{0, 0, false}, Point{w - 1, 0, false}, Point{0, h - 1, false}, Point{w - 1, h - 1, false},
                         Point{1, 1, false}, Point{kCornerRadius, 0, true}, Point{0, kCornerRadius, true},
                         Point{w / 2, 0, true}, Point{w / 2, h - 1, true}, Point{w / 2, h / 2, true},
                         Point{kCornerRadius - 1, kCornerRadius - 1, true}})
    EXPECT_EQ(InRegion(Wnd(), p.x, p.y), p.inside) << p.x << "," << p.y;
  // Maximized: the rectangle inside the frame, in window coordinates.
  ShowWindow(Wnd(), SW_MAXIMIZE);
  Pump();
  // Maximized, the region is the rectangle inside the system frame: column f-1 is out and f is in;
  // on the right, w-f-1 is in and w-f is out.
  const int f = GetSystemMetrics(SM_CXFRAME);
  RECT r;
  GetWindowRect(Wnd(), &r);
  EXPECT_FALSE(InRegion(Wnd(), f - 1, f));
  EXPECT_TRUE(InRegion(Wnd(), f, f));
  EXPECT_TRUE(InRegion(Wnd(), r.right - r.left - f - 1, r.bottom - r.top - f - 1));
  EXPECT_FALSE(InRegion(Wnd(), r.right - r.left - f, f));
}

TEST_F(SkinnedFrameTest, AFormMayVetoItsFirstRegion) {
  form_.reset(New<TForm>(Application));
  TWndMethod own = form_->WindowProc();
  // The procedure answers the veto message with the veto code itself, which makes the provider
  // leave the window without a region; every other message goes to the form's own procedure.
  form_->SetWindowProc([own](TMessage& m) {
    if (m.Msg == skin::RegionVetoMessage && m.WParam == skin::RegionVetoCode) m.Result = skin::RegionVetoCode;
    else own(m);
  });
  form_->SetBounds(100, 100, 400, 300);
  provider_ = New<TsSkinProvider>(form_.get());
  Show();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(Wnd(), region), ERROR);
  DeleteObject(region);
  // The frame is painted all the same.
  EXPECT_GT(provider_->ImageBuildCount(), 0);
}

TEST_F(SkinnedFrameTest, WindowShowsTheImagesFrameAndPrintsIt) {
  MakeForm();
  // With wParam 1, WM_NCPAINT covers the whole frame, so the cached image is composed before it is
  // read.
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  TBitmap* image = provider_->SkinData()->CacheBmp();
  // The image has the window's size, so window coordinates index it directly.
  ASSERT_EQ(image->Width(), form_->Width());
  ASSERT_EQ(image->Height(), form_->Height());
  // PrintWindow into a memory bitmap of the window's size.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, form_->Width(), form_->Height());
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_TRUE(PrintWindow(Wnd(), memory, 0));
  HDC window = GetWindowDC(Wnd());
  // top is the client's offset from the window top, so the whole band above the client counts as
  // frame.
  const int f = GetSystemMetrics(SM_CXFRAME), top = provider_->ClientOffsetY(), w = form_->Width(),
            h = form_->Height();
  int checked = 0;
  // Samples every third row and every seventh column; points outside the region are skipped
  // because they show whatever lies behind the window.
  for (int y = 0; y < h; y += 3)
    for (int x = 0; x < w; x += 7) {
      const bool frame = y < top || x < f || x >= w - f || y >= h - f;
      if (!frame || !InRegion(Wnd(), x, y)) continue;
      ++checked;
      ASSERT_EQ(GetPixel(window, x, y), ImagePixel(x, y)) << x << "," << y;
      ASSERT_EQ(GetPixel(memory, x, y), ImagePixel(x, y)) << x << "," << y;
    }
  // Guards against a sampling grid that checked too few frame points to prove anything.
  EXPECT_GT(checked, 100);
  // The client area printed from the image too.
  EXPECT_EQ(GetPixel(memory, w / 2, h / 2), ImagePixel(w / 2, h / 2));
  ReleaseDC(Wnd(), window);
  // The old bitmap is selected back before the bitmap is deleted, and the DCs are released last.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// The size grip follows the client's corner when the form is resized: the
// window shows it in the bottom-right corner of its client rectangle, and
// nothing of it stays where the corner was.
TEST_F(SkinnedFrameTest, TheSizeGripMovesWithTheClientCornerOnAResize) {
  MakeForm();
  provider_->SetGripMode(skin::gmRightBottom);
  RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  Pump();
  // The grip's black pixels in the 16 x 16 square that ends at a client corner.
  const auto gripPixels = [&](const RECT& client) {
    HDC dc = GetDC(Wnd());
    int n = 0;
    // Counts black pixels in the 16 x 16 square that ends at the client corner; the grip in the
    // fixture's master alternates black and key-colour pixels.
    for (int y = client.bottom - 16; y < client.bottom; ++y)
      for (int x = client.right - 16; x < client.right; ++x) n += GetPixel(dc, x, y) == RGB(0, 0, 0) ? 1 : 0;
    ReleaseDC(Wnd(), dc);
    return n;
  };
  RECT before{};
  GetClientRect(Wnd(), &before);
  ASSERT_GT(gripPixels(before), 0);
  struct Step {
    int dw, dh;
  };
  // The form grows by 60 x 40 and then shrinks by 120 x 80, ending 20 x 20 smaller than at the
  // start. Only after the growth does the old corner still lie inside the client, so only then is
  // it checked to be free of grip pixels.
  for (const Step step : {Step{60, 40}, Step{-120, -80}}) {
    RECT old{};
    GetClientRect(Wnd(), &old);
    form_->SetBounds(100, 100, form_->Width() + step.dw, form_->Height() + step.dh);
    Pump();
    RECT now{};
    GetClientRect(Wnd(), &now);
    // Makes sure the client width really changed, so the old and new squares are different places.
    ASSERT_NE(now.right, old.right);
    EXPECT_GT(gripPixels(now), 0) << step.dw;
    if (step.dw > 0) {
      EXPECT_EQ(gripPixels(old), 0);
    }
  }
}

TEST_F(SkinnedFrameTest, CaptionStaysSkinnedAfterTextAndActivationChanges) {
  MakeForm();
  // Half the client offset falls in the middle of the caption band.
  const int y = provider_->ClientOffsetY() / 2;
  const int x = form_->Width() / 2 + 40;  // right of the caption text, left of the buttons
  auto windowPixel = [&] {
    HDC dc = GetWindowDC(Wnd());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(Wnd(), dc);
    return c;
  };
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_TRUE(provider_->FormActive());
  // Active, the title is drawn in its hot colour; changing the caption must not fall back to the
  // system's drawing.
  EXPECT_EQ(windowPixel(), kTitleHotColor);
  form_->SetCaption(L"Inny tytuł");
  EXPECT_EQ(windowPixel(), kTitleHotColor);
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_FALSE(provider_->FormActive());
  EXPECT_EQ(windowPixel(), kTitleColor);
  form_->SetCaption(L"Jeszcze inny");
  EXPECT_EQ(windowPixel(), kTitleColor);
}

TEST_F(SkinnedFrameTest, AddedTitleTakesTheTitleColoursAlignmentAndEllipsis) {
  MakeForm(bsSingle);
  // Hiding the main caption leaves the added title as the only text in the title's font colours.
  provider_->AddedTitle()->SetShowMainCaption(false);
  provider_->AddedTitle()->Font()->SetHeight(-12);
  // The columns where a colour shows in the caption row band of the image.
  auto extent = [&](COLORREF color, int& first, int& last) {
    first = -1;
    last = -1;
    for (int y = 2; y < provider_->ClientOffsetY() - 2; ++y)
      for (int x = 0; x < form_->Width(); ++x)
        if (ImagePixel(x, y) == color) {
          if (first < 0 || x < first) first = x;
          last = std::max(last, x);
        }
  };
  auto rebuild = [&] {
    // Marking the background changed forces PaintNonClientArea to compose a fresh image instead of
    // reusing the cached one.
    provider_->SkinData()->BGChanged = true;
    provider_->PaintNonClientArea();
  };
  provider_->AddedTitle()->SetText(L"Karty: 12");
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  rebuild();
  int first, last, unused;
  // The active form draws the text in the hot font colour; its left start and width are the
  // reference for later checks.
  extent(kTitleHotFont, first, last);
  ASSERT_GE(first, 0);
  const int leftStart = first, width = last - first;
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  rebuild();
  // Inactive, no hot-font pixel may remain; unused only receives the results.
  extent(kTitleHotFont, unused, unused);
  EXPECT_EQ(unused, -1);
  extent(kTitleFont, first, last);
  EXPECT_EQ(first, leftStart);

  // A colour of its own, mixed half way to the title's in an inactive form.
  provider_->AddedTitle()->Font()->SetColor(0x0000FF);  // red
  rebuild();
  // The inactive form mixes the title's own colour half way to the title font colour, and the test
  // looks for that exact mixed pixel.
  extent(static_cast<COLORREF>(skin::paint::MixColors(0x0000FF, kTitleFont, 0.5)), first, last);
  EXPECT_EQ(first, leftStart);

  provider_->AddedTitle()->Font()->SetColor(clNone);
  provider_->SetCaptionAlignment(taCenter);
  rebuild();
  extent(kTitleFont, first, last);
  const int centre = (first + last) / 2;
  // Centred text must centre within a sixth of the form's width of its middle, e.g. within 66 px
  // of 200 for a 400 px form.
  EXPECT_NEAR(centre, form_->Width() / 2, form_->Width() / 6);
  EXPECT_GT(first, leftStart + 20);
  provider_->SetCaptionAlignment(taRightJustify);
  rebuild();
  int rightFirst, rightLast;
  extent(kTitleFont, rightFirst, rightLast);
  EXPECT_GT(rightFirst, first);
  // Right alignment moves the text without changing its width by more than 2 px.
  EXPECT_NEAR(rightLast - rightFirst, width, 2);

  // Too long: cut at the buttons with an ellipsis, never left of the start.
  provider_->SetCaptionAlignment(taCenter);
  // 200 letters are far wider than the space before the buttons.
  provider_->AddedTitle()->SetText(std::wstring(200, L'M'));
  rebuild();
  extent(kTitleFont, first, last);
  EXPECT_EQ(first, leftStart);
  // The cut text ends left of the minimize button.
  EXPECT_LT(last, provider_->SystemButton(HTMINBUTTON).Rect.left);
}

TEST_F(SkinnedFrameTest, HitTestFollowsTheSkinnedButtonsAndTheFrame) {
  MakeForm(bsSizeable);
  const int w = form_->Width(), h = form_->Height(), f = GetSystemMetrics(SM_CXFRAME);
  auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  const POINT close = centre(provider_->SystemButton(HTCLOSE).Rect);
  const POINT max = centre(provider_->SystemButton(HTMAXBUTTON).Rect);
  const POINT min = centre(provider_->SystemButton(HTMINBUTTON).Rect);
  const POINT icon = centre(provider_->IconRect());
  struct Case {
    POINT p;
    int code;
  };
  // The edge cases fix the band width at f: column w-f still reads HTRIGHT and w-f-1 reads client,
  // and row h-f still reads HTBOTTOM.
  const Case cases[] = {
      {close, HTCLOSE},
      {max, HTMAXBUTTON},
      {min, HTMINBUTTON},
      {icon, HTSYSMENU},
      {{w / 2, f + 5}, HTCAPTION},
      {{w / 2, provider_->ClientOffsetY()}, HTCLIENT},  // the first client row
      {{0, 0}, HTTOPLEFT},
      {{f, 0}, HTTOP},
      {{w - 1, 0}, HTTOPRIGHT},
      {{0, h / 2}, HTLEFT},
      {{w - 1, h / 2}, HTRIGHT},
      {{w - f, h / 2}, HTRIGHT},
      {{w - f - 1, h / 2}, HTCLIENT},
      {{w / 2, h - 1}, HTBOTTOM},
      {{w / 2, h - f}, HTBOTTOM},
      {{w - 1, h - 1}, HTBOTTOMRIGHT},
      {{0, h - 1}, HTBOTTOMLEFT},
  };
  // The provider's own answer; the message gives the buttons' and the
  // icon's, and leaves the bands, caption and client to the system.
  for (const Case& c : cases) EXPECT_EQ(provider_->FrameHitTest(Screen(c.p.x, c.p.y)), c.code) << c.p.x << "," << c.p.y;
  for (const Case& c : {cases[0], cases[1], cases[2], cases[3]}) EXPECT_EQ(HitAt(c.p.x, c.p.y), c.code);
  // Maximized: no sizing codes.
  ShowWindow(Wnd(), SW_MAXIMIZE);
  Pump();
  RECT r;
  GetWindowRect(Wnd(), &r);
  // Maximized, a caption point and a point just inside the right frame may read caption or client,
  // never a sizing code.
  for (POINT p : {POINT{(r.right - r.left) / 2, f + 8}, POINT{r.right - r.left - f - 1, (r.bottom - r.top) / 2}})
    EXPECT_TRUE(HitAt(p.x, p.y) == HTCAPTION || HitAt(p.x, p.y) == HTCLIENT) << p.x << "," << p.y;
  ShowWindow(Wnd(), SW_RESTORE);
  Pump();
  // The size grip answers bottom-right over the client.
  provider_->SetGripMode(skin::gmRightBottom);
  Pump();
  // 2 px in from the client's bottom-right corner the grip answers bottom-right, while 30 px in is
  // plain client.
  EXPECT_EQ(HitAt(w - f - 2, h - f - 2), HTBOTTOMRIGHT);
  EXPECT_EQ(HitAt(w - f - 30, h - f - 30), HTCLIENT);
}

TEST_F(SkinnedFrameTest, HelpAndUserButtonsAnswerTheirOwnCodes) {
  // Minimize shown, maximize hidden, help set: help must not read as minimize.
  form_.reset(New<TForm>(Application));
  // Help with minimize but no maximize, the layout where the help button could be read as
  // minimize.
  form_->SetBorderStyle(bsSingle);
  form_->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biHelp});
  form_->SetBounds(100, 100, 400, 300);
  provider_ = New<TsSkinProvider>(form_.get());
  // An added title button with no further setup, cast to the provider's own title-button type to
  // reach its rectangle.
  auto* user = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  Show();
  auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  ASSERT_FALSE(provider_->SystemMenu()->VisibleMax());
  const POINT help = centre(provider_->SystemButton(HTHELP).Rect);
  const POINT min = centre(provider_->SystemButton(HTMINBUTTON).Rect);
  const POINT button = centre(user->BtnData.Rect);
  EXPECT_EQ(HitAt(help.x, help.y), HTHELP);
  EXPECT_EQ(HitAt(min.x, min.y), HTMINBUTTON);
  EXPECT_EQ(HitAt(button.x, button.y), skin::htUserButton);
  EXPECT_EQ(provider_->TitleButtonAt(POINT{button.x, button.y}), 4);
}

TEST_F(SkinnedFrameTest, AUserButtonOverTheCloseButtonWinsTheOtherSystemButtonsWinOverIt) {
  form_.reset(New<TForm>(Application));
  form_->SetBorderStyle(bsSingle);
  form_->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize, biHelp});
  form_->SetBounds(100, 100, 400, 300);
  provider_ = New<TsSkinProvider>(form_.get());
  auto* user = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
  Show();
  struct Case {
    int under, answer;
  };
  // Only over the close button does the user button win; over the other system buttons their own
  // codes win.
  const Case cases[] = {
      {HTCLOSE, skin::htUserButton}, {HTMAXBUTTON, HTMAXBUTTON}, {HTMINBUTTON, HTMINBUTTON}, {HTHELP, HTHELP}};
  for (const Case& c : cases) {
    // The user button laid over the system button, at its drawn place.
    const RECT r = provider_->SystemButton(c.under).Rect;
    ASSERT_LT(r.left, r.right) << c.under;
    // Only the rectangle is changed, with no repaint; the hit test reads BtnData.Rect as it
    // stands.
    user->BtnData.Rect = r;
    EXPECT_EQ(HitAt((r.left + r.right) / 2, (r.top + r.bottom) / 2), c.answer) << c.under;
  }
}

TEST_F(SkinnedFrameTest, ACloseReleasedElsewhereDoesNothing) {
  MakeForm();
  int closes = 0;
  // Every close request is counted and refused, so an unwanted close shows as a count and the form
  // stays.
  form_->OnCloseQuery = [&](TObject*, bool& canClose) {
    ++closes;
    canClose = false;
  };
  const RECT& r = provider_->SystemButton(HTCLOSE).Rect;
  const POINT inside = Screen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(Wnd(), WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(inside.x, inside.y));
  // State 2 is what the press leaves on the close button; the release below must put it back to 0.
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 2);
  // The cursor moves 200 px left and 100 px down, off the button, before the release is sent.
  SetCursorPos(inside.x - 200, inside.y + 100);
  SendMessageW(Wnd(), WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(provider_->SystemButton(HTCLOSE).State, 0);
}

// The minimize button pressed and released off it minimizes nothing; a
// release off every caption button is the form's own, one over another
// button is nobody's.
TEST_F(SkinnedFrameTest, AMinimizeReleasedElsewhereGoesToTheFormOnlyOffTheButtons) {
  int releasesSeen = 0;
  // The watcher sits below the provider, so it counts only the releases the provider passes on.
  MakeWatchedForm([&](TMessage& m) {
    if (m.Msg == WM_NCLBUTTONUP || m.Msg == WM_LBUTTONUP) ++releasesSeen;
  });
  const RECT& min = provider_->SystemButton(HTMINBUTTON).Rect;
  const RECT& close = provider_->SystemButton(HTCLOSE).Rect;
  const POINT onMin = Screen((min.left + min.right) / 2, (min.top + min.bottom) / 2);
  struct Case {
    const char* where;
    UINT msg;
    POINT at;  // screen
    int seen;
  };
  // A release over the caption or the client reaches the form once; one over the close button
  // reaches nobody.
  const Case cases[] = {
      {"caption", WM_NCLBUTTONUP, Screen(60, (min.top + min.bottom) / 2), 1},
      {"client", WM_LBUTTONUP, Screen(form_->Width() / 2, form_->Height() / 2), 1},
      {"close button", WM_NCLBUTTONUP, Screen((close.left + close.right) / 2, (close.top + close.bottom) / 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SendMessageW(Wnd(), WM_NCLBUTTONDOWN, HTMINBUTTON, MAKELPARAM(onMin.x, onMin.y));
    ASSERT_EQ(provider_->SystemButton(HTMINBUTTON).State, 2);
    POINT at = c.at;
    // Client messages carry client coordinates, while non-client ones keep screen coordinates.
    if (c.msg == WM_LBUTTONUP) ScreenToClient(Wnd(), &at);
    releasesSeen = 0;
    SendMessageW(Wnd(), c.msg, c.msg == WM_LBUTTONUP ? 0 : HTNOWHERE, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(releasesSeen, c.seen);
    EXPECT_EQ(provider_->SystemButton(HTMINBUTTON).State, 0);
    EXPECT_FALSE(IsIconic(Wnd()));
    EXPECT_TRUE(IsWindowVisible(Wnd()));
  }
}

TEST_F(SkinnedFrameTest, UnchangedPaintsAndMovesReuseTheImage) {
  // The form is made hidden and then shown, so the count covers its first showing.
  MakeForm(bsSizeable, false);
  Show();
  // Showing composes the image a few times at most; a caption change once.
  EXPECT_GE(provider_->ImageBuildCount(), 1);
  EXPECT_LE(provider_->ImageBuildCount(), 3);
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  int builds = provider_->ImageBuildCount();
  form_->SetCaption(L"Nowy");
  Pump();
  // One caption change must compose the image exactly once.
  EXPECT_EQ(provider_->ImageBuildCount(), builds + 1);
  builds = provider_->ImageBuildCount();
  const POINT caption = Screen(form_->Width() / 2, 8);
  // A hundred moves over the caption, x varying by 0 to 4 px, each with a full frame paint; since
  // nothing changed, no image is composed again.
  for (int i = 0; i < 100; ++i) {
    SendMessageW(Wnd(), WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(caption.x + i % 5, caption.y));
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  }
  EXPECT_EQ(provider_->ImageBuildCount(), builds);
}

TEST_F(SkinnedFrameTest, ResizeActivateRepaintCyclesKeepTheGdiCount) {
  MakeForm();
  auto cycle = [&](int i) {
    // The size varies by i%7 and i%5 and activation alternates with i's parity, so every cycle
    // changes something.
    form_->SetBounds(100, 100, 400 + i % 7, 300 + i % 5);
    SendMessageW(Wnd(), WM_NCACTIVATE, i % 2, 0);
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  };
  // Twenty warm-up cycles let the caches reach a steady size before the baseline is taken.
  for (int i = 0; i < 20; ++i) cycle(i);
  const DWORD before = LiveGdiObjects();
  // A thousand more cycles must leave the live GDI object count unchanged.
  for (int i = 0; i < 1000; ++i) cycle(i);
  EXPECT_EQ(LiveGdiObjects(), before);
}

// A picture (scripts/pictures.sh): the rounded skin's frame, active and inactive.
TESSARILO_PICTURE_F(SkinnedFrameTest, PicturesOfTheRoundedSkin) {
  MakeForm();
  provider_->AddedTitle()->SetText(L"Zaokrąglone rogi");
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
  const std::wstring dir = test_support::PicturesDir();
  // The composed image is saved while the form is active.
  provider_->SkinData()->CacheBmp()->SaveToFile(dir + L"\\rounded-active.bmp");
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  // The inactive image is saved right after the activation message, with no WM_NCPAINT between
  // them.
  provider_->SkinData()->CacheBmp()->SaveToFile(dir + L"\\rounded-inactive.bmp");
  Sleep(1500);
}

}  // namespace skin_test
#endif
