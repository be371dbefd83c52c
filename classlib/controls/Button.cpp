/*
 * Implements push buttons over the system button class. Reflected BN_CLICKED, Enter and Escape
 * dialog keys, and accelerator characters all lead to Click. active_ records whether the window
 * shows the default-button style: it follows the focused button while a button has focus and falls
 * back to Default otherwise. Click sets the parent form's modal result before the inherited click
 * runs.
 */
#include "classlib/controls/Button.h"

#include "classlib/controls/Forms.h"

namespace classlib {

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  // Replaces the whole style set rather than adding to it.
  ControlStyle() = TControlStyle{csSetCaption, csOpaque, csDoubleClicks};
  SetTabStop(true);
}

void TButtonControl::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  RecreateWnd();
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  StoreBounds(0, 0, 75, 25);
  SetColor(clBtnFace);
}

void TButton::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  TCustomForm* form = GetParentForm();
  // While another button has focus, that button keeps the default look, so only the flag changes;
  // CM_FOCUSCHANGED applies it later.
  const bool otherButtonFocused = form && dynamic_cast<TButton*>(form->ActiveControl()) && form->ActiveControl() != this;
  if (!otherButtonFocused) SetButtonStyle(value);
}

void TButton::Click() {
  if (TCustomForm* form = GetParentForm(); form && modalResult_ != mrNone) form->SetModalResult(modalResult_);
  TButtonControl::Click();
}

void TButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, L"BUTTON");
  p.Style |= WindowButtonStyle();
  if (WordWrap()) p.Style |= BS_MULTILINE;
}

void TButton::SetButtonStyle(bool isDefault) {
  // Before the window exists only active_ changes; CreateParams then picks the style up through
  // WindowButtonStyle.
  if (active_ == isDefault) return;
  active_ = isDefault;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETSTYLE, WindowButtonStyle(), TRUE);
}

void TButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) Click();
      return;
    case CM_DIALOGKEY:
      // Enter clicks only the button now showing the default style, not simply one with Default
      // set; with Alt held, neither key clicks.
      if (((m.WParam == VK_RETURN && active_) || (m.WParam == VK_ESCAPE && cancel_)) && CanFocus() &&
          !(KeyboardShiftState().Contains(ssAlt))) {
        Click();
        m.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<wchar_t>(m.WParam), Caption()) && CanFocus()) {
        Click();
        m.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED: {
      auto* focused = reinterpret_cast<TWinControl*>(m.LParam);
      // Focus on a button gives the default look to that button alone; focus on any other control
      // returns it to the button whose Default is set.
      SetButtonStyle(dynamic_cast<TButton*>(focused) ? focused == this : default_);
      break;
    }
    case WM_LBUTTONDBLCLK:
      // A quick second press is a second click, not a double click.
      m.Msg = WM_LBUTTONDOWN;
      break;
    default:
      break;
  }
  TButtonControl::WndProc(m);
}

}  // namespace classlib
