/*
 * Implements the form: a scrolling windowed control that becomes a top-level or child window,
 * reads its stored description after construction and routes its own window messages. The
 * constructor registers it with Screen, AfterConstruction reads the resource and fires OnCreate,
 * CreateParams turns border style, border icons, form style and alpha into window styles, and
 * CreateWindowDone attaches the menu, icons and layering once the handle exists. WndProc offers
 * menu messages to DispatchMenu first, then handles showing, activation, focus, closing and dialog
 * keys, keeping activeControl_ in step with Screen. Close, CloseModal and ShowModal share modal_
 * and modalResult_: on a modal form Close only sets the result, and the modal loop turns that into
 * a CloseModal call.
 */
#include "classlib/controls/Forms.h"

#include "classlib/controls/CanvasPaintScope.h"

#include <algorithm>

#include "classlib/core/ComponentReader.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/ProgramIcons.h"
#include "classlib/controls/Screen.h"
#include "classlib/menus/Menus.h"

namespace classlib {

namespace {

// Picks the messages the menu layer owns: a WM_COMMAND with zero LParam (not sent by a control),
// owner-draw measure and draw requests whose CtlType is ODT_MENU, and every WM_INITMENUPOPUP and
// WM_MENUSELECT.
bool IsMenuMessage(const TMessage& m) {
  switch (m.Msg) {
    case WM_COMMAND: return m.LParam == 0;
    case WM_MEASUREITEM: return reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)->CtlType == ODT_MENU;
    case WM_DRAWITEM: return reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam)->CtlType == ODT_MENU;
    case WM_INITMENUPOPUP: case WM_MENUSELECT: return true;
    default: return false;
  }
}

// True when the running executable (GetModuleHandleW(nullptr)) holds a resource of type 10,
// RT_RCDATA, with this name.
bool HasFormResource(const std::wstring& name) {
  return FindResourceW(GetModuleHandleW(nullptr), name.c_str(), MAKEINTRESOURCEW(10)) != nullptr;
}

// Collects the focusable tab stops under parent in tab order.
void CollectTabStops(TWinControl* parent, std::vector<TWinControl*>& list) {
  // Only windowed children take part, and the cast drops graphic controls.
  std::vector<TWinControl*> children;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(parent->Controls(i))) children.push_back(w);
  // stable_sort keeps controls with equal TabOrder in their Controls order, so ties still give a
  // fixed sequence.
  std::stable_sort(children.begin(), children.end(),
                   [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (TWinControl* w : children) {
    // A hidden or disabled control is skipped together with its whole subtree. A visible, enabled
    // container without TabStop is not listed, but its own stops are, depth first, at the place it
    // would hold.
    if (!w->Visible() || !w->Enabled()) continue;
    if (w->TabStop()) list.push_back(w);
    CollectTabStops(w, list);
  }
}

}  // namespace

TRect TMonitor::BoundsRect() const {
  MONITORINFO info{sizeof(info), {}, {}, 0};
  // cbSize must be set before the call, as GetMonitorInfoW requires; rcMonitor is the whole
  // monitor in virtual-screen coordinates.
  GetMonitorInfoW(monitor_, &info);
  return FromRECT(info.rcMonitor);
}

TRect TMonitor::WorkareaRect() const {
  MONITORINFO info{sizeof(info), {}, {}, 0};
  GetMonitorInfoW(monitor_, &info);
  // rcWork is the monitor less the taskbar and docked application bars.
  return FromRECT(info.rcWork);
}

TCustomForm::TCustomForm(TComponent* owner, bool createNew)
    : TScrollingWinControl(owner), createNew_(createNew), icon_(std::make_unique<TIcon>()),
      canvas_(std::make_unique<TCanvas>()) {
  Application->Initialize();
  // The style set is assigned rather than added to, so any inherited flags are replaced.
  ControlStyle() = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // A form starts hidden and becomes visible through Show or ShowModal.
  SetVisible(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  // The default is 320 by 240 at the origin, before any description is read.
  StoreBounds(0, 0, 320, 240);
  // Paired with RemoveForm in the destructor, so Screen's list holds every form between
  // construction and destruction.
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  // OnDestroy runs only when AfterConstruction got as far as setting created_. An exception from
  // it goes to Application->HandleException instead of leaving the destructor.
  if (created_) {
    try {
      DoDestroy();
    } catch (...) {
      Application->HandleException(this);
    }
  }
  Screen->RemoveForm(this);
  Application->FormDestroyed(this);
  // The form's components (a skin provider among them) go while the window
  // still exists, so they can detach from it; then the window. A component
  // that swapped WindowProc leaves with it: the window's last messages (its
  // text read back, WM_DESTROY) go to the form's own procedure.
  SetWindowProc(nullptr);
  LeaveScreenWhole();
  DestroyComponents();
  if (HandleAllocated()) DestroyHandle();
}

// Runs after the most-derived constructor has finished, so ClassName gives the real form class and
// the description is read into members that are fully built. createNew_ skips the read. created_
// is set before DoCreate, so OnDestroy pairs with any OnCreate that started, even one that threw.
void TCustomForm::AfterConstruction() {
  TWinControl::AfterConstruction();
  if (!createNew_ && HasFormResource(ClassName())) ReadComponentResource(this, ClassName());
  created_ = true;
  DoCreate();
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  // A description can set ClientWidth or ClientHeight before the border style that decides the
  // frame. SetClientWidth records the value while loading, and it is applied again here against
  // the final frame; -1 means none was given.
  if (pendingClientWidth_ >= 0) SetClientWidth(pendingClientWidth_);
  if (pendingClientHeight_ >= 0) SetClientHeight(pendingClientHeight_);
  // Reset so that a later Loaded does not replay old values.
  pendingClientWidth_ = pendingClientHeight_ = -1;
  Realign();
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

// Fires only OnPaint; descendants override this to draw. PaintWindow calls it with canvas_ set up
// for the paint DC.
void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintWindow(HDC dc) {
  // Paint runs while scope ties canvas_ to dc.
  TCanvasPaintScope scope(*canvas_, dc);
  Paint();
}

// Border style and border icons are built into the window styles by CreateParams, so a change
// recreates the window. An equal value skips that recreation.
void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (borderIcons_ == value) return;
  borderIcons_ = value;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (formStyle_ == value) return;
  formStyle_ = value;
  // Only the topmost state is applied to a live window, through SetWindowPos with no move, size or
  // activation. A change to or from an MDI style takes effect only when the window is next created
  // and CreateParams reads formStyle_.
  if (HandleAllocated() && (value == fsStayOnTop || value == fsNormal))
    SetWindowPos(Handle(), value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TCustomForm::WindowState() const {
  // While the window exists and shows, the system's state is used, because the user may have
  // minimized or maximized it. Otherwise the stored value is returned, and ShowCommand uses it at
  // the first show.
  if (HandleAllocated() && Showing()) {
    // Handle() is non-const, hence the cast.
    HWND h = const_cast<TCustomForm*>(this)->Handle();
    if (IsIconic(h)) return wsMinimized;
    if (IsZoomed(h)) return wsMaximized;
    return wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState value) {
  // The state is always stored but applied at once only to a showing window; wsNormal maps to
  // SW_RESTORE.
  windowState_ = value;
  if (HandleAllocated() && Showing())
    ShowWindow(Handle(), value == wsMinimized ? SW_MINIMIZE : value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

// Used for the window's first show. It translates the stored state only and does not read the live
// window.
int TCustomForm::ShowCommand() const {
  switch (windowState_) {
    case wsMinimized: return SW_SHOWMINIMIZED;
    case wsMaximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
  }
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu_ == menu) return;
  // The old menu is detached from this window and from free notification, so its later destruction
  // no longer reaches Notification.
  if (menu_) {
    menu_->SetWindowHandle(nullptr);
    menu_->RemoveFreeNotification(this);
  }
  menu_ = menu;
  // With FreeNotification, Notification clears menu_ if the menu is freed first.
  if (menu) menu->FreeNotification(this);
  AttachMenu();
  // Handlers get to see CM_MENUCHANGED, and WndProc's own case for it runs AttachMenu again.
  Perform(CM_MENUCHANGED);
}

void TCustomForm::AttachMenu() {
  // Without a handle this does nothing; CreateWindowDone calls it again once the window exists.
  if (!HandleAllocated()) return;
  HWND h = Handle();
  if (menu_) menu_->SetWindowHandle(h);
  // A real MDI child (made with WS_EX_MDICHILD) gets no bar of its own. Its menu is merged into
  // the main form's bar only while it is the active child.
  if (formStyle_ == fsMDIChild && (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
    TCustomForm* main = Application->MainForm();
    if (main && main != this && main->ActiveMDIChild() == this) MergeMenu(true);
    return;
  }
  ::SetMenu(h, menu_ ? menu_->Handle() : nullptr);
  DrawMenuBar(h);
}

bool TCustomForm::DispatchMenu(TMessage& m) {
  LRESULT result = 0;
  // Result is written only when the menu layer answered, so a message it declines keeps its Result
  // for the normal path.
  if (!DispatchMenuMessage(m.Msg, m.WParam, m.LParam, result)) return false;
  m.Result = result;
  return true;
}

void TCustomForm::SetAlphaBlend(bool value) {
  if (alphaBlend_ == value) return;
  alphaBlend_ = value;
  ApplyAlphaBlend();
}

void TCustomForm::SetAlphaBlendValue(uint8_t value) {
  if (alphaBlendValue_ == value) return;
  alphaBlendValue_ = value;
  ApplyAlphaBlend();
}

// With no handle, CreateParams adds WS_EX_LAYERED and CreateWindowDone calls this later to set the
// alpha. An alpha of 255 is opaque and 0 is invisible.
void TCustomForm::ApplyAlphaBlend() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  const LONG ex = GetWindowLongW(h, GWL_EXSTYLE);
  if (alphaBlend_) {
    SetWindowLongW(h, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    // SetLayeredWindowAttributes needs WS_EX_LAYERED already set, hence the order.
    SetLayeredWindowAttributes(h, 0, alphaBlendValue_, LWA_ALPHA);
  } else if (ex & WS_EX_LAYERED) {
    SetWindowLongW(h, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
  }
}

void TCustomForm::RefocusActiveControl() {
  // Acts only for the active window, and only when nothing or the form itself holds the focus. A
  // control that already has the focus is left alone.
  if (!HandleAllocated() || GetActiveWindow() != Handle()) return;
  const HWND focus = GetFocus();
  if (focus && focus != Handle()) return;
  if (activeControl_ && activeControl_->HandleAllocated() && activeControl_->CanFocus())
    ::SetFocus(activeControl_->Handle());
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  // A control outside this form throws EComponentError; null clears the choice.
  if (control && !ContainsControl(control)) throw EComponentError(L"Invalid active control");
  activeControl_ = control;
  // The choice is always stored, but the focus moves only while the window shows. Otherwise
  // WM_ACTIVATE hands over the focus later.
  if (control && HandleAllocated() && Showing() && control->CanFocus()) ::SetFocus(control->Handle());
}

void TCustomForm::FocusControlChanged(TWinControl* control) {
  // Returns early only when both the form and Screen already name this control, so a repeated call
  // does nothing.
  if (activeControl_ == control && Screen->ActiveControl() == control) return;
  TWinControl* old = activeControl_;
  activeControl_ = control;
  // Screen is updated before any notice goes out, so handlers already read the new control. The
  // old control gets CM_CANCELMODE (with the new one in LParam) and then CM_EXIT, the new one gets
  // CM_ENTER, and the form gets CM_FOCUSCHANGED last.
  Screen->SetActiveControl(control);
  if (old && old != control) {
    old->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(control));
    old->Perform(CM_EXIT);
  }
  if (control && old != control) control->Perform(CM_ENTER);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
}

TMonitor* TCustomForm::Monitor() {
  // Uses the monitor nearest the window, or nearest the form's top-left corner before a handle
  // exists.
  HMONITOR m = HandleAllocated() ? MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST)
                                 : MonitorFromPoint(POINT{Left(), Top()}, MONITOR_DEFAULTTONEAREST);
  // Each call replaces monitor_, which deletes the TMonitor returned by the previous call.
  monitor_ = std::make_unique<TMonitor>(m);
  return monitor_.get();
}

TSize TCustomForm::FrameSize() const {
  // Measures the frame by running CreateParams for the current styles and letting
  // AdjustWindowRectEx grow an empty rect; a non-null menu_ adds a menu bar row.
  TCreateParams p;
  const_cast<TCustomForm*>(this)->CreateParams(p);
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, p.Style, menu_ != nullptr, p.ExStyle);
  return TSize{r.right - r.left, r.bottom - r.top};
}

TRect TCustomForm::ClientRect() const {
  // Without a window, the client area is the bounds less FrameSize. It is clamped at 0, so a form
  // smaller than its frame gives an empty rect instead of negative sizes.
  if (HandleAllocated()) return TWinControl::ClientRect();
  const TSize frame = FrameSize();
  return Rect(0, 0, std::max(0, Width() - frame.cx), std::max(0, Height() - frame.cy));
}

void TCustomForm::SetClientWidth(int value) {
  if (ComponentState().Contains(csLoading)) pendingClientWidth_ = value;
  // The new width is the value plus the current frame width (Width - ClientWidth). For example,
  // Width 320 with ClientWidth 304 and a value of 400 gives Width 416.
  SetWidth(value + Width() - ClientWidth());
}

void TCustomForm::SetClientHeight(int value) {
  if (ComponentState().Contains(csLoading)) pendingClientHeight_ = value;
  // Works like SetClientWidth, vertically, and also records the value while loading.
  SetHeight(value + Height() - ClientHeight());
}

void TCustomForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // A form given a parent control or window lives inside it as a child
  // window (a docked or embedded form); any other is a top-level window
  // owned by the application's.
  const bool child = Parent() || ParentWindow();
  // WS_VISIBLE is removed so the window is made hidden and shown later through Visible; a form is
  // never a tab stop itself.
  p.Style &= ~(WS_VISIBLE | WS_TABSTOP);
  if (child) {
    p.Style |= WS_CHILD | WS_CLIPSIBLINGS;
  } else {
    p.Style &= ~(WS_CHILD | WS_CLIPSIBLINGS);
    // Top-level forms are owned by the application window. It is their owner, not their parent,
    // because WS_CHILD is off.
    p.WndParent = Application->Handle();
  }
  p.Style |= WS_CLIPCHILDREN;
  // The class style is replaced by CS_DBLCLKS alone.
  p.WindowClass.style = CS_DBLCLKS;
  p.WindowClass.hIcon = ProgramClassIcon();
  // WS_POPUP is used only for a top-level form, because a child window cannot also be a popup.
  const DWORD popup = child ? 0 : WS_POPUP;
  switch (borderStyle_) {
    // bsNone is a popup with no caption, so the window has no border or title bar.
    case bsNone: p.Style |= popup; break;
    case bsSingle: p.Style |= WS_CAPTION; break;
    case bsSizeable: p.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      p.Style |= popup | WS_CAPTION;
      p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case bsToolWindow:
      p.Style |= WS_CAPTION;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      p.Style |= WS_CAPTION | WS_THICKFRAME;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  // The system menu and its buttons need a caption, so bsNone gets none of them. Minimize and
  // maximize boxes go only to bsSingle and bsSizeable; dialog and tool windows get only the close
  // button.
  if (borderStyle_ != bsNone && borderIcons_.Contains(biSystemMenu)) {
    p.Style |= WS_SYSMENU;
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
      if (borderIcons_.Contains(biMinimize)) p.Style |= WS_MINIMIZEBOX;
      if (borderIcons_.Contains(biMaximize)) p.Style |= WS_MAXIMIZEBOX;
    }
    // The system shows the help button only when there are no minimize or maximize boxes, so it is
    // added only then.
    if (borderIcons_.Contains(biHelp) && !(p.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
      p.ExStyle |= WS_EX_CONTEXTHELP;
  }
  if (formStyle_ == fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
  if (alphaBlend_) p.ExStyle |= WS_EX_LAYERED;
  if (formStyle_ == fsMDIChild) {
    // Made by the main form's MDI client (WM_MDICREATE, see CreateWindowHandle).
    TCustomForm* main = Application->MainForm();
    // Falls back to an ordinary window when there is no main form, the main form is this form, or
    // the main form has no MDI client yet.
    if (main && main != this && main->ClientHandle()) {
      p.ExStyle |= WS_EX_MDICHILD;
      p.WndParent = main->ClientHandle();
      // The client shows a new child as it is made: in its state from the start.
      if (windowState_ == wsMaximized) p.Style |= WS_MAXIMIZE;
      else if (windowState_ == wsMinimized) p.Style |= WS_MINIMIZE;
      return;
    }
  }
  // A taskbar button is given only to a top-level main form, or to any top-level form made while
  // no main form exists. An MDI child made by the client has returned before this line.
  if (!child && (Application->MainForm() == this || !Application->MainForm())) p.ExStyle |= WS_EX_APPWINDOW;
}

void TCustomForm::CreateWnd() {
  // A hidden form that is centred as it shows is made where it will show:
  // moving it there as it shows costs a move of its window (about 0.6 ms
  // under Wine before the main window shows).
  if (!Visible() && !Parent() && formStyle_ != fsMDIChild &&
      (position_ == poScreenCenter || position_ == poDesktopCenter))
    CenterOnWorkArea();
  TScrollingWinControl::CreateWnd();
}

void TCustomForm::CreateWindowDone() {
  HWND h = Handle();
  // The MDI client is made once the frame's handle exists. CreateMDIClient keeps a live client it
  // already has.
  if (formStyle_ == fsMDIForm) CreateMDIClient();
  if (menu_) AttachMenu();
  // The taskbar, Alt+Tab and other programs ask the window for its icons.
  SetWindowIcons(h, icon_.get());
  // Applies any alpha that was set before the window existed.
  ApplyAlphaBlend();
}

void TCustomForm::DestroyWindowHandle(HWND window) {
  // An MDI child is destroyed by its client, which then activates the next
  // child and takes a maximized child's entries off the frame's bar.
  const HWND client = GetParent(window);
  if (formStyle_ == fsMDIChild && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_MDICHILD) && client) {
    SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    // When the client has already destroyed the window, the base destruction is skipped.
    if (!IsWindow(window)) return;
  }
  TScrollingWinControl::DestroyWindowHandle(window);
}

void TCustomForm::CenterOnWorkArea() {
  // poDesktopCenter centres on the full screen size from (0,0); every other position centres on
  // the work area. For example, a work area of 0,0,1920,1040 and a 320 by 240 form give left
  // (1920-320)/2 = 800 and top (1040-240)/2 = 400. A form larger than the area gets a negative
  // offset.
  const TRect area = position_ == poDesktopCenter ? Rect(0, 0, Screen->Width(), Screen->Height())
                                                  : Screen->WorkAreaRect();
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::Show() {
  SetVisible(true);
  // An existing window is raised to the top of the z-order without being moved or resized.
  if (HandleAllocated()) SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool TCustomForm::CloseQuery() {
  // Defaults to true, and OnCloseQuery can veto by clearing the flag.
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // On a modal form, Close only sets mrCancel. The ShowModal loop sees it and calls CloseModal,
  // which asks CloseQuery and fires OnClose.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // An MDI child cannot hide: its client would keep it as the active one.
  // It goes to an icon unless it has no minimize button.
  TCloseAction action = caHide;
  if (formStyle_ == fsMDIChild) action = borderIcons_.Contains(biMinimize) ? caMinimize : caNone;
  DoClose(action);
  // caNone from OnClose cancels the close.
  if (action == caNone) return;
  // Closing the main form ends the application whatever action OnClose chose, except caNone.
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    // caFree, and any value not listed, frees the form through a posted CM_RELEASE.
    default: Release(); break;
  }
}

void TCustomForm::CloseModal() {
  // Called by the modal loop once modalResult_ is set. A veto from CloseQuery, or caNone from
  // OnClose, resets the result to mrNone so the loop keeps running. Any other action ends the
  // loop, and caFree also posts CM_RELEASE.
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone) modalResult_ = mrNone;
  else if (action == caFree) Release();
}

// Posting instead of deleting lets the current handlers return first; WndProc's CM_RELEASE case
// then deletes the form.
void TCustomForm::Release() { PostMessageW(Handle(), CM_RELEASE, 0, 0); }

TModalResult TCustomForm::ShowModal() {
  // Throws if the form is already visible, disabled or modal. Any mouse capture is cancelled and
  // released before the form takes over.
  if (Visible() || !Enabled() || modal_) throw EComponentError(L"Cannot make a visible window modal");
  if (GetCapture()) SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  // The form's own handle is taken before the enumeration so its window can be left enabled.
  HWND self = Handle();
  struct Disabled {
    HWND self;
    std::vector<HWND> windows;
  } disabled{self, {}};
  // Every other visible, enabled top-level window of this thread is disabled and remembered. Only
  // those are re-enabled later, so windows that were already disabled stay disabled.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM data) -> BOOL {
        auto* d = reinterpret_cast<Disabled*>(data);
        if (w != d->self && IsWindowVisible(w) && IsWindowEnabled(w)) {
          d->windows.push_back(w);
          EnableWindow(w, FALSE);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  HWND activeBefore = GetActiveWindow();
  modal_ = true;
  modalResult_ = mrNone;
  // Runs on normal exit and on an exception alike. The other windows are re-enabled before the
  // form hides, so the system has an enabled window to activate; the previously active window is
  // then reactivated.
  auto restore = [&] {
    for (HWND w : disabled.windows)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    modal_ = false;
    if (HandleAllocated()) Hide();
    if (activeBefore && IsWindow(activeBefore)) SetActiveWindow(activeBefore);
  };
  try {
    Show();
    // HandleMessage handles one message per turn. Terminate ends the loop with mrCancel unless a
    // result was already set. A set result goes through CloseModal, and if that resets it to
    // mrNone the loop continues.
    for (;;) {
      Application->HandleMessage();
      if (Application->Terminated()) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        break;
      }
      if (modalResult_ != mrNone) {
        CloseModal();
        if (modalResult_ != mrNone) break;
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return modalResult_;
}

bool TCustomForm::BroadcastDialogKey(TWinControl* parent, TMessage& m) {
  // Offers the message to each visible, enabled control in Controls order, descending depth first
  // into windowed ones. The first non-zero Result stops the walk and returns true; on false,
  // m.Result holds the last zero.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (!c->Visible() || !c->Enabled()) continue;
    m.Result = c->Perform(m.Msg, m.WParam, m.LParam);
    if (m.Result) return true;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && BroadcastDialogKey(w, m)) return true;
  }
  return false;
}

void TCustomForm::SelectNext(TWinControl* current, bool forward) {
  std::vector<TWinControl*> stops;
  CollectTabStops(this, stops);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), current);
  size_t index;
  // A current that is not a stop, such as null, gives the first stop going forward or the last
  // going backward.
  if (it == stops.end()) index = forward ? 0 : stops.size() - 1;
  else {
    const size_t at = static_cast<size_t>(it - stops.begin());
    // Otherwise the index wraps. With 4 stops, forward from 3 gives (3+1)%4 = 0 and backward from
    // 0 gives (0+4-1)%4 = 3; adding size before subtracting keeps the unsigned index from
    // underflowing.
    index = forward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
  }
  stops[index]->SetFocus();
}

void TCustomForm::WndProc(TMessage& m) {
  // Menu messages come first, and only those DispatchMenu declines fall through to the switch and
  // the base handler.
  if (IsMenuMessage(m) && DispatchMenu(m)) return;
  switch (m.Msg) {
    case CM_MENUCHANGED:
      // The menu layer rebuilds its handles when items change.
      AttachMenu();
      break;
    case CM_VISIBLECHANGED:
      // A non-zero WParam means the form is becoming visible. It is centred before its window
      // appears (poMainFormCenter acts as screen centre while there is no main form), OnShow
      // fires, and then the base class shows it.
      if (m.WParam) {
        if (position_ == poScreenCenter || position_ == poDesktopCenter ||
            (position_ == poMainFormCenter && !Application->MainForm()))
          CenterOnWorkArea();
        DoShow();
        // The window shows and hears that it shows in here.
        const bool outer = !formState_.Contains(fsShowing);
        formState_.Include(fsShowing);
        try {
          TScrollingWinControl::WndProc(m);
        } catch (...) {
          if (outer) formState_.Exclude(fsShowing);
          throw;
        }
        if (outer) formState_.Exclude(fsShowing);
      } else {
        // When hiding, OnHide fires after the base class has hidden the window.
        TScrollingWinControl::WndProc(m);
        DoHide();
      }
      return;
    case WM_CLOSE:
      // WM_CLOSE never reaches the default handler, which would destroy the window; Close decides
      // what happens.
      Close();
      return;
    case WM_MDIACTIVATE:
      // To the child losing activation and to the one gaining it.
      if (formStyle_ == fsMDIChild && HandleAllocated())
        MergeMenu(reinterpret_cast<HWND>(m.LParam) == Handle());
      break;
    case WM_DESTROY:
      // A child being destroyed takes its menu off the frame's bar.
      if (formStyle_ == fsMDIChild) MergeMenu(false);
      break;
    case CM_RELEASE:
      // The form must not be touched after the delete, hence the immediate return.
      delete this;
      return;
    case WM_ACTIVATE: {
      // A non-zero HIWORD(WParam) means the window is minimized, so the focus is chosen and moved
      // only for an activation that is not minimized.
      const bool activating = LOWORD(m.WParam) != WA_INACTIVE;
      active_ = activating;
      if (activating) {
        Screen->SetActiveForm(this);
        if (OnActivate) OnActivate(this);
        // A form activated with no control of its own chosen yet (its
        // first showing) gives the keyboard to its first stop in tab order.
        if (!activeControl_ && !HIWORD(m.WParam)) {
          std::vector<TWinControl*> stops;
          CollectTabStops(this, stops);
          for (TWinControl* stop : stops)
            if (stop->CanFocus()) {
              activeControl_ = stop;
              break;
            }
        }
        if (activeControl_ && activeControl_->HandleAllocated() && activeControl_->CanFocus() &&
            !HIWORD(m.WParam)) {
          ::SetFocus(activeControl_->Handle());
          // Returning without the default handler keeps it from giving the focus to the form's own
          // window.
          m.Result = 0;
          return;
        }
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
      break;
    }
    case WM_SETFOCUS:
      // The keyboard given to the form's own window (the end of a restore)
      // goes on to the control chosen in it.
      TScrollingWinControl::WndProc(m);
      // A minimized form keeps the focus on itself.
      if (!IsIconic(Handle())) RefocusActiveControl();
      return;
    case WM_ACTIVATEAPP:
      // Tells the application window whether the whole program gains (non-zero WParam) or loses
      // activation.
      SendMessageW(Application->Handle(), m.WParam ? CM_ACTIVATE : CM_DEACTIVATE, 0, 0);
      break;
    case WM_GETMINMAXINFO: {
      // The default handler fills in the system's limits first. Each positive constraint then
      // overrides its value, and 0 leaves the system's value.
      DefaultHandler(m);
      auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
      if (Constraints()->MinWidth() > 0) info->ptMinTrackSize.x = Constraints()->MinWidth();
      if (Constraints()->MinHeight() > 0) info->ptMinTrackSize.y = Constraints()->MinHeight();
      if (Constraints()->MaxWidth() > 0) info->ptMaxTrackSize.x = Constraints()->MaxWidth();
      if (Constraints()->MaxHeight() > 0) info->ptMaxTrackSize.y = Constraints()->MaxHeight();
      return;
    }
    case CM_DIALOGCHAR:
      // A mnemonic character goes to the first control that claims it; an unclaimed one gives 0.
      if (BroadcastDialogKey(this, m)) return;
      m.Result = 0;
      return;
    case WM_CANCELMODE:
      // Passed on to the active control and then to the base handler.
      if (activeControl_) activeControl_->Perform(CM_CANCELMODE);
      break;
    case CM_DIALOGKEY:
      // Tab without Ctrl or Alt moves the focus, backwards with Shift, and Result 1 marks the key
      // as used. Any other key is offered to the controls.
      if (m.WParam == VK_TAB && !(KeyboardShiftState().Contains(ssCtrl) || KeyboardShiftState().Contains(ssAlt))) {
        SelectNext(activeControl_, !KeyboardShiftState().Contains(ssShift));
        m.Result = 1;
        return;
      }
      if (BroadcastDialogKey(this, m)) return;
      m.Result = 0;
      return;
    default:
      break;
  }
  TScrollingWinControl::WndProc(m);
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  // After the base has listed the child controls, owned components whose HasParent is false are
  // passed to proc as well.
  TWinControl::GetChildren(proc, root);
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (!c->HasParent()) proc(c);
  }
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // Acts on opRemove only, clearing each pointer the form keeps to the component being removed.
  // The menu and the window menu are registered for this through FreeNotification.
  if (operation != opRemove) return;
  if (component == activeControl_) activeControl_ = nullptr;
  if (menu_ && component == menu_) menu_ = nullptr;
  if (windowMenu_ && component == windowMenu_) windowMenu_ = nullptr;
}

}  // namespace classlib
