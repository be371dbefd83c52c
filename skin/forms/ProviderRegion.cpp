// The window region cut from the skin's transparent corners, the frame
// repaint, resizing, and when the painting messages reach the painters.
#include <algorithm>

#include "classlib/controls/CanvasPaintScope.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/SkinBroadcasts.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/DwmEntries.h"
#include "skin/forms/FormAnimationTimers.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/ProviderAnimations.h"
#include "skin/forms/ProviderDC.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskRegions.h"

namespace skin {

using namespace classlib;

void TsSkinProvider::InitRegionRects() {
  regionRects_.clear();
  TsSkinManager* manager = Manager();
  if (!manager || !manager->Skin()) return;
  const int width = FormWidth(), height = FormHeight();
  if (const TsMaskData* border = skinData_->BorderMask()) {
    paint::CollectCornerRects(regionRects_, width, *border, false, 0);
    paint::CollectCornerRects(regionRects_, width, *border, true, height - border->WB);
  }
  const int title = TitleSkinIndex();
  if (manager->IsValidSkinIndex(title)) {
    const int mask = manager->GetMaskIndex(title, TitleSkinName(), L"BORDERSMASK");
    if (manager->IsValidImgIndex(mask))
      paint::CollectCornerRects(regionRects_, width, manager->Skin()->Masks[static_cast<size_t>(mask)], false, 0);
  }
}

HRGN TsSkinProvider::MakeFormRegion(int x, int y) const {
  HRGN region = CreateRectRgn(x, y, x + FormWidth(), y + FormHeight());
  if (!region) return nullptr;
  for (const TRect& r : regionRects_) {
    HRGN cut = CreateRectRgn(r.Left + x, r.Top + y, r.Right + x, r.Bottom + y);
    if (!cut) continue;
    CombineRgn(region, region, cut, RGN_DIFF);
    DeleteObject(cut);
  }
  return region;
}

void TsSkinProvider::ApplyWindowRegion(bool repaint) {
  HWND wnd = FormHandle();
  // The system's menu loop owns the window meanwhile.
  if (!drawNonClientArea_ || !wnd || inMenuLoop_) return;
  // The form stays hidden by its empty region while the restore flies.
  if (stateBits_ & sfsRestoring) return;
  if (!HasBorder() && !Iconic() && !IsSizableWnd(wnd)) return;
  // Another component may veto the first region.
  if (!paintedOnce_ && SendMessageW(wnd, RegionVetoMessage, RegionVetoCode, 0) == static_cast<LRESULT>(RegionVetoCode))
    return;
  // A form docked into another control shows whole inside it.
  if (form_->Parent() && form_->DragKind() == dkDock) {
    SetWindowRgn(wnd, nullptr, FALSE);
    return;
  }
  struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
  } setting(settingRegion_);
  HRGN region = nullptr;
  if (MinimizedOutOfSight(wnd)) {
    // Nothing of it shows. A system without a window manager (Wine on a
    // bare X display) leaves the window standing where it was, unpainted,
    // and the minimize flight's frames would stay on it.
    region = CreateRectRgn(0, 0, 0, 0);
  } else if (ExtBorder()) {
    // The border window draws the frame and the caption around the form:
    // the form keeps only what lies inside its system frame and caption.
    const int f = FrameWidthOf(wnd, nullptr, false);
    const int top = InnerFrameWidth(wnd, ExtBorder(), true) + SystemCaptionHeight(form_) + f;
    region = CreateRectRgn(f, top, WndWidth(wnd) - f, WndHeight(wnd) - f);
  } else if (Zoomed() && form_->FormStyle() != fsMDIChild && !form_->Constraints()->MaxWidth() &&
             !form_->Constraints()->MaxHeight()) {
    // In window coordinates: the parts of the frame beyond the monitor are
    // cut. A form its constraints keep smaller shows its whole frame.
    RECT r{0, 0, WndWidth(wnd), WndHeight(wnd)};
    InflateRect(&r, -FrameWidthOf(wnd, ExtBorder(), true), -InnerFrameWidth(wnd, ExtBorder(), true));
    region = CreateRectRgnIndirect(&r);
  } else {
    region = MakeFormRegion(0, 0);
  }
  captionLayoutChanged_ = false;
  if (!region) return;
  // A region the system refuses stays ours.
  if (!SetWindowRgn(wnd, region, repaint ? TRUE : FALSE)) DeleteObject(region);
}

void TsSkinProvider::ShapeBackFromIcon() {
  if (!RegionShowsNothing(FormHandle())) return;
  InitRegionRects();
  ApplyWindowRegion(true);
}

void TsSkinProvider::RepaintFrame() {
  HWND wnd = FormHandle();
  if (!wnd || !PaintShowing() || !drawNonClientArea_ || form_->ControlState().Contains(csDestroyingHandle) ||
      !Skinned() || redrawLock_ > 0)
    return;
  // A maximized MDI child shows its caption in the frame's menu line.
  if (form_->FormStyle() == fsMDIChild && Zoomed()) {
    TsSkinProvider* main = MainSkinProvider();
    if (!main || main == this || !main->FormHandle()) return;
    main->skinData_->BGChanged = true;
    WindowDC dc(main->FormHandle());
    if (!dc.Handle()) return;
    const int saved = SaveDC(dc.Handle());
    main->BlitFormImage(dc.Handle());
    RestoreDC(dc.Handle(), saved);
    return;
  }
  skinData_->BGChanged = true;
  PaintNonClientToWindow();
}

void TsSkinProvider::RepaintMainFrame(bool full) {
  HWND wnd = FormHandle();
  if (!wnd) return;
  if (!drawNonClientArea_) {
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    return;
  }
  skinData_->BeginUpdate();
  skinData_->BGChanged = true;
  captionLayoutChanged_ = true;
  menuRows_ = -1;
  skinData_->EndUpdate(false);
  if (HWND client = form_->FormStyle() == fsMDIForm ? form_->ClientHandle() : nullptr)
    RedrawWindow(client, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_FRAME | (full ? RDW_UPDATENOW : 0));
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | (full ? RDW_UPDATENOW : 0));
  if (full && borderForm_) borderForm_->UpdateExBorders(true, 255);
}

void TsSkinProvider::OnSize(TMessage& message) {
  HWND wnd = FormHandle();
  if (skinData_->Updating() || !wnd) {
    skinData_->BGChanged = true;
    CallOld(message);
    return;
  }
  if (GripShown()) {
    const int side = 16;
    RECT old{lastClientWidth_ - side, lastClientHeight_ - side, lastClientWidth_, lastClientHeight_};
    InvalidateRect(wnd, &old, TRUE);
  }
  captionLayoutChanged_ = true;
  // A translucent move ends with a new size: the form shows itself again.
  if (stateBits_ & sfsBlendMoving) EndBlendOnMoving();
  const auto alive = alive_;
  {
    // The system's handling moves the children: a form of its own holds
    // their painting back meanwhile.
    const bool hold = !form_->Parent() && !skinData_->OwnUpdating();
    if (hold) skinData_->SetUpdating(true);
    CallOld(message);
    if (!*alive) return;
    if (hold) skinData_->SetUpdating(false);
  }
  // A minimized form gets a new picture only where the desktop did not
  // compose when the provider was made (the composed desktop shows its
  // thumbnail instead).
  if (PaintShowing() && CacheInvalid() && (!Iconic() || dwmOffAtCreation_)) {
    skinData_->BGChanged = true;
    captionLayoutChanged_ = true;
    if (drawNonClientArea_) {
      if (borderForm_) SyncBorderWindow();
      else SendToWndProc(WM_NCPAINT, 1, 0);
    }
  }
  // Maximizing changes the client height, minimizing its width: the
  // children that show the form's picture behind them take it anew.
  RECT client{};
  GetClientRect(wnd, &client);
  if (!skinData_->Updating() && ((message.WParam == SIZE_MAXIMIZED && client.bottom != lastClientHeight_) ||
                                 (message.WParam == SIZE_MINIMIZED && client.right != lastClientWidth_)))
    BroadcastToControls(form_, SkinCommand(scParentChanged, 0, 1));
  if (PaintShowing()) RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOFRAME);
  // The form's own bars follow its new size (their range and page changed).
  if (scrollWnd_ && PaintShowing()) scrollWnd_->Refresh(true);
  // An MDI frame's picture behind its client follows the new size.
  if (form_->FormStyle() == fsMDIForm && skinData_->ComplexState() && drawNonClientArea_)
    SendToWndProc(WM_NCPAINT, 1, 0);
  // A maximized MDI child's buttons and caption live in the frame's menu line.
  if (form_->FormStyle() == fsMDIChild && Zoomed())
    if (TsSkinProvider* main = MainSkinProvider(); main && main != this && main->FormHandle()) {
      main->skinData_->BGChanged = true;
      main->menuRows_ = -1;
      RedrawWindow(main->FormHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    }
  GetClientRect(wnd, &client);
  lastClientWidth_ = client.right;
  lastClientHeight_ = client.bottom;
}

void TsSkinProvider::SyncBorderWindow() {
  // The border window takes the new size where it stands in the z-order.
  borderForm_->CreateBorderWindow();
  const bool sync = !(HorzScrollBarSize() > 0 && VertScrollBarSize() > 0) && resizeMode_ == rmStandard;
  if (sync) stateBits_ |= sfsBorderSync;
  borderForm_->UpdateExBorders(true, 255);
  if (sync) stateBits_ &= ~sfsBorderSync;
  if (HWND border = borderForm_ ? borderForm_->BorderWindow() : nullptr) {
    const bool held = skinData_->OwnUpdating();
    skinData_->SetUpdating(true);
    SetWindowPos(border, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                     SWP_NOSENDCHANGING);
    ApplyWindowRegion(true);
    skinData_->SetUpdating(held);
  }
}

void TsSkinProvider::OnNcPaint(TMessage& message) {
  if (!systemMenu_) InitFormSkinning();
  // The menu line is laid out on the bar's window: none yet, nothing to draw.
  const bool menuUnplaced = MenuLineVisible() && form_->Menu() && !form_->Menu()->WindowHandle();
  if (drawNonClientArea_ && ((skinData_->CtrlSkinState & (StateInUpdate | StateMenuPending)) || menuUnplaced ||
                             (stateBits_ & sfsRestorePending)))
    return;
  if (loadedPending_) PrepareOnLoaded();
  // A form on another control is held back while its parent updates.
  if (form_->Parent()) {
    const bool locked = skinData_->Updating();
    skinData_->SetUpdating(locked);
    if (locked) return;
  }
  // An MDI child inside its frame's animation is drawn by the system: the
  // animation shows the frame's picture, not the child's own.
  if (!drawNonClientArea_ || (AnimationRunning() && form_->FormStyle() == fsMDIChild)) {
    CallOld(message);
    return;
  }
  if (Iconic()) skinData_->BGChanged = true;
  // A show animation draws the first frames itself.
  if ((anims_ && anims_->showPending) || !PaintShowing() || ComponentState().Contains(csLoading) ||
      form_->ControlState().Contains(csDestroyingHandle) || !systemMenu_)
    return;
  if (!adapter_) AdaptControls(nullptr);
  // The first paint of a new picture decides whether a border window goes with it.
  if (!skinData_->CacheBmp() || skinData_->CacheBmp()->Empty()) UpdateBorderForm();
  // SetWindowRgn inside WM_NCPAINT may send it again: paint once per depth.
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(ncPaintDepth_);
  if (ncPaintDepth_ > 2) return;
  PaintNonClientToWindow();
  message.Result = 0;
}

void TsSkinProvider::OnEraseBkgnd(TMessage& message) {
  if (!PaintShowing()) {
    CallOld(message);
    return;
  }
  if ((skinData_->CtrlSkinState & StateInUpdate) || skinData_->OwnUpdating()) return;
  // A copy of the form's face for another DC (a control painting its
  // parent's background): the whole face, children and all, as it stands.
  if (form_->ControlState().Contains(csPaintCopy) || message.WParam == static_cast<WPARAM>(message.LParam)) {
    auto dc = reinterpret_cast<HDC>(message.WParam);
    TBitmap* image = skinData_->CacheBmp();
    if (dc && !skinData_->BGChanged) {
      if (skinData_->ComplexState() && image && !image->Empty()) {
        ImageDC from(image);
        BitBlt(dc, 0, 0, form_->Width(), form_->Height(), from.Handle(), ClientOffsetX(), ClientOffsetY(), SRCCOPY);
      } else {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetBGColor(skinData_.get(), formActive_ ? 1 : 0, FormHandle())));
        RECT all{0, 0, form_->Width(), form_->Height()};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
      }
    }
    message.Result = 1;
    return;
  }
  EraseBackground(reinterpret_cast<HDC>(message.WParam));
  // A child made beside a maximized one has painted: the system may restore it.
  if (MdiChildFirstPaintPending() && MdiChildFirstPaintPending() == FormHandle()) SetMdiChildFirstPaintPending(nullptr);
  message.Result = 1;
}

void TsSkinProvider::OnPaint(TMessage& message) {
  if (form_->ControlState().Contains(csPaintCopy)) return;
  HWND wnd = FormHandle();
  // A form whose frame the system draws still has its menu bar skinned:
  // the bar is painted again after the client.
  struct MenuBarAfter {
    TsSkinProvider& provider;
    HWND wnd;
    ~MenuBarAfter() {
      if (wnd && !provider.drawNonClientArea_ && provider.form_->Menu() && IsWindow(wnd))
        SendMessageW(wnd, WM_NCPAINT, 1, 0);
    }
  } menuBarAfter{*this, wnd};
  // A border window lost or hidden meanwhile shows again.
  if (borderForm_ && !suspended_) {
    HWND border = borderForm_->BorderWindow();
    if (!border || !IsWindowVisible(border)) borderForm_->UpdateExBorders(false, 255);
  }
  if (!PaintShowing() || !wnd) {
    CallOld(message);
    return;
  }
  PAINTSTRUCT ps{};
  HDC dc = reinterpret_cast<HDC>(message.WParam);
  const bool own = dc == nullptr;
  if (own) dc = BeginPaint(wnd, &ps);
  // While a form animation shows its pictures, a paint of the system's own
  // is only validated; one asked for with a DC is painted.
  if (dc && !suspended_ && !Destroying() && !CoveredByMaximizedChild() && !(own && AnimationRunning())) {
    skinData_->SetUpdating(!form_->Visible());
    PaintClient(dc, true);
    // A complex face carries the form's own painting in its image; a flat
    // one is filled here, so the form paints over it on the screen.
    if (form_->OnPaint && !skinData_->ComplexState()) {
      TCanvasPaintScope scope(*form_->Canvas(), dc);
      form_->OnPaint(form_);
    }
    form_->PaintControls(dc, nullptr);
    if (MdiChildFirstPaintPending() && MdiChildFirstPaintPending() == FormHandle()) SetMdiChildFirstPaintPending(nullptr);
  }
  if (own) EndPaint(wnd, &ps);
  message.Result = 0;
}

void TsSkinProvider::OnPrint(TMessage& message) {
  HWND wnd = FormHandle();
  auto dc = reinterpret_cast<HDC>(message.WParam);
  if (!wnd || !dc || ComponentState().Contains(csLoading) || form_->ControlState().Contains(csCreating) ||
      Destroying())
    return;
  acDwmSetTransitions(wnd, true);
  // A child behind the frame's maximized one shows nothing of itself.
  if (CoveredByMaximizedChild()) return;
  // The menu bar is handed to the skinned menus before it is printed.
  UpdateMenu();
  skinData_->PrintDC = dc;
  skinData_->SetUpdating(false);
  // The library's own picture requests (the animations') name no parts: the whole form.
  const LPARAM parts = message.LParam ? message.LParam : (PRF_NONCLIENT | PRF_CLIENT);
  // A frameless window that sizes prints its frame's strips.
  if (drawNonClientArea_ && !HasBorder() && IsSizableWnd(wnd) && (parts & PRF_NONCLIENT)) {
    if (skinData_->BGChanged || CacheInvalid()) PaintNonClientArea();
    BlitFrameStrips(dc);
  }
  if (drawNonClientArea_ && HasBorder() && (parts & PRF_NONCLIENT)) {
    if (borderForm_) {
      // The whole picture, the border window's part and all; the client
      // follows at its place in it.
      if (skinData_->BGChanged || CacheInvalid()) PaintNonClientArea();
      if (TBitmap* image = skinData_->CacheBmp(); image && !image->Empty()) {
        ImageDC from(image);
        BitBlt(dc, 0, 0, image->Width(), image->Height(), from.Handle(), 0, 0, SRCCOPY);
      }
    } else {
      BlitFormImage(dc);
    }
    // The form's own bars are no part of the image: they print themselves
    // where the window lies in it.
    if (scrollWnd_) {
      const POINT origin = ImageOrigin();
      const int saved = SaveDC(dc);
      OffsetViewportOrgEx(dc, origin.x, origin.y, nullptr);
      scrollWnd_->PaintTo(dc);
      RestoreDC(dc, saved);
    }
  }
  if (parts & PRF_CLIENT) {
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, ClientOffsetX(), ClientOffsetY(), nullptr);
    RECT client{};
    GetClientRect(wnd, &client);
    IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    PaintClient(dc, false);
    form_->PaintControls(dc, nullptr);
    // The MDI client prints its own part (its bars, its area) where it lies.
    if (HWND client = form_->FormStyle() == fsMDIForm ? form_->ClientHandle() : nullptr) {
      RECT at{};
      GetWindowRect(client, &at);
      MapWindowPoints(HWND_DESKTOP, wnd, reinterpret_cast<POINT*>(&at), 2);
      const int inner = SaveDC(dc);
      OffsetViewportOrgEx(dc, at.left, at.top, nullptr);
      SendMessageW(client, WM_PRINT, message.WParam, parts);
      RestoreDC(dc, inner);
    }
    // Last the form's own painting, onto the printed client.
    if (form_->OnPaint) {
      TCanvasPaintScope scope(*form_->Canvas(), dc);
      form_->OnPaint(form_);
    }
    RestoreDC(dc, saved);
  }
  skinData_->PrintDC = nullptr;
}

}  // namespace skin
