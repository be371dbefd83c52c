/*
 * Adapts a tree control reached only through its published properties and events.
 * SaveControlParams reads the tree's colours and the header's owner-draw flag. ApplySkinParams
 * writes skin colours and installs header-paint handlers, but only on events the application left
 * empty. RestoreControlParams writes the saved values back and clears only the handlers it
 * installed, so SaveControlParams must run before ApplySkinParams. Header items are drawn into a
 * bitmap by the shared header painter and then copied onto the tree's canvas. WM_PRINT with a DC
 * prints the client shifted below the frame and header, then the frame band and the scroll bars.
 */
#include "skin/adapters/VirtualTreeWnd.h"

#include <algorithm>
#include <memory>

#include "classlib/core/PublishedProps.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/HeaderPaint.h"
#include "skin/common/ControlUtils.h"
#include "skin/core/PropertyUtils.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// Asks whether the named event already holds a handler of either header event type, so an
// application's handler is never replaced.
bool Assigned(const TObject* tree, std::wstring_view name) {
  return EventAssigned<TVTAdvancedHeaderPaintEvent, TVTHeaderPaintQueryElementsEvent>(tree, name);
}

// Index-matched with OldCompressedColor, OldFileColor and OldFolderColor in both saving and
// restoring.
const wchar_t* const kVetColors[] = {L"VETColors.CompressedTextColor", L"VETColors.FileTextColor",
                                     L"VETColors.FolderTextColor"};

}  // namespace

TacVirtualTreeViewWnd::~TacVirtualTreeViewWnd() { UndoBinding(); }

TObject* TacVirtualTreeViewWnd::Tree() const { return SkinData ? SkinData->OwnerControl() : nullptr; }

void TacVirtualTreeViewWnd::SaveControlParams() {
  TacEditWnd::SaveControlParams();
  TObject* tree = Tree();
  if (!tree) return;
  // Without a published VETColors the Old colour fields keep whatever they held before.
  if (skin::HasProperty(tree, L"VETColors")) {
    OldCompressedColor = static_cast<TColor>(GetIntProperty(tree, kVetColors[0]));
    OldFileColor = static_cast<TColor>(GetIntProperty(tree, kVetColors[1]));
    OldFolderColor = static_cast<TColor>(GetIntProperty(tree, kVetColors[2]));
  }
  // The flag read here is what RestoreControlParams puts back into Header.Options.
  if (skin::HasProperty(tree, L"Header")) OldOwnerDraw = SetPropHasElement(tree, L"Header.Options", L"hoOwnerDraw");
}

void TacVirtualTreeViewWnd::ApplySkinParams() {
  TacEditWnd::ApplySkinParams();
  TObject* tree = Tree();
  const TsGeneralData* section = SkinData ? SkinData->Section() : nullptr;
  // The base class has already applied its part by this point, so an early return here skips only
  // the tree-specific settings.
  if (!tree || !section || !SkinManager) return;
  // All three paths take the same colour, the font colour of the section's first state.
  for (const wchar_t* path : kVetColors) SetOrdPropByName(tree, path, static_cast<int>(section->Props[0].FontColor));
  // installedDraw_ keeps SetMethodProp's answer, so RestoreControlParams clears the event only
  // when this adapter filled it.
  if (skin::HasProperty(tree, L"OnAdvancedHeaderDraw") && !Assigned(tree, L"OnAdvancedHeaderDraw")) {
    const TVTAdvancedHeaderPaintEvent draw = [this](TObject* header, TVTHeaderPaintInfo& info, std::uint32_t e) {
      PaintHeaderItem(header, info, e);
    };
    installedDraw_ = SetMethodProp(tree, L"OnAdvancedHeaderDraw", std::any(draw));
    // The query handler is considered only after the draw handler was installed; it answers
    // kHeaderElements for every column.
    if (skin::HasProperty(tree, L"OnHeaderDrawQueryElements") && !Assigned(tree, L"OnHeaderDrawQueryElements")) {
      const TVTHeaderPaintQueryElementsEvent query = [](TObject*, TVTHeaderPaintInfo&, std::uint32_t& elements) {
        elements = kHeaderElements;
      };
      installedQuery_ = SetMethodProp(tree, L"OnHeaderDrawQueryElements", std::any(query));
    }
    // hoOwnerDraw is switched on whenever the query event exists, even if the application owns
    // that handler.
    if (skin::HasProperty(tree, L"OnHeaderDrawQueryElements") && skin::HasProperty(tree, L"Header.Options"))
      ChangeSetProperty(tree, L"Header.Options", L"hoOwnerDraw", true);
  }
  if (skin::HasProperty(tree, L"PaintInfoColumn")) {
    SetOrdPropByName(tree, L"PaintInfoColumn.Color", static_cast<int>(SkinManager->GetGlobalColor()));
    SetOrdPropByName(tree, L"PaintInfoColumn.Style", 1);
    SetOrdPropByName(tree, L"Header.Color", static_cast<int>(SkinManager->GetHotGlobalColor()));
    SetOrdPropByName(tree, L"Header.Font.Color", static_cast<int>(SkinManager->GetGlobalFontColor()));
    // The window is redrawn with erase and frame so the new header colours show at once.
    if (CtrlHandle) RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    SetOrdPropByName(tree, L"Themed", 0);
  }
}

void TacVirtualTreeViewWnd::RestoreControlParams() {
  TacEditWnd::RestoreControlParams();
  TControl* tree = SkinData ? SkinData->OwnerControl() : nullptr;
  // Nothing is written back once the tree is being destroyed.
  if (!tree || Destroying(tree)) return;
  if (skin::HasProperty(tree, L"VETColors")) {
    SetOrdPropByName(tree, kVetColors[0], static_cast<int>(OldCompressedColor));
    SetOrdPropByName(tree, kVetColors[1], static_cast<int>(OldFileColor));
    SetOrdPropByName(tree, kVetColors[2], static_cast<int>(OldFolderColor));
  }
  // Only the handlers the adapter put there go: the application's stay.
  if (installedDraw_) SetMethodProp(tree, L"OnAdvancedHeaderDraw", std::any());
  if (installedQuery_) SetMethodProp(tree, L"OnHeaderDrawQueryElements", std::any());
  // Both flags are reset, so a second restore leaves later application handlers alone.
  installedDraw_ = installedQuery_ = false;
  if (skin::HasProperty(tree, L"Header.Options")) ChangeSetProperty(tree, L"Header.Options", L"hoOwnerDraw", OldOwnerDraw);
  if (skin::HasProperty(tree, L"PaintInfoColumn")) {
    // These are fixed system defaults, not saved values, so any custom header colour from before
    // skinning is not brought back.
    SetOrdPropByName(tree, L"Themed", 1);
    SetOrdPropByName(tree, L"PaintInfoColumn.Color", static_cast<int>(clBtnFace));
    SetOrdPropByName(tree, L"Header.Color", static_cast<int>(clBtnFace));
    SetOrdPropByName(tree, L"Header.Font.Color", static_cast<int>(clBtnText));
  }
}

void TacVirtualTreeViewWnd::PaintHeaderItem(TObject* header, TVTHeaderPaintInfo& info, std::uint32_t /*elements*/) {
  // Painting is skipped while scroll messages are being sent, when the control is unskinned, or
  // when there is no canvas; an empty rectangle returns before any bitmap is made.
  if (ScrollSending || !SkinData || !SkinData->Skinned() || !info.TargetCanvas) return;
  const TRect& r = info.PaintRectangle;
  if (r.IsEmpty()) return;
  std::unique_ptr<TBitmap> bmp(paint::NewBitmap32(r.Width(), r.Height()));
  THeaderItemLook look;
  // A pressed column wins over a hovered one: pressed gives 2, hovered gives 1, else 0.
  look.State = info.IsDownIndex ? 2 : info.IsHoverIndex ? 1 : 0;
  if (auto* font = dynamic_cast<TFont*>(GetObjProperty(header, L"Font"))) look.Font = font->Handle();
  look.Background = SkinManager ? SkinManager->GetGlobalColor() : ColorToRGB(clBtnFace);
  if (info.Column) {
    look.Text = GetStrProp(info.Column, L"Text").value_or(L"");
    // Word-wrapping captions get centred, broken, end-ellipsis text; other columns keep the look's
    // default flags.
    if (SetPropHasElement(info.Column, L"Options", L"coWrapCaption"))
      look.TextFlags = DT_VCENTER | DT_WORDBREAK | DT_END_ELLIPSIS;
    const int sortColumn = GetIntProperty(header, L"SortColumn");
    // A negative SortColumn means no glyph. For example, SortColumn 2 and column Index 2 with
    // SortDirection 1 give hsDown.
    if (sortColumn >= 0 && GetIntProperty(info.Column, L"Index") == sortColumn)
      look.Sort = GetIntProperty(header, L"SortDirection") == 0 ? hsUp : hsDown;
  }
  skin::adapters::PaintHeaderItem(bmp.get(), SkinManager, look);
  // The bitmap is the size of the rectangle, so it lands 1:1 at the rectangle's top-left corner.
  BitBlt(info.TargetCanvas->Handle(), r.Left, r.Top, r.Width(), r.Height(), bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TacVirtualTreeViewWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Only thumb tracking moves the tree's position here; the message still goes on to the base
      // handler.
      if (LOWORD(message.WParam) == SB_THUMBTRACK) FollowThumb(message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ);
      break;
    case WM_ERASEBKGND:
      // The erase is answered as done with 1, so no default background erase runs.
      return Answer(message, 1);
    case WM_PRINT:
      // A WM_PRINT without a DC is left to the base handler.
      if (!message.WParam) break;
      return Print(reinterpret_cast<HDC>(message.WParam));
    default:
      break;
  }
  TacEditWnd::SkinnedMessage(message);
}

void TacVirtualTreeViewWnd::FollowThumb(int bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(CtrlHandle, bar, &si);
  // The skinned bar's drag, not the system's, knows where the thumb is.
  si.nPos = (bar == SB_VERT ? VertBar : HorzBar)->ScrollInfo.nTrackPos;
  si.fMask = SIF_POS;
  // The position is set with redraw FALSE, so the system bar is not repainted over the skinned
  // one.
  SetScrollInfo(CtrlHandle, bar, &si, FALSE);
}

void TacVirtualTreeViewWnd::Print(HDC dc) {
  MeasureGeometry();
  SkinData->SetUpdating(false);
  // The cache is rebuilt only when the background changed, and skin parameters are applied first
  // if they have not yet been.
  if (SkinData->BGChanged) {
    if (!ParamsChanged) ApplySkinParams();
    PrepareAdapterCache(SkinData, CtrlHandle, false);
  }
  TObject* header = GetObjProperty(Tree(), L"Header");
  const bool headerShown = header && SetPropHasElement(Tree(), L"Header.Options", L"hoVisible");
  // A hidden or missing header gives 0, and a negative height is clamped to 0.
  const int headerHeight = headerShown ? std::max(0, GetIntProperty(header, L"Height")) : 0;
  int saved = SaveDC(dc);
  POINT origin{};
  // The viewport moves by MarginLeft on both axes, plus the header height vertically. For example,
  // MarginLeft 2 and header 20 put the client at (2,22).
  OffsetViewportOrgEx(dc, MarginLeft, MarginLeft + headerHeight, &origin);
  TMessage client{WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT, 0};
  // The client is sent both as WM_PRINTCLIENT and as WM_PRINT with PRF_CLIENT to the previous
  // window procedure.
  CallPrev(client);
  TMessage print{WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT, 0};
  CallPrev(print);
  RestoreDC(dc, saved);
  // The corners, then the frame band under its own saved DC, then the scroll bars last, drawn over
  // the printed client.
  FillCacheCorners(SkinData, 0, this);
  saved = SaveDC(dc);
  CopyFrameBand(dc);
  RestoreDC(dc, saved);
  PaintScrollBars(this, CtrlHandle, dc);
}

}  // namespace skin::adapters
