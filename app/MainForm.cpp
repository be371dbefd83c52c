// The main window's construction, start, end, page switch and timers.
#include "app/Unit1.h"

#include <utility>

#include "app/Unit2.h"
#include "classlib/controls/CallbackGuard.h"
#include "classlib/core/FileUtilsPath.h"
#include "classlib/menus/DragDrop.h"

namespace app {

using namespace classlib;

TForm1* Form1 = nullptr;
std::wstring CardsDir;
HHOOK KeyboardHook = nullptr;

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  RegisterComponents();
  RegisterEvents();
}

void TForm1::FormCreate(TObject*) {
  CardsDir = ProgramFolder() + L"Karty\\";
  sPanel22->SetCaption(L"Kliknij, aby dodać\robraz karty");
  ReadSettings();
  po5latach1->SetVisible(Przypominajoserwisie1->Checked());
  po10latach1->SetVisible(Przypominajoserwisie1->Checked());
  if (PopupMenu10->Tag() == 5) po5latach1->SetChecked(true);
  if (PopupMenu10->Tag() == 10) po10latach1->SetChecked(true);
  sEdit9->SetPasswordChar(Ukryjkosztyzakupu1->Checked() ? wchar_t{1} : wchar_t{0});
  RefreshCardList();
  AcceptDroppedFiles(Handle(), true);
  // One hook for the thread: a second main form replaces the first one's.
  if (KeyboardHook) UnhookWindowsHookEx(KeyboardHook);
  KeyboardHook = SetWindowsHookExW(WH_KEYBOARD, KeyboardHookProc, nullptr, GetCurrentThreadId());
}

void TForm1::FormDestroy(TObject*) {
  if (KeyboardHook) UnhookWindowsHookEx(KeyboardHook);
  KeyboardHook = nullptr;
}

void TForm1::sButton1Click(TObject* sender) {
  for (TsButton* tab : {sButton1, sButton2, sButton3, sButton4}) tab->SetDown(false);
  for (TsPanel* page : {sPanel6, sPanel7, sPanel3, sPanel9}) page->SetVisible(false);
  auto* pressed = dynamic_cast<TsButton*>(sender);
  if (!pressed) return;
  pressed->SetDown(true);
  TsPanel* shown = nullptr;
  switch (pressed->Tag()) {
    case 1: shown = sPanel3; break;
    case 2: shown = sPanel7; break;
    case 3: shown = sPanel9; break;
    case 4: shown = sPanel6; break;
    default: break;
  }
  if (shown) {
    shown->SetVisible(true);
    shown->Repaint();
  }
  sPanel1->SetTag(pressed->Tag());
}

void TForm1::HandFocusOn(TWinControl* control, TWinControl* heir) {
  if (!control->HandleAllocated() || !heir->CanFocus()) return;
  const HWND focus = GetFocus();
  if (focus && (focus == control->Handle() || IsChild(control->Handle(), focus))) heir->SetFocus();
}

void TForm1::EnableButton(TsBitBtn* button, bool enabled, TWinControl* heir) {
  if (!enabled) HandFocusOn(button, heir);
  button->SetEnabled(enabled);
}

void TForm1::HideControl(TWinControl* control, TWinControl* heir) {
  HandFocusOn(control, heir);
  control->SetVisible(false);
}

void TForm1::Timer1Timer(TObject*) {
  if (sGauge1->Progress() < sGauge1->MaxValue()) {
    sComboBox1->SetVisible(false);
    sGauge1->SetVisible(true);
    sGauge1->SetProgress(sGauge1->Progress() + 1);
  } else {
    Timer1->SetEnabled(false);
    sGauge1->SetVisible(false);
    sComboBox1->SetVisible(true);
    // The card list hidden under the focus left it with the form itself.
    RefocusActiveControl();
    sGauge1->SetProgress(0);
  }
}

void TForm1::Timer2Timer(TObject*) {
  if (sEdit1->Tag() == 1) {
    sEdit1->Clear();
    sEdit1->SetTag(0);
  }
  sEdit1->SkinData()->SetCustomFont(false);
  sBitBtn3->SetEnabled(true);
  Timer2->SetEnabled(false);
}

void TForm1::sComboBox1DropDown(TObject*) {
  closeUpLoaded_ = false;
  sPanel19->SetVisible(false);
  sComboBox1->SetWidth(960);
}

void TForm1::sComboBox1CloseUp(TObject*) {
  // A choice the list accepted (Return, a click) loads that card, and the
  // card shown again when its load could not read all of it; any other
  // close falls back to the card shown.
  const bool accepted = std::exchange(listAccepted_, false);
  const bool load = sComboBox1->Text() != shownCard_ || !unreadCardFiles_.empty();
  if (accepted && !sComboBox1->Text().empty() && load) {
    sComboBox1Change(sComboBox1);
    closeUpLoaded_ = true;
  } else {
    SelectShownCard();
  }
  UpdateCardNavigation();
}

void TForm1::WndProc(TMessage& message) {
  if (message.Msg == WM_COMMAND && HIWORD(message.WParam) == CBN_SELENDOK && sComboBox1->HandleAllocated() &&
      reinterpret_cast<HWND>(message.LParam) == sComboBox1->Handle())
    listAccepted_ = true;
  if (message.Msg == WM_DROPFILES) {
    WMDropFiles(message);
    return;
  }
  TForm::WndProc(message);
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  // Windows keeps the key-down of PrintScreen for itself and hands programs
  // only the release (bit 31); other systems send both. Acting on the
  // release alone makes one picture per press everywhere, auto-repeat none.
  const bool released = (static_cast<uint32_t>(lParam) & 0x80000000u) != 0;
  // The tabs' animations read the queue while the picture is taken, and the
  // release still waiting there calls the hook again: not a second press.
  static bool taking = false;
  if (code == HC_ACTION && wParam == VK_SNAPSHOT && released && !taking && Form1 &&
      !Form1->sComboBox1->Text().empty() && !(Form2 && Form2->Visible())) {
    taking = true;
    // Nothing may leave a hook: a failed save goes to the application's handler.
    try {
      Form1->SaveCardScreenshot();
    } catch (...) {
      HandleCallbackException(Form1);
    }
    taking = false;
  }
  return CallNextHookEx(KeyboardHook, code, wParam, lParam);
}

}  // namespace app
