/*
 * Implements TControl, the base of every control: messages, mouse and context-menu handling,
 * bounds, painting through the parent and links to an action and a popup menu. Perform hands each
 * message to the replaceable windowProc_, which by default calls WndProc, and nearly every path
 * ends in DefaultHandler. Raw mouse messages become MouseDown, MouseUp and MouseMove calls, and
 * the csLButtonDown and csClicked state bits decide when a release counts as a Click. Font and
 * colour follow the parent while the ParentFont and ParentColor flags are set, and
 * takingParentFont_ tells those copies apart from the user's own changes. The action and popup
 * menu are watched with free notification, and Notification clears the pointer when either goes
 * away.
 */
#include "classlib/controls/Control.h"

#include <windowsx.h>

#include "classlib/controls/Actions.h"
#include "classlib/controls/Forms.h"
#include "classlib/controls/WinControl.h"
#include "classlib/menus/Menus.h"

namespace classlib {

TControl::TControl(TComponent* owner)
    : TComponent(owner), font_(std::make_unique<TFont>()), constraints_(std::make_unique<TSizeConstraints>()) {
  // The lambda calls the virtual WndProc when each message arrives, so a descendant's override
  // runs even though the closure is built in this base constructor.
  windowProc_ = [this](TMessage& m) { WndProc(m); };
  // Every font change goes to FontChanged, which drops ParentFont unless the change was copied in
  // by HandleParentChanged or ShowFont.
  font_->SetOnChange([this](TObject*) { FontChanged(); });
  // A change of constraints re-applies the current bounds; SetBounds clamps them and does nothing
  // if the clamped size equals the current one.
  constraints_->OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
  if (action_) action_->RemoveClient(this);
  // This puts the default procedure back, so no swapped-in closure outlives the control.
  SetWindowProc(nullptr);
  detail::ForgetControl(this);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetWindowProc(TWndMethod proc) {
  windowProc_ = proc ? std::move(proc) : TWndMethod([this](TMessage& m) { WndProc(m); });
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  // A copy: the procedure may swap WindowProc while it runs.
  TWndMethod proc = windowProc_;
  proc(m);
  return m.Result;
}

void TControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_GETTEXT:
      if (message.WParam > 0 && message.LParam) {
        // WParam is the buffer size in characters, including the terminator: for text "Hello" and
        // WParam 4, n is 3, the buffer gets "Hel" and a 0, and Result is 3. If WParam is 0 or the
        // buffer is null, nothing is written.
        const size_t n = std::min(text_.size(), static_cast<size_t>(message.WParam) - 1);
        auto* buffer = reinterpret_cast<wchar_t*>(message.LParam);
        text_.copy(buffer, n);
        buffer[n] = 0;
        message.Result = static_cast<LRESULT>(n);
      }
      break;
    // The length leaves out the terminating zero.
    case WM_GETTEXTLENGTH: message.Result = static_cast<LRESULT>(text_.size()); break;
    default: break;
  }
}

void TControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: case WM_MOUSEMOVE:
      HandleMouseMessage(m);
      break;
    case WM_CONTEXTMENU:
      HandleContextMenu(m);
      // Returns rather than breaks, because HandleContextMenu calls DefaultHandler itself when
      // nothing handles the message; a break would call it twice.
      return;
    case CM_MOUSEENTER:
      MouseEnter();
      break;
    case CM_MOUSELEAVE:
      MouseLeave();
      break;
    case CM_INVALIDATE:
      InvalidateControl();
      break;
    case CM_VISIBLECHANGED:
      // Shown or hidden, its place in the parent is painted anew.
      if (!dynamic_cast<TWinControl*>(this)) InvalidateParentArea();
      break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      if (!dynamic_cast<TWinControl*>(this)) InvalidateControl();
      break;
    case CM_PARENTFONTCHANGED:
    case CM_PARENTCOLORCHANGED:
      HandleParentChanged(m.Msg);
      break;
    default:
      break;
  }
  // Every message except WM_CONTEXTMENU ends here, including the mouse messages that were already
  // turned into events.
  DefaultHandler(m);
}

void TControl::HandleMouseMessage(TMessage& m) {
  const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
  TShiftState shift = MouseShiftState(m.WParam);
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      return;
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
      // A double click adds ssDouble and then falls through, so MouseDown also runs for it.
      // DblClick fires only for the left button, and only while csDoubleClicks is set.
      shift.Include(ssDouble);
      if (m.Msg == WM_LBUTTONDBLCLK && controlStyle_.Contains(csDoubleClicks)) DblClick();
      [[fallthrough]];
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: {
      const TMouseButton button = (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) ? mbLeft
                                  : (m.Msg == WM_RBUTTONDOWN || m.Msg == WM_RBUTTONDBLCLK) ? mbRight
                                                                                             : mbMiddle;
      if (button == mbLeft) {
        controlState_.Include(csLButtonDown);
        // Only a single press arms csClicked. The second press of a double click does not, so its
        // release produces no Click.
        if (controlStyle_.Contains(csClickEvents) && !shift.Contains(ssDouble)) controlState_.Include(csClicked);
      }
      MouseDown(button, shift, x, y);
      return;
    }
    default: {
      const TMouseButton button = m.Msg == WM_LBUTTONUP ? mbLeft : m.Msg == WM_RBUTTONUP ? mbRight : mbMiddle;
      if (button == mbLeft) controlState_.Exclude(csLButtonDown);
      MouseUp(button, shift, x, y);
      if (button == mbLeft && controlState_.Contains(csClicked)) {
        controlState_.Exclude(csClicked);
        const TRect r = ClientRect();
        // The right and bottom edges lie outside the client area: with width 50, a release at x 49
        // clicks and one at x 50 does not.
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) Click();
      }
      // A windowless control has no window to get WM_CONTEXTMENU from.
      if (button == mbRight && !dynamic_cast<TWinControl*>(this)) {
        const TPoint p = ClientToScreen(Point(x, y));
        // The point is sent in screen coordinates, just as the system sends it for a windowed
        // control.
        Perform(WM_CONTEXTMENU, 0, MAKELPARAM(p.X, p.Y));
      }
      return;
    }
  }
}

void TControl::HandleContextMenu(TMessage& m) {
  TPoint screen{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  // The pair (-1, -1) marks a keyboard request. The menu then opens at the centre of the control;
  // for example, size 80x20 gives client point (40, 10), which is turned into a screen point.
  // OnContextPopup still receives (-1, -1).
  const bool fromKeyboard = screen.X == -1 && screen.Y == -1;
  if (fromKeyboard) screen = ClientToScreen(Point(width_ / 2, height_ / 2));
  bool handled = false;
  DoContextPopup(fromKeyboard ? Point(-1, -1) : ScreenToClient(screen), handled);
  if (handled) {
    m.Result = 1;
    return;
  }
  // The menu opens only when OnContextPopup did not set handled and AutoPopup is on.
  // PopupComponent is set first, so the menu knows which control opened it.
  if (popupMenu_ && popupMenu_->AutoPopup()) {
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(screen.X, screen.Y);
    m.Result = 1;
    return;
  }
  DefaultHandler(m);
}

void TControl::HandleParentChanged(UINT msg) {
  if (!parent_) return;
  if (msg == CM_PARENTFONTCHANGED && parentFont_) {
    // While the flag is set, FontChanged neither clears parentFont_ nor sends anything, so the
    // copy ends in exactly one CM_FONTCHANGED.
    takingParentFont_ = true;
    font_->Assign(parent_->Font());
    takingParentFont_ = false;
    Perform(CM_FONTCHANGED);
  } else if (msg == CM_PARENTCOLORCHANGED && parentColor_) {
    // The colour is sent on only when it really differs, which avoids an unneeded repaint.
    if (color_ != parent_->Color()) {
      color_ = parent_->Color();
      Perform(CM_COLORCHANGED);
    }
  }
}

void TControl::ShowFont(const TFont* font) {
  // This is the same guard as for a parent's font, so a temporary look keeps ParentFont as it is.
  takingParentFont_ = true;
  font_->Assign(font);
  takingParentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::FontChanged() {
  if (!takingParentFont_) parentFont_ = false;
  if (!takingParentFont_) Perform(CM_FONTCHANGED);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
  if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

void TControl::Click() {
  // OnClick takes precedence; the action runs only when no OnClick handler is set.
  if (OnClick) OnClick(this);
  else if (action_) action_->Execute();
}

void TControl::SetAction(TCustomAction* value) {
  if (action_ == value) return;
  if (action_) {
    action_->RemoveClient(this);
    action_->RemoveFreeNotification(this);
  }
  action_ = value;
  if (!action_) return;
  action_->AddClient(this);
  action_->FreeNotification(this);
  // While the form is loading, checkDefaults is true, so values read from the form description are
  // kept.
  ActionChange(action_, ComponentState().Contains(csLoading));
}

void TControl::ActionChange(TObject* sender, bool checkDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (!action) return;
  // With checkDefaults, the caption is taken only if it is empty or still equals Name, and the
  // enabled state only if the control is still enabled.
  if (!checkDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
  if (!checkDefaults || enabled_) SetEnabled(action->Enabled());
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

bool TControl::MouseInControl() const { return MouseControl() == this; }

void TControl::ApplyConstraints(int& width, int& height) const {
  width = constraints_->ClampWidth(width);
  height = constraints_->ClampHeight(height);
}

void TControl::StoreBounds(int left, int top, int width, int height) {
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // Resize fires only when the size changes; a pure move does not fire it.
  if (resized) Resize();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // The size is clamped before the comparison, so a request that clamps back to the current size
  // is a no-op.
  ApplyConstraints(width, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // The old area is invalidated before the store and the new area after it, so both places are
  // repainted.
  InvalidateControl();
  StoreBounds(left, top, width, height);
  InvalidateControl();
  RequestAlign();
}

void TControl::RequestAlign() {
  // The parent realigns only for an aligned control, or one that is not anchored to both its left
  // and top edges.
  if (parent_ && (align_ != alNone || !anchors_.Contains(akLeft) || !anchors_.Contains(akTop))) parent_->Realign();
}

TRect TControl::ClientRect() const { return Rect(0, 0, width_, height_); }

// The frame is added back to the requested client size: with width 100 and client width 96, asking
// for 200 gives width 204.
void TControl::SetClientWidth(int value) { SetWidth(value + width_ - ClientWidth()); }
void TControl::SetClientHeight(int value) { SetHeight(value + height_ - ClientHeight()); }

TPoint TControl::ClientOrigin() const {
  // A control without a parent uses its own Left and Top as the origin. Otherwise the offsets are
  // summed up the parent chain.
  if (!parent_) return Point(left_, top_);
  const TPoint p = parent_->ClientOrigin();
  return Point(p.X + left_, p.Y + top_);
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return Point(p.X + o.X, p.Y + o.Y);
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  return Point(p.X - o.X, p.Y - o.Y);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent == this) throw EComponentError(L"A control cannot have itself as its parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::SetVisible(bool value) {
  if (visible_ == value) return;
  // VisibleChanging runs while the old value still holds; CM_VISIBLECHANGED carries 1 for shown
  // and 0 for hidden.
  VisibleChanging();
  visible_ = value;
  Perform(CM_VISIBLECHANGED, value ? 1 : 0);
  RequestAlign();
}

void TControl::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
  if (color_ == value) {
    // Setting the same colour still clears ParentColor, so it stops following the parent.
    parentColor_ = false;
    return;
  }
  color_ = value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (parentColor_ == value) return;
  parentColor_ = value;
  // Turning the flag on copies the parent's value at once; turning it off keeps the current value.
  if (value) HandleParentChanged(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (parentFont_ == value) return;
  parentFont_ = value;
  if (value) HandleParentChanged(CM_PARENTFONTCHANGED);
}

void TControl::SetText(const std::wstring& value) {
  if (GetText() == value) return;
  SetTextBuf(value);
  Perform(CM_TEXTCHANGED);
}

void TControl::SetAlign(TAlign value) {
  if (align_ == value) return;
  align_ = value;
  if (parent_) parent_->Realign();
}

void TControl::SetCursor(TCursor value) {
  if (cursor_ == value) return;
  cursor_ = value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool value) {
  // ParentShowHint is cleared even when the value does not change.
  parentShowHint_ = false;
  if (showHint_ == value) return;
  showHint_ = value;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  if (value) AdjustSize();
}

bool TControl::CanAutoSize(int& /*newWidth*/, int& /*newHeight*/) { return false; }

void TControl::ChangeScale(int m, int d) {
  // Equal factors change nothing, and d == 0 would divide by zero. MulDiv rounds: a width of 75
  // scaled by 4/3 becomes 100.
  if (m == d || d == 0) return;
  if (!parentFont_) font_->SetHeight(MulDiv(font_->Height(), m, d));
  SetBounds(MulDiv(left_, m, d), MulDiv(top_, m, d), MulDiv(width_, m, d), MulDiv(height_, m, d));
}

void TControl::AdjustSize() {
  // AdjustSize is skipped while loading; Loaded calls it again once loading ends.
  if (!autoSize_ || ComponentState().Contains(csLoading)) return;
  int w = width_, h = height_;
  if (CanAutoSize(w, h)) SetBounds(left_, top_, w, h);
}

void TControl::SetBiDiMode(TBiDiMode value) {
  if (bidiMode_ == value) return;
  bidiMode_ = value;
  Perform(CM_BIDIMODECHANGED);
}

UINT TControl::DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? DT_RTLREADING : 0; }

void TControl::Invalidate() { Perform(CM_INVALIDATE); }

void TControl::InvalidateControl() {
  if (visible_) InvalidateParentArea();
}

void TControl::InvalidateParentArea() {
  if (!parent_ || !parent_->HandleAllocated()) return;
  const RECT r{left_, top_, left_ + width_, top_ + height_};
  // A hidden control paints nothing there: the parent erases its place.
  InvalidateRect(parent_->handle_, &r, !visible_ || !controlStyle_.Contains(csOpaque));
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  if (!visible_ || !parent_ || !parent_->HandleAllocated()) return;
  Invalidate();
  parent_->Update();
}

void TControl::BringToFront() {
  if (!parent_) return;
  // The end of the parent's controls_ list is the front; BringToFront moves the control to the end
  // and SendToBack to the start, and a windowed control's window is moved in the z-order as well.
  auto& list = parent_->controls_;
  std::erase(list, this);
  list.push_back(this);
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  InvalidateControl();
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  std::erase(list, this);
  list.insert(list.begin(), this);
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  InvalidateControl();
}

void TControl::SetParentComponent(TComponent* parent) {
  if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::Loaded() {
  TComponent::Loaded();
  AdjustSize();
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // On opRemove, a freed popup menu or action is dropped here, so no pointer to it is left behind.
  if (operation == opRemove && popupMenu_ && component == popupMenu_) popupMenu_ = nullptr;
  if (operation == opRemove && action_ && component == action_) action_ = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* value) {
  if (popupMenu_ == value) return;
  // Free notification moves to the new menu, so Notification can clear popupMenu_ when that menu
  // is freed.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = value;
  if (value) value->FreeNotification(this);
}

}  // namespace classlib
