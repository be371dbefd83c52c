/*
 * Skins list-view and tree-view common controls. The list-view adapter sets the control's
 * background and text colours from the skin section. In report view it subclasses the SysHeader32
 * child through a window thunk and paints header cells with PaintHeaderItem, tracking hot and
 * pressed columns from hit tests. It also turns thumb-tracking scroll messages into LVM_SCROLL
 * pixel offsets. Save reads the colours before Apply changes them, and Restore unhooks the header
 * and writes them back. The tree-view adapter does the same for its colours and erases its
 * background with the section colour unless the owner draws itself.
 */
#include "skin/adapters/ListViewWnd.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterPaint.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/HeaderPaint.h"
#include "skin/adapters/ListScrollMath.h"
#include "skin/adapters/WindowClass.h"
#include "skin/adapters/WindowThunk.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/core/ControlClassCodes.h"
#include "skin/core/PropertyUtils.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// Report (details) view in ViewStyle's numbering; only in this view is the header painted.
constexpr int kReport = 3;
constexpr wchar_t kHeaderClass[] = L"SysHeader32";

// The set message is sent only when the colour differs, so repeated applies do not resend an
// unchanged colour.
void SetListColour(HWND wnd, UINT get, UINT set, COLORREF colour) {
  if (static_cast<COLORREF>(SendMessageW(wnd, get, 0, 0)) != colour) SendMessageW(wnd, set, 0, colour);
}

}  // namespace

// --- TacListViewWnd

TacListViewWnd::~TacListViewWnd() {
  UndoBinding();
  UnhookHeader();
}

void TacListViewWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                            TsCommonData* skinData) {
  // The control-class code is set before the base Create sees the skin data.
  if (skinData) skinData->COC = COC_ListView;
  TacEditWnd::Create(handle, repaint, skinSection, skinManager, skinData);
  // -1 means no hot or pressed column.
  HotItem = PressedItem = -1;
  // A header that exists at creation is hooked now; headers created later arrive through
  // WM_PARENTNOTIFY.
  if (handle) HookHeader(FindChildOfClass(handle, kHeaderClass));
}

int TacListViewWnd::ViewStyle() const {
  // Maps LVM_GETVIEW to 0 for icon, 1 for small icon, 2 for list and 3 for report; any other view
  // counts as 0.
  switch (SendMessageW(CtrlHandle, LVM_GETVIEW, 0, 0)) {
    case LV_VIEW_DETAILS: return kReport;
    case LV_VIEW_SMALLICON: return 1;
    case LV_VIEW_LIST: return 2;
    default: return 0;
  }
}

void TacListViewWnd::HookHeader(HWND header) {
  // At most one header is hooked at a time; a call made while one is hooked does nothing.
  if (!header || headerThunk_) return;
  headerThunk_ = TWindowThunk::Install(header, [this](TMessage& m) { HeaderProc(m); });
  // HeaderWnd is set only after a successful install, so a failed hook leaves header painting off.
  if (headerThunk_) HeaderWnd = header;
}

void TacListViewWnd::UnhookHeader() {
  // A thunk another party subclassed over stays in the chain (forwarding
  // to the old procedure); it is never handed out again.
  if (headerThunk_) {
    if (!headerThunk_->Remove()) headerThunk_->Release();
    headerThunk_ = nullptr;
  }
  HeaderWnd = nullptr;
  // Hot and pressed columns are cleared along with the header they referred to.
  HotItem = PressedItem = -1;
}

void TacListViewWnd::SaveControlParams() {
  TacEditWnd::SaveControlParams();
  if (!CtrlHandle) return;
  OldColor = static_cast<TColor>(SendMessageW(CtrlHandle, LVM_GETBKCOLOR, 0, 0));
  OldFontColor = static_cast<TColor>(SendMessageW(CtrlHandle, LVM_GETTEXTCOLOR, 0, 0));
  // The text background is read as well, so Restore can put it back.
  oldTextBkColor_ = static_cast<COLORREF>(SendMessageW(CtrlHandle, LVM_GETTEXTBKCOLOR, 0, 0));
}

void TacListViewWnd::RestoreControlParams() {
  // The header is unhooked first and marked released, so WM_PARENTNOTIFY adopts no new header
  // until scNewSkin clears the flag.
  UnhookHeader();
  headerReleased_ = true;
  if (CtrlHandle && IsWindow(CtrlHandle)) {
    SendMessageW(CtrlHandle, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(OldColor));
    SendMessageW(CtrlHandle, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(oldTextBkColor_));
    SendMessageW(CtrlHandle, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(OldFontColor));
    // The whole control is invalidated so the original colours show at once.
    InvalidateRect(CtrlHandle, nullptr, TRUE);
  }
  TacEditWnd::RestoreControlParams();
}

void TacListViewWnd::ApplySkinParams() {
  TacEditWnd::ApplySkinParams();
  if (!CtrlHandle || !SkinData) return;
  COLORREF back, text;
  // Dialog mode uses the system window colours, otherwise the section's normal state is used; with
  // neither, nothing changes.
  if (DlgMode) {
    back = static_cast<COLORREF>(ColorToRGB(clWindow));
    text = static_cast<COLORREF>(ColorToRGB(clWindowText));
  } else if (const TsGeneralData* section = SkinData->Section()) {
    back = static_cast<COLORREF>(section->Props[0].Color);
    text = static_cast<COLORREF>(section->Props[0].FontColor);
  } else {
    return;
  }
  SetListColour(CtrlHandle, LVM_GETBKCOLOR, LVM_SETBKCOLOR, back);
  // The text background takes the list background, so item text shows no separate band.
  SetListColour(CtrlHandle, LVM_GETTEXTBKCOLOR, LVM_SETTEXTBKCOLOR, back);
  SetListColour(CtrlHandle, LVM_GETTEXTCOLOR, LVM_SETTEXTCOLOR, text);
}

void TacListViewWnd::PaintHeader(HDC dc) {
  if (!HeaderWnd || !dc) return;
  RECT client{};
  GetClientRect(HeaderWnd, &client);
  const int count = static_cast<int>(SendMessageW(HeaderWnd, HDM_GETITEMCOUNT, 0, 0));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(CtrlHandle, WM_GETFONT, 0, 0));
  const auto background = static_cast<TColor>(SendMessageW(CtrlHandle, LVM_GETBKCOLOR, 0, 0));
  auto paintItem = [&](int index, const RECT& r) {
    // Each cell is drawn off-screen into a 32-bit bitmap of its own size and then copied to the
    // DC.
    std::unique_ptr<TBitmap> bmp(paint::NewBitmap32(r.right - r.left, r.bottom - r.top));
    THeaderItemLook look;
    // Pressed wins over hot when both name the same column.
    look.State = index == PressedItem ? 2 : index == HotItem ? 1 : 0;
    look.Font = font;
    // A transparent list background (CLR_NONE) falls back to the system window colour.
    look.Background = background == static_cast<TColor>(CLR_NONE) ? ColorToRGB(clWindow) : background;
    // Negative indices, such as -2 for the strip past the last column, draw a blank cell with no
    // text, icon or sort glyph.
    if (index >= 0) {
      wchar_t text[260] = {};
      HDITEMW item{};
      item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
      item.pszText = text;
      // One character is held back, so the text always ends in the zeroed last slot of the buffer.
      item.cchTextMax = static_cast<int>(std::size(text)) - 1;
      SendMessageW(HeaderWnd, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
      look.Text = text;
      const int align = item.fmt & HDF_JUSTIFYMASK;
      look.Align = align == HDF_RIGHT ? haRight : align == HDF_CENTER ? haCenter : haLeft;
      look.Sort = (item.fmt & HDF_SORTUP) ? hsUp : (item.fmt & HDF_SORTDOWN) ? hsDown : hsNone;
      if (item.fmt & HDF_IMAGE) {
        look.Images = reinterpret_cast<HIMAGELIST>(SendMessageW(HeaderWnd, HDM_GETIMAGELIST, 0, 0));
        look.Image = item.iImage;
      }
    }
    PaintHeaderItem(bmp.get(), SkinManager, look);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
  };
  int right = 0;
  for (int i = 0; i < count; ++i) {
    RECT r{};
    // Items whose rectangle cannot be read, or is empty, are skipped.
    if (!SendMessageW(HeaderWnd, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))) continue;
    if (r.right <= r.left || r.bottom <= r.top) continue;
    paintItem(i, r);
    right = std::max<int>(right, r.right);
    // HeaderHeight ends up as the height of the last painted item.
    HeaderHeight = r.bottom - r.top;
  }
  // The space right of the last column is filled with one blank cell; for example, columns ending
  // at 300 in a 400-wide header get a 100-pixel filler.
  if (right < client.right && client.bottom > 0) paintItem(-2, RECT{right, 0, client.right, client.bottom});
}

void TacListViewWnd::RepaintHeader() {
  if (!HeaderWnd) return;
  // Invalidates without erasing and then paints at once, so a hot change shows before the next
  // message.
  InvalidateRect(HeaderWnd, nullptr, FALSE);
  UpdateWindow(HeaderWnd);
}

void TacListViewWnd::HeaderProc(TMessage& m) {
  // The pointer is held in a local so passOn keeps working even after UnhookHeader clears the
  // member.
  TWindowThunk* thunk = headerThunk_;
  if (!thunk) return;
  auto passOn = [&] { m.Result = thunk->CallOld(m.Msg, m.WParam, m.LParam); };
  if (m.Msg == WM_NCDESTROY) {
    // On WM_NCDESTROY the old procedure runs first, and only then is the hook dropped.
    passOn();
    UnhookHeader();
    return;
  }
  // Outside report view, or without a skin, the header behaves as it does unskinned.
  if (Destroyed || !SkinData || !SkinData->Skinned() || ViewStyle() != kReport) {
    passOn();
    return;
  }
  try {
    switch (m.Msg) {
      case WM_PAINT:
        // WM_PAINT is answered entirely here; the header's own procedure does not paint.
        PaintMessageDC(HeaderWnd, m.WParam, [this](HDC dc) { PaintHeader(dc); });
        m.Result = 0;
        return;
      case WM_PRINTCLIENT:
      case WM_PRINT:
        PaintHeader(reinterpret_cast<HDC>(m.WParam));
        m.Result = 0;
        return;
      case WM_ERASEBKGND:
        // Erasing is swallowed because every painted cell, including the filler, covers its own
        // rectangle.
        m.Result = 0;
        return;
      case WM_WINDOWPOSCHANGING:
        // Before the header moves, the visible list repaints its non-client frame.
        if (IsWindowVisible(CtrlHandle)) SendMessageW(CtrlHandle, WM_NCPAINT, 0, 0);
        passOn();
        return;
      case WM_NCHITTEST: {
        // The header's own hit result stays in m.Result; the hit test here only updates the hot
        // column.
        passOn();
        POINT pt{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        ScreenToClient(HeaderWnd, &pt);
        HDHITTESTINFO hit{};
        hit.pt = pt;
        SendMessageW(HeaderWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // A point on a column or on its divider makes that column hot; anywhere else, no column is
        // hot.
        const int item = (hit.flags & HHT_ONHEADER) || (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) ? hit.iItem : -1;
        if (item != HotItem) {
          HotItem = item;
          RepaintHeader();
        }
        return;
      }
      case WM_LBUTTONDOWN: {
        passOn();
        HDHITTESTINFO hit{};
        hit.pt = POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        SendMessageW(HeaderWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // A press on a divider leaves no column pressed.
        PressedItem = (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) ? -1 : hit.iItem;
        if (HeaderWnd) InvalidateRect(HeaderWnd, nullptr, TRUE);
        return;
      }
      case WM_LBUTTONUP:
        // The pressed state is cleared before the header handles the release.
        PressedItem = -1;
        passOn();
        return;
      default:
        passOn();
        return;
    }
  } catch (...) {
    // The header keeps working whatever its painting met.
  }
}

bool TacListViewWnd::ThumbTrack(TMessage& message, bool vertical) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(CtrlHandle, vertical ? SB_VERT : SB_HORZ, &si);
  // Only our own scroll bars put the full position into LParam; the
  // control's own bar puts its handle there.
  std::int32_t to = si.nTrackPos, from = si.nPos;
  // When the adapter's own bars send, the target comes from LParam or from the high word of
  // WParam, and the start from the position saved when tracking began.
  if (ScrollSending) {
    to = message.LParam ? static_cast<std::int32_t>(message.LParam) : HIWORD(message.WParam);
    from = ScrollTracking().SavedPos;
  }
  // With no movement, the message is still reported as handled.
  if (to == from) return true;
  const int view = ViewStyle();
  std::int32_t extent = 1;
  // Vertical scrolling in report view and horizontal scrolling in list view use the first item's
  // height or width as the unit; other cases use 1.
  if ((vertical && view == kReport) || (!vertical && view == 2)) {
    RECT item{};
    item.left = LVIR_BOUNDS;
    // A failed rectangle query gives an extent of 0.
    extent = SendMessageW(CtrlHandle, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item))
                 ? (vertical ? item.bottom - item.top : item.right - item.left)
                 : 0;
  }
  const std::int32_t pixels = ItemScrollPixels(from, to, extent);
  // LVM_SCROLL takes dx in WParam and dy in LParam.
  if (pixels != 0) SendMessageW(CtrlHandle, LVM_SCROLL, vertical ? 0 : pixels, vertical ? pixels : 0);
  message.Result = 0;
  return true;
}

void TacListViewWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  // Commands carry their manager in LParam; some are acted on only when it is this adapter's own
  // manager.
  const bool ownManager = message.LParam == reinterpret_cast<LPARAM>(SkinManager);
  switch (code) {
    case scRefresh:
      // A refresh from another manager falls through to the plain base handling.
      if (!ownManager) break;
      TacEditWnd::SkinnedCommand(message, code);
      return RepaintHeader();
    case scBeforeScroll:
      // scBeforeScroll is answered with 1 and never reaches the base handler.
      return Answer(message, 1);
    case scNewSkin:
      TacEditWnd::SkinnedCommand(message, code);
      if (ownManager) {
        // A new skin from this adapter's own manager allows headers to be adopted again and hooks
        // any header that already exists.
        headerReleased_ = false;
        if (!headerThunk_) HookHeader(FindChildOfClass(CtrlHandle, kHeaderClass));
      }
      return;
    default:
      break;
  }
  TacEditWnd::SkinnedCommand(message, code);
}

void TacListViewWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (LOWORD(message.WParam) == SB_THUMBTRACK && ThumbTrack(message, message.Msg == WM_VSCROLL)) return;
      // Vertical scroll messages reach the base handler with LParam cleared.
      if (message.Msg == WM_VSCROLL) message.LParam = 0;
      break;
    case WM_PAINT:
      // Colours are reapplied on every paint; SetListColour reduces this to a read when nothing
      // changed.
      ApplySkinParams();
      break;
    case WM_NCHITTEST:
      // With the mouse over the list body, any hot or pressed column left from the header is
      // cleared.
      if (HotItem != -1 || PressedItem != -1) {
        HotItem = PressedItem = -1;
        RepaintHeader();
      }
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(message.WParam) == WM_CREATE) {
        // Only a header of our own is adopted; the one we have gives way.
        const auto child = reinterpret_cast<HWND>(message.LParam);
        // headerReleased_ blocks adoption between Restore and the next new skin.
        if (!headerReleased_ && child != HeaderWnd && IsChildOfClass(child, CtrlHandle, kHeaderClass)) {
          UnhookHeader();
          HookHeader(child);
        }
      }
      break;
    default:
      break;
  }
  TacEditWnd::SkinnedMessage(message);
  if (Destroyed) return;
  switch (message.Msg) {
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
    case LVM_ARRANGE:
    case WM_STYLECHANGED:
      // Item and style changes can alter the scroll range, so the bars are refreshed unless the
      // skin data is updating.
      if (!SkinData->Updating()) RefreshScrollBars(this, true);
      break;
    case WM_LBUTTONUP:
      // Mouse capture still held after a button release is dropped.
      if (GetCapture() == CtrlHandle) ReleaseCapture();
      break;
    case WM_PRINT:
      // The header is printed after the base output, and only in report view while the header is
      // visible.
      if (message.WParam && HeaderWnd && IsWindowVisible(HeaderWnd) && ViewStyle() == kReport)
        PrintHeader(reinterpret_cast<HDC>(message.WParam));
      break;
    default:
      break;
  }
}

void TacListViewWnd::PrintHeader(HDC dc) {
  RECT hr{};
  GetWindowRect(HeaderWnd, &hr);
  POINT at{hr.left, hr.top};
  ScreenToClient(CtrlHandle, &at);
  const int saved = SaveDC(dc);
  // The DC is clipped to the client area inside the frame margins, and the origin is then moved to
  // the header's position plus those margins.
  const TRect client = TRect{MarginLeft, MarginTop, WndSize.x - MarginRight, WndSize.y - MarginBottom};
  IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
  SetViewportOrgEx(dc, MarginLeft + at.x, MarginTop + at.y, nullptr);
  PaintHeader(dc);
  RestoreDC(dc, saved);
}

// --- TacTreeViewWnd

void TacTreeViewWnd::SaveControlParams() {
  // The base state is saved first.
  TacEditWnd::SaveControlParams();
  if (!CtrlHandle) return;
  oldBkColor_ = static_cast<COLORREF>(SendMessageW(CtrlHandle, TVM_GETBKCOLOR, 0, 0));
  oldTextColor_ = static_cast<COLORREF>(SendMessageW(CtrlHandle, TVM_GETTEXTCOLOR, 0, 0));
}

void TacTreeViewWnd::RestoreControlParams() {
  TacEditWnd::RestoreControlParams();
  // A destroyed control gets no colour messages.
  if (!CtrlHandle || !IsWindow(CtrlHandle)) return;
  SendMessageW(CtrlHandle, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(oldBkColor_));
  SendMessageW(CtrlHandle, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(oldTextColor_));
  InvalidateRect(CtrlHandle, nullptr, TRUE);
}

void TacTreeViewWnd::ApplySkinParams() {
  // ParamsChanged is set even when nothing can be applied, so Erase does not call this again on
  // every erase.
  ParamsChanged = true;
  if (!SkinData || !CtrlHandle) return;
  const TsGeneralData* section = SkinData->Section();
  TColor colour = ColorToRGB(clWindow), font = ColorToRGB(clWindowText);
  if (!DlgMode) {
    if (!section) return;
    // The second state is used on focus or hover, provided the section defines more than one
    // state.
    const int state = section->States > 1 && (SkinData->FFocused || SkinData->FMouseAbove) ? 1 : 0;
    colour = section->Props[static_cast<std::size_t>(state)].Color;
    font = section->Props[static_cast<std::size_t>(state)].FontColor;
  }
  if (TControl* owner = SkinData->OwnerControl()) {
    // The owner's font colour and colour change only where they are not custom, and only when they
    // differ.
    if (!SkinData->CustomFont() && owner->Font()->Color() != font) owner->Font()->SetColor(font);
    if (!SkinData->CustomColor() && owner->Color() != colour) owner->SetColor(colour);
  }
  // The background follows the skin unless a custom colour is set, and always in dialog mode.
  if (DlgMode || !SkinData->CustomColor())
    SetListColour(CtrlHandle, TVM_GETBKCOLOR, TVM_SETBKCOLOR, static_cast<COLORREF>(colour));
  // A window of its own gets the text colour too: on a dark section the
  // system's black items could not be read.
  if (!SkinData->OwnerControl() && (DlgMode || !SkinData->CustomFont()))
    SetListColour(CtrlHandle, TVM_GETTEXTCOLOR, TVM_SETTEXTCOLOR, static_cast<COLORREF>(font));
}

// True when the owning control has an OnCustomDraw handler assigned; erasing is then left to the
// control.
bool TacTreeViewWnd::OwnerDrawsItself() const {
  const TControl* owner = SkinData ? SkinData->OwnerControl() : nullptr;
  return owner && EventAssigned<TTVCustomDrawEvent>(owner, L"OnCustomDraw");
}

void TacTreeViewWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      if (!OwnerDrawsItself()) return Erase(message);
      CallPrev(message);
      return;
    case WM_LBUTTONUP:
      TacEditWnd::SkinnedMessage(message);
      if (GetCapture() == CtrlHandle) ReleaseCapture();
      return;
    default:
      return TacEditWnd::SkinnedMessage(message);
  }
}

void TacTreeViewWnd::Erase(TMessage& message) {
  SkinData->SetUpdating(false);
  if (SkinData->Updating()) return Answer(message, 0);
  if (!ParamsChanged) ApplySkinParams();
  // A background cache marked as changed is rebuilt before the fill.
  if (SkinData->BGChanged) PrepareAdapterCache(SkinData, CtrlHandle, DlgMode);
  const TsGeneralData* section = SkinData->Section();
  // The fill uses the normal-state colour, not the focused or hovered one that ApplySkinParams may
  // pick.
  const TColor colour = DlgMode || !section ? ColorToRGB(clWindow) : section->Props[0].Color;
  // Without a DC in WParam, one is borrowed from the window and released after the fill.
  HDC dc = message.WParam ? reinterpret_cast<HDC>(message.WParam) : GetDC(CtrlHandle);
  RECT client{};
  GetClientRect(CtrlHandle, &client);
  paint::FillRectColor(dc, TRect{0, 0, client.right, client.bottom}, colour);
  if (!message.WParam) ReleaseDC(CtrlHandle, dc);
  // A result of 1 reports the background as erased.
  message.Result = 1;
}

}  // namespace skin::adapters
