// Skinned scroll bars on real EDIT and LISTBOX windows: the strip they
// reserve, the parts under the mouse, the skin's pixels staying on the strip
// after the window redraws its own bar, arrow presses with their repeat
// timers, thumb drags, and hover.
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/EditWnd.h"
#include "skin/adapters/WindowThunk.h"
#include "skin/core/SkinCommand.h"
#include "tests/skin/adapters/AdapterFixture.h"

namespace skin_test {

using namespace skin::adapters;

namespace {

// One scroll message as the window received it. The low word of wParam is the code and the high
// word is the 16-bit position. lParam is kept whole because a window that asks for 32-bit
// positions reads the full position from it.
struct ScrollCall {
  UINT msg;
  int code;
  int pos16;
  LPARAM lParam;
};
// The scroll messages in arrival order. It sits at file scope so the plain WNDPROC callbacks
// Recorder and BigScroller can append to it. It is cleared in SetUp and again by tests before each
// case.
std::vector<ScrollCall> scrollCalls;
// Only one slot exists, so calling Record on a second window overwrites the procedure saved for
// the first.
WNDPROC recorderNext = nullptr;

// Another party on top of the adapter, watching the scroll messages the
// window gets.
LRESULT CALLBACK Recorder(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Recording has no side effect: every message, scroll or not, is passed on unchanged to the
  // procedure that was in place before.
  if (msg == WM_VSCROLL || msg == WM_HSCROLL)
    scrollCalls.push_back({msg, LOWORD(wParam), HIWORD(wParam), lParam});
  return CallWindowProcW(recorderNext, wnd, msg, wParam, lParam);
}

// Keeps just the codes, in order, so a whole sequence can be compared with one expected vector.
std::vector<int> Codes() {
  std::vector<int> codes;
  for (const ScrollCall& c : scrollCalls) codes.push_back(c.code);
  return codes;
}

// One SetTimer request caught by the fixture's hook.
struct TimerCall {
  UINT_PTR id;
  UINT ms;
};

// No real timer or cursor is used. The scroll platform's SetTimer, KillTimer and CursorPos are
// replaced, so repeats and hover happen only when a test sends WM_TIMER, and only where the test
// has put cursor_.
class ScrollBarsTest : public AdapterFixture {
 protected:
  void SetUp() override {
    AdapterFixture::SetUp();
    scrollCalls.clear();
    // The hook records the request and returns the id as if it had succeeded. No timer is ever
    // started.
    ScrollPlatform().SetTimer = [this](HWND, UINT_PTR id, UINT ms) {
      timers_.push_back({id, ms});
      return id;
    };
    ScrollPlatform().KillTimer = [this](HWND, UINT_PTR id) { killed_.push_back(id); };
    // Until a test moves it, the cursor stays at (-1000,-1000), off every bar, so no part counts
    // as under the mouse.
    ScrollPlatform().CursorPos = [this] { return cursor_; };
  }
  // Tests that delete an adapter mid-test also set adapter_ to nullptr, so this delete does
  // nothing in that case.
  void TearDown() override {
    delete adapter_;
    AdapterFixture::TearDown();
  }
  // Overwrites adapter_ without deleting the previous adapter. Tests that adapt several windows
  // therefore delete it and reset it between cases.
  TacEditWnd* Adapt(HWND wnd) {
    adapter_ = MakeAdapter<TacEditWnd>(wnd, true, L"", manager_.get(), nullptr);
    return adapter_;
  }
  // Installs Recorder above the adapter's own procedure, so Recorder sees the scroll messages the
  // adapter sends to the window.
  void Record(HWND wnd) {
    recorderNext = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recorder)));
  }
  // The vertical bar's rectangle in screen coordinates; the tests compare it with GetWindowRect.
  RECT VBar(HWND wnd) const {
    RECT r;
    VertScrollBarRect(adapter_, wnd, r);
    return r;
  }
  static POINT Mid(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // Screen points of the vertical bar's parts.
  // The arrows' centres, where their glyphs lie.
  int Arrow() const { return GetScrollBarSize(adapter_->VertBar.get(), false, true); }
  // Half an arrow below the bar's top. With the top at 10 and arrows 17 pixels long, y = 10 + 8 =
  // 18.
  POINT TopArrow(HWND wnd) const { RECT r = VBar(wnd); return POINT{Mid(r).x, r.top + Arrow() / 2}; }
  // Mirrors TopArrow at the other end. With the bottom at 110 and arrows 17 pixels long, y = 110 -
  // 17 + 8 = 101, the same offset into the arrow.
  POINT BottomArrow(HWND wnd) const {
    RECT r = VBar(wnd);
    return POINT{Mid(r).x, r.bottom - Arrow() + Arrow() / 2};
  }
  // Non-client button messages carry screen coordinates, so the point is passed unconverted, with
  // HTVSCROLL as the hit code.
  static void NcDown(HWND wnd, POINT screen) {
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
  }
  // Client mouse messages carry client coordinates, hence the conversion. A button-up carries no
  // MK_LBUTTON because the button is already released.
  static void MouseAt(HWND wnd, UINT msg, POINT screen) {
    POINT client = screen;
    ScreenToClient(wnd, &client);
    SendMessageW(wnd, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
  }
  // The pixel of the window at a screen point.
  static COLORREF ScreenPixel(HWND wnd, POINT screen) {
    // WindowPixel takes offsets from the window's top-left corner, so the window rectangle's
    // origin is subtracted from the screen point.
    RECT wr;
    GetWindowRect(wnd, &wr);
    return WindowPixel(wnd, screen.x - wr.left, screen.y - wr.top);
  }
  // Compared with kBottomGlyph plus 0 for the normal look, 1 for hot and 2 for pressed.
  COLORREF BottomGlyph(HWND wnd) const { return ScreenPixel(wnd, BottomArrow(wnd)); }
  // A request counts only if both the id and the period match.
  bool TimerAsked(UINT_PTR id, UINT ms) const {
    for (const TimerCall& t : timers_)
      if (t.id == id && t.ms == ms) return true;
    return false;
  }

  TacEditWnd* adapter_ = nullptr;
  std::vector<TimerCall> timers_;
  std::vector<UINT_PTR> killed_;
  // Far off the screen, so nothing is hovered at the start.
  POINT cursor_{-1000, -1000};
};

// The glyph marker of the bottom-arrow section. The other states are checked as this value plus 1
// (hot) and plus 2 (pressed).
const unsigned kBottomGlyph = MarkerSection("SCROLLBTNBOTTOM").glyph;

// The client loses exactly one bar width plus the adapter's margins, on whichever side the bar
// sits. With margins of 2 and a bar of 17, the width is 150 - 2 - 2 - 17 = 129.
TEST_F(ScrollBarsTest, TheClientShrinksByTheBarOnItsSide) {
  struct Case {
    const wchar_t* cls;
    DWORD style;
    DWORD exStyle;
  };
  const Case cases[] = {
      {L"LISTBOX", WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, 0},
      {L"LISTBOX", WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, WS_EX_LEFTSCROLLBAR},
      {L"EDIT", WS_VSCROLL | WS_BORDER | ES_MULTILINE, 0},
      {L"EDIT", WS_VSCROLL | WS_BORDER | ES_MULTILINE, WS_EX_LEFTSCROLLBAR},
  };
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  for (const Case& c : cases) {
    HWND wnd = Child(c.cls, c.style, 10, 10, 150, 100, c.exStyle);
    // Enough rows that the list overflows its 100-pixel height and needs its bar. The edits get
    // eleven text lines on the next line instead.
    for (int i = 0; i < 50; ++i) SendMessageW(wnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Karta"));
    // Converting to std::wstring makes this a comparison of text, not of pointers.
    if (c.cls == std::wstring(L"EDIT")) SetWindowTextW(wnd, L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11");
    Adapt(wnd);
    const RECT client = skin::GetClientRectInWindow(wnd);
    const bool left = c.exStyle & WS_EX_LEFTSCROLLBAR;
    EXPECT_EQ(client.right - client.left, 150 - adapter_->MarginLeft - adapter_->MarginRight - bar);
    EXPECT_EQ(client.left, adapter_->MarginLeft + (left ? bar : 0));
    const RECT v = VBar(wnd);
    RECT wr;
    GetWindowRect(wnd, &wr);
    // The gap between the window edge and the bar's outer side equals the margin on the bar's
    // side.
    EXPECT_EQ(left ? v.left - wr.left : wr.right - v.right, left ? adapter_->MarginLeft : adapter_->MarginRight);
    EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(Mid(v).x, Mid(v).y)), HTVSCROLL);
    // Deleted and reset before the next case so TearDown does not delete it again.
    delete adapter_;
    adapter_ = nullptr;
    DestroyWindow(wnd);
  }
}

TEST_F(ScrollBarsTest, AWindowWithoutBarsKeepsItsFrame) {
  HWND edit = Child(L"EDIT", WS_BORDER, 10, 10, 150, 30);
  RECT before;
  GetClientRect(edit, &before);
  Adapt(edit);
  RECT after;
  GetClientRect(edit, &after);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  // A window without WS_VSCROLL gets no visible vertical bar and keeps its client size.
  EXPECT_FALSE(adapter_->VertBar->ScrollVisible);
}

TEST_F(ScrollBarsTest, EachPartSendsItsOwnCode) {
  HWND list = ListBox(100);
  Adapt(list);
  // A top index of 40 out of 100 rows puts the thumb mid-track, so page areas exist both above and
  // below it.
  SendMessageW(list, LB_SETTOPINDEX, 40, 0);
  Record(list);
  const RECT v = VBar(list);
  const TBarMetrics metrics{v.bottom - v.top, GetScrollBarSize(adapter_->VertBar.get(), false, true), 10};
  adapter_->VertBar->ReadInfo(list);
  const TThumbPlace thumb = ThumbPlace(adapter_->VertBar->Range(), metrics);
  ASSERT_TRUE(thumb.Fits);
  struct Case {
    int y;  // from the bar's top
    int code;
  };
  // The offsets fall 2 pixels inside the top arrow, 2 inside the bottom arrow, 2 above the thumb
  // and 2 below the thumb.
  const Case cases[] = {{2, SB_LINEUP},
                        {metrics.Length - 2, SB_LINEDOWN},
                        {thumb.Start - 2, SB_PAGEUP},
                        {thumb.Start + thumb.Length + 2, SB_PAGEDOWN}};
  for (const Case& c : cases) {
    scrollCalls.clear();
    const POINT at{Mid(v).x, v.top + c.y};
    NcDown(list, at);
    MouseAt(list, WM_LBUTTONUP, at);
    // Each press gives its part's code once, at the button-down, and SB_ENDSCROLL at the
    // button-up.
    ASSERT_EQ(scrollCalls.size(), 2u) << c.y;
    EXPECT_EQ(scrollCalls[0].code, c.code) << c.y;
    EXPECT_EQ(scrollCalls[1].code, SB_ENDSCROLL) << c.y;
    // The press scrolled the list, so the top index is restored for the next case to find the
    // thumb where it was measured.
    SendMessageW(list, LB_SETTOPINDEX, 40, 0);
  }
}

TEST_F(ScrollBarsTest, SkinPixelsStayOnTheStripWhenTheEditRedrawsItsBar) {
  HWND edit = Child(L"EDIT", WS_VSCROLL | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 150, 100);
  Adapt(edit);
  std::wstring text;
  for (int i = 0; i < 40; ++i) text += L"wiersz\r\n";
  SetWindowTextW(edit, text.c_str());
  // Each step below makes the edit redraw its own bar in a different way. After every one, the
  // skin's glyph must be back on the strip.
  EXPECT_EQ(BottomGlyph(edit), Marker(kBottomGlyph)) << "after WM_SETTEXT";
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"dopisane\r\n"));
  EXPECT_EQ(BottomGlyph(edit), Marker(kBottomGlyph)) << "after EM_REPLACESEL";
  SendMessageW(edit, WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(BottomGlyph(edit), Marker(kBottomGlyph)) << "after WM_VSCROLL";
  SendMessageW(edit, WM_NCPAINT, 1, 0);
  EXPECT_EQ(BottomGlyph(edit), Marker(kBottomGlyph)) << "after WM_NCPAINT";
}

// A window painted into a DC it is given (its picture being taken) has its
// skinned bars in that DC, not only on the screen.
TEST_F(ScrollBarsTest, APaintIntoAGivenDCPutsTheBarsThere) {
  HWND list = ListBox(40);
  Adapt(list);
  RECT wr;
  GetWindowRect(list, &wr);
  MemoryDC dc(wr.right - wr.left, wr.bottom - wr.top);
  // WM_PAINT with a DC in wParam paints into that DC instead of the screen.
  SendMessageW(list, WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
  // TopArrowInWindow already gives window-relative coordinates. The bottom arrow's screen point is
  // shifted by the window origin below.
  const POINT top = TopArrowInWindow(adapter_, list), bottom = BottomArrow(list);
  EXPECT_EQ(GetPixel(dc.Handle(), top.x, top.y), Marker(MarkerSection("SCROLLBTNTOP").glyph));
  EXPECT_EQ(GetPixel(dc.Handle(), bottom.x - wr.left, bottom.y - wr.top), Marker(kBottomGlyph));
}

TEST_F(ScrollBarsTest, ArrowPressRepeatsAfterTheDelayAndStopsOnCancelMode) {
  HWND list = ListBox(100);
  Adapt(list);
  Record(list);
  const POINT arrow = BottomArrow(list);
  NcDown(list, arrow);
  EXPECT_EQ(Codes(), std::vector<int>{SB_LINEDOWN});  // one at once
  // The first press scrolls once at once and asks for a 300 ms delay before repeating.
  EXPECT_TRUE(TimerAsked(kRepeatDelayTimer, 300));
  EXPECT_EQ(BottomGlyph(list), Marker(kBottomGlyph + 2));  // shown pressed

  // The delay tick sends nothing itself. It only asks for the 55 ms repeat timer.
  SendMessageW(list, WM_TIMER, kRepeatDelayTimer, 0);
  EXPECT_TRUE(TimerAsked(kRepeatTimer, 55));
  EXPECT_EQ(scrollCalls.size(), 1u);  // the delay only starts the repeat

  // A repeat tick scrolls only while the cursor is over the pressed arrow. Two ticks bring the
  // total to three codes.
  cursor_ = arrow;
  SendMessageW(list, WM_TIMER, kRepeatTimer, 0);
  SendMessageW(list, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));

  // Off the arrow a tick sends nothing. Back on it, the count resumes at four.
  cursor_ = TopArrow(list);  // off the pressed arrow: the repeat pauses
  SendMessageW(list, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(scrollCalls.size(), 3u);
  cursor_ = arrow;
  SendMessageW(list, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(scrollCalls.size(), 4u);

  // WM_CANCELMODE ends the press: the part is released, SB_ENDSCROLL is sent, the repeat timer is
  // killed, later ticks are ignored and the glyph loses its pressed look.
  SendMessageW(list, WM_CANCELMODE, 0, 0);
  EXPECT_EQ(ScrollTracking().ClickedPart, -1);
  EXPECT_EQ(scrollCalls.back().code, SB_ENDSCROLL);
  EXPECT_NE(std::find(killed_.begin(), killed_.end(), kRepeatTimer), killed_.end());
  const std::size_t after = scrollCalls.size();
  SendMessageW(list, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(scrollCalls.size(), after);
  EXPECT_EQ(BottomGlyph(list), Marker(kBottomGlyph));
}

TEST_F(ScrollBarsTest, LosingTheCaptureStopsTheRepeat) {
  HWND list = ListBox(100);
  Adapt(list);
  Record(list);
  NcDown(list, BottomArrow(list));
  ASSERT_EQ(GetCapture(), list);
  // Taking the capture away, and then releasing it, must end the press just as WM_CANCELMODE does.
  SetCapture(host_);
  ReleaseCapture();
  EXPECT_EQ(ScrollTracking().ClickedPart, -1);
  // The cursor is on the arrow, so a tick that sends nothing shows the press really ended.
  cursor_ = BottomArrow(list);
  const std::size_t after = scrollCalls.size();
  SendMessageW(list, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(scrollCalls.size(), after);
}

TEST_F(ScrollBarsTest, ThumbDragSendsTrackOnlyOnChangeThenOnePositionAndOneEnd) {
  HWND list = ListBox(300);
  Adapt(list);
  Record(list);
  const RECT v = VBar(list);
  const int arrow = GetScrollBarSize(adapter_->VertBar.get(), false, true);
  // With the top index at 0 the thumb starts right after the top arrow, so 3 pixels into the track
  // lands on it.
  const POINT grab{Mid(v).x, v.top + arrow + 3};  // the thumb sits at the top
  NcDown(list, grab);
  ASSERT_TRUE(adapter_->Tracking);
  EXPECT_TRUE(scrollCalls.empty());
  MouseAt(list, WM_MOUSEMOVE, grab);  // no move, no position change
  EXPECT_TRUE(scrollCalls.empty());
  const POINT down{grab.x, grab.y + 20};
  // Two moves to the same point and a sideways move give one SB_THUMBTRACK in total: a code is
  // sent only when the position changes.
  MouseAt(list, WM_MOUSEMOVE, down);
  MouseAt(list, WM_MOUSEMOVE, down);
  MouseAt(list, WM_MOUSEMOVE, POINT{down.x + 3, down.y});  // sideways: same position
  ASSERT_EQ(scrollCalls.size(), 1u);
  EXPECT_EQ(scrollCalls[0].code, SB_THUMBTRACK);
  const int tracked = scrollCalls[0].pos16;
  EXPECT_GT(tracked, 0);
  // The list follows the drag as it goes: its top index already equals the tracked position.
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), tracked);
  // The button-up repeats the tracked position in SB_THUMBPOSITION, adds SB_ENDSCROLL and releases
  // the capture.
  MouseAt(list, WM_LBUTTONUP, down);
  EXPECT_EQ(Codes(), (std::vector<int>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_EQ(scrollCalls[1].pos16, tracked);
  EXPECT_FALSE(adapter_->Tracking);
  EXPECT_NE(GetCapture(), list);
}

// A thumb exactly as long as the track between the arrows is drawn.
TEST_F(ScrollBarsTest, AThumbAsLongAsTheTrackIsDrawn) {
  HWND list = ListBox(300);
  Adapt(list);
  const RECT v = VBar(list);
  // The track is the bar's length minus both arrows. Setting the minimum thumb size to it makes
  // the thumb fill the track exactly.
  const int track = (v.bottom - v.top) - 2 * Arrow();
  ASSERT_GT(track, 10);
  adapter_->VertBar->MinThumbSize = track;
  SendMessageW(list, WM_NCPAINT, 1, 0);
  // Inside the thumb's border, just below the top arrow.
  EXPECT_EQ(ScreenPixel(list, POINT{Mid(v).x, v.top + Arrow() + 3}), Marker(MarkerSection("SCROLLSLIDERV").colour));
  EXPECT_EQ(ScreenPixel(list, POINT{Mid(v).x, v.bottom - Arrow() - 4}), Marker(MarkerSection("SCROLLSLIDERV").colour));
}

// While a thumb is dragged the corner between the bars is still painted
// over the parent's background.
TEST_F(ScrollBarsTest, TheCornerIsPaintedWhileAThumbIsDragged) {
  HWND list = ListBox(300, WS_VSCROLL | WS_HSCROLL | WS_BORDER);
  // A horizontal extent wider than the list gives it a horizontal bar too, so there is a corner
  // between the two bars.
  SendMessageW(list, LB_SETHORIZONTALEXTENT, 1000, 0);
  Adapt(list);
  const RECT v = VBar(list);
  RECT h, wr;
  HorzScrollBarRect(adapter_, list, h);
  GetWindowRect(list, &wr);
  ASSERT_EQ(v.bottom, h.top);
  // Starts a thumb drag, which the corner painting must survive.
  NcDown(list, POINT{Mid(v).x, v.top + Arrow() + 3});
  ASSERT_TRUE(adapter_->Tracking);
  // Something else in the corner first.
  HDC dc = GetWindowDC(list);
  // The corner in window coordinates, blackened first so that only a new paint can give the
  // expected colour.
  const RECT corner{v.left - wr.left, h.top - wr.top, v.right - wr.left, h.bottom - wr.top};
  FillRect(dc, &corner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(list, dc);
  SendMessageW(list, WM_NCPAINT, 1, 0);
  // The host does not answer: its background is the skin's global colour.
  EXPECT_EQ(WindowPixel(list, (corner.left + corner.right) / 2, (corner.top + corner.bottom) / 2),
            Marker(skingen::marker::kGlobalColour));
  // Ends the drag so no tracking state is left behind.
  MouseAt(list, WM_LBUTTONUP, POINT{Mid(v).x, v.top + Arrow() + 3});
}

TEST_F(ScrollBarsTest, HoveredArrowLooksHotUntilTheMouseLeavesOrTheWindowGoes) {
  HWND list = ListBox(100);
  Adapt(list);
  const POINT arrow = BottomArrow(list);
  // Moving over the arrow asks for a 20 ms hover timer. Each tick then checks the cursor.
  SendMessageW(list, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(arrow.x, arrow.y));
  EXPECT_TRUE(TimerAsked(kHoverTimer, 20));
  cursor_ = arrow;
  // With the cursor on the arrow, the tick shows the hot glyph, one marker above the normal one.
  SendMessageW(list, WM_TIMER, kHoverTimer, 0);
  EXPECT_EQ(BottomGlyph(list), Marker(kBottomGlyph + 1));
  // Once the cursor has left, the next tick restores the normal glyph and clears the hover.
  cursor_ = POINT{-500, -500};
  SendMessageW(list, WM_TIMER, kHoverTimer, 0);
  EXPECT_EQ(BottomGlyph(list), Marker(kBottomGlyph));
  EXPECT_EQ(ScrollTracking().HoverKind, -1);

  SendMessageW(list, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(arrow.x, arrow.y));
  ASSERT_EQ(ScrollTracking().TrackWnd, list);
  // Destroying the window must also clear the tracked window and the hover.
  DestroyWindow(list);
  EXPECT_EQ(ScrollTracking().TrackWnd, nullptr);
  EXPECT_EQ(ScrollTracking().HoverKind, -1);
}

TEST_F(ScrollBarsTest, TheCornerGripsOnlyAtATopLevelParentsClientCorner) {
  RECT host;
  GetClientRect(host_, &host);
  const DWORD style = WS_VSCROLL | WS_HSCROLL | WS_BORDER;
  HWND atCorner = ListBox(100, style);
  SendMessageW(atCorner, LB_SETHORIZONTALEXTENT, 1000, 0);
  // Moves this list toward the host's bottom-right client corner, where its corner can act as the
  // parent's size grip.
  SetWindowPos(atCorner, nullptr, host.right - 150, host.bottom - 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  HWND inside = ListBox(100, style);
  SendMessageW(inside, LB_SETHORIZONTALEXTENT, 1000, 0);
  struct Case {
    HWND wnd;
    LRESULT hit;
    bool grip;
  };
  // The list at the corner answers HTBOTTOMRIGHT and shows the grip. The list inside the host does
  // neither.
  for (const Case& c : {Case{atCorner, HTBOTTOMRIGHT, true}, Case{inside, HTBORDER, false}}) {
    Adapt(c.wnd);
    RECT h, v, wr;
    HorzScrollBarRect(adapter_, c.wnd, h);
    VertScrollBarRect(adapter_, c.wnd, v);
    GetWindowRect(c.wnd, &wr);
    ASSERT_EQ(v.bottom, h.top);
    const POINT corner{(v.left + v.right) / 2, (h.top + h.bottom) / 2};
    const LRESULT hit = SendMessageW(c.wnd, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y));
    if (c.grip) { EXPECT_EQ(hit, HTBOTTOMRIGHT); }
    else EXPECT_NE(hit, HTBOTTOMRIGHT);
    SendMessageW(c.wnd, WM_NCPAINT, 1, 0);
    // The grip sits in the corner's bottom-right pixels.
    const COLORREF last = WindowPixel(c.wnd, v.right - wr.left - 1, h.bottom - wr.top - 1);
    EXPECT_EQ(last == Marker(skingen::marker::kGripColour), c.grip);
    delete adapter_;
    adapter_ = nullptr;
  }
}

TEST_F(ScrollBarsTest, AnInactiveBarAnswersNoHitAndADisabledOneFadesToTheParent) {
  HWND empty = Child(L"EDIT", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 150, 100);
  Adapt(empty);
  const POINT arrow = BottomArrow(empty);
  // An empty edit's bar has nothing to scroll, so its arrow answers HTNOWHERE.
  EXPECT_EQ(SendMessageW(empty, WM_NCHITTEST, 0, MAKELPARAM(arrow.x, arrow.y)), HTNOWHERE);
  delete adapter_;
  adapter_ = nullptr;

  HWND list = ListBox(100);
  Adapt(list);
  EnableWindow(list, FALSE);
  SendMessageW(list, WM_NCPAINT, 1, 0);
  // Lightened toward the parent's colour: each channel keeps 153/256 of
  // its own value over the colour's.
  const unsigned glyph = kBottomGlyph, parent = skingen::marker::kGlobalColour;
  // Each channel keeps 153/256 of its difference from the parent's channel. For a glyph channel of
  // 0xFF over a parent channel of 0x00: (255*153)>>8 = 152. For 0x00 over 0xFF: (-39015 +
  // 65280)>>8 = 102.
  auto mix = [](unsigned d, unsigned c) { return (((int(d) - int(c)) * 153 + int(c) * 256) >> 8) & 0xFF; };
  const unsigned expected = mix(glyph >> 16 & 0xFF, parent >> 16 & 0xFF) << 16 |
                            mix(glyph >> 8 & 0xFF, parent >> 8 & 0xFF) << 8 | mix(glyph & 0xFF, parent & 0xFF);
  EXPECT_EQ(BottomGlyph(list), Marker(expected));
}

// A press that reaches an inactive bar (its hit test gives no bar part,
// but a press may be sent) starts nothing: no part is taken, the mouse is
// not captured and no scroll code is sent, nor when the button goes up.
TEST_F(ScrollBarsTest, APressOnAnInactiveBarTakesNoCaptureAndSendsNoCodes) {
  HWND empty = Child(L"EDIT", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 150, 100);
  Adapt(empty);
  // Confirms the bar is inactive before any press is tried.
  ASSERT_FALSE(ScrollBarActive(adapter_->VertBar.get(), empty));
  Record(empty);
  struct Case {
    const char* part;
    POINT at;
  };
  const Case cases[] = {{"top arrow", TopArrow(empty)}, {"bottom arrow", BottomArrow(empty)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    scrollCalls.clear();
    NcDown(empty, c.at);
    EXPECT_NE(GetCapture(), empty);
    EXPECT_EQ(ScrollTracking().ClickedPart, -1);
    EXPECT_TRUE(timers_.empty());
    MouseAt(empty, WM_LBUTTONUP, c.at);
    EXPECT_EQ(Codes(), std::vector<int>{});
    // Releases any capture so the next case starts without one.
    if (GetCapture() == empty) ReleaseCapture();
  }
}

TEST_F(ScrollBarsTest, MasksWithoutFramesAddNothingAndDivideByNothing) {
  // Arrow masks whose frame sizes cannot be computed: no image count, no
  // mask rows.
  skin::TsSkinModel& skin = *manager_->Skin();
  const skin::TsConstData& k = skin.ConstData;
  // Frames that cannot be sized: the glyph mask has no images and no mask type, and the border
  // mask has no images.
  skin::TsMaskData& glyph = skin.Masks[static_cast<std::size_t>(k.ScrollButtons[1].Glyph)];
  glyph.ImageCount = 0;
  glyph.MaskType = -1;
  skin.Sections[static_cast<std::size_t>(k.ScrollButtons[2].Section)].ReservedBoolean = true;
  skin::TsMaskData& left = skin.Masks[static_cast<std::size_t>(k.ScrollButtons[2].Border)];
  left.ImageCount = 0;
  HWND list = ListBox(100, WS_VSCROLL | WS_HSCROLL | WS_BORDER);
  Adapt(list);
  // With its arrow border unusable, the horizontal bar falls back to the system's bar height.
  EXPECT_EQ(GetScrollBarSize(adapter_->HorzBar.get(), false, true), GetSystemMetrics(SM_CXHSCROLL));
  SendMessageW(list, WM_NCPAINT, 1, 0);
  // No glyph is drawn, so the arrow's centre keeps its section's colour.
  EXPECT_EQ(BottomGlyph(list), Marker(MarkerSection("SCROLLBTNBOTTOM").colour));  // no glyph drawn
}

// A window that handles full 32-bit positions itself (it answers command
// 51 with 1) and a large range.
LRESULT CALLBACK BigScroller(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Answering 1 to the before-scroll command asks for full positions. The window records its own
  // WM_VSCROLL messages because no Recorder is installed.
  if (msg == skin::SkinCommandMessage && skin::SkinCommandCode(wParam) == skin::scBeforeScroll) return 1;
  if (msg == WM_VSCROLL) scrollCalls.push_back({msg, LOWORD(wParam), HIWORD(wParam), lParam});
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

TEST_F(ScrollBarsTest, AWindowThatAsksForThemGetsPositionsAbove65535) {
  RegisterTestClass(L"AdapterBigScroller", BigScroller);
  HWND wnd = Child(L"AdapterBigScroller", WS_VSCROLL, 10, 10, 120, 200);
  // Range 0 to 1000000 with a page of 10, far above what 16 bits hold.
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 1000000, 10, 0, 0};
  SetScrollInfo(wnd, SB_VERT, &si, TRUE);
  Adapt(wnd);
  const RECT v = VBar(wnd);
  const int arrow = GetScrollBarSize(adapter_->VertBar.get(), false, true);
  const POINT grab{Mid(v).x, v.top + arrow + 2};
  NcDown(wnd, grab);
  // Dragging far past the bar's end takes the thumb to the last position.
  MouseAt(wnd, WM_MOUSEMOVE, POINT{grab.x, v.bottom + 50});  // far past the end
  MouseAt(wnd, WM_LBUTTONUP, POINT{grab.x, v.bottom + 50});
  ASSERT_EQ(Codes(), (std::vector<int>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  // The last position is max - page + 1 = 999991, delivered whole in lParam.
  EXPECT_EQ(scrollCalls[0].lParam, 1000000 - 10 + 1);  // the last position, not max + 1
  // The 16-bit field cannot hold 999991 and shows 65535.
  EXPECT_EQ(scrollCalls[0].pos16, 65535);
  EXPECT_EQ(scrollCalls[1].lParam, 1000000 - 10 + 1);
}

// A range that runs below zero: the scroll messages carry the position's
// low 16 bits, which the window reads back signed.
TEST_F(ScrollBarsTest, ANegativePositionReadsBackSigned) {
  RegisterTestClass(L"AdapterSignedScroller", DefWindowProcW);
  HWND wnd = Child(L"AdapterSignedScroller", WS_VSCROLL, 10, 10, 120, 200);
  // Range -100 to 100 with a page of 10.
  SCROLLINFO si{sizeof(si), SIF_ALL, -100, 100, 10, 0, 0};
  SetScrollInfo(wnd, SB_VERT, &si, TRUE);
  Adapt(wnd);
  Record(wnd);
  const RECT v = VBar(wnd);
  const TBarMetrics metrics{v.bottom - v.top, Arrow(), 10};
  adapter_->VertBar->ReadInfo(wnd);
  const TThumbPlace thumb = ThumbPlace(adapter_->VertBar->Range(), metrics);
  // Grabs the thumb at its middle, as placed by ThumbPlace for this range.
  const POINT grab{Mid(v).x, v.top + thumb.Start + thumb.Length / 2};
  NcDown(wnd, grab);
  ASSERT_TRUE(adapter_->Tracking);
  MouseAt(wnd, WM_MOUSEMOVE, POINT{grab.x, v.top - 50});  // far above the start
  MouseAt(wnd, WM_LBUTTONUP, POINT{grab.x, v.top - 50});
  ASSERT_EQ(Codes(), (std::vector<int>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  // -100 travels as its low 16 bits, 65436. Read back as a short it is -100 again.
  EXPECT_EQ(static_cast<short>(scrollCalls[0].pos16), -100);
  EXPECT_EQ(static_cast<short>(scrollCalls[1].pos16), -100);
  // The bar's stored position ends at -100 as well.
  EXPECT_EQ(GetScrollPos(wnd, SB_VERT), -100);
}

// Counts button-ups that reach the window past the adapter.
int buttonUps = 0;
LRESULT CALLBACK CountButtonUps(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONUP) ++buttonUps;
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

// Windows of the image viewers of another library never get the button-up
// that ends a click on their scroll bars; other windows do.
TEST_F(ScrollBarsTest, ImageViewersDoNotGetTheButtonUpOfABarClick) {
  struct Case {
    const wchar_t* cls;
    int buttonUps;
  };
  // Both cases send the same codes. Only the classes named TImageEnView and TImageEnVect receive
  // no button-up.
  for (const Case& c : {Case{L"TImageEnView", 0}, Case{L"TImageEnVect", 0}, Case{L"AdapterPlainViewer", 1}}) {
    RegisterTestClass(c.cls, CountButtonUps);
    HWND wnd = Child(c.cls, WS_VSCROLL, 10, 10, 120, 200);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 10, 0, 0};
    SetScrollInfo(wnd, SB_VERT, &si, TRUE);
    Adapt(wnd);
    Record(wnd);
    scrollCalls.clear();
    buttonUps = 0;
    // A press and release on the bottom arrow: one SB_LINEDOWN, then SB_ENDSCROLL.
    NcDown(wnd, BottomArrow(wnd));
    MouseAt(wnd, WM_LBUTTONUP, BottomArrow(wnd));
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL})) << c.cls;
    EXPECT_EQ(buttonUps, c.buttonUps) << c.cls;
    delete adapter_;
    adapter_ = nullptr;
    DestroyWindow(wnd);
  }
}

}  // namespace
}  // namespace skin_test
