// The caption buttons' hot and pressed states, their repaint one at a time
// over the saved title, the caption icon and the user buttons' hints.
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "classlib/controls/Application.h"
#include "classlib/controls/ProgramIcons.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/CaptionLeave.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/ProviderDC.h"
#include "skin/forms/TitleButtonGlow.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

// One pressed caption button in the thread: from the press to the release.
bool pressedLock = false;

bool IsUserCode(int code) { return code >= htUserButton && code < htUserButton + 256; }

bool IsButtonCode(int code) {
  return code == HTMINBUTTON || code == HTMAXBUTTON || code == HTCLOSE || code == HTHELP ||
         (code >= htMdiClose && code <= htMdiMinimize) || (code >= htUserButton && code <= htUserButton + 100);
}

}  // namespace

bool TitleButtonPressedLock() { return pressedLock; }

// The provider reads and clears the lock; CaptionMouse sets it through SetPressedButton.
void ClearTitleButtonPressedLock() { pressedLock = false; }

bool TsSkinProvider::ButtonEnabled(const TsTitleButtonState& button) const {
  if (!systemMenu_) return true;
  switch (button.HitCode) {
    case HTMAXBUTTON:
      return systemMenu_->EnabledMax() || (Zoomed() && systemMenu_->EnabledRestore());
    case HTMINBUTTON:
      return Iconic() || systemMenu_->EnabledMin();
    case HTCLOSE:
      return systemMenu_->VisibleClose();
    case htMdiMinimize:
    case htMdiRestore:
      return MdiButtonPressable(button.HitCode);
    default: {
      const int user = button.HitCode - htUserButton;
      if (user >= 0 && user < titleButtons_->Count()) return titleButtons_->Items(user)->Enabled();
      return true;
    }
  }
}

void TsSkinProvider::SetButtonState(int id, int state, bool repaint) {
  TsTitleButtonState* button = ButtonByCode(id);
  if (!button) return;
  button->State = state;
  const int user = id - htUserButton;
  if (IsUserCode(id) && user < titleButtons_->Count()) {
    TsTitleButton* item = titleButtons_->Items(user);
    if (state == 1) item->ShowHint();
    else item->HideHint();
  }
  if (repaint) PaintSystemButton(id);
}

void TsSkinProvider::SetHotButton(int id, bool repaint) {
  if (!drawNonClientArea_) return;
  // A menu-bar item still drawn hot goes back to normal.
  if (const TsHotBarItem pending = HotBarItem(); pending.Item && pending.Provider) {
    HotBarItem() = TsHotBarItem{};
    if (IsLiveMenuItem(pending.Item)) pending.Provider->RepaintMenuItem(pending.Item, pending.Rect, TOwnerDrawState{});
  }
  if (id == currentButton_ && id > 0) {
    // Still over the same button: nothing changes (a fade is not restarted).
    const TsTitleButtonState* button = ButtonByCode(id);
    if (!button || button->State != 0 || pressedLock) return;
  }
  if (id != currentButton_ && currentButton_ > 0) SetButtonState(currentButton_, 0, repaint);
  currentButton_ = id;
  if (pressedLock || id <= 0) return;
  SetButtonState(id, 1, repaint);
}

void TsSkinProvider::SetPressedButton(int id) {
  if (id != currentButton_ && currentButton_ > 0) SetButtonState(currentButton_, 0, true);
  currentButton_ = id;
  if (id == HTMAXBUTTON && systemMenu_ && !ButtonEnabled(SystemButton(HTMAXBUTTON))) {
    currentButton_ = 0;
    return;
  }
  TsTitleButtonState* button = ButtonByCode(id);
  if (!button) {
    currentButton_ = 0;
    return;
  }
  button->State = 2;
  if (IsUserCode(id)) titleButtons_->Items(id - htUserButton)->HideHint();
  pressedLock = true;
  PaintSystemButton(id);
}

void TsSkinProvider::ResetHoverState() {
  const TsTitleButtonState* current = ButtonByCode(currentButton_);
  // A pressed button waits for its release (or a cancel).
  if (pressedLock && current && current->State == 2) return;
  if (currentButton_ > 0) SetButtonState(currentButton_, 0, true);
  currentButton_ = 0;
}

bool TsSkinProvider::CursorOnHotButton() {
  POINT cursor{};
  if (currentButton_ <= 0 || !GetCursorPos(&cursor)) return false;
  const HWND border = borderForm_ ? borderForm_->BorderWindow() : nullptr;
  return OverWindowOrBorder(cursor, FormHandle(), border) && HitCodeAt(cursor) == currentButton_;
}

void TsSkinProvider::MouseLeft() {
  if (!CursorOnHotButton()) ResetHoverState();
}

void TsSkinProvider::ResetButtonStates() {
  for (TsTitleButtonState& button : buttons_)
    if (button.State != 0) SetButtonState(button.HitCode, 0, true);
  for (int i = 0; i < titleButtons_->Count(); ++i) {
    if (titleButtons_->Items(i)->BtnData.State != 0) SetButtonState(htUserButton + i, 0, true);
    titleButtons_->Items(i)->HideHint();
  }
  currentButton_ = 0;
}

void TsSkinProvider::NCMouseMove(TMessage& message) {
  const int code = FrameHitTest(POINT{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
  message.Result = code;
  if (IsButtonCode(code)) {
    SetHotButton(code, true);
    TrackCaptionLeave(FormHandle());
    return;
  }
  SetHotButton(0, true);
  CallOld(message);
}

void TsSkinProvider::StopTitleAnimations() {
  // A glow stays where it was opened on the screen: it goes with the fades.
  for (TsTitleButtonState& button : buttons_) {
    button.Animation.reset();
    UpdateButtonGlow(button, false);
  }
  for (int i = 0; i < titleButtons_->Count(); ++i) titleButtons_->Items(i)->BtnData.Animation.reset();
}

bool TsSkinProvider::TitleButtonAnimated(int code) const {
  if (code >= htMdiClose && code <= htMdiMinimize) return false;
  const TsSkinManager* manager = Manager();
  if (!manager) return false;
  const bool glowing = manager->Effects() && manager->Effects()->AllowGlowing();
  return (glowing || ExtBorder()) && stateBits_ == 0 && !form_->Parent() && form_->FormStyle() != fsMDIChild;
}

void TsSkinProvider::PaintSystemButton(int code) {
  TsTitleButtonState* button = ButtonByCode(code);
  if (!button) return;
  if (IsUserCode(code) && !titleButtons_->Items(code - htUserButton)->Visible()) return;
  if (code >= htMdiClose && code <= htMdiMinimize && !MdiButtonsVisible()) return;
  if (!TitleButtonAnimated(code)) {
    // Fades no longer allowed (glowing switched off): a fade left from
    // before would hold the button at its normal frame.
    button->Animation.reset();
  } else if (StartTitleButtonFade(*button, code)) {
    return;
  }
  PaintButtonDirect(*button, ButtonEnabled(*button));
}

void TsSkinProvider::PaintButtonDirect(TsTitleButtonState& button, bool enabled) {
  TBitmap* image = skinData_->CacheBmp();
  HWND wnd = FormHandle();
  if (!image || image->Empty() || !wnd) return;
  if (skinData_->BGChanged || !PaintShowing()) {
    // The next rebuild paints every button in its state.
    if (PaintShowing()) RequestRepaint();
    return;
  }
  const RECT r = button.Rect;
  if (r.right <= r.left || r.left < iconRect_.right) {
    UpdateButtonGlow(button, false);
    return;
  }
  // The clean title (or menu line) under the button, then its glyph.
  if (button.HitCode >= htMdiClose && button.HitCode <= htMdiMinimize) {
    if (menuLineBmp_ && !menuLineBmp_->Empty()) {
      // The line's origin is in window coordinates.
      const POINT origin = ImageOrigin();
      ImageDC from(menuLineBmp_.get()), to(image);
      BitBlt(to.Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, from.Handle(),
             r.left - origin.x - menuLineOrigin_.x, r.top - origin.y - menuLineOrigin_.y, SRCCOPY);
    }
  } else if (buttonBlock_ && !buttonBlock_->Empty()) {
    ImageDC from(buttonBlock_.get()), to(image);
    const POINT at = ButtonBlockPoint(r);
    BitBlt(to.Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, from.Handle(), at.x, at.y, SRCCOPY);
  }
  PaintButton(image, button, enabled);
  if (borderForm_) {
    // The border window shows the caption: it takes the new picture.
    borderForm_->UpdateExBorders(true, 255);
  } else if (WindowDC window(wnd); window.Handle()) {
    const int saved = SaveDC(window.Handle());
    ImageDC from(image);
    BitBlt(window.Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, from.Handle(), r.left, r.top, SRCCOPY);
    RestoreDC(window.Handle(), saved);
  }
  // A hot button painted at once shines as its fade would (glowing allowed,
  // but the form's state holds the fade back).
  const TsSkinManager* manager = Manager();
  const bool glowing = manager && manager->Effects() && manager->Effects()->AllowGlowing();
  UpdateButtonGlow(button, button.State == 1 && glowing && !form_->Parent() && form_->FormStyle() != fsMDIChild);
}

void TsSkinProvider::UpdateButtonGlow(TsTitleButtonState& button, bool wanted) {
  // The button's place on the screen: the image is the border window's
  // while there is one, else the form's window.
  const HWND border = borderForm_ ? borderForm_->BorderWindow() : nullptr;
  const HWND owner = border ? border : FormHandle();
  RECT screen = button.Rect;
  if (RECT w{}; owner && GetWindowRect(owner, &w)) OffsetRect(&screen, w.left, w.top);
  UpdateTitleButtonGlow(Manager(), button.GlowId, button.HitCode, ButtonGlyphMask(button), screen, owner, wanted);
}

void TsSkinProvider::SaveButtonBlock(TBitmap* image) {
  const int y0 = CaptionBottom();
  buttonBlockLeft_ = std::max<int>(0, image->Width() - TitleButtonsWidth() -
                                          FrameWidthOf(FormHandle(), ExtBorder(), true) - ExBorderMargins().right - 1);
  if (!buttonBlock_) buttonBlock_ = std::make_unique<TBitmap>();
  if (buttonBlock_->PixelFormat() != pf32bit) buttonBlock_->SetPixelFormat(pf32bit);
  const int width = image->Width() - buttonBlockLeft_;
  if (width <= 0 || y0 <= 0) {
    buttonBlock_->SetSize(0, 0);
    return;
  }
  buttonBlock_->SetSize(width, y0);
  ImageDC from(image), to(buttonBlock_.get());
  BitBlt(to.Handle(), 0, 0, width, y0, from.Handle(), buttonBlockLeft_, 0, SRCCOPY);
}

void TsSkinProvider::RestoreButtonBlock(TBitmap* image) {
  if (!buttonBlock_ || buttonBlock_->Empty()) return;
  ImageDC from(buttonBlock_.get()), to(image);
  BitBlt(to.Handle(), buttonBlockLeft_, 0, buttonBlock_->Width(), buttonBlock_->Height(), from.Handle(), 0, 0, SRCCOPY);
}

void TsSkinProvider::PaintTitleIcon(TBitmap* image) {
  if (!ShowsSysIcon() || iconRect_.right <= iconRect_.left) return;
  const int left = std::max<int>(0, iconRect_.left), top = std::max<int>(0, iconRect_.top);
  const int right = std::min<int>(image->Width(), iconRect_.right), bottom = std::min<int>(image->Height(), iconRect_.bottom);
  if (right <= left || bottom <= top) return;
  TBitmap* glyph = titleIcon_->Glyph();
  if (!glyph->Empty()) {
    // At its own size: soft edges by its alpha, or its key colour let through.
    LayGlyph(image, glyph, iconRect_.left, iconRect_.top, RGB(0xFF, 0, 0xFF));
    return;
  }
  // The form's own icon, else the application window's small one, else the
  // program's own, the large one for an icon taller than the small size
  // (drawn smaller rather than larger), else the system's default.
  HICON icon = nullptr;
  if (TIcon* own = form_->Icon(); own && !own->Empty()) icon = own->Handle();
  if (!icon && Application->Handle())
    icon = reinterpret_cast<HICON>(SendMessageW(Application->Handle(), WM_GETICON, ICON_SMALL2, 0));
  if (!icon) {
    TIcon* program = iconRect_.bottom - iconRect_.top > 16 ? ProgramLargeIcon() : ProgramSmallIcon();
    if (program && !program->Empty()) icon = program->Handle();
  }
  if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
  if (!icon) return;
  // DrawIconEx leaves the alpha byte of the pixels it draws as it finds it:
  // the pixels the icon changed become opaque, the others keep the title's.
  std::vector<std::uint32_t> saved;
  saved.reserve(static_cast<size_t>((right - left) * (bottom - top)));
  for (int y = top; y < bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image->ScanLine(y));
    saved.insert(saved.end(), row + left, row + right);
  }
  {
    ImageDC dc(image);
    DrawIconEx(dc.Handle(), iconRect_.left, iconRect_.top, icon, iconRect_.right - iconRect_.left,
               iconRect_.bottom - iconRect_.top, 0, nullptr, DI_NORMAL);
  }
  size_t i = 0;
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image->ScanLine(y));
    for (int x = left; x < right; ++x, ++i) {
      if ((row[x] & 0xFFFFFF) != (saved[i] & 0xFFFFFF)) row[x] |= 0xFF000000u;
      else row[x] = saved[i];
    }
  }
}

// ---- Hints of the user buttons ------------------------------------------------

THintFadeCalls& HintFadeCalls() {
  static THintFadeCalls calls{
      [] {
        BOOL animation = FALSE, fade = FALSE;
        SystemParametersInfoW(SPI_GETTOOLTIPANIMATION, 0, &animation, 0);
        SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &fade, 0);
        return animation && fade;
      },
      [](HWND wnd, DWORD time, DWORD flags) {
        using TAnimateWindow = BOOL(WINAPI*)(HWND, DWORD, DWORD);
        static const auto animate = reinterpret_cast<TAnimateWindow>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AnimateWindow")));
        return animate && animate(wnd, time, flags);
      }};
  return calls;
}

void TsTitleButton::ShowHint() {
  hintWindow_.reset();
  if (hint_.empty()) return;
  auto window = std::make_unique<THintWindow>(nullptr);
  window->SetColor(clInfoBk);
  TRect r = window->CalcHintRect(800, hint_);
  POINT cursor{};
  GetCursorPos(&cursor);
  const int w = r.Width(), h = r.Height() + 4;
  int x = cursor.x + 8, y = cursor.y + 16;
  // Inside the work area of the cursor's monitor: left of or above the cursor when needed.
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info)) {
    if (x + w > info.rcWork.right) x = std::max<LONG>(info.rcWork.left, cursor.x - w);
    if (y + h > info.rcWork.bottom) y = std::max<LONG>(info.rcWork.top, cursor.y - h);
  }
  window->SetParentWindow(Application->Handle());
  window->SetCaption(hint_);
  const HWND wnd = window->Handle();
  if (!wnd) return;
  // Placed topmost while still hidden, then faded in (short hints, when the
  // system fades its tooltips) and shown.
  SetWindowPos(wnd, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  const THintFadeCalls& calls = HintFadeCalls();
  if (hint_.size() < 100 && calls.TooltipsFade && calls.TooltipsFade() && calls.AnimateWindow)
    calls.AnimateWindow(wnd, 200, AW_BLEND);
  ShowWindow(wnd, SW_SHOWNOACTIVATE);
  InvalidateRect(wnd, nullptr, TRUE);
  hintWindow_ = std::move(window);
}

void TsTitleButton::HideHint() { hintWindow_.reset(); }

}  // namespace skin
