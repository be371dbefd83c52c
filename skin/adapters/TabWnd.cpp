/*
 * Skins tab controls and the pages inside page controls. TacTabControlWnd builds its face in a
 * window-sized cache: the parent's background, then the inactive tabs row by row, then the page
 * section. It copies that to the target DC with the selected tab's rectangle clipped out and draws
 * the selected tab alone on top. Skin commands pass on to the children, and an up-down child gets
 * its own TacSpinWnd adapter, renewed when the child changes. TacPageControlWnd also gives each
 * child page a TacPageWnd adapter, kept in a process-wide list and deleted with its window or at
 * exit.
 */
#include "skin/adapters/TabWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterPaint.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/SpinWnd.h"
#include "skin/adapters/WindowClass.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ParentBackground.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/ControlImages.h"
#include "skin/common/ControlUtils.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// A skin command code that is answered with the adapter's manager; AdaptPages reads it back so
// that the pages get the control's manager.
constexpr std::uint16_t kGetManager = 27;
constexpr wchar_t kUpDownClass[] = L"msctls_updown32";

TBarRect ToBar(const RECT& r) { return TBarRect{r.left, r.top, r.right, r.bottom}; }
TRect ToRect(const TBarRect& r) { return TRect{r.Left, r.Top, r.Right, r.Bottom}; }
TBarRect ToBar(const TRect& r) { return TBarRect{r.Left, r.Top, r.Right, r.Bottom}; }

// The exit loop ends because each TacPageWnd destructor calls Forget, which removes the item just
// deleted.
std::vector<TacPageWnd*>& PageList() {
  // Pages whose windows outlive the program's adapters are freed at exit.
  struct TPages {
    std::vector<TacPageWnd*> Items;
    ~TPages() {
      while (!Items.empty()) delete Items.back();
    }
  };
  static TPages pages;
  return pages.Items;
}

void Forget(TacPageWnd* page) {
  auto& list = PageList();
  list.erase(std::remove(list.begin(), list.end(), page), list.end());
}

HFONT WindowFont(HWND wnd) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(wnd, WM_GETFONT, 0, 0));
  // Falls back to the stock GUI font when the control has none set.
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

std::size_t PageAdapterCount() { return PageList().size(); }

// --- TacTabControlWnd

TacTabControlWnd::~TacTabControlWnd() {
  UndoBinding();
  UpDown.reset();
}

TTabSide TacTabControlWnd::Side() const {
  return TabSideOf(static_cast<std::uint32_t>(GetWindowLongPtrW(CtrlHandle, GWL_STYLE)));
}

TTabKind TacTabControlWnd::Kind() const {
  return TabKindOf(static_cast<std::uint32_t>(GetWindowLongPtrW(CtrlHandle, GWL_STYLE)));
}

int TacTabControlWnd::TabCount() const {
  return std::max(0, static_cast<int>(SendMessageW(CtrlHandle, TCM_GETITEMCOUNT, 0, 0)));
}

void TacTabControlWnd::DisplayRect(TRect& rect) {
  RECT r{0, 0, WndSize.x, WndSize.y};
  // FALSE asks for the display area that the window rectangle leaves; the top is then moved down 2
  // more pixels.
  SendMessageW(CtrlHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  rect = TRect{r.left, r.top + 2, r.right, r.bottom};
}

void TacTabControlWnd::PageRect(TRect& rect) {
  TRect display{};
  DisplayRect(display);
  rect = ToRect(TabPageRect(WndSize.x, WndSize.y, ToBar(display), Side(), TabCount() > 0));
}

TRect TacTabControlWnd::TabRect(int index, bool active) const {
  if (index < 0 || index >= TabCount()) return TRect{};
  RECT r{};
  SendMessageW(CtrlHandle, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  // Buttons keep the control's own rectangle; only tabs get the per-side outset.
  if (Kind() != tkTabs) return TRect{r.left, r.top, r.right, r.bottom};
  return ToRect(AdjustTabRect(ToBar(r), Side(), active));
}

int TacTabControlWnd::PageSectionIndex(std::wstring& name) const {
  name = SkinData->SkinSection();
  // With no tabs the page uses the CHECKBOX section. A PAGECONTROL section is replaced by its
  // per-side variant, listed in the order top, bottom, left, right.
  if (TabCount() == 0) {
    name = L"CHECKBOX";
  } else if (name == L"PAGECONTROL") {
    static const wchar_t* const bySide[] = {L"PAGECONTROL", L"PAGECONTROLBOTTOM", L"PAGECONTROLLEFT",
                                            L"PAGECONTROLRIGHT"};
    name = bySide[Side()];
  }
  return SkinManager ? SkinManager->GetSkinIndex(name) : -1;
}

bool TacTabControlWnd::TabSection(int& section, std::wstring& name) const {
  // Returns false without a skin, or when the skin's first tab section is missing, even for the
  // button kinds.
  if (!SkinManager || !SkinManager->Skin() || SkinManager->Skin()->ConstData.Tabs[0].Section < 0) return false;
  switch (Kind()) {
    case tkTabs: {
      static const wchar_t* const bySide[] = {L"TABTOP", L"TABBOTTOM", L"TABLEFT", L"TABRIGHT"};
      // Tab sections come from the skin's per-side table; buttons come from a lookup by section
      // name.
      section = SkinManager->Skin()->ConstData.Tabs[static_cast<std::size_t>(Side())].Section;
      name = bySide[Side()];
      break;
    }
    case tkButtons:
      name = L"BUTTON";
      section = SkinManager->GetSkinIndex(name);
      break;
    case tkFlatButtons:
      name = L"TOOLBUTTON";
      section = SkinManager->GetSkinIndex(name);
      break;
  }
  return section >= 0;
}

void TacTabControlWnd::PaintRotatedText(TCanvas* canvas, const std::wstring& text, const TRect& r, int state,
                                        int section) {
  LOGFONTW lf{};
  GetObjectW(canvas->Font()->Handle(), sizeof(lf), &lf);
  LOGFONTW rotated{};
  rotated.lfHeight = lf.lfHeight;
  rotated.lfItalic = lf.lfItalic;
  rotated.lfUnderline = lf.lfUnderline;
  rotated.lfStrikeOut = lf.lfStrikeOut;
  rotated.lfCharSet = lf.lfCharSet;
  rotated.lfWeight = FW_NORMAL;
  const bool left = Side() == tsLeft;
  // Angles are in tenths of a degree: -2700 turns the text for the left side and -900 for the
  // right. Escapement and orientation match, so each glyph turns with the line.
  rotated.lfEscapement = rotated.lfOrientation = left ? -2700 : -900;
  // The raster face does not turn.
  wcsncpy(rotated.lfFaceName, _wcsicmp(lf.lfFaceName, L"MS Sans Serif") == 0 ? L"Arial" : lf.lfFaceName,
          LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&rotated);
  HDC dc = canvas->Handle();
  HGDIOBJ old = SelectObject(dc, font);
  const TsGeneralData& s = SkinManager->Skin()->Sections[static_cast<std::size_t>(section)];
  // The hot colour is used only when the tab is not in its normal state and its section has a
  // second state; otherwise state 0's font colour is used.
  const bool hot = state != 0 && s.States > 1;
  SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(hot ? s.Props[1].FontColor : s.Props[0].FontColor)));
  SetBkMode(dc, TRANSPARENT);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
  // Bottom to top on the left, top to bottom on the right, centred.
  const int x = left ? r.Left + (r.Width() - extent.cy) / 2 : r.Right - (r.Width() - extent.cy) / 2;
  const int y = left ? r.Bottom - (r.Height() - extent.cx) / 2 : r.Top + (r.Height() - extent.cx) / 2;
  TextOutW(dc, x, y, text.data(), static_cast<int>(text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

void TacTabControlWnd::PaintTab(int index, int state, TBitmap* target, const TPoint& targetOrigin) {
  int section = -1;
  std::wstring sectionName;
  if (!TabSection(section, sectionName)) return;
  // State 2 is drawn only for the current selection; any other index asked for as active is
  // skipped.
  if (state == 2 && SendMessageW(CtrlHandle, TCM_GETCURSEL, 0, 0) != index) return;
  const TRect r = TabRect(index, state == 2);
  if (r.IsEmpty()) return;
  // Captions are read into a 4096-character buffer, with one character kept back for the
  // terminator.
  std::vector<wchar_t> buffer(4096, L'\0');
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_STATE;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size()) - 1;
  SendMessageW(CtrlHandle, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  const std::wstring text = buffer.data();

  std::unique_ptr<TBitmap> bmp(paint::NewBitmap32(r.Width(), r.Height()));
  TBitmap* cache = SkinData->CacheBmp();
  // The section is painted with the control's cache as its background, offset by the tab's
  // position.
  paint::PaintSectionItemByIndex(section, sectionName, MakeCacheInfo(cache, 0, 0), true, state,
                                 TRect{0, 0, r.Width(), r.Height()}, TPoint{r.Left, r.Top}, bmp.get(), SkinManager,
                                 paint::TStateTextures{});
  TCanvas* canvas = bmp->Canvas();
  canvas->Font()->SetHandle(WindowFont(CtrlHandle));
  canvas->Brush()->SetStyle(bsClear);
  TRect textR{0, 0, r.Width(), r.Height()};
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(CtrlHandle, TCM_GETIMAGELIST, 0, 0));
  const bool vertical = Side() == tsLeft || Side() == tsRight;
  if (images && item.iImage >= 0) {
    int iw = 0, ih = 0;
    ImageList_GetIconSize(images, &iw, &ih);
    SIZE extent{};
    GetTextExtentPoint32W(canvas->Handle(), text.data(), static_cast<int>(text.size()), &extent);
    if (!vertical) {
      // Image and text are centred as one block with an 8-pixel gap: a width of 100, text 50 and
      // image 16 put the image at x 13.
      const int x = (r.Width() - (extent.cx + iw + 8)) / 2;
      ImageList_Draw(images, item.iImage, canvas->Handle(), x, (r.Height() - ih) / 2, ILD_TRANSPARENT);
      // The caption is centred in what the image leaves of the tab.
      textR.Left += iw;
    } else {
      // Along the tab in its reading direction: the image comes first.
      const int along = (r.Height() - (extent.cx + ih + 8)) / 2;
      // On the left the text runs bottom to top, so the image sits at the bottom end; on the right
      // it sits at the top.
      const int y = Side() == tsLeft ? r.Height() - along - ih : along;
      ImageList_Draw(images, item.iImage, canvas->Handle(), (r.Width() - iw) / 2, y, ILD_TRANSPARENT);
      if (Side() == tsLeft) textR.Bottom -= ih;
      else textR.Top += ih;
    }
  }
  if (!vertical) {
    paint::TSkinTextParams p;
    p.Text = text;
    p.R = textR;
    p.Flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    // Any state other than normal draws the text in the section's second state.
    p.State = state != 0 ? 1 : 0;
    p.SkinIndex = section;
    p.SkinManager = SkinManager;
    paint::PaintSkinText(canvas, p);
  } else {
    PaintRotatedText(canvas, text, textR, state, section);
  }
  // targetOrigin is the target bitmap's position in the control. The cache uses 0,0; the active
  // tab's own bitmap uses the tab's corner, so its copy lands at 0,0.
  BitBlt(target->Canvas()->Handle(), r.Left - targetOrigin.X, r.Top - targetOrigin.Y, r.Width(), r.Height(),
         canvas->Handle(), 0, 0, SRCCOPY);
}

void TacTabControlWnd::PaintFace(HDC dc) {
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  // Nothing is painted during an update, without a DC, or for an empty window; the position is
  // still refreshed first.
  if (SkinData->Updating() || !dc || WndSize.x <= 0 || WndSize.y <= 0) return;
  SkinData->BGChanged = true;
  std::wstring pageName;
  const int pageSection = PageSectionIndex(pageName);
  // The adapter's skin index follows the page section chosen for the current side and tab count.
  SkinData->SkinIndex = pageSection;
  TacCacheInfo ci;
  GetParentCacheHwnd(CtrlHandle, ci);
  TBitmap* cache = WindowSizedCache(*this);
  // The whole face over the parent first: between and beside the tabs the
  // parent shows through.
  if (ci.Ready && ci.Bmp) {
    BitBlt(cache->Canvas()->Handle(), 0, 0, WndSize.x, WndSize.y, ci.Bmp->Canvas()->Handle(), ci.X + WndPos.x,
           ci.Y + WndPos.y, SRCCOPY);
  } else {
    // Without a ready parent cache, the face is filled with the parent's fill colour, or with the
    // parent window's colour when that fill is the skin's key colour.
    const TColor fill = ci.FillColor == kSkinKeyColor ? GetWndColor(ParentWnd) : ci.FillColor;
    RECT all{0, 0, WndSize.x, WndSize.y};
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(fill)));
    FillRect(cache->Canvas()->Handle(), &all, brush);
    DeleteObject(brush);
  }
  const int count = TabCount();
  const int selected = static_cast<int>(SendMessageW(CtrlHandle, TCM_GETCURSEL, 0, 0));
  TRect page{};
  PageRect(page);
  if (count > 0) {
    const int rows = std::max(1, static_cast<int>(SendMessageW(CtrlHandle, TCM_GETROWCOUNT, 0, 0)));
    // Inactive tabs are painted row by row from row 1, so tabs of later rows are drawn over those
    // of earlier ones; the selected tab is left out here.
    for (int row = 1; row <= rows; ++row)
      for (int i = 0; i < count; ++i) {
        if (i == selected) continue;
        if (TabRow(ToBar(TabRect(i, false)), ToBar(page), Side(), rows) == row) PaintTab(i, 0, cache, TPoint{0, 0});
      }
  }
  // The page is painted after the tabs, so where they meet, the page lies on top.
  if (pageSection >= 0)
    paint::PaintSectionItemByIndex(pageSection, pageName, MakeCacheInfo(cache, 0, 0), true, 0, page,
                                   TPoint{page.Left, page.Top}, cache, SkinManager, paint::TStateTextures{});
  SkinData->BGChanged = false;
  // The size of the last painted face; Resized compares against it.
  paintedSize_ = POINT{WndSize.x, WndSize.y};

  const TRect active = selected >= 0 ? TabRect(selected, true) : TRect{};
  int tabSection = -1;
  std::wstring tabName;
  const bool drawActive = !active.IsEmpty() && TabSection(tabSection, tabName);
  const int saved = SaveDC(dc);
  // The selected tab's area is kept out of the copy, so it is drawn once, from its own bitmap.
  if (drawActive) ExcludeClipRect(dc, active.Left, active.Top, active.Right, active.Bottom);
  BitBlt(dc, 0, 0, WndSize.x, WndSize.y, cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
  if (drawActive) {
    std::unique_ptr<TBitmap> tab(paint::NewBitmap32(active.Width(), active.Height()));
    PaintTab(selected, 2, tab.get(), TPoint{active.Left, active.Top});
    BitBlt(dc, active.Left, active.Top, active.Width(), active.Height(), tab->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  PaintGraphicControls(dc, dynamic_cast<TWinControl*>(SkinData->OwnerControl()), true, POINT{0, 0});
}

void TacTabControlWnd::RefreshUpDown() {
  // There is no spin adapter when the control is not skinned or has no up-down child.
  HWND spin = SkinData && SkinData->Skinned() ? FindChildOfClass(CtrlHandle, kUpDownClass) : nullptr;
  if (!spin) {
    UpDown.reset();
    return;
  }
  // The adapter is kept while it still wraps the same live window; otherwise the old one is
  // released before a new one is made.
  if (UpDown && UpDown->CtrlHandle == spin && !UpDown->Destroyed) return;
  UpDown.reset();
  UpDown.reset(MakeAdapter<TacSpinWnd>(spin, true, L"UPDOWNBTN", SkinManager, nullptr));
}

void TacTabControlWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  // A new skin, its removal and a refresh reach the tab control's children
  // whichever manager sends them; the control acts on its own.
  switch (code) {
    case scRemoveSkin:
      // A removal from any manager reaches the children; only a removal from the control's own
      // manager changes the control itself.
      return RemoveSkin(message, FromOwnManager(message));
    case scRefresh:
      if (FromOwnManager(message)) {
        PassOnAndInvalidate(message);
        RefreshUpDown();
      }
      return PassToChildren(message);
    case scEndUpdate:
      // Ends the update unconditionally and repaints the whole control; pages do this only when
      // the updating flag is their own.
      SkinData->SetUpdating(false);
      InvalidateRect(CtrlHandle, nullptr, TRUE);
      return;
    case kGetManager:
      return Answer(message, reinterpret_cast<LRESULT>(SkinManager));
    case scNewSkin:
      return PassNewSkinOn(message);
    default:
      return TacMainWnd::SkinnedMessage(message);
  }
}

void TacTabControlWnd::RemoveSkin(TMessage& message, bool ownManager) {
  if (ownManager) {
    // The base handling and the spin check run before the children get the message; the forced
    // full redraw follows only for the own manager.
    TacMainWnd::SkinnedMessage(message);
    RefreshUpDown();
  }
  PassToChildren(message);
  if (!ownManager) return;
  InvalidateRect(CtrlHandle, nullptr, TRUE);
  RedrawWindow(CtrlHandle, nullptr, nullptr,
               RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
}

void TacTabControlWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_NCPAINT:
      return Answer(message, 0);
    case WM_PAINT:
      PaintThroughErase(CtrlHandle);
      return Answer(message, 0);
    case WM_ERASEBKGND:
      Erase();
      return Answer(message, 1);
    case WM_PRINT:
      RefreshUpDown();
      PaintFace(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 0);
    case TCM_SETCURSEL:
      // Redrawing is off while the control switches tabs, and then the whole control is
      // invalidated, so only the skinned face reaches the screen.
      SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
      TacMainWnd::SkinnedMessage(message);
      SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(CtrlHandle, nullptr, TRUE);
      return;
    case WM_SIZE:
      TacMainWnd::SkinnedMessage(message);
      // Destroyed is checked after the base handling, before the adapter is touched again.
      if (!Destroyed) Resized();
      return;
    case CM_CONTROLLISTCHANGE:
      TacMainWnd::SkinnedMessage(message);
      if (!Destroyed) RefreshUpDown();
      return;
    default:
      return TacMainWnd::SkinnedMessage(message);
  }
}

void TacTabControlWnd::Erase() {
  if (!IsWindowVisible(CtrlHandle)) return;
  // While an animation runs the face is not painted, but the up-down check still happens.
  if (!AnimationRunning()) {
    HDC dc = GetDC(CtrlHandle);
    PaintFace(dc);
    ReleaseDC(CtrlHandle, dc);
  }
  RefreshUpDown();
}

void TacTabControlWnd::Resized() {
  RefreshUpDown();
  RECT r{};
  GetWindowRect(CtrlHandle, &r);
  // Only a shrink below the last painted size forces a frame redraw; growth is left to the normal
  // paint.
  if (r.right - r.left < paintedSize_.x || r.bottom - r.top < paintedSize_.y)
    RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_NOCHILDREN | RDW_FRAME);
}

// --- TacPageControlWnd

void TacPageControlWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                               TsCommonData* skinData) {
  TacTabControlWnd::Create(handle, repaint, skinSection, skinManager, skinData);
  // Pages are adapted right after the control's own adapter exists.
  AdaptPages();
}

void TacPageControlWnd::AdaptPages() {
  if (!CtrlHandle || !SkinData || !SkinData->Skinned()) return;
  for (HWND child = GetWindow(CtrlHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Only direct children that are not up-down controls are adapted. The manager comes from the
    // control through kGetManager, and children already skinned are left alone.
    if (GetParent(child) != CtrlHandle || WindowClassIs(child, kUpDownClass)) continue;
    auto* manager = reinterpret_cast<TsSkinManager*>(SendSkinCommandToWnd(CtrlHandle, kGetManager, 0));
    if (!manager || SendSkinCommandToWnd(child, scIsSkinned, 0) == 1) continue;
    auto* page = MakeAdapter<TacPageWnd>(child, true, L"CHECKBOX", manager, nullptr);
    PageList().push_back(page);
  }
}

void TacPageControlWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PRINT:
      RefreshUpDown();
      AdaptPages();
      PaintFace(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 0);
    case WM_PARENTNOTIFY:
      // A child being created or destroyed may add or remove a page, so the pages are checked
      // again before the message goes on to the tab control.
      if (LOWORD(message.WParam) == WM_CREATE || LOWORD(message.WParam) == WM_DESTROY) AdaptPages();
      break;
    case WM_NCPAINT:
      AdaptPages();
      return Answer(message, 0);
    case TCM_SETCURSEL:
      // The page it shows may be new: it is skinned before it shows.
      if (auto* owner = dynamic_cast<TWinControl*>(SkinData->OwnerControl())) {
        AdaptPages();
        NotifyParentForm(owner);
      }
      break;
    default:
      break;
  }
  TacTabControlWnd::SkinnedMessage(message);
}

// --- TacPageWnd

TacPageWnd::~TacPageWnd() {
  UndoBinding();
  Forget(this);
}

void TacPageWnd::PaintPage(HDC dc) {
  if (!dc) return;
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  TacBGInfo info;
  QueryParentBackground(info, ParentWnd, false);
  if (info.Kind == bgImage && info.Bmp) {
    // An image background that is still empty is first painted by the parent into its bitmap; if
    // it is still empty afterwards, the page is left unpainted.
    if (info.Bmp->Width() <= 0) SendMessageW(ParentWnd, WM_PAINT, reinterpret_cast<WPARAM>(info.Bmp->Canvas()->Handle()), 0);
    if (info.Bmp->Width() <= 0) return;
    // Copied from the background at the page's position plus the background's own offset.
    BitBlt(dc, 0, 0, WndSize.x, WndSize.y, info.Bmp->Canvas()->Handle(), WndPos.x + info.Offset.X,
           WndPos.y + info.Offset.Y, SRCCOPY);
  } else if (info.Kind == bgColor) {
    // A plain face: the page takes its colour.
    RECT all{0, 0, WndSize.x, WndSize.y};
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(info.Color)));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  // After painting, the children get scEndUpdate, the same command handled below.
  TMessage endUpdate = SkinCommand(scEndUpdate);
  SendToChildren(nullptr, CtrlHandle, endUpdate);
}

void TacPageWnd::AdapterWndProc(TMessage& message) {
  // Checked before the base procedure runs, because the deletion happens after it.
  const bool going = message.Msg == WM_DESTROY || message.Msg == WM_NCDESTROY;
  TacMainWnd::AdapterWndProc(message);
  // The window is going: so are its adapter and its place in the list (as
  // soon as the adapter is off the window, at the latest with the window's
  // last message).
  if (going && (Destroyed || message.Msg == WM_NCDESTROY)) delete this;
}

void TacPageWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  switch (code) {
    case scNewSkin:
      return PassNewSkinOn(message);
    case scRemoveSkin:
    case scRefresh:
      if (FromOwnManager(message)) PassOnAndInvalidate(message);
      return PassToChildren(message);
    case scEndUpdate:
      // Only an updating flag that belongs to the page itself is cleared here.
      if (SkinData->OwnUpdating()) {
        SkinData->SetUpdating(false);
        InvalidateRect(CtrlHandle, nullptr, TRUE);
      }
      return;
    case scGetBGInfo:
      return BackgroundInfo(message);
    default:
      return TacMainWnd::SkinnedMessage(message);
  }
}

void TacPageWnd::BackgroundInfo(TMessage& message) {
  if (RefusedFromStranger(message)) return;
  auto* info = reinterpret_cast<TacBGInfo*>(message.LParam);
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  // The parent answers first, and the page's position is then added to the offset, so a child of
  // the page reads the parent's background at the right place: a parent offset of 5 and a page at
  // x 12 give 17.
  QueryParentBackground(*info, ParentWnd, info->PleaseDraw);
  info->Offset = TPoint{info->Offset.X + WndPos.x, info->Offset.Y + WndPos.y};
  message.Result = 0;
}

void TacPageWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      if (!IsWindowVisible(CtrlHandle)) break;
      PaintMessageDC(CtrlHandle, message.WParam, [this](HDC dc) { PaintPage(dc); });
      return Answer(message, 0);
    case WM_ERASEBKGND:
      // Erase is answered as done even for a hidden page, so the system does not erase it.
      if (IsWindowVisible(CtrlHandle)) PaintPage(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 1);
    case WM_NCPAINT:
      return Answer(message, 0);
    case WM_PRINT:
      PaintPage(reinterpret_cast<HDC>(message.WParam));
      // The background is painted first, then WM_PAINT is sent with the same DC so that the page's
      // content follows.
      SendMessageW(CtrlHandle, WM_PAINT, message.WParam, message.LParam);
      return;
    case WM_PARENTNOTIFY:
      TacMainWnd::SkinnedMessage(message);
      // A new child of the page notifies the top window, unless handling the message destroyed the
      // adapter.
      if (LOWORD(message.WParam) == WM_CREATE && !Destroyed) NotifyTopWindow(CtrlHandle);
      return;
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

}  // namespace skin::adapters
