// Tab controls under their adapters over the marker skin: the page frame
// by tab side, tabs on every side and in several rows, the selected tab
// over the frame, a skin without tab sections, the up-down child adapted,
// page adapters that go with their windows and come with a tab switch, skin
// changes passed to the children, and a foreign page control's graphic
// children over its face.
#include <cstring>

#include "classlib/controls/Forms.h"
#include "classlib/controls/Shape.h"
#include "skin/adapters/SpinWnd.h"
#include "skin/adapters/TabWnd.h"
#include "skin/adapters/WindowClass.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/ControlAdapterFixture.h"

namespace skin_test {

using namespace skin::adapters;
using classlib::TRect;

namespace {

// The skin commands a plain child window hears: (code, LParam).
std::vector<std::pair<int, LPARAM>> heard;
LRESULT CALLBACK HearingChild(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == skin::SkinCommandMessage) heard.emplace_back(skin::SkinCommandCode(wParam), lParam);
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

constexpr COLORREF kPageMark = RGB(0x21, 0x43, 0x65);
LRESULT CALLBACK MarkedPage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProcW(wnd, msg, wParam, lParam);
  PAINTSTRUCT ps{};
  HDC dc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(wnd, &ps);
  const RECT mark{5, 5, 15, 15};
  HBRUSH brush = CreateSolidBrush(kPageMark);
  FillRect(dc, &mark, brush);
  DeleteObject(brush);
  if (!wParam) EndPaint(wnd, &ps);
  return 0;
}

class TabControlsTest : public ControlAdapterFixture {
 protected:
  HWND Tabs(DWORD style, int count, int w = 300, int h = 200) {
    HWND tab = Child(WC_TABCONTROLW, style | WS_CLIPSIBLINGS, 20, 20, w, h);
    for (int i = 0; i < count; ++i) {
      std::wstring text = L"Strona " + std::to_wstring(i + 1);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    return tab;
  }
  void TearDown() override {
    adapters_.clear();
    form_.reset();
    ControlAdapterFixture::TearDown();
  }
  // A foreign page control on a form of its own.
  TForeignPageControl* ForeignPages() {
    form_.reset(classlib::New<classlib::TForm>(nullptr));
    form_->SetBounds(30, 30, 400, 300);
    auto* control = classlib::New<TForeignPageControl>(form_.get());
    control->SetParent(form_.get());
    control->SetBounds(10, 10, 300, 200);
    control->HandleNeeded();
    return control;
  }
  TacTabControlWnd* Adapt(HWND tab) {
    adapters_.emplace_back(MakeAdapter<TacTabControlWnd>(tab, true, L"", manager_.get(), nullptr));
    return adapters_.back().get();
  }
  static int TabPixels(const PrintedWindow& image, const char* section, const TRect& r) {
    const auto& s = MarkerSection(section);
    const RECT rr{r.Left, r.Top, r.Right, r.Bottom};
    int n = 0;
    for (unsigned f = 0; f < 3; ++f) n += image.Count(Marker(s.border + f), rr);
    return n + image.Count(Marker(s.colour), rr);
  }
  std::vector<std::unique_ptr<TacTabControlWnd>> adapters_;
  std::unique_ptr<classlib::TForm> form_;
};

TEST_F(TabControlsTest, TabsOnEachSideTakeTheirSections) {
  struct Case {
    DWORD style;
    const char* page;
    const char* tab;
  };
  const Case cases[] = {
      {0, "PAGECONTROL", "TABTOP"},
      {TCS_BOTTOM, "PAGECONTROLBOTTOM", "TABBOTTOM"},
      {TCS_VERTICAL | TCS_MULTILINE, "PAGECONTROLLEFT", "TABLEFT"},
      {TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE, "PAGECONTROLRIGHT", "TABRIGHT"},
  };
  for (const Case& c : cases) {
    HWND tab = Tabs(c.style, 3);
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    TacTabControlWnd* adapter = Adapt(tab);
    PrintedWindow image(tab);
    EXPECT_EQ(image.At(150, 100), Marker(MarkerSection(c.page).colour)) << c.page;
    EXPECT_GT(TabPixels(image, c.tab, adapter->TabRect(0, false)), 0) << c.tab;
    // The selected tab is drawn pressed (frame 2) and not covered.
    const TRect active = adapter->TabRect(1, true);
    const RECT ar{active.Left, active.Top, active.Right, active.Bottom};
    EXPECT_GT(image.Count(Marker(MarkerSection(c.tab).border + 2), ar), 0) << c.tab;
    DestroyWindow(tab);
  }
  EXPECT_TRUE(raised_.empty());
}

TEST_F(TabControlsTest, SeveralRowsArePaintedAndTheSelectedTabStaysOnTop) {
  HWND tab = Tabs(TCS_MULTILINE, 14, 260, 200);
  ASSERT_GE(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0), 2);
  SendMessageW(tab, TCM_SETCURSEL, 3, 0);
  TacTabControlWnd* adapter = Adapt(tab);
  PrintedWindow image(tab);
  for (int i = 0; i < 14; ++i)
    if (i != SendMessageW(tab, TCM_GETCURSEL, 0, 0))
      EXPECT_GT(TabPixels(image, "TABTOP", adapter->TabRect(i, false)), 0) << i;
  const int selected = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
  const TRect active = adapter->TabRect(selected, true);
  // Its bottom row, where the frame would lie under it, is the tab's.
  const COLORREF below = image.At((active.Left + active.Right) / 2, active.Bottom - 3);
  EXPECT_NE(below, Marker(MarkerSection("PAGECONTROL").border));
  EXPECT_GT(TabPixels(image, "TABTOP", active), 0);
}

TEST_F(TabControlsTest, WithoutTabsTheFaceIsTheCheckBoxSection) {
  HWND tab = Tabs(0, 0);
  Adapt(tab);
  PrintedWindow image(tab);
  EXPECT_EQ(image.At(150, 100), Marker(MarkerSection("CHECKBOX").colour));
  EXPECT_EQ(image.At(150, 3), Marker(MarkerSection("CHECKBOX").colour));
}

TEST_F(TabControlsTest, ASkinWithoutTabSectionsLeavesTheTabsToTheControl) {
  manager_->Skin()->ConstData.Tabs[0].Section = -1;
  HWND tab = Tabs(0, 3);
  TacTabControlWnd* adapter = Adapt(tab);
  PrintedWindow image(tab);
  EXPECT_EQ(image.At(150, 100), Marker(MarkerSection("PAGECONTROL").colour));
  EXPECT_EQ(TabPixels(image, "TABTOP", adapter->TabRect(0, false)), 0);
  EXPECT_TRUE(raised_.empty());
}

TEST_F(TabControlsTest, TheUpDownChildGetsAnAdapter) {
  HWND tab = Tabs(0, 10, 150, 100);
  HWND spin = nullptr;
  for (HWND c = GetWindow(tab, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (WindowClassIs(c, L"msctls_updown32")) spin = c;
  ASSERT_NE(spin, nullptr);
  TacTabControlWnd* adapter = Adapt(tab);
  PrintedWindow image(tab);
  ASSERT_NE(adapter->UpDown, nullptr);
  EXPECT_EQ(adapter->UpDown->CtrlHandle, spin);
  EXPECT_EQ(GetAdapter(spin), adapter->UpDown.get());
  // Painting again keeps the same adapter.
  TacSpinWnd* first = adapter->UpDown.get();
  PrintedWindow again(tab);
  EXPECT_EQ(adapter->UpDown.get(), first);
}

TEST_F(TabControlsTest, PageAdaptersGoWithTheirWindows) {
  HWND tab = Tabs(0, 2);
  const std::size_t before = PageAdapterCount();
  HWND page = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 30, 200, 100, tab, nullptr, nullptr,
                              nullptr);
  adapters_.emplace_back(MakeAdapter<TacPageControlWnd>(tab, true, L"", manager_.get(), nullptr));
  EXPECT_EQ(PageAdapterCount(), before + 1);
  ASSERT_NE(GetAdapter(page), nullptr);
  // The page shows the tab control's face.
  PrintedWindow image(page);
  EXPECT_EQ(image.At(50, 50), Marker(MarkerSection("PAGECONTROL").colour));
  DestroyWindow(page);
  EXPECT_EQ(PageAdapterCount(), before);
}

// A new skin, its removal and a refresh reach the children of a tab control
// and of a page once, whichever manager sends them.
TEST_F(TabControlsTest, SkinChangesReachTheChildrenOnceWhicheverManagerSendsThem) {
  RegisterTestClass(L"AdapterHearingChild", HearingChild);
  auto hearer = [](HWND parent) {
    return CreateWindowExW(0, L"AdapterHearingChild", L"", WS_CHILD | WS_VISIBLE, 150, 2, 20, 20, parent, nullptr,
                           nullptr, nullptr);
  };
  HWND tab = Tabs(0, 2);
  hearer(tab);
  Adapt(tab);
  // Every child of a page control is a page: the hearer goes into one.
  HWND pages = Tabs(0, 2);
  HWND page = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 30, 200, 100, pages, nullptr, nullptr,
                              nullptr);
  adapters_.emplace_back(MakeAdapter<TacPageControlWnd>(pages, true, L"", manager_.get(), nullptr));
  ASSERT_NE(GetAdapter(page), nullptr);
  hearer(page);
  const LPARAM own = reinterpret_cast<LPARAM>(manager_.get());
  const LPARAM other = reinterpret_cast<LPARAM>(&heard);  // another manager's address
  for (HWND target : {tab, page})
    for (const int code : {skin::scNewSkin, skin::scRemoveSkin, skin::scRefresh})
      for (const LPARAM manager : {own, other}) {
        heard.clear();
        skin::SendSkinCommandToWnd(target, static_cast<std::uint16_t>(code), manager);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), std::make_pair(code, manager)), 1)
            << (target == tab ? "tab control" : "page") << ", code " << code << (manager == own ? ", own" : ", other");
        skin::SendSkinCommandToWnd(target, skin::scNewSkin, own);  // skinned again after a removal
      }
}

// A foreign page control shows a page it makes late the moment it switches
// to it: the page is skinned at once and the form is told of the control.
TEST_F(TabControlsTest, APageShownByATabSwitchIsSkinnedAtOnceAndTheFormIsTold) {
  TForeignPageControl* control = ForeignPages();
  HWND tab = control->Handle();
  AddTabs(tab, {L"Ogólne", L"Mechanizm"});
  std::vector<LPARAM> told;
  const classlib::TWndMethod formProc = form_->WindowProc();
  form_->SetWindowProc([&](classlib::TMessage& m) {
    if (m.Msg == skin::SkinCommandMessage && skin::SkinCommandCode(m.WParam) == skin::scChildChanged)
      told.push_back(m.LParam);
    formProc(m);
  });
  skin::TsCommonData data(control, true);
  adapters_.emplace_back(MakeAdapter<TacPageControlWnd>(tab, true, L"", manager_.get(), &data));
  // The second page comes with no notice to its parent.
  HWND page = CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"STATIC", L"", WS_CHILD, 10, 30, 200, 100, tab, nullptr, nullptr,
                              nullptr);
  ASSERT_EQ(GetAdapter(page), nullptr);
  SendMessageW(tab, TCM_SETCURSEL, 1, 0);
  EXPECT_NE(GetAdapter(page), nullptr);
  EXPECT_EQ(told, std::vector<LPARAM>{reinterpret_cast<LPARAM>(control)});
  adapters_.clear();
  form_->SetWindowProc(formProc);
}

// The foreign control's windowless children lie over the face it gets.
TEST_F(TabControlsTest, TheControlsGraphicChildrenArePaintedOverTheFace) {
  TForeignPageControl* control = ForeignPages();
  auto* shape = classlib::New<classlib::TShape>(form_.get());
  shape->SetParent(control);
  shape->SetBounds(100, 80, 40, 30);
  shape->Brush()->SetColor(0x00654321);
  shape->Pen()->SetColor(0x00654321);
  skin::TsCommonData data(control, true);
  adapters_.emplace_back(MakeAdapter<TacTabControlWnd>(control->Handle(), true, L"", manager_.get(), &data));
  PrintedWindow image(control->Handle());
  EXPECT_EQ(image.At(120, 95), RGB(0x21, 0x43, 0x65));
  EXPECT_EQ(image.At(200, 150), Marker(MarkerSection("CHECKBOX").colour));  // no tabs: the face
  adapters_.clear();  // before the skin data they borrow
}

// A page printed while hidden shows the face under it and then what the
// page paints itself.
TEST_F(TabControlsTest, AHiddenPagePrintsTheFaceAndThenItsOwnPainting) {
  RegisterTestClass(L"AdapterMarkedPage", MarkedPage);
  HWND tab = Tabs(0, 2);
  HWND page = CreateWindowExW(0, L"AdapterMarkedPage", L"", WS_CHILD, 10, 30, 200, 100, tab, nullptr, nullptr,
                              nullptr);
  adapters_.emplace_back(MakeAdapter<TacPageControlWnd>(tab, true, L"", manager_.get(), nullptr));
  ASSERT_NE(GetAdapter(page), nullptr);
  PrintedWindow image(page);
  EXPECT_EQ(image.At(10, 10), kPageMark);
  EXPECT_EQ(image.At(50, 50), Marker(MarkerSection("PAGECONTROL").colour));
}


// Boxes of what a tab's picture shows, found by colour in a printed window.
struct TabInk {
  RECT face{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};  // the frame of a tab drawn in state 0
  RECT text = face;                                    // the caption's dark pixels
  int hot = 0;                                         // pixels of the hot font colour
};
constexpr COLORREF kImageGrey = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kHotFont = RGB(0x00, 0x00, 0xFF);
void Grow(RECT& box, int x, int y) {
  box.left = std::min<LONG>(box.left, x);
  box.top = std::min<LONG>(box.top, y);
  box.right = std::max<LONG>(box.right, x + 1);
  box.bottom = std::max<LONG>(box.bottom, y + 1);
}
TabInk InkOf(const PrintedWindow& image, const char* section, RECT within) {
  const auto& s = MarkerSection(section);
  TabInk ink;
  within.left = std::max<LONG>(within.left, 0);
  within.top = std::max<LONG>(within.top, 0);
  within.right = std::min<LONG>(within.right, image.Width());
  within.bottom = std::min<LONG>(within.bottom, image.Height());
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x) {
      const COLORREF c = image.At(x, y);
      if (c == Marker(s.border)) Grow(ink.face, x, y);
      if (PrintedWindow::Near(c, kHotFont, 0x50)) ++ink.hot;
      if (c != kImageGrey && GetRValue(c) + GetGValue(c) + GetBValue(c) < 0x150) Grow(ink.text, x, y);
    }
  return ink;
}
RECT ItemRect(HWND tab, int index) {
  RECT r{};
  SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  InflateRect(&r, 4, 4);
  return r;
}

// A tab with an image: the caption is centred in what the image leaves of
// the tab (along its length for the upright tabs), whose text reads along
// the tab; the raster "MS Sans Serif", which cannot turn, is drawn as
// "Arial"; the selected (hot) tab's caption takes the hot font colour.
TEST_F(TabControlsTest, ACaptionBesideItsImageIsCentredInTheRestOfTheTab) {
  struct Case {
    DWORD style;
    const char* section;
    const wchar_t* face;
  };
  const Case cases[] = {
      {0, "TABTOP", L"Tahoma"},
      {TCS_BOTTOM, "TABBOTTOM", L"Tahoma"},
      {TCS_VERTICAL | TCS_MULTILINE, "TABLEFT", L"MS Sans Serif"},
      {TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE, "TABRIGHT", L"MS Sans Serif"},
  };
  HIMAGELIST images = OneImageList();
  HFONT font = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    HWND tab = Tabs(c.style | TCS_FIXEDWIDTH, 2, 360, 360);
    font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
    SendMessageW(tab, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    SendMessageW(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(160, 24));
    for (int i = 0; i < 2; ++i) {
      TCITEMW item{};
      item.mask = TCIF_IMAGE;
      item.iImage = 0;
      SendMessageW(tab, TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    skin::TsGeneralData& section =
        manager_->Skin()->Sections[static_cast<std::size_t>(
            manager_->GetSkinIndex(std::wstring(c.section, c.section + std::strlen(c.section))))];
    section.Props[1].FontColor = 0xFF0000;  // blue, as the skin's colours are given
    Adapt(tab);
    PrintedWindow image(tab);
    const TabInk plain = InkOf(image, c.section, ItemRect(tab, 0));
    const TabInk hot = InkOf(image, c.section, ItemRect(tab, 1));
    ASSERT_LT(plain.face.left, plain.face.right);
    ASSERT_LT(plain.text.left, plain.text.right);
    const bool upright = (c.style & TCS_VERTICAL) != 0;
    const int face = upright ? plain.face.bottom - plain.face.top : plain.face.right - plain.face.left;
    const int text = upright ? plain.text.bottom - plain.text.top : plain.text.right - plain.text.left;
    const int across = upright ? plain.text.right - plain.text.left : plain.text.bottom - plain.text.top;
    EXPECT_GT(face, 100);
    // Read along the tab: the caption is longer than it is high.
    EXPECT_GT(text, across);
    const int middle = upright ? (plain.text.top + plain.text.bottom) / 2 : (plain.text.left + plain.text.right) / 2;
    // The image comes first: at the left, or where the upright text starts
    // (the bottom of a left tab, the top of a right one).
    const bool fromEnd = (c.style & TCS_VERTICAL) && !(c.style & TCS_RIGHT);
    const int start = upright ? (fromEnd ? plain.face.top : plain.face.top + 16) : plain.face.left + 16;
    const int end = upright ? (fromEnd ? plain.face.bottom - 16 : plain.face.bottom) : plain.face.right;
    EXPECT_NEAR(middle, (start + end) / 2, 3);
    EXPECT_EQ(plain.hot, 0);
    EXPECT_GT(hot.hot, 5);
    DestroyWindow(tab);
    DeleteObject(font);
  }
  ImageList_Destroy(images);
  EXPECT_TRUE(raised_.empty());
}

}  // namespace
}  // namespace skin_test
