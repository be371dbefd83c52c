/*
 * Binds controls to native windows and routes the system's messages through them. A process-wide
 * table maps each window handle to its control. ControlWindowProc looks the control up for every
 * message and dispatches it through the control's WindowProc. Windows are made lazily, first for
 * the parent and then for each visible child, and their stacking is kept in the order of the
 * controls_ list. The showing_ state is pushed down the tree. Mouse input goes to windowless
 * children, with a capture. Notifications from child windows come back to those children as CN_
 * messages. Keys pass through the form's preview and its dialog keys. Windowless children are
 * painted on top of the window's own painting, and alignment and anchors lay the children out.
 */
#include "classlib/controls/WinControl.h"

#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

#include "classlib/controls/CallbackGuard.h"
#include "classlib/controls/Forms.h"
#include "classlib/controls/Screen.h"

namespace classlib {

namespace {

// Set by CreateWindowHandle only while a window is being made. The first message the new window
// receives, before the table knows its handle, binds the window to this control.
thread_local TWinControl* creatingControl = nullptr;

// The control bound to each window, answered here: a window property would
// be asked of the window server on every message (under Wine a round trip
// of its own, some 40 µs, a few hundred times before the main window shows).
class TControlTable {
 public:
  // A shared lock lets several readers look up at once; Bind and Unbind take it exclusively.
  TWinControl* Find(HWND window) {
    AcquireSRWLockShared(&lock_);
    const auto found = controls_.find(window);
    TWinControl* control = found == controls_.end() ? nullptr : found->second;
    ReleaseSRWLockShared(&lock_);
    return control;
  }
  void Bind(HWND window, TWinControl* control) {
    AcquireSRWLockExclusive(&lock_);
    // Overwrites any earlier entry for the same handle value, because the system can reuse a
    // destroyed window's handle.
    controls_[window] = control;
    ReleaseSRWLockExclusive(&lock_);
  }
  // Only the control's own binding goes: another may have taken the window since.
  void Unbind(HWND window, TWinControl* control) {
    AcquireSRWLockExclusive(&lock_);
    if (const auto found = controls_.find(window); found != controls_.end() && found->second == control)
      controls_.erase(found);
    ReleaseSRWLockExclusive(&lock_);
  }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  std::unordered_map<HWND, TWinControl*> controls_;
};

// Built on first use as a function-local static.
TControlTable& BoundControls() {
  static TControlTable table;
  return table;
}

// Native controls (buttons, check boxes) clip their printing to their client
// rectangle mapped back through the DC, which a moved viewport empties: each
// windowed child is printed at the origin of a DC of its own and copied in.
void PaintChildTo(TWinControl& child, HDC dc) {
  const int width = child.Width(), height = child.Height();
  // A child with no area prints nothing and gets no bitmap.
  if (width <= 0 || height <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  // The bitmap is made from dc, not from memory, so it has dc's colour format and not the
  // monochrome format of a fresh memory DC.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Selects the old bitmap back before deleting, so the bitmap is not deleted while it is still
  // selected into the memory DC.
  const auto release = [&] {
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  };
  // What lies under the child shows where it prints nothing (its frame).
  BitBlt(memory, 0, 0, width, height, dc, child.Left(), child.Top(), SRCCOPY);
  try {
    child.PaintTo(memory, 0, 0);
  } catch (...) {
    release();
    throw;
  }
  // Copied back at the child's place in the parent's client coordinates.
  BitBlt(dc, child.Left(), child.Top(), width, height, memory, 0, 0, SRCCOPY);
  release();
}

// These two are file-level, not per thread, and are shared by every control.
TControl* mouseControl = nullptr;    // the control CM_MOUSEENTER went to last
TControl* captureControl = nullptr;  // a windowless control holding the mouse

bool IsWindowed(const TControl* c) { return dynamic_cast<const TWinControl*>(c) != nullptr; }

// The new control is stored before either message is sent, so handlers that call MouseControl see
// the new one. Leave always comes before enter.
void SetMouseControl(TControl* control) {
  if (control == mouseControl) return;
  TControl* old = mouseControl;
  mouseControl = control;
  if (old) old->Perform(CM_MOUSELEAVE);
  if (control) control->Perform(CM_MOUSEENTER);
}


}  // namespace

namespace detail {
// Clears every reference that this file and Screen hold to control, so later focus or mouse
// handling does not reach it.
void ForgetControl(TControl* control) {
  if (Screen->ActiveControl() == control) Screen->SetActiveControl(nullptr);
  if (mouseControl == control) mouseControl = nullptr;
  if (captureControl == control) captureControl = nullptr;
}
}  // namespace detail

TControl* MouseControl() { return mouseControl; }

LRESULT CALLBACK ControlWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The table is asked first; the window being made is unknown to it only until the first message
  // binds it below.
  TWinControl* control = BoundControls().Find(window);
  if (!control) {
    control = creatingControl;
    if (!control) return DefWindowProcW(window, msg, wParam, lParam);
    // Cleared after one use, so a second window making itself during the same creation is not
    // bound to this control.
    creatingControl = nullptr;
    control->BindHandle(window);
  }
  // Before the message is handled: a handler that moves the focus on
  // makes the window hear of the loss inside it.
  if (msg == WM_SETFOCUS) control->hasFocus_ = true;
  else if (msg == WM_KILLFOCUS) control->hasFocus_ = false;
  TMessage m{msg, wParam, lParam, 0};
  try {
    // The handler is taken into a local before the call.
    TWndMethod proc = control->WindowProc();
    proc(m);
  } catch (...) {
    // An exception from a handler ends here and does not travel back through the system's
    // callback.
    HandleCallbackException(control);
  }
  // WM_NCDESTROY is the last message a window gets; the binding goes only after the handler has
  // run, so the handler still finds handle_.
  if (msg == WM_NCDESTROY) control->UnbindHandle();
  return m.Result;
}

TWinControl* FindControl(HWND window) {
  // A null handle returns null without taking the lock.
  return window ? BoundControls().Find(window) : nullptr;
}

namespace {

// Half-open: a point on the right or bottom edge lies outside.
bool Contains(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// The children of `parent` from the topmost down, as the screen stacks them:
// windows above windowless controls, windows in the system's own order.
std::vector<TControl*> ChildrenTopmostFirst(TWinControl& parent) {
  // Windows that exist come first, read from the system's stacking with the topmost first. Only
  // windows that belong to direct children of parent are taken.
  std::vector<TControl*> order;
  if (parent.HandleAllocated())
    for (HWND w = GetWindow(parent.Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      if (TWinControl* child = FindControl(w); child && child->Parent() == &parent) order.push_back(child);
  // Windows not made yet stack as listed, the last on top; then the
  // windowless controls, painted in list order under every window.
  for (bool windowed : {true, false})
    for (int i = parent.ControlCount() - 1; i >= 0; --i) {
      TControl* child = parent.Controls(i);
      auto* w = dynamic_cast<TWinControl*>(child);
      // A windowed control is listed here only when it has no window yet; the ones that do were
      // already taken from the system's list.
      if ((w != nullptr) == windowed && !(w && w->HandleAllocated())) order.push_back(child);
    }
  return order;
}

}  // namespace

// Returns null when the point lies outside root's client area. Otherwise it goes down through the
// windowed children that are hit, and returns the deepest control hit or the last parent when no
// child of it is hit.
TControl* ControlAtScreenPoint(TWinControl& root, TPoint screenPos, bool allowDisabled) {
  if (!Contains(root.ClientRect(), root.ScreenToClient(screenPos))) return nullptr;
  TWinControl* parent = &root;
  for (;;) {
    const TPoint inParent = parent->ScreenToClient(screenPos);
    TControl* hit = nullptr;
    for (TControl* child : ChildrenTopmostFirst(*parent))
      if (child->Visible() && (allowDisabled || child->Enabled()) && Contains(child->BoundsRect(), inParent)) {
        hit = child;
        break;
      }
    if (!hit) return parent;
    auto* windowed = dynamic_cast<TWinControl*>(hit);
    // Children are clipped by their parent's client area: on its border the
    // parent itself is hit.
    if (!windowed || !Contains(windowed->ClientRect(), windowed->ScreenToClient(screenPos))) return hit;
    parent = windowed;
  }
}

// Walks up from the window under the point to the nearest one bound to a control, since an inner
// window of a native control may be unbound. It then climbs to the top-level control and searches
// down again from there.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled) {
  HWND window = WindowFromPoint(POINT{screenPos.X, screenPos.Y});
  TWinControl* control = nullptr;
  for (HWND w = window; w && !control; w = GetParent(w)) control = FindControl(w);
  if (!control) return nullptr;
  while (control->Parent()) control = control->Parent();
  TControl* result = ControlAtScreenPoint(*control, screenPos, allowDisabled);
  // ControlAtScreenPoint can return a parent that has no hit child, and that parent may itself be
  // disabled.
  if (result && !allowDisabled && !result->Enabled()) return nullptr;
  return result;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), brush_(std::make_unique<TBrush>()) {
  // CM_COLORCHANGED keeps this brush in step with later colour changes.
  brush_->SetColor(Color());
}

TWinControl::~TWinControl() {
  // Called first; DestroyHandle, RemoveControl and ApplyShowing behave differently while the
  // component state contains csDestroying.
  Destroying();
  // Whoever swapped WindowProc may be gone already: the dying window's last
  // messages go to this class's own procedure.
  SetWindowProc(nullptr);
  if (handle_) DestroyHandle();
  // Every child in the list is deleted here, whoever owns it.
  DestroyChildren();
}

void TWinControl::DestroyChildren() {
  // RemoveControl erases the last entry on each pass, so the loop ends when the list is empty.
  while (!controls_.empty()) {
    TControl* child = controls_.back();
    RemoveControl(child);
    delete child;
  }
}

HWND TWinControl::Handle() {
  // The window is made on first request; CreateWnd throws when it cannot make one.
  if (!handle_) CreateHandle();
  return handle_;
}

void TWinControl::SetParentWindow(HWND value) {
  if (parentWindow_ == value) return;
  parentWindow_ = value;
  // Only a control without a Parent uses parentWindow_ as its window's parent, so only then does a
  // change need a new window.
  if (handle_ && !Parent()) RecreateWnd();
}

void TWinControl::BindHandle(HWND handle) {
  handle_ = handle;
  // A new window starts unfocused until its WM_SETFOCUS arrives.
  hasFocus_ = false;
  BoundControls().Bind(handle, this);
}

void TWinControl::UnbindHandle() {
  // Does nothing when the binding is already gone, so it may be called twice for one window.
  if (!handle_) return;
  BoundControls().Unbind(handle_, this);
  handle_ = nullptr;
  trackingLeave_ = false;
  hasFocus_ = false;
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = text_;
  p.Style = WS_CHILD | WS_CLIPSIBLINGS;
  // Only a container clips its children's windows, so its own painting does not draw over them.
  if (ControlStyle().Contains(csAcceptsControls)) p.Style |= WS_CLIPCHILDREN;
  if (Visible()) p.Style |= WS_VISIBLE;
  if (!Enabled()) p.Style |= WS_DISABLED;
  if (tabStop_) p.Style |= WS_TABSTOP;
  p.X = Left();
  p.Y = Top();
  p.Width = Width();
  p.Height = Height();
  // Asking the parent for its Handle makes the parent's window if it has none yet.
  p.WndParent = Parent() ? Parent()->Handle() : parentWindow_;
  p.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  p.WindowClass.lpfnWndProc = ControlWindowProc;
  p.WindowClass.hCursor = CursorHandle(crArrow);
  p.WindowClass.hInstance = GetModuleHandleW(nullptr);
  // The class is registered under the control's class name, so all controls of one class share one
  // window class.
  p.WinClassName = ClassName();
}

// Copies the native class's attributes under this control's own class name. It drops
// CS_GLOBALCLASS and puts ControlWindowProc in as the procedure. CreateWnd then fetches the native
// procedure into defWndProc_, so unhandled messages still reach the native control.
void TWinControl::CreateSubClass(TCreateParams& p, const wchar_t* systemClass) {
  WNDCLASSW wc{};
  if (!GetClassInfoW(nullptr, systemClass, &wc)) throw EComponentError(L"Window class not found");
  wc.style &= ~CS_GLOBALCLASS;
  wc.lpfnWndProc = ControlWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  p.WindowClass = wc;
  p.SysClassName = systemClass;
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  // Making the parent's window makes the windows of its visible children,
  // this one's among them: making another here would leave that one behind.
  if (TWinControl* parent = Parent()) parent->HandleNeeded();
  if (handle_) return;
  CreateWnd();
  PlaceAmongSiblings();
  // The font is sent only when it has a handle; a zero handle leaves the system font.
  if (HFONT font = Font()->Handle()) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  // Hidden children get their windows when they are first shown or asked
  // for: a form with many hidden pages opens without making their windows.
  // The last first: the system puts each new child window at the bottom,
  // which is then already below its later siblings' windows, its place.
  const std::vector<TControl*> children(controls_);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (auto* w = dynamic_cast<TWinControl*>(*it); w && w->Visible()) w->CreateHandle();
  // Realigned once all the children have windows; the window is shown only if the parent is
  // showing or there is no parent.
  Realign();
  CreateWindowDone();
  // IsWindowVisible also counts hidden ancestors, so a window inside a hidden top-level window is
  // not showing.
  if (!Parent() || Parent()->showing_) ApplyShowing(IsWindowVisible(handle_) != FALSE);
}

void TWinControl::PlaceAmongSiblings() {
  // Later controls lie above earlier ones (BringToFront moves a control to
  // the end of the list and its window to the top). The system puts a new
  // child window at the bottom, so each one is moved right below the window
  // of the nearest later sibling that has one, or to the top when none has:
  // windows made with the form and windows made when first shown alike.
  if (!Parent()) return;
  const std::vector<TControl*>& siblings = Parent()->controls_;
  HWND below = HWND_TOP;
  bool passedSelf = false;
  // With siblings [A, B, C], making B's window while C has one puts B directly below C. If no
  // later sibling has a window, B goes to the top.
  for (TControl* c : siblings) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (w == this) {
      passedSelf = true;
    } else if (passedSelf && w && w->handle_) {
      below = w->handle_;
      break;
    }
  }
  // Moving a window to where it lies already still costs the window
  // server's work and two messages to the window.
  const HWND above = GetWindow(handle_, GW_HWNDPREV);
  // above is the window directly above this one. For HWND_TOP the window is already in place when
  // nothing lies above it; otherwise it is in place when below already lies directly above it.
  if (below == HWND_TOP ? !above : above == below) return;
  SetWindowPos(handle_, below, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  // A child style needs a parent window; this happens, for example, when a control is shown before
  // it is inserted anywhere.
  if ((p.Style & WS_CHILD) && !p.WndParent) throw EComponentError(L"Control '" + Name() + L"' has no parent window");
  // Reset on every creation, so a window without SysClassName never keeps a native procedure from
  // an earlier window.
  defWndProc_ = DefWindowProcW;
  if (!p.SysClassName.empty()) {
    WNDCLASSW system{};
    if (GetClassInfoW(nullptr, p.SysClassName.c_str(), &system)) defWndProc_ = system.lpfnWndProc;
  }
  WNDCLASSW existing{};
  const bool registered = GetClassInfoW(p.WindowClass.hInstance, p.WinClassName.c_str(), &existing) != FALSE;
  // A class registered under this name with a different procedure is replaced, so its windows
  // reach ControlWindowProc.
  if (!registered || existing.lpfnWndProc != ControlWindowProc) {
    if (registered) UnregisterClassW(p.WinClassName.c_str(), p.WindowClass.hInstance);
    p.WindowClass.lpszClassName = p.WinClassName.c_str();
    if (!RegisterClassW(&p.WindowClass)) throw EComponentError(L"Cannot register window class " + p.WinClassName);
  }
  CreateWindowHandle(p);
  // handle_ is set either by ControlWindowProc on the window's first message or by
  // CreateWindowHandle after creation.
  if (!handle_) throw EComponentError(L"Cannot create window of " + Name());
}

void TWinControl::CreateWindowHandle(const TCreateParams& p) {
  // One counter for all controls, starting at 100. Each child window's control ID comes from it,
  // and WM_MEASUREITEM finds the child by that ID.
  static UINT_PTR nextId = 100;
  HMENU id = (p.Style & WS_CHILD) ? reinterpret_cast<HMENU>(nextId++) : nullptr;
  // The earlier value is saved and restored, so a window made while another is being made does not
  // lose the outer one.
  TWinControl* previous = creatingControl;
  creatingControl = this;
  HWND window = nullptr;
  if (p.ExStyle & WS_EX_MDICHILD) {
    // An MDI child is made by its client, as the MDI rules have it, so that
    // whoever serves the client sees it come.
    MDICREATESTRUCTW mdi{p.WinClassName.c_str(), p.Caption.c_str(), p.WindowClass.hInstance, p.X, p.Y, p.Width,
                         p.Height, p.Style, reinterpret_cast<LPARAM>(p.Param)};
    window = reinterpret_cast<HWND>(SendMessageW(p.WndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi)));
  } else {
    window = CreateWindowExW(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                             p.Height, p.WndParent, id, p.WindowClass.hInstance, p.Param);
  }
  creatingControl = previous;
  // Binds here when no message reached ControlWindowProc during creation to bind it there.
  if (window && !handle_) BindHandle(window);
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // The top-level window is hidden first only when the control is going for good, not when it is
  // being recreated.
  if (ComponentState().Contains(csDestroying)) LeaveScreenWhole();
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
}

void TWinControl::LeaveScreenWhole() {
  // A top-level window that goes for good leaves the screen at once, before
  // its children's windows go one by one and leave holes in it.
  if (!Parent() && handle_ && IsWindowVisible(handle_))
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void TWinControl::DestroyWnd() {
  // The text is saved before the window goes, so GetText and the caption of a recreated window
  // keep it.
  text_ = GetText();
  ControlState().Include(csDestroyingHandle);
  DestroyWindowHandle(handle_);
  // Does nothing when WM_NCDESTROY has already unbound the window through ControlWindowProc.
  UnbindHandle();
  ControlState().Exclude(csDestroyingHandle);
  showing_ = false;
}

void TWinControl::DestroyWindowHandle(HWND window) { DestroyWindow(window); }

// Goes through a message, so a WndProc override can take part.
void TWinControl::RecreateWnd() { Perform(CM_RECREATEWND); }

void TWinControl::ChangeScale(int m, int d) {
  // m/d is the scale ratio; an equal pair changes nothing, and d = 0 is refused rather than
  // divided by.
  if (m == d || d == 0) return;
  DisableAlign();
  // Iterates over a copy of the list, so a child's scaling that changes controls_ does not disturb
  // the loop. Alignment is held off until all sizes have changed.
  for (TControl* c : std::vector<TControl*>(controls_)) c->ChangeScale(m, d);
  TControl::ChangeScale(m, d);
  EnableAlign();
}

void TWinControl::UpdateShowing() {
  const bool parentShowing = Parent() ? Parent()->showing_ : true;
  const bool want = Visible() && parentShowing;
  // A window is made only when it will show and its parent already has one; with no parent window
  // it waits for the parent's CreateHandle.
  if (want && !handle_ && (!Parent() || Parent()->handle_)) CreateHandle();
  if (handle_) {
    const bool styleVisible = (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
    // Syncs WS_VISIBLE with Visible; showing uses ShowCommand.
    if (styleVisible != Visible()) ShowWindow(handle_, Visible() ? ShowCommand() : SW_HIDE);
  }
  ApplyShowing(want && handle_);
}

void TWinControl::ApplyShowing(bool showing) {
  if (showing_ != showing) {
    showing_ = showing;
    // CM_SHOWINGCHANGED is sent only on a real change and never while the control is being
    // destroyed.
    if (!ComponentState().Contains(csDestroying)) Perform(CM_SHOWINGCHANGED);
  }
  // Always goes down to the children, even when this control's state did not change, so a child
  // shown earlier without a window gets one now.
  for (TControl* c : std::vector<TControl*>(controls_))
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      if (w->handle_) w->ApplyShowing(showing && w->Visible());
      else if (showing && w->Visible()) w->UpdateShowing();  // makes its window now
    }
}

void TWinControl::InsertControl(TControl* control) {
  // Null, or a control that already has this parent, is ignored.
  if (!control || control->parent_ == this) return;
  // Appended at the end, the top of the stacking order.
  controls_.push_back(control);
  control->parent_ = this;
  control->HandleParentChanged(CM_PARENTFONTCHANGED);
  control->HandleParentChanged(CM_PARENTCOLORCHANGED);
  // The last argument tells CM_CONTROLLISTCHANGE handlers the direction: 1 here for an insertion,
  // 0 in RemoveControl for a removal.
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    // With a parent window, the child's window is moved under it or made now. Without one, the
    // child's window is destroyed and made again later with the parent's.
    if (handle_) {
      if (w->handle_) ::SetParent(w->handle_, handle_);
      else w->CreateHandle();
      w->UpdateShowing();
    } else if (w->handle_) {
      w->DestroyHandle();
    }
  } else {
    control->InvalidateControl();
  }
  if (control->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  // A control not in the list is ignored.
  if (it == controls_.end()) return;
  if (mouseControl == control) mouseControl = nullptr;
  if (captureControl == control) captureControl = nullptr;
  if (!ComponentState().Contains(csDestroying)) {
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
    control->InvalidateControl();
  }
  // The control is searched for again because the handlers of CM_CONTROLLISTCHANGE and the
  // invalidation above can change controls_.
  controls_.erase(std::find(controls_.begin(), controls_.end(), control));
  control->parent_ = nullptr;
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    if (w->handle_) w->DestroyHandle();
    w->showing_ = false;
  }
  if (control->Align() != alNone && !ComponentState().Contains(csDestroying)) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // True for this control itself and for any of its descendants.
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
  // Goes from last to first, so the topmost control at pos wins. pos is in this control's client
  // coordinates.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    if (!allowWinControls && IsWindowed(c)) continue;
    if (pos.X >= c->Left() && pos.X < c->Left() + c->Width() && pos.Y >= c->Top() && pos.Y < c->Top() + c->Height())
      return c;
  }
  return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
  // Each child's WindowProc gets the message in list order; the first nonzero Result ends the
  // loop.
  for (TControl* c : std::vector<TControl*>(controls_)) {
    TWndMethod proc = c->WindowProc();
    proc(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::SetTabStop(bool value) {
  if (tabStop_ == value) return;
  tabStop_ = value;
  if (handle_) {
    LONG style = GetWindowLongW(handle_, GWL_STYLE);
    // A change to an existing window's style takes effect without making the window again.
    SetWindowLongW(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }
  Perform(CM_TABSTOPCHANGED);
}

bool TWinControl::CanFocus() const {
  // The control and every ancestor must be visible and enabled; whether a window exists is not
  // checked.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  // Going through the form records the active control there. A form itself, or a control without a
  // form, asks the system directly, which makes the window if needed.
  if (TCustomForm* form = GetParentForm(); form && form != this) form->SetActiveControl(this);
  else ::SetFocus(Handle());
}

bool TWinControl::Focused() const { return handle_ && hasFocus_; }

void TWinControl::SetBorderWidth(int value) {
  if (borderWidth_ == value) return;
  borderWidth_ = value;
  Realign();
  Invalidate();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  ApplyConstraints(width, height);
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  // With a window, the new bounds are stored only when WM_WINDOWPOSCHANGED reports them back.
  if (handle_) {
    // WM_WINDOWPOSCHANGED stores the bounds the window really took.
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    StoreBounds(left, top, width, height);
  }
  RequestAlign();
}

void TWinControl::UpdateBounds() {
  RECT r;
  // A minimised window lies far off screen: keep its normal bounds.
  if (!handle_ || IsIconic(handle_) || !GetWindowRect(handle_, &r)) return;
  // A child window's screen rectangle is mapped into its parent's client coordinates; a top-level
  // window keeps screen coordinates.
  if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD) {
    if (HWND parent = GetParent(handle_)) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  StoreBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TWinControl::Resize() {
  const bool loading = ComponentState().Contains(csLoading);
  // anchorWidth_ < 0 means no earlier client size is known: the first call only records it, and so
  // does any call while the form loads.
  if (anchorWidth_ >= 0 && !loading) {
    const int dw = ClientWidth() - anchorWidth_, dh = ClientHeight() - anchorHeight_;
    if (dw || dh) {
      for (TControl* c : std::vector<TControl*>(controls_)) {
        if (c->Align() != alNone) continue;
        const TAnchors a = c->Anchors();
        int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        // When the client grows by 50, a control anchored right only moves 50 to the right, and
        // one anchored left and right grows 50 wider.
        if (a.Contains(akRight)) (a.Contains(akLeft) ? w : l) += dw;
        if (a.Contains(akBottom)) (a.Contains(akTop) ? h : t) += dh;
        c->SetBounds(l, t, w, h);
      }
    }
  }
  anchorWidth_ = ClientWidth();
  anchorHeight_ = ClientHeight();
  Realign();
  TControl::Resize();
}

TRect TWinControl::ClientRect() const {
  // A live window reports its real client area; without one the stored size is used.
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return FromRECT(r);
  }
  return TControl::ClientRect();
}

TPoint TWinControl::ClientOrigin() const {
  if (handle_) {
    POINT p{0, 0};
    ::ClientToScreen(handle_, &p);
    return Point(p.x, p.y);
  }
  return TControl::ClientOrigin();
}

// Goes through CM_INVALIDATE, so overrides can handle it.
void TWinControl::Invalidate() { Perform(CM_INVALIDATE); }

void TWinControl::InvalidateControl() {
  // The background is erased unless the control is csOpaque.
  if (handle_) InvalidateRect(handle_, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::EnableAlign() {
  // A nesting count: only the call that brings it back to zero realigns, and a call while it is
  // already zero does nothing.
  if (alignDisabled_ > 0 && --alignDisabled_ == 0) Realign();
}

void TWinControl::Realign() {
  // csAligning stops the re-entry that children's SetBounds calls would set off through
  // RequestAlign. The flag is also cleared when alignment throws.
  if (alignDisabled_ > 0 || ControlState().Contains(csAligning)) return;
  TRect r = ClientRect();
  AdjustClientRect(r);
  ControlState().Include(csAligning);
  try {
    AlignControls(nullptr, r);
  } catch (...) {
    ControlState().Exclude(csAligning);
    throw;
  }
  ControlState().Exclude(csAligning);
}

void TWinControl::AdjustClientRect(TRect& rect) {
  rect.Left += borderWidth_;
  rect.Top += borderWidth_;
  rect.Right -= borderWidth_;
  rect.Bottom -= borderWidth_;
}

void TWinControl::AlignControls(TControl* /*control*/, TRect& r) {
  // All alTop children are placed first, in list order, then alBottom, alLeft and alRight, and
  // alClient takes what is left.
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : std::vector<TControl*>(controls_)) {
      if (c->Align() != align || !c->Visible()) continue;
      switch (align) {
        case alTop:
          // In a 400×300 client, a top child of height 50 gets (0, 0, 400, 50) and r.Top becomes
          // 50; a left child of width 100 then gets (0, 50, 100, 250).
          c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
          // The height read back after SetBounds is used, so a size changed by constraints is what
          // gets taken from r.
          r.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
          r.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
          r.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
          r.Right -= c->Width();
          break;
        default:
          c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
          break;
      }
    }
  }
}

void TWinControl::SetTextBuf(const std::wstring& value) {
  text_ = value;
  // text_ is kept too, so the text survives a window that is not made yet or is recreated.
  if (handle_) SetWindowTextW(handle_, value.c_str());
}

std::wstring TWinControl::GetText() const {
  if (!handle_) return text_;
  const int length = GetWindowTextLengthW(handle_);
  // One more place for the terminator. The string is cut to the count really copied, and a
  // negative count gives an empty string.
  std::wstring s(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(handle_, s.data(), length + 1);
  s.resize(static_cast<size_t>(std::max(got, 0)));
  return s;
}

void TWinControl::DefaultHandler(TMessage& m) {
  // defWndProc_ is DefWindowProcW, or a native class's own procedure for a subclassed control.
  if (handle_) m.Result = CallWindowProcW(defWndProc_, handle_, m.Msg, m.WParam, m.LParam);
  else TControl::DefaultHandler(m);
}

void TWinControl::ReflectNotification(TMessage& m) {
  TWinControl* target = nullptr;
  // Reflection sends CN_BASE plus the original number to the child that sent it, for example
  // CN_BASE + WM_COMMAND.
  UINT reflected = CN_BASE + m.Msg;
  switch (m.Msg) {
    case WM_NOTIFY:
      target = FindControl(reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom);
      break;
    case WM_DRAWITEM:
      target = FindControl(reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam)->hwndItem);
      break;
    case WM_MEASUREITEM: {
      // WM_MEASUREITEM carries no window handle, so the child is found by its control ID among the
      // direct children; the last match wins.
      const UINT id = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)->CtlID;
      for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->handle_ && static_cast<UINT>(GetDlgCtrlID(w->handle_)) == id)
          target = w;
      break;
    }
    default:
      // For WM_COMMAND, WM_CTLCOLOR* and the scroll messages, lParam is the child window itself.
      target = FindControl(reinterpret_cast<HWND>(m.LParam));
      break;
  }
  // Without a target control, or when it is this one, the default procedure handles the message.
  if (target && target != this) m.Result = target->Perform(reflected, m.WParam, m.LParam);
  else DefaultHandler(m);
}

bool TWinControl::RouteMouseToChild(TMessage& m) {
  TControl* target = nullptr;
  // A captured windowless child of this parent gets every mouse message, even outside its bounds.
  if (captureControl && captureControl->Parent() == this) target = captureControl;
  else target = ControlAtPos(Point(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)), false);
  if (!target) return false;
  // Translated into the target's own coordinates: a click at (120, 40) on a child at Left 100, Top
  // 30 arrives as (20, 10).
  const int x = GET_X_LPARAM(m.LParam) - target->Left(), y = GET_Y_LPARAM(m.LParam) - target->Top();
  switch (m.Msg) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
      if (target->ControlStyle().Contains(csCaptureMouse)) {
        captureControl = target;
        // The window takes the capture, so a drag outside it still reaches the child.
        SetCapture(handle_);
      }
      break;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
      // The capture ends only when no button is left down.
      if (captureControl == target && !(m.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
        captureControl = nullptr;
        if (GetCapture() == handle_) ReleaseCapture();
      }
      break;
    default:
      break;
  }
  m.Result = target->Perform(m.Msg, m.WParam, MAKELPARAM(x, y));
  return true;
}

void TWinControl::TrackMouse(TMessage& m) {
  TControl* over = captureControl && captureControl->Parent() == this
                       ? captureControl
                       : ControlAtPos(Point(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)), false);
  // This window becomes the mouse control when no child lies under the mouse.
  SetMouseControl(over ? over : this);
  // TME_LEAVE is asked for once per entry; WM_MOUSELEAVE clears trackingLeave_ so the next move
  // asks again.
  if (!trackingLeave_ && handle_) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, handle_, 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
}

void TWinControl::HandleSetCursor(TMessage& m) {
  // Only the client area of this window is handled; borders and child windows go to the default
  // procedure.
  if (reinterpret_cast<HWND>(m.WParam) == handle_ && LOWORD(m.LParam) == HTCLIENT) {
    TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    if (cursor == crDefault) {
      POINT p;
      GetCursorPos(&p);
      ::ScreenToClient(handle_, &p);
      TControl* child = ControlAtPos(Point(p.x, p.y), false);
      // A screen-wide cursor other than crDefault overrides every control. Otherwise the cursor of
      // the windowless child under the mouse is used, or this control's own.
      cursor = child ? child->Cursor() : Cursor();
    }
    if (cursor != crDefault) {
      ::SetCursor(CursorHandle(cursor));
      m.Result = 1;
      return;
    }
  }
  DefaultHandler(m);
}

void TWinControl::EraseBackground(TMessage& m) {
  // Subclassed native controls erase themselves, and a message without a DC is left to the default
  // procedure.
  if (defWndProc_ != DefWindowProcW || !m.WParam) {
    DefaultHandler(m);
    return;
  }
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(reinterpret_cast<HDC>(m.WParam), &r, brush_->Handle());
  // A nonzero result tells the system the background is erased.
  m.Result = 1;
}

void TWinControl::PaintHandler(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  PAINTSTRUCT ps{};
  // A null wParam means a real WM_PAINT, so the DC comes from BeginPaint. A given DC is used for
  // printing.
  const bool own = dc == nullptr;
  if (own) dc = BeginPaint(handle_, &ps);
  try {
    const int saved = SaveDC(dc);
    // Opaque windowless children paint over their area: keep the window from
    // painting it first.
    for (TControl* c : controls_)
      if (!IsWindowed(c) && c->Visible() && c->ControlStyle().Contains(csOpaque))
        ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
    PaintWindow(dc);
    // The exclusions are undone before PaintControls, so opaque children can paint their own area.
    RestoreDC(dc, saved);
    PaintControls(dc, nullptr);
  } catch (...) {
    // EndPaint still runs when painting throws, so the update region does not stay pending.
    if (own) EndPaint(handle_, &ps);
    throw;
  }
  if (own) EndPaint(handle_, &ps);
}

void TWinControl::PaintWindow(HDC dc) {
  // While printing the message is WM_PRINTCLIENT with PRF_CLIENT; otherwise it is WM_PAINT with
  // the DC in wParam, for procedures that paint into a given DC.
  TMessage m{ControlState().Contains(csPrintClient) ? static_cast<UINT>(WM_PRINTCLIENT) : static_cast<UINT>(WM_PAINT),
             reinterpret_cast<WPARAM>(dc), ControlState().Contains(csPrintClient) ? PRF_CLIENT : 0, 0};
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  // first lets painting start at a given child; children listed before it are skipped.
  bool started = first == nullptr;
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (!started) {
      if (c != first) continue;
      started = true;
    }
    if (IsWindowed(c) || !c->Visible()) continue;
    const RECT bounds{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
    // Children outside the DC's clipping area are skipped.
    if (!RectVisible(dc, &bounds)) continue;
    const int saved = SaveDC(dc);
    // The child paints at its own origin, clipped to its size.
    OffsetViewportOrgEx(dc, c->Left(), c->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
  // The window is made first, because the native procedure can only print a window that exists.
  HandleNeeded();
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, x, y, nullptr);
  IntersectClipRect(dc, 0, 0, Width(), Height());
  // The background comes first, then the client area under csPrintClient, then each visible
  // windowed child through PaintChildTo.
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ControlState().Include(csPrintClient);
  TMessage m{WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT, 0};
  try {
    PaintHandler(m);
  } catch (...) {
    ControlState().Exclude(csPrintClient);
    RestoreDC(dc, saved);
    throw;
  }
  ControlState().Exclude(csPrintClient);
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) PaintChildTo(*w, dc);
  RestoreDC(dc, saved);
}

bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  TCustomForm* form = GetParentForm();
  // The form sees the key first when KeyPreview is set. A key it zeroes ends here, and a key it
  // changes goes on changed.
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyDown(key, shift)) return true;
  if (key != 0) KeyDown(key, shift);
  // Returns true when the key was consumed, that is set to 0.
  return key == 0;
}

bool TWinControl::DoKeyPress(wchar_t& key) {
  TCustomForm* form = GetParentForm();
  // Works the same way as DoKeyDown, for characters.
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyPress(key)) return true;
  if (key != 0) KeyPress(key);
  return key == 0;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(wchar_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::WndProc(TMessage& m) {
  const bool destroying = ComponentState().Contains(csDestroying);
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      // Enter and leave tracking stops while the control is being destroyed; routing to children
      // still goes on.
      if (!destroying) TrackMouse(m);
      if (RouteMouseToChild(m)) return;
      break;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      // Leaving this window clears the mouse control only when it is this control or one of its
      // windowless children; a windowed child tracks its own leave.
      if (mouseControl == this || (mouseControl && mouseControl->Parent() == this && !IsWindowed(mouseControl)))
        SetMouseControl(nullptr);
      DefaultHandler(m);
      return;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
      if (RouteMouseToChild(m)) return;
      break;
    case WM_CONTEXTMENU:
      // An lParam of -1 means the menu was asked for from the keyboard, with no point to route by.
      if (m.LParam != -1) {
        const TPoint p = ScreenToClient(Point(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)));
        if (TControl* child = ControlAtPos(p, false)) {
          m.Result = child->Perform(m.Msg, m.WParam, m.LParam);
          if (m.Result) return;
        }
      }
      break;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      // A nonzero lParam means a child control sent the message; with lParam 0, a menu or
      // accelerator command, or the window's own bar, goes to the default procedure.
      if (m.LParam) {
        ReflectNotification(m);
        return;
      }
      break;
    case WM_NOTIFY:
      ReflectNotification(m);
      return;
    case WM_DRAWITEM:
      // Owner-drawn menu items have no child control to reflect to.
      if (reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam)->CtlType != ODT_MENU) {
        ReflectNotification(m);
        return;
      }
      break;
    case WM_MEASUREITEM:
      if (reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)->CtlType != ODT_MENU) {
        ReflectNotification(m);
        return;
      }
      break;
    case CN_CTLCOLORBTN: case CN_CTLCOLORDLG: case CN_CTLCOLOREDIT: case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORMSGBOX: case CN_CTLCOLORSCROLLBAR: case CN_CTLCOLORSTATIC: {
      // The reflected colour message colours the DC from this control's Font and Color and returns
      // its brush for the background.
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font()->Color())));
      SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(Color())));
      m.Result = reinterpret_cast<LRESULT>(brush_->Handle());
      return;
    }
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
      const WPARAM key = m.WParam;
      // Only navigation keys are offered to the form; everything else reaches the control
      // untouched.
      if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_CANCEL ||
          (key >= VK_LEFT && key <= VK_DOWN)) {
        const LRESULT code = handle_ ? SendMessageW(handle_, WM_GETDLGCODE, 0, 0) : 0;
        // A multi-line edit asks for all keys; Tab it takes only when it
        // asks for Tab itself (a memo without WantTabs passes it on).
        bool wanted = key != VK_TAB && (code & DLGC_WANTALLKEYS);
        // For example, Down on an edit whose dialog code has DLGC_WANTARROWS is wanted, so the
        // form does not see it.
        if (key == VK_TAB) wanted = (code & DLGC_WANTTAB) != 0;
        if (key >= VK_LEFT && key <= VK_DOWN) wanted = wanted || (code & DLGC_WANTARROWS);
        TCustomForm* form = GetParentForm();
        // A nonzero result from CM_DIALOGKEY means the form used the key, and Result 1 stops the
        // control from getting it.
        if (!wanted && form && form->Perform(CM_DIALOGKEY, key, m.LParam)) {
          m.Result = 1;
          return;
        }
      }
      m.Result = 0;
      return;
    }
    case CN_CHAR:
    case CN_SYSCHAR: {
      // Characters the control does not take may be accelerators of the form.
      const LRESULT code = handle_ ? SendMessageW(handle_, WM_GETDLGCODE, 0, 0) : 0;
      TCustomForm* form = GetParentForm();
      m.Result = 0;
      // System characters, such as Alt combinations, always go to the form first; plain ones go
      // only when the control does not ask for characters.
      if ((m.Msg == CN_SYSCHAR || !(code & DLGC_WANTCHARS)) && form &&
          form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam))
        m.Result = 1;
      return;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(m.WParam);
      // A consumed key stops the message; a key changed by a handler goes on to the default
      // procedure changed.
      if (!destroying && DoKeyDown(key, KeyboardShiftState())) return;
      m.WParam = key;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(m.WParam);
      // Key-up has no form preview. A handler may zero the key, which stops the message, or change
      // it.
      if (!destroying) KeyUp(key, KeyboardShiftState());
      if (key == 0) return;
      m.WParam = key;
      break;
    }
    case WM_CHAR: {
      wchar_t key = static_cast<wchar_t>(m.WParam);
      if (!destroying && DoKeyPress(key)) return;
      m.WParam = key;
      break;
    }
    case WM_SETFOCUS:
      if (!destroying)
        if (TCustomForm* form = GetParentForm(); form && form != this) form->FocusControlChanged(this);
      break;
    case CM_ENTER:
      DoEnter();
      break;
    case CM_FOCUSCHANGED:
      // The notice goes to every child, both windowed and windowless.
      for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(m.Msg, m.WParam, m.LParam);
      break;
    case CM_EXIT:
      DoExit();
      break;
    case WM_SETCURSOR:
      HandleSetCursor(m);
      return;
    case WM_ERASEBKGND:
      EraseBackground(m);
      return;
    case WM_PAINT: {
      const bool hasGraphicChildren =
          std::any_of(controls_.begin(), controls_.end(), [](TControl* c) { return !IsWindowed(c); });
      // A native control with no windowless children paints itself through the default procedure.
      if (defWndProc_ != DefWindowProcW && !hasGraphicChildren) break;
      PaintHandler(m);
      return;
    }
    case WM_PRINTCLIENT:
      // csPrintClient makes PaintWindow send WM_PRINTCLIENT instead of WM_PAINT; it is cleared
      // again even when painting throws.
      ControlState().Include(csPrintClient);
      try {
        PaintHandler(m);
      } catch (...) {
        ControlState().Exclude(csPrintClient);
        throw;
      }
      ControlState().Exclude(csPrintClient);
      return;
    case WM_WINDOWPOSCHANGED:
      // The default procedure runs first. The bounds are then read back unless neither the size
      // nor the position changed.
      DefaultHandler(m);
      if (!(reinterpret_cast<WINDOWPOS*>(m.LParam)->flags & SWP_NOSIZE) ||
          !(reinterpret_cast<WINDOWPOS*>(m.LParam)->flags & SWP_NOMOVE))
        UpdateBounds();
      return;
    case CM_VISIBLECHANGED:
      UpdateShowing();
      break;
    case CM_ENABLEDCHANGED:
      // Keeps the window's enabled state in step with Enabled.
      if (handle_) EnableWindow(handle_, Enabled());
      break;
    case CM_COLORCHANGED: {
      // The brush, the repaint and the children's notice keep the colour of the window and its
      // children in step.
      brush_->SetColor(Color());
      Invalidate();
      TMessage notify{CM_PARENTCOLORCHANGED, 0, 0, 0};
      for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(notify.Msg);
      break;
    }
    case CM_FONTCHANGED: {
      if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), TRUE);
      for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(CM_PARENTFONTCHANGED);
      break;
    }
    case CM_RECREATEWND:
      // csRecreating is set while the old window goes. A new window comes only when the parent has
      // one or there is no parent.
      if (handle_ && !destroying) {
        ControlState().Include(csRecreating);
        DestroyHandle();
        ControlState().Exclude(csRecreating);
        if (!Parent() || Parent()->handle_) CreateHandle();
        UpdateShowing();
      }
      return;
    default:
      break;
  }
  TControl::WndProc(m);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  // Reports, in list order, only the children that root owns.
  for (TControl* c : controls_)
    if (c->Owner() == root) proc(c);
}

}  // namespace classlib
