// Track bars and stand-alone scroll bars painted by their adapters over the
// marker skin: channel, ticks and thumb from the skin, the thumb turned
// toward ticks on the top, odd shapes and styles painted without errors,
// etched ticks where the skin has no tick masks, nothing but the adapter's
// section where it has no track bar, and the scroll bar's redraw locks that
// never go negative.
#include "classlib/controls/Forms.h"
#include "classlib/controls/ScrollBar.h"
#include "skin/adapters/TrackWnd.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/ControlAdapterFixture.h"

namespace skin_test {

using namespace skin::adapters;
using skingen::marker::kExtraMasks;

namespace {

COLORREF MaskColour(const char* key, bool point = false) {
  for (const auto& m : kExtraMasks)
    if (std::string(m.key) == key) return Marker(point ? m.point : m.colour);
  throw std::runtime_error(key);
}

class TrackBarsTest : public ControlAdapterFixture {
 protected:
  HWND Track(DWORD style, int w, int h, const wchar_t* section = L"") {
    HWND wnd = Child(TRACKBAR_CLASSW, style, 10, 10, w, h);
    SendMessageW(wnd, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    SendMessageW(wnd, TBM_SETPOS, TRUE, 3);
    adapters_.emplace_back(MakeAdapter<TacTrackWnd>(wnd, true, section, manager_.get(), nullptr));
    return wnd;
  }
  RECT ThumbOf(HWND wnd) {
    RECT r{};
    SendMessageW(wnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  void TearDown() override {
    adapters_.clear();
    ControlAdapterFixture::TearDown();
  }
  std::vector<std::unique_ptr<TacTrackWnd>> adapters_;
};

TEST_F(TrackBarsTest, EveryStyleAndShapePaintsWithoutRaising) {
  struct Case {
    const char* what;
    DWORD style;
    int w, h;
    int thumb, ticks;  // 1 shown, 0 not, -1 either
  };
  const Case cases[] = {
      {"horizontal", TBS_AUTOTICKS, 200, 40, true, true},
      {"vertical", TBS_VERT | TBS_AUTOTICKS, 40, 200, true, true},
      {"ticks on top", TBS_TOP | TBS_AUTOTICKS, 200, 40, true, true},
      {"both", TBS_BOTH | TBS_AUTOTICKS, 200, 44, true, true},
      {"vertical left", TBS_VERT | TBS_LEFT | TBS_AUTOTICKS, 40, 200, true, true},
      {"no ticks", TBS_NOTICKS, 200, 40, true, false},
      {"no thumb", TBS_NOTHUMB | TBS_AUTOTICKS, 200, 40, false, true},
      {"6 x 3", TBS_AUTOTICKS, 6, 3, -1, -1},
      {"vertical 3 x 6", TBS_VERT | TBS_AUTOTICKS, 3, 6, -1, -1},
  };
  const COLORREF face = Marker(MarkerSection("TRACKBAR").colour);
  for (const Case& c : cases) {
    HWND wnd = Track(c.style, c.w, c.h);
    PrintedWindow image(wnd);
    EXPECT_EQ(image.At(0, 0), face) << c.what;
    const bool vertical = c.style & TBS_VERT;
    const COLORREF thumb = MaskColour(vertical ? "SLIDERVMASK" : "SLIDERMASK");
    const COLORREF tick = MaskColour(vertical ? "TICKVERT" : "TICKHORZ");
    if (c.thumb >= 0) { EXPECT_EQ(image.Count(thumb, 8) > 0, c.thumb == 1) << c.what; }
    if (c.ticks >= 0) { EXPECT_EQ(image.Count(tick) > 0, c.ticks == 1) << c.what; }
    DestroyWindow(wnd);
  }
  EXPECT_TRUE(raised_.empty());
}

TEST_F(TrackBarsTest, TheChannelRunsAlongAVerticalBar) {
  HWND wnd = Track(TBS_VERT | TBS_NOTICKS, 40, 200);
  RECT channel{};
  SendMessageW(wnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  PrintedWindow image(wnd);
  const COLORREF colour = MaskColour("SLIDERCHANNEL");
  // Near both ends of the bar, across its middle (the thumb stands at 3/10).
  const int x0 = 0, x1 = image.Width();
  EXPECT_GT(image.Count(colour, RECT{x0, 180, x1, 185}, 2), 0);
  EXPECT_GT(image.Count(colour, RECT{x0, 12, x1, 16}, 2), 0);
  EXPECT_EQ(image.Count(colour, RECT{x0, 0, 4, image.Height()}, 2), 0);
  EXPECT_EQ(image.Count(colour, RECT{x1 - 4, 0, x1, image.Height()}, 2), 0);
}

TEST_F(TrackBarsTest, TheThumbFacesTheTicksOnTopAndNotWithBoth) {
  struct Case {
    DWORD style;
    bool pointDown;
  };
  for (const Case c : {Case{0, true}, Case{TBS_TOP, false}, Case{TBS_BOTH, true}}) {
    HWND wnd = Track(c.style | TBS_AUTOTICKS, 200, 44);
    const RECT t = ThumbOf(wnd);
    PrintedWindow image(wnd);
    const COLORREF point = MaskColour("SLIDERMASK", true);
    const RECT top{t.left, t.top, t.right, t.top + (t.bottom - t.top) / 4};
    const RECT bottom{t.left, t.bottom - (t.bottom - t.top) / 4, t.right, t.bottom};
    EXPECT_EQ(image.Count(point, bottom, 8) > 0, c.pointDown) << c.style;
    EXPECT_EQ(image.Count(point, top, 8) > 0, !c.pointDown) << c.style;
    DestroyWindow(wnd);
  }
}

// A disabled bar keeps 40 % of its picture, faded toward what lies behind
// it: judged by the difference between two of its colours, whatever that is.
TEST_F(TrackBarsTest, ADisabledBarKeepsFortyPercentOfItsPicture) {
  HWND wnd = Track(TBS_NOTICKS, 200, 40);
  const COLORREF face = Marker(MarkerSection("TRACKBAR").colour);
  const COLORREF channel = MaskColour("SLIDERCHANNEL");
  PrintedWindow enabled(wnd);
  POINT at{-1, -1};
  for (int y = 0; y < enabled.Height() && at.x < 0; ++y)
    for (int x = 0; x < enabled.Width() && at.x < 0; ++x)
      if (enabled.At(x, y) == channel) at = POINT{x, y};
  ASSERT_GE(at.x, 0);
  ASSERT_EQ(enabled.At(0, 0), face);
  EnableWindow(wnd, FALSE);
  PrintedWindow disabled(wnd);
  const COLORREF fadedFace = disabled.At(0, 0), fadedChannel = disabled.At(at.x, at.y);
  for (const int shift : {0, 8, 16}) {
    const int wide = static_cast<int>((face >> shift) & 0xFF) - static_cast<int>((channel >> shift) & 0xFF);
    const int kept = static_cast<int>((fadedFace >> shift) & 0xFF) - static_cast<int>((fadedChannel >> shift) & 0xFF);
    EXPECT_NEAR(kept, 0.4 * wide, 1.0) << "channel bits " << shift;
  }
}

// Over the marker skin whose track bar has no tick masks.
class PlainTicksTrackBarTest : public TrackBarsTest {
 protected:
  const char* SkinFile() const override { return testfiles::MarkerPlainTicksSkinFile(); }
};

// Each tick is etched: 2 pixels across the bar's length and 4 along its
// width, in the shadow colour and white only, on the ticks' side beyond the
// thumb; the first lies under the thumb's middle at the range's start, the
// last at its end, the others evenly between.
TEST_F(PlainTicksTrackBarTest, WithoutTickMasksEachTickIsEtchedTwoPixelsWideAndFourLong) {
  struct Case {
    const char* what;
    DWORD style;
    int w, h;
  } cases[] = {
      {"below", TBS_AUTOTICKS, 200, 40},
      {"above", TBS_TOP | TBS_AUTOTICKS, 200, 40},
      {"right", TBS_VERT | TBS_AUTOTICKS, 40, 200},
      {"left", TBS_VERT | TBS_LEFT | TBS_AUTOTICKS, 40, 200},
  };
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), white = RGB(255, 255, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND wnd = Track(c.style, c.w, c.h);
    const bool vertical = c.style & TBS_VERT, before = c.style & TBS_TOP;
    // Positions along the bar and across it.
    const int length = vertical ? c.h : c.w, width = vertical ? c.w : c.h;
    const auto along = [&](const RECT& r) {
      return vertical ? std::pair{r.top, r.bottom} : std::pair{r.left, r.right};
    };
    const auto across = [&](const RECT& r) {
      return vertical ? std::pair{r.left, r.right} : std::pair{r.top, r.bottom};
    };
    const auto middleAt = [&](int pos) {
      SendMessageW(wnd, TBM_SETPOS, TRUE, pos);
      const auto [from, to] = along(ThumbOf(wnd));
      return (from + to) / 2;
    };
    const int firstMiddle = middleAt(0), lastMiddle = middleAt(10);
    SendMessageW(wnd, TBM_SETPOS, TRUE, 3);
    const auto [thumbFrom, thumbTo] = across(ThumbOf(wnd));
    const PrintedWindow image(wnd);
    const auto at = [&](int a, int b) { return vertical ? image.At(b, a) : image.At(a, b); };
    const auto etched = [&](COLORREF p) { return p == shadow || p == white; };
    // The runs of etched positions along the bar, and the band they lie in.
    std::vector<std::pair<int, int>> ticks;
    int bandFrom = width, bandTo = -1;
    for (int a = 0; a < length; ++a) {
      bool any = false;
      for (int b = 0; b < width; ++b)
        if (etched(at(a, b))) {
          any = true;
          bandFrom = std::min(bandFrom, b);
          bandTo = std::max(bandTo, b + 1);
        }
      if (!any) continue;
      if (!ticks.empty() && ticks.back().second == a) ++ticks.back().second;
      else ticks.emplace_back(a, a + 1);
    }
    EXPECT_EQ(image.Count(MaskColour(vertical ? "TICKVERT" : "TICKHORZ")), 0);
    ASSERT_EQ(static_cast<int>(ticks.size()), SendMessageW(wnd, TBM_GETNUMTICS, 0, 0));
    EXPECT_EQ(bandTo - bandFrom, 4);
    if (before) {
      EXPECT_LE(bandTo, thumbFrom);
    } else {
      EXPECT_GE(bandFrom, thumbTo);
    }
    for (const auto& [from, to] : ticks) {
      EXPECT_EQ(to - from, 2) << from;
      int shadows = 0, whites = 0;
      for (int a = from; a < to; ++a)
        for (int b = bandFrom; b < bandTo; ++b) {
          shadows += at(a, b) == shadow;
          whites += at(a, b) == white;
        }
      EXPECT_EQ(shadows + whites, 8) << from;
      EXPECT_GT(shadows, 0) << from;
      EXPECT_GT(whites, 0) << from;
    }
    EXPECT_NEAR(ticks.front().first, firstMiddle, 1);
    EXPECT_NEAR(ticks.back().first, lastMiddle, 1);
    for (std::size_t i = 2; i < ticks.size(); ++i) {
      const int step = ticks[i].first - ticks[i - 1].first, last = ticks[i - 1].first - ticks[i - 2].first;
      EXPECT_LE(std::abs(step - last), 1) << i;
    }
    DestroyWindow(wnd);
  }
}

// Over the marker skin without a track bar section: only the adapter's own
// section is painted, no channel, ticks or thumb.
class NoTrackBarSkinTest : public TrackBarsTest {
 protected:
  const char* SkinFile() const override { return testfiles::MarkerNoTrackBarSkinFile(); }
};

TEST_F(NoTrackBarSkinTest, OnlyTheAdaptersSectionIsPainted) {
  ASSERT_LT(manager_->GetSkinIndex(L"TRACKBAR"), 0);
  for (const DWORD style : {DWORD{TBS_AUTOTICKS}, DWORD{TBS_VERT | TBS_BOTH | TBS_AUTOTICKS}}) {
    HWND wnd = Track(style, 120, 120, L"BAR");
    const PrintedWindow image(wnd);
    EXPECT_EQ(image.Count(Marker(MarkerSection("BAR").colour)), 120 * 120) << style;
    DestroyWindow(wnd);
  }
  EXPECT_TRUE(raised_.empty());
}

class SmallScrollBarTest : public ControlAdapterFixture {
 protected:
  void SetUp() override {
    ControlAdapterFixture::SetUp();
    bar_ = Child(L"SCROLLBAR", SBS_HORZ, 10, 10, 200, 17);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 0, 0, 0};
    SetScrollInfo(bar_, SB_CTL, &si, FALSE);
    adapter_.reset(MakeAdapter<TacSBWnd>(bar_, true, L"", manager_.get(), nullptr));
  }
  void TearDown() override {
    adapter_.reset();
    ControlAdapterFixture::TearDown();
  }
  HWND bar_ = nullptr;
  std::unique_ptr<TacSBWnd> adapter_;
};

TEST_F(SmallScrollBarTest, APageOfZeroGivesAFourteenPixelThumbAfterTheFirstButton) {
  PrintedWindow image(bar_);
  const int button = GetSystemMetrics(SM_CXHSCROLL);
  const COLORREF slider = Marker(MarkerSection("SCROLLSLIDERH").colour);
  EXPECT_GT(image.Count(slider, RECT{button, 0, button + 14, 17}), 0);
  EXPECT_EQ(image.Count(slider, RECT{button + 14, 0, 200, 17}), 0);
  EXPECT_EQ(image.Count(slider, RECT{0, 0, button, 17}), 0);
  EXPECT_EQ(image.At(button / 2, 8), Marker(MarkerSection("SCROLLBTNLEFT").glyph));
  EXPECT_EQ(image.At(200 - button / 2, 8), Marker(MarkerSection("SCROLLBTNRIGHT").glyph));
  EXPECT_EQ(adapter_->Thumb.Width(), 14);
  EXPECT_TRUE(raised_.empty());
}

// With nothing to scroll (the maximum equals the minimum) the thumb sits
// after the first button while the track's two parts meet mid-bar.
TEST_F(SmallScrollBarTest, WithMaxEqualToMinTheTrackSplitsInTheMiddle) {
  SCROLLINFO si{sizeof(si), SIF_ALL, 5, 5, 0, 5, 0};
  SetScrollInfo(bar_, SB_CTL, &si, FALSE);
  PrintedWindow image(bar_);
  EXPECT_EQ(image.At(90, 8), Marker(MarkerSection("SCROLLBAR1H").colour));
  EXPECT_EQ(image.At(110, 8), Marker(MarkerSection("SCROLLBAR2H").colour));
  const int button = GetSystemMetrics(SM_CXHSCROLL);
  EXPECT_GT(image.Count(Marker(MarkerSection("SCROLLSLIDERH").colour), RECT{button, 0, button + 14, 17}), 0);
}

// A disabled stand-alone bar shows its track in the skin's own colour,
// not faded.
TEST_F(SmallScrollBarTest, ADisabledBarIsNotFaded) {
  EnableWindow(bar_, FALSE);
  PrintedWindow image(bar_);
  EXPECT_GT(image.Count(Marker(MarkerSection("SCROLLBAR1H").colour)), 0);
}

TEST_F(SmallScrollBarTest, AnUnpairedRedrawUnlockNeverHangsTheMouse) {
  SendMessageW(bar_, WM_SETREDRAW, TRUE, 0);
  SendMessageW(bar_, WM_SETREDRAW, TRUE, 0);
  EXPECT_EQ(adapter_->RedrawLocks, 0);
  SendMessageW(bar_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(bar_, WM_SETREDRAW, FALSE, 0);
  EXPECT_EQ(adapter_->RedrawLocks, 2);
  // The press first releases every lock, then brackets itself.
  SendMessageW(bar_, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
  EXPECT_EQ(adapter_->RedrawLocks, 0);
  EXPECT_TRUE(IsWindowVisible(bar_));
  SendMessageW(bar_, WM_SETREDRAW, TRUE, 0);
  SendMessageW(bar_, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
  EXPECT_EQ(adapter_->RedrawLocks, 0);
}

// Command 18 (a size or move has ended) paints the bar again and goes on to
// the control.
using StandAloneScrollBarTest = ControlAdapterFixture;

TEST_F(StandAloneScrollBarTest, Command18PaintsTheBarAgainAndGoesOn) {
  std::unique_ptr<classlib::TForm> form(classlib::New<classlib::TForm>(nullptr));
  form->SetBounds(40, 40, 300, 120);
  auto* bar = classlib::New<classlib::TScrollBar>(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(10, 10, 200, 17);
  form->Show();
  int passedOn = 0;
  const classlib::TWndMethod old = bar->WindowProc();
  bar->SetWindowProc([&](classlib::TMessage& m) {
    if (m.Msg == skin::SkinCommandMessage && skin::SkinCommandCode(m.WParam) == skin::scLockRedraw) ++passedOn;
    old(m);
  });
  skin::TsCommonData data(bar, true);
  std::unique_ptr<TacSBWnd> adapter(MakeAdapter<TacSBWnd>(bar->Handle(), true, L"", manager_.get(), &data));
  UpdateWindow(bar->Handle());
  InvalidateRect(bar->Handle(), nullptr, FALSE);
  skin::SendSkinCommandToWnd(bar->Handle(), skin::scLockRedraw, 0);
  EXPECT_FALSE(GetUpdateRect(bar->Handle(), nullptr, FALSE));  // painted
  EXPECT_EQ(passedOn, 1);
  adapter.reset();
  bar->SetWindowProc(old);
}

}  // namespace
}  // namespace skin_test
