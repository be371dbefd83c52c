/*
 * Keeps a scrolled view over the control's children. Each direction's TControlScrollBar holds a
 * range, a position and whether its window bar is shown. UpdateScrollBars recomputes each range
 * from the children that are visible and not aligned, then shows, hides or refills each bar
 * through ApplyBar. ApplyBar, SetPosition and the scroll messages all end in ScrollTo. ScrollTo
 * clamps the position and has ScrollBy move the children by the difference, so an unaligned
 * child's Left and Top always stand offset by minus the position. The updating_ flag stops the
 * alignment and resizing that these moves set off from re-entering UpdateScrollBars.
 */
#include "classlib/controls/ScrollingWinControl.h"

#include <algorithm>

namespace classlib {

namespace {

// Any kind other than sbHorizontal maps to the vertical window bar.
int BarOf(TScrollBarKind kind) { return kind == sbHorizontal ? SB_HORZ : SB_VERT; }

}  // namespace

// Goes through ScrollTo, so the value is clamped and the children are moved, the same as a user's
// scroll.
void TControlScrollBar::SetPosition(int value) { control_->ScrollTo(*this, value); }

// Hiding a bar resets its position to 0 on the next update, because ApplyBar scrolls a bar that
// does not show back to the origin.
void TControlScrollBar::SetVisible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  control_->UpdateScrollBars();
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {}

void TScrollingWinControl::SetAutoScroll(bool value) {
  if (autoScroll_ == value) return;
  autoScroll_ = value;
  UpdateScrollBars();
}

int TScrollingWinControl::ChildExtent(TScrollBarKind kind) const {
  const TControlScrollBar& bar = kind == sbHorizontal ? horz_ : vert_;
  int extent = 0;
  // Only visible children with alNone count; aligned children follow the client area, so they
  // never add to the range.
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* c = Controls(i);
    if (!c->Visible() || c->Align() != alNone) continue;
    // The far edge counts, not the size: a child with Left 300 and Width 200 reaches 500.
    extent = std::max(extent, kind == sbHorizontal ? c->Left() + c->Width() : c->Top() + c->Height());
  }
  // The children stand scrolled by the position: the range is where they
  // reach from the unscrolled origin.
  return extent > 0 ? extent + bar.position_ : 0;
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (!dx && !dy) return;
  // The previous value is restored rather than cleared, so a call nested inside UpdateScrollBars
  // leaves that call's guard standing.
  const bool guard = updating_;
  updating_ = true;
  // One realignment after all the moves, from EnableAlign, instead of one for each child's
  // SetBounds.
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Align() != alNone) continue;
    c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
  }
  EnableAlign();
  updating_ = guard;
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TScrollingWinControl::ScrollTo(TControlScrollBar& bar, int position) {
  int page = 0;
  if (HandleAllocated()) {
    RECT client{};
    GetClientRect(Handle(), &client);
    // GetClientRect puts left and top at 0, so right and bottom are the client width and height.
    page = bar.kind_ == sbHorizontal ? client.right : client.bottom;
  } else {
    page = bar.kind_ == sbHorizontal ? ClientWidth() : ClientHeight();
  }
  // With a range of 800 and a page of 300, positions run from 0 to 500: 600 becomes 500 and -20
  // becomes 0. A range shorter than the page allows only 0.
  position = std::clamp(position, 0, std::max(0, bar.range_ - page));
  // Moving the position from 0 to 100 gives a delta of -100, which moves the children 100 pixels
  // left or up.
  const int delta = bar.position_ - position;
  if (!delta) return;
  bar.position_ = position;
  // A hidden bar gets no position; ApplyBar passes the current position when it shows the bar
  // again.
  if (HandleAllocated() && bar.shown_) SetScrollPos(Handle(), BarOf(bar.kind_), position, TRUE);
  if (bar.kind_ == sbHorizontal) ScrollBy(delta, 0);
  else ScrollBy(0, delta);
}

void TScrollingWinControl::ApplyBar(TControlScrollBar& bar, int clientExtent) {
  HWND h = Handle();
  // Without AutoScroll the range is 0, so the bar never shows and the view goes back to the
  // origin.
  bar.range_ = autoScroll_ ? ChildExtent(bar.kind_) : 0;
  const bool show = autoScroll_ && bar.visible_ && bar.range_ > clientExtent;
  if (!show) {
    ScrollTo(bar, 0);
    if (bar.shown_) ShowScrollBar(h, BarOf(bar.kind_), FALSE);
    bar.shown_ = false;
    return;
  }
  // When the range shrinks, the view is pulled back: with a range of 600, a client of 400 and a
  // position of 300, the position becomes 200.
  if (bar.position_ > bar.range_ - clientExtent) ScrollTo(bar, bar.range_ - clientExtent);
  // The values are nMin 0, nMax range - 1, nPage the client extent and nPos the position. The
  // largest thumb position the system allows, nMax - nPage + 1, equals range - client, the same
  // limit ScrollTo clamps to.
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, bar.range_ - 1, static_cast<UINT>(clientExtent), bar.position_, 0};
  SetScrollInfo(h, BarOf(bar.kind_), &si, TRUE);
  if (!bar.shown_) ShowScrollBar(h, BarOf(bar.kind_), TRUE);
  bar.shown_ = true;
}

void TScrollingWinControl::UpdateScrollBars() {
  // No window means no bars. The flag also ends re-entry from the resizing and aligning that
  // ShowScrollBar and ScrollBy set off.
  if (!HandleAllocated() || updating_) return;
  updating_ = true;
  HWND h = Handle();
  // A bar that shows takes client area from the other direction: settle
  // in a few rounds.
  for (int round = 0; round < 3; ++round) {
    RECT before{};
    GetClientRect(h, &before);
    // Both directions are measured against the client rectangle taken before either bar changed. A
    // change of the client area shows up in the comparison after the two calls and makes the loop
    // run again.
    ApplyBar(horz_, before.right);
    ApplyBar(vert_, before.bottom);
    RECT after{};
    GetClientRect(h, &after);
    if (EqualRect(&before, &after)) break;
  }
  updating_ = false;
}

void TScrollingWinControl::Scroll(TControlScrollBar& bar, WPARAM wParam) {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int page = bar.kind_ == sbHorizontal ? client.right : client.bottom;
  int position = bar.position_;
  // Each case only moves the wanted position; ScrollTo then clamps it to 0 .. range - page.
  switch (LOWORD(wParam)) {
    case SB_LINEUP: position -= bar.increment_; break;
    case SB_LINEDOWN: position += bar.increment_; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = HIWORD(wParam); break;
    case SB_TOP: position = 0; break;
    // Asks for the whole range; the clamp in ScrollTo turns it into range - page, the last full
    // page.
    case SB_BOTTOM: position = bar.range_; break;
    default: return;
  }
  ScrollTo(bar, position);
}

void TScrollingWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // A bar of a child reflects its own scrolling; this is the window's own bar.
      if (m.LParam == 0 && autoScroll_) {
        Scroll(m.Msg == WM_HSCROLL ? horz_ : vert_, m.WParam);
        m.Result = 0;
        return;
      }
      // Other scroll messages, such as those from a scroll-bar child, go to TWinControl, which
      // passes them on to that child.
      break;
    case CM_CONTROLLISTCHANGE:
      // The base handler runs first, so the child list has already changed when the ranges are
      // recomputed.
      TWinControl::WndProc(m);
      UpdateScrollBars();
      return;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
  // Aligned children are placed first; the bars then take account of the client area they leave.
  TWinControl::AlignControls(control, rect);
  UpdateScrollBars();
}

void TScrollingWinControl::Resize() {
  // The base handler moves anchored children and realigns for the new size before the ranges and
  // pages are measured again.
  TWinControl::Resize();
  UpdateScrollBars();
}

}  // namespace classlib
