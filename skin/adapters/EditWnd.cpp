/*
 * The adapters here paint the frame of edit-like windows and combo-box lists from the skin data's
 * cache, while each window paints its own client area. TacBaseWnd adds two things to the scrolling
 * adapter: it repaints the frame when the enabled state changes, and it refreshes the scroll bars
 * after sizing and scrolling. TacEditWnd pushes the skin's colours into the owner control, or
 * keeps them in SkinColor and BorderColor when there is no owner. When BGChanged is set it
 * rebuilds the cache, then copies the band outside the client margins onto the window DC, with the
 * scroll bars painted inside those margins. TacComboListWnd fills a drop-down list's cache itself
 * and does its own hit-testing and button-up handling for the bars. Frame paints that arrive
 * during an animation or a skin update are put off through FramePending and made up on the next
 * client paint.
 */
#include "skin/adapters/EditWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/ThemeEntries.h"
#include "skin/core/ControlClassCodes.h"
#include "skin/core/PropertyUtils.h"
#include "skin/core/SkinCommand.h"
#include "skin/core/SystemSettings.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/DcHelpers_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// Messages with this code are dropped: TacBaseWnd returns before the scroll adapter or the window
// sees them.
constexpr UINT kReflectedSwallowed = 0x2100;
// Between these two messages ListTracking is set, which keeps WM_PRINT from copying the frame
// band; the end message also marks the background changed.
constexpr UINT kListStartTrack = 0x1AE;
constexpr UINT kListEndTrack = 0x1AF;

// Sends WM_NCPAINT synchronously, and only to a visible window, so a hidden window's frame is left
// alone.
void NcPaintNow(HWND wnd) {
  if (Visible(wnd)) SendMessageW(wnd, WM_NCPAINT, 0, 0);
}

}  // namespace

// --- TacBaseWnd

void TacBaseWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  // A refresh from this adapter's own manager goes through the scroll adapter's message handling
  // and then repaints the frame at once. A refresh from another manager falls through to ordinary
  // command handling.
  if (code == scRefresh && message.LParam == reinterpret_cast<LPARAM>(SkinManager)) {
    TacScrollWnd::SkinnedMessage(message);
    return NcPaintNow(CtrlHandle);
  }
  // The cache is built in non-dialog mode before the scroll adapter handles the same command.
  if (code == scPrepareCache) PrepareAdapterCache(SkinData, CtrlHandle, false);
  TacScrollWnd::SkinnedCommand(message, code);
}

void TacBaseWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    // Only the previous window procedure sees WM_SETCURSOR; the scroll adapter's handling is
    // skipped.
    case WM_SETCURSOR:
      CallPrev(message);
      return;
    // A new size invalidates the cached frame, so the next frame paint rebuilds it.
    case WM_SIZE:
    case WM_EXITSIZEMOVE:
      SkinData->BGChanged = true;
      break;
    case kReflectedSwallowed:
      return;
    default:
      break;
  }
  TacScrollWnd::SkinnedMessage(message);
  // This runs after the base handling so the bars are refreshed over the window's new state; it is
  // skipped while ScrollSending is set.
  switch (message.Msg) {
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (!ScrollSending) RefreshScrollBars(this, true);
      break;
    // The frame is repainted at once when the enabled state changes.
    case WM_ENABLE:
    case CM_ENABLEDCHANGED:
      NcPaintNow(CtrlHandle);
      break;
    default:
      break;
  }
}

// --- TacEditWnd

namespace {

// A list view keeps the system's look from Windows 6 on, and so does a
// control that says it draws with visual styles itself.
bool OwnerKeepsVisualStyle(const TsCommonData* skinData) {
  // Without skin data the theme is removed as for any other edit.
  if (!skinData) return false;
  if (skinData->COC == COC_ListView && WindowsMajorVersion() >= 6) return true;
  const TControl* owner = skinData->OwnerControl();
  return owner && HasProperty(owner, L"UseXPThemes");
}

}  // namespace

TacEditWnd::~TacEditWnd() { UndoBinding(); }

void TacEditWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                        TsCommonData* skinData) {
  if (!handle) return;
  // The theme is given single-space names unless one of four cases holds: the adapter keeps the
  // visual style, the section is "DIALOG", the adapter is a combo list created without repaint, or
  // the owner keeps the visual style itself.
  if (!KeepsVisualStyle() && skinSection != L"DIALOG" && !(dynamic_cast<TacComboListWnd*>(this) && !repaint) &&
      !OwnerKeepsVisualStyle(skinData))
    acSetWindowTheme(handle, L" ", L" ");
  CtrlHandle = handle;
  // Top -1 marks the client rectangle as unmeasured until MeasureGeometry runs.
  FrameRect.top = -1;
  InitSkinData(handle, skinManager, skinData);
  SkinData->SetSkinSection(skinSection.empty() ? std::wstring(L"EDIT") : skinSection);
  SaveControlParams();
  // Clearing ParamsChanged makes the first paint or print apply the skin colours.
  ParamsChanged = false;
  DlgMode = AdapterDialogChildren();
  ReadCaption();
  AttachScrollBars(this, handle, repaint);
  MarkOwnerOpaque();
}

// Stores the owner's colours so RestoreControlParams can put them back. Without an owner nothing
// is stored, and FocusColor is saved only when the owner has that property.
void TacEditWnd::SaveControlParams() {
  TControl* owner = SkinData ? SkinData->OwnerControl() : nullptr;
  if (!owner) return;
  OldColor = owner->Color();
  OldFontColor = owner->Font()->Color();
  if (HasProperty(owner, L"FocusColor")) OldFocusColor = static_cast<TColor>(GetIntProperty(owner, L"FocusColor"));
}

void TacEditWnd::RestoreControlParams() {
  // SWP_FRAMECHANGED makes a visible window recalculate and repaint its frame without moving or
  // resizing it.
  if (CtrlHandle && Visible(CtrlHandle))
    SetWindowPos(CtrlHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  TControl* owner = SkinData ? SkinData->OwnerControl() : nullptr;
  // An owner that is being destroyed keeps whatever colours it has.
  if (!owner || Destroying(owner)) return;
  owner->SetColor(OldColor);
  owner->Font()->SetColor(OldFontColor);
  if (HasProperty(owner, L"FocusColor")) SetIntProperty(owner, L"FocusColor", static_cast<int>(OldFocusColor));
}

void TacEditWnd::ApplySkinParams() {
  // IgnoreStyleChange prevents re-entry. While it is set, WM_NCPAINT, WM_PAINT and WM_ERASEBKGND
  // skip the adapter's painting, so colour changes made below cannot start a paint here.
  if (IgnoreStyleChange || !SkinData) return;
  SkinData->SetUpdating(true);
  IgnoreStyleChange = true;
  ParamsChanged = true;
  const TsGeneralData* section = SkinData->Section();
  // Without a manager or a section, ParamsChanged stays true, so paints do not retry this every
  // time.
  if (!SkinManager || !section) {
    BorderColor = 0;
    IgnoreStyleChange = false;
    SkinData->SetUpdating(false);  // painting must not wait for a skin that is not there
    return;
  }
  if (TControl* owner = SkinData->OwnerControl()) {
    // State 1 needs focus or hover and a section with more than one state; for example, a focused
    // edit whose section has States 1 still gets state 0.
    const int state = (SkinData->FFocused || SkinData->FMouseAbove) && section->States > 1 ? 1 : 0;
    if (!SkinData->CustomColor()) {
      const TColor colour = GetBGColor(SkinData, state, CtrlHandle);
      // An owner with FocusColor gets the same colour for both properties, so taking focus does
      // not change its background.
      if (HasProperty(owner, L"FocusColor")) {
        if (owner->Color() != colour) owner->SetColor(colour);
        SetIntProperty(owner, L"FocusColor", static_cast<int>(colour));
      } else if (owner->Color() != colour) {
        owner->SetColor(colour);
      }
    }
    if (!SkinData->CustomFont()) {
      const TColor font = section->Props[static_cast<std::size_t>(state)].FontColor;
      if (owner->Font()->Color() != font) owner->Font()->SetColor(font);
    }
  } else {
    // With no owner control the colours stay in the adapter: clWindow in dialog mode, else the
    // section's normal colour, plus the skin's border colour.
    if (!SkinData->CustomColor()) SkinColor = DlgMode ? clWindow : section->Props[0].Color;
    BorderColor = SkinManager->SkinData().BorderColor;
  }
  // The background is marked changed so the next frame paint rebuilds the cache with the new
  // colours.
  SkinData->BGChanged = true;
  SkinData->SetUpdating(false);
  IgnoreStyleChange = false;
}

// Overwrites FrameRect, including the -1 top, with the client rectangle in window coordinates.
void TacEditWnd::MeasureGeometry() {
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  FrameRect = GetClientRectInWindow(CtrlHandle);
}

bool TacEditWnd::NothingToPaint(HDC dc) const {
  // A null DC or the print DC is always painted; any other DC is skipped when its clip box is
  // empty.
  if (!dc || dc == SkinData->PrintDC) return false;
  RECT clip{};
  return GetClipBox(dc, &clip) == NULLREGION;
}

void TacEditWnd::CopyFrameBand(HDC dc) {
  TBitmap* cache = SkinData->CacheBmp();
  // With no cache, or an empty one, nothing is copied.
  if (!cache || cache->Width() <= 0) return;
  RECT wr{};
  GetWindowRect(CtrlHandle, &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  // The band is what lies outside the margins the window's own procedure
  // reserved; the scroll bars inside them are painted separately.
  ExcludeClipRect(dc, MarginLeft, MarginTop, w - MarginRight, h - MarginBottom);
  // The copy is limited to the smaller of the window and the cache: a 120-pixel-wide window with a
  // 100-pixel cache copies 100 columns.
  BitBlt(dc, 0, 0, std::min(w, cache->Width()), std::min(h, cache->Height()), cache->Canvas()->Handle(), 0, 0,
         SRCCOPY);
}

void TacEditWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  if (RefusedFromStranger(message)) return;
  switch (code) {
    case scRefresh:
      // A refresh from another manager goes to the base handling below without reapplying colours.
      if (message.LParam != reinterpret_cast<LPARAM>(SkinManager)) break;
      TacBaseWnd::SkinnedCommand(message, code);
      return ApplySkinParams();
    case scEndUpdate:
      // The window, its frame and its children are invalidated, erased and updated now.
      EndUpdate(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
      break;
    case scPrepareCache:
      MeasureGeometry();
      PrepareAdapterCache(SkinData, CtrlHandle, DlgMode);
      FillCacheCorners(SkinData, 0, this);
      return;
    case scGetSkinIndex:
      *reinterpret_cast<std::int32_t*>(message.LParam) = SkinData->SkinIndex;
      return;
    case scGetBGInfo:
      return BackgroundInfo(message);
    case scBeforeScroll:
    case scAfterScroll:
      // Only a window with its bar on the left is frozen. Redraw is off from scBeforeScroll to
      // scAfterScroll, and the command is answered 0. Other windows go to the base handling.
      if (!(GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR)) break;
      // A bar on the left: the window is drawn once the scroll is over.
      SendMessageW(CtrlHandle, WM_SETREDRAW, code == scAfterScroll ? TRUE : FALSE, 0);
      if (code == scAfterScroll) RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      return Answer(message, 0);
    default:
      break;
  }
  TacBaseWnd::SkinnedCommand(message, code);
}

void TacEditWnd::BackgroundInfo(TMessage& message) {
  auto* info = reinterpret_cast<TacBGInfo*>(message.LParam);
  // The previous procedure answers first; the adapter fills in the background only when it left
  // bgNone, as a plain colour when a custom colour is set.
  CallPrev(message);
  if (info->Kind == bgNone) {
    if (SkinData->CustomColor()) {
      info->Kind = bgColor;
      info->Color = ColorToRGB(SkinColor);
    } else {
      FillBGInfo(SkinData, *info, 0, CtrlHandle);
    }
  }
  message.Result = 0;
}

void TacEditWnd::PaintFrame(TMessage& message) {
  message.Result = 0;
  // The frame is not painted during an animation or a skin update; FramePending lets the next
  // WM_PAINT make it up.
  if (AnimationRunning() || SkinData->Updating()) {
    FramePending = true;
    return;
  }
  FramePending = false;
  HDC dc = GetWindowDC(CtrlHandle);
  if (!dc) return;
  if (NothingToPaint(dc)) {
    ReleaseDC(CtrlHandle, dc);
    return;
  }
  // A changed background rebuilds the cache. The colours are applied first, if they have not been
  // yet, so they reach the cache.
  if (SkinData->BGChanged) {
    if (!ParamsChanged) ApplySkinParams();
    MeasureGeometry();
    PrepareAdapterCache(SkinData, CtrlHandle, DlgMode);
    FillCacheCorners(SkinData, 0, this);
  }
  // The DC is saved because CopyFrameBand leaves an excluded clip rectangle on it. The bars are
  // painted first, inside the margins that the band then leaves out.
  const int saved = SaveDC(dc);
  PaintScrollBars(this, CtrlHandle, dc);
  CopyFrameBand(dc);
  RestoreDC(dc, saved);
  ReleaseDC(CtrlHandle, dc);
}

void TacEditWnd::Print(TMessage& message) {
  HDC dc = reinterpret_cast<HDC>(message.WParam);
  // The window's own printing may leave its clipping on the DC.
  int saved = dc ? SaveDC(dc) : 0;
  CallPrev(message);
  if (dc) RestoreDC(dc, saved);
  // When the previous procedure answers 2, or there is no DC, nothing is drawn over its printing.
  if (message.Result == 2 || !dc) return;
  MeasureGeometry();
  // Printing always rebuilds the cache: the updating flag is cleared and the background is marked
  // changed, whatever was pending.
  SkinData->SetUpdating(false);
  SkinData->BGChanged = true;
  if (!ParamsChanged) ApplySkinParams();
  PrepareAdapterCache(SkinData, CtrlHandle, DlgMode);
  if (!DlgMode) FillCacheCorners(SkinData, 0, this);
  saved = SaveDC(dc);
  CopyFrameBand(dc);
  RestoreDC(dc, saved);
  // Tracking is switched off only while the bars are painted into the print DC, and restored
  // afterwards.
  const bool savedTracking = Tracking;
  Tracking = false;
  PaintScrollBars(this, CtrlHandle, dc);
  Tracking = savedTracking;
}

void TacEditWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_NCPAINT:
      // A hidden window, or one inside ApplySkinParams, gets the base handling only.
      if (!Visible(CtrlHandle) || IgnoreStyleChange) break;
      return PaintFrame(message);
    case WM_PRINT:
      return Print(message);
    case WM_PAINT: {
      if (!Visible(CtrlHandle) || IgnoreStyleChange) break;
      HDC dc = reinterpret_cast<HDC>(message.WParam);
      if (NothingToPaint(dc)) return;
      // The empty BeginPaint and EndPaint pair validates the update region, so the window neither
      // paints now nor gets WM_PAINT again for it.
      if (SkinData->Updating() || (AnimationRunning() && !SkinData->PrintDC)) {
        PAINTSTRUCT ps;
        BeginPaint(CtrlHandle, &ps);
        EndPaint(CtrlHandle, &ps);
        return;
      }
      // The bars are painted once the edit has painted itself (below).
      if (!ParamsChanged) ApplySkinParams();
      break;
    }
    case WM_ERASEBKGND: {
      if (!Visible(CtrlHandle) || IgnoreStyleChange) break;
      if (NothingToPaint(reinterpret_cast<HDC>(message.WParam))) return;
      // During a skin update the erase is left unanswered, and the background is not erased.
      if (SkinData->Updating()) return;
      if (!ParamsChanged) ApplySkinParams();
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      TacBaseWnd::SkinnedMessage(message);
      auto* owner = dynamic_cast<TWinControl*>(SkinData->OwnerControl());
      // The frame is repainted for focus only when the skin's hot state is 1 and the owner can
      // take focus as a tab stop.
      if (GetSkinHotState(SkinData) == 1 && owner && owner->CanFocus() && owner->TabStop()) {
        SkinData->BGChanged = true;
        SkinData->FFocused = message.Msg == WM_SETFOCUS;
        if (owner->HandleAllocated()) SendMessageW(owner->Handle(), WM_NCPAINT, 0, 0);
      }
      return;
    }
    case CM_FONTCHANGED:
      // A font change redraws client and frame unless a skin update is running.
      if (!SkinData->Updating()) RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      break;
    default:
      break;
  }
  TacBaseWnd::SkinnedMessage(message);
  // The base handling may have unbound the adapter; after that nothing more is touched.
  if (Destroyed) return;
  switch (message.Msg) {
    // These messages change the contents, so the bars are refreshed unconditionally.
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_SETCURSEL:
    case LB_SETTOPINDEX:
    case EM_REPLACESEL:
    case WM_SETTEXT:  // the window redraws the system bar over the strip
      RefreshScrollBars(this, true);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SETFONT:
    case WM_LBUTTONDOWN:
    case CN_KEYDOWN:
    case CN_KEYUP:
      if (!ScrollSending) RefreshScrollBars(this, true);
      break;
    case WM_SIZE:
      NcPaintNow(CtrlHandle);
      break;
    case WM_PAINT:
      // A window shown while its parent's picture was being made has no
      // frame yet; and an edit that paints itself draws the system's bar
      // over ours. A window painted into a given DC gets its bars there.
      if (!Visible(CtrlHandle) || IgnoreStyleChange) break;
      if (message.WParam) PaintScrollBars(this, CtrlHandle, reinterpret_cast<HDC>(message.WParam));
      else if (FramePending) NcPaintNow(CtrlHandle);
      else PaintScrollBars(this, CtrlHandle, nullptr);
      break;
    case WM_MOUSEMOVE:
      // While this window has the mouse captured, the bars follow every move unless a skin update
      // is running.
      TrackMouse();
      if (GetCapture() == CtrlHandle && !SkinData->Updating()) RefreshScrollBars(this, true);
      break;
    default:
      break;
  }
}

// --- TacComboListWnd

TacComboListWnd* MakeComboListAdapter(HWND handle, bool simple, bool repaint, const std::wstring& skinSection,
                                      TsSkinManager* skinManager, TsCommonData* skinData) {
  // The adapter is allocated with new and handed to the caller.
  auto* adapter = new TacComboListWnd();
  adapter->CreateEx(handle, simple, repaint, skinSection, skinManager, skinData);
  return adapter;
}

void TacComboListWnd::CreateEx(HWND handle, bool simple, bool repaint, const std::wstring& skinSection,
                               TsSkinManager* skinManager, TsCommonData* skinData) {
  // Simple is set before Create, so it is already in place during binding.
  Simple = simple;
  Create(handle, repaint, skinSection, skinManager, skinData);
  // A drop-down list is widened by one pixel with SWP_FRAMECHANGED, for example 150 to 151, so its
  // frame is recalculated under the adapter.
  if (!Simple && handle) {
    RECT r{};
    GetWindowRect(handle, &r);
    SetWindowPos(handle, nullptr, 0, 0, r.right - r.left + 1, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_NOOWNERZORDER |
                     SWP_NOSENDCHANGING);
  }
}

TacComboListWnd::~TacComboListWnd() {
  UndoBinding();
  // Also a list its combo box unhooked first gets its look back.
  if (CtrlHandle && IsWindow(CtrlHandle)) acSetWindowTheme(CtrlHandle, nullptr, nullptr);
}

// Only a drop-down list without an owner control keeps the mouse capture.
bool TacComboListWnd::KeepsCapture() const { return !Simple && SkinData && !SkinData->OwnerControl(); }

// A drop-down list draws its own cache: a rectangle the size of the window, with a one-pixel
// BorderColor edge filled with SkinColor. A simple list asks its own window to prepare the cache
// instead.
void TacComboListWnd::PrepareListCache() {
  MeasureGeometry();
  if (!Simple) {
    TBitmap* cache = SkinData->CacheBmp();
    if (!cache) {
      // The cache bitmap is created on first use.
      SkinData->InitCacheBmp();
      cache = SkinData->CacheBmp();
    }
    cache->SetSize(WndSize.x, WndSize.y);
    SkinData->UpdateIndexes();
    // The colours are applied on every rebuild, so the rectangle uses the current SkinColor and
    // BorderColor.
    ApplySkinParams();
    HDC dc = cache->Canvas()->Handle();
    HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(ColorToRGB(BorderColor)));
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(SkinColor)));
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, WndSize.x, WndSize.y);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    // The cache has just been filled, so the background counts as current.
    SkinData->BGChanged = false;
  } else {
    SendSkinCommandToWnd(CtrlHandle, scPrepareCache, 0);
  }
  if (!DlgMode) FillCacheCorners(SkinData, 0, this);
}

void TacComboListWnd::PaintGapBelowList() {
  // The always-shown list of a simple combo box ends above the box's own
  // bottom edge: that strip shows whatever lies behind the box.
  HWND combo = GetParent(CtrlHandle);
  HWND parent = combo ? GetParent(combo) : nullptr;
  if (!parent) return;
  RECT list{}, box{};
  GetWindowRect(CtrlHandle, &list);
  GetWindowRect(combo, &box);
  // A list that reaches the box's bottom leaves no gap.
  if (list.bottom >= box.bottom) return;
  TacCacheInfo behind;
  GetParentCacheHwnd(combo, behind);
  POINT at{list.left, list.bottom};
  ScreenToClient(parent, &at);
  const int width = list.right - list.left, height = box.bottom - list.bottom;
  HDC dc = GetDC(parent);
  if (behind.Ready && behind.Bmp) {
    // The source lies in the parent's cache: the box's place in it (behind.X, behind.Y) plus the
    // gap's offset in the box. With behind.X 10, a list 2 pixels right of the box and a bottom 40
    // below its top, the source is (12, behind.Y + 40).
    BitBlt(dc, at.x, at.y, width, height, behind.Bmp->Canvas()->Handle(), behind.X + list.left - box.left,
           behind.Y + list.bottom - box.top, SRCCOPY);
  } else {
    // The key colour means no real fill, so the parent's window colour is used instead.
    const TColor colour = behind.FillColor == kSkinKeyColor ? GetWndColor(parent) : behind.FillColor;
    paint::FillRectColor(dc, TRect{at.x, at.y, at.x + width, at.y + height}, colour);
  }
  ReleaseDC(parent, dc);
}

// Painting holds for any skin data until the adapter is destroyed.
bool TacComboListWnd::Painting() const { return !Destroyed && SkinData; }

void TacComboListWnd::EditMessage(TMessage& message) {
  // The edit layer handles messages only while skinned; otherwise they go to SharedMessage.
  if (SkinData->Skinned()) TacEditWnd::SkinnedMessage(message);
  else SharedMessage(message);
}

void TacComboListWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  if (SkinData->Skinned()) TacEditWnd::SkinnedCommand(message, code);
  else SharedMessage(message);
}

void TacComboListWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_NCCALCSIZE:
      // The list always computes its non-client size itself.
      NcCalcSize(message);
      return;
    case WM_NCPAINT: {
      if (ScrollSending || !SkinData->Skinned()) break;
      // Every frame paint rebuilds the cache, then copies the band, paints the bars and, for a
      // simple list, the gap below it.
      PrepareListCache();
      HDC dc = GetWindowDC(CtrlHandle);
      const int saved = SaveDC(dc);
      CopyFrameBand(dc);
      RestoreDC(dc, saved);
      PaintScrollBars(this, CtrlHandle, dc);
      ReleaseDC(CtrlHandle, dc);
      if (Simple) PaintGapBelowList();
      message.Result = 0;
      return;
    }
    case WM_ERASEBKGND:
      if (!SkinData->Skinned()) break;
      // With a DC, the client is filled with SkinColor and the erase is answered 1; without one
      // the previous procedure handles it.
      if (message.WParam) {
        RECT client{};
        GetClientRect(CtrlHandle, &client);
        paint::FillRectColor(reinterpret_cast<HDC>(message.WParam), TRect{0, 0, client.right, client.bottom},
                             ColorToRGB(SkinColor));
        message.Result = 1;
      } else {
        CallPrev(message);
      }
      return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      if (!SkinData->Skinned()) break;
      // The message's screen point is hit-tested here. Bar hits start the adapter's bar handling;
      // any other hit code becomes the answer, and the window does not get the click.
      TMessage hit{WM_NCHITTEST, 0, message.LParam, 0};
      NcHitTest(hit);
      const int code = static_cast<int>(hit.Result);
      if (code == HTHSCROLL || code == HTVSCROLL) {
        ScrollButtonDown(message, code);
        return;
      }
      message.Result = code;
      return;
    }
    case WM_LBUTTONUP: {
      if (!SkinData->Skinned()) break;
      MeasureGeometry();
      // The hit test takes screen coordinates, while the button-up carries client ones.
      POINT pt{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
      ClientToScreen(CtrlHandle, &pt);
      TMessage hit{WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y), 0};
      NcHitTest(hit);
      // A bar click is under way when this window owns the scroll tracking and a part is pressed
      // (-1 means none).
      const bool scrolling = ScrollTracking().TrackWnd == CtrlHandle && ScrollTracking().ClickedPart != -1;
      // Releasing over the frame or bars finishes any bar click and frees a simple list's capture
      // without passing the button-up on.
      if (hit.Result != HTNOWHERE && hit.Result != HTCLIENT) {
        if (scrolling) ScrollButtonUp(message);
        if (Simple && GetCapture() == CtrlHandle) ReleaseCapture();
        message.Result = 0;
        return;
      }
      if (scrolling) {
        ScrollButtonUp(message);
        message.Result = 0;
        return;  // the button-up belonged to the bar, not to the list
      }
      CallPrev(message);
      return;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
      // Without a DC, for a hidden list, or while unskinned, the base handling prints.
      if (!message.WParam || !IsWindowVisible(CtrlHandle) || !SkinData->Skinned()) break;
      SkinData->BGChanged = true;
      PrepareListCache();
      CallPrev(message);
      // The band and bars go only into WM_PRINT of a non-empty list. The band is skipped while a
      // bar part is pressed or the list is tracking.
      if (message.Msg == WM_PRINT && SendMessageW(CtrlHandle, LB_GETCOUNT, 0, 0) > 0) {
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        if (ScrollTracking().ClickedPart == -1 && !ListTracking) {
          const int saved = SaveDC(dc);
          CopyFrameBand(dc);
          RestoreDC(dc, saved);
        }
        PaintScrollBars(this, CtrlHandle, dc);
      }
      return;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Scroll messages go straight to the previous procedure, skipping the edit layer's bar
      // refresh.
      CallPrev(message);
      return;
    case kListStartTrack:
      ListTracking = true;
      break;
    case kListEndTrack:
      ListTracking = false;
      SkinData->BGChanged = true;
      break;
    default:
      break;
  }
  EditMessage(message);
  // Every move or resize of a live list refreshes the bars.
  if (message.Msg == WM_WINDOWPOSCHANGED && !Destroyed) RefreshScrollBars(this, true);
}

// --- UpdateEditAdapter

void UpdateEditAdapter(TsCommonData* skinData, TacEditWnd*& adapter) {
  // With no skin data the adapter is left as it is.
  if (!skinData) return;
  if (skinData->Skinned()) {
    // An adapter that has been unhooked is deleted, so a new one can be made below.
    if (adapter && adapter->Destroyed) {
      delete adapter;
      adapter = nullptr;
    }
    auto* owner = dynamic_cast<TWinControl*>(skinData->OwnerControl());
    // A new adapter is made only for an owner that is a windowed control with an allocated handle.
    if (!adapter && owner && owner->HandleAllocated())
      adapter = MakeAdapter<TacEditWnd>(owner->Handle(), true, skinData->SkinSection(), skinData->SkinManager(),
                                        skinData);
  } else {
    // An unskinned control loses its adapter; deleting a null pointer does nothing.
    delete adapter;
    adapter = nullptr;
  }
}

}  // namespace skin::adapters
