/*
 * Wraps the system combo box. Item index, text, item height, drop-down count and length limit are
 * kept in fields while no window exists and are replayed into the window by CreateWindowDone;
 * DestroyWnd first reads the selection back, so a recreated window keeps it. The window's height
 * is the visible height plus the dropped list, so CreateParams, SetBounds and SetDropDownCount all
 * pass through WindowHeight. Reflected notifications become the Change, Select, DropDown and
 * CloseUp calls, and the owner-draw styles measure and paint items through MeasureItem and
 * DrawItem on a canvas bound to each item's DC. In the edit styles, the inner edit window is
 * subclassed to EditWndProc.
 */
#include "classlib/controls/ComboBox.h"

#include "classlib/controls/CanvasPaintScope.h"

namespace classlib {

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner),
      items_(std::make_unique<TListControlStrings>(*this, kComboBoxMessages)),
      canvas_(std::make_unique<TCanvas>()) {
  ControlStyle() = TControlStyle{csSetCaption, csDoubleClicks, csFixedHeight};
  StoreBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() {
  // The subclass is released while the object still exists, since its callback calls EditWndProc
  // on this object.
  editSubclass_.reset();
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (style_ == value) return;
  style_ = value;
  RecreateWnd();
}

int TCustomComboBox::WindowHeight(int height) const {
  // The height a combo box window is given includes its dropped list.
  if (style_ == csSimple) return height;
  // E.g. if GetItemHt gives 16 and dropDownCount_ is 8, a 21-pixel box asks for a 151-pixel
  // window.
  return height + GetItemHt() * dropDownCount_ + 2;
}

void TCustomComboBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, L"COMBOBOX");
  p.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  switch (style_) {
    case csDropDown: p.Style |= CBS_DROPDOWN; break;
    case csSimple: p.Style |= CBS_SIMPLE; break;
    case csDropDownList: p.Style |= CBS_DROPDOWNLIST; break;
    // CBS_HASSTRINGS keeps the item texts in the window even though the control draws the items
    // itself.
    case csOwnerDrawFixed: p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS; break;
    case csOwnerDrawVariable: p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS; break;
  }
  p.Height = WindowHeight(p.Height);
}

void TCustomComboBox::CreateWindowDone() {
  HWND h = Handle();
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (GetComboBoxInfo(h, &info)) {
    listHandle_ = info.hwndList;
    // Only the drop-down and simple styles have an edit part; a hwndItem equal to the combo's own
    // handle is not treated as one.
    editHandle_ = (style_ == csDropDown || style_ == csSimple) && info.hwndItem != h ? info.hwndItem : nullptr;
  }
  if (editHandle_)
    editSubclass_ = std::make_unique<TWindowSubclass>(editHandle_, [this](TMessage& m) { EditWndProc(m); });
  // An owner-drawn window gets its heights through CN_MEASUREITEM instead.
  if (!WindowOwnerDrawn()) SendMessageW(h, CB_SETITEMHEIGHT, 0, itemHeight_);
  const std::wstring text = text_;
  items_->LoadIntoWindow(h);
  if (maxLength_) SendMessageW(h, CB_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  // With itemIndex_ at -1 this clears the selection.
  SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
  // When no item is selected, the edit styles show the stored free text instead.
  if (itemIndex_ < 0 && (style_ == csDropDown || style_ == csSimple)) SetWindowTextW(h, text.c_str());
}

void TCustomComboBox::DestroyWnd() {
  // Reads the live selection while the handle still exists, so CreateWindowDone can restore it in
  // the next window.
  itemIndex_ = ItemIndex();
  editSubclass_.reset();
  editHandle_ = listHandle_ = nullptr;
  TWinControl::DestroyWnd();
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height) {
  if (!HandleAllocated()) {
    TWinControl::SetBounds(left, top, width, height);
    return;
  }
  // The caller gives only the visible height; the list's height is added here.
  SetWindowPos(Handle(), nullptr, left, top, width, WindowHeight(height), SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateBounds();
}

int TCustomComboBox::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  return static_cast<int>(SendMessageW(const_cast<TCustomComboBox*>(this)->Handle(), CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int value) {
  // Any index outside the items, e.g. 5 in a list of 3, becomes -1 (no selection).
  if (value < -1 || value >= items_->Count()) value = -1;
  itemIndex_ = value;
  // Without a window, text_ follows the chosen item, so GetText returns it before the window
  // exists.
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(value), 0);
  else text_ = value >= 0 ? items_->Strings(value) : std::wstring();
}

void TCustomComboBox::SetItemHeight(int value) {
  if (value <= 0 || itemHeight_ == value) return;
  itemHeight_ = value;
  // The window is left alone while its owner-draw style and OwnerDraw disagree.
  if (!HandleAllocated() || (WindowOwnerDrawn() && !OwnerDraw())) return;
  SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, value);
  // Index -1 sets the height of the selection field; index 0 sets that of the list items.
  if (OwnerDraw()) SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), value);
}

bool TCustomComboBox::WindowOwnerDrawn() const {
  // Before a window exists, the answer comes from OwnerDraw.
  if (!HandleAllocated()) return OwnerDraw();
  const LONG_PTR style = GetWindowLongPtrW(const_cast<TCustomComboBox*>(this)->Handle(), GWL_STYLE);
  return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

void TCustomComboBox::SetDropDownCount(int value) {
  if (value <= 0 || dropDownCount_ == value) return;
  dropDownCount_ = value;
  if (HandleAllocated()) {
    // Keeps the visible height and only lengthens or shortens the list part.
    const int h = Height();
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), WindowHeight(h), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

bool TCustomComboBox::DroppedDown() const {
  return HandleAllocated() &&
         SendMessageW(const_cast<TCustomComboBox*>(this)->Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool value) {
  SendMessageW(Handle(), CB_SHOWDROPDOWN, value ? TRUE : FALSE, 0);
}

void TCustomComboBox::SetMaxLength(int value) {
  // 0 means no limit: CB_LIMITTEXT with 0 lifts the limit, and CreateWindowDone sends nothing for
  // it.
  if (value < 0) value = 0;
  maxLength_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), CB_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

void TCustomComboBox::Clear() {
  items_->Clear();
  itemIndex_ = -1;
  SetTextBuf(L"");
}

std::wstring TCustomComboBox::GetText() const {
  if (!HandleAllocated()) return text_;
  return TWinControl::GetText();
}

void TCustomComboBox::SetTextBuf(const std::wstring& value) {
  text_ = value;
  if (style_ == csDropDown || style_ == csSimple) {
    if (HandleAllocated()) SetWindowTextW(Handle(), value.c_str());
    return;
  }
  // A list-only combo shows an item: select the one with that text.
  const int index = items_->IndexOf(value);
  // A text that matches no item clears the selection, since SetItemIndex turns any out-of-range
  // index into -1.
  SetItemIndex(index);
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::Select() {
  // Without OnSelect, a selection counts as a change.
  if (OnSelect) OnSelect(this);
  else Change();
}

void TCustomComboBox::MeasureItem(int /*index*/, int& height) { height = itemHeight_; }

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  canvas_->Brush()->SetColor(state.Contains(odSelected) ? clHighlight : Color());
  canvas_->FillRect(rect);
  // The background is filled even for index -1, the empty selection field, before returning.
  if (index < 0 || index >= items_->Count()) return;
  canvas_->Font()->SetColor(state.Contains(odSelected) ? clHighlightText : Font()->Color());
  canvas_->Brush()->SetStyle(bsClear);
  const std::wstring text = items_->Strings(index);
  // Centred vertically: e.g. a 16-pixel row with 13-pixel text starts the text 1 pixel below the
  // row's top.
  canvas_->TextOut(rect.Left + 2, rect.Top + (rect.Height() - canvas_->TextHeight(text)) / 2, text);
}

void TCustomComboBox::EditWndProc(TMessage& m) { CallEditDefault(m); }

void TCustomComboBox::CallEditDefault(TMessage& m) {
  if (editSubclass_) editSubclass_->CallDefault(m);
}

void TCustomComboBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      switch (HIWORD(m.WParam)) {
        case CBN_SELCHANGE:
          // Caches the new selection before Click and Select run.
          itemIndex_ = ItemIndex();
          Click();
          Select();
          break;
        case CBN_EDITCHANGE: Change(); break;
        case CBN_DROPDOWN: DropDown(); break;
        case CBN_CLOSEUP: CloseUp(); break;
        default: break;
      }
      return;
    case CN_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      int height = itemHeight_;
      // An itemID of -1 (the selection field) keeps itemHeight_ without asking MeasureItem.
      if (static_cast<int>(item->itemID) >= 0) MeasureItem(static_cast<int>(item->itemID), height);
      item->itemHeight = static_cast<UINT>(height);
      m.Result = 1;
      return;
    }
    case CN_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      TOwnerDrawState state = TOwnerDrawState::FromMask(item->itemState);
      {
        // The scope binds the canvas to the item's DC only for this one item's drawing.
        TCanvasPaintScope scope(*canvas_, item->hDC);
        canvas_->SetFont(Font());
        canvas_->Brush()->SetColor(Color());
        DrawItem(static_cast<int>(item->itemID), FromRECT(item->rcItem), state);
      }
      m.Result = 1;
      return;
    }
    default:
      break;
  }
  TWinControl::WndProc(m);
}

}  // namespace classlib
