// The MDI client of a skinned frame: its frame band shows the frame's
// image where the client lies when the skin has an area section or the
// frame's section is textured (else the frame's colour), a change of the
// frame's bar through the client lays the menu line out again, and a thumb
// let go scrolls the children the whole way it went.
#include "classlib/core/Utf8.h"
#include "skin/adapters/MDIWnd.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/MDIFrameFixture.h"

namespace skin_test {

using namespace classlib;
using namespace skin;

namespace {

class MDIClientAreaTest : public MDIFrameFixture {
 protected:
  HWND Client() const { return frame_->ClientHandle(); }
  // A pixel of the frame's image at a point of the client window (the frame
  // has no border window: its image is laid out as its window).
  COLORREF ImageAt(int x, int y) const {
    GdiFlush();
    RECT frame{}, client{};
    GetWindowRect(Frame(), &frame);
    GetWindowRect(Client(), &client);
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        provider_->SkinData()->CacheBmp()->ScanLine(client.top - frame.top + y));
    const std::uint32_t p = row[client.left - frame.left + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // The points of the client's 2-pixel band, every few pixels round it.
  std::vector<POINT> BandPoints() const {
    RECT r{};
    GetWindowRect(Client(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<POINT> points;
    for (int x = 0; x < w; x += 5)
      for (const int y : {0, 1, h - 2, h - 1}) points.push_back(POINT{x, y});
    for (int y = 2; y < h - 2; y += 5)
      for (const int x : {0, 1, w - 2, w - 1}) points.push_back(POINT{x, y});
    return points;
  }
};

}  // namespace

TEST_F(MDIClientAreaTest, TheClientsBandShowsTheFramesImageOrItsColour) {
  ASSERT_TRUE(AddStoredSkin(L"Textured", testfiles::TexturedSkinFile()));
  const struct {
    const wchar_t* skin;
    const wchar_t* section;  // of the frame
    bool fromImage;
  } cases[] = {
      {L"Test", L"FORM", true},             // the skin has an MDIAREA section
      {L"Textured", L"PATTERNED", true},    // no area section, a textured frame
      {L"Textured", L"PATTERNGRADIENT", true},
      {L"Textured", L"FORMTITLE", false},   // neither: the frame's colour
  };
  for (const auto& c : cases) {
    manager_->SetSkinName(c.skin);
    MakeFrame();
    provider_->SkinData()->SetSkinSection(c.section);
    SendSkinCommandToWnd(Frame(), scRefresh, reinterpret_cast<LPARAM>(manager_.get()));
    AddChild(L"Karta", {});
    PumpFor(30);
    ASSERT_TRUE(GetWindowLongPtrW(Client(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    ASSERT_EQ(manager_->GetSkinIndex(L"MDIAREA") >= 0, std::wstring(c.skin) == L"Test");
    // The client drawn whole for the frame's new section, over whatever
    // stood there: a refresh of the client draws it anew.
    HDC dc = GetWindowDC(Client());
    RECT whole{};
    GetWindowRect(Client(), &whole);
    OffsetRect(&whole, -whole.left, -whole.top);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 0xFF));
    FillRect(dc, &whole, blue);
    DeleteObject(blue);
    SendSkinCommandToWnd(Client(), scRefresh, reinterpret_cast<LPARAM>(manager_.get()));
    RECT r{};
    GetClientRect(Client(), &r);
    // The client's area behind the children for the flat case.
    const COLORREF flat = GetPixel(dc, 2 + r.right - 3, 2 + r.bottom - 3);
    int unlike = 0, checked = 0;
    for (const POINT p : BandPoints()) {
      const COLORREF expected = c.fromImage ? ImageAt(p.x, p.y) : flat;
      unlike += GetPixel(dc, p.x, p.y) != expected;
      ++checked;
    }
    ReleaseDC(Client(), dc);
    EXPECT_GT(checked, 100);
    EXPECT_EQ(unlike, 0) << WideToUtf8(c.section) << ": " << checked << " checked";
    children_.clear();
    frame_.reset();
    Pump();
  }
}

// The frame's bar changed through the client (a program's own call, tiling
// and cascading): the menu line is laid out again.
TEST_F(MDIClientAreaTest, ChangesOfTheBarThroughTheClientLayTheLineOutAgain) {
  MakeFrame();
  AddChild(L"Karta", {{L"Karta", 1}});
  AddChild(L"Zegarek", {{L"Zegarek", 2}});
  PumpFor(20);
  ASSERT_FALSE(provider_->MenuLineRebuildPending());
  SendMessageW(Client(), WM_MDISETMENU, reinterpret_cast<WPARAM>(GetMenu(Frame())),
               reinterpret_cast<LPARAM>(frame_->WindowMenu()->Handle()));
  EXPECT_TRUE(provider_->MenuLineRebuildPending());
  EXPECT_TRUE(provider_->SkinData()->BGChanged);
  int builds = provider_->ImageBuildCount();
  SendMessageW(Frame(), WM_NCPAINT, 1, 0);
  EXPECT_EQ(provider_->ImageBuildCount(), builds + 1);
  EXPECT_FALSE(provider_->MenuLineRebuildPending());
  for (const UINT arrange : {UINT{WM_MDITILE}, UINT{WM_MDICASCADE}}) {
    builds = provider_->ImageBuildCount();
    SendMessageW(Client(), arrange, 0, 0);
    EXPECT_GT(provider_->ImageBuildCount(), builds) << arrange;
    EXPECT_FALSE(provider_->MenuLineRebuildPending()) << arrange;
  }
}

// A thumb let go carries the position it was dragged to: the children move
// by the whole way, the bar stands there; a thumb let go where it was
// taken moves nothing.
TEST_F(MDIClientAreaTest, AThumbLetGoScrollsTheChildrenTheWholeWay) {
  MakeFrame();
  TForm* child = AddChild(L"Karta", {});
  child->SetBounds(700, 20, 230, 170);
  SetWindowLongW(Client(), GWL_STYLE, GetWindowLongW(Client(), GWL_STYLE) | WS_HSCROLL | WS_VSCROLL);
  using CalcScroll = void(WINAPI*)(HWND, INT);
  const auto calc = reinterpret_cast<CalcScroll>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "CalcChildScroll"));
  ASSERT_NE(calc, nullptr);
  calc(Client(), SB_BOTH);
  Pump();
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(Client(), SB_HORZ, &si));
  ASSERT_GT(si.nMax - si.nMin - static_cast<int>(si.nPage), 40);
  for (const int way : {0, 40, -15}) {
    GetScrollInfo(Client(), SB_HORZ, &si);
    RECT before{}, after{};
    GetWindowRect(child->Handle(), &before);
    const int to = si.nPos + way;
    SendMessageW(Client(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, to), 0);
    GetWindowRect(child->Handle(), &after);
    EXPECT_EQ(after.left, before.left) << "not while the thumb is held";
    SendMessageW(Client(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, to), 0);
    GetWindowRect(child->Handle(), &after);
    EXPECT_EQ(after.left - before.left, -way) << way;
    GetScrollInfo(Client(), SB_HORZ, &si);
    EXPECT_EQ(si.nPos, to) << way;
  }
}

}  // namespace skin_test
