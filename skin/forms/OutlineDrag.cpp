// The outline drag of a skinned form. The outline is an R2_NOT polyline,
// so drawing it twice at the same place restores the desktop; the DC is
// held only while the drag runs and is released by every way out.
#include "skin/forms/OutlineDrag.h"

#include <algorithm>

#include "skin/forms/sSkinProvider.h"

namespace skin {

using namespace classlib;

namespace {

// The default surface: it takes the DC of the whole desktop window, so the outline can be drawn
// over any window on the screen.
class DesktopSurface : public TsOutlineSurface {
 public:
  HDC Acquire() override { return GetWindowDC(GetDesktopWindow()); }
  void Release(HDC dc) override { ReleaseDC(GetDesktopWindow(), dc); }
};

DesktopSurface desktop;
TsOutlineSurface* surface = &desktop;
// One drag state is shared by every provider. Owner names the provider that runs the current drag,
// and Dragging blocks a second drag from starting.
TsOutlineDragState drag;

// Five points close the rectangle by ending where they begin. For example, (10,20,110,220) draws a
// 100×200 frame.
void Polyline5(HDC dc, int left, int top, int right, int bottom) {
  const POINT points[5] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}};
  Polyline(dc, points, 5);
}

// HitCode is cleared even when no DC is held. RestoreDC puts back the raster mode and brush that
// were changed at start, before the DC goes back to the surface.
void ReleaseSurface() {
  drag.HitCode = 0;
  if (!drag.DC) return;
  RestoreDC(drag.DC, drag.SavedDC);
  surface->Release(drag.DC);
  drag.DC = nullptr;
}

}  // namespace

// A null argument returns to the desktop surface, so surface is never null.
void SetOutlineSurface(TsOutlineSurface* value) { surface = value ? value : &desktop; }

TsOutlineDragState& OutlineDrag() { return drag; }

void TsSkinProvider::StartOutlineDrag(int x, int y) {
  // Moving and HitCode are read here and never set. The caller chooses them before the drag
  // starts.
  if (resizeMode_ != rmBorder || !form_->Enabled() || drag.Dragging) return;
  HDC dc = surface->Acquire();
  if (!dc) return;
  drag.Dragging = true;
  drag.Owner = this;
  drag.Cancelled = false;
  drag.DC = dc;
  // The DC is saved before SetROP2 and SelectObject change it, so ReleaseSurface can undo both.
  drag.SavedDC = SaveDC(dc);
  drag.Left = form_->Left();
  drag.Top = form_->Top();
  SetROP2(dc, R2_NOT);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  if (drag.Moving) {
    drag.GrabX = x;
    drag.GrabY = y;
    // This first draw puts the outline over the form's current place. The erasing draw at the end
    // must use the same coordinates.
    DrawOutline(drag.Left, drag.Top);
  } else {
    drag.StartX = x;
    drag.StartY = y;
    drag.MinWidth = form_->Constraints()->MinWidth();
    drag.MinHeight = form_->Constraints()->MinHeight();
    drag.Right = drag.Left + form_->Width();
    drag.Bottom = drag.Top + form_->Height();
    DrawOutline(0, 0);
  }
}

void TsSkinProvider::DrawOutline(int x, int y) {
  if (resizeMode_ != rmBorder || !drag.DC) return;
  // An MDI child's place is counted in its MDI client: the outline is
  // drawn on the desktop at the same place.
  POINT origin{0, 0};
  if (form_->FormStyle() == fsMDIChild && FormHandle())
    if (HWND client = GetParent(FormHandle())) ClientToScreen(client, &origin);
  if (drag.Moving)
    Polyline5(drag.DC, x + origin.x, y + origin.y, x + origin.x + form_->Width(), y + origin.y + form_->Height());
  else
    Polyline5(drag.DC, drag.Left + origin.x, drag.Top + origin.y, drag.Right + origin.x, drag.Bottom + origin.y);
}

void TsSkinProvider::EndOutlineDrag() {
  if (resizeMode_ != rmBorder || !drag.Dragging || drag.Owner != this) return;
  drag.Dragging = false;
  drag.Owner = nullptr;
  if (GetCapture() == FormHandle()) ReleaseCapture();
  const bool moving = drag.Moving;
  // The outline is erased before ReleaseSurface, because DrawOutline does nothing once the DC is
  // null.
  DrawOutline(moving ? drag.Left : 0, moving ? drag.Top : 0);
  ReleaseSurface();
  HWND wnd = FormHandle();
  if (moving) {
    if (wnd) MoveWindow(wnd, drag.Left, drag.Top, form_->Width(), form_->Height(), TRUE);
  } else if (!drag.Cancelled && wnd) {
    MoveWindow(wnd, drag.Left, drag.Top, drag.Right - drag.Left, drag.Bottom - drag.Top, TRUE);
  }
  drag.Cancelled = false;
}

void TsSkinProvider::CancelOutlineDrag() {
  if (!drag.Dragging || drag.Owner != this) return;
  drag.Dragging = false;
  drag.Owner = nullptr;
  // Erases the outline and releases the DC without moving the window.
  DrawOutline(drag.Moving ? drag.Left : 0, drag.Moving ? drag.Top : 0);
  ReleaseSurface();
  drag.Cancelled = false;
  HWND wnd = FormHandle();
  if (wnd && GetCapture() == wnd) ReleaseCapture();
}

// The cursor moved to a screen point: the outline follows.
void OutlineDragMove(TsSkinProvider& provider, POINT p) {
  if (!drag.Dragging || drag.Owner != &provider) return;
  TCustomForm* form = provider.Form();
  if (drag.Moving) {
    provider.DrawOutline(drag.Left, drag.Top);
    // The shift is the cursor's step since the last point. For example, GrabX 100 and p.x 130 add
    // 30 to Left, and GrabX becomes 130.
    drag.Left += p.x - drag.GrabX;
    drag.Top += p.y - drag.GrabY;
    drag.GrabX = p.x;
    drag.GrabY = p.y;
    provider.DrawOutline(drag.Left, drag.Top);
    return;
  }
  provider.DrawOutline(0, 0);
  // dx and dy count from where the drag started. They are added to the form's rectangle, which
  // does not change during the drag.
  const int dx = p.x - drag.StartX, dy = p.y - drag.StartY;
  const int left = form->Left(), top = form->Top(), right = left + form->Width(), bottom = top + form->Height();
  const int code = drag.HitCode;
  const bool leftEdge = code == HTLEFT || code == HTTOPLEFT || code == HTBOTTOMLEFT;
  const bool rightEdge = code == HTRIGHT || code == HTTOPRIGHT || code == HTBOTTOMRIGHT;
  const bool topEdge = code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT;
  const bool bottomEdge = code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
  // The clamps keep the size at least the minimum. For example, with Right 400, MinWidth 150, form
  // left 100 and dx 200, Left becomes min(300, 250) = 250.
  if (leftEdge) drag.Left = std::min(left + dx, drag.Right - drag.MinWidth);
  if (rightEdge) drag.Right = std::max(right + dx, drag.Left + drag.MinWidth);
  if (topEdge) drag.Top = std::min(top + dy, drag.Bottom - drag.MinHeight);
  if (bottomEdge) drag.Bottom = std::max(bottom + dy, drag.Top + drag.MinHeight);
  provider.DrawOutline(0, 0);
}

}  // namespace skin
