// A form given back whole when its skin is removed: it looks and behaves
// as if it had never been skinned.
#include "classlib/controls/Label.h"
#include "skin/common/SkinBroadcasts.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/ControlUtils.h"
#include "skin/forms/DwmEntries.h"
#include "skin/forms/MenuInfo.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

// The adapter cleared the opaque flag of the class library's labels and gave
// them the skin's font colour: their own look comes back.
void GiveLabelsTheirLook(TWinControl* parent) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    if (TLabel* label = PlainLabel(control)) {
      label->Font()->SetColor(clWindowText);
      if (!label->Transparent()) label->ControlStyle().Include(csOpaque);
      label->Invalidate();
    } else if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      GiveLabelsTheirLook(windowed);
    }
  }
}

// The system draws the icon of the caption it paints again.
void SendIconsAgain(HWND wnd) {
  for (WPARAM kind : {ICON_SMALL, ICON_BIG}) {
    const LRESULT icon = SendMessageW(wnd, WM_GETICON, kind, 0);
    if (icon) SendMessageW(wnd, WM_SETICON, kind, icon);
  }
}

}  // namespace

void TsSkinProvider::RemoveSkin() {
  TMessage copy{SkinCommandMessage, SkinCommandWParam(scRemoveSkin), reinterpret_cast<LPARAM>(Manager()), 0};
  HWND wnd = FormHandle();
  FreeFormScrollBars();
  DropBorderForm();
  if (mdiForm_) mdiForm_->DetachClient();
  if (wnd) acDwmSetTransitions(wnd, false);
  CommonMessage(copy, skinData_.get());
  titleSkinIndex_ = -1;
  captionSkinIndex_ = -1;
  menuRows_ = -1;
  BroadcastToControls(form_, copy);
  ReleaseAdapter();
  ClearMenuCache();
  if (!Destroying() && Manager() && wnd) {
    SkinMenus(false);
    HideSysMenuStyle(false);
    SendIconsAgain(wnd);
    if ((GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CAPTION) && !inMenuLoop_) SetWindowRgn(wnd, nullptr, TRUE);
    // The bar is built again without the skin's drawing.
    menuHooked_ = false;
    RebuildMenuBar();
    if (HWND client = form_->ClientHandle())
      RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
  GiveLabelsTheirLook(form_);
  if (useGlobalColor_ && !skinData_->CustomColor()) form_->SetColor(clBtnFace);
  skinData_->EmptyCache();
  paintedOnce_ = false;
  if (wnd && !Destroying())
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace skin
