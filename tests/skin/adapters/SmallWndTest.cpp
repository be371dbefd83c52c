// The size grip and the panel under their adapters: the grip's hit test and
// image, the panel's section by its bevels, the caption inside the bevels
// and the border, a container of another kind with its caption, and skin
// changes passed to the children.
#include "classlib/controls/CustomControl.h"
#include "classlib/controls/Forms.h"
#include "classlib/controls/GraphicControl.h"
#include "classlib/controls/Panel.h"
#include "skin/adapters/HotWindow.h"
#include "skin/adapters/SmallWnd.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/AdapterFixture.h"
#include "tests/skin/forms/MessageCounter.h"

namespace skin_test {

using namespace skin::adapters;
using namespace classlib;

namespace {

using SmallWndTest = AdapterFixture;

// A container of another library: it takes controls and has a caption, but
// no bevels.
class TTestBox : public TCustomControl {
 public:
  explicit TTestBox(TComponent* owner) : TCustomControl(owner) { ControlStyle().Include(csAcceptsControls); }
};

// The skin commands a windowless child hears: (code, LParam).
class THearingGraphic : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  std::vector<std::pair<int, LPARAM>> Heard;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == skin::SkinCommandMessage) Heard.emplace_back(skin::SkinCommandCode(m.WParam), m.LParam);
    TGraphicControl::WndProc(m);
  }
};

// The columns of a printed window where the caption's dark pixels lie.
std::pair<int, int> TextColumns(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  MemoryDC dc(w, h);
  SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(dc.Handle()), PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
  int first = w, last = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = GetPixel(dc.Handle(), x, y);
      if (GetRValue(c) < 0x30 && GetGValue(c) < 0x30 && GetBValue(c) < 0x30) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  return {first, last};
}

TEST_F(SmallWndTest, ASizeGripAnswersBottomRightEverywhereAndShowsTheGripImage) {
  HWND grip = Child(L"SCROLLBAR", SBS_SIZEGRIP, 100, 100, 20, 20);
  auto* adapter = MakeAdapter<TacSizerWnd>(grip, false, L"CHECKBOX", manager_.get(), nullptr);
  RECT r;
  GetWindowRect(grip, &r);
  for (const POINT p : {POINT{r.left, r.top}, POINT{r.left + 10, r.top + 10}, POINT{r.right - 1, r.bottom - 1},
                        POINT{r.left - 50, r.top - 50}})
    EXPECT_EQ(SendMessageW(grip, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTBOTTOMRIGHT);
  MemoryDC dc(20, 20);
  SendMessageW(grip, WM_PRINT, reinterpret_cast<WPARAM>(dc.Handle()), PRF_CLIENT);
  EXPECT_EQ(GetPixel(dc.Handle(), 19, 19), Marker(skingen::marker::kGripColour));
  EXPECT_NE(GetPixel(dc.Handle(), 2, 2), Marker(skingen::marker::kGripColour));
  delete adapter;
}

// The mouse over an enabled grip leaves no other window hot: the grip sizes
// its window and is no hot control itself.
TEST_F(SmallWndTest, AnEnabledGripsHitTestClearsTheHotWindow) {
  HWND grip = Child(L"SCROLLBAR", SBS_SIZEGRIP, 100, 100, 20, 20);
  HWND edit = Child(L"EDIT", 0, 10, 10, 50, 20);
  auto* gripAdapter = MakeAdapter<TacSizerWnd>(grip, false, L"CHECKBOX", manager_.get(), nullptr);
  auto* editAdapter = MakeAdapter<TacMainWnd>(edit, false, L"EDIT", manager_.get(), nullptr);
  RECT r;
  GetWindowRect(grip, &r);
  for (const bool enabled : {false, true}) {
    EnableWindow(grip, enabled);
    SendMessageW(edit, WM_MOUSEMOVE, 0, 0);
    ASSERT_EQ(HotWindow(), edit);
    EXPECT_EQ(SendMessageW(grip, WM_NCHITTEST, 0, MAKELPARAM(r.left + 5, r.top + 5)), HTBOTTOMRIGHT);
    EXPECT_EQ(HotWindow(), enabled ? nullptr : edit) << (enabled ? "enabled" : "disabled");
  }
  delete editAdapter;
  delete gripAdapter;
}

TEST_F(SmallWndTest, APanelTakesItsSectionFromItsBevels) {
  struct Row {
    TBevelCut outer, inner;
    TBorderStyle border;
    const wchar_t* section;
  };
  const Row rows[] = {
      {bvLowered, bvRaised, bsNone, L"GROUPBOX"},  {bvLowered, bvNone, bsNone, L"PANEL_LOW"},
      {bvRaised, bvLowered, bsNone, L"GROUPBOX"},  {bvRaised, bvRaised, bsNone, L"PANEL"},
      {bvNone, bvLowered, bsSingle, L"PANEL_LOW"}, {bvNone, bvNone, bsNone, L"CHECKBOX"},
      {bvSpace, bvNone, bsNone, L"CHECKBOX"},
  };
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  for (const Row& r : rows) {
    TPanel* panel = New<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetBevelOuter(r.outer);
    panel->SetBevelInner(r.inner);
    panel->SetBorderStyle(r.border);
    panel->HandleNeeded();
    skin::TsCommonData data(panel, true);
    auto* adapter = MakeAdapter<TacPanelWnd>(panel->Handle(), false, L"", manager_.get(), &data);
    EXPECT_EQ(data.SkinSection(), r.section);
    EXPECT_EQ(PanelSectionOf(*panel), r.section);
    EXPECT_EQ(adapter->Panel, panel);
    delete adapter;
  }
}

// The caption starts inside the bevels and the border.
TEST_F(SmallWndTest, APanelsCaptionStartsInsideItsBevelsAndBorder) {
  struct Row {
    TBevelCut outer, inner;
    int bevelWidth, borderWidth, inset;
  };
  const Row rows[] = {{bvNone, bvNone, 1, 0, 0}, {bvNone, bvNone, 1, 12, 12}, {bvRaised, bvLowered, 3, 5, 11}};
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  for (const Row& r : rows) {
    TPanel* panel = New<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 200, 60);
    panel->SetBevelOuter(r.outer);
    panel->SetBevelInner(r.inner);
    panel->SetBevelWidth(r.bevelWidth);
    panel->SetBorderWidth(r.borderWidth);
    panel->SetAlignment(taLeftJustify);
    panel->SetCaption(L"WWW");
    skin::TsCommonData data(panel, true);
    auto* adapter = MakeAdapter<TacPanelWnd>(panel->Handle(), false, L"CHECKBOX", manager_.get(), &data);
    const auto [first, last] = TextColumns(panel->Handle());
    EXPECT_GE(first, r.inset) << r.borderWidth;
    EXPECT_LE(first, r.inset + 3) << r.borderWidth;
    delete adapter;
    delete panel;
  }
}

// Another kind of container gets its caption centred.
TEST_F(SmallWndTest, AContainerThatIsNoPanelShowsItsCaptionCentred) {
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  TTestBox* box = New<TTestBox>(form.get());
  box->SetParent(form.get());
  box->SetBounds(10, 10, 200, 60);
  box->SetCaption(L"Koperta");
  skin::TsCommonData data(box, true);
  auto* adapter = MakeAdapter<TacPanelWnd>(box->Handle(), false, L"CHECKBOX", manager_.get(), &data);
  const auto [first, last] = TextColumns(box->Handle());
  ASSERT_GE(last, first);
  EXPECT_NEAR((first + last) / 2, 100, 3);
  delete adapter;
}

// A position change the adapter lets through to the shared handling is
// followed by the frame, whether the adapter paints the control (a
// container) or leaves it to itself (a control that takes no controls).
TEST_F(SmallWndTest, APanelGetsItsFrameAfterEveryPositionChange) {
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  for (const bool container : {true, false}) {
    TCustomControl* control = container ? New<TTestBox>(form.get()) : New<TCustomControl>(form.get());
    control->SetParent(form.get());
    control->SetBounds(10, 10, 200, 60);
    skin::TsCommonData data(control, true);
    auto* adapter = MakeAdapter<TacPanelWnd>(control->Handle(), false, L"CHECKBOX", manager_.get(), &data);
    WINDOWPOS pos{control->Handle(), nullptr, 20, 20, 200, 60, SWP_NOZORDER | SWP_NOACTIVATE};
    TMessageCounter frames(control->Handle(), WM_NCPAINT);
    SendMessageW(control->Handle(), WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    EXPECT_EQ(frames.Count(), 1) << (container ? "container" : "plain control");
    delete adapter;
    delete control;
  }
}

// A new skin and a refresh reach the panel's children once, whichever
// manager sends them.
TEST_F(SmallWndTest, ANewSkinAndARefreshReachThePanelsChildrenOnce) {
  std::unique_ptr<TForm> form(New<TForm>(nullptr));
  TPanel* panel = New<TPanel>(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(10, 10, 200, 60);
  auto* child = New<THearingGraphic>(form.get());
  child->SetParent(panel);
  child->SetBounds(5, 5, 20, 20);
  skin::TsCommonData data(panel, true);
  auto* adapter = MakeAdapter<TacPanelWnd>(panel->Handle(), false, L"", manager_.get(), &data);
  const LPARAM own = reinterpret_cast<LPARAM>(manager_.get()), other = reinterpret_cast<LPARAM>(child);
  for (const int code : {skin::scNewSkin, skin::scRefresh})
    for (const LPARAM manager : {own, other}) {
      child->Heard.clear();
      skin::SendSkinCommandToWnd(panel->Handle(), static_cast<std::uint16_t>(code), manager);
      EXPECT_EQ(std::count(child->Heard.begin(), child->Heard.end(), std::make_pair(code, manager)), 1)
          << "code " << code << (manager == own ? ", own" : ", other");
    }
  delete adapter;
}

}  // namespace
}  // namespace skin_test
