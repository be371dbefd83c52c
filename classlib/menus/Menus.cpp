/*
 * Keeps every menu item in a process-wide table keyed by its command number and in a set of live
 * addresses, and builds system menu handles from item trees. A setter changes a field and calls
 * Changed, which makes the parent run RebuildHandle. RebuildHandle takes this tree's entries out
 * of the handle and inserts the visible sub-items again through FillItemInfo. FillItemInfo stores
 * each item's address as item data, so IsOwnEntry can tell our entries from the system's. TMenu
 * owns a root item whose sub-items form the menu. TMainMenu builds its bar from its own items and
 * the items of one merged menu, ordered by GroupIndex.
 */
#include "classlib/menus/Menus.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <unordered_set>

#include "classlib/menus/ImageList.h"

namespace classlib {
namespace {

// Command numbers below the system commands (0xF000 and up).
constexpr UINT kFirstCommand = 1;
constexpr UINT kLastCommand = 0xEFFF;

// Maps each allocated command number to its item, so a WM_COMMAND number leads back to the item;
// built on first use.
std::map<UINT, TMenuItem*>& Commands() {
  static std::map<UINT, TMenuItem*> commands;
  return commands;
}

// Addresses of items not yet destroyed; item data read from a menu handle is only treated as an
// item once it is found here.
std::unordered_set<const TMenuItem*>& LiveItems() {
  static std::unordered_set<const TMenuItem*> items;
  return items;
}

// Hands out numbers round-robin from 1 to 0xEFFF and skips numbers still in use. For example,
// after 0xEFFF the next candidate is 1 again.
UINT AllocateCommand(TMenuItem* item) {
  static UINT next = kFirstCommand;
  auto& commands = Commands();
  // Throws once all 0xEFFF numbers are taken; otherwise a free number exists, so the search below
  // ends.
  if (commands.size() > kLastCommand - kFirstCommand) throw EMenuError(L"Too many menu items");
  while (commands.count(next)) next = next >= kLastCommand ? kFirstCommand : next + 1;
  const UINT command = next;
  commands[command] = item;
  // Moves past the number just given, so a freed number comes back only after the counter wraps.
  next = next >= kLastCommand ? kFirstCommand : next + 1;
  return command;
}

// An entry of a menu handle that one of our items put there.
bool IsOwnEntry(HMENU menu, int position) {
  // Reads only the item data; an entry counts as ours when that data is the address of a live
  // item.
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  return GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) &&
         IsLiveMenuItem(reinterpret_cast<const TMenuItem*>(info.dwItemData));
}

// A button the system puts on a bar (a maximized MDI child's minimize,
// restore and close).
bool IsSystemCommandEntry(HMENU menu, int position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_SUBMENU;
  // An entry without a submenu whose ID is 0xF000 or more is a system command.
  return GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) && !info.hSubMenu && info.wID >= 0xF000;
}

// Also upper-cases each character, so Find ignores case as well as "&": "&File" becomes "FILE".
std::wstring StripAmpersands(const std::wstring& text) {
  std::wstring result;
  for (wchar_t c : text)
    if (c != L'&') result += static_cast<wchar_t>(std::towupper(c));
  return result;
}

}  // namespace

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
  // Registration is undone in the destructor.
  command_ = AllocateCommand(this);
  LiveItems().insert(this);
}

TMenuItem::~TMenuItem() {
  // Makes Changed and Remove skip rebuilds while the sub-items are deleted below. Each sub-item's
  // destructor removes itself from items_, which lets the loop advance.
  destroying_ = true;
  while (!items_.empty()) delete items_.back();
  // Still live while the parent's handle is rebuilt: its entry there is
  // known as ours and taken out.
  if (parent_) parent_->Remove(this);
  LiveItems().erase(this);
  Commands().erase(command_);
  // The sub-items are gone by now, so only this item's own handle is left to free.
  DestroyHandles();
  if (subMenuImages_ && imagesLink_) subMenuImages_->UnRegisterChanges(imagesLink_);
  delete imagesLink_;
  delete bitmap_;
}

// Each setter returns early when the value is unchanged, so the parent's handle is rebuilt only
// after a real change.
void TMenuItem::SetCaption(const std::wstring& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Changed(true);
}

void TMenuItem::SetVisible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  Changed(true);
}

void TMenuItem::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Changed(true);
}

void TMenuItem::SetChecked(bool value) {
  if (checked_ == value) return;
  checked_ = value;
  // Checking a radio item takes the check from the other radio items of its group.
  if (value && radioItem_) UncheckRadioSiblings();
  Changed(true);
}

// Clears the sibling's field directly instead of calling SetChecked, so the siblings do not
// recurse; the parent is rebuilt once for each sibling that was checked.
void TMenuItem::UncheckRadioSiblings() {
  if (!parent_) return;
  for (TMenuItem* sibling : parent_->items_)
    if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_) {
      sibling->checked_ = false;
      sibling->Changed(true);
    }
}

void TMenuItem::SetRadioItem(bool value) {
  if (radioItem_ == value) return;
  radioItem_ = value;
  if (value && checked_) UncheckRadioSiblings();
  Changed(true);
}

void TMenuItem::SetGroupIndex(uint8_t value) {
  if (groupIndex_ == value) return;
  groupIndex_ = value;
  // A checked radio item that joins another group takes the check from that group's items.
  if (radioItem_ && checked_) UncheckRadioSiblings();
}

void TMenuItem::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  Changed(true);
}

void TMenuItem::SetBreak(TMenuBreak value) {
  if (break_ == value) return;
  break_ = value;
  Changed(true);
}

void TMenuItem::SetShortCut(TShortCut value) {
  if (shortCut_ == value) return;
  shortCut_ = value;
  Changed(true);
}

void TMenuItem::SetImageIndex(int value) {
  if (imageIndex_ == value) return;
  imageIndex_ = value;
  Changed(true);
}

TBitmap* TMenuItem::Bitmap() const {
  // A const getter can create the bitmap because bitmap_ is mutable.
  if (!bitmap_) bitmap_ = new TBitmap();
  return bitmap_;
}

void TMenuItem::SetBitmap(const TBitmap* value) {
  Bitmap()->Assign(value);
  Changed(true);
}

// Detaches from the old list before attaching to the new one. One change link is created and
// reused; when the list changes, this item's handle is rebuilt.
void TMenuItem::SetSubMenuImages(TCustomImageList* value) {
  if (subMenuImages_ == value) return;
  if (subMenuImages_) {
    subMenuImages_->UnRegisterChanges(imagesLink_);
    subMenuImages_->RemoveFreeNotification(this);
  }
  subMenuImages_ = value;
  if (value) {
    if (!imagesLink_) {
      imagesLink_ = new TChangeLink();
      imagesLink_->SetOnChange([this](TObject*) { RebuildHandle(); });
    }
    value->RegisterChanges(imagesLink_);
    value->FreeNotification(this);
  }
  RebuildHandle();
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // When the image list is freed, only the pointer is dropped here; the handle is not rebuilt.
  if (operation == opRemove && component == subMenuImages_) {
    subMenuImages_->UnRegisterChanges(imagesLink_);
    subMenuImages_ = nullptr;
  }
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EMenuError(L"Menu index out of range (" + std::to_wstring(index) + L")");
  return items_[static_cast<size_t>(index)];
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(int value) {
  if (!parent_) return;
  // Kept in a local because Remove clears parent_.
  TMenuItem* parent = parent_;
  const int count = parent->Count();
  // For example, with 3 siblings a value of 7 becomes 2. After Remove the count is 2, so Insert at
  // 2 is still in range.
  value = std::clamp(value, 0, count - 1);
  if (value == MenuIndex()) return;
  parent->Remove(this);
  parent->Insert(value, this);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  // Throws for an item that already has a parent, so a caller has to Remove it first.
  if (item->parent_) throw EMenuError(L"Menu inserted twice");
  if (index < 0 || index > Count()) throw EMenuError(L"Menu index out of range (" + std::to_wstring(index) + L")");
  // Walks from this item up to the root; inserting this item or one of its ancestors would create
  // a cycle.
  for (const TMenuItem* up = this; up; up = up->parent_)
    if (up == item) throw EMenuError(L"Menu inserted into itself");
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  if (item->radioItem_ && item->checked_) item->UncheckRadioSiblings();
  RebuildHandle();
  // The first sub-item turns this item into a submenu on its parent's handle.
  if (Count() == 1) Changed(true);
}

void TMenuItem::Remove(TMenuItem* item) {
  const int index = IndexOf(item);
  if (index < 0) throw EMenuError(L"Menu item not found");
  items_.erase(items_.begin() + index);
  item->parent_ = nullptr;
  // During destruction the handle is not rebuilt, since it is about to be freed.
  if (destroying_) return;
  RebuildHandle();
  // With the last sub-item gone, the parent shows this item as a plain entry again.
  if (items_.empty()) Changed(true);
}

// The item's destructor takes it out of items_.
void TMenuItem::Delete(int index) { delete Items(index); }

// Each delete shortens items_ through the destructor's Remove.
void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

// Returns the first match in item order.
TMenuItem* TMenuItem::Find(const std::wstring& caption) const {
  const std::wstring wanted = StripAmpersands(caption);
  for (TMenuItem* item : items_)
    if (StripAmpersands(item->caption_) == wanted) return item;
  return nullptr;
}

void TMenuItem::Click() {
  if (!enabled_) return;
  // A checked radio item stays checked: only another one of its group can
  // take the check away.
  if (autoCheck_ && !(radioItem_ && checked_)) SetChecked(!checked_);
  // Runs after the check mark changed, so the handler sees the new Checked value.
  if (onClick_) onClick_(this);
}

HMENU TMenuItem::Handle() {
  if (!handle_) {
    // A menu's root item gets the menu's kind of handle (a bar or a pop-up); every other item gets
    // a pop-up.
    handle_ = menu_ ? menu_->CreateRootHandle() : CreatePopupMenu();
    if (!handle_) throw EMenuError(L"Cannot create a menu");
    // Fills the new handle. FillItemInfo calls Handle on sub-items that have items of their own,
    // so the handles below are created too.
    RebuildHandle();
  }
  return handle_;
}

void TMenuItem::DestroyHandles() {
  // Children are freed first, before this item's handle is emptied.
  for (TMenuItem* item : items_) item->DestroyHandles();
  if (!handle_) return;
  // Detach the sub-items' menus first: DestroyMenu would free them too.
  while (GetMenuItemCount(handle_) > 0) RemoveMenu(handle_, 0, MF_BYPOSITION);
  DestroyMenu(handle_);
  handle_ = nullptr;
}

// The caller keeps `text` alive because dwTypeData points into it until InsertMenuItemW has copied
// it.
void TMenuItem::FillItemInfo(MENUITEMINFOW& info, std::wstring& text) {
  const TMenu* menu = GetParentMenu();
  const bool ownerDraw = menu && menu->OwnerDraw();
  info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
  text = caption_;
  if (IsLine()) {
    info.fType |= MFT_SEPARATOR;
  } else {
    const std::wstring shortCut = ShortCutToText(shortCut_);
    // For example, "Open" with a shortcut becomes "Open", a tab and the shortcut's text;
    // separators get no shortcut.
    if (!shortCut.empty()) text += L"\t" + shortCut;
  }
  if (ownerDraw) info.fType |= MFT_OWNERDRAW;
  if (radioItem_) info.fType |= MFT_RADIOCHECK;
  if (break_ == mbBreak) info.fType |= MFT_MENUBREAK;
  if (break_ == mbBarBreak) info.fType |= MFT_MENUBARBREAK;
  if (checked_) info.fState |= MFS_CHECKED;
  if (!enabled_) info.fState |= MFS_GRAYED;
  if (default_) info.fState |= MFS_DEFAULT;
  info.wID = command_;
  info.hSubMenu = items_.empty() ? nullptr : Handle();
  // The item's address, which IsOwnEntry and the message dispatch rely on.
  info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
  info.dwTypeData = text.data();
  info.cch = static_cast<UINT>(text.size());
}

void TMenuItem::RebuildHandle() {
  // A merged menu's items show on the bar of the menu it is merged into.
  if (const auto* main = dynamic_cast<const TMainMenu*>(menu_); main && main->MergedInto())
    main->MergedInto()->Items()->RebuildHandle();
  if (!handle_) return;
  // Ours carry their item as item data; they go after the entries of others
  // that stood before them.
  int first = -1, kept = 0;
  // Walks from the end so removals do not shift the positions still to be checked; `first` ends at
  // the lowest position of ours.
  for (int pos = GetMenuItemCount(handle_) - 1; pos >= 0; --pos) {
    if (IsOwnEntry(handle_, pos)) {
      RemoveMenu(handle_, static_cast<UINT>(pos), MF_BYPOSITION);
      first = pos;
    }
  }
  // Example: a bar holding [child icon, minimize, restore, close] with none of ours stops at the
  // minimize button, so our entries go in at 1.
  if (first < 0) {
    // None of ours yet: before the system's command buttons at the end.
    const int count = GetMenuItemCount(handle_);
    while (kept < count && !IsSystemCommandEntry(handle_, kept)) ++kept;
    first = kept;
  }
  const auto* main = dynamic_cast<const TMainMenu*>(menu_);
  // Only a root item has menu_, so only a main menu's root item uses BarItems.
  const std::vector<TMenuItem*> shown = main ? main->BarItems() : VisibleItems();
  UINT position = static_cast<UINT>(first);
  for (TMenuItem* item : shown) {
    MENUITEMINFOW info;
    std::wstring text;
    item->FillItemInfo(info, text);
    InsertMenuItemW(handle_, position++, TRUE, &info);
  }
  // Only runs for a root item, because menu_ is null on every other item.
  if (menu_) menu_->MenuChanged();
}

std::vector<TMenuItem*> TMenuItem::VisibleItems() const {
  std::vector<TMenuItem*> shown;
  for (TMenuItem* item : items_)
    if (item->visible_) shown.push_back(item);
  return shown;
}

// Passing false does nothing; only the parent's handle shows this item.
void TMenuItem::Changed(bool rebuildParent) {
  if (destroying_) return;
  if (rebuildParent && parent_) parent_->RebuildHandle();
}

TCustomImageList* TMenuItem::GetImageList() const {
  // The search starts at the parent, so an item's own SubMenuImages does not apply to it.
  for (const TMenuItem* up = parent_; up; up = up->parent_)
    if (up->subMenuImages_) return up->subMenuImages_;
  const TMenu* menu = GetParentMenu();
  return menu ? menu->Images() : nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->parent_) item = item->parent_;
  return item->menu_;
}

bool TMenuItem::IsTopLineItem() const {
  return parent_ && parent_->menu_ && dynamic_cast<const TMainMenu*>(parent_->menu_) != nullptr;
}

void TMenuItem::SetOnMeasureItem(TMenuMeasureItemEvent handler) { onMeasureItem_ = std::move(handler); }
void TMenuItem::SetOnAdvancedDrawItem(TAdvancedMenuDrawItemEvent handler) {
  onAdvancedDrawItem_ = std::move(handler);
}
void TMenuItem::SetOnDrawItem(TMenuDrawItemEvent handler) { onDrawItem_ = std::move(handler); }

void TMenuItem::SetParentComponent(TComponent* parent) {
  // Detaches first, so Insert does not throw "inserted twice"; a null parent only detaches.
  if (parent_) parent_->Remove(this);
  // A menu adds the item to its root item.
  if (auto* menu = dynamic_cast<TMenu*>(parent)) menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(parent)) item->Add(this);
  else if (parent) throw EMenuError(L"A menu item belongs into a menu or another menu item");
}

TComponent* TMenuItem::GetParentComponent() const {
  // Top-line items name their menu, not the hidden root item, as their parent.
  if (parent_ && parent_->menu_) return parent_->menu_;
  return parent_;
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* /*root*/) {
  // Only direct sub-items; each of them writes its own children.
  for (TMenuItem* item : items_) proc(item);
}

// -------------------------------------------------------------------- TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner) {
  items_ = new TMenuItem(this);
  // menu_ marks this item as a root; the menu deletes it in its destructor.
  items_->menu_ = this;
}

TMenu::~TMenu() {
  SetWindowHandle(nullptr);
  delete items_;
  // Cleared so RebuildHandles returns at once from here on.
  items_ = nullptr;
  if (images_) images_->UnRegisterChanges(imagesLink_);
  delete imagesLink_;
}

void TMenu::SetImages(TCustomImageList* value) {
  if (images_ == value) return;
  if (images_) {
    images_->UnRegisterChanges(imagesLink_);
    images_->RemoveFreeNotification(this);
  }
  images_ = value;
  if (value) {
    if (!imagesLink_) {
      imagesLink_ = new TChangeLink();
      // Unlike an item's SubMenuImages, a change here rebuilds every handle of the menu.
      imagesLink_->SetOnChange([this](TObject*) { RebuildHandles(); });
    }
    value->RegisterChanges(imagesLink_);
    value->FreeNotification(this);
  }
  RebuildHandles();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == images_) {
    images_->UnRegisterChanges(imagesLink_);
    images_ = nullptr;
  }
}

void TMenu::SetOwnerDraw(bool value) {
  if (ownerDraw_ == value) return;
  ownerDraw_ = value;
  RebuildHandles();
}

void TMenu::SetWindowHandle(HWND value) {
  windowHandle_ = value;
}

void TMenu::RebuildHandles() {
  if (!items_) return;
  std::function<void(TMenuItem*)> rebuild = [&](TMenuItem* item) {
    // Rebuilds children before parents; items without a handle return early in RebuildHandle.
    for (TMenuItem* child : item->items_) rebuild(child);
    item->RebuildHandle();
  };
  rebuild(items_);
}

TMenuItem* TMenu::FindItemByCommand(UINT command) const {
  TMenuItem* item = FindMenuItemByCommand(command);
  if (!item) return nullptr;
  const TMenu* owner = item->GetParentMenu();
  // The bar of a main menu shows the items of the menu merged into it too.
  const auto* main = dynamic_cast<const TMainMenu*>(this);
  // An MDI frame thus accepts the commands of its merged child's items.
  return owner == this || (main && main->Merged() && owner == main->Merged()) ? item : nullptr;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  items_->GetChildren(proc, root);
}

void TMenu::MenuChanged() {}

// ----------------------------------------------------------------- TMainMenu

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
  // The bar showing this menu's items takes them off while they still stand.
  if (mergedInto_) mergedInto_->Unmerge(this);
  // The menu merged into this one no longer points back.
  if (merged_) merged_->mergedInto_ = nullptr;
  merged_ = nullptr;
}

void TMainMenu::Merge(TMainMenu* menu) {
  // Merging a menu into itself counts as merging none.
  if (menu == this) menu = nullptr;
  if (merged_ == menu) return;
  // A menu shows on one bar at a time.
  if (menu && menu->mergedInto_) menu->mergedInto_->Unmerge(menu);
  if (merged_) merged_->mergedInto_ = nullptr;
  merged_ = menu;
  if (menu) menu->mergedInto_ = this;
  Items()->RebuildHandle();
}

void TMainMenu::Unmerge(TMainMenu* menu) {
  if (menu && merged_ == menu) Merge(nullptr);
}

// Example: own File(0), Edit(1), Window(5), Help(9); merged Doc(1), Tools(3). File stays; Doc
// replaces Edit; Tools comes before Window; result File, Doc, Tools, Window, Help.
std::vector<TMenuItem*> TMainMenu::BarItems() const {
  std::vector<TMenuItem*> bar;
  const TMenuItem* own = Items();
  if (!merged_) {
    for (int i = 0; i < own->Count(); ++i)
      if (own->Items(i)->Visible()) bar.push_back(own->Items(i));
    return bar;
  }
  std::vector<TMenuItem*> other;
  for (int i = 0; i < merged_->Items()->Count(); ++i)
    if (merged_->Items()->Items(i)->Visible()) other.push_back(merged_->Items()->Items(i));
  size_t next = 0;
  int group = -1;  // the last group the merged menu brought
  // Brings the merged items of the groups up to Limit still to come, each
  // group's run whole (an item of a group already passed is left out);
  // true when the own items of group Limit give way to them.
  const auto bringUpTo = [&](int limit) {
    while (next < other.size() && other[next]->GroupIndex() <= limit) {
      const int g = other[next]->GroupIndex();
      if (g <= group) {
        ++next;
        continue;
      }
      group = g;
      while (next < other.size() && other[next]->GroupIndex() == g) bar.push_back(other[next++]);
    }
    return group >= limit;
  };
  for (int i = 0; i < own->Count(); ++i) {
    TMenuItem* item = own->Items(i);
    // Own items of a group the merged menu brought are skipped. The merge check runs before the
    // visibility check, so a hidden own item still lets merged items take its place.
    if (item->GroupIndex() == group || bringUpTo(item->GroupIndex())) continue;
    if (item->Visible()) bar.push_back(item);
  }
  // 255 is the largest GroupIndex, so every merged group above the own groups goes at the end.
  bringUpTo(255);
  return bar;
}

void TMainMenu::MenuChanged() {
  const HWND window = WindowHandle();
  if (!window || !IsWindow(window)) return;
  DrawMenuBar(window);
  // SendMessageW returns only after the window has handled the message; lParam carries this menu.
  SendMessageW(window, kMenuChangedMessage, 0, reinterpret_cast<LPARAM>(this));
}

// ------------------------------------------------------------------- lookups

TMenuItem* FindMenuItemByCommand(UINT command) {
  // Finds items of every menu, and items in no menu at all.
  const auto it = Commands().find(command);
  return it == Commands().end() ? nullptr : it->second;
}

TMenuItem* FindMenuItemByHandle(HMENU menu) {
  if (!menu) return nullptr;
  for (const auto& [command, item] : Commands())
    if (item->HandleAllocated() && item->Handle() == menu) return item;
  return nullptr;
}

// A null item is never live.
bool IsLiveMenuItem(const TMenuItem* item) { return item && LiveItems().count(item) != 0; }

}  // namespace classlib
