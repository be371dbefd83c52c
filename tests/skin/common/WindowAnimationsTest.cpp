// Window animations on real layered windows, every frame recorded where it
// is pushed: alphas and zoom of show animations, the hide fade, the change
// animation without steps, and graphic children painted off-screen.
#include "skin/common/WindowAnimations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>
#include <filesystem>

#include "classlib/controls/Panel.h"
#include "png/PngObject.h"
#include "skin/common/ControlImages.h"
#include "skin/common/ControlUtils.h"
#include "skin/paint/LayeredPush_Gdi.h"
#include "tests/skin/common/SkinStateFixture.h"
#include "tests/skin/paint/DcPixels.h"
#include "tests/skin/common/SkinnedFormFixture.h"
#include "tests/support/Pictures.h"

namespace skin_test {
namespace {

using namespace skin;

// The pushed picture's pixels (0xAARRGGBB), row by row.
std::vector<std::uint32_t> PixelsOf(HDC dc, SIZE size) { return skin::paint::testing::PixelsOf(dc, POINT{0, 0}, size); }

struct Frame {
  HWND wnd;
  int alpha;
  SIZE size;
  std::vector<std::uint32_t> pixels;
};

class WindowAnimations : public SkinStateFixture {
 protected:
  // Each test starts from a skinned 160 x 120 form that is shown with its cache filled. A push
  // handler then records every frame before passing it on.
  void SetUp() override {
    SkinStateFixture::SetUp();
    skinned_.reset(classlib::New<TestSkinnedForm>(classlib::Application));
    skinned_->SetBounds(200, 150, 160, 120);
    skinned_->SetColor(0x00C08040);
    skinned_->Show();
    skinned_->FillCache(0x0000FF);
    // The handler captures this and appends to frames_, so it must be swapped out in TearDown
    // before the fixture goes. Pixels are read only when keepPixels_ is set; otherwise a frame
    // holds an empty vector, and indexing its pixels would run out of range.
    savedPush_ = paint::SetLayeredPushHandler([this](const paint::TLayeredPush& push) {
      // Every pushed window must carry WS_EX_LAYERED, or the frame could not be shown with a
      // per-window alpha.
      EXPECT_NE(GetWindowLongW(push.Wnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
      frames_.push_back({push.Wnd, push.Blend.SourceConstantAlpha, push.Size,
                         keepPixels_ ? PixelsOf(push.Source, push.Size) : std::vector<std::uint32_t>{}});
      // Forwarding to the system push makes the windows really update, so later checks of
      // visibility and z-order see real state.
      return paint::SystemPushLayeredWindow(push);
    });
  }
  void TearDown() override {
    // Restoring the earlier handler stops later tests from writing into this destroyed fixture's
    // frames_.
    paint::SetLayeredPushHandler(savedPush_);
    skinned_.reset();
    SkinStateFixture::TearDown();
  }
  // Gives the constant alpha of each recorded frame in push order. This is the sequence the fade
  // tests compare against.
  std::vector<int> Alphas() const {
    std::vector<int> alphas;
    for (const Frame& f : frames_) alphas.push_back(f.alpha);
    return alphas;
  }

  std::unique_ptr<TestSkinnedForm> skinned_;
  paint::TLayeredPushHandler savedPush_;
  std::vector<Frame> frames_;
  bool keepPixels_ = false;
};

TEST_F(WindowAnimations, AFormFadesInFrameByFrame) {
  AnimShowForm(*skinned_, 100, 255, atFading);
  // Eight rising frames get round(255 * k / 8), for example k = 4 gives 127.5, which rounds to
  // 128. The final 255 is pushed once more.
  EXPECT_EQ(Alphas(), (std::vector<int>{32, 64, 96, 128, 159, 191, 223, 255, 255}));
  EXPECT_EQ(frames_.front().size.cx, 160);
  EXPECT_NE(frames_.front().wnd, skinned_->Handle());  // an auxiliary layered window
  EXPECT_EQ(skinned_->afterAnimations, 1);
  EXPECT_FALSE(AnimationRunning());
  EXPECT_NE(GetWindowLongW(skinned_->Handle(), GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_FALSE(IsWindow(frames_.front().wnd));  // removed afterwards

  frames_.clear();
  // This call yields a single frame at the requested alpha of 200 rather than a ramp.
  AnimShowForm(*skinned_, 11, 200, atFading);
  EXPECT_EQ(Alphas(), std::vector<int>{200});

  // Without a skinned picture there is nothing to show.
  frames_.clear();
  // Emptying the cache bitmap leaves no picture to animate, so no frame is pushed.
  skinned_->SkinData()->CacheBmp()->SetSize(0, 0);
  AnimShowForm(*skinned_, 100, 255, atFading);
  EXPECT_TRUE(frames_.empty());
}

TEST_F(WindowAnimations, AZoomStartsAnEighthInsideAndEndsWhole) {
  keepPixels_ = true;
  AnimShowForm(*skinned_, 120, 255, atAero);
  ASSERT_EQ(frames_.size(), 11u);
  // Pixels are stored row by row, so (x, y) sits at y * width + x.
  const auto at = [](const Frame& f, int x, int y) { return f.pixels[static_cast<std::size_t>(y * f.size.cx + x)]; };
  // 160 x 120: the first frame covers (20, 15)-(140, 105).
  EXPECT_EQ(at(frames_.front(), 19, 60) >> 24, 0u);
  // An eighth of 160 is 20 and an eighth of 120 is 15, so column 20 is the first opaque one.
  EXPECT_EQ(at(frames_.front(), 20, 60) >> 24, 255u);
  EXPECT_EQ(at(frames_.front(), 80, 14) >> 24, 0u);
  EXPECT_EQ(at(frames_.front(), 139, 104) >> 24, 255u);
  EXPECT_EQ(at(frames_.front(), 140, 60) >> 24, 0u);
  EXPECT_EQ(at(frames_.back(), 0, 0) >> 24, 255u);
  EXPECT_EQ(at(frames_.back(), 159, 119) >> 24, 255u);

  // The contact sheet is only written when a pictures directory is configured.
  if (test_support::PicturesDir().empty()) return;
  // A contact sheet of the frames over a checkerboard, as the screen would blend them.
  const int w = 160, h = 120, columns = 4;
  // Ceiling division: 11 frames in 4 columns need 3 rows.
  const int rows = (static_cast<int>(frames_.size()) + columns - 1) / columns;
  classlib::TBitmap sheet;
  sheet.SetPixelFormat(classlib::pf32bit);
  sheet.SetSize(columns * (w + 4), rows * (h + 4));
  for (int y = 0; y < sheet.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(sheet.ScanLine(y));
    for (int x = 0; x < sheet.Width(); ++x) {
      const int cell = static_cast<int>(frames_.size());
      // Each cell is the frame plus a 4-pixel gap. Index and in-cell position come from dividing
      // by and taking the remainder of that pitch.
      const int index = (y / (h + 4)) * columns + x / (w + 4);
      const int fx = x % (w + 4), fy = y % (h + 4);
      // The checkerboard has 8-pixel squares alternating light grey and white.
      const std::uint32_t board = ((x / 8 + y / 8) % 2) ? 0xC0C0C0 : 0xFFFFFF;
      std::uint32_t out = board;
      if (index < cell && fx < w && fy < h) {
        const Frame& f = frames_[static_cast<std::size_t>(index)];
        const std::uint32_t p = at(f, fx, fy);
        // The effective coverage is the pixel's own alpha scaled by the frame's constant alpha.
        // This mirrors how a layered window blends.
        const std::uint32_t a = (p >> 24) * static_cast<std::uint32_t>(f.alpha) / 255;
        out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          const std::uint32_t s = ((p >> shift) & 0xFF) * static_cast<std::uint32_t>(f.alpha) / 255;  // premultiplied
          // The premultiplied source is added to the board weighted by the uncovered share,
          // clamped at 255 per channel.
          out |= std::min<std::uint32_t>(255, s + ((board >> shift) & 0xFF) * (255 - a) / 255) << shift;
        }
      }
      row[x] = out;
    }
  }
  // Dropping to 24 bits flattens the sheet, so the PNG holds exactly the blended colours.
  sheet.SetPixelFormat(classlib::pf24bit);
  png::TPNGObject image;
  image.Assign(&sheet);
  image.SaveToFile(test_support::PicturePath(L"window-zoom-frames.png"));
}

class TestDialog : public TsAnimatedDialog {
 public:
  // The cache is 150 x 100 green at alpha 128. The test later shows the dialog animation still
  // ends fully opaque.
  explicit TestDialog(HWND wnd) : wnd_(wnd), cache_(paint::NewBitmap32(150, 100)) {
    paint::FillRect32(cache_.get(), TRect{0, 0, 150, 100}, 0x00FF00, 128);
  }
  HWND Window() const override { return wnd_; }
  classlib::TBitmap* CacheBmp() const override { return cache_.get(); }
  TsExtBorder* ExtBorder() const override { return nullptr; }
  void PaintNonClientArea() override { ++nonClientPaints; }
  // Client offsets of 3 and 22 place the client area inside the cached non-client picture.
  int ClientOffsetX() const override { return 3; }
  int ClientOffsetY() const override { return 22; }
  POINT ExtBorderOffset() const override { return POINT{0, 0}; }
  void ApplyWindowRegion(bool) override {}
  void PaintClientArea(HDC dc) override {
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  int nonClientPaints = 0;

 private:
  HWND wnd_;
  std::unique_ptr<classlib::TBitmap> cache_;
};

TEST_F(WindowAnimations, ADialogReachesFullAlphaOnItsLastFrame) {
  keepPixels_ = true;
  TestDialog dialog(form_->Handle());
  AnimShowDlg(dialog, 100, 255, atFading);
  // Nine steps of 255 * k / 9 rounded, for example 56.7 rounds to 57. Unlike the form, the last
  // step already reaches 255, with no repeated frame.
  EXPECT_EQ(Alphas(), (std::vector<int>{28, 57, 85, 113, 142, 170, 198, 227, 255}));
  // The non-client area is painted exactly once for the whole animation.
  EXPECT_EQ(dialog.nonClientPaints, 1);
  // Without extended borders the whole picture is opaque.
  EXPECT_EQ(frames_.back().pixels.front() >> 24, 255u);
  EXPECT_FALSE(AnimationRunning());
}

// A window that tells when it is freed.
class WatchedWindow : public TacLayeredWindow {
 public:
  // The window is created without an owner, so only the animation's ownership decides when it is
  // freed.
  WatchedWindow(bool* freed) : TacLayeredWindow(nullptr), freed_(freed) {}
  ~WatchedWindow() override { *freed_ = true; }

 private:
  bool* freed_;
};

TEST_F(WindowAnimations, AHideFadesOutOnTheTimerAndFreesItsWindow) {
  bool freed = false;
  auto window = std::make_unique<WatchedWindow>(&freed);
  window->SetBounds(10, 10, 50, 40);
  window->HandleNeeded();
  // With zero steps the hide frees the window at once and pushes nothing.
  AnimHideWindow(std::move(window), std::unique_ptr<classlib::TBitmap>(paint::NewBitmap32(50, 40)), 0, atFading, 255);
  EXPECT_TRUE(freed);  // no steps: at once
  EXPECT_TRUE(frames_.empty());

  freed = false;
  window = std::make_unique<WatchedWindow>(&freed);
  window->SetBounds(10, 10, 50, 40);
  window->HandleNeeded();
  AnimHideWindow(std::move(window), std::unique_ptr<classlib::TBitmap>(paint::NewBitmap32(50, 40)), 48, atAero, 200);
  EXPECT_TRUE(HideAnimationRunning());
  // The loop pumps messages for at most 200 x 10 ms, so a stuck timer fails the test instead of
  // hanging it.
  for (int i = 0; i < 200 && HideAnimationRunning(); ++i) PumpFor(10);
  EXPECT_TRUE(freed);
  // The alpha falls from 200 in four equal drops of 50. The last 0 is pushed twice.
  EXPECT_EQ(Alphas(), (std::vector<int>{200, 150, 100, 50, 0, 0}));
}

TEST_F(WindowAnimations, TheCoverOfAChildLiesDirectlyAboveItAndGoesWithIt) {
  auto* below = Add<CountingPanel>(form_.get(), 10, 10, 60, 30);
  auto* panel = Add<CountingPanel>(form_.get(), 20, 20, 60, 30);
  auto* above = Add<CountingPanel>(form_.get(), 70, 10, 60, 30);
  form_->Show();
  ShowOutputWindow(panel);
  const HWND cover = AnimationCoverWindow();
  ASSERT_NE(cover, nullptr);
  // GW_HWNDNEXT is the window below in z-order, so the cover sits directly over the panel.
  EXPECT_EQ(GetWindow(cover, GW_HWNDNEXT), panel->Handle());  // right above the control
  EXPECT_EQ(GetWindow(cover, GW_HWNDPREV), above->Handle());  // and below what lay above it
  const POINT centre{50, 35};  // the panel's, in the form's client area
  // A hit test at the panel's centre lands on the cover, proving it hides the panel.
  EXPECT_EQ(ChildWindowFromPointEx(form_->Handle(), centre, CWP_SKIPINVISIBLE), cover);
  (void)below;
  // The cover belongs to the control: it goes when the control goes.
  delete panel;
  // Deleting the panel destroys its cover and clears the current cover.
  EXPECT_FALSE(IsWindow(cover));
  EXPECT_EQ(AnimationCoverWindow(), nullptr);
  ShowOutputWindow(below);
  EXPECT_NE(AnimationCoverWindow(), nullptr);
  // A zero-step change hides the cover again, leaving no cover for later tests.
  AnimChange(below, 0, 255, atFading);
}

TEST_F(WindowAnimations, AChangeWithoutStepsShowsTheNewPictureAtOnceAndPutsDrawingBack) {
  auto* panel = Add<CountingPanel>(form_.get(), 10, 10, 60, 30);
  form_->Show();
  ShowOutputWindow(panel);
  ASSERT_NE(AnimationCoverWindow(), nullptr);
  // Redraw is switched off first; the change must turn it back on and leave the panel visible.
  SendMessageW(panel->Handle(), WM_SETREDRAW, 0, 0);
  AnimChange(panel, 0, 255, atFading);
  EXPECT_EQ(AnimationCoverWindow(), nullptr);  // hidden again
  EXPECT_NE(GetWindowLongW(panel->Handle(), GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_FALSE(AnimationRunning());

  // A form changes through a layered window with the form's arithmetic.
  SendMessageW(skinned_->Handle(), WM_SETREDRAW, 0, 0);
  AnimChange(skinned_.get(), 24, 255, atFading);
  // For the form the change runs through a layered window: half alpha, then full alpha twice.
  EXPECT_EQ(Alphas(), (std::vector<int>{128, 255, 255}));
  EXPECT_NE(GetWindowLongW(skinned_->Handle(), GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_GE(skinned_->regionsApplied, 1);
}

// A control's change cross-fades over its cover from the old picture to the
// new: with 10 steps the frames are mixes (new + (old - new) x weight / 256)
// at the weights 255, 230, 205 ... (255 div 10 apart), and the new picture
// stands last. A reader on another thread sees the frames come.
TEST_F(WindowAnimations, AControlCrossFadesFromItsOldPictureToItsNewOneInSteps) {
  auto* panel = Add<classlib::TPanel>(form_.get(), 10, 10, 60, 30);
  panel->SetBevelOuter(classlib::bvNone);
  panel->SetColor(RGB(0, 0, 255));
  form_->Show();
  UpdateWindow(form_->Handle());
  ShowOutputWindow(panel);
  const HWND cover = AnimationCoverWindow();
  ASSERT_NE(cover, nullptr);
  // The cover's colour is read at (30, 15), the middle of the 60 x 30 panel.
  const auto centre = [cover] {
    HDC dc = GetDC(cover);
    const COLORREF colour = GetPixel(dc, 30, 15);
    ReleaseDC(cover, dc);
    return colour;
  };
  const COLORREF before = centre();
  const COLORREF after = RGB(200, 100, 40);
  ASSERT_NE(before, after);
  panel->SetColor(after);

  std::atomic<bool> done{false};
  std::set<COLORREF> seen;
  // Only the reader thread writes seen until join, and the main thread reads it only afterwards.
  std::thread reader([&] {
    while (!done) seen.insert(centre());
  });
  AnimChange(panel, 120, 255, atFading);
  done = true;
  reader.join();
  EXPECT_FALSE(AnimationRunning());
  EXPECT_EQ(AnimationCoverWindow(), nullptr);

  const auto mix = [&](int weight) {
    COLORREF colour = 0;
    for (int shift : {0, 8, 16}) {
      const int o = (before >> shift) & 0xFF, n = (after >> shift) & 0xFF;
      // Example: before = 0 and after = 200 on one channel with weight 230 gives (0 * 230 + 200 *
      // 26) >> 8 = 20.
      colour |= static_cast<COLORREF>((o * weight + n * (256 - weight)) >> 8) << shift;
    }
    return colour;
  };
  std::set<COLORREF> frames{before, after};
  // These are all frame colours the fade may show: the weights 255, 230, ... 5 plus both end
  // pictures.
  for (int k = 0; k <= 10; ++k) frames.insert(mix(255 - k * 25));
  // GetPixel gives CLR_INVALID once the cover is hidden at the end.
  seen.erase(CLR_INVALID);  // the cover hidden at the end
  int between = 0;
  for (COLORREF colour : seen) {
    EXPECT_EQ(frames.count(colour), 1u) << std::hex << colour << " is no frame of the fade";
    // mix(255) is within rounding of the old picture, so it does not count as an in-between frame.
    between += colour != before && colour != after && colour != mix(255);
  }
  EXPECT_GE(between, 2) << "frames between the two pictures";
}

// Paints itself in one colour, the key colour at its own top-left pixel
// when asked to look empty.
class Swatch : public classlib::TGraphicControl {
 public:
  Swatch(classlib::TComponent* owner, COLORREF colour, bool keyCorner)
      : TGraphicControl(owner), colour_(colour), keyCorner_(keyCorner) {}

 protected:
  void WndProc(classlib::TMessage& message) override {
    // Only a WM_PAINT that carries a DC in WParam is painted here; everything else goes to the
    // base class.
    if (message.Msg == WM_PAINT && message.WParam) {
      const HDC dc = reinterpret_cast<HDC>(message.WParam);
      HBRUSH brush = CreateSolidBrush(colour_);
      RECT r{0, 0, Width(), Height()};
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      // A magenta top-left pixel makes the swatch count as painting nothing, and it is then not
      // copied.
      if (keyCorner_) SetPixel(dc, 0, 0, 0xFF00FF);
      return;
    }
    TGraphicControl::WndProc(message);
  }

 private:
  COLORREF colour_;
  bool keyCorner_;
};

TEST_F(WindowAnimations, GraphicChildrenArePaintedOffScreenAndCopiedWithTheOffset) {
  form_->Show();
  auto* painted = classlib::New<Swatch>(form_.get(), RGB(0, 0, 255), false);
  painted->SetBounds(10, 10, 20, 20);
  painted->SetParent(form_.get());
  auto* empty = classlib::New<Swatch>(form_.get(), RGB(0, 0, 255), true);
  empty->SetBounds(50, 10, 20, 20);
  empty->SetParent(form_.get());
  std::unique_ptr<classlib::TBitmap> target(paint::NewBitmap32(200, 100));
  paint::FillRect32(target.get(), TRect{0, 0, 200, 100}, 0xFFFFFF, 255);
  HDC dc = target->Canvas()->Handle();
  // Painting with an offset of (5, 5) puts the swatch from (10, 10) at (15, 15) in the target.
  PaintGraphicControls(dc, form_.get(), true, POINT{5, 5});
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(0, 0, 255));    // painted, moved by the offset
  // (14, 14) lies just outside the moved swatch, so it stays white.
  EXPECT_EQ(GetPixel(dc, 14, 14), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 60, 20), RGB(255, 255, 255));  // painted nothing: not copied
}

TEST_F(WindowAnimations, AControlTreeIsRenderedWhereItsWindowsLie) {
  form_->SetColor(0x00FFFFFF);
  auto* swatch = classlib::New<Swatch>(form_.get(), RGB(0, 128, 0), false);
  swatch->SetBounds(20, 10, 30, 20);
  swatch->SetParent(form_.get());
  form_->Show();
  std::unique_ptr<classlib::TBitmap> image(paint::NewBitmap32(form_->Width(), form_->Height()));
  // The image spans the whole window, including the non-client area. Client coordinates are
  // therefore shifted by the client rect's origin inside the window.
  CopyControlImage(*image, form_.get(), 0, nullptr, 0);
  const RECT client = GetClientRectInWindow(form_->Handle());
  HDC dc = image->Canvas()->Handle();
  EXPECT_EQ(GetPixel(dc, client.left + 25, client.top + 15), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(dc, client.left + 5, client.top + 5), RGB(255, 255, 255));
  // A hidden control shows its parent's background.
  auto* hidden = Add<CountingPanel>(form_.get(), 60, 10, 30, 20);
  hidden->Hide();
  std::unique_ptr<classlib::TBitmap> part(paint::NewBitmap32(30, 20));
  // A black prefill means a white result can only come from the parent's background.
  paint::FillRect32(part.get(), TRect{0, 0, 30, 20}, 0x000000, 255);
  CopyControlImage(*part, hidden, 0, nullptr, 0);
  EXPECT_EQ(GetPixel(part->Canvas()->Handle(), 15, 10), RGB(255, 255, 255));
}

}  // namespace
}  // namespace skin_test
