#ifdef _WIN32
// The hot face of the title buttons on the program's two windows, the mouse
// brought over them through the system: what the screen shows there is the
// window's own pixels with the face's layered fade laid over them (its
// pixels read as pushed, since a layered window's cannot be read back).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "RealInput.h"
#include "app/Unit2.h"
#include "skin/forms/TitleButtonAnimation.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "tests/skin/forms/LayeredPushRecorder.h"
#include "tests/support/RealInput.h"  // ParkCursor

namespace app_test {

using namespace classlib;

namespace {

// One pixel of the screen, 0xRRGGBB, as a screen that blends per-pixel alpha
// shows it and as one that does not: Wine's without a compositor leaves out
// the fully transparent pixels of a layered window and shows the others in
// their premultiplied colour times the window's alpha, over black, so a soft
// edge over the title shows dark.
struct TShown {
  std::uint32_t Blended = 0, Unblended = 0;
};

std::uint32_t RgbOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

TShown Over(std::uint32_t own, std::uint32_t laid, int windowAlpha) {
  const int a = static_cast<int>(laid >> 24) * windowAlpha / 255;
  std::uint32_t blended = 0, unblended = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int s = static_cast<int>((laid >> shift) & 0xFF) * windowAlpha / 255;
    blended |= static_cast<std::uint32_t>(std::min(255, s + static_cast<int>((own >> shift) & 0xFF) * (255 - a) / 255))
               << shift;
    unblended |= static_cast<std::uint32_t>(s) << shift;
  }
  return TShown{blended, (laid >> 24) == 0 ? own : unblended};
}

// The button's rectangle, rows inside the window only, as the screen shows
// it with the face's pushed picture over the window.
std::vector<std::vector<TShown>> ShownButton(HWND wnd, const RECT& r, const skin_test::TPushedFrame* face) {
  RECT window{};
  GetWindowRect(wnd, &window);
  std::vector<std::vector<TShown>> rows;
  HDC dc = GetWindowDC(wnd);
  for (int y = std::max<int>(0, r.top); y < r.bottom; ++y) {
    std::vector<TShown>& row = rows.emplace_back();
    for (int x = r.left; x < r.right; ++x) {
      const std::uint32_t own = RgbOf(GetPixel(dc, x, y));
      const POINT p{window.left + x, window.top + y};
      if (face && PtInRect(&face->Rect, p))
        row.push_back(Over(own, face->At(p.x - face->Rect.left, p.y - face->Rect.top), face->Alpha));
      else
        row.push_back(TShown{own, own});
    }
  }
  ReleaseDC(wnd, dc);
  return rows;
}

// The pictures pushed into the button's fade window, in order.
std::vector<const skin_test::TPushedFrame*> FacePushes(const skin_test::TLayeredPushRecorder& pushes,
                                                       skin::TsSkinProvider& provider, int hit) {
  const skin::TacSBAnimation* fade = provider.TitleButtonAnimation(hit);
  const HWND window = fade ? fade->GlowWindow() : nullptr;
  std::vector<const skin_test::TPushedFrame*> frames;
  for (const skin_test::TPushedFrame& frame : pushes.Frames)
    if (window && frame.Wnd == window) frames.push_back(&frame);
  return frames;
}

}  // namespace

class TitleButtonHoverTest : public AppTestFolder {
 protected:
  // Hovers the button from above the window, down over its top edge to its
  // centre, and checks what the screen shows of it against the normal look.
  void CheckHover(TForm& form, skin::TsSkinProvider& provider, int hit, bool fades) {
    const HWND wnd = form.Handle();
    SetForegroundWindow(wnd);
    test_support::ParkCursor();
    PumpFor(50);
    ASSERT_TRUE(provider.FormActive());
    ASSERT_EQ(provider.SystemButton(hit).State, 0);
    const RECT r = provider.SystemButton(hit).Rect;
    const auto normal = ShownButton(wnd, r, nullptr);
    // The frame's top edge, as the window shows it left of the buttons; the
    // title ends with its divider on the row above the client.
    HDC dc = GetWindowDC(wnd);
    const std::uint32_t edge = RgbOf(GetPixel(dc, form.Width() / 2, 0));
    ReleaseDC(wnd, dc);
    RECT window{};
    GetWindowRect(wnd, &window);
    POINT client{0, 0};
    ClientToScreen(wnd, &client);
    const int divider = client.y - window.top - 1;
    ASSERT_LE(r.top, 0) << "the buttons reach over the frame's top edge";
    ASSERT_EQ(normal[0].front().Blended, edge);

    skin_test::TLayeredPushRecorder pushes;
    const POINT centre{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2};
    MoveAlong(POINT{centre.x, window.top - 30}, centre, 8);
    PumpFor(400);  // the fade in, to its end
    ASSERT_EQ(provider.SystemButton(hit).State, 1) << "hot under the mouse";
    const std::vector<const skin_test::TPushedFrame*> frames = FacePushes(pushes, provider, hit);
    ASSERT_EQ(!frames.empty(), fades);
    if (fades) {
      ASSERT_LT(frames.front()->Alpha, 255) << "the fade's first step";
      ASSERT_EQ(frames.back()->Alpha, 255) << "the fade's end";
      SCOPED_TRACE("first step of the fade");
      CheckFrame(ShownButton(wnd, r, frames.front()), normal, r, edge, divider, false);
    }
    CheckFrame(ShownButton(wnd, r, fades ? frames.back() : nullptr), normal, r, edge, divider, true);
    test_support::ParkCursor();
    PumpFor(300);
  }

  // The pixel at the button's centre as the screen shows it: the window's
  // own with the face's last picture over it while the face's window shows.
  static std::uint32_t ShownCentre(HWND wnd, skin::TsSkinProvider& provider, int hit,
                                   const skin_test::TLayeredPushRecorder& pushes) {
    const RECT r = provider.SystemButton(hit).Rect;
    const std::vector<const skin_test::TPushedFrame*> frames = FacePushes(pushes, provider, hit);
    const auto shown = ShownButton(wnd, r, frames.empty() ? nullptr : frames.back());
    return shown[static_cast<size_t>((r.top + r.bottom) / 2 - std::max<int>(0, r.top))][static_cast<size_t>(
                                                                                          (r.right - r.left) / 2)]
        .Blended;
  }

  // Brings the mouse onto the button's centre from the given screen point,
  // waits the given time and answers what the centre shows then.
  static std::uint32_t HoverFrom(POINT from, HWND wnd, skin::TsSkinProvider& provider, int hit, int waitMs) {
    skin_test::TLayeredPushRecorder pushes;
    RECT window{};
    GetWindowRect(wnd, &window);
    const RECT r = provider.SystemButton(hit).Rect;
    MoveAlong(from, POINT{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2}, 8);
    PumpFor(waitMs);
    return ShownCentre(wnd, provider, hit, pushes);
  }

  static POINT Above(HWND wnd, skin::TsSkinProvider& provider, int hit) {
    RECT window{};
    GetWindowRect(wnd, &window);
    const RECT r = provider.SystemButton(hit).Rect;
    return POINT{window.left + (r.left + r.right) / 2, window.top - 30};
  }

  // The main window shown in front for the hovers of its buttons; when the
  // test ends the mouse leaves it and glowing is set back as it was.
  void ShowMainWindow() {
    app::TForm1& form = Form();
    form.Show();
    wnd_ = form.Handle();
    SetForegroundWindow(wnd_);
    provider_ = form.sSkinProvider1;
    effects_ = form.sSkinManager1->Effects();
    glowing_ = effects_->StoredAllowGlowing();
  }

  void TearDown() override {
    if (effects_) {
      Leave(wnd_);
      effects_->SetAllowGlowing(glowing_);
    }
    AppTestFolder::TearDown();
  }

  HWND wnd_ = nullptr;
  skin::TsSkinProvider* provider_ = nullptr;
  skin::TacSkinEffects* effects_ = nullptr;
  bool glowing_ = true;

  // Takes the mouse off the buttons through the window's content (the
  // content's leave ends a hover painted at once) and away from the window.
  static void Leave(HWND wnd) {
    RECT client{};
    GetClientRect(wnd, &client);
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(wnd, &middle);
    SetCursorPos(middle.x, middle.y);
    PumpFor(100);
    test_support::ParkCursor();
    PumpFor(400);  // the fade out, to its end
  }

  // The top edge and the button's corners inside the title show the frame as
  // before the hover, on either screen; once the face shows whole, it shows
  // (and looks the same on both screens).
  static void CheckFrame(const std::vector<std::vector<TShown>>& hot, const std::vector<std::vector<TShown>>& normal,
                         const RECT& r, std::uint32_t edge, int divider, bool whole) {
    // Window points where a check fails, the first few named.
    struct TMisses {
      int Count = 0;
      std::string First;
      void Add(int x, int y) {
        if (++Count <= 6) First += " " + std::to_string(x) + "," + std::to_string(y);
      }
    } dark, edgeLost, cornersLost;
    const int top = std::max<int>(0, r.top);  // the first row of the button the window shows
    const auto frameLost = [](const TShown& shown, std::uint32_t frame) {
      return shown.Unblended != frame || shown.Blended != frame;
    };
    int changed = 0;
    for (size_t row = 0; row < hot.size(); ++row)
      for (size_t column = 0; column < hot[row].size(); ++column) {
        const int x = r.left + static_cast<int>(column), y = top + static_cast<int>(row);
        const TShown& shown = hot[row][column];
        changed += shown.Blended != normal[row][column].Blended;
        if (shown.Unblended != shown.Blended) dark.Add(x, y);
        if (y == 0 && frameLost(shown, edge)) edgeLost.Add(x, y);
      }
    // The face is rounded: the corners of the button between the edge and
    // the divider keep the frame.
    for (const int y : {1, std::min<int>(r.bottom, divider) - 1})
      for (const size_t column : {size_t{0}, hot[0].size() - 1}) {
        const size_t row = static_cast<size_t>(y - top);
        if (frameLost(hot[row][column], normal[row][column].Blended)) cornersLost.Add(r.left + static_cast<int>(column), y);
      }
    EXPECT_EQ(edgeLost.Count, 0) << "pixels of the frame's top edge the face covers:" << edgeLost.First;
    EXPECT_EQ(cornersLost.Count, 0) << "corners of the button that lose the frame:" << cornersLost.First;
    if (!whole) return;
    EXPECT_GT(changed, 40) << "the hot face shows";
    EXPECT_EQ(dark.Count, 0) << "pixels of the face that a screen without per-pixel blending shows otherwise (dark):"
                             << dark.First;
  }
};

// With the program's glow allowed the hot face fades in, in a layered
// window over the caption; without it the face is painted into the window.
TEST_F(TitleButtonHoverTest, TheHotFaceKeepsTheTopEdgeAndShowsTheFrameAtItsCorners) {
  app::TForm1& form = Form();
  app::Form1 = &form;
  form.Show();
  std::unique_ptr<app::TForm2> about(New<app::TForm2>(nullptr));
  app::Form2 = about.get();
  skin::TacSkinEffects& effects = *form.sSkinManager1->Effects();
  const bool glowing = effects.AllowGlowing();
  for (const bool fades : {false, true}) {
    effects.SetAllowGlowing(fades);
    for (const int hit : {HTCLOSE, HTMINBUTTON}) {
      SCOPED_TRACE(::testing::Message() << "main window, button " << hit << (fades ? ", fading" : ", at once"));
      CheckHover(form, *form.sSkinProvider1, hit, fades);
    }
    about->Show();
    {
      SCOPED_TRACE(::testing::Message() << "about window" << (fades ? ", fading" : ", at once"));
      CheckHover(*about, *about->sSkinProvider1, HTCLOSE, fades);
    }
    about->Hide();
  }
  effects.SetAllowGlowing(glowing);
  app::Form2 = nullptr;
  app::Form1 = nullptr;
}

// The title under a hot face may change while it shows (a caption rebuilt
// on deactivation): the face's image is laid again over the new title.
TEST_F(TitleButtonHoverTest, AHotFaceIsLaidAgainOverTheTitleWhenTheCaptionIsRebuilt) {
  app::TForm1& form = Form();
  form.Show();
  PumpFor(50);
  skin::TsSkinProvider& provider = *form.sSkinProvider1;
  skin::TsTitleButtonState& close = provider.SystemButton(HTCLOSE);
  const int width = close.Rect.right - close.Rect.left, height = close.Rect.bottom - close.Rect.top;
  std::unique_ptr<TBitmap> ground(skin::paint::NewBitmap32(width, height));
  const auto fill = [&](std::uint32_t colour) {
    GdiFlush();
    for (int y = 0; y < height; ++y) std::fill_n(reinterpret_cast<std::uint32_t*>(ground->ScanLine(y)), width, colour);
  };
  skin_test::TLayeredPushRecorder pushes;
  const auto show = [&](skin::TacSBAnimation& fade) {
    fade.SkinManager = form.sSkinManager1;
    fade.OwnerWnd = form.Handle();
    fade.Button = &close;
    fade.Steps = 1;
    fade.ChangeState(1, true);
  };
  // The face alone, as a blending screen lays it over the title.
  skin::TacSBAnimation alone(nullptr);
  show(alone);
  ASSERT_EQ(pushes.Frames.size(), 1u);
  const skin_test::TPushedFrame face = pushes.Frames[0];
  // Pixels of a pushed picture that a screen without blending shows
  // otherwise than a blending one shows the face over a title of that colour.
  const auto wrong = [&](const skin_test::TPushedFrame& pushed, std::uint32_t title) {
    int count = 0;
    for (int y = 0; y < face.Height; ++y)
      for (int x = 0; x < face.Width; ++x)
        count += Over(title, pushed.At(x, y), pushed.Alpha).Unblended != Over(title, face.At(x, y), face.Alpha).Blended;
    return count;
  };
  skin::TacSBAnimation fade(nullptr);
  fade.Ground = ground.get();
  fill(0xFF204080u);
  show(fade);
  ASSERT_EQ(pushes.Frames.size(), 2u);
  EXPECT_EQ(wrong(pushes.Frames[1], 0x204080u), 0);
  ASSERT_GT(wrong(pushes.Frames[1], 0xC0C0C0u), 0) << "the face has soft pixels that take the title's colour";
  fill(0xFFC0C0C0u);
  fade.GroundChanged();
  ASSERT_EQ(pushes.Frames.size(), 3u);
  EXPECT_EQ(pushes.Frames[2].Alpha, 255);
  EXPECT_EQ(wrong(pushes.Frames[2], 0xC0C0C0u), 0);

  // The provider lays the title afresh under its hot face when it rebuilds the caption.
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  const POINT centre{window.left + (close.Rect.left + close.Rect.right) / 2,
                     window.top + (close.Rect.top + close.Rect.bottom) / 2};
  SetCursorPos(centre.x, centre.y);
  SendMessageW(form.Handle(), WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(centre.x, centre.y));
  const skin::TacSBAnimation* hot = provider.TitleButtonAnimation(HTCLOSE);
  ASSERT_TRUE(hot && hot->GlowWindow());
  PumpFor(300);  // the fade in, to its end: the fade pushes nothing more of itself
  const size_t before = pushes.Frames.size();
  SendMessageW(form.Handle(), WM_NCACTIVATE, FALSE, 0);
  PumpFor(30);
  int laidAgain = 0;
  for (size_t i = before; i < pushes.Frames.size(); ++i) laidAgain += pushes.Frames[i].Wnd == hot->GlowWindow();
  EXPECT_GT(laidAgain, 0);
  test_support::ParkCursor();
  PumpFor(300);
}

// The mouse coming up from the window's content onto a title button: the
// content's leave, which comes after the button went hot, leaves the button
// hot while the mouse rests on it.
TEST_F(TitleButtonHoverTest, AButtonReachedFromTheClientAreaStaysHotWhileTheMouseRestsOnIt) {
  ShowMainWindow();
  const HWND wnd = wnd_;
  skin::TsSkinProvider& provider = *provider_;
  skin::TacSkinEffects& effects = *effects_;
  RECT client{};
  GetClientRect(wnd, &client);
  POINT middle{client.right / 2, client.bottom / 2};
  ClientToScreen(wnd, &middle);
  for (const bool fades : {false, true})
    for (const int hit : {HTCLOSE, HTMINBUTTON}) {
      SCOPED_TRACE(::testing::Message() << "button " << hit << (fades ? ", fading" : ", at once"));
      effects.SetAllowGlowing(fades);
      Leave(wnd);
      ASSERT_EQ(provider.SystemButton(hit).State, 0);
      const std::uint32_t normal = ShownCentre(wnd, provider, hit, skin_test::TLayeredPushRecorder{});
      // The hot face, the mouse brought from above the window.
      const std::uint32_t hot = HoverFrom(Above(wnd, provider, hit), wnd, provider, hit, 400);
      ASSERT_NE(hot, normal) << "the hot face differs from the normal one at the centre";
      Leave(wnd);
      SetCursorPos(middle.x, middle.y);
      PumpFor(100);
      const std::uint32_t rested = HoverFrom(middle, wnd, provider, hit, 700);
      EXPECT_EQ(provider.SystemButton(hit).State, 1) << "hot under the mouse";
      EXPECT_EQ(rested, hot) << "the centre shows the hot face";
    }
}

// Glowing switched off after a button has faded: its next hover shows the
// hot face at once.
TEST_F(TitleButtonHoverTest, AfterGlowingIsSwitchedOffAHoverShowsTheHotFace) {
  ShowMainWindow();
  const HWND wnd = wnd_;
  skin::TsSkinProvider& provider = *provider_;
  skin::TacSkinEffects& effects = *effects_;
  for (const int hit : {HTCLOSE, HTMINBUTTON}) {
    SCOPED_TRACE(::testing::Message() << "button " << hit);
    effects.SetAllowGlowing(true);
    Leave(wnd);
    const std::uint32_t normal = ShownCentre(wnd, provider, hit, skin_test::TLayeredPushRecorder{});
    // The hot face, faded in whole.
    const std::uint32_t hot = HoverFrom(Above(wnd, provider, hit), wnd, provider, hit, 400);
    ASSERT_NE(provider.TitleButtonAnimation(hit), nullptr) << "the hover faded in";
    ASSERT_NE(hot, normal) << "the hot face differs from the normal one at the centre";
    Leave(wnd);
    ASSERT_EQ(provider.SystemButton(hit).State, 0);
    effects.SetAllowGlowing(false);
    EXPECT_EQ(HoverFrom(Above(wnd, provider, hit), wnd, provider, hit, 100), hot) << "the centre shows the hot face";
    EXPECT_EQ(provider.SystemButton(hit).State, 1) << "hot under the mouse";
  }
}

// Glowing off, the mouse leaving the window from a hot button straight up
// through the caption: no client leave comes, so the caption's own leave
// must set the button back to its normal face.
TEST_F(TitleButtonHoverTest, AHotButtonLeftThroughTheCaptionShowsTheNormalFaceAgain) {
  ShowMainWindow();
  const HWND wnd = wnd_;
  skin::TsSkinProvider& provider = *provider_;
  effects_->SetAllowGlowing(false);
  for (const int hit : {HTCLOSE, HTMINBUTTON}) {
    SCOPED_TRACE(::testing::Message() << "button " << hit);
    Leave(wnd);
    ASSERT_EQ(provider.SystemButton(hit).State, 0);
    const std::uint32_t normal = ShownCentre(wnd, provider, hit, skin_test::TLayeredPushRecorder{});
    const POINT above = Above(wnd, provider, hit);
    const std::uint32_t hot = HoverFrom(above, wnd, provider, hit, 100);
    ASSERT_NE(hot, normal) << "the hot face differs from the normal one at the centre";
    RECT window{};
    GetWindowRect(wnd, &window);
    const RECT r = provider.SystemButton(hit).Rect;
    MoveAlong(POINT{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2}, above, 8);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    PumpFor(300);
    EXPECT_EQ(provider.SystemButton(hit).State, 0) << "normal once the mouse has left";
    EXPECT_EQ(ShownCentre(wnd, provider, hit, skin_test::TLayeredPushRecorder{}), normal)
        << "the centre shows the normal face";
  }
}

}  // namespace app_test
#endif
