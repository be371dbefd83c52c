/*
 * Binds a skin adapter to a control's window and routes the window's messages through it. Bind
 * either replaces a class-library control's WindowProc with a forwarding object or, for a bare
 * window, installs a thunk. Either way it stores the adapter in a window property so GetAdapter
 * can find it. AdapterWndProc sends skin commands and messages to the virtual skinned handlers
 * while the adapter paints, and to SharedMessage otherwise; whatever is left goes to CallPrev, the
 * procedure that was there before. Create must run first, and UndoBinding (from the destructor) or
 * UnhookAdapterWindow takes the binding away, restoring the control's style, parameters and theme
 * unless the control is going with its form.
 */
#include "skin/adapters/MainWnd.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/WinControl.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/HotWindow.h"
#include "skin/adapters/WindowThunk.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/Composition.h"
#include "skin/common/HotTracking.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/common/ThemeEntries.h"
#include "skin/core/ControlClassCodes.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/CtrlAdapter.h"
#include "skin/manager/SkinableMenusLink.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/GlowWindows_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// Name of the window property that holds the adapter pointer; set in Bind and looked up by
// GetAdapter.
constexpr wchar_t kAdapterProp[] = L"ACSBSC";

}  // namespace

// Shared by the adapter and each copy of its installed procedure: clearing Adapter makes every
// copy forward to Old, so a procedure left in someone's chain never calls a deleted adapter.
struct TForwardCell {
  TacMainWnd* Adapter = nullptr;
  TWndMethod Old;
};

namespace {

// Lives as long as some WindowProc holds the adapter's procedure. When the
// last one goes (the control is being destroyed, or a party dropped the
// chain) the adapter learns that it is no longer bound.
struct TInstallMark {
  // Weak, so the mark keeps no cell alive; when the adapter has already reset its cell, the lock
  // fails and nothing is told.
  std::weak_ptr<TForwardCell> Cell;
  ~TInstallMark() {
    if (auto cell = Cell.lock(); cell && cell->Adapter) cell->Adapter->BindingLost();
  }
};

}  // namespace

namespace {

// What replaces a control's WindowProc. Recognised by its type, so the
// adapter can tell whether the control's procedure is still its own.
struct TAdapterProc {
  // Every copy of the std::function shares one Mark, so the mark's destructor runs only when the
  // last copy is destroyed.
  std::shared_ptr<TForwardCell> Cell;
  std::shared_ptr<TInstallMark> Mark;
  void operator()(TMessage& m) const {
    // A local copy keeps the cell alive even if AdapterWndProc resets cell_ while it handles the
    // message.
    std::shared_ptr<TForwardCell> cell = Cell;  // the adapter may let go of it meanwhile
    if (cell->Adapter) cell->Adapter->AdapterWndProc(m);
    else if (cell->Old) cell->Old(m);
  }
};

// True only while the control's WindowProc is still a TAdapterProc holding this very cell; a
// procedure that another party installed over it gives false.
bool IsOwnProc(const TControl* control, const std::shared_ptr<TForwardCell>& cell) {
  const auto* proc = control->WindowProc().target<TAdapterProc>();
  return proc && proc->Cell == cell;
}

}  // namespace

// True when the provider's form is skinned but does not draw its non-client area. The control's
// theme is then left alone both on Create and on unbinding.
bool FormKeepsItsFrame(const TsCommonData* skinData) {
  TWinControl* form = skinData ? skinData->ProviderForm() : nullptr;
  const TsSkinnedForm* skinned = form ? SkinnedFormOf(form) : nullptr;
  return skinned && !skinned->DrawNonClientArea();
}

// Process-wide flags, read when adapters are created: one is copied into DlgMode, the other forces
// a custom font on the skin data.
bool& AdapterDialogChildren() {
  static bool value = false;
  return value;
}

bool& AdapterCustomFont() {
  static bool value = false;
  return value;
}

// Unbinding comes first, because it still reads SkinData; the skin data is deleted only when
// InitSkinData made it.
TacMainWnd::~TacMainWnd() {
  UndoBinding();
  if (OwnSkinData) delete SkinData;
  SkinData = nullptr;
  SkinManager = nullptr;
}

bool TacMainWnd::HasOldWindowProc() const { return cell_ && cell_->Old; }

WNDPROC TacMainWnd::OldWndProc() const { return thunk_ ? thunk_->OldProc() : nullptr; }

void TacMainWnd::InitSkinData(HWND handle, TsSkinManager* skinManager, TsCommonData* skinData) {
  CtrlHandle = handle;
  SkinManager = skinManager;
  Destroyed = false;
  if (skinData) {
    SkinData = skinData;
  } else {
    // Skin data made here belongs to the adapter and is freed by the destructor.
    OwnSkinData = true;
    SkinData = new TsCommonData(nullptr, true);
    if (skinManager) SkinData->SetSkinManager(skinManager);
  }
  if (!SkinManager) SkinManager = SkinData->SkinManager();
  // The flag can only turn a custom font on; when it is off, the data keeps its own setting.
  SkinData->SetCustomFont(AdapterCustomFont() ? true : SkinData->CustomFont());
}

void TacMainWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                        TsCommonData* skinData) {
  CtrlHandle = handle;
  const std::wstring section = skinSection.empty() ? std::wstring(DefaultSection()) : skinSection;
  // The theme is taken away only when the form does not keep its frame, the section is not
  // "DIALOG" and the control does not keep its visual style; UndoBinding puts the theme back under
  // the matching test.
  if (!FormKeepsItsFrame(skinData) && section != L"DIALOG" && !KeepsVisualStyle())
    acSetWindowTheme(handle, L" ", L" ");
  InitSkinData(handle, skinManager, skinData);
  if (SkinData->SkinSection().empty()) SkinData->SetSkinSection(section);
  DlgMode = AdapterDialogChildren();
  // Parameters are saved before the adapter binds, so that RestoreControlParams can later return
  // them as they were.
  SaveControlParams();
  ParamsChanged = false;
  ReadCaption();
  AttachToWindow(handle, repaint);
  MarkOwnerOpaque();
}

void TacMainWnd::AttachToWindow(HWND handle, bool /*repaint*/) { HookAdapterWindow(this, handle); }

void TacMainWnd::MarkOwnerOpaque() {
  if (TControl* owner = SkinData->OwnerControl()) {
    // The style is saved before csOpaque is added; UndoBinding restores this saved copy.
    SavedControlStyle = owner->ControlStyle();
    owner->ControlStyle().Include(csOpaque);
  }
}

void TacMainWnd::ReadCaption() {
  const int length = GetWindowTextLengthW(CtrlHandle);
  // One extra character leaves room for the terminator; the text is then cut to the count read,
  // which leaves it empty when reading fails.
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int read = GetWindowTextW(CtrlHandle, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(read, 0)));
  Caption = std::move(text);
}

void TacMainWnd::Bind(HWND handle) {
  ScrollSending = false;
  CtrlHandle = handle;
  // The property is set on both paths below, so GetAdapter finds the adapter whichever way it is
  // bound.
  SetPropW(handle, kAdapterProp, reinterpret_cast<HANDLE>(this));
  TControl* target = SkinData ? SkinData->OwnerControl() : nullptr;
  if (!target && SkinData) target = SkinData->ProviderForm();
  if (target) {
    cell_ = std::make_shared<TForwardCell>();
    cell_->Adapter = this;
    // The previous WindowProc is kept so that CallPrev and the forwarding procedure can still
    // reach it.
    cell_->Old = target->WindowProc();
    auto mark = std::make_shared<TInstallMark>();
    mark->Cell = cell_;
    target->SetWindowProc(TAdapterProc{cell_, mark});
    boundControl_ = target;
  } else {
    // Without a class-library control, the raw window procedure is subclassed through a thunk.
    thunk_ = TWindowThunk::Install(handle, [this](TMessage& m) { AdapterWndProc(m); });
  }
}

bool TacMainWnd::Unbind(bool abandon) {
  if (thunk_) {
    // Remove fails when something has been installed over the thunk. Without abandon the adapter
    // then stays bound and false is returned; with abandon the thunk is released.
    if (!thunk_->Remove()) {
      if (!abandon) return false;
      thunk_->Release();
    }
    thunk_ = nullptr;
    return true;
  }
  if (cell_) {
    // With no bound control there is nothing to check, so the procedure counts as the adapter's
    // own.
    const bool own = !boundControl_ || IsOwnProc(boundControl_, cell_);
    if (!own && !abandon) return false;
    cell_->Adapter = nullptr;
    // The old procedure goes back only when ours is still on top, so a chain built over it is not
    // cut; otherwise the procedure stays installed and forwards to Old.
    if (boundControl_ && own) boundControl_->SetWindowProc(cell_->Old);
    cell_.reset();
    boundControl_ = nullptr;
  }
  return true;
}

// Called by the install mark's destructor once the last installed copy of the procedure is gone.
void TacMainWnd::BindingLost() {
  // The control (and with it its window) is on its way out: nothing of it
  // may be touched any more.
  if (cell_) cell_->Adapter = nullptr;
  cell_.reset();
  boundControl_ = nullptr;
  ForgetHotWindow(CtrlHandle);
  ForgetActiveWindow(CtrlHandle);
  Destroyed = true;
}

void TacMainWnd::FinishUnbind(HWND handle, bool repaint) {
  RemovePropW(handle, kAdapterProp);
  RestoreControlParams();
  if (IsWindowVisible(handle)) UpdateWindowFrame(handle, repaint);
  // Marks the adapter unbound; from here, Painting() and the unbinding paths treat it as gone.
  Destroyed = true;
}

void TacMainWnd::UndoBinding() {
  // Whatever state the adapter is in, nothing may call into it once it is
  // gone: a binding still in place forwards to the old procedure from now on.
  const bool wasBound = !Destroyed;
  if (wasBound && SkinData && SkinManager) {
    if (TControl* owner = SkinData->OwnerControl(); owner && !SavedControlStyle.Empty())
      owner->SetControlStyle(SavedControlStyle);
  }
  // The controls of a form adapter emptied outside a skin removal go with
  // their form: nothing of theirs is put back. Only what would point at
  // this adapter is taken away; the installed procedure forwards to the
  // control's own from now on.
  const bool leftAsTheyAre = wasBound && FormAdapterItemsGoing() && !(SkinManager && SkinManager->RemovingSkin());
  // The thunk is removed or released even for controls left as they are, since it calls into this
  // adapter.
  if (thunk_) {
    if (!thunk_->Remove()) thunk_->Release();
    thunk_ = nullptr;
  }
  if (cell_) {
    cell_->Adapter = nullptr;
    if (!leftAsTheyAre && boundControl_ && IsOwnProc(boundControl_, cell_)) boundControl_->SetWindowProc(cell_->Old);
    cell_.reset();
    boundControl_ = nullptr;
  }
  if (wasBound && CtrlHandle && IsWindow(CtrlHandle)) {
    // Only a property that still names this adapter is removed; a property pointing at another
    // adapter bound later stays.
    if (GetPropW(CtrlHandle, kAdapterProp) == reinterpret_cast<HANDLE>(this)) RemovePropW(CtrlHandle, kAdapterProp);
    if (SkinData && SkinManager && !leftAsTheyAre) {
      RestoreControlParams();
      // A list view under composition keeps the style it has now.
      const bool composedList = SkinData->COC == COC_ListView && acDwmCompositionEnabled();
      // Passing null for both names gives the window back its default theme.
      if (!FormKeepsItsFrame(SkinData) && !composedList) acSetWindowTheme(CtrlHandle, nullptr, nullptr);
    }
  }
  ForgetHotWindow(CtrlHandle);
  Destroyed = true;
}

LRESULT TacMainWnd::CallPrev(TMessage& message) {
  if (cell_ && cell_->Old) {
    // Only the LParam and the result are copied back; a change the old procedure makes to WParam
    // is lost.
    TMessage m{message.Msg, message.WParam, message.LParam, 0};
    cell_->Old(m);
    message.LParam = m.LParam;
    message.Result = m.Result;
  } else if (thunk_) {
    message.Result = thunk_->CallOld(message.Msg, message.WParam, message.LParam);
  } else {
    message.Result = 0;
  }
  return message.Result;
}

void TacMainWnd::PassToChildren(TMessage& message) {
  SendToChildren(dynamic_cast<TWinControl*>(SkinData ? SkinData->OwnerControl() : nullptr), CtrlHandle, message);
}

void TacMainWnd::PassNewSkinOn(TMessage& message) {
  // The qualified call runs the base handling directly, not an override.
  if (FromOwnManager(message)) TacMainWnd::SkinnedMessage(message);
  else PassToChildren(message);
}

void TacMainWnd::PassOnAndInvalidate(TMessage& message) {
  TacMainWnd::SkinnedMessage(message);
  InvalidateRect(CtrlHandle, nullptr, TRUE);
}

void TacMainWnd::TrackMouse() {
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  // Nothing is hot-tracked at design time or while the window is disabled.
  if (!manager || manager->ComponentState().Contains(csDesigning) || !IsWindowEnabled(CtrlHandle)) return;
  if (HotWindow() != CtrlHandle) SetHotWindow(*manager, CtrlHandle);
}

void TacMainWnd::HookOwnerPopup() {
  TControl* owner = SkinData ? SkinData->OwnerControl() : nullptr;
  if (owner) HookContextPopup(SkinManager, owner->PopupMenu());
}

void TacMainWnd::HandleDestroy(TMessage& message) {
  if (SkinData && SkinData->GlowID != -1) {
    paint::CloseGlow(SkinData->GlowID);
    SkinData->GlowID = -1;
  }
  ForgetHotWindow(CtrlHandle);
  if (HasOldWindowProc() || thunk_) {
    CallPrev(message);
    // A non-zero result from the previous procedure leaves the adapter bound; exceptions from
    // unbinding are swallowed so the destroy message still completes.
    if (message.Result == 0) {
      try {
        UnbindOnDestroy();
      } catch (...) {
      }
    }
  } else {
    message.Result = 0;  // nowhere to pass it: never back to the window itself
  }
}

void TacMainWnd::UnbindOnDestroy() {
  // With abandon set, Unbind returns true on both of its paths, so parameters are restored unless
  // the adapter was already unbound.
  if (!Destroyed && Unbind(true)) FinishUnbind(CtrlHandle, false);
}

void TacMainWnd::AdapterWndProc(TMessage& message) {
  // While the adapter does not paint, all traffic goes to the shared handling, skin commands
  // included; codes above MaxCommonCode are never sent to SkinnedCommand.
  if (!Painting()) SharedMessage(message);
  else if (message.Msg == SkinCommandMessage && SkinCommandCode(message.WParam) <= MaxCommonCode)
    SkinnedCommand(message, SkinCommandCode(message.WParam));
  else SkinnedMessage(message);
}

void TacMainWnd::SharedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_DESTROY:
    case WM_NCDESTROY:
      HandleDestroy(message);
      return;
    case WM_SIZE:
      if (SkinData) SkinData->BGChanged = true;
      break;
    case WM_SETTEXT:
      CallPrev(message);
      ReadCaption();
      return;
    case WM_CONTEXTMENU:
      HookOwnerPopup();
      break;
    case WM_UPDATEUISTATE:
      // Swallowed: the previous procedure never sees it and the result is left as it was.
      return;
    case WM_MOUSEMOVE:
      TrackMouse();
      break;
    case WM_PRINT:
      // WParam carries the print DC into WM_PAINT.
      message.Result = SendMessageW(CtrlHandle, WM_PAINT, message.WParam, message.LParam);
      return;
    default:
      break;
  }
  CommonPart(message);
}

void TacMainWnd::CommonPart(TMessage& message) {
  // Ordinary messages, foreign or high command codes, or an inactive manager go straight to the
  // previous procedure.
  if (!SkinData || !SkinManager || !SkinManager->Active() || message.Msg != SkinCommandMessage ||
      SkinCommandCode(message.WParam) > MaxCommonCode) {
    CallPrev(message);
    return;
  }
  if (RefusedFromStranger(message)) return;
  const std::uint16_t code = SkinCommandCode(message.WParam);
  // The sender puts its manager in LParam; only commands from this adapter's own manager change
  // its skin state.
  const bool ownManager = message.LParam == reinterpret_cast<LPARAM>(SkinManager);
  switch (code) {
    case scNewSkin:
      if (ownManager) {
        SkinData->UpdateIndexes();
        SkinData->BGChanged = true;
        PassToChildren(message);
      }
      break;
    case scRemoveSkin:
      if (ownManager) RestoreControlParams();
      break;
    case scRefresh:
      if (!ownManager) break;
      SkinData->UpdateIndexes();
      SkinData->BGChanged = true;
      SkinData->SetUpdating(false);
      // A refresh paints the control directly and is not passed on.
      if (IsWindowVisible(CtrlHandle)) SendMessageW(CtrlHandle, WM_PAINT, 0, 0);
      return;
    case scEndUpdate:
      if (EndUpdate(RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME)) return;
      break;
    case scIsLocked:
      message.Result = SkinData->Updating() ? 1 : 0;
      return;
    case scBGVaries:
      if (!SkinData->OwnerControl()) break;
      CommonMessage(message, SkinData);
      return;
    case scPrepareCache:
      PrepareAdapterCache(SkinData, CtrlHandle, false);
      break;
    case scGetBGInfo:
      FillBGInfo(SkinData, *reinterpret_cast<TacBGInfo*>(message.LParam), 0, CtrlHandle);
      return;
    default:
      if (SharedAnswer(message, code)) return;
      break;
  }
  CallPrev(message);
}

bool TacMainWnd::EndUpdate(UINT redrawFlags) {
  // Only an update this data started itself is ended here; the redraw waits until no other update
  // is still running.
  if (!SkinData->OwnUpdating()) return false;
  SkinData->SetUpdating(false);
  if (!SkinData->Updating()) RedrawWindow(CtrlHandle, nullptr, nullptr, redrawFlags);
  return true;
}

bool TacMainWnd::SharedAnswer(TMessage& message, std::uint16_t code) {
  switch (code) {
    case scIsSkinned:
      Answer(message, 1);
      return true;
    case scSetSection:
      if (message.LParam != 0)
        SkinData->SetSkinSection(reinterpret_cast<const TsCommonData*>(message.LParam)->SkinSection());
      CallPrev(message);
      return true;
    case scGetBGColor:
      // A zero answer from the previous procedure is replaced by the adapter's own background
      // colour.
      if (CallPrev(message) == 0)
        message.Result = static_cast<LRESULT>(static_cast<std::uint32_t>(GetBGColor(SkinData, 0, CtrlHandle)));
      return true;
    case scGetSkinData:
      Answer(message, reinterpret_cast<LRESULT>(SkinData));
      return true;
    case scSetPrintDC:
      StorePrintDC(SkinData, message.LParam);
      CallPrev(message);
      return true;
    case scGetApplication:
      Answer(message, ApplicationAnswer());
      return true;
    default:
      return false;
  }
}

// Null for a window that carries no adapter property.
TacMainWnd* GetAdapter(HWND handle) { return reinterpret_cast<TacMainWnd*>(GetPropW(handle, kAdapterProp)); }

void HookAdapterWindow(TacMainWnd* adapter, HWND handle) {
  if (adapter) adapter->Bind(handle);
}

void UnhookAdapterWindow(HWND handle, bool freeAdapter, bool repaint, TacMainWnd*& adapter) {
  if (!adapter) return;
  // Without abandon, unbinding can fail when another procedure has been installed over the
  // adapter's; FinishUnbind is skipped, and a freed adapter's destructor then undoes what is still
  // bound.
  if (!adapter->Destroyed && adapter->Unbind()) adapter->FinishUnbind(handle, repaint);
  if (freeAdapter) {
    delete adapter;
    adapter = nullptr;
  }
}

// LParam comes back through the reference, since the previous procedure may change it.
LRESULT CallPrevWndProc(TacMainWnd* adapter, HWND /*handle*/, UINT msg, LPARAM& lParam, WPARAM wParam) {
  if (!adapter) return 0;
  TMessage m{msg, wParam, lParam, 0};
  adapter->CallPrev(m);
  lParam = m.LParam;
  return m.Result;
}

void UpdateWindowFrame(HWND handle, bool repaint) {
  // Repaint makes the system recompute and redraw the frame; otherwise WM_NCPAINT with 1 only
  // repaints the whole frame.
  if (repaint)
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  else
    SendMessageW(handle, WM_NCPAINT, 1, 0);
}

}  // namespace skin::adapters
