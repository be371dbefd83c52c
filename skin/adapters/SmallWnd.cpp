/*
 * Three window adapters built on TacMainWnd. TacSizerWnd draws the skin's grip image into the
 * bottom-right corner of a bitmap laid over the parent's background, and it answers every hit test
 * as a bottom-right sizing handle. TacTransPanelWnd rebuilds its cache on each erase and copies
 * the whole window from that cache. TacPanelWnd keeps a cached picture of its section and caption:
 * the erase message draws the client part, non-client paint draws the border strip, and WM_PAINT
 * only validates. The panel's BGChanged flag is set by text, print and position changes and is
 * cleared by PrepareCache.
 */
#include "skin/adapters/SmallWnd.h"

#include <algorithm>

#include "classlib/controls/Panel.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/HotWindow.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlImages.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/ParentBackground.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinBroadcasts.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinDataText.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/PropertyUtils.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// Between the edge and a container's caption: its bevels and its border
// (properties a container of another library may not have count 0).
int CaptionInset(const TWinControl& owner) {
  // Negative widths are clamped to 0. For example, BevelWidth 2 with BevelInner bvNone, BevelOuter
  // raised and BorderWidth 3 gives 0 + 3 + 2 = 5.
  const int width = std::max(GetIntProperty(&owner, L"BevelWidth"), 0);
  // A bevel adds the width only when its kind is above bvNone.
  const auto bevel = [&](const wchar_t* cut) { return GetIntProperty(&owner, cut) > bvNone ? width : 0; };
  return bevel(L"BevelInner") + owner.BorderWidth() + bevel(L"BevelOuter");
}

}  // namespace

// --- TacSizerWnd

TacSizerWnd::~TacSizerWnd() { UndoBinding(); }

// BeginPaint and EndPaint bracket the drawing so that the update region is validated even when a
// DC is given.
void TacSizerWnd::Paint(HDC given) {
  PAINTSTRUCT ps{};
  BeginPaint(CtrlHandle, &ps);
  HDC dc = given ? given : GetDC(CtrlHandle);
  const SIZE size = WindowSize(CtrlHandle);
  // Each side is at least 1 pixel, so a window with zero size still gets a valid bitmap to blit.
  std::unique_ptr<TBitmap> bmp(paint::NewBitmap32(std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)));
  // The index is -1 when there is no manager or no skin. The image branch is then skipped and the
  // bitmap is copied as it is.
  const int grip = SkinManager && SkinManager->Skin() ? SkinManager->Skin()->ConstData.GripImage : -1;
  if (grip >= 0 && SkinManager->IsValidImgIndex(grip)) {
    TacBGInfo info;
    info.PleaseDraw = true;
    info.DC = bmp->Canvas()->Handle();
    info.R = TRect{0, 0, size.cx, size.cy};
    const POINT pos = PosInParent(CtrlHandle);
    info.Offset = TPoint{pos.x, pos.y};
    // The parent fills info. Only a plain colour answer is painted here by hand.
    QueryParentBackground(info, GetParent(CtrlHandle), true);
    if (info.Kind == bgColor) paint::FillRectColor(info.DC, TRect{0, 0, size.cx, size.cy}, info.Color);
    const TsMaskData& mask = SkinManager->Skin()->Masks[static_cast<std::size_t>(grip)];
    const int fw = MaskFrameWidth(mask), fh = MaskFrameHeight(mask);
    // The glyph frame's bottom-right corner meets the window's. A window smaller than the frame
    // clamps to 0: a 10x10 window with a 16x16 frame draws at (0,0).
    paint::PaintMaskGlyph(bmp.get(), TPoint{std::max<int>(size.cx - fw, 0), std::max<int>(size.cy - fh, 0)}, 0, 1, mask,
                          MakeCacheInfo(bmp.get(), 0, 0));
  }
  BitBlt(dc, 0, 0, size.cx, size.cy, bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
  if (!given) ReleaseDC(CtrlHandle, dc);
  EndPaint(CtrlHandle, &ps);
}

// Erase and non-client paint are answered with 1 and not drawn, because WM_PAINT copies the whole
// picture.
void TacSizerWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      return PaintMessage(message);
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      return Answer(message, 1);
    case WM_NCHITTEST:
      return HitTest(message);
    default:
      return TacMainWnd::SkinnedMessage(message);
  }
}

void TacSizerWnd::HitTest(TMessage& message) {
  // The base runs first and may destroy the adapter, so Destroyed is checked before anything more
  // is done. Whatever the base answered is then overwritten.
  TacMainWnd::SkinnedMessage(message);
  if (Destroyed) return;
  // The grip sizes its window from anywhere on it, and is no hot control.
  if (IsWindowEnabled(CtrlHandle))
    if (TsSkinManager* manager = TsSkinManager::DefaultManager()) SetHotWindow(*manager, nullptr);
  message.Result = HTBOTTOMRIGHT;
}

// --- TacTransPanelWnd

TacTransPanelWnd::~TacTransPanelWnd() { UndoBinding(); }

// The position fields are refreshed first. The cache is then forced stale and rebuilt through the
// scPrepareCache sent to the window itself, and copied at the origin. The window DC is used when
// none is given, so the frame area is covered too.
void TacTransPanelWnd::Paint(HDC given) {
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  PAINTSTRUCT ps{};
  BeginPaint(CtrlHandle, &ps);
  HDC dc = given ? given : GetWindowDC(CtrlHandle);
  SkinData->BGChanged = true;
  SendSkinCommandToWnd(CtrlHandle, scPrepareCache, 0);
  const TRect all{0, 0, static_cast<int>(WndSize.x), static_cast<int>(WndSize.y)};
  CopyHwndCache(CtrlHandle, SkinData, all, 0, 0, false, dc, all);
  if (!given) ReleaseDC(CtrlHandle, dc);
  EndPaint(CtrlHandle, &ps);
}

// Drawing happens during erase on the erase DC. Non-client paint draws nothing.
void TacTransPanelWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      Paint(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 1);
    case WM_NCPAINT:
      return Answer(message, 0);
    default:
      return TacMainWnd::SkinnedMessage(message);
  }
}

// --- TacPanelWnd

std::wstring PanelSectionOf(const TCustomPanel& panel) {
  // Outer lowered with inner raised gives GROUPBOX, and outer lowered otherwise gives PANEL_LOW.
  // Outer raised with inner lowered gives GROUPBOX, and outer raised otherwise gives PANEL. With
  // no outer bevel, a border gives PANEL_LOW and no border gives CHECKBOX.
  switch (panel.BevelOuter()) {
    case bvLowered:
      return panel.BevelInner() == bvRaised ? L"GROUPBOX" : L"PANEL_LOW";
    case bvRaised:
      return panel.BevelInner() == bvLowered ? L"GROUPBOX" : L"PANEL";
    default:
      return panel.BorderStyle() != bsNone ? L"PANEL_LOW" : L"CHECKBOX";
  }
}

TacPanelWnd::~TacPanelWnd() { UndoBinding(); }

void TacPanelWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                         TsCommonData* skinData) {
  // Panel is looked up before the base Create. It is null when there is no skin data or when the
  // owner is not a TCustomPanel.
  Panel = skinData ? dynamic_cast<TCustomPanel*>(skinData->OwnerControl()) : nullptr;
  TacMainWnd::Create(handle, repaint, skinSection, skinManager, skinData);
  // The section is chosen only when the caller gives none. It is set with updating switched on,
  // and the earlier own updating state is put back afterwards.
  if (skinSection.empty() && Panel) {
    const bool updating = SkinData->OwnUpdating();
    SkinData->SetUpdating(true);
    SkinData->SetSkinSection(PanelSectionOf(*Panel));
    SkinData->SetUpdating(updating);
  }
}

// Painting (see below) needs both the base's answer and this one: the owner must accept child
// controls.
bool TacPanelWnd::Active() const {
  const TControl* owner = SkinData ? SkinData->OwnerControl() : nullptr;
  return owner && owner->ControlStyle().Contains(csAcceptsControls);
}

// The early returns for a missing owner or cache leave BGChanged set. Every other path clears it,
// with or without a caption.
void TacPanelWnd::PrepareCache() {
  auto* owner = dynamic_cast<TWinControl*>(SkinData->OwnerControl());
  if (!owner) return;
  SkinData->InitCacheBmp();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache) return;
  cache->SetSize(owner->Width(), owner->Height());
  TacCacheInfo ci = EmptyCacheInfo;
  GetParentCache(SkinData, ci);
  // The section is painted over the parent's cache at the owner's position within the parent.
  PaintSectionItem(*SkinData, ci, true, 0, TRect{0, 0, owner->Width(), owner->Height()},
                   TPoint{owner->Left(), owner->Top()}, cache, true);
  if (const std::wstring caption = owner->Caption(); !caption.empty()) {
    const int inset = CaptionInset(*owner);
    RECT client{};
    GetClientRect(CtrlHandle, &client);
    InflateRect(&client, -inset, -inset);
    TCanvas* canvas = cache->Canvas();
    canvas->SetFont(owner->Font());
    canvas->Brush()->SetStyle(bsClear);
    // The height of one text line is measured with a single "W".
    RECT w{0, 0, 100, 0};
    DrawTextW(canvas->Handle(), L"W", 1, &w, DT_CALCRECT);
    const int textHeight = w.bottom - w.top;
    // The caption is one line high and centred vertically in the inset client area. For example,
    // client height 100 with inset 5 gives 5..95; a text height of 16 puts top at 5 + (90 - 16) /
    // 2 = 42.
    const int top = client.top + (client.bottom - client.top - textHeight) / 2;
    const UINT flags =
        Panel ? GetStringFlags(Panel, Panel->Alignment()) | DT_WORDBREAK | DT_VCENTER : DT_CENTER | DT_VCENTER;
    PaintSkinDataText(canvas, caption, owner->Enabled(), false, *SkinData, flags,
                      TRect{client.left, top, client.right, top + textHeight});
  }
  SkinData->BGChanged = false;
}

// Nothing is drawn while the owner is being destroyed or skin data is updating. A stale cache is
// rebuilt first.
void TacPanelWnd::PaintClient(HDC given) {
  auto* owner = dynamic_cast<TWinControl*>(SkinData->OwnerControl());
  if (!owner || Destroying(owner) || SkinData->Updating()) return;
  HDC dc = given ? given : GetWindowDC(CtrlHandle);
  if (SkinData->BGChanged) PrepareCache();
  const SIZE size = WindowSize(CtrlHandle);
  RECT client{};
  GetClientRect(CtrlHandle, &client);
  // b is the border width on each side. A window 104 wide with a client 100 wide gives b = 2, so
  // the cache rectangle (2,2,w-2,h-2) lands at the client origin.
  const int b = (size.cx - client.right) / 2;
  CopyWinControlCache(owner, SkinData, TRect{b, b, owner->Width() - b, owner->Height() - b}, 0, 0, false, dc,
                      TRect{0, 0, owner->Width() - 2 * b, owner->Height() - 2 * b});
  // Windowless child controls are drawn onto the same DC, then the child windows get their
  // end-update.
  PaintGraphicControls(dc, owner, true, POINT{0, 0});
  SendEndUpdateToChildWnds(CtrlHandle);
  if (!given) ReleaseDC(CtrlHandle, dc);
}

void TacPanelWnd::PaintFrame(HDC given) {
  const SIZE size = WindowSize(CtrlHandle);
  RECT client{};
  GetClientRect(CtrlHandle, &client);
  // A stale cache is rebuilt before the check below. Nothing is drawn when there is no border or
  // the cache is empty.
  SendSkinCommandToWnd(CtrlHandle, scPrepareCache, 0);
  const int b = (size.cx - client.right) / 2;
  TBitmap* cache = SkinData->CacheBmp();
  if (b <= 0 || !cache || cache->Empty()) return;
  HDC dc = given ? given : GetWindowDC(CtrlHandle);
  // Only the frame, b pixels wide, is copied from the cache. The client area is left to
  // PaintClient.
  paint::CopyFrameBits(dc, 0, 0, size.cx, size.cy, cache->Canvas()->Handle(), 0, 0, b);
  if (!given) ReleaseDC(CtrlHandle, dc);
}

bool TacPanelWnd::Painting() const { return TacMainWnd::Painting() && Active(); }

void TacPanelWnd::AdapterWndProc(TMessage& message) {
  const UINT msg = message.Msg;
  // The message code is read before the base call, and the Destroyed check covers an adapter
  // destroyed by that call.
  TacMainWnd::AdapterWndProc(message);
  // The panel handles no position change itself: every one reaches the
  // shared handling, and the frame follows it, also on a panel left to itself.
  if (msg == WM_WINDOWPOSCHANGING && !Destroyed) SendMessageW(CtrlHandle, WM_NCPAINT, 0, 0);
}

void TacPanelWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  switch (code) {
    case scEndUpdate:
      // Ending the update redraws client, background and frame together.
      SkinData->SetUpdating(false);
      RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      return;
    case scNewSkin:
    case scRefresh:
      return PassOnSkinChange(message, code);
    case scRemoveSkin:
      // Only a removal by the panel's own manager clears the skin index and the opaque style. The
      // command still reaches the base afterwards.
      if (message.LParam == reinterpret_cast<LPARAM>(SkinManager)) {
        SkinData->SkinIndex = -1;
        Owner()->ControlStyle().Exclude(csOpaque);
      }
      break;
    case scIsSkinned:
      return Answer(message, 1);
    case scPrepareCache:
      if (SkinData->BGChanged) PrepareCache();
      return;
    case scGetApplication:
      return Answer(message, ApplicationAnswer());
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacPanelWnd::PassOnSkinChange(TMessage& message, std::uint16_t code) {
  // Whichever manager sends them; the base passes its own manager's new
  // skin on already.
  TacMainWnd::SkinnedMessage(message);
  const bool own = message.LParam == reinterpret_cast<LPARAM>(SkinManager);
  // Changes from other managers, and own refreshes, are passed to the child controls.
  if (TWinControl* owner = Owner(); owner && !(own && code == scNewSkin)) BroadcastToControls(owner, message);
}

void TacPanelWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_SETTEXT:
      return SetText(message);
    case WM_PAINT:
      // Only validates. The actual drawing happens in the erase that BeginPaint triggers.
      return ValidateOnly(message);
    case WM_ERASEBKGND:
      PaintClient(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 1);
    case WM_NCPAINT:
      // Non-client paint always draws to the window DC and ignores the region in WParam.
      PaintFrame(nullptr);
      return Answer(message, 0);
    case WM_UPDATEUISTATE:
      return Answer(message, 1);
    case WM_PRINT:
      // Printing forces a rebuild and draws client and frame into the given DC. No result is set.
      SkinData->BGChanged = true;
      PaintClient(reinterpret_cast<HDC>(message.WParam));
      PaintFrame(reinterpret_cast<HDC>(message.WParam));
      return;
    case WM_PARENTNOTIFY:
      return ChildCreated(message);
    case CM_TEXTCHANGED:
      SkinData->BGChanged = true;
      break;
    case CM_SHOWINGCHANGED:
      ShowingChanged();
      break;
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

TWinControl* TacPanelWnd::Owner() const { return dynamic_cast<TWinControl*>(SkinData->OwnerControl()); }

void TacPanelWnd::SetText(TMessage& message) {
  // A hidden panel simply takes the text. A visible one turns redraw off around the base's change,
  // then marks the cache stale and redraws at once, erase included, so the new caption appears.
  if (!IsWindowVisible(CtrlHandle)) return TacMainWnd::SkinnedMessage(message);
  SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
  TacMainWnd::SkinnedMessage(message);
  SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
  SkinData->BGChanged = true;
  RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TacPanelWnd::ValidateOnly(TMessage& message) {
  // Everything is drawn while erasing.
  InvalidateRect(CtrlHandle, nullptr, TRUE);
  PAINTSTRUCT ps{};
  BeginPaint(CtrlHandle, &ps);
  EndPaint(CtrlHandle, &ps);
  message.Result = 0;
}

void TacPanelWnd::ChildCreated(TMessage& message) {
  TacMainWnd::SkinnedMessage(message);
  // A child window's creation is reported to the owner's parent form.
  if (LOWORD(message.WParam) == WM_CREATE && Owner()) NotifyParentForm(Owner());
}

void TacPanelWnd::ShowingChanged() {
  TWinControl* owner = Owner();
  // Only a visible owner acts. It sends its children scNewSkin and then scRefresh with its own
  // manager in LParam, so their checks for their own manager pass.
  if (!owner || !owner->Visible()) return;
  NotifyParentForm(owner);
  TMessage fresh{SkinCommandMessage, SkinCommandWParam(scNewSkin), reinterpret_cast<LPARAM>(SkinManager), 0};
  BroadcastToControls(owner, fresh);
  TMessage refresh{SkinCommandMessage, SkinCommandWParam(scRefresh), reinterpret_cast<LPARAM>(SkinManager), 0};
  BroadcastToControls(owner, refresh);
}

}  // namespace skin::adapters
