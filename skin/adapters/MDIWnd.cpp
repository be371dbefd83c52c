#include "skin/adapters/MDIWnd.h"

#include <algorithm>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/DialogProviders.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

constexpr UINT kMdiClientInternal = 0x3F;
constexpr int kClientEdge = 2;

// A section with nothing but its colour: no gradient, image or transparency.
bool SimpleSection(const TsCommonData* skinData) {
  const TsGeneralData* s = skinData ? skinData->Section() : nullptr;
  return !s || (s->Props[0].Transparency == 0 && s->Props[0].GradientPercent <= 0 && s->Props[0].ImagePercent <= 0);
}

}  // namespace

TacMDIWnd::~TacMDIWnd() {
  UndoBinding();
  FormSkinData = nullptr;
  Provider = nullptr;
}

void TacMDIWnd::Attach(TWinControl* form, TsCommonData* formSkinData, TsSkinnedForm* provider) {
  MDIForm = form;
  FormSkinData = formSkinData;
  Provider = provider;
  if (form && form->HandleAllocated()) FormWnd = form->Handle();
  if (!FormWnd) FormWnd = GetParent(CtrlHandle);
}

HWND TacMDIWnd::Form() const { return FormWnd ? FormWnd : GetParent(CtrlHandle); }

bool TacMDIWnd::ChildMaximized() const {
  BOOL maximized = FALSE;
  const auto active = reinterpret_cast<HWND>(SendMessageW(CtrlHandle, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  return active && maximized;
}

bool TacMDIWnd::HasBorderWindow() const {
  TsExtBorder* border = Provider ? Provider->ExtBorder() : nullptr;
  return border && border->BorderWindow();
}

POINT TacMDIWnd::PlaceInFormImage() const {
  // The form's client starts at the provider's client offset in its image
  // (beside the margins of a border window's picture); the MDI client lies
  // where it lies in the form's client.
  RECT r{};
  GetWindowRect(CtrlHandle, &r);
  POINT clientOrigin{0, 0};
  ClientToScreen(Form(), &clientOrigin);
  return POINT{Provider->ClientOffsetX() + r.left - clientOrigin.x, Provider->ClientOffsetY() + r.top - clientOrigin.y};
}

bool TacMDIWnd::AreaFromFormImage() const {
  TsSkinManager* manager = FormSkinData->SkinManager();
  return (manager && manager->GetSkinIndex(L"MDIAREA") >= 0) || !SimpleSection(FormSkinData);
}

TBitmap* TacMDIWnd::FormImage() {
  TBitmap* image = FormSkinData->CacheBmp();
  if (!Provider) return nullptr;
  RECT formRect{};
  GetWindowRect(Form(), &formRect);
  const bool stale = !image || image->Empty() || image->Width() < formRect.right - formRect.left ||
                     image->Height() < formRect.bottom - formRect.top || FormSkinData->BGChanged;
  // The provider rebuilds the form's image when it paints the frame.
  if (stale) SendMessageW(Form(), WM_NCPAINT, 1, 0);
  image = FormSkinData->CacheBmp();
  if (!image || image->Empty()) return nullptr;
  RECT client{};
  GetWindowRect(CtrlHandle, &client);
  const POINT at = PlaceInFormImage();
  // Only an image that holds the whole client.
  if (at.x < 0 || at.y < 0 || at.x + (client.right - client.left) > image->Width() ||
      at.y + (client.bottom - client.top) > image->Height())
    return nullptr;
  return image;
}

void TacMDIWnd::PaintClientArea(HDC dc) {
  if (!dc || !FormSkinData || (Provider && Provider->Suspended())) return;
  RECT client{};
  GetClientRect(CtrlHandle, &client);
  TsSkinManager* manager = FormSkinData->SkinManager();
  if (!AreaFromFormImage()) {
    paint::FillRectColor(dc, TRect{0, 0, client.right, client.bottom}, GetBGColor(FormSkinData, 0, Form()));
    return;
  }
  // The form's image holds the area behind the client as the form paints it.
  if (TBitmap* image = FormImage()) {
    const int edge = (GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ? kClientEdge : 0;
    const POINT at = PlaceInFormImage();
    BitBlt(dc, 0, 0, client.right, client.bottom, image->Canvas()->Handle(), at.x + edge, at.y + edge, SRCCOPY);
    return;
  }
  // Without a form image: the area section itself.
  paint::PaintSectionItemToDC(manager ? manager->GetSkinIndex(L"MDIAREA") : -1, L"MDIAREA", EmptyCacheInfo, true, 0,
                              TRect{0, 0, client.right, client.bottom}, TPoint{0, 0}, dc, manager);
}

void TacMDIWnd::PaintClientFrame(HDC dc) {
  const int edge = (GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ? kClientEdge : 0;
  RECT wr{};
  GetWindowRect(CtrlHandle, &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  if (!AreaFromFormImage()) {
    if (edge)
      paint::FillFrameColor(dc, TRect{0, 0, w, h}, paint::TFrameWidths{edge, edge, edge, edge},
                            GetBGColor(FormSkinData, 0, Form()));
    return;
  }
  // A textured form or an area of its own: the band is the form's image
  // where the client lies, as the area inside it.
  TBitmap* image = FormImage();
  if (!image) return;
  const POINT at = PlaceInFormImage();
  HDC from = image->Canvas()->Handle();
  BitBlt(dc, 0, 0, w, kClientEdge, from, at.x, at.y, SRCCOPY);
  BitBlt(dc, 0, h - kClientEdge, w, kClientEdge, from, at.x, at.y + h - kClientEdge, SRCCOPY);
  BitBlt(dc, 0, kClientEdge, kClientEdge, h - 2 * kClientEdge, from, at.x, at.y + kClientEdge, SRCCOPY);
  BitBlt(dc, w - kClientEdge, kClientEdge, kClientEdge, h - 2 * kClientEdge, from, at.x + w - kClientEdge,
         at.y + kClientEdge, SRCCOPY);
}

bool TacMDIWnd::ChildrenReachBeyond() const {
  RECT client{};
  GetClientRect(CtrlHandle, &client);
  MapWindowPoints(CtrlHandle, nullptr, reinterpret_cast<POINT*>(&client), 2);
  for (HWND child = GetWindow(CtrlHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    if (!IsWindowVisible(child) || !GetWindowRect(child, &r)) continue;
    if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom) return true;
  }
  return false;
}

void TacMDIWnd::FollowBarStyles() {
  const LONG_PTR style = GetWindowLongPtrW(CtrlHandle, GWL_STYLE);
  VertBar->ScrollVisible = (style & WS_VSCROLL) != 0;
  HorzBar->ScrollVisible = (style & WS_HSCROLL) != 0;
  RefreshScrollBars(this, true);
}

void TacMDIWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  switch (code) {
    case scTrackBarPaint:
      return Answer(message, SendSkinCommandToWnd(Form(), scTrackBarPaint, 0));
    case scBeforeScroll:
      return Answer(message, WholeThumbPositions(LOWORD(message.LParam)) ? 1 : 0);
    case scAfterScroll:
      RefreshScrollBars(this, true);
      return Answer(message, 0);
    case scRefresh:
      if (FromOwnManager(message)) return Refresh();
      break;
    default:
      break;
  }
  if (TacBaseWnd::Painting()) TacBaseWnd::SkinnedCommand(message, code);
  else SharedMessage(message);
}

void TacMDIWnd::SkinnedMessage(TMessage& message) {
  if (!FormSkinData) return PassOn(message);
  const bool skinned = FormSkinData->Skinned();
  switch (message.Msg) {
    case WM_NCPAINT:
      if (!skinned) break;
      PaintNonClient();
      return Answer(message, 1);
    case WM_ERASEBKGND:
      if (!skinned || !message.WParam) break;
      EraseArea(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 1);
    case WM_PAINT:
      if (AnimationRunning()) return;
      break;
    case WM_PRINT:
      if (!skinned || !message.WParam) break;
      PrintArea(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 0);
    case WM_WINDOWPOSCHANGING:
      FormSkinData->BGChanged = true;
      break;
    case WM_WINDOWPOSCHANGED:
      if (Provider) RedrawWindow(Form(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      break;
    case WM_STYLECHANGED:
      CallPrev(message);
      return;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The children move when the thumb is let go, to the position the
      // message carries.
      if (LOWORD(message.WParam) == SB_THUMBTRACK) return;
      if (LOWORD(message.WParam) == SB_THUMBPOSITION) return ThumbReleased(message);
      break;
    case WM_MDITILE:
    case WM_MDICASCADE:
      return Arranged(message);
    case WM_MDICREATE:
      // A child made through the client without a provider of its own gets one.
      CallPrev(message);
      if (HWND child = reinterpret_cast<HWND>(message.Result)) AttachProvider(child);
      return;
    case WM_MDISETMENU:
      // The bar under the form's menu line may have changed.
      CallPrev(message);
      FormSkinData->BGChanged = true;
      if (OnMenuChanged) OnMenuChanged();
      return;
    case kMdiClientInternal:
      return BarsSized(message);
    case WM_MDIACTIVATE:
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
    case WM_MDIDESTROY:
      // A maximized child shows its icon and buttons in the form's menu line;
      // one that goes takes them along.
      CallPrev(message);
      if (OnMenuLineChange) OnMenuLineChange();
      return;
    case WM_PARENTNOTIFY:
      PassOn(message);
      if (!Destroyed) FollowBarStyles();
      return;
    case WM_MDIREFRESHMENU:
      PassOn(message);
      if (!Destroyed && Provider) RedrawWindow(Form(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
      return;
    default:
      break;
  }
  PassOn(message);
}

void TacMDIWnd::PassOn(TMessage& message) {
  if (TacBaseWnd::Painting()) TacBaseWnd::SkinnedMessage(message);
  else SharedMessage(message);
}

bool TacMDIWnd::WholeThumbPositions(int scrollCode) {
  return scrollCode == SB_THUMBPOSITION || scrollCode == SB_THUMBTRACK;
}

void TacMDIWnd::Refresh() {
  // The area behind the children is drawn while the client erases: a
  // refresh erases it anew with the frame and bars.
  SkinData->UpdateIndexes();
  SkinData->BGChanged = true;
  SkinData->SetUpdating(false);
  if (IsWindowVisible(CtrlHandle))
    RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void TacMDIWnd::PaintNonClient() {
  if (AnimationRunning()) return;
  HDC dc = GetWindowDC(CtrlHandle);
  // A maximized child covers the area, not its edge: the edge would keep
  // what was drawn there last (the system's, after a skin came back).
  PaintClientFrame(dc);
  if (!ChildMaximized()) PaintScrollBars(this, CtrlHandle, dc);
  ReleaseDC(CtrlHandle, dc);
}

void TacMDIWnd::EraseArea(HDC dc) {
  if (AnimationRunning() || ChildMaximized()) return;
  const int saved = SaveDC(dc);
  PaintClientArea(dc);
  RestoreDC(dc, saved);
}

void TacMDIWnd::PrintArea(HDC dc) {
  if (HasBorderWindow() || ChildMaximized()) return;
  PaintClientArea(dc);
  PaintScrollBars(this, CtrlHandle, dc);
}

void TacMDIWnd::ThumbReleased(TMessage& message) {
  // The client's bars count pixels: the children move by the way the
  // thumb went, and the bar stands where it was let go.
  const int bar = message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(CtrlHandle, bar, &si);
  // The skinned bar sends the whole position in LParam (it asked for
  // that); the high word of WParam carries 16 bits of it.
  const int asked = message.LParam ? static_cast<int>(message.LParam) : static_cast<short>(HIWORD(message.WParam));
  const int last = std::max<int>(si.nMin, si.nMax - std::max<int>(0, static_cast<int>(si.nPage) - 1));
  const int to = std::clamp(asked, si.nMin, last);
  const int way = si.nPos - to;
  if (way != 0) {
    ScrollWindowEx(CtrlHandle, bar == SB_HORZ ? way : 0, bar == SB_VERT ? way : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    SetScrollPos(CtrlHandle, bar, to, FALSE);
  }
  RefreshScrollBars(this, true);
  message.Result = 0;
}

void TacMDIWnd::Arranged(TMessage& message) {
  CallPrev(message);
  FormSkinData->BGChanged = true;
  BOOL maximized = FALSE;
  const auto active =
      reinterpret_cast<HWND>(SendMessageW(CtrlHandle, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  if (active) SetWindowLongPtrW(active, GWL_STYLE, GetWindowLongPtrW(active, GWL_STYLE) & ~WS_SYSMENU);
  if (OnMenuLineChange) OnMenuLineChange();
  InvalidateRect(CtrlHandle, nullptr, TRUE);
  RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
  if (OnSystemMenuChange) OnSystemMenuChange();
}

void TacMDIWnd::BarsSized(TMessage& message) {
  // The system sizes the client's bars here, but only while one of their
  // styles is left, and a bar it hides loses its style: a client of a
  // class-library form (made with both) gets them back while the system
  // asks when a child reaches beyond it. A bar left with nothing to
  // scroll is hidden, and the frame is measured for what stays.
  const LONG_PTR before = GetWindowLongPtrW(CtrlHandle, GWL_STYLE);
  if (MDIForm && !(before & (WS_HSCROLL | WS_VSCROLL)) && ChildrenReachBeyond()) {
    IgnoreStyleChange = true;
    SetWindowLongPtrW(CtrlHandle, GWL_STYLE, before | WS_HSCROLL | WS_VSCROLL);
    IgnoreStyleChange = false;
  }
  PassOn(message);
  if (Destroyed) return;
  for (const int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    if (GetScrollInfo(CtrlHandle, bar, &si) && si.nMax <= si.nMin) ShowScrollBar(CtrlHandle, bar, FALSE);
  }
  if (GetWindowLongPtrW(CtrlHandle, GWL_STYLE) != before)
    SetWindowPos(CtrlHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  FollowBarStyles();
}

}  // namespace skin::adapters
