/*
 * Builds a pop-up menu that mirrors a form's window system menu and decides which caption buttons
 * the skin shows and enables. MakeItems reads the window's system menu and adds, in order, the
 * five fixed commands under set names, any application-defined entries between separators, and
 * Close. Fixed items send WM_SYSCOMMAND and wait for it to be handled, while application items
 * post it. UpdateItems finds the fixed items by the names AddCommand gave them, so the two must
 * agree. MakeSkinItems and RemoveSkinItems add and take out a skin-choosing submenu at the top.
 */
#include "skin/forms/sSystemMenu.h"

#include <string>

#include "classlib/controls/Application.h"
#include "classlib/menus/MenusShortCut.h"
#include "skin/core/SkinTexts.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

// The text of a system-menu entry: before the TAB, and the part after it.
void SplitTab(const std::wstring& text, std::wstring& caption, std::wstring& shortCut) {
  // With no TAB, find gives npos, substr(0, npos) keeps the whole text and the shortcut is empty;
  // "Close\tAlt+F4" gives "Close" and "Alt+F4".
  const size_t tab = text.find(L'\t');
  caption = text.substr(0, tab);
  shortCut = tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

// The flag selects lookup by command or by position; at most 255 characters fit, and failure gives
// an empty string.
std::wstring MenuText(HMENU menu, UINT item, UINT flag) {
  wchar_t buffer[256] = {};
  const int length = GetMenuStringW(menu, item, buffer, 255, flag);
  return length > 0 ? std::wstring(buffer, static_cast<size_t>(length)) : std::wstring();
}

}  // namespace

TsSystemMenu::TsSystemMenu(TsSkinProvider* provider)
    : TsCustomSysMenu(nullptr), provider_(provider), form_(provider ? provider->Form() : nullptr) {
  SetName(L"acSysMenu" + std::to_wstring(GetTickCount()));
  // Without a window handle yet, MakeItems leaves the menu empty; a later UpdateItems rebuilds it
  // because acIC is missing.
  MakeItems();
}

// True only while the provider reports the window's own system menu hidden, so every visibility
// test below fails otherwise.
bool TsSystemMenu::HasSysMenu() const { return provider_ && provider_->SysMenuHidden(); }

bool TsSystemMenu::IsIconicForm() const {
  return form_ && form_->HandleAllocated() && IsIconic(form_->Handle());
}

bool TsSystemMenu::IsMdiChild() const { return form_ && form_->FormStyle() == fsMDIChild; }

bool TsSystemMenu::Has(TBorderIcon icon) const { return form_ && form_->BorderIcons().Contains(icon); }

bool TsSystemMenu::VisibleClose() {
  if (!HasSysMenu() || !form_->HandleAllocated()) return false;
  HMENU menu = GetSystemMenu(form_->Handle(), FALSE);
  // GetMenuState returns -1 when SC_CLOSE is absent, so Close shows only while the real menu still
  // holds it.
  return menu && GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

bool TsSystemMenu::VisibleSizeButton(TBorderIcon icon) const {
  if (!HasSysMenu()) return false;
  // Iconic and MDI child forms show the button whatever their border icons are.
  if (IsIconicForm() || IsMdiChild()) return true;
  switch (form_->BorderStyle()) {
    case bsNone: case bsDialog: case bsToolWindow: case bsSizeToolWin:
      return false;
    default:
      return Has(icon);
  }
}

bool TsSystemMenu::VisibleMax() { return VisibleSizeButton(biMaximize); }

bool TsSystemMenu::VisibleMin() { return VisibleSizeButton(biMinimize); }

bool TsSystemMenu::EnabledMax() {
  // Maximize is enabled only for MDI children or single and sizeable borders, and only with
  // biMaximize set.
  return form_ && (IsMdiChild() || form_->BorderStyle() == bsSingle || form_->BorderStyle() == bsSizeable) &&
         Has(biMaximize);
}

bool TsSystemMenu::EnabledMin() {
  // On a minimized form, Minimize stays enabled only for the application's main form.
  return Has(biMinimize) && (!IsIconicForm() || form_ == Application->MainForm());
}

bool TsSystemMenu::EnabledRestore() {
  if (!form_) return false;
  const TWindowState state = form_->WindowState();
  // Always enabled when minimized; when maximized, only with biMaximize, so a maximized form
  // without that icon gets false.
  return (Has(biMaximize) && state != wsNormal) || state == wsMinimized;
}

void TsSystemMenu::SendCommand(UINT command) {
  // SendMessageW returns after the form has handled the command, so its state already reflects it.
  if (form_ && form_->HandleAllocated()) SendMessageW(form_->Handle(), WM_SYSCOMMAND, command, 0);
}

TMenuItem* TsSystemMenu::AddCommand(const std::wstring& name, UINT command, const std::wstring& fallback) {
  HMENU menu = form_ && form_->HandleAllocated() ? GetSystemMenu(form_->Handle(), FALSE) : nullptr;
  std::wstring caption, shortCut;
  // Without a window menu, or with empty text, the caption falls back to the skin text.
  SplitTab(menu ? MenuText(menu, command, MF_BYCOMMAND) : std::wstring(), caption, shortCut);
  auto* item = New<TMenuItem>(this);
  item->SetCaption(caption.empty() ? fallback : caption);
  item->SetName(name);
  item->SetTag(static_cast<intptr_t>(command));
  if (!shortCut.empty()) item->SetShortCut(TextToShortCut(shortCut));
  item->SetOnClick([this, command](TObject*) {
    SendCommand(command);
    // Move, size and close skip the refresh; otherwise the items re-read the new state, so after
    // Restore the form is normal and Restore becomes disabled.
    if (command != SC_MOVE && command != SC_SIZE && command != SC_CLOSE) UpdateItems(false);
  });
  Items()->Add(item);
  return item;
}

TMenuItem* TsSystemMenu::ItemNamed(const wchar_t* name) const {
  for (int i = 0; i < Items()->Count(); ++i)
    if (Items()->Items(i)->Name() == name) return Items()->Items(i);
  return nullptr;
}

void TsSystemMenu::MakeItems() {
  // Clearing and resetting the counter first keeps a rebuild from duplicating items.
  Items()->Clear();
  extraItemsCount_ = 0;
  if (!form_ || !form_->HandleAllocated()) return;
  HMENU menu = GetSystemMenu(form_->Handle(), FALSE);
  if (!menu) return;
  AddCommand(L"acIR", SC_RESTORE, SkinText(SkinTextId::Restore));
  AddCommand(L"acIM", SC_MOVE, SkinText(SkinTextId::Move));
  AddCommand(L"acIS", SC_SIZE, SkinText(SkinTextId::Size));
  AddCommand(L"acIN", SC_MINIMIZE, SkinText(SkinTextId::Minimize));
  AddCommand(L"acIX", SC_MAXIMIZE, SkinText(SkinTextId::Maximize));
  auto addLine = [this] {
    auto* line = New<TMenuItem>(this);
    line->SetCaption(L"-");
    Items()->Add(line);
  };
  addLine();
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT id = GetMenuItemID(menu, i);
    // -1 marks an entry that opens a submenu; ids from 0xF000 up are system commands, already
    // covered by the fixed items.
    if (id == static_cast<UINT>(-1) || id >= 0xF000) continue;
    std::wstring caption, shortCut;
    SplitTab(MenuText(menu, static_cast<UINT>(i), MF_BYPOSITION), caption, shortCut);
    // Entries without text, such as separators, are dropped.
    if (caption.empty()) continue;
    auto* item = New<TMenuItem>(this);
    item->SetCaption(caption);
    item->SetTag(static_cast<intptr_t>(id));
    if (!shortCut.empty()) item->SetShortCut(TextToShortCut(shortCut));
    // Application-defined commands are posted, as the system menu does.
    item->SetOnClick([this, id](TObject*) {
      if (form_ && form_->HandleAllocated()) PostMessageW(form_->Handle(), WM_SYSCOMMAND, id, 0);
    });
    Items()->Add(item);
    ++extraItemsCount_;
  }
  // The second separator appears only when at least one application entry was added.
  if (extraItemsCount_ > 0) addLine();
  AddCommand(L"acIC", SC_CLOSE, SkinText(SkinTextId::Close));
}

TsSkinManager* TsSystemMenu::SkinManager() const {
  TsCommonData* data = provider_ ? provider_->SkinData() : nullptr;
  return data ? data->SkinManager() : nullptr;
}

void TsSystemMenu::MakeSkinItems() {
  TsSkinManager* manager = SkinManager();
  if (!manager) return;
  TStringList names;
  manager->GetSkinNames(names);
  if (names.Count() == 0) return;
  auto* skins = New<TMenuItem>(this);
  skins->SetCaption(SkinText(SkinTextId::AvailableSkins));
  skins->SetName(L"SkinSelectItem");
  // The submenu and its separator go in front of Restore.
  Items()->Insert(0, skins);
  auto* line = New<TMenuItem>(this);
  line->SetCaption(L"-");
  Items()->Insert(1, line);
  for (int i = 0; i < names.Count(); ++i) {
    auto* item = New<TMenuItem>(this);
    item->SetCaption(names.Strings(i));
    item->SetName(L"SkinSelectItem" + std::to_wstring(i));
    item->SetRadioItem(true);
    item->SetChecked(names.Strings(i) == manager->SkinName());
    // Items 0 to 19 fill the first column; item 20, 40 and so on each start a new one.
    if (i > 0 && i % 20 == 0) item->SetBreak(mbBreak);
    item->SetOnClick([this, item](TObject*) {
      std::wstring name = item->Caption();
      std::erase(name, L'&');
      // The marker is 10 characters, so "Name (internal) x" becomes "Name (internal)".
      if (const size_t at = name.find(L"(internal)"); at != std::wstring::npos) name.resize(at + 10);
      // The manager is looked up again at click time.
      if (TsSkinManager* current = SkinManager()) current->SetSkinName(name);
    });
    skins->Add(item);
  }
}

void TsSystemMenu::RemoveSkinItems() {
  TMenuItem* skins = ItemNamed(L"SkinSelectItem");
  if (!skins) return;
  const int at = Items()->IndexOf(skins);
  // Only an item right after the submenu, and only a line, is freed, before the submenu itself.
  if (at + 1 < Items()->Count() && Items()->Items(at + 1)->IsLine()) delete Items()->Items(at + 1);
  delete skins;
}

void TsSystemMenu::UpdateItems(bool force) {
  // A missing close item means the items were never built or were cleared.
  if (force || !ItemNamed(L"acIC")) MakeItems();
  if (!form_) return;
  const bool mdiChild = IsMdiChild();
  const TFormBorderStyle style = form_->BorderStyle();
  // Size uses a shorter list than this one, so bsSizeToolWin forms keep the Size item visible.
  const bool fixedStyle = style == bsNone || style == bsDialog || style == bsToolWindow || style == bsSizeToolWin;
  if (TMenuItem* item = ItemNamed(L"acIR")) {
    item->SetVisible(HasSysMenu() && (mdiChild || !fixedStyle));
    item->SetEnabled(EnabledRestore());
  }
  if (TMenuItem* item = ItemNamed(L"acIM")) {
    item->SetVisible(true);
    item->SetEnabled(form_->WindowState() != wsMaximized);
  }
  if (TMenuItem* item = ItemNamed(L"acIS")) {
    item->SetVisible(mdiChild || !(style == bsNone || style == bsDialog || style == bsToolWindow));
    // Size is disabled for single borders and minimized forms.
    item->SetEnabled(style != bsSingle && !IsIconicForm());
  }
  if (TMenuItem* item = ItemNamed(L"acIN")) {
    item->SetVisible(VisibleMin());
    item->SetEnabled(EnabledMin());
  }
  if (TMenuItem* item = ItemNamed(L"acIX")) {
    item->SetVisible(VisibleMax());
    item->SetEnabled(EnabledMax());
  }
  // Close is always enabled; its visibility is left as built.
  if (TMenuItem* item = ItemNamed(L"acIC")) item->SetEnabled(true);
}

}  // namespace skin
