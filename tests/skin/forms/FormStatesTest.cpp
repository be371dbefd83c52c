#ifdef _WIN32
// A skinned form in the states that change what its window shows: kept
// smaller than the screen when maximized, resized in a translucent move,
// suspended or erased through a DC that shows nothing, and its caption
// aligned to the right.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "classlib/controls/Panel.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/CaptionText.h"
#include "skin/manager/sSkinManager.h"
#include "tests/skin/forms/MoveLoopWatch.h"
#include "tests/skin/forms/SkinnedFormFixture.h"
#include "tests/skin/paint/DcPixels.h"
#include "tests/support/MemoryDC.h"

namespace skin_test {

using namespace classlib;

namespace {

class FormStatesTest : public SkinnedFormFixture {
 protected:
  void TearDown() override {
    if (GetCapture()) ReleaseCapture();
    SkinnedFormFixture::TearDown();
  }
  bool InRegion(int x, int y) const {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool inside = GetWindowRgn(Wnd(), region) != ERROR && PtInRegion(region, x, y);
    DeleteObject(region);
    return inside;
  }
  // Visits every pixel of the caption's band on the window (above the client).
  template <class Visit>
  void ForCaptionBand(Visit visit) const {
    POINT client{0, 0};
    ClientToScreen(Wnd(), &client);
    RECT window{};
    GetWindowRect(Wnd(), &window);
    HDC dc = GetWindowDC(Wnd());
    for (int y = 0; y < client.y - window.top; ++y)
      for (int x = 0; x < window.right - window.left; ++x) visit(x, y, GetPixel(dc, x, y));
    ReleaseDC(Wnd(), dc);
  }
  int PixelsOf(COLORREF color) const {
    int n = 0;
    ForCaptionBand([&](int, int, COLORREF c) { n += c == color; });
    return n;
  }
  // The last column of the caption's band where a colour shows.
  int LastColumnOf(COLORREF color) const {
    int last = -1;
    ForCaptionBand([&](int x, int, COLORREF c) {
      if (c == color) last = std::max(last, x);
    });
    return last;
  }
  void RepaintFrame() {
    provider_->SkinData()->BGChanged = true;
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    Pump();
  }
};

}  // namespace

TEST_F(FormStatesTest, AMaximizedFormKeptSmallerByItsConstraintsKeepsItsFrame) {
  MakeForm(bsSizeable, false);
  form_->Constraints()->SetMaxWidth(500);
  form_->Constraints()->SetMaxHeight(400);
  Show();
  ShowWindow(Wnd(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(Wnd()));
  RECT window{};
  GetWindowRect(Wnd(), &window);
  ASSERT_LE(window.right - window.left, 500);
  POINT client{0, 0};
  ClientToScreen(Wnd(), &client);
  const int frameLeft = client.x - window.left, middle = (window.bottom - window.top) / 2;
  ASSERT_GT(frameLeft, 1);
  // The whole frame shows, its rounded corners cut as on a normal form.
  EXPECT_TRUE(InRegion(0, middle));
  EXPECT_TRUE(InRegion(window.right - window.left - 1, middle));
  EXPECT_TRUE(InRegion((window.right - window.left) / 2, 0));
  EXPECT_FALSE(InRegion(0, 0));
}

TEST_F(FormStatesTest, ANewSizeEndsATranslucentMove) {
  manager_->AnimEffects()->BlendOnMoving()->SetActive(true);
  manager_->AnimEffects()->BlendOnMoving()->SetBlendValue(170);
  MakeForm();
  static POINT grab;
  static HWND wnd;
  static bool layeredAfterSize;
  grab = Screen(200, 12);
  wnd = Wnd();
  layeredAfterSize = true;
  SetCursorPos(grab.x, grab.y);
  Pump();
  TMoveLoopWatch watch;
  // Inside the loop the form gets a new size, then the hand lets go.
  SetTimer(nullptr, 0, 60, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    SetWindowPos(wnd, nullptr, 0, 0, 440, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layeredAfterSize = (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    LeftButton(false);
  });
  LeftButton(true);
  Pump();
  EXPECT_GE(watch.Loops(), 1);
  EXPECT_FALSE(layeredAfterSize);
  EXPECT_EQ(provider_->MoveTimer(), nullptr);
  EXPECT_FALSE(GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(FormStatesTest, ErasingLeavesTheWindowAsItStandsWhileSuspendedOrClippedAway) {
  MakeForm();
  // A child that hears the end of its parent's update.
  auto* panel = New<TPanel>(form_.get());
  panel->SetParent(form_.get());
  panel->SetBounds(10, 10, 50, 50);
  int updatesEnded = 0;
  const TWndMethod own = panel->WindowProc();
  panel->SetWindowProc([&, own](TMessage& m) {
    if (m.Msg == skin::SkinCommandMessage && HIWORD(m.WParam) == skin::scEndUpdate) ++updatesEnded;
    own(m);
  });
  Pump();
  test_support::MemoryDC memory(200, 200);
  const HDC dc = memory.Handle();
  constexpr COLORREF kMarker = RGB(0x12, 0xEE, 0x34);
  auto erased = [&] {
    memory.Fill(kMarker);
    updatesEnded = 0;
    SendMessageW(Wnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    return GetPixel(dc, 150, 150);
  };
  provider_->SetSuspended(true);
  EXPECT_EQ(erased(), kMarker);
  EXPECT_EQ(updatesEnded, 0);
  provider_->SetSuspended(false);
  EXPECT_NE(erased(), kMarker);
  EXPECT_GT(updatesEnded, 0);
  // Clipped away: nothing of the window shows there, and nothing is told.
  IntersectClipRect(dc, 0, 0, 0, 0);
  erased();
  EXPECT_EQ(updatesEnded, 0);
}

TEST_F(FormStatesTest, ARightAlignedCaptionKeepsFourPixelsBeforeTheButtons) {
  MakeForm(bsSingle);
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  provider_->SetCaptionAlignment(taRightJustify);
  provider_->AddedTitle()->Font()->SetHeight(-12);
  // An added title after a main caption ends at the text's right edge ...
  form_->SetCaption(L"Okno");
  provider_->AddedTitle()->SetText(L"Karty");
  RepaintFrame();
  const int afterMain = LastColumnOf(kTitleFont);
  ASSERT_GT(afterMain, 0);
  // ... the same text alone, in the main caption's place, 4 pixels before it.
  provider_->AddedTitle()->SetShowMainCaption(false);
  RepaintFrame();
  EXPECT_EQ(LastColumnOf(kTitleFont), afterMain - 4);
}

// A user button's glyph held down sinks a pixel right and down where the
// press is painted at once; while a fade carries the press (glowing
// allowed) the frame under it keeps the released glyph.
TEST_F(FormStatesTest, APressedUserButtonsGlyphSinksByAPixelWherePaintedAtOnce) {
  constexpr COLORREF kGlyph = RGB(0x10, 0x90, 0x30);
  TBitmap glyph;
  glyph.SetPixelFormat(pf24bit);
  glyph.SetSize(6, 6);
  glyph.Canvas()->Lock();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) SetPixel(glyph.Canvas()->Handle(), x, y, y == 5 ? RGB(0xFF, 0, 0xFF) : kGlyph);
  glyph.Canvas()->Unlock();
  for (const bool glowing : {false, true}) {
    SCOPED_TRACE(glowing ? "faded" : "painted at once");
    manager_->Effects()->SetAllowGlowing(glowing);
    MakeForm(bsSizeable, false);
    auto* button = static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Add());
    button->Glyph()->Assign(&glyph);
    Show();
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    // The glyph's box on the window.
    auto glyphBox = [&] {
      HDC dc = GetWindowDC(Wnd());
      const RECT box = skin::paint::testing::ColourBox(dc, button->BtnData.Rect, kGlyph);
      ReleaseDC(Wnd(), dc);
      return box;
    };
    const RECT normal = glyphBox();
    ASSERT_EQ(normal.right - normal.left, 6);
    const int sink = glowing ? 0 : 1;
    const RECT& r = button->BtnData.Rect;
    const POINT centre = Screen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SetCursorPos(centre.x, centre.y);
    test_support::PumpFor(30);
    LeftButton(true);
    test_support::PumpFor(60);
    ASSERT_EQ(button->BtnData.State, 2);
    RECT pressed = glyphBox();
    // The frame painted anew while it is held.
    provider_->SkinData()->BGChanged = true;
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    const RECT repainted = glyphBox();
    LeftButton(false);
    test_support::PumpFor(60);
    for (const RECT& held : {pressed, repainted}) {
      EXPECT_EQ(held.left - normal.left, sink);
      EXPECT_EQ(held.top - normal.top, sink);
      EXPECT_EQ(held.right - held.left, 6);
    }
    // Released, it is back in its place.
    provider_->SkinData()->BGChanged = true;
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    const RECT released = glyphBox();
    EXPECT_TRUE(EqualRect(&released, &normal));
  }
}

TEST_F(FormStatesTest, ARightToLeftCaptionStandsWhereALeftToRightOneAlignedRightDoes) {
  MakeForm(bsSingle);
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  form_->SetCaption(L"Okno: karty");
  provider_->SetCaptionAlignment(taRightJustify);
  RepaintFrame();
  const int right = LastColumnOf(kTitleFont);
  const int pixels = PixelsOf(kTitleFont);
  ASSERT_GT(right, 0);
  // Read right to left, "left" is the right end; the same text, other pixels.
  form_->SetBiDiMode(bdRightToLeft);
  provider_->SetCaptionAlignment(taLeftJustify);
  RepaintFrame();
  EXPECT_NEAR(LastColumnOf(kTitleFont), right, 1);
  EXPECT_NEAR(PixelsOf(kTitleFont), pixels, pixels / 10);
  form_->SetBiDiMode(bdLeftToRight);
  RepaintFrame();
  EXPECT_LT(LastColumnOf(kTitleFont), right - 40);
}

TEST_F(FormStatesTest, HiddenUserButtonsStillKeepTheCaptionClearOfTheirPlace) {
  MakeForm(bsSizeable, false);
  for (int i = 0; i < 2; ++i) provider_->TitleButtons()->Add();
  Show();
  SendMessageW(Wnd(), WM_NCACTIVATE, TRUE, 0);
  form_->SetCaption(std::wstring(120, L'M'));
  RepaintFrame();
  const int end = LastColumnOf(kTitleHotFont);
  const int glyphs = PixelsOf(RGB(0xE0, 0xE0, 0));  // the maximize and user buttons' glyphs
  ASSERT_GT(end, 0);
  for (int i = 0; i < 2; ++i) static_cast<skin::TsTitleButton*>(provider_->TitleButtons()->Items(i))->SetVisible(false);
  RepaintFrame();
  // The buttons are gone; the cut caption ends where it did.
  EXPECT_LT(PixelsOf(RGB(0xE0, 0xE0, 0)), glyphs);
  EXPECT_EQ(LastColumnOf(kTitleHotFont), end);
}

TEST_F(FormStatesTest, TheLibrarysSwitchWritesCaptionsInTheDefaultCharset) {
  MakeForm(bsSingle);
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  form_->SetCaption(L"Okno kolekcji");
  // The caption's text pixels, row by row.
  auto text = [&] {
    RepaintFrame();
    std::vector<bool> ink;
    ForCaptionBand([&](int, int, COLORREF c) { ink.push_back(c == kTitleFont); });
    return ink;
  };
  const std::vector<bool> plain = text();
  ASSERT_GT(std::count(plain.begin(), plain.end(), true), 20);
  // A form whose font names the symbol set writes its caption in it ...
  form_->Font()->SetCharset(SYMBOL_CHARSET);
  EXPECT_NE(text(), plain);
  // ... unless the library writes every caption in the default set.
  skin::SetCaptionsInDefaultCharset(true);
  const std::vector<bool> switched = text();
  skin::SetCaptionsInDefaultCharset(false);
  EXPECT_EQ(switched, plain);
}

}  // namespace skin_test
#endif
