// Tool bars and status bars painted by their adapters over the marker
// skin: button states, images one pixel off when pressed, separators,
// drop-down arrows, long captions and part texts read whole, simple and
// many-part status bars.
#include "skin/adapters/HotWindow.h"
#include "skin/adapters/ToolBarWnd.h"
#include "tests/skin/adapters/ControlAdapterFixture.h"

namespace skin_test {

using namespace skin::adapters;

namespace {

// Every image-list entry is a solid square of this colour, so ImageAt can find where a button's
// image was drawn by looking for it.
constexpr COLORREF kImageColour = RGB(0x12, 0x34, 0x56);

class ToolBarsTest : public ControlAdapterFixture {
 protected:
  // The adapters are released before the image list they paint from is destroyed and before the
  // fixture's own teardown.
  void TearDown() override {
    tool_.reset();
    status_.reset();
    if (images_) ImageList_Destroy(images_);
    ControlAdapterFixture::TearDown();
  }
  // Builds a 390x60 flat bar with six buttons at a fixed 60x44 size: normal, pressed, disabled, an
  // 8-pixel separator, a whole drop-down and one with a 300-character caption. It then adapts the
  // bar into tool_, so each call replaces the previous adapter.
  HWND ToolBar() {
    HWND bar = Child(TOOLBARCLASSNAMEW, TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER, 0, 0, 390, 60);
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    images_ = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    HBITMAP bmp = test_support::SolidBitmap(16, 16, kImageColour);
    ImageList_Add(images_, bmp, nullptr);
    DeleteObject(bmp);
    SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    long_ = std::wstring(300, L'x');
    // A space at every tenth place (0, 10, ... 290) splits the caption into thirty words of nine
    // x's, giving it break points; CaptionsAreReadWhole still expects all 300 characters back.
    for (int i = 0; i < 300; i += 10) long_[static_cast<std::size_t>(i)] = L' ';
    TBBUTTON buttons[] = {
        {0, 100, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(L"Nowa")},
        {0, 101, TBSTATE_ENABLED | TBSTATE_PRESSED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(L"Zapisz")},
        {0, 102, 0, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(L"Usuń")},
        {8, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0},
        {0, 103, TBSTATE_ENABLED, BTNS_WHOLEDROPDOWN, {}, 0, reinterpret_cast<INT_PTR>(L"Lista")},
        {0, 104, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(long_.c_str())},
    };
    SendMessageW(bar, TB_ADDBUTTONSW, std::size(buttons), reinterpret_cast<LPARAM>(buttons));
    SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(60, 44));
    tool_.reset(MakeAdapter<TacToolBarWnd>(bar, true, L"", manager_.get(), nullptr));
    return bar;
  }
  // Takes a button index, not a command id, so the separator counts as index 3.
  static RECT Item(HWND bar, int i) {
    RECT r{};
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // The top-left corner of the image colour inside R, relative to R.
  static POINT ImageAt(const PrintedWindow& image, const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (image.At(x, y) == kImageColour) return POINT{x - r.left, y - r.top};
    // Returned when the colour is absent; callers assert x is not negative before comparing.
    return POINT{-1, -1};
  }

  HIMAGELIST images_ = nullptr;
  std::wstring long_;
  std::unique_ptr<TacToolBarWnd> tool_;
  std::unique_ptr<TacStatusBarWnd> status_;
};

TEST_F(ToolBarsTest, ButtonsShowTheirStatesSeparatorAndArrow) {
  HWND bar = ToolBar();
  PrintedWindow image(bar, PRF_CLIENT);
  const auto& button = MarkerSection("TOOLBUTTON");
  // y 55 lies below the 44-pixel-high buttons, so only the bar's face shows there.
  EXPECT_EQ(image.At(200, 55), Marker(MarkerSection("BAR").colour));
  EXPECT_GT(image.Count(Marker(button.colour), Item(bar, 0)), 0);
  EXPECT_GT(image.Count(Marker(button.border), Item(bar, 0)), 0);
  EXPECT_GT(image.Count(Marker(button.border + 2), Item(bar, 1)), 0);  // pressed: state 2
  // Disabled: mixed with the bar, no pure button colour left.
  EXPECT_EQ(image.Count(Marker(button.colour), Item(bar, 2)), 0);
  // Index 3 is the separator; either its face or its border colour counts as drawn.
  EXPECT_GT(image.Count(Marker(MarkerSection("DIVIDER").colour), Item(bar, 3)) +
                image.Count(Marker(MarkerSection("DIVIDER").border), Item(bar, 3)),
            0);
  // Index 4 is the whole drop-down button, whose arrow takes the scroll button's glyph.
  EXPECT_GT(image.Count(Marker(MarkerSection("SCROLLBTNBOTTOM").glyph), Item(bar, 4)), 0);
  // The pressed button's image lies one pixel lower and to the right.
  const POINT normal = ImageAt(image, Item(bar, 0)), pressed = ImageAt(image, Item(bar, 1));
  ASSERT_GE(normal.x, 0);
  EXPECT_EQ(pressed.x, normal.x + 1);
  EXPECT_EQ(pressed.y, normal.y + 1);
  EXPECT_TRUE(raised_.empty());
}

TEST_F(ToolBarsTest, CaptionsAreReadWhole) {
  HWND bar = ToolBar();
  // ToolButtonText looks buttons up by command id; 999 matches none and yields an empty string.
  EXPECT_EQ(ToolButtonText(bar, 104), long_);
  EXPECT_EQ(ToolButtonText(bar, 100), L"Nowa");
  EXPECT_EQ(ToolButtonText(bar, 999), L"");
}

// A caption too wide for the button is split at the last word that fits:
// the first line centred, the rest from the left edge.
TEST_F(ToolBarsTest, ACaptionsSecondLineStartsAtTheLeft) {
  HWND bar = Child(TOOLBARCLASSNAMEW, TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER, 0, 0, 390, 60);
  SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Both minimum and maximum width are 70, so the caption cannot widen the button and must wrap.
  SendMessageW(bar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(70, 70));
  TBBUTTON button{I_IMAGENONE, 100, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, reinterpret_cast<INT_PTR>(L"mm")};
  SendMessageW(bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
  SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(70, 50));
  const RECT r = Item(bar, 0);
  // Words that just fill the line, and one more.
  HDC dc = GetDC(bar);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0)));
  auto width = [dc](const std::wstring& t) {
    SIZE s{};
    GetTextExtentPoint32W(dc, t.data(), static_cast<int>(t.size()), &s);
    return static_cast<int>(s.cx);
  };
  std::wstring caption = L"mm";
  while (width(caption + L" mm") <= (r.right - r.left) - 4) caption += L" mm";
  // The wrapped line holds one "mm"; centred, it would start (width - rest) / 2 in, which the last
  // checks require to exceed 10 while the drawn start stays within 5.
  const int rest = width(L"mm");
  SelectObject(dc, old);
  ReleaseDC(bar, dc);
  caption += L" mm";
  TBBUTTONINFOW info{sizeof(info), TBIF_TEXT};
  info.pszText = caption.data();
  SendMessageW(bar, TB_SETBUTTONINFOW, 100, reinterpret_cast<LPARAM>(&info));
  // The new text must leave the button's width as measured, or r would no longer describe it.
  ASSERT_EQ(Item(bar, 0).right - Item(bar, 0).left, r.right - r.left);
  tool_.reset(MakeAdapter<TacToolBarWnd>(bar, true, L"", manager_.get(), nullptr));
  PrintedWindow image(bar, PRF_CLIENT);
  // The caption's dark pixels, row by row: the last run of rows is the second line.
  auto dark = [&](int x, int y) {
    const COLORREF c = image.At(x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 0x150;
  };
  int bottom = -1, top = -1;
  // Scanning upward, bottom is the lowest row with dark pixels and top is the row just below the
  // first blank row above it, so the rows between them hold only the caption's last line.
  for (int y = r.bottom - 1; y >= r.top && top < 0; --y) {
    bool any = false;
    for (int x = r.left; x < r.right; ++x) any = any || dark(x, y);
    if (any && bottom < 0) bottom = y;
    if (!any && bottom >= 0) top = y + 1;
  }
  ASSERT_GE(bottom, 0);
  int left = r.right;
  for (int y = top; y <= bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (dark(x, y)) left = std::min(left, x);
  ASSERT_LT(left, r.right);
  // Centred it would start half the spare width in.
  EXPECT_LE(left - r.left, 5);
  EXPECT_GT((r.right - r.left - rest) / 2, 10);
  EXPECT_TRUE(raised_.empty());
}

TEST_F(ToolBarsTest, AStatusBarInSimpleModeShowsOnePanel) {
  HWND bar = Child(STATUSCLASSNAMEW, 0, 0, 250, 390, 24);
  const int parts[] = {100, 200, -1};
  SendMessageW(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
  // In simple mode the three parts are kept but a single panel is shown, so no divider border
  // should appear anywhere.
  SendMessageW(bar, SB_SIMPLE, TRUE, 0);
  SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(L"Zapisano kartę"));
  status_.reset(MakeAdapter<TacStatusBarWnd>(bar, true, L"", manager_.get(), nullptr));
  PrintedWindow image(bar);
  // A point 20 pixels in from the right edge falls on the panel's face and not on any text.
  EXPECT_EQ(image.At(image.Width() - 20, image.Height() / 2), Marker(MarkerSection("STATUSBAR").colour));
  EXPECT_EQ(image.Count(Marker(MarkerSection("DIVIDER").border)), 0);
  ASSERT_EQ(StatusBarTexts(bar).size(), 1u);
  EXPECT_EQ(StatusBarTexts(bar)[0], L"Zapisano kartę");
}

TEST_F(ToolBarsTest, AStatusBarWithManyPartsDividesAllButTheLast) {
  HWND bar = Child(STATUSCLASSNAMEW, 0, 0, 250, 390, 24);
  std::vector<int> parts;
  // The right edges are 30, 60 ... 330; the last becomes -1 so that part reaches the bar's right
  // edge.
  for (int i = 1; i <= 12; ++i) parts.push_back(i * 30);
  parts.back() = -1;
  SendMessageW(bar, SB_SETPARTS, parts.size(), reinterpret_cast<LPARAM>(parts.data()));
  // A 600-character text in a 30-pixel part is far too wide to show, yet StatusBarTexts must
  // return it whole.
  const std::wstring longText(600, L'k');
  SendMessageW(bar, SB_SETTEXTW, 3, reinterpret_cast<LPARAM>(longText.c_str()));
  status_.reset(MakeAdapter<TacStatusBarWnd>(bar, true, L"", manager_.get(), nullptr));
  PrintedWindow image(bar);
  const COLORREF divider = Marker(MarkerSection("DIVIDER").colour);
  const COLORREF dividerBorder = Marker(MarkerSection("DIVIDER").border);
  for (int i = 0; i < 12; ++i) {
    RECT r{};
    SendMessageW(bar, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    // A strip from 3 pixels inside each part's right edge to 1 pixel past it, where a divider
    // would be drawn.
    const RECT edge{r.right - 3, r.top, r.right + 1, r.bottom};
    const int found = image.Count(divider, edge) + image.Count(dividerBorder, edge);
    // Parts 0 to 10 expect a divider; part 11, the last, must have none.
    EXPECT_EQ(found > 0, i < 11) << i;
  }
  const auto texts = StatusBarTexts(bar);
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts[3], longText);
  EXPECT_TRUE(raised_.empty());
}

// The hot button follows the mouse (the bar is painted again) unless the
// manager turns hot tracking off.
TEST_F(ToolBarsTest, TheHotButtonFollowsTheMouseOnlyWhileHotTrackingIsOn) {
  HWND bar = ToolBar();
  struct Case {
    std::uint8_t flags;
    bool follows;
  };
  for (const Case c : {Case{0, true}, Case{skin::TsSkinManager::efHotTrackingOff, false}}) {
    manager_->SetEffectsFlags(c.flags);
    // Painting what is pending and then validating the whole bar leaves an empty update region, so
    // any region found after the mouse move comes from hot tracking.
    UpdateWindow(bar);
    ValidateRect(bar, nullptr);
    // The point (5, 5) lies on the first button.
    SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(GetUpdateRect(bar, nullptr, FALSE) != FALSE, c.follows) << int{c.flags};
  }
  // Tracking flags and the hot window are reset so later tests start without them.
  manager_->SetEffectsFlags(0);
  SetHotWindow(*manager_, nullptr);
}

}  // namespace
}  // namespace skin_test
