// The road of menu messages to the items, the hidden window of pop-up menus
// and TPopupMenu's tracking.
#include <string>

#include "classlib/menus/Menus.h"
#include "classlib/menus/MenusFont.h"
#include "classlib/menus/MenusSubmenuArrow.h"

namespace classlib {
namespace {

// A function-local static gives one handler for the whole program, built on first use. It stays
// empty until SetMenuSelectHandler stores one, so callers test it before calling.
std::function<void(TMenuItem*)>& SelectHandler() {
  static std::function<void(TMenuItem*)> handler;
  return handler;
}

// Same pattern as SelectHandler. While it is empty, HandleMenuException falls back to a message
// box.
std::function<void(const std::exception&)>& ExceptionHandler() {
  static std::function<void(const std::exception&)> handler;
  return handler;
}

// The visible sub-item shown at that position of the parent's menu handle.
TMenuItem* VisibleItemAt(TMenuItem* parent, int position) {
  // Hidden sub-items take no position in the menu handle, so only visible ones count down.
  // Example: A hidden, B and C visible, position 1: A is skipped, B turns 1 into 0 without
  // matching, and C matches at 0. A null parent gives nullptr.
  for (int i = 0; parent && i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (item->Visible() && position-- == 0) return item;
  }
  return nullptr;
}

bool MeasureMenuItem(MEASUREITEMSTRUCT& measure) {
  auto* item = reinterpret_cast<TMenuItem*>(measure.itemData);
  // itemData carries the TMenuItem pointer. Other controls' messages, or data that is not a live
  // menu item, return false so the caller handles them.
  if (measure.CtlType != ODT_MENU || !IsLiveMenuItem(item)) return false;
  // Measuring uses the screen DC. SaveDC and RestoreDC undo the font selection before the DC is
  // released.
  const HDC dc = GetDC(nullptr);
  const int saved = SaveDC(dc);
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    SelectMenuFont(canvas, item->Default());
    int width = static_cast<int>(measure.itemWidth);
    int height = static_cast<int>(measure.itemHeight);
    item->MeasureItem(canvas, width, height);
    // MeasureItem adjusts the system's proposed size in place. Negative results clamp to 0 because
    // the fields are unsigned, so -5 becomes 0.
    measure.itemWidth = static_cast<UINT>(std::max(width, 0));
    measure.itemHeight = static_cast<UINT>(std::max(height, 0));
    // Detaching inside the block, before the canvas goes out of scope, leaves the DC to RestoreDC
    // and ReleaseDC below.
    canvas.SetHandle(nullptr);
  }
  RestoreDC(dc, saved);
  ReleaseDC(nullptr, dc);
  return true;
}

// Set by an item's painter that drew the submenu arrow itself.
thread_local bool submenuArrowDrawn = false;

bool DrawMenuItem(const DRAWITEMSTRUCT& draw) {
  auto* item = reinterpret_cast<TMenuItem*>(draw.itemData);
  if (draw.CtlType != ODT_MENU || !IsLiveMenuItem(item)) return false;
  const TOwnerDrawState state = TOwnerDrawState::FromMask(draw.itemState);
  const int saved = SaveDC(draw.hDC);
  // Cleared before painting, so a flag left from an earlier item cannot exclude this one.
  submenuArrowDrawn = false;
  {
    TCanvas canvas;
    canvas.SetHandle(draw.hDC);
    SelectMenuFont(canvas, state.Contains(odDefault));
    item->AdvancedDrawItem(canvas, FromRECT(draw.rcItem), state, item->IsTopLineItem());
    canvas.SetHandle(nullptr);
  }
  RestoreDC(draw.hDC, saved);
  // The clip exclusion comes after RestoreDC, which would otherwise undo it. It keeps the arrow
  // that the system draws afterwards off this item.
  if (submenuArrowDrawn) {
    submenuArrowDrawn = false;
    ExcludeClipRect(draw.hDC, draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.bottom);
  }
  return true;
}

void MenuSelected(WPARAM wParam, LPARAM lParam) {
  const UINT flags = HIWORD(wParam);
  const auto menu = reinterpret_cast<HMENU>(lParam);
  TMenuItem* item = nullptr;
  // Flags 0xFFFF with a null menu mean the menu closed, so the handler hears nullptr. For a popup,
  // LOWORD is the submenu's position; otherwise it is the command identifier.
  if (!(flags == 0xFFFF && !menu)) {
    if (flags & MF_POPUP) item = VisibleItemAt(FindMenuItemByHandle(menu), LOWORD(wParam));
    else item = FindMenuItemByCommand(LOWORD(wParam));
  }
  if (SelectHandler()) SelectHandler()(item);
}

// True means handled, with result set. False lets the caller pass the message on.
bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      // Menus send notification code 0 and no control window.
      if (HIWORD(wParam) != 0 || lParam != 0) return false;
      TMenuItem* item = FindMenuItemByCommand(LOWORD(wParam));
      if (!item) return false;
      result = 0;
      item->Click();
      return true;
    }
    case WM_MEASUREITEM:
      if (!MeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return false;
      result = TRUE;
      return true;
    case WM_DRAWITEM:
      if (!DrawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return false;
      result = TRUE;
      return true;
    case WM_INITMENUPOPUP: {
      // wParam is the handle of the menu about to open.
      TMenuItem* item = FindMenuItemByHandle(reinterpret_cast<HMENU>(wParam));
      if (!item) return false;
      result = 0;
      // A submenu's item hears that it opens, so it can fill its items.
      if (item->OnClick() && item->Enabled()) item->OnClick()(item);
      return true;
    }
    case WM_MENUSELECT:
      MenuSelected(wParam, lParam);
      result = 0;
      // Result is set, yet false is returned so the caller still processes the message.
      return false;  // the form may still want it
    default:
      return false;
  }
}

LRESULT CALLBACK PopupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Only messages that DispatchMenuMessage leaves unhandled reach DefWindowProcW.
  if (DispatchMenuMessage(message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void MarkSubmenuArrowDrawn() { submenuArrowDrawn = true; }

bool DispatchMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  try {
    // Exceptions stop here, so none unwinds out through a window procedure into system code. The
    // message then counts as handled.
    return Dispatch(message, wParam, lParam, result);
  } catch (const std::exception& error) {
    HandleMenuException(error);
    return true;
  }
}

HWND MenuPopupWindow() {
  // The static initializer runs once: it registers the class and creates a zero-size popup tool
  // window, which is kept from then on.
  static HWND window = [] {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PopupWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TessariloMenuPopupWindow";
    RegisterClassW(&windowClass);
    return CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                           nullptr, instance, nullptr);
  }();
  return window;
}

void SetMenuSelectHandler(std::function<void(TMenuItem* item)> handler) { SelectHandler() = std::move(handler); }

void SetMenuExceptionHandler(std::function<void(const std::exception& error)> handler) {
  ExceptionHandler() = std::move(handler);
}

void HandleMenuException(const std::exception& error) {
  if (ExceptionHandler()) {
    ExceptionHandler()(error);
    return;
  }
  // Only the library's own Exception supplies its message. Any other exception shows generic text.
  const auto* own = dynamic_cast<const Exception*>(&error);
  const std::wstring text = own ? own->Message() : std::wstring(L"Unexpected error");
  MessageBoxW(GetActiveWindow(), text.c_str(), L"", MB_OK | MB_ICONHAND);
}

// ---------------------------------------------------------------- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

void TPopupMenu::SetPopupComponent(TComponent* value) {
  // An unchanged value returns early, so the free notification is not removed and re-added.
  if (popupComponent_ == value) return;
  if (popupComponent_) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = value;
  // The free notification makes Notification clear popupComponent_ when that component is removed,
  // so the pointer does not dangle.
  if (value) value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  if (operation == opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::DoPopup() {
  if (onPopup_) onPopup_(this);
}

void TPopupMenu::Popup(int x, int y) {
  // Stored before DoPopup, so the onPopup handler runs with the point already set.
  popupPoint_ = {x, y};
  DoPopup();
  // alignment_ indexes this table directly, so its values must keep this order and stay below
  // three.
  static constexpr UINT kAlign[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
  UINT flags = kAlign[alignment_] | (trackButton_ == tbRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON);
  if (animation_.Contains(maNone)) flags |= TPM_NOANIMATION;
  // A menu without its own window is owned by the shared hidden window. PopupWindowProc then
  // routes the chosen command to the item.
  const HWND owner = WindowHandle() ? WindowHandle() : MenuPopupWindow();
  // Without TPM_RETURNCMD, the choice arrives at the owner as WM_COMMAND, where Dispatch clicks
  // the item.
  TrackPopupMenu(Items()->Handle(), flags, x, y, 0, owner, nullptr);
}

}  // namespace classlib
