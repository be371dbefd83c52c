/*
 * Keeps a process-wide list of skinned forms and delivers skin messages to forms, their controls
 * and child windows. BroadcastToForms serves the application's unskinned forms, walking its
 * components from last to first, then hands over to BroadcastToSkinnedForms, which serves the
 * listed forms and the visible adapted dialog windows. A served form's own window, its controls
 * and, for an MDI form, its client window each get the message. InstallSkinBroadcast registers the
 * skin-change and main-window handlers once.
 */
#include "skin/common/SkinBroadcasts.h"

#include <vector>

#include "classlib/controls/Application.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/DialogHook.h"
#include "skin/common/MainWindowHook.h"
#include "skin/common/SkinChanges.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinnedFormPasses.h"
#include "skin/manager/SkinBroadcast.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

std::vector<TCustomForm*>& SkinnedForms() {
  // A function-local static, built on first use; it holds pointers it does not own.
  static std::vector<TCustomForm*> forms;
  return forms;
}


void ServeForm(TCustomForm* form, const TMessage& message) {
  // The controls are served even when the form has no window yet.
  if (form->HandleAllocated()) SendSkinMessage(form->Handle(), message);
  BroadcastToControls(form, message);
  // The MDI client is no control of the form: it hears of it separately.
  if (auto* mdi = dynamic_cast<TForm*>(form); mdi && mdi->FormStyle() == fsMDIForm && !Destroying(mdi))
    if (HWND client = mdi->ClientHandle()) SendSkinMessage(client, message);
}

}  // namespace

// A linear search by pointer.
bool IsSkinnedForm(const TCustomForm* form) {
  for (TCustomForm* skinned : SkinnedForms())
    if (skinned == form) return true;
  return false;
}

// A copy, so callers may keep walking it while forms are added or removed.
std::vector<TCustomForm*> SkinnedFormList() { return SkinnedForms(); }

void SendEndUpdateToChildren(TWinControl* parent) {
  // Nothing while an animation runs.
  if (!parent || AnimationRunning()) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (!windowed || Destroying(child)) continue;
    // Only direct children that are showing and have a handle; grandchildren are not reached.
    if (windowed->HandleAllocated() && windowed->Showing()) SendSkinCommandToWnd(windowed->Handle(), scEndUpdate, 0);
  }
}

void SendEndUpdateToChildWnds(HWND wnd) {
  // Each direct child window in z-order, and only those with the child style.
  for (HWND child = GetTopWindow(wnd); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongW(child, GWL_STYLE) & WS_CHILD) != 0) SendSkinCommandToWnd(child, scEndUpdate, 0);
}

void BroadcastToControls(TWinControl* control, const TMessage& message) {
  if (!control) return;
  for (int i = 0; i < control->ControlCount(); ++i) {
    TControl* child = control->Controls(i);
    // The first child being destroyed ends the whole walk, not just that child.
    if (Destroying(child)) return;
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (!windowed || !windowed->HandleAllocated()) {
      PerformSkinMessage(child, message);
    } else if ((SendSkinCommandToWnd(windowed->Handle(), scIsSkinned, 0) & 0xFF) != 0) {
      SendSkinMessage(windowed->Handle(), message);
    } else {
      BroadcastToControls(windowed, message);
    }
  }
}

void SendToChildWindows(HWND wnd, const TMessage& message) {
  struct Walk {
    HWND parent;
    const TMessage* message;
  } walk{wnd, &message};
  // EnumChildWindows visits every descendant; the parent check keeps the message to direct
  // children.
  EnumChildWindows(
      wnd,
      [](HWND child, LPARAM data) -> BOOL {
        const auto* w = reinterpret_cast<const Walk*>(data);
        if (GetParent(child) == w->parent) SendSkinMessage(child, *w->message);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
}

void BroadcastToForms(const TMessage& message) {
  TApplication* application = Application;
  for (int i = application->ComponentCount() - 1; i >= 0; --i) {
    // A served form may remove components, so the index is checked against the count again.
    if (i >= application->ComponentCount()) return;
    auto* form = dynamic_cast<TForm*>(application->Components(i));
    if (!form || form->FormStyle() == fsMDIChild || Destroying(form) ||
        form->ComponentState().Contains(csLoading))
      continue;
    // Forms that answer code 7 are the skinned ones, served next.
    if (IsSkinnedForm(form) || (form->HandleAllocated() && SendBoolSkinCommand(form->Handle(), scIsSkinned)))
      continue;
    ServeForm(form, message);
  }
  BroadcastToSkinnedForms(message);
}

void BroadcastToSkinnedForms(const TMessage& message) {
  // A served form may add or remove forms: walk a copy, skipping the gone.
  const std::vector<TCustomForm*> forms = SkinnedForms();
  for (TCustomForm* form : forms) {
    if (!IsSkinnedForm(form) || Destroying(form)) continue;
    ServeForm(form, message);
  }
  if (const auto& adapted = DialogHookServices().VisibleAdaptedWindows)
    for (HWND wnd : adapted())
      if (IsWindowVisible(wnd)) SendSkinMessage(wnd, message);
}

int AddSkinnedForm(TCustomForm* form) {
  // Duplicates are not checked: adding a form twice stores it twice and counts both.
  SkinnedForms().push_back(form);
  return static_cast<int>(SkinnedForms().size());
}

void RemoveSkinnedForm(TCustomForm* form) {
  auto& forms = SkinnedForms();
  for (std::size_t i = 0; i < forms.size();) {
    if (forms[i] == form) {
      // The last entry fills the gap, so order is not kept; the index is not advanced, so the
      // moved entry is checked too and every copy goes.
      forms[i] = forms.back();
      forms.pop_back();
    } else {
      ++i;
    }
  }
}

void InstallSkinBroadcast() {
  // A static initialised by a lambda, so the handlers are set once however often this is called.
  static const bool installed = [] {
    SetSkinChangeHandler([](TsSkinManager& manager, TsSkinChange change, bool repaint) {
      switch (change) {
        case TsSkinChange::NewSkin: SendNewSkinToWindows(manager, repaint); break;
        case TsSkinChange::RemoveSkin: SendRemoveSkinToWindows(manager); break;
        case TsSkinChange::Repaint: RepaintSkinnedForms(manager, repaint); break;
        case TsSkinChange::BeforeLoad: SnapshotSkinnedForms(manager); break;
        case TsSkinChange::SnapshotDropped: DropSkinnedFormSnapshots(manager); break;
      }
    });
    SetMainWindowHookHandler(HandleMainWindowMessage);
    return true;
  }();
  (void)installed;
}

}  // namespace skin
