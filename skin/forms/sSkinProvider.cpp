#include "skin/forms/sSkinProvider.h"

#include "skin/forms/MenuInfo.h"

#include "skin/forms/BorderForm.h"

#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/controls/Screen.h"
#include "classlib/core/CommandLine.h"
#include "classlib/core/Exception.h"
#include "classlib/core/PropertyRegistry.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/DialogHook.h"
#include "skin/common/HotTracking.h"
#include "skin/common/MainWindowHook.h"
#include "skin/common/ReceiveSkinData.h"
#include "skin/common/SkinBroadcasts.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/ControlClassCodes.h"
#include "skin/core/SkinConst.h"
#include "skin/forms/DwmEntries.h"
#include "skin/forms/FormAnimationTimers.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/MenuInfo.h"
#include "skin/forms/ProviderDC.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/OutlineDrag.h"
#include "skin/forms/ProviderAnimations.h"
#include "skin/forms/SkinMenusLink.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

TsSkinProvider* mainProvider = nullptr;
bool receivingSkinData = false;
HWND mdiChildFirstPaintPending = nullptr;

// The skin editor starts the program with "/acpreview" to show its skins
// on the main form: the form's window is registered with it once.
constexpr UINT kSkinEditorMessage = 0xA400;
constexpr WPARAM kSkinEditorRegister = 3;
bool editorPreview = false;
HWND editorRegistered = nullptr;

// Split by our own rules: the shell library would load with its
// dependencies at every start for this one call.
std::wstring CommandLineFirstArgument() {
  const std::vector<std::wstring> args = classlib::SplitCommandLine(GetCommandLineW());
  return args.size() > 1 ? args[1] : L"";
}

std::function<std::wstring()>& FirstArgumentSource() {
  static std::function<std::wstring()> source = CommandLineFirstArgument;
  return source;
}

// The taskbar asks for the system menu of a window.
constexpr UINT kTaskbarSystemMenu = 0x313;

bool FromManager(const TMessage& message, const TsSkinManager* manager) {
  return manager && message.LParam == reinterpret_cast<LPARAM>(manager);
}

}  // namespace

void SetFirstArgumentSource(std::function<std::wstring()> source) {
  FirstArgumentSource() = source ? std::move(source) : CommandLineFirstArgument;
  editorPreview = false;
  editorRegistered = nullptr;
}

HWND SkinEditorRegisteredWindow() { return editorRegistered; }

TsSkinProvider* MainSkinProvider() { return mainProvider; }
HWND MdiChildFirstPaintPending() { return mdiChildFirstPaintPending; }
void SetMdiChildFirstPaintPending(HWND child) { mdiChildFirstPaintPending = child; }
void SetMainSkinProvider(TsSkinProvider* provider) { mainProvider = provider; }

TsSkinProvider::TsSkinProvider(TComponent* owner) : TComponent(owner) {
  form_ = dynamic_cast<TCustomForm*>(owner);
  if (!form_) throw EAbort(L"TsSkinProvider component may be used with forms only!");
  editorPreview = !ComponentState().Contains(csDesigning) && FirstArgumentSource()() == L"/acpreview";
  // One provider serves a form; a later one stays inactive, and frees an
  // inactive one it meets.
  for (int i = form_->ComponentCount() - 1; i >= 0; --i) {
    auto* other = dynamic_cast<TsSkinProvider*>(form_->Components(i));
    if (!other || other == this) continue;
    if (other->inactive_) delete other;
    else inactive_ = true;
  }
  anims_ = std::make_unique<TsProviderAnimations>();
  dwmOffAtCreation_ = !acDwmCompositionEnabled();
  skinData_ = std::make_unique<TsCommonData>(this, true);
  skinData_->COC = COC_TsSkinProvider;
  skinData_->SetSkinSection(L"FORM");
  if (form_->ComponentState().Contains(csLoading)) skinData_->SetUpdating(true);
  addedTitle_ = std::make_unique<TacAddedTitle>(this);
  titleIcon_ = std::make_unique<TsTitleIcon>(this);
  titleButtons_ = std::make_unique<TsTitleButtons>(this);
  buttons_[0].HitCode = HTMINBUTTON;
  buttons_[1].HitCode = HTMAXBUTTON;
  buttons_[2].HitCode = HTCLOSE;
  buttons_[3].HitCode = HTHELP;
  buttons_[4].HitCode = htMdiMinimize;
  buttons_[5].HitCode = htMdiRestore;
  buttons_[6].HitCode = htMdiClose;
  if (inactive_) return;
  oldWndProc_ = form_->WindowProc();
  form_->SetWindowProc([this](TMessage& message) { ProviderWndProc(message); });
  AddSkinnedForm(form_);
  hooked_ = true;
  loadedPending_ = true;
}

TsSkinProvider* TsSkinProvider::CreateInternal(TCustomForm* owner) {
  // Marked before AfterConstruction, which prepares only other providers.
  auto* provider = new TsSkinProvider(owner);
  provider->createdInternally_ = true;
  provider->AfterConstruction();
  return provider;
}

TsSkinProvider::~TsSkinProvider() {
  *alive_ = false;
  if (HotBarItem().Provider == this) HotBarItem() = TsHotBarItem{};
  // The window-list entries call back into this provider.
  ClearWindowList();
  // Nothing of a press, a drag, a cover or a hide outlives the provider.
  if (TitleButtonPressedLock() && currentButton_ > 0) ClearTitleButtonPressedLock();
  CancelOutlineDrag();
  HideCaptionCover();
  hideSnapshot_.reset();
  StopTitleAnimations();
  borderForm_.reset();
  // The bars' adapter stands over this provider in the form's procedure.
  scrollWnd_.reset();
  // The timers and fade windows point at the form and this provider.
  anims_.reset();
  if (hooked_) {
    RemoveSkinnedForm(form_);
    // The form frees its components before its window: its own procedure
    // must be back before WM_DESTROY arrives.
    form_->SetWindowProc(oldWndProc_);
    if (!form_->ComponentState().Contains(csDestroying) && form_->HandleAllocated()) {
      HideSysMenuStyle(false);
      SetWindowRgn(form_->Handle(), nullptr, TRUE);
    }
  }
  if (mainProvider == this) mainProvider = nullptr;
  systemMenu_.reset();
  // A child going from an MDI frame: its buttons leave the frame's menu
  // line once its window is gone, so the frame repaints after this.
  if (hooked_ && form_->FormStyle() == fsMDIChild)
    if (TsSkinProvider* main = mainProvider; main && main->MDIForm() && !main->Destroying() && main->FormHandle()) {
      main->skinData_->BGChanged = true;
      main->menuRows_ = -1;
      PostMessageW(main->FormHandle(), WM_NCPAINT, 1, 0);
    }
}

void TsSkinProvider::AfterConstruction() {
  TComponent::AfterConstruction();
  TsSkinManager* manager = Manager();
  if (!inactive_ && !createdInternally_ && manager && manager->Active() && !ComponentState().Contains(csDesigning))
    InitFormSkinning();
}

void TsSkinProvider::Loaded() {
  TComponent::Loaded();
  skinData_->Loaded();
  if (!inactive_ && !mainProvider && (!Application->MainForm() || Application->MainForm() == form_))
    mainProvider = this;
  if (!inactive_ && !createdInternally_ && Manager() && !ComponentState().Contains(csDesigning) &&
      skinData_->Skinned(true))
    PrepareOnLoaded();
}

void TsSkinProvider::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove) ForgetWindowListEntry(component);
  // A control put on the form is offered to the adapter.
  if (auto* control = dynamic_cast<TWinControl*>(component);
      control && operation == opInsert && adapter_ && adapter_->AcceptsControl(control)) {
    adapter_->AddNewItem(control);
    return;
  }
  auto* manager = dynamic_cast<TsSkinManager*>(component);
  if (!manager) return;
  if (operation == opInsert && skinData_ && !skinData_->SkinManager()) skinData_->SetSkinManager(manager);
  if (operation == opRemove && skinData_ && skinData_->SkinManagerStored() && skinData_->SkinManager() == manager)
    skinData_->SetSkinManager(nullptr);
}

TsSkinManager* TsSkinProvider::Manager() const { return skinData_ ? skinData_->SkinManager() : nullptr; }

bool TsSkinProvider::Destroying() const {
  return ComponentState().Contains(csDestroying) || form_->ComponentState().Contains(csDestroying);
}

bool TsSkinProvider::Skinned() const { return !Destroying() && skinData_->Skinned(true); }

bool TsSkinProvider::Showing() const { return form_->Showing(); }

HWND TsSkinProvider::FormHandle() const { return form_->HandleAllocated() ? form_->Handle() : nullptr; }

int TsSkinProvider::FormHeight() const {
  HWND wnd = FormHandle();
  return wnd ? WndHeight(wnd) : form_->Height();
}

bool TsSkinProvider::Zoomed() const { return FormHandle() && IsZoomed(FormHandle()); }

bool TsSkinProvider::Iconic() const { return FormHandle() && IsIconic(FormHandle()); }

std::uint32_t TsSkinProvider::StateBits() const {
  const TBitmap* image = skinData_->CacheBmp();
  const bool ready = image && !image->Empty() && !skinData_->BGChanged;
  return stateBits_ | (ready ? sfsNonClientReady : 0);
}

void TsSkinProvider::AfterAnimation() {
  if (OnAfterAnimation) OnAfterAnimation(this);
}

LRESULT TsSkinProvider::SendToWndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  ProviderWndProc(message);
  return message.Result;
}

void TsSkinProvider::CallOld(TMessage& message) {
  if (oldWndProc_) oldWndProc_(message);
}

// ---- The dispatcher ---------------------------------------------------------

void TsSkinProvider::ProviderWndProc(TMessage& message) {
  // Indexes resolved under a skin that arrived while the form had no window.
  if (!skinRemoved_ && !skinData_->Skinned(false) && !Destroying()) {
    TsSkinManager* manager = Manager();
    if (manager && manager->Active() && manager->Skin() && manager->SkinData().Active) skinData_->UpdateIndexes();
  }
  if (message.Msg == SkinCommandMessage && EarlyCommand(message)) return;
  if (!Skinned()) {
    UnskinnedMessage(message);
    return;
  }
  if (message.Msg == SkinCommandMessage) SkinnedCommand(message);
  else SkinnedMessage(message);
}

bool TsSkinProvider::EarlyCommand(TMessage& message) {
  const std::uint16_t code = SkinCommandCode(message.WParam);
  // Pointers and addresses travel only in the library's own sends.
  if (CommandNeedsTrust(code) && !IsTrustedSkinCommand(message)) {
    message.Result = 0;
    return true;
  }
  switch (code) {
    case scRemoveSkin:
      if (FromManager(message, Manager())) {
        skinRemoved_ = true;
        RemoveSkin();
      }
      else BroadcastToControls(form_, message);
      return true;
    case scNewSkin:
      if (FromManager(message, Manager())) skinRemoved_ = false;
      if (!Destroying() && FromManager(message, Manager()) && !systemMenu_) InitFormSkinning();
      return false;
    case scIsSkinned:
      message.Result = 1;
      return true;
    case scEndUpdateNotify:
      if (skinData_->CtrlSkinState & StateMenuPending) {
        skinData_->CtrlSkinState &= static_cast<std::uint16_t>(~StateMenuPending);
        form_->Perform(CM_MENUCHANGED);
      }
      return false;
    case scGetBGInfo:
      FillBackgroundInfo(message);
      return true;
    case scStateWord:
      if (message.LParam == 1) {
        skinData_->UpdateStateFlags(false);
        BroadcastToControls(form_, message);
      }
      message.Result = skinData_->CtrlSkinState;
      return true;
    case scGetApplication:
      message.Result = reinterpret_cast<LRESULT>(static_cast<TApplication*>(Application));
      return true;
    case scClientOffset:
      message.Result = MAKELONG(ClientOffsetX(), ClientOffsetY());
      return true;
    default:
      return false;
  }
}

void TsSkinProvider::AdaptControls(TWinControl* root) {
  if (ComponentState().Contains(csDesigning) || Destroying() || !Skinned() || !form_->HandleAllocated()) return;
  if (!adapter_) adapter_ = std::make_unique<TacCtrlAdapter>(this);
  adapter_->AdaptChildControls(root);
}

void TsSkinProvider::ReleaseAdapter() {
  if (!adapter_) return;
  TMessage restore{SkinCommandMessage, SkinCommandWParam(scRemoveSkin), reinterpret_cast<LPARAM>(Manager()), 0};
  adapter_->BroadcastMessage(restore);
  adapter_.reset();
}

void TsSkinProvider::FillBackgroundInfo(TMessage& message) {
  auto* info = reinterpret_cast<TacBGInfo*>(message.LParam);
  if (!info) return;
  info->Offset = TPoint{0, 0};
  if (!Skinned()) {
    FillBGInfo(skinData_.get(), *info, 0, FormHandle());
    return;
  }
  const bool wasPleaseDraw = info->PleaseDraw;
  if (skinData_->BGChanged && skinData_->ComplexState() && !skinData_->Updating()) PaintNonClientArea();
  if (wasPleaseDraw) info->Offset = TPoint{ClientOffsetX(), ClientOffsetY()};
  // What the form paints itself lies in its image, not in its colour.
  const bool paintsItself = static_cast<bool>(form_->OnPaint);
  if (!paintsItself && (!skinData_->ComplexState() || (skinData_->CtrlSkinState & StateSimpleBackground))) {
    FillBGInfo(skinData_.get(), *info, formActive_ ? 1 : 0, FormHandle());
    return;
  }
  if (skinData_->BGChanged || CacheInvalid()) PaintNonClientArea();
  info->Kind = bgImage;
  info->Bmp = skinData_->CacheBmp();
  info->Offset = TPoint{info->Offset.X + ClientOffsetX(), info->Offset.Y + ClientOffsetY()};
}

void TsSkinProvider::NewSkinUnskinned() {
  ClearMenuCache();
  skinData_->UpdateIndexes();
  titleSkinIndex_ = -1;
  TsSkinManager* manager = Manager();
  captionSkinIndex_ = manager ? manager->GetSkinIndex(L"CAPTION") : -1;
  if (!manager) return;
  HideSysMenuStyle(true);
  InitTitleButtonIndexes();
  // An MDI frame's caption is active while its active child is the active form.
  if (form_->FormStyle() == fsMDIForm && form_->ActiveMDIChild() && form_->ActiveMDIChild() == Screen->ActiveForm())
    formActive_ = true;
  if (!manager->ComponentState().Contains(csLoading)) RefreshMenus();
  skinData_->BGChanged = true;
  menuRows_ = -1;
  // The frame's client was given back with the old skin: wrapped again.
  LinkMdiForm();
  if (useGlobalColor_ && !skinData_->CustomColor()) form_->SetColor(manager->GetGlobalColor());
  if (FormHandle()) acDwmSetTransitions(FormHandle(), drawNonClientArea_);
}

void TsSkinProvider::RefreshMenus() {
  SkinMenus(true);
  menuHooked_ = false;
  UpdateMenu();
}

void TsSkinProvider::UnskinnedMessage(TMessage& message) {
  if (message.Msg == SkinCommandMessage) {
    const std::uint16_t code = SkinCommandCode(message.WParam);
    if (code == scGetProvider) {
      message.Result = reinterpret_cast<LRESULT>(static_cast<TsSkinnedForm*>(this));
      return;
    }
    if (code == scNewSkin && FromManager(message, Manager()) && !Destroying()) {
      NewSkinUnskinned();
      return;
    }
  }
  if (message.Msg == WM_WINDOWPOSCHANGING) {
    const auto* position = reinterpret_cast<const WINDOWPOS*>(message.LParam);
    if (position && (position->flags & SWP_HIDEWINDOW) && UnskinnedHideWanted()) PrintUnskinnedPicture();
  }
  const auto alive = alive_;
  CallOld(message);
  if (*alive && message.Msg == WM_WINDOWPOSCHANGED && unskinnedPicture_) HideUnskinned(message);
  if (*alive && message.Msg == WM_NCDESTROY && form_->FormStyle() == fsMDIChild) UnskinnedChildGone();
}

void TsSkinProvider::UnskinnedChildGone() {
  // The skinned frame's line may still show this child's icon and buttons.
  TsSkinProvider* main = MainSkinProvider();
  if (!main || main == this || !main->mdiForm_ || main->Destroying() || !main->Skinned()) return;
  main->mdiForm_->UpdateMenuLine();
  HWND client = main->form_->ClientHandle();
  if (client && !main->form_->ActiveMDIChild())
    RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void TsSkinProvider::RedrawRefreshed() {
  // A maximized child covers the whole client: its frame lies on ours.
  TCustomForm* child = form_->FormStyle() == fsMDIForm ? form_->ActiveMDIChild() : nullptr;
  if (child && child->HandleAllocated() && IsZoomed(child->Handle())) {
    SendToWndProc(WM_NCPAINT, 1, 0);
    InvalidateRect(child->Handle(), nullptr, TRUE);
    return;
  }
  constexpr UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_FRAME;
  RedrawWindow(FormHandle(), nullptr, nullptr, flags);
  if (HWND client = form_->ClientHandle()) RedrawWindow(client, nullptr, nullptr, flags);
}

void TsSkinProvider::SkinnedCommand(TMessage& message) {
  const std::uint16_t code = SkinCommandCode(message.WParam);
  switch (code) {
    case scNewSkin:
      if (!FromManager(message, Manager())) return;
      // The pop-ups' backgrounds were built from the old skin.
      ClearMenuCache();
      skinData_->UpdateIndexes();
      titleSkinIndex_ = -1;
      captionSkinIndex_ = Manager()->GetSkinIndex(L"CAPTION");
      InitTitleButtonIndexes();
      HideSysMenuStyle(drawNonClientArea_);
      // The application's menus follow the skin that came.
      if (TsMenusLink* menus = Manager()->Menus()) menus->UpdateActive();
      skinData_->BGChanged = true;
      menuRows_ = -1;
      captionLayoutChanged_ = true;
      if (form_->Visible()) UpdateBorderForm();
      SendToWndProc(WM_NCPAINT, 1, 0);
      LinkMdiForm();
      if (borderForm_) borderForm_->UpdateExBorders(true, 255);
      return;
    case scRefresh:
      if (!FromManager(message, Manager())) return;
      // A form set into a control shows its parent's background through it.
      if (form_->Parent() && form_->FormStyle() != fsMDIChild)
        skinData_->CtrlSkinState &= static_cast<std::uint16_t>(~StateSimpleBackground);
      menuRows_ = -1;
      if (!Manager()->ComponentState().Contains(csLoading)) RefreshMenus();
      captionLayoutChanged_ = true;
      if (form_->Visible() && FormHandle()) {
        skinData_->BGChanged = true;
        // Painted next for the border window it has now.
        UpdateBorderForm();
        // A running animation shows the form's picture: the form paints after it.
        if (!AnimationRunning()) RedrawRefreshed();
      }
      if (useGlobalColor_ && !skinData_->CustomColor()) form_->SetColor(Manager()->GetGlobalColor());
      // Children made while the skin was off get their providers.
      LinkMdiForm();
      if (form_->Visible()) ProvideMdiChildren();
      skinData_->SetUpdating(false);
      if (systemMenu_) systemMenu_->UpdateItems(false);
      AdaptControls(nullptr);
      // Raw child windows hear of the refresh only through their adapters.
      if (adapter_) {
        TMessage refresh = SkinCommand(scRefresh, message.LParam);
        adapter_->BroadcastMessage(refresh);
      }
      if (drawNonClientArea_) UpdateFormScrollBars();
      if (borderForm_) borderForm_->UpdateExBorders(true, 255);
      return;
    case scChildChanged:
      AdaptControls(dynamic_cast<TWinControl*>(reinterpret_cast<TObject*>(message.LParam)));
      return;
    case scGetProvider:
      message.Result = reinterpret_cast<LRESULT>(static_cast<TsSkinnedForm*>(this));
      return;
    case scEndUpdate:
      if (skinData_->OwnUpdating()) {
        skinData_->SetUpdating(false);
        if (FormHandle()) RedrawWindow(FormHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      }
      return;
    case scSetUpdating:
      skinData_->SetUpdating(SkinCommandLow(message.WParam) == 1);
      if (skinData_->OwnUpdating()) skinData_->BGChanged = true;
      return;
    case scSetParentBG:
      CommonMessage(message, skinData_.get());
      if (skinData_->BGChanged) PaintNonClientArea();
      return;
    case scIsLocked:
      message.Result = !AnimationRunning() && skinData_->ComplexState() && skinData_->OwnUpdating() ? 1 : 0;
      return;
    case scBGChanged:
      skinData_->BGChanged = true;
      return;
    case scBGVaries: {
      const TsGeneralData* section = skinData_->Section();
      const bool varies = section && section->GradientPercent + section->ImagePercent > 0;
      message.Result = varies ? 1 : 0;
      message.LParam = message.Result;
      return;
    }
    case scGetBGColor:
      message.Result = static_cast<LRESULT>(GetBGColor(skinData_.get(), formActive_ ? 1 : 0, FormHandle()));
      return;
    case scMouseLeave:
      // A press holds the capture until its release: the mouse moving
      // while captured makes no other window hot, so the press stays.
      if (GetCapture() != FormHandle()) CancelMouseModes();
      MouseLeft();
      return;
    case scBeforeScroll:
      if (skinData_->NeedsParentBG() && FormHandle()) SendMessageW(FormHandle(), WM_SETREDRAW, FALSE, 0);
      return;
    case scAfterScroll:
      if (skinData_->NeedsParentBG() && FormHandle()) {
        SendMessageW(FormHandle(), WM_SETREDRAW, TRUE, 0);
        RedrawWindow(FormHandle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        // The MDI client's own frame too, on the main form.
        if (HWND client = form_->ClientHandle(); client && this == MainSkinProvider())
          RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
      }
      return;
    case scRepaintFrame:
      RepaintFrame();
      return;
    default:
      return;  // every other code is swallowed
  }
}

void TsSkinProvider::SkinnedMessage(TMessage& message) {
  if (anims_ && AnimationMessage(message)) return;
  switch (message.Msg) {
    case WM_CREATE:
      if (form_->FormStyle() == fsMDIChild) {
        // The frame of a child is skinned with it, when nothing skinned it yet.
        TCustomForm* main = Application->MainForm();
        if (!mainProvider && main && main != form_ && main->HandleAllocated() && DialogHookServices().AttachProvider)
          DialogHookServices().AttachProvider(main->Handle());
        TCustomForm* active = main && main != form_ ? main->ActiveMDIChild() : nullptr;
        // One child at a time: a child that never paints holds back no other's restore.
        mdiChildFirstPaintPending =
            active && active->HandleAllocated() && IsZoomed(active->Handle()) ? FormHandle() : nullptr;
      }
      CallOld(message);
      if (form_->FormStyle() != fsMDIChild) InitFormSkinning();
      return;
    case WM_NCCREATE:
      CallOld(message);
      if (form_->FormStyle() != fsMDIChild) InitFormSkinning();
      return;
    case WM_SIZE: {
      menuRows_ = -1;
      const int stateBefore = windowStateSeen_;
      windowStateSeen_ = message.WParam == SIZE_MINIMIZED ? 2 : message.WParam == SIZE_MAXIMIZED ? 3 : 1;
      // Back from its icon without the restore flight, the form gives up
      // the empty region that hid it while minimized: that region leaves
      // nothing to paint, so no frame paint would.
      if (stateBefore == 2 && windowStateSeen_ != 2) ShapeBackFromIcon();
      const auto alive = alive_;
      OnSize(message);
      // However the form came back from its icon, its caption shows whether it is active now.
      if (*alive && stateBefore == 2 && windowStateSeen_ != 2) FollowRealActivation();
      return;
    }
    case WM_ACTIVATE: {
      const auto alive = alive_;
      CallOld(message);
      if (!*alive) return;
      // The menu line is measured anew (the bar may have changed while the form was inactive).
      if (!form_->ControlState().Contains(csCreating)) menuRows_ = -1;
      if (LOWORD(message.WParam) != WA_INACTIVE && !HIWORD(message.WParam)) FollowRealActivation();
      if (Showing() && !scrollWnd_ && drawNonClientArea_) UpdateFormScrollBars();
      if (Showing() && LOWORD(message.WParam) == WA_ACTIVE) {
        SkinMenus(true);
        if (systemMenu_) systemMenu_->UpdateItems(false);
        // A borderless form shows its children, held until it is active.
        if (form_->BorderStyle() == bsNone) SendEndUpdateToChildren(form_);
      }
      return;
    }
    case WM_SETREDRAW:
      redrawLock_ = message.WParam ? std::max(0, redrawLock_ - 1) : redrawLock_ + 1;
      CallOld(message);
      return;
    case WM_SETTEXT:
      OnSetText(message);
      return;
    case WM_NCPAINT:
      OnNcPaint(message);
      return;
    case WM_ERASEBKGND:
      OnEraseBkgnd(message);
      return;
    case WM_PAINT:
      OnPaint(message);
      return;
    case WM_PRINT:
      OnPrint(message);
      return;
    case WM_PRINTCLIENT:
      return;
    case WM_ENTERIDLE:
      message.Result = 0;
      return;
    case WM_GETMINMAXINFO:
      if (auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam)) GetMinMaxInfo(*info);
      CallOld(message);
      return;
    case WM_WINDOWPOSCHANGING:
      OnWindowPosChanging(message);
      return;
    case WM_NCHITTEST:
      OnNcHitTest(message);
      return;
    case WM_NCACTIVATE:
      OnNcActivate(message);
      return;
    case WM_NCMOUSEMOVE:
      SetActiveControl(FormHandle());
      NCMouseMove(message);
      return;
    case WM_NCLBUTTONDOWN:
      OnNcButtonDown(message);
      return;
    case WM_NCLBUTTONUP:
    case WM_LBUTTONUP:
      OnButtonUp(message);
      return;
    case WM_NCLBUTTONDBLCLK:
      OnNcDoubleClick(message);
      return;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
      OnNcRightButton(message);
      return;
    case WM_MOUSEMOVE:
      OnMouseMove(message);
      return;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
    case CM_MOUSELEAVE:
      MouseLeft();
      CallOld(message);
      return;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(message.LParam) != FormHandle()) CancelMouseModes();
      CallOld(message);
      return;
    case WM_CANCELMODE:
      CancelMouseModes();
      CallOld(message);
      return;
    case WM_KEYDOWN:
      if (message.WParam == VK_ESCAPE && OutlineDrag().Dragging && OutlineDrag().Owner == this) {
        CancelOutlineDrag();
        return;
      }
      CallOld(message);
      return;
    case WM_CONTEXTMENU:
      if (form_->PopupMenu() && Manager())
        HookPopupMenuForSkin(Manager(), form_->PopupMenu(), Manager()->SkinnedPopups());
      CallOld(message);
      return;
    case kTaskbarSystemMenu: {
      POINT cursor{};
      GetCursorPos(&cursor);
      DropSysMenu(cursor.x, cursor.y);
      return;
    }
    case WM_MEASUREITEM: {
      // An item the bar measures is drawn by the skin, also one added late.
      const auto* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(message.LParam);
      if (measure && measure->CtlType == ODT_MENU && Manager() && form_->Menu() && !menuWasOwnerDraw_ &&
          MenuLineVisible())
        if (TMenuItem* item = form_->Menu()->FindItemByCommand(measure->itemID)) HookMenuItemForSkin(Manager(), item, true);
      CallOld(message);
      return;
    }
    case WM_INITMENUPOPUP:
      if (Manager() && Manager()->SkinnedPopups()) InitMenuPopup(message);
      // The class library's own menus still hear that theirs open.
      if (HIWORD(message.LParam) == 0) CallOld(message);
      return;
    case WM_SYSCOMMAND:
      OnSysCommand(message);
      return;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(message);
      return;
    case WM_MOVE:
      StopTitleAnimations();
      CallOld(message);
      return;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const auto alive = alive_;
      CallOld(message);
      // The form moved its bar through the system, which draws the bar
      // its own way: the skin's is painted over it again.
      if (*alive && scrollWnd_ && !message.LParam) scrollWnd_->Refresh(true);
      return;
    }
    case WM_SETICON: {
      // An animation or the loading holds the form's drawing: left to them.
      if (!Showing() || !message.LParam || ComponentState().Contains(csLoading) || AnimationRunning()) {
        CallOld(message);
        return;
      }
      // The default repaints the native caption: keep drawing off meanwhile.
      HWND wnd = FormHandle();
      const auto alive = alive_;
      {
        SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
        struct RedrawOn {
          HWND wnd;
          ~RedrawOn() {
            if (IsWindow(wnd)) SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
          }
        } redrawOn{wnd};
        CallOld(message);
      }
      if (*alive) RepaintFrame();
      return;
    }
    case WM_COPYDATA: {
      CallOld(message);
      // A skin pushed by the skin editor that started the program, when the
      // form did not take the block itself: only the window registered with
      // the editor takes one, so no other program can make ours read a skin
      // from a folder it names. The receiver checks the block whole.
      if (message.Result == 0 && editorRegistered && FormHandle() == editorRegistered && Manager() &&
          !receivingSkinData) {
        receivingSkinData = true;
        struct Clear {
          ~Clear() { receivingSkinData = false; }
        } clear;
        ReceiveSkinData(message, Manager());
      }
      return;
    }
    case 0xA400:
      if (message.WParam == 1) form_->Close();
      else if (message.WParam == 3) CallOld(message);
      else if (message.WParam == 4) message.Result = 1;
      return;
    case CM_VISIBLECHANGED:
      if (message.WParam) {
        // The class library shows the window before the showing notice:
        // the frame is prepared here, before the window appears.
        if (loadedPending_) PrepareOnLoaded();
        skinData_->BGChanged = true;
        const auto alive = alive_;
        CallOld(message);
        if (!*alive) return;
        // The window stands now (the notice may come before it is made).
        UpdateBorderForm();
        if (drawNonClientArea_) UpdateFormScrollBars();
        if (borderForm_) borderForm_->UpdateExBorders(true, 255);
        // A form on another control shows its children, held until now.
        if (form_->Parent()) SendEndUpdateToChildren(form_);
        // The frame's menu line waited for a maximized child's show to end.
        if (form_->FormStyle() == fsMDIChild && Zoomed())
          if (TsSkinProvider* main = MainSkinProvider();
              main && main != this && main->MDIForm() && main->MenuLineRebuildPending())
            main->RepaintMainFrame(true);
      } else {
        const auto alive = alive_;
        CallOld(message);
        if (!*alive) return;
        if (Manager() && !Manager()->ComponentState().Contains(csDestroying)) skinData_->EmptyCache();
        StopTitleAnimations();
        // The border window hides with the form.
        if (borderForm_) borderForm_->UpdateExBorders(false, 255);
      }
      return;
    case CM_ENABLEDCHANGED:
      CallOld(message);
      if (drawNonClientArea_) RequestRepaint();
      return;
    case CM_MENUCHANGED:
      menuRows_ = -1;
      if (Showing() && !(skinData_->CtrlSkinState & StateInUpdate)) {
        skinData_->BGChanged = true;
        menuLineRebuild_ = true;
      }
      CallOld(message);
      return;
    case WM_SYSCOLORCHANGE:
      CallOld(message);
      RefreshMainMenu();
      // The skin mixes system colours into the frame and the menu line.
      skinData_->BGChanged = true;
      menuRows_ = -1;
      return;
    case WM_SETTINGCHANGE:
      // Caption, frame and menu metrics the image is built on may change.
      skinData_->BGChanged = true;
      captionLayoutChanged_ = true;
      menuRows_ = -1;
      CallOld(message);
      return;
    case WM_ACTIVATEAPP:
      OnActivateApp(message);
      return;
    case WM_NOTIFY: {
      const auto alive = alive_;
      CallOld(message);
      // A control may have made controls of its own meanwhile. Lists send
      // a notice for every item they paint: the walk runs only when the
      // form's lists of components and controls have changed since.
      if (!*alive || !adapter_) return;
      const std::pair<int, int> counts{form_->ComponentCount(), form_->ControlCount()};
      if (counts == notifyCounts_) return;
      notifyCounts_ = counts;
      AdaptControls(nullptr);
      return;
    }
    case WM_PARENTNOTIFY:
      OnParentNotify(message);
      return;
    case CM_CONTROLLISTCHANGE:
      OnControlListChange(message);
      return;
    case WM_STYLECHANGED: {
      const auto* change = reinterpret_cast<const STYLESTRUCT*>(message.LParam);
      CallOld(message);
      // The border window carries the form's picture only while the form is
      // not layered itself.
      if (change && message.WParam == static_cast<WPARAM>(GWL_EXSTYLE) && borderForm_ &&
          !(stateBits_ & (sfsBlendMoving | sfsMinimizing | sfsRestoring)) &&
          ((change->styleOld ^ change->styleNew) & WS_EX_LAYERED))
        borderForm_->UpdateExBorders(true, 255);
      return;
    }
    case WM_EXITSIZEMOVE:
      CallOld(message);
      // Skinned dialogs keep their border windows above the moved one.
      if (borderForm_)
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND wnd, LPARAM) -> BOOL {
              wchar_t cls[8] = {};
              GetClassNameW(wnd, cls, 8);
              if (std::wstring(cls) == L"#32770") SendSkinCommandToWnd(wnd, scLockRedraw, 0);
              return TRUE;
            },
            0);
      return;
    case WM_SIZING:
      CallOld(message);
      if (borderForm_) borderForm_->UpdateExBorders(true, 255);
      return;
    case WM_CHILDACTIVATE: {
      const auto alive = alive_;
      CallOld(message);
      if (!*alive) return;
      menuRows_ = -1;
      // An MDI child activated may bring its menu onto the frame's bar.
      RefreshMainMenu();
      // The system gives an activated MDI child its system menu style back.
      HideSysMenuStyle(true);
      if (form_->FormStyle() == fsMDIChild)
        if (TsSkinProvider* main = MainSkinProvider(); main && main != this && main->MDIForm())
          main->MDIForm()->UpdateMenuLine();
      return;
    }
    case WM_MDIACTIVATE:
    case WM_MDIDESTROY: {
      const auto alive = alive_;
      CallOld(message);
      if (!*alive || form_->FormStyle() != fsMDIChild) return;
      TsSkinProvider* main = MainSkinProvider();
      if (!main || main == this || main->Destroying()) return;
      if (Zoomed()) {
        SendMessageW(main->Form()->Handle(), WM_NCPAINT, 1, 0);
        main->RepaintMainFrame(true);
      } else {
        main->RequestRepaint();
      }
      return;
    }
    case WM_ENTERMENULOOP:
      // The system draws the menu bar natively during its loop, over a
      // maximized child's buttons: a small window shows them meanwhile.
      if (form_->FormStyle() == fsMDIForm && !inMenuLoop_ && MdiButtonsVisible()) {
        inMenuLoop_ = true;
        ShowMdiIcons();
      }
      CallOld(message);
      return;
    case WM_EXITMENULOOP:
      inMenuLoop_ = false;
      mdiIcons_.reset();
      CallOld(message);
      return;
    case CM_MOUSEENTER:
      CallOld(message);
      SetActiveControl(FormHandle());
      if (borderForm_) borderForm_->UpdateExBorders(false, 255);
      return;
    case 0xB03A:
      CallOld(message);
      // The form's window is made anew: the frame and its bars are refreshed for it.
      FreeFormScrollBars();
      if (Manager()) SendSkinCommandToWnd(FormHandle(), scRefresh, reinterpret_cast<LPARAM>(Manager()));
      return;
    case CM_RECREATEWND: {
      const HWND before = FormHandle();
      const auto alive = alive_;
      CallOld(message);
      // The editor knows the window gone: it is told the new one.
      if (*alive && before && before == editorRegistered && FormHandle() != before) {
        editorRegistered = nullptr;
        editorPreview = true;
        RegisterInSkinEditor(FormHandle());
      }
      return;
    }
    case 0xB04C:
      message.Result = 0;
      return;
    case RegionVetoMessage:
      // The form's own answer (0 by default) lets the region go ahead.
      CallOld(message);
      return;
    default:
      if (message.Msg == AdaptChildMessage()) {
        AdaptNewWindow(reinterpret_cast<HWND>(message.LParam));
        return;
      }
      CallOld(message);
      return;
  }
}




void TsSkinProvider::ShowMdiIcons() {
  HWND wnd = FormHandle();
  if (!wnd) return;
  constexpr int kWidth = 60;
  const int frame = FrameWidthOf(wnd, ExtBorder(), false);
  const int height = GetSystemMetrics(SM_CYMENU) - 1 + 4;
  RECT r{};
  GetWindowRect(wnd, &r);
  const POINT at{r.right - kWidth - frame, r.top + frame + SystemCaptionHeight(form_)};
  if (!mdiIcons_) {
    mdiIcons_.reset(New<TForm>(Application));
    mdiIcons_->SetTag(AuxiliaryWindowTag);
    mdiIcons_->SetName(L"acMDIIcons");
    mdiIcons_->SetBorderStyle(bsNone);
  }
  // The same place of the image.
  const POINT origin = ImageOrigin();
  const POINT from{at.x - r.left + origin.x, at.y - r.top + origin.y};
  mdiIcons_->OnPaint = [this, from](TObject*) {
    TBitmap* image = skinData_->CacheBmp();
    if (!mdiIcons_ || !image || image->Empty()) return;
    ImageDC dc(image);
    BitBlt(mdiIcons_->Canvas()->Handle(), 0, 0, kWidth, GetSystemMetrics(SM_CYMENU) + 3, dc.Handle(), from.x, from.y,
           SRCCOPY);
  };
  HWND icons = mdiIcons_->Handle();
  SetWindowLongPtrW(icons, GWL_EXSTYLE,
                    (GetWindowLongPtrW(icons, GWL_EXSTYLE) & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  SetWindowPos(icons, HWND_TOP, at.x, at.y, kWidth, height, SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RedrawWindow(icons, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TsSkinProvider::RegisterInSkinEditor(HWND wnd) {
  if (!editorPreview || editorRegistered || !wnd) return;
  if (Application->MainForm() && Application->MainForm() != form_) return;
  editorRegistered = wnd;
  editorPreview = false;
  for (int attempt = 0; attempt <= 100; ++attempt) {
    HWND editor = FindWindowW(nullptr, L"DarudOdero Editor");
    if (!editor) return;
    // A hung editor holds the program no longer than a moment.
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(editor, kSkinEditorMessage, kSkinEditorRegister, reinterpret_cast<LPARAM>(wnd),
                            SMTO_ABORTIFHUNG, 200, &answer) &&
        answer == 1)
      return;
  }
}

void TsSkinProvider::OnActivateApp(TMessage& message) {
  const auto alive = alive_;
  CallOld(message);
  if (!*alive || (stateBits_ & sfsMinimizing)) return;
  if (borderForm_) {
    borderForm_->UpdateExBorders(false, 255);
    return;
  }
  // The application activated while its main form still counts as
  // minimized (no minimize picture holds it there): it comes back.
  HWND wnd = FormHandle();
  const TacMinTimer* timer = MinTimer();
  if (!wnd || form_ != Application->MainForm() || !message.WParam || form_->WindowState() != wsMinimized ||
      (timer && timer->ImageReady()))
    return;
  form_->SetWindowState(wsNormal);
  InvalidateRect(wnd, nullptr, TRUE);
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void TsSkinProvider::OnParentNotify(TMessage& message) {
  const WORD event = LOWORD(message.WParam);
  if (ComponentState().Contains(csLoading) || form_->ComponentState().Contains(csLoading) ||
      (event != WM_CREATE && event != WM_DESTROY)) {
    CallOld(message);
    return;
  }
  const auto alive = alive_;
  CallOld(message);
  if (!*alive) return;
  // The form's controls hear of a window made or gone on the form (one
  // showing the form's picture behind it takes it anew).
  BroadcastToControls(form_, SkinCommand(scChildChanged, 0));
  if (!*alive) return;
  // A child made or gone may change how far the form scrolls.
  if (scrollWnd_ && drawNonClientArea_) scrollWnd_->Refresh(true);
  if (event != WM_CREATE) return;
  // A window put on the form at run time is skinned before it first paints.
  HWND child = reinterpret_cast<HWND>(message.LParam);
  if (!child || !IsWindow(child)) return;
  if (FindControl(child)) {
    AdaptNewWindow(child);
    return;
  }
  // A raw window is not shown yet while it is being made: it is taken
  // once its creation is done, still before any paint (posted messages
  // come first).
  PostMessageW(FormHandle(), AdaptChildMessage(), 0, message.LParam);
}

void TsSkinProvider::OnControlListChange(TMessage& message) {
  auto* control = reinterpret_cast<TControl*>(message.WParam);
  const auto alive = alive_;
  CallOld(message);
  // A form being read puts its controls in one by one: it is adapted whole later.
  if (!*alive || !control || !message.LParam || form_->ComponentState().Contains(csLoading)) return;
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    // Its window comes later (WM_PARENTNOTIFY); one that stands is taken now.
    if (windowed->HandleAllocated()) AdaptControls(windowed->Parent());
    BroadcastToControls(form_, SkinCommand(scChildChanged, 0));
  }
}

UINT TsSkinProvider::AdaptChildMessage() {
  static const UINT message = RegisterWindowMessageW(L"TessariloAdaptChild");
  return message;
}

void TsSkinProvider::AdaptNewWindow(HWND child) {
  // Only the form's own living children (the message may come from anywhere).
  if (!Skinned() || !form_->HandleAllocated() || !IsWindow(child) || GetParent(child) != form_->Handle()) return;
  if (!adapter_) adapter_ = std::make_unique<TacCtrlAdapter>(this);
  if (TWinControl* control = FindControl(child)) {
    // The control and what lies on it; the rest of the form is as it was.
    if (!Manager() || !Manager()->SkinningRules().Contains(srThirdParty)) return;
    if (adapter_->AcceptsControl(control)) adapter_->AddWinControlItem(control, L"");
    adapter_->AdaptChildControls(control);
  } else {
    adapter_->AddRawWindow(child);
  }
}

void RegisterSkinFormsClasses() {
  static const bool done = [] {
    RegisterEnum<TsGripMode>({L"gmNone", L"gmRightBottom"});
    RegisterEnum<TsResizeMode>({L"rmStandard", L"rmBorder"});
    Properties<TacAddedTitle, TPersistent>()
        .String(L"Text", &TacAddedTitle::Text, &TacAddedTitle::SetText)
        .Object(L"Font", &TacAddedTitle::Font)
        .Boolean(L"ShowMainCaption", &TacAddedTitle::ShowMainCaption, &TacAddedTitle::SetShowMainCaption, true);
    Properties<TsTitleIcon, TPersistent>()
        .Integer(L"Height", &TsTitleIcon::Height, &TsTitleIcon::SetHeight, 0)
        .Integer(L"Width", &TsTitleIcon::Width, &TsTitleIcon::SetWidth, 0)
        .Boolean(L"Visible", &TsTitleIcon::Visible, &TsTitleIcon::SetVisible, true)
        .Object(L"Glyph", &TsTitleIcon::Glyph)
        .Stored([](const TsTitleIcon& icon) { return !icon.Glyph()->Empty(); });
    Properties<TsTitleButton, TCollectionItem>()
        .Boolean(L"UseSkinData", &TsTitleButton::UseSkinData, &TsTitleButton::SetUseSkinData, true)
        .String(L"Name", &TsTitleButton::Name, &TsTitleButton::SetName)
        .Object(L"Glyph", &TsTitleButton::Glyph)
        .Stored([](const TsTitleButton& button) { return !button.Glyph()->Empty(); })
        .Boolean(L"Enabled", &TsTitleButton::Enabled, &TsTitleButton::SetEnabled, true)
        .String(L"Hint", &TsTitleButton::Hint, &TsTitleButton::SetHint)
        .Boolean(L"Visible", &TsTitleButton::Visible, &TsTitleButton::SetVisible, true);
    Properties<TsTitleButtons, TCollection>();
    Properties<TsSkinProvider, TComponent>()
        .Object(L"AddedTitle", &TsSkinProvider::AddedTitle)
        .Boolean(L"AllowAnimation", &TsSkinProvider::AllowAnimation, &TsSkinProvider::SetAllowAnimation, true)
        .Boolean(L"AllowExtBorders", &TsSkinProvider::AllowExtBorders, &TsSkinProvider::SetAllowExtBorders, true)
        .Enum(L"CaptionAlignment", &TsSkinProvider::CaptionAlignment, &TsSkinProvider::SetCaptionAlignment,
              taLeftJustify)
        .Enum(L"GripMode", &TsSkinProvider::GripMode, &TsSkinProvider::SetGripMode, gmNone)
        .Enum(L"ResizeMode", &TsSkinProvider::ResizeMode, &TsSkinProvider::SetResizeMode, rmStandard)
        .Boolean(L"AllowBlendOnMoving", &TsSkinProvider::AllowBlendOnMoving, &TsSkinProvider::SetAllowBlendOnMoving,
                 true)
        .Boolean(L"DrawNonClientArea", &TsSkinProvider::DrawNonClientArea, &TsSkinProvider::SetDrawNonClientArea,
                 true)
        .Object(L"SkinData", &TsSkinProvider::SkinData)
        .Boolean(L"MakeSkinMenu", &TsSkinProvider::MakeSkinMenu, &TsSkinProvider::SetMakeSkinMenu, false)
        .String(L"MenuLineSkin", &TsSkinProvider::MenuLineSkin, &TsSkinProvider::SetMenuLineSkin)
        .Boolean(L"ScreenSnap", &TsSkinProvider::ScreenSnap, &TsSkinProvider::SetScreenSnap, false)
        .Integer(L"SnapBuffer", &TsSkinProvider::SnapBuffer, &TsSkinProvider::SetSnapBuffer, 10)
        .Boolean(L"ShowAppIcon", &TsSkinProvider::ShowAppIcon, &TsSkinProvider::SetShowAppIcon, true)
        .Object(L"TitleButtons", &TsSkinProvider::TitleButtons)
        .Object(L"TitleIcon", &TsSkinProvider::TitleIcon)
        .String(L"TitleSkin", &TsSkinProvider::TitleSkin, &TsSkinProvider::SetTitleSkin)
        .Boolean(L"UseGlobalColor", &TsSkinProvider::UseGlobalColor, &TsSkinProvider::SetUseGlobalColor, true);
    RegisterComponentClass<TsSkinProvider, TComponent>();
    return true;
  }();
  (void)done;
}

}  // namespace skin
