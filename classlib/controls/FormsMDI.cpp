// The MDI part of forms: the client window of an MDI main form, the default
// frame and child procedures, and the children as forms.
#include "classlib/controls/Forms.h"
#include "classlib/controls/Application.h"
#include "classlib/menus/Menus.h"

namespace classlib {

void TCustomForm::CreateMDIClient() {
  // Makes the MDICLIENT child that fills the form's client area, and keeps a client that is still
  // alive.
  if (clientHandle_ && IsWindow(clientHandle_)) return;
  CLIENTCREATESTRUCT ccs{};
  ccs.idFirstChild = 0xFF00;
  // hWindowMenu is the sub-menu where the client lists its children, and idFirstChild is the
  // command id of the first list entry. The MDICLIENT class takes ccs as its creation data.
  ccs.hWindowMenu = windowMenu_ ? windowMenu_->Handle() : nullptr;
  RECT r{};
  GetClientRect(Handle(), &r);
  clientHandle_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", L"",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL,
                                  0, 0, r.right, r.bottom, Handle(), nullptr, GetModuleHandleW(nullptr), &ccs);
}

void TCustomForm::SetWindowMenu(TMenuItem* item) {
  if (windowMenu_ == item) return;
  // Uses the same free-notification swap as SetMenu, so Notification clears windowMenu_ if the
  // item is freed.
  if (windowMenu_) windowMenu_->RemoveFreeNotification(this);
  windowMenu_ = item;
  if (item) item->FreeNotification(this);
  AttachWindowMenu();
}

void TCustomForm::AttachWindowMenu() {
  HWND client = ClientHandle();
  // Does nothing unless this is an MDI frame with a live client and a window menu.
  if (formStyle_ != fsMDIForm || !client || !windowMenu_) return;
  // The frame's menu bar stays as it is (no frame menu given).
  SendMessageW(client, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(windowMenu_->Handle()));
  // Redraws the bar so the new window list shows.
  DrawMenuBar(Handle());
}

void TCustomForm::MergeMenu(bool merge) {
  TCustomForm* main = Application->MainForm();
  // Acts only for an MDI child whose main form is a different fsMDIForm form with a menu.
  if (formStyle_ != fsMDIChild || !main || main == this || main->FormStyle() != fsMDIForm || !main->Menu()) return;
  // A child without a menu takes the one before it off the bar.
  if (merge) main->Menu()->Merge(menu_);
  else if (menu_) main->Menu()->Unmerge(menu_);
}

HWND TCustomForm::ClientHandle() const {
  // A destroyed client reads as null, so callers need not check IsWindow themselves.
  return clientHandle_ && IsWindow(clientHandle_) ? clientHandle_ : nullptr;
}

std::vector<TCustomForm*> TCustomForm::MDIChildList() const {
  std::vector<TCustomForm*> list;
  HWND client = ClientHandle();
  if (!client) return list;
  // Walks the client's child windows from the top of the z-order down and skips any that
  // FindControl does not map to a form. MDIChildCount and MDIChildren rebuild the list on every
  // call, so indexes follow the current z-order.
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (auto* form = dynamic_cast<TCustomForm*>(FindControl(child))) list.push_back(form);
  return list;
}

int TCustomForm::MDIChildCount() const { return static_cast<int>(MDIChildList().size()); }

TCustomForm* TCustomForm::MDIChildren(int index) const {
  const auto list = MDIChildList();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  HWND client = ClientHandle();
  if (!client) return nullptr;
  // WM_MDIGETACTIVE returns the active child's handle; the result is null when there is none or it
  // is not a form.
  return dynamic_cast<TCustomForm*>(FindControl(reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0))));
}

void TCustomForm::DefaultHandler(TMessage& m) {
  if (HandleAllocated()) {
    // An MDI frame's unhandled messages go to DefFrameProcW with its client, and a child made by
    // the client goes to DefMDIChildProcW. These take the place of the plain default procedure so
    // MDI sizing, menus and child system commands work; all other messages go to the base handler.
    if (formStyle_ == fsMDIForm && ClientHandle()) {
      m.Result = DefFrameProcW(Handle(), ClientHandle(), m.Msg, m.WParam, m.LParam);
      return;
    }
    if (formStyle_ == fsMDIChild && (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_MDICHILD)) {
      m.Result = DefMDIChildProcW(Handle(), m.Msg, m.WParam, m.LParam);
      return;
    }
  }
  TWinControl::DefaultHandler(m);
}

}  // namespace classlib
