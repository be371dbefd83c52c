/*
 * Keeps the check state in state_ and pushes it into the system button with BM_SETCHECK, both when
 * the state changes and right after the window is created. A user's click arrives as a reflected
 * BN_CLICKED and goes through Toggle, so it takes the same path as a call to SetState.
 */
#include "classlib/controls/CheckBox.h"

#include "classlib/controls/Actions.h"

namespace classlib {

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
  StoreBounds(0, 0, 97, 17);
  SetColor(clBtnFace);
  SetParentColor(true);
}

void TCustomCheckBox::SetState(TCheckBoxState value) {
  if (state_ == value) return;
  state_ = value;
  // The enum values 0, 1 and 2 match BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE, so the
  // value passes through unchanged.
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(value), 0);
  if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  RecreateWnd();
}

void TCustomCheckBox::ActionChange(TObject* sender, bool checkDefaults) {
  TButtonControl::ActionChange(sender, checkDefaults);
  auto* action = dynamic_cast<TCustomAction*>(sender);
  // With checkDefaults set, a box that is already checked keeps its state.
  if (!action || (checkDefaults && Checked())) return;
  // The action's own state is no click.
  const bool clicks = ClicksDisabled();
  // The previous flag is saved and restored, so a caller that had already disabled clicks keeps
  // that setting.
  SetClicksDisabled(true);
  SetChecked(action->Checked());
  SetClicksDisabled(clicks);
}

void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    // The grayed state is reached only when AllowGrayed is set; otherwise checked goes straight
    // back to unchecked.
    case cbChecked: SetState(allowGrayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void TCustomCheckBox::Click() {
  Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
  TButtonControl::Click();
}

void TCustomCheckBox::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, L"BUTTON");
  p.Style |= BS_3STATE;
  if (alignment_ == taLeftJustify) p.Style |= BS_LEFTTEXT;
  if (WordWrap()) p.Style |= BS_MULTILINE;
}

void TCustomCheckBox::CreateWindowDone() {
  SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
}

void TCustomCheckBox::WndProc(TMessage& m) {
  if (m.Msg == CN_COMMAND) {
    if (HIWORD(m.WParam) == BN_CLICKED) Toggle();
    // CN_COMMAND stops here and never reaches the base class.
    return;
  }
  TButtonControl::WndProc(m);
}

}  // namespace classlib
