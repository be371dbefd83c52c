/*
 * Skins windows the application did not build with a skin provider, driven from a CBT hook.
 * DialogHookProc sees window creation, activation and destruction and calls AttachProvider, which
 * either binds a class-library form through AttachForm or makes a TacProvider for a top-level
 * system dialog. A dialog's binder gets a TacDialogWnd adapter from CreateDialogAdapter;
 * AdaptDialogChildren then walks the child tree, and CreateChildAdapter picks an adapter for each
 * child from DialogChildKindOf. All binders sit in the process-wide acProviders list, where
 * removed ones become null entries. FreeDestroyedProviders deletes a dialog's binder once its
 * adapter is flagged destroyed and the window is gone, and FreeAllProviders empties the list.
 */
#include "skin/adapters/DialogProviders.h"

#include <algorithm>
#include <cwctype>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Screen.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/ButtonWnd.h"
#include "skin/adapters/ComboBoxWnd.h"
#include "skin/adapters/DialogChildKinds.h"
#include "skin/adapters/DialogSystemMenu.h"
#include "skin/adapters/DialogWnd.h"
#include "skin/adapters/EditWnd.h"
#include "skin/adapters/FlatScrollBars.h"
#include "skin/adapters/ListViewWnd.h"
#include "skin/adapters/MnuWnd.h"
#include "skin/adapters/SmallWnd.h"
#include "skin/adapters/SpinWnd.h"
#include "skin/adapters/StaticWnd.h"
#include "skin/adapters/TabWnd.h"
#include "skin/adapters/ToolBarWnd.h"
#include "skin/adapters/TrackWnd.h"
#include "skin/common/Composition.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "skin/core/SystemEntries.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/GlowWindows_Gdi.h"

namespace skin::adapters {
namespace {

// Set only around MakeChildAdapter in CreateChildAdapter and read through acCreatingDialogChild,
// so code run while the adapter is being built can tell it serves a dialog child.
bool creatingDialogChild = false;

// True once the application object has begun its own destruction; the hook and AttachProvider then
// take no window.
bool ApplicationDestroying() {
  return classlib::Application->ComponentState().Contains(classlib::csDestroying);
}

// Asks the window itself through the skin command; any reply other than 1 counts as unskinned.
bool AnswersSkinned(HWND wnd) { return SendSkinCommandToWnd(wnd, scIsSkinned, 0) == 1; }

// Depth-first search of the whole descendant tree for a toolbar window, comparing the class name
// after PlainClassName; it lets a dialog holding a toolbar past the visible-dialog limit.
bool HasToolBarBelow(HWND parent) {
  for (HWND child = GetTopWindow(parent); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (PlainClassName(GetWndClassName(child)) == L"toolbarwindow32" || HasToolBarBelow(child)) return true;
  }
  return false;
}

// Counts binders whose dialog adapter's window is visible, skipping null entries and binders
// without a dialog adapter; compared with acMaxVisibleDialogs before a new raw dialog is taken.
int VisibleDialogs() {
  int n = 0;
  for (TacProvider* p : acProviders())
    if (p && p->DialogWnd && IsWindowVisible(p->DialogWnd->CtrlHandle)) ++n;
  return n;
}

// Collects the non-null MDI children into a vector; the vector is empty when the form has none.
std::vector<classlib::TCustomForm*> MDIChildrenOf(const classlib::TCustomForm* form) {
  std::vector<classlib::TCustomForm*> children;
  for (int i = 0; i < form->MDIChildCount(); ++i)
    if (classlib::TCustomForm* child = form->MDIChildren(i)) children.push_back(child);
  return children;
}

// The form whose window it is, or the MDI child of an MDI main form.
classlib::TCustomForm* FormOf(HWND wnd) {
  classlib::TScreen* screen = classlib::Screen;
  // Walks the forms from the last index down, passing over null forms, destroying forms and forms
  // without a window.
  for (int i = screen->CustomFormCount() - 1; i >= 0; --i) {
    classlib::TCustomForm* form = screen->CustomForms(i);
    if (!form || form->ComponentState().Contains(classlib::csDestroying)) continue;
    // Never Handle(): it would create the window of a form not yet shown.
    if (!form->HandleAllocated()) continue;
    if (form->Handle() == wnd) return form;
    // Only an MDI main form's children are checked, and only one level deep.
    if (form->FormStyle() != classlib::fsMDIForm) continue;
    for (classlib::TCustomForm* child : MDIChildrenOf(form))
      if (child->HandleAllocated() && child->Handle() == wnd) return child;
  }
  return nullptr;
}

// The form is the binder's component owner, and the binder is also recorded in acProviders before
// the skin provider is attached.
void BindForm(classlib::TCustomForm* form) {
  auto* binder = classlib::New<TacProvider>(form);
  acProviders().push_back(binder);
  binder->AttachSkinProvider(form);
}

// Returns true when the form is taken, or when its loading will make its provider; false when the
// tag, the skip list or the manager's rules exclude it. TMessageForm is judged by the
// standard-dialogs rule, any other class by the standard-forms rule.
bool AttachForm(classlib::TCustomForm* form, const std::wstring& className, TsSkinManager* manager) {
  if ((form->Tag() & -98) == -98) return false;  // the library's own auxiliary forms
  // An MDI child is bound here even while it is loading.
  if (form->ComponentState().Contains(classlib::csLoading) && form->FormStyle() != classlib::fsMDIChild)
    return true;  // its own loading makes its provider
  const auto& skip = acSkipClasses();
  if (std::find(skip.begin(), skip.end(), className) != skip.end()) return false;
  const TacSkinningRule rule = className == L"TMessageForm" ? srStdDialogs : srStdForms;
  if (!manager->SkinningRules().Contains(rule)) return false;
  BindForm(form);
  // The children of an MDI main form are skinned with it.
  if (form->FormStyle() == classlib::fsMDIForm)
    for (classlib::TCustomForm* child : MDIChildrenOf(form))
      if (child->HandleAllocated() && !AnswersSkinned(child->Handle())) BindForm(child);
  return true;
}

// Shorthand for MakeAdapter with no skin data passed in.
template <class T>
TacMainWnd* Make(HWND wnd, bool repaint, const wchar_t* section, TsSkinManager* manager) {
  return MakeAdapter<T>(wnd, repaint, section, manager, nullptr);
}

// A panel of the class library inside a system dialog: its adapter's skin
// data knows the panel, so the adapter paints it as a container.
TacMainWnd* MakePanelAdapter(HWND wnd, bool repaint, const wchar_t* section, TsSkinManager* manager) {
  // The skin data is made here so it is bound to the class-library control found for the window.
  // If MakeAdapter returns null, the unique_ptr frees it; on success OwnSkinData is set before
  // release(), so the adapter holds it from then on.
  auto data = std::make_unique<TsCommonData>(classlib::FindControl(wnd), true);
  data->SetSkinManager(manager);
  TacMainWnd* adapter = MakeAdapter<TacPanelWnd>(wnd, repaint, section, manager, data.get());
  if (!adapter) return nullptr;
  adapter->OwnSkinData = true;
  data.release();
  return adapter;
}

// Maps a child kind to its adapter class. Panel and SilentPanel share MakePanelAdapter and differ
// only in what CreateChildAdapter does afterwards; None yields null.
TacMainWnd* MakeChildAdapter(const TDialogChildKind& kind, HWND wnd, bool repaint, TsSkinManager* manager) {
  using A = TDialogChildAdapter;
  const wchar_t* s = kind.Section;
  switch (kind.Adapter) {
    case A::Icon: return Make<TacIconWnd>(wnd, repaint, s, manager);
    case A::Edge: return Make<TacEdgeWnd>(wnd, repaint, s, manager);
    case A::Static: return Make<TacStaticWnd>(wnd, repaint, s, manager);
    case A::TransPanel: return Make<TacTransPanelWnd>(wnd, repaint, s, manager);
    case A::Panel:
    case A::SilentPanel: return MakePanelAdapter(wnd, repaint, s, manager);
    case A::Edit:
    case A::ListBox:
    // Edit, list box and combo list all share the edit adapter.
    case A::ComboList: return Make<TacEditWnd>(wnd, repaint, s, manager);
    case A::GroupBox: return Make<TacGroupBoxWnd>(wnd, repaint, s, manager);
    case A::CheckBox: return Make<TacCheckBoxWnd>(wnd, repaint, s, manager);
    case A::Button: return Make<TacBtnWnd>(wnd, repaint, s, manager);
    case A::ComboBox: return Make<TacComboBoxWnd>(wnd, repaint, s, manager);
    case A::Sizer: return Make<TacSizerWnd>(wnd, repaint, s, manager);
    case A::TabControl: return Make<TacTabControlWnd>(wnd, repaint, s, manager);
    case A::ListView: return Make<TacListViewWnd>(wnd, repaint, s, manager);
    case A::Spin: {
      // An up-down docked to its buddy overlaps the buddy's frame by two
      // pixels: the buttons start after it, so the frame stays the buddy's.
      auto* spin = MakeAdapter<TacSpinWnd>(wnd, repaint, s, manager, nullptr);
      spin->ButtonsLeft = 2;
      return spin;
    }
    case A::Track: return Make<TacTrackWnd>(wnd, repaint, s, manager);
    case A::Link: return Make<TacLinkWnd>(wnd, repaint, s, manager);
    case A::ToolBar: return Make<TacToolBarWnd>(wnd, repaint, s, manager);
    case A::TreeView: return Make<TacTreeViewWnd>(wnd, repaint, s, manager);
    case A::None: break;
  }
  return nullptr;
}

// A class-library panel takes the skin's colours; its labels are drawn
// over the skinned face and its windowed children get adapters too.
void DressPanel(TacProvider* provider, TacMainWnd* adapter, TsSkinManager* manager) {
  // The owner control is the one MakePanelAdapter bound. When it is not a windowed control, or
  // there is no manager, the panel is left as is.
  auto* panel = dynamic_cast<classlib::TWinControl*>(adapter->SkinData->OwnerControl());
  if (!panel || !manager) return;
  // Labels take the skin's font colour and become transparent so the panel face shows through.
  // Windowed children that already have a handle go through CreateChildAdapter, which passes over
  // those already skinned; other controls are left untouched.
  for (int i = 0; i < panel->ControlCount(); ++i) {
    classlib::TControl* control = panel->Controls(i);
    if (auto* label = dynamic_cast<classlib::TCustomLabel*>(control)) {
      label->Font()->SetColor(manager->GetGlobalFontColor());
      label->SetTransparent(true);
    } else if (auto* windowed = dynamic_cast<classlib::TWinControl*>(control); windowed && windowed->HandleAllocated()) {
      CreateChildAdapter(provider, windowed->Handle());
    }
  }
  // The panel's own colour is set after its children have been handled.
  panel->SetColor(manager->GetGlobalColor());
}

// A panel that paints itself quietly shows no caption of its own.
void QuietPanel(TacMainWnd* adapter) {
  // Clears the owner control's text and marks the background changed, so the next paint rebuilds
  // it.
  if (classlib::TControl* panel = adapter->SkinData->OwnerControl()) panel->SetText(L"");
  adapter->SkinData->BGChanged = true;
}

}  // namespace

// Function-local static, so the list is built on first use whatever the order of static
// initialisation.
std::vector<TacProvider*>& acProviders() {
  static std::vector<TacProvider*> list;
  return list;
}

// Returned by reference so entries can be added; AttachForm compares whole class names, case
// included.
std::vector<std::wstring>& acSkipClasses() {
  static std::vector<std::wstring> list{L"TApplication", L"TfcPopup"};
  return list;
}

bool acCreatingDialogChild() { return creatingDialogChild; }

// GetClassNameW returns the copied length, or 0 on failure, which gives an empty string; names
// longer than 127 characters are cut off.
std::wstring GetWndClassName(HWND wnd) {
  wchar_t buffer[128] = {};
  const int n = GetClassNameW(wnd, buffer, 128);
  return std::wstring(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

TacProvider::TacProvider(classlib::TComponent* owner) : classlib::TComponent(owner) {}

TacProvider::~TacProvider() {
  // The entry is nulled rather than erased, so positions in the list stay stable for any walk over
  // it.
  auto& list = acProviders();
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) *it = nullptr;
  // Children first: each puts back its window's procedure while the dialog
  // adapter still holds the dialog's.
  Adapters.clear();
  DialogWnd.reset();
}

// The skin provider is created with the form as owner. With DWM composition the controls are
// adapted at once and the whole window, frame included, is repainted synchronously. Otherwise the
// window is updated and then invalidated, and no redraw is asked for while a debugger is attached.
// The skin menu is turned off for every form bound here.
void TacProvider::AttachSkinProvider(classlib::TCustomForm* form) {
  SkinProvider = classlib::New<TsSkinProvider>(form);
  SkinProvider->SetUseGlobalColor(false);
  if (acDwmCompositionEnabled()) {
    if (!SkinProvider->Adapter()) SkinProvider->AdaptControls(nullptr);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessageW(form->Handle(), WM_NCPAINT, 0, 0);
  } else if (!acIsDebuggerPresent()) {
    UpdateWindow(form->Handle());
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
  SkinProvider->SetMakeSkinMenu(false);
}

// Returns true also when nothing is done: an adapter already exists, no manager is active, or the
// adapter could not be made. It returns false only when adapting a child failed; the binder's list
// entry is then nulled so the caller can delete it.
bool TacProvider::InitDialog(HWND wnd) {
  // Adapters are cleared before any early return, so child adapters from an earlier call are never
  // kept.
  Handle = wnd;
  Adapters.clear();
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  if (DialogWnd || !manager || !manager->Active()) return true;
  LeftScrollBar = (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
  CreateDialogAdapter();
  if (!DialogWnd) return true;
  DialogWnd->Provider = this;
  const bool ok = AdaptDialogChildren(this, wnd);
  if (ok) {
    // Dialog parameters are read only after every child has an adapter; then the window is told of
    // the new skin, with the manager as argument.
    DialogWnd->InitDialogParams();
    SendSkinCommandToWnd(wnd, scNewSkin, reinterpret_cast<LPARAM>(manager));
  } else {
    auto& list = acProviders();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) *it = nullptr;
  }
  return ok;
}

void TacProvider::CreateDialogAdapter() {
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  if (manager && manager->Active()) {
    // The skinned bars are drawn over the standard ones, never over flat ones.
    UninitializeFlatScrollBars(Handle);
    // A destroyed adapter is replaced, and a live one is reused by a second call.
    if (DialogWnd && DialogWnd->Destroyed) DialogWnd.reset();
    if (!DialogWnd) DialogWnd.reset(MakeAdapter<TacDialogWnd>(Handle, false, L"DIALOG", manager, nullptr));
    DialogWnd->Provider = this;
  } else {
    // With no active manager the adapter is freed and the flat scroll bars are set up again.
    DialogWnd.reset();
    InitializeFlatScrollBars(Handle);
  }
}

// Returns true when the window was taken or handed to its form, and false when it is passed over;
// checks that send no message run first.
bool AttachProvider(HWND wnd) {
  // Inside the hook: never look at a window that is not one yet, and never
  // make one (a form's Handle() would).
  if (!wnd || !IsWindow(wnd)) return false;
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  if (!manager || ApplicationDestroying()) return false;
  const std::wstring className = GetWndClassName(wnd);
  const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
  // Popups without a border are never taken.
  if ((style & WS_POPUP) && !(style & WS_BORDER)) return false;
  // A window already bound is skipped unless its dialog adapter was flagged destroyed; in that
  // case a new binder can be made.
  for (TacProvider* p : acProviders())
    if (p && p->Handle == wnd && !(p->DialogWnd && p->DialogWnd->Destroyed)) return false;
  // The skinned question is sent only to windows that may be taken: a
  // class-library window still being created must see no message before
  // its own creation messages (its control is bound by the first one).
  classlib::TCustomForm* form = FormOf(wnd);
  // Apart from forms, only windows of the standard dialog class are considered.
  if (!form && className != L"#32770") return false;
  if (AnswersSkinned(wnd)) return false;
  if (form) return AttachForm(form, className, manager);
  // Only top-level dialogs are taken, and only when the rules include standard dialogs. Example:
  // with two skinned dialogs visible and acMaxVisibleDialogs at 2, a third is refused unless it
  // holds a toolbar somewhere below.
  if (GetParent(wnd) || !manager->SkinningRules().Contains(srStdDialogs)) return false;
  if (VisibleDialogs() >= acMaxVisibleDialogs && !HasToolBarBelow(wnd)) return false;
  // An unowned binder. A false InitDialog has already nulled its list entry, so deleting it here
  // leaves no dangling pointer in the list; the call still reports the window as taken.
  auto* binder = classlib::New<TacProvider>(nullptr);
  acProviders().push_back(binder);
  if (!binder->InitDialog(wnd)) delete binder;
  return true;
}

// Returns false only for a null window. Every other outcome, including a child that gets no
// adapter, returns true, so AdaptDialogChildren keeps going.
bool CreateChildAdapter(TacProvider* provider, HWND wnd) {
  if (!wnd) return false;
  if (AnswersSkinned(wnd) || !provider || !provider->DialogWnd) return true;
  TacDialogWnd* dialog = provider->DialogWnd.get();
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(wnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(wnd, GWL_EXSTYLE));
  const TDialogChildKind kind = DialogChildKindOf(GetWndClassName(wnd), style, exStyle, IsWindowVisible(wnd));
  if (kind.Adapter == TDialogChildAdapter::None) return true;
  if (kind.UnsetsOwnClientPaint) dialog->OwnClientPaint = false;
  // Kinds that repaint when painted are repainted at once only if the dialog already has a cached
  // bitmap wider than zero; all other kinds always repaint.
  const bool repaint = !kind.RepaintWhenPainted || (dialog->SkinData && dialog->SkinData->CacheBmp() &&
                                                    dialog->SkinData->CacheBmp()->Width() > 0);
  // Both flags are set only around construction and put back even when it throws, so code run by
  // the constructors sees them and nothing after does.
  creatingDialogChild = true;
  const bool savedDialogChildren = AdapterDialogChildren();
  AdapterDialogChildren() = true;
  TacMainWnd* adapter = nullptr;
  // A throwing constructor leaves this child unskinned rather than ending the walk.
  try {
    adapter = MakeChildAdapter(kind, wnd, repaint, dialog->SkinManager);
  } catch (...) {
    adapter = nullptr;  // the child keeps the system's look
  }
  AdapterDialogChildren() = savedDialogChildren;
  creatingDialogChild = false;
  if (!adapter) return true;
  if (kind.DialogChild) adapter->DlgMode = true;
  // The binder takes ownership first. Panels are dressed or quieted only after that, and the
  // geometry is read last from the window's place in its parent.
  provider->Adapters.emplace_back(adapter);
  if (kind.Adapter == TDialogChildAdapter::Panel) DressPanel(provider, adapter, dialog->SkinManager);
  if (kind.Adapter == TDialogChildAdapter::SilentPanel) QuietPanel(adapter);
  GetWindowPosInParent(wnd, adapter->ParentWnd, adapter->WndRect, adapter->WndPos, adapter->WndSize,
                       adapter->ParentRect);
  return true;
}

// Uses the same kind table as dialog children, always with immediate repaint; it returns null for
// skinned windows, kinds without an adapter, and panels.
TacMainWnd* MakeRawChildAdapter(HWND wnd, TsSkinManager* manager) {
  if (!wnd || !manager || AnswersSkinned(wnd)) return nullptr;
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(wnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(wnd, GWL_EXSTYLE));
  const TDialogChildKind kind = DialogChildKindOf(GetWndClassName(wnd), style, exStyle, IsWindowVisible(wnd));
  // Panels are dressed with a dialog's help; a form's raw child gets none.
  if (kind.Adapter == TDialogChildAdapter::Panel || kind.Adapter == TDialogChildAdapter::SilentPanel) return nullptr;
  return MakeChildAdapter(kind, wnd, true, manager);
}

// Depth-first: a child's descendants are adapted before the child itself, and only WS_CHILD
// windows get an adapter. The walk stops at the first failure.
bool AdaptDialogChildren(TacProvider* provider, HWND parent) {
  for (HWND child = GetTopWindow(parent); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!AdaptDialogChildren(provider, child)) return false;
    if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD) && !CreateChildAdapter(provider, child)) return false;
  }
  return true;
}

void PrintChildWindows(HWND parent, HDC dc) {
  for (HWND child = GetTopWindow(parent); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    // A hidden child hides its descendants too: each visible one is printed
    // once, at its own place.
    if (!(style & WS_CHILD) || !(style & WS_VISIBLE)) continue;
    // The child's screen rectangle is mapped into parent client coordinates, and the DC origin is
    // shifted by it so the child prints at its own place. Example: a child at (10,20) moves an
    // origin of (0,0) to (-10,-20); its descendants shift further from there. RestoreDC undoes the
    // shift after them.
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    const int saved = SaveDC(dc);
    POINT org;
    GetWindowOrgEx(dc, &org);
    SetWindowOrgEx(dc, org.x - r.left, org.y - r.top, nullptr);
    // The print DC is given to the skinned child only for the WM_PRINT call, then cleared.
    SendSkinCommandToWnd(child, scSetPrintDC, reinterpret_cast<LPARAM>(dc));
    SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    SendSkinCommandToWnd(child, scSetPrintDC, 0);
    PrintChildWindows(child, dc);
    RestoreDC(dc, saved);
  }
}

// Sends to direct children only, in Z order; grandchildren get nothing.
void BroadcastToChildren(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) {
  for (HWND child = GetTopWindow(parent); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, msg, wParam, lParam);
}

// A binder is freed only when its adapter is flagged destroyed and its handle is no longer a
// window. The entry is nulled before delete, so the destructor's own search finds nothing left to
// null.
void FreeDestroyedProviders() {
  for (TacProvider*& p : acProviders()) {
    if (!p || !p->DialogWnd || !p->DialogWnd->Destroyed || IsWindow(p->Handle)) continue;
    TacProvider* gone = p;
    p = nullptr;
    delete gone;
  }
}

// Each entry is nulled before its binder is deleted, and the list is cleared at the end.
void FreeAllProviders() {
  auto& list = acProviders();
  for (TacProvider*& p : list) {
    if (!p) continue;
    TacProvider* gone = p;
    p = nullptr;
    // A form's binder belongs to its form: only forgotten here.
    if (!gone->Owner()) delete gone;
  }
  list.clear();
}

// Skips null entries, binders without a dialog adapter, and adapters flagged destroyed.
std::vector<HWND> VisibleAdaptedDialogs() {
  std::vector<HWND> windows;
  for (TacProvider* p : acProviders())
    if (p && p->Handle && p->DialogWnd && !p->DialogWnd->Destroyed && IsWindowVisible(p->Handle))
      windows.push_back(p->Handle);
  return windows;
}

void RepaintAdaptedDialogs() {
  for (HWND wnd : VisibleAdaptedDialogs())
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The next hook is called first, so its result is returned on every path, including when an
// exception is caught; negative codes and a destroying application stop here.
LRESULT CALLBACK DialogHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  try {
    if (code < 0 || ApplicationDestroying()) return next;
    HWND wnd = reinterpret_cast<HWND>(wParam);
    switch (code) {
      case HCBT_CREATEWND: {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        if (!wnd || !create || !create->lpcs) break;
        const LPCWSTR cls = create->lpcs->lpszClass;
        // A system class may arrive as an atom. 32770 is the standard dialog class and is bound at
        // creation; the atom 32768 is handed to AdaptNewMenuWindow. Any atom ends this case.
        if (IS_INTRESOURCE(cls)) {
          const WORD atom = LOWORD(reinterpret_cast<ULONG_PTR>(cls));
          if (atom == 32768) AdaptNewMenuWindow(wnd, create);
          else if (atom == 32770) AttachProvider(wnd);
          break;
        }
        // Named classes are taken only when both style words are non-zero, the class is not
        // TPUtilWindow, and the window is top-level. The main form's own window is skipped, as is
        // any window created while the main form exists without a handle.
        if (GetWndClassName(wnd) == L"TPUtilWindow" || !create->lpcs->dwExStyle || !create->lpcs->style) break;
        if (classlib::TCustomForm* main = classlib::Application->MainForm()) {
          if (!main->HandleAllocated() || main->Handle() == wnd) break;
        }
        if (!GetParent(wnd)) AttachProvider(wnd);
        break;
      }
      case HCBT_DESTROYWND:
        // A glow window going is no dialog going: its binders stay.
        if (!paint::GlowFormFreeing()) FreeDestroyedProviders();
        break;
      case HCBT_ACTIVATE:
        AttachProvider(wnd);  // Wine sends some activations with no window
        break;
      default:
        break;
    }
  } catch (...) {
    // A window the skin cannot take keeps the system's look.
  }
  return next;
}

}  // namespace skin::adapters
