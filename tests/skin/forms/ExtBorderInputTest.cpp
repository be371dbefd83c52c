// A form with a border window under the extended-border skin, as the mouse
// meets it: right clicks on the title the border window draws, the sizing
// band over a tall caption icon, the menu line the form paints itself, and
// the system's transitions held off while the border is pushed.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "classlib/menus/Menus.h"
#include "skin/common/Composition.h"
#include "skin/forms/DwmEntries.h"
#include "skin/forms/FormMetrics.h"
#include "tests/skin/forms/ExBorderFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

class ExtBorderInputTest : public ExBorderFixture {
 protected:
  void SetUp() override {
    ExBorderFixture::SetUp();
    UseExBorderSkin(false);
  }
  // A real right click at a screen point; whether the system menu opened.
  bool RightClickOpensTheMenu(POINT p) {
    bool opened = false;
    SetCursorPos(p.x, p.y);
    PumpFor(30);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    SendInput(1, &input, sizeof(INPUT));
    PumpFor(30);
    // The menu opens on the release, its loop running inside.
    InNextMenu([&] {
      HWND menu = FindWindowW(L"#32768", nullptr);
      opened = menu && IsWindowVisible(menu);
    }, 80);
    input.mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(1, &input, sizeof(INPUT));
    PumpFor(200);
    InMenuWork() = nullptr;
    return opened;
  }
  static bool InBorderRegion(HWND border, POINT screen) {
    const RECT b = RectOf(border);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool inside = GetWindowRgn(border, region) != ERROR && PtInRegion(region, screen.x - b.left, screen.y - b.top);
    DeleteObject(region);
    return inside;
  }
};

}  // namespace

TEST_F(ExtBorderInputTest, RightClicksOnTheTitleAboveAndOverTheWindowsTopOpenTheSystemMenu) {
  manager_->SetSkinnedPopups(false);
  MakeForm();
  Activate();
  ASSERT_NE(BorderWnd(), nullptr);
  const RECT client = ScreenClient(), window = RectOf(Wnd());
  const int x = (client.left + client.right) / 2 - 30;
  // Where only the border window shows the title: above the form's window,
  // and the title's last row, over the system frame's top rows.
  for (const POINT p : {POINT{x, window.top - 4}, POINT{x, client.top - 1}}) {
    SCOPED_TRACE(p.y - client.top);
    ASSERT_EQ(WindowFromPoint(p), BorderWnd());
    EXPECT_TRUE(RightClickOpensTheMenu(p));
  }
  // The client answers no system menu.
  EXPECT_FALSE(RightClickOpensTheMenu(POINT{x, client.top + 40}));
}

TEST_F(ExtBorderInputTest, TheTopBandSizesOverATallCaptionIcon) {
  MakeForm(bsSizeable, false);
  // An icon taller than the title reaches up into the sizing band.
  provider_->TitleIcon()->SetWidth(16);
  provider_->TitleIcon()->SetHeight(exb::kTitleHeight + 12);
  Show();
  ASSERT_NE(BorderWnd(), nullptr);
  const RECT b = RectOf(BorderWnd());
  const RECT icon = provider_->IconRect();  // the border window shows the image as it stands
  ASSERT_GT(icon.right, icon.left);
  const POINT band{b.left + icon.left + 4, b.top + exb::kMargin};
  ASSERT_TRUE(PtInRect(&icon, POINT{band.x - b.left, band.y - b.top}));
  EXPECT_EQ(Border()->HitTest(band), HTTOP);
  // Below the band the icon answers.
  EXPECT_EQ(Border()->HitTest(POINT{band.x, b.top + (icon.top + icon.bottom) / 2}), HTSYSMENU);
}

TEST_F(ExtBorderInputTest, TheMenuLineShowsThroughTheBorderExceptWhileTheSystemActivatesTheForm) {
  std::vector<bool> coveredWhileActivating;
  MakeWatchedForm([&](TMessage& m) {
    if (m.Msg != WM_NCACTIVATE || !provider_ || !Border() || !BorderWnd()) return;
    const RECT b = RectOf(BorderWnd());
    const RECT client = ScreenClient();
    HRGN region = Border()->MakeRgn(0, 0);
    coveredWhileActivating.push_back(
        PtInRegion(region, (client.left + client.right) / 2 - b.left, client.top - provider_->MenuLineHeight() / 2 - b.top));
    DeleteObject(region);
  });
  AddBar();
  ASSERT_NE(BorderWnd(), nullptr);
  const int row = provider_->MenuLineHeight();
  ASSERT_GT(row, 0);
  Border()->UpdateExBorders(true, 255);
  const RECT client = ScreenClient();
  const POINT line{(client.left + client.right) / 2, client.top - row / 2};
  EXPECT_FALSE(InBorderRegion(BorderWnd(), line));
  EXPECT_EQ(WindowFromPoint(line), Wnd());
  // The title above the line stays the border's.
  EXPECT_TRUE(InBorderRegion(BorderWnd(), POINT{line.x, client.top - row - 8}));
  SendMessageW(Wnd(), WM_NCACTIVATE, FALSE, 0);
  ASSERT_FALSE(coveredWhileActivating.empty());
  for (bool covered : coveredWhileActivating) EXPECT_TRUE(covered);
}

TEST_F(ExtBorderInputTest, ThePushHoldsTheSystemsTransitionsOffUnderComposition) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  const auto oldQuery = SetCompositionQuery([] { return true; });
  std::vector<BOOL> transitionsOff;
  const auto oldWatcher = SetDwmAttributeWatcher([&](HWND wnd, DWORD attribute, const void* value, DWORD) {
    if (wnd == Wnd() && attribute == 3 /* DWMWA_TRANSITIONS_FORCEDISABLED */)
      transitionsOff.push_back(*static_cast<const BOOL*>(value));
  });
  Border()->UpdateExBorders(true, 255);
  SetDwmAttributeWatcher(oldWatcher);
  SetCompositionQuery(oldQuery);
  ASSERT_FALSE(transitionsOff.empty());
  EXPECT_TRUE(transitionsOff.back());
}

TEST_F(ExtBorderInputTest, WithABorderWindowTheFrameIsTheSkinsBorderWidthWhateverTheStyle) {
  // The skin with a border width of 5: neither the system's sizing frame
  // nor its fixed one.
  const std::filesystem::path file = Skins() / "ExBorder" / "Options.dat";
  std::string options;
  {
    std::ifstream in(file, std::ios::binary);
    options.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string key = "BORDERWIDTH=" + std::to_string(exb::kFrameWidth);
  ASSERT_NE(options.find(key), std::string::npos);
  options.replace(options.find(key), key.size(), "BORDERWIDTH=5");
  WriteFile(Skins() / "ExBorder5" / "Options.dat", options);
  for (const auto& entry : std::filesystem::directory_iterator(Skins() / "ExBorder"))
    if (entry.path().filename() != "Options.dat")
      std::filesystem::copy_file(entry.path(), Skins() / "ExBorder5" / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  manager_->SetSkinName(L"ExBorder5");
  Pump();
  ASSERT_NE(GetSystemMetrics(SM_CXFRAME), 5);
  ASSERT_NE(GetSystemMetrics(SM_CXFIXEDFRAME), 5);
  for (TFormBorderStyle style : {bsSizeable, bsSingle, bsToolWindow}) {
    MakeForm(style);
    ASSERT_NE(Border(), nullptr) << style;
    EXPECT_EQ(FrameWidthOf(Wnd(), provider_->ExtBorder(), true), 5) << style;
    EXPECT_EQ(FrameWidthOf(Wnd(), provider_->ExtBorder(), false),
              GetSystemMetrics(style == bsSizeable ? SM_CXFRAME : SM_CXFIXEDFRAME))
        << style;
  }
}

TEST_F(ExtBorderInputTest, ATranslucentMoveGivesTheBorderItsWholeRegionBeforeItsPicture) {
  MakeForm();
  ASSERT_NE(BorderWnd(), nullptr);
  const RECT b = RectOf(BorderWnd()), client = ScreenClient();
  static POINT centre;
  static HWND border;
  static int pushes, wholeAtPush;
  centre = POINT{(client.left + client.right) / 2 - b.left, (client.top + client.bottom) / 2 - b.top};
  border = BorderWnd();
  pushes = wholeAtPush = 0;
  // What the border window's region holds when its picture arrives.
  const auto old = paint::SetLayeredPushHandler([](const paint::TLayeredPush& push) {
    if (push.Wnd == border) {
      ++pushes;
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      wholeAtPush += GetWindowRgn(border, region) != ERROR && PtInRegion(region, centre.x, centre.y);
      DeleteObject(region);
    }
    return paint::SystemPushLayeredWindow(push);
  });
  // The client is a hole while the form stands.
  Border()->UpdateExBorders(true, 255);
  EXPECT_EQ(wholeAtPush, 0);
  // Moving, the border window carries the whole form: its region comes first.
  provider_->IncludeState(sfsBlendMoving);
  pushes = 0;
  Border()->UpdateExBorders(true, 170);
  provider_->ExcludeState(sfsBlendMoving);
  paint::SetLayeredPushHandler(old);
  ASSERT_EQ(pushes, 1);
  EXPECT_EQ(wholeAtPush, 1);
}

}  // namespace skin_test
