/*
 * Builds the skinned system menu of a dialog adapter. The constructor adds restore, move, size,
 * minimize, maximize, a separator and close, each sending its WM_SYSCOMMAND to the dialog's window
 * when clicked. UpdateItems sets which items show and which are enabled from the dialog's border
 * kind and window state, and runs again after restore or maximize. Until Dialog is set, clicks and
 * updates do nothing.
 */
#include "skin/adapters/DialogSystemMenu.h"

#include "skin/adapters/DialogWnd.h"
#include "skin/core/SkinTexts.h"

namespace skin::adapters {

using namespace classlib;

TacSystemMenu::TacSystemMenu(TComponent* owner) : TsCustomSysMenu(owner) {
  miRestore = AddItem(L"miRestore", SC_RESTORE, SkinText(SkinTextId::Restore));
  miMove = AddItem(L"miMove", SC_MOVE, SkinText(SkinTextId::Move));
  miSize = AddItem(L"miSize", SC_SIZE, SkinText(SkinTextId::Size));
  miMinimize = AddItem(L"miMinimize", SC_MINIMIZE, SkinText(SkinTextId::Minimize));
  miMaximize = AddItem(L"miMaximize", SC_MAXIMIZE, SkinText(SkinTextId::Maximize));
  auto* line = New<TMenuItem>(this);
  line->SetCaption(L"-");
  Items()->Add(line);
  miClose = AddItem(L"miClose", SC_CLOSE, SkinText(SkinTextId::Close));
  miClose->SetShortCut(0x8073);  // Alt+F4
}

// The click handler keeps the command; after restore or maximize the window's state has changed,
// so the items are refreshed at once.
TMenuItem* TacSystemMenu::AddItem(const wchar_t* name, UINT command, const std::wstring& caption) {
  auto* item = New<TMenuItem>(this);
  item->SetCaption(caption);
  item->SetName(name);
  item->SetOnClick([this, command](TObject*) {
    if (!Dialog) return;
    SendMessageW(Dialog->CtrlHandle, WM_SYSCOMMAND, command, 0);
    if (command == SC_RESTORE || command == SC_MAXIMIZE) UpdateItems();
  });
  Items()->Add(item);
  return item;
}

bool TacSystemMenu::VisibleClose() { return Dialog && Dialog->HasSysMenu(); }

void TacSystemMenu::UpdateItems() {
  if (!Dialog) return;
  HWND wnd = Dialog->CtrlHandle;
  // Border kinds 1 and 3 count as sizable, yet kind 1 still has Size disabled.
  const bool sizable = Dialog->BorderKind == 1 || Dialog->BorderKind == 3;
  miRestore->SetVisible(sizable && Dialog->HasSysMenu());
  miRestore->SetEnabled(Dialog->CanRestore());
  miMove->SetVisible(true);
  // Move always shows but is disabled while maximized; Size is disabled while minimized.
  miMove->SetEnabled(!IsZoomed(wnd));
  miSize->SetVisible(sizable);
  miSize->SetEnabled(Dialog->BorderKind != 1 && !IsIconic(wnd));
  miMinimize->SetVisible(Dialog->HasMinBox());
  miMinimize->SetEnabled(Dialog->CanMinimize());
  miMaximize->SetVisible(Dialog->HasMaxBox());
  miMaximize->SetEnabled(Dialog->CanMaximize());
  miClose->SetVisible(Dialog->HasSysMenu());
  miClose->SetEnabled(true);
}

}  // namespace skin::adapters
