/*
 * Wraps the system EDIT window. Settings live in fields while no window exists and are pushed to
 * the window by messages once one does. CreateParams turns the settings into window styles at
 * creation, and CreateWindowDone then applies the text limit, the mask character and the saved
 * selection. WndProc turns EN_CHANGE into Change and saves the selection when the window is
 * destroyed, so a window rebuilt by RecreateWnd, after a BorderStyle or Alignment change, gets its
 * selection back.
 */
#include "classlib/controls/Edit.h"

#include "classlib/graphics/Font.h"

namespace classlib {

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  ControlStyle() = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
  // The default size is 121 by 21 pixels.
  StoreBounds(0, 0, 121, 21);
  SetTabStop(true);
  // Parent colour is turned off so the edit keeps its own clWindow background.
  SetParentColor(false);
  SetColor(clWindow);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, L"EDIT");
  // ES_AUTOHSCROLL lets the text scroll past the visible width. Left alignment needs no flag.
  p.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  if (passwordChar_) p.Style |= ES_PASSWORD;
  if (readOnly_) p.Style |= ES_READONLY;
  if (alignment_ == taRightJustify) p.Style |= ES_RIGHT;
  if (alignment_ == taCenter) p.Style |= ES_CENTER;
  // Any border style other than bsNone has already been folded to bsSingle by SetBorderStyle, so
  // only these two cases exist.
  if (borderStyle_ == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWindowDone() {
  HWND h = Handle();
  // creating_ stops any EN_CHANGE sent while these setup messages run from reaching OnChange.
  creating_ = true;
  // With MaxLength 0, DefaultTextLimit() is sent instead. Its own default of 0 tells EM_LIMITTEXT
  // to use the system's maximum.
  SendMessageW(h, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_ ? maxLength_ : DefaultTextLimit()), 0);
  if (passwordChar_) SendMessageW(h, EM_SETPASSWORDCHAR, ShownPasswordChar(), 0);
  // This restores the selection saved by WM_NCDESTROY or by the Sel setters. For example,
  // selStart_ 3 and selLength_ 2 select characters 3 to 5.
  SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(selStart_), selStart_ + selLength_);
  creating_ = false;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      // CN_COMMAND returns here without reaching the base WndProc.
      if (HIWORD(m.WParam) == EN_CHANGE && !creating_) Change();
      return;
    case CM_FONTCHANGED:
      // The mask may need another character in the new font.
      if (passwordChar_ && HandleAllocated()) SendMessageW(Handle(), EM_SETPASSWORDCHAR, ShownPasswordChar(), 0);
      break;
    case CM_TEXTCHANGED:
      // With a window EN_CHANGE tells; without one nothing else would.
      if (!HandleAllocated()) Change();
      break;
    case WM_NCDESTROY:
      if (HandleAllocated()) {
        // The selection is read before the window goes, so CreateWindowDone can restore it on the
        // next window.
        DWORD start = 0, end = 0;
        SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        selStart_ = static_cast<int>(start);
        selLength_ = static_cast<int>(end - start);
      }
      break;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

int TCustomEdit::SelStart() const {
  // Without a window, the stored value is returned.
  if (!HandleAllocated()) return selStart_;
  DWORD start = 0;
  SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int value) {
  selStart_ = value;
  // Setting the start collapses the selection to a caret at that position.
  selLength_ = 0;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(value), value);
}

int TCustomEdit::SelLength() const {
  if (!HandleAllocated()) return selLength_;
  DWORD start = 0, end = 0;
  SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int value) {
  // The current start is kept. With start 4 and value 3, characters 4 to 7 are selected.
  const int start = SelStart();
  selStart_ = start;
  selLength_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + value);
}

std::wstring TCustomEdit::SelText() const {
  const std::wstring text = Text();
  // A negative start becomes 0 and a start past the end becomes the text length. For "abc" with
  // start 5 the result is "", and substr clamps the count the same way.
  const size_t start = std::min(static_cast<size_t>(std::max(SelStart(), 0)), text.size());
  return text.substr(start, static_cast<size_t>(std::max(SelLength(), 0)));
}

void TCustomEdit::SetSelText(const std::wstring& value) {
  HWND h = Handle();
  // Passing TRUE makes the replacement undoable. An empty string deletes the selection, as
  // ClearSelection relies on.
  SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.c_str()));
}

void TCustomEdit::SelectAll() {
  // EM_SETSEL with 0 and -1 selects all text. Without a window nothing is selected or stored.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::CutToClipboard() { SendMessageW(Handle(), WM_CUT, 0, 0); }
void TCustomEdit::CopyToClipboard() { SendMessageW(Handle(), WM_COPY, 0, 0); }
void TCustomEdit::PasteFromClipboard() { SendMessageW(Handle(), WM_PASTE, 0, 0); }
void TCustomEdit::Undo() { SendMessageW(Handle(), EM_UNDO, 0, 0); }

bool TCustomEdit::CanUndo() const {
  return HandleAllocated() && SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_CANUNDO, 0, 0) != 0;
}

bool TCustomEdit::Modified() const {
  return HandleAllocated() && SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool value) {
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETMODIFY, value ? TRUE : FALSE, 0);
}

void TCustomEdit::SetPasswordChar(wchar_t value) {
  if (passwordChar_ == value) return;
  passwordChar_ = value;
  if (HandleAllocated()) {
    SendMessageW(Handle(), EM_SETPASSWORDCHAR, ShownPasswordChar(), 0);
    Invalidate();
  }
}

wchar_t TCustomEdit::ShownPasswordChar() const {
  if (!passwordChar_) return 0;
  HFONT font = Font()->Handle();
  // The order of preference is the chosen character, then the two bullet characters. Control
  // characters below a space are skipped, and a candidate is used only if the font has a glyph for
  // it.
  for (const wchar_t c : {passwordChar_, L'\u25CF', L'\u2022'})
    if (c >= L' ' && FontHasGlyph(font, c)) return c;
  // If none of the candidates fits the font, an asterisk is used.
  return L'*';
}

void TCustomEdit::SetReadOnly(bool value) {
  if (readOnly_ == value) return;
  readOnly_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, value ? TRUE : FALSE, 0);
}

void TCustomEdit::SetMaxLength(int value) {
  // Negative limits become 0, which means no limit.
  if (value < 0) value = 0;
  if (maxLength_ == value) return;
  maxLength_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(value ? value : DefaultTextLimit()), 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  // Edits have only two looks, so any style other than bsNone becomes bsSingle.
  if (value != bsNone) value = bsSingle;
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  // The border and alignment only take effect through CreateParams, so the window must be rebuilt.
  // The selection survives through WM_NCDESTROY and CreateWindowDone.
  RecreateWnd();
}

void TCustomEdit::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  RecreateWnd();
}

}  // namespace classlib
