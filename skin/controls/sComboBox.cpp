/*
 * Skins a combo box. While the skin is on, PrepareCache paints the closed box into the skin cache:
 * the section background, the selected item's text, the drop button with its glyph, a focus frame
 * and the disabled look. PaintClosedBox then copies that cache to the window, and the inner edit
 * stays unpainted until it can be typed in. WndProc handles skin commands first, then a WM_SETFONT
 * that repeats the current font, then read-only filtering, then the skinned handlers; AfterMessage
 * repaints and realigns the bound label after each message. Item height follows a measured rule
 * scaled by the accumulated ChangeScale ratio. The dropped list is linked through the maker given
 * to SetComboListLinkMaker the first time it asks for its colours.
 */
#include "skin/controls/sComboBox.h"

#include "skin/common/ThemeEntries.h"

#include <algorithm>

#include "classlib/controls/CanvasPaintScope.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/HotTracking.h"
#include "skin/common/ParentBorders.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/SkinCommand.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/BitmapGlyph.h"
#include "skin/paint/DisabledKind_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// A function-local static exists on first use, whatever the order of static initialisation. It
// stays empty, and so tests false, until SetComboListLinkMaker gives it a maker; until then
// WM_CTLCOLORLISTBOX makes no link.
TsComboListLinkMaker& LinkMaker() {
  static TsComboListLinkMaker maker;
  return maker;
}

// A new 32-bit bitmap of the size, owned by the caller.
std::unique_ptr<TBitmap> Owned32(int width, int height) {
  return std::unique_ptr<TBitmap>(paint::NewBitmap32(width, height));
}

// Keys a read-only combo ignores: space to the arrows, the 9 key, the
// letters and F4 (each would change or drop down the selection).
bool ReadOnlyKey(WPARAM key) {
  return (key >= 0x20 && key <= 0x28) || key == 0x39 || (key >= 0x41 && key <= 0x5A) || key == VK_F4;
}

// Null when there is no manager or the manager rejects the index. Otherwise it points into the
// current skin's section array.
const TsGeneralData* SectionByName(const TsSkinManager* manager, const wchar_t* name) {
  if (!manager) return nullptr;
  const int index = manager->GetSkinIndex(name);
  return manager->IsValidSkinIndex(index) ? &manager->Skin()->Sections[static_cast<std::size_t>(index)] : nullptr;
}

// How many items the dropped list shows at least (themed lists only).
constexpr UINT kSetMinVisible = 0x1701;

}  // namespace

// Shared by the whole program: every box whose list is not linked yet uses the new maker when its
// list next asks for colours.
void SetComboListLinkMaker(TsComboListLinkMaker maker) { LinkMaker() = std::move(maker); }

TsComboBox::TsComboBox(TComponent* owner)
    : TsSkinnedControl(owner), boundLabel_(std::make_unique<TsBoundLabel>(SkinData())) {
  SetDropDownCount(16);
}

TsComboBox::~TsComboBox() {
  // Runs before the label goes, so a list window that still exists gets its plain border back
  // before the link is dropped.
  ForgetList(true);
  boundLabel_.reset();
}

void TsComboBox::ForgetList(bool restoreBorder) {
  // The style is written only to a list window that still exists. The link and the handle are
  // cleared in every case, so a later WM_CTLCOLORLISTBOX can adapt a new list.
  if (adaptedList_ && restoreBorder && IsWindow(adaptedList_)) {
    const LONG_PTR style = GetWindowLongPtrW(adaptedList_, GWL_STYLE);
    SetWindowLongPtrW(adaptedList_, GWL_STYLE, (style | WS_BORDER) & ~static_cast<LONG_PTR>(WS_THICKFRAME));
  }
  listLink_.reset();
  adaptedList_ = nullptr;
}

void TsComboBox::SetDropDownCount(int value) {
  // An unchanged count sends nothing to the window.
  if (value == DropDownCount()) return;
  TsSkinnedControl::SetDropDownCount(value);
  // Without a handle nothing is sent; CreateWindowDone sends the count once the window exists.
  if (HandleAllocated() && VisualThemesActive())
    SendMessageW(Handle(), kSetMinVisible, static_cast<WPARAM>(DropDownCount()), 0);
}

void TsComboBox::SetAlignment(TAlignment value) {
  // A repeated value causes no repaint.
  if (alignment_ == value) return;
  alignment_ = value;
  RepaintClosedBox();
}

void TsComboBox::SetDisabledKind(TsDisabledKind value) {
  if (disabledKind_ == value) return;
  disabledKind_ = value;
  RepaintClosedBox();
}

void TsComboBox::Loaded() {
  TsSkinnedControl::Loaded();
  // The label is placed only once loading has finished and the bounds are final.
  if (boundLabel_->Label()) boundLabel_->AlignLabel();
}

void TsComboBox::CreateParams(TCreateParams& params) {
  TsSkinnedControl::CreateParams(params);
  // The selected item is always drawn here, whatever the style.
  if (Style() == csDropDown || Style() == csDropDownList) params.Style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
}

void TsComboBox::CreateWindowDone() {
  TsSkinnedControl::CreateWindowDone();
  // A box given its font (the window's making sends it before this) has
  // been measured with it: each measuring lays the box out anew.
  if (!SendMessageW(Handle(), WM_GETFONT, 0, 0)) ApplyMeasuredHeight();
  // The minimum visible count needs a window, so it is sent here for a count set before the handle
  // existed.
  if (VisualThemesActive()) SendMessageW(Handle(), kSetMinVisible, static_cast<WPARAM>(DropDownCount()), 0);
  SkinData()->Loaded();
}

bool TsComboBox::OwnerDrawStyle() const { return Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable; }

int TsComboBox::MeasuredItemHeight() const {
  // The height of "A" in the current font, scaled by the accumulated ratio, plus 2. For a 13-pixel
  // cell at 1/1 the result is 15; after ChangeScale(3,2), MulDiv(13,3,2) rounds 19.5 to 20, giving
  // 22.
  return MulDiv(paint::GetTextSize(Font()->Handle(), L"A").cy, scaleNum_, scaleDen_) + 2;
}

int TsComboBox::GetItemHt() const {
  // Owner-drawn boxes and boxes without a window use the base value. Otherwise the window reports
  // the list items' height (index 0).
  if (OwnerDrawStyle() || !HandleAllocated()) return TsSkinnedControl::GetItemHt();
  return static_cast<int>(SendMessageW(const_cast<TsComboBox*>(this)->Handle(), CB_GETITEMHEIGHT, 0, 0));
}

void TsComboBox::ChangeScale(int m, int d) {
  // Equal factors change nothing, and a zero divisor is refused. Ratios multiply up:
  // ChangeScale(3,2) followed by ChangeScale(4,3) leaves 12/6.
  if (m == d || d == 0) return;
  scaleNum_ *= m;
  scaleDen_ *= d;
  TsSkinnedControl::ChangeScale(m, d);
  ApplyMeasuredHeight();
}

void TsComboBox::ApplyMeasuredHeight() {
  // Only the drop-down styles with a window are measured again; simple and owner-drawn boxes keep
  // their heights.
  if (!HandleAllocated() || (Style() != csDropDown && Style() != csDropDownList)) return;
  // The system measured the box with the measure message when its window
  // was made, but takes a new font's own height: the box and its list are
  // measured again by the rule.
  const int height = MeasuredItemHeight();
  // Index -1 sets the selection field's height and 0 sets the list items' height. UpdateBounds
  // then takes the window's new size into the control's bounds.
  SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
  SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, height);
  UpdateBounds();
}

TRect TsComboBox::ButtonRect() const {
  // The width is 0 for a simple box or a hidden button. Example: SM_CXVSCROLL of 17 gives 18; in a
  // box 120 wide the button spans 100–118, or 2–20 with right-to-left alignment, and runs from 2
  // to Height()-2 vertically.
  const int width = Style() == csSimple || !showButton_ ? 0 : GetSystemMetrics(SM_CXVSCROLL) + 1;
  if (width == 0) return TRect{0, 0, 0, 0};
  const int left = UseRightToLeftAlignment() ? 2 : Width() - width - 2;
  return TRect{left, 2, left + width, Height() - 2};
}

// --- Painting

void TsComboBox::RepaintClosedBox() {
  // Set even when the window is hidden, so the next paint rebuilds the cache.
  SkinData()->BGChanged = true;
  if (HandleAllocated() && IsWindowVisible(Handle())) {
    HDC dc = GetDC(Handle());
    // Skinned boxes repaint at once through a window DC; unskinned ones are invalidated so the
    // system redraws them.
    if (SkinData()->Skinned()) PaintClosedBox(dc);
    ReleaseDC(Handle(), dc);
    if (!SkinData()->Skinned()) InvalidateRect(Handle(), nullptr, TRUE);
  }
}

void TsComboBox::PaintHandler(TMessage& message) {
  // Printing (PaintTo: the about window's cover, the card screenshot) shows
  // the skinned box, not the system's.
  if (message.Msg == WM_PRINTCLIENT && message.WParam && SkinData()->Skinned()) {
    // The update lock is cleared so PaintClosedBox does not return early.
    SkinData()->SetUpdating(false);
    PaintClosedBox(reinterpret_cast<HDC>(message.WParam));
    return;
  }
  TsSkinnedControl::PaintHandler(message);
}

void TsComboBox::PaintClosedBox(HDC dc) {
  TsCommonData& data = *SkinData();
  // Nothing is painted while updating; scEndUpdate clears the lock and repaints.
  if (data.Updating()) return;
  // The parent's picture was cut short: the box's own must be made again.
  if (Parent() && Parent()->HandleAllocated() && SendSkinCommandToWnd(Parent()->Handle(), scIsCachePartial, 0) != 0)
    data.BGChanged = true;
  // The cache is rebuilt when marked stale, when it is missing, or when its width no longer
  // matches the box after a resize.
  if (data.BGChanged || !data.CacheBmp() || data.CacheBmp()->Width() != Width()) PrepareCache();
  CopyParentCorners(data, data.ShowsHot() ? 1 : 0, 15);
  BitBlt(dc, 0, 0, Width(), Height(), data.CacheBmp()->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TsComboBox::PrepareCache() {
  TsCommonData& data = *SkinData();
  data.InitCacheBmp();
  TBitmap* cache = data.CacheBmp();
  TacCacheInfo ci;
  // ci describes the parent's picture, so the section background lines up with what lies behind
  // the box.
  GetParentCache(&data, ci);
  const int state = data.ShowsHot() ? 1 : 0;
  // A simple box paints its edit part only: the list below is a window of its own.
  const int height = Style() == csSimple ? ItemHeight() : Height();
  // Example: a simple box 200 high with ItemHeight 18 paints only its top 18 rows. The min keeps
  // the rectangle inside the box.
  PaintSectionItem(data, ci, true, state, TRect{0, 0, Width(), std::min(height, Height())}, TPoint{Left(), Top()},
                   cache, false);
  if (Style() != csSimple) {
    const TRect button = ButtonRect();
    // Drawn also while nothing is chosen (no text then): a focused list
    // shows its focus as the selection band where the skin has no focus mask.
    TOwnerDrawState itemState = TOwnerDrawState{odComboBoxEdit};
    // Only the list-like styles (drop-down list and owner-drawn) get the focused, selected band
    // here; a drop-down box does not.
    if (Focused() && Style() != csDropDown) itemState.Include(odFocused).Include(odSelected);
    // The text area sits 3 pixels in from the edges and stops at the button on whichever side the
    // button is.
    const int right = button.Width() > 0 && !UseRightToLeftAlignment() ? button.Left : Width() - 3;
    const int left = button.Width() > 0 && UseRightToLeftAlignment() ? button.Right : 3;
    {
      // The control's canvas is pointed at the cache DC, so DrawItem writes into the cache; it
      // reads the section picture just painted there as its background. The scope restores the
      // canvas when it ends.
      TCanvasPaintScope scope(*Canvas(), cache->Canvas()->Handle());
      Canvas()->SetFont(Font());
      DrawItem(ItemIndex(), TRect{left, 3, right, Height() - 3}, itemState);
    }
    if (button.Width() > 0) PaintButton(cache);
  }
  // The focus frame is drawn only when the box is enabled.
  if (Enabled()) PaintFocusFrame(data, cache, TRect{0, 0, Width(), std::min(height, Height())});
  // An owner-drawn box shows its items as the program draws them, disabled or not.
  if (!Enabled() && !OwnerDrawStyle()) {
    // Pending GDI drawing is flushed before ApplyDisabledKind works on the cache's pixels.
    GdiFlush();
    paint::ApplyDisabledKind(cache, disabledKind_, GetControlColor(Parent()), ci, TPoint{Left(), Top()});
  }
  GdiFlush();  // the cache's pixels are read next
  // Cleared last, so a cache built now is not rebuilt on the next paint.
  data.BGChanged = false;
}

void TsComboBox::PaintButton(TBitmap* cache) {
  TsSkinManager* manager = SkinData()->SkinManager();
  if (!manager) return;
  const TRect r = ButtonRect();
  // State 2 while dropped, 1 while hot, 0 otherwise.
  const int state = dropped_ ? 2 : SkinData()->ShowsHot() ? 1 : 0;
  const HDC cacheDC = cache->Canvas()->Handle();
  // Without a COMBOBTN section no button face is drawn and the box's own background shows under
  // the glyph.
  if (SectionByName(manager, L"COMBOBTN")) {
    auto face = Owned32(r.Width(), r.Height());
    paint::PaintSectionItemByName(face.get(), L"COMBOBTN", L"", state, manager, TPoint{r.Left, r.Top}, 0xFF00FF, cacheDC);
    BitBlt(cacheDC, r.Left, r.Top, r.Width(), r.Height(), face->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  const int glyph = manager->ConstData().ComboBoxGlyph;
  if (!manager->IsValidImgIndex(glyph)) return;
  const TsMaskData& mask = manager->Skin()->Masks[static_cast<std::size_t>(glyph)];
  // The glyph is centred in the button. Example: a button 18×20 at (100,2) with an 8×6 frame
  // places the glyph at (105,9).
  const int frameWidth = MaskFrameWidth(mask);
  const int frameHeight = MaskFrameHeight(mask);
  GdiFlush();
  paint::PaintMaskGlyph(cache, TPoint{r.Left + (r.Width() - frameWidth) / 2, r.Top + (r.Height() - frameHeight) / 2},
                        state, 1, mask, MakeCacheInfo(cache, 0, 0));
}

void TsComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas& canvas = *Canvas();
  const int w = rect.Width(), h = rect.Height();
  // An empty rectangle draws nothing.
  if (w < 1 || h < 1) return;
  TsCommonData& data = *SkinData();
  // No manager means the box is not skinned, so system colours are used.
  TsSkinManager* manager = data.Skinned() ? data.SkinManager() : nullptr;
  // The item is composed in a work bitmap and copied to the canvas in one blit.
  auto work = Owned32(w, h);
  TCanvas& wc = *work->Canvas();
  const bool selected = state.Contains(odSelected);
  const TsGeneralData* selection = SectionByName(manager, L"SELECTION");
  TColor textColour = Font()->Color();
  if (!manager) {
    wc.Brush()->SetColor(selected ? clHighlight : Color());
    wc.FillRect(TRect{0, 0, w, h});
    textColour = selected ? ColorToRGB(clHighlightText) : ColorToRGB(Font()->Color());
  } else if (state.Contains(odComboBoxEdit)) {
    // Over the closed box's image.
    BitBlt(wc.Handle(), 0, 0, w, h, canvas.Handle(), rect.Left, rect.Top, SRCCOPY);
  } else {
    // Over the list's background, which the list takes from EDIT.
    const TsGeneralData* edit = SectionByName(manager, L"EDIT");
    wc.Brush()->SetColor(edit ? edit->Props[0].Color : ColorToRGB(Color()));
    wc.FillRect(TRect{0, 0, w, h});
  }
  if (manager && selected) {
    if (selection)
      paint::PaintSectionItemByName(work.get(), L"SELECTION", L"", 0, manager, TPoint{0, 0}, 0xFF00FF, wc.Handle());
    else {
      wc.Brush()->SetColor(manager->GetHighlightColor(false));
      wc.FillRect(TRect{0, 0, w, h});
    }
    textColour = manager->GetHighlightFontColor(false);
  } else if (manager) {
    textColour = manager->GetEditFontColor();
  }
  // A skin with a SELECTION section shows focus through the selection, so the focus rectangle is
  // drawn only without one.
  if (state.Contains(odFocused) && !(manager && selection)) {
    RECT focus{0, 0, w, h};
    DrawFocusRect(wc.Handle(), &focus);
  }
  // An index of -1 (nothing chosen) or one out of range leaves only the background.
  if (index >= 0 && index < Items()->Count()) {
    const std::wstring text = Items()->Strings(index);
    wc.SetFont(Font());
    wc.Font()->SetColor(textColour);
    SetBkMode(wc.Handle(), TRANSPARENT);
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    flags |= alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    if (UseRightToLeftReading()) flags |= DT_RTLREADING;
    // The text keeps 4 pixels from each side and ends in an ellipsis when it does not fit.
    RECT tr{4, 0, w - 4, h};
    DrawTextW(wc.Handle(), text.c_str(), static_cast<int>(text.size()), &tr, flags);
  }
  BitBlt(canvas.Handle(), rect.Left, rect.Top, w, h, wc.Handle(), 0, 0, SRCCOPY);
}

// --- Messages

bool TsComboBox::Swallowed(const TMessage& m) const {
  // An editable box swallows nothing.
  if (!readOnly_) return false;
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
    case CN_SYSCHAR:
      return ReadOnlyKey(m.WParam);
    case WM_CHAR:
    case CN_CHAR:
      // Every character message is dropped while read-only.
      return true;
    case WM_COMMAND:
    case CN_COMMAND:
      // Blocking the drop-down notification keeps the list from opening.
      return HIWORD(m.WParam) == CBN_DROPDOWN;
    default:
      return false;
  }
}

bool TsComboBox::HandleSkinCommand(TMessage& m) {
  TsCommonData& data = *SkinData();
  // True when LParam names this control's own manager. New-skin, remove-skin and refresh commands
  // from another manager are left unhandled.
  const bool own = m.LParam == reinterpret_cast<LPARAM>(data.SkinManager());
  switch (SkinCommandCode(m.WParam)) {
    case scEndUpdate:
      // Only an update this control started itself is ended here.
      if (!data.OwnUpdating()) return false;
      data.SetUpdating(false);
      RepaintClosedBox();
      return true;
    case scNewSkin:
      if (!own) return false;
      // The common handling runs first; then the colours are updated, the list is told, and the
      // box repaints.
      CommonWndProc(m, &data);
      data.UpdateControlColors(false);
      if (listLink_) listLink_->SkinMessage(m);
      RepaintClosedBox();
      return true;
    case scRemoveSkin:
      if (!own) return false;
      CommonWndProc(m, &data);
      // Colours and fonts the program set itself are kept.
      if (!data.CustomColor()) SetColor(clWindow);
      if (!data.CustomFont()) Font()->SetColor(clWindowText);
      ForgetList(true);
      if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
      return true;
    case scRefresh:
      if (!own) return false;
      CommonWndProc(m, &data);
      RepaintClosedBox();
      return true;
    case scMouseLeave:
      // Turned into CM_MOUSELEAVE so it takes the same path as a real leave.
      Perform(CM_MOUSELEAVE, 0, 0);
      m.Result = 0;
      return true;
    default:
      return false;
  }
}

bool TsComboBox::HandleSkinned(TMessage& m) {
  TsCommonData& data = *SkinData();
  switch (m.Msg) {
    case WM_PRINT:
      // Printing clears the update lock so a picture is always produced.
      data.SetUpdating(false);
      PaintClosedBox(reinterpret_cast<HDC>(m.WParam));
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      // A form animation takes its picture through printing.
      if (!AnimationRunning()) PaintClosedBox(m.WParam ? reinterpret_cast<HDC>(m.WParam) : dc);
      EndPaint(Handle(), &ps);
      return true;
    }
    case WM_NCPAINT:
      // Outside an animation the non-client area is reported as handled with nothing drawn.
      if (AnimationRunning()) {
        HDC dc = GetWindowDC(Handle());
        PaintClosedBox(dc);
        ReleaseDC(Handle(), dc);
      }
      return true;
    case WM_SETFOCUS:
    case CM_ENTER:
      data.FFocused = true;
      // Focus changes clear the hover flag.
      data.FMouseAbove = false;
      TsSkinnedControl::WndProc(m);
      RepaintClosedBox();
      return true;
    case WM_KILLFOCUS:
    case CM_EXIT:
      // Losing focus closes an open list first.
      if (dropped_ && HandleAllocated()) SetDroppedDown(false);
      data.FFocused = false;
      data.FMouseAbove = false;
      TsSkinnedControl::WndProc(m);
      RepaintClosedBox();
      return true;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      const bool entering = m.Msg == CM_MOUSEENTER;
      // Breaking returns false, so WndProc passes the message on to the base handler. This happens
      // while dropped, in design mode, or when hover has not changed.
      if (dropped_ || ComponentState().Contains(csDesigning) || entering == data.FMouseAbove) break;
      if (!entering && HandleAllocated()) {
        POINT p;
        GetCursorPos(&p);
        RECT r;
        GetWindowRect(Handle(), &r);
        if (PtInRect(&r, p)) return true;  // still over the box (its inner edit)
      }
      // One hot control across the program: the manager's.
      if (entering && HandleAllocated()) SetActiveControl(Handle());
      data.FMouseAbove = entering;
      RepaintClosedBox();
      TsSkinnedControl::WndProc(m);
      return true;
    }
    case WM_COMMAND:
      // The inner edit changed the text the closed box shows.
      dropped_ = false;
      RepaintClosedBox();
      break;
    case WM_CTLCOLORLISTBOX:
      // The first list colour request outside loading hands the list's handle to the maker. The
      // link is made once until ForgetList clears it.
      if (!ComponentState().Contains(csLoading) && !adaptedList_ && LinkMaker()) {
        adaptedList_ = reinterpret_cast<HWND>(m.LParam);
        listLink_ = LinkMaker()(adaptedList_, Style() == csSimple, data.SkinManager());
      }
      break;
    case CN_COMMAND:
      // Only the flag is set here; the notification still reaches the base handler.
      if (HIWORD(m.WParam) == CBN_DROPDOWN) dropped_ = true;
      if (HIWORD(m.WParam) == CBN_CLOSEUP) {
        dropped_ = false;
        // The base handler sees the close-up before the repaint turns the button back from the
        // dropped state.
        TsSkinnedControl::WndProc(m);
        RepaintClosedBox();
        return true;
      }
      break;
    case WM_SETFONT:
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_BASE + 0x43:
      // These only mark the cache stale; the base handler still processes them.
      data.BGChanged = true;
      break;
    default:
      break;
  }
  // False tells WndProc to pass the message on.
  return false;
}

void TsComboBox::AfterMessage(const TMessage& m) {
  // The dropped-state query (scMenuChanged) causes no repaint or label update.
  if (m.Msg == SkinCommandMessage && SkinCommandCode(m.WParam) == scMenuChanged) return;
  switch (m.Msg) {
    case CM_FONTCHANGED:
    case WM_SETFONT:
    case CM_ENABLEDCHANGED:
    case CB_SETCURSEL:
    case CM_TEXTCHANGED:
    case CM_CHANGED:
      // The repaint comes after the base handler has applied the change.
      if (SkinData()->Skinned()) RepaintClosedBox();
      break;
    default:
      break;
  }
  // Without a bound label only the repaint above applies.
  if (!boundLabel_->Label()) return;
  switch (m.Msg) {
    case CM_VISIBLECHANGED: boundLabel_->Label()->SetVisible(Visible()); break;
    case CM_ENABLEDCHANGED: boundLabel_->Label()->SetEnabled(Enabled()); break;
    case CM_BIDIMODECHANGED: boundLabel_->Label()->SetBiDiMode(BiDiMode()); break;
    case WM_SIZE:
    // Size and move messages only realign the label.
    case WM_WINDOWPOSCHANGED: break;
    default: return;
  }
  boundLabel_->AlignLabel();
}

void TsComboBox::WndProc(TMessage& m) {
  // Skin commands left unhandled continue down the chain.
  if (m.Msg == SkinCommandMessage && HandleSkinCommand(m)) return;
  // The font the box has already (a change of its colour alone, as the skin
  // gives its text colour): the system would measure and lay out the box
  // again for nothing. Only the picture changes.
  if (m.Msg == WM_SETFONT && HandleAllocated() &&
      m.WParam == static_cast<WPARAM>(SendMessageW(Handle(), WM_GETFONT, 0, 0))) {
    // Only the picture is redrawn and the system sees nothing.
    RepaintClosedBox();
    m.Result = 0;
    return;
  }
  // Keys, characters and drop-downs blocked by read-only get result 0 and go no further.
  if (Swallowed(m)) {
    m.Result = 0;
    return;
  }
  if (readOnly_ && (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK)) {
    // The value can be looked at and focused, never opened or changed.
    if (HandleAllocated() && GetFocus() != Handle() && CanFocus()) SetFocus();
    // A double click still raises the program's event.
    if (m.Msg == WM_LBUTTONDBLCLK) DblClick();
    m.Result = 0;
    return;
  }
  // AfterMessage still runs for a message the skinned handlers took.
  if (SkinData()->Skinned() && HandleAllocated() && HandleSkinned(m)) {
    AfterMessage(m);
    return;
  }
  // Command 14 answers whether the list is down.
  if (m.Msg == SkinCommandMessage && SkinCommandCode(m.WParam) == scMenuChanged) {
    m.Result = dropped_ ? 1 : 0;
    return;
  }
  // Owner-drawn boxes leave measuring to the base handler; the others get the rule's height.
  if (m.Msg == CN_MEASUREITEM && !OwnerDrawStyle()) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
    item->itemHeight = static_cast<UINT>(MeasuredItemHeight());
    m.Result = 1;
    return;
  }
  TsSkinnedControl::WndProc(m);
  // A new font is measured by the rule, not by the system.
  if (m.Msg == WM_SETFONT) ApplyMeasuredHeight();
  AfterMessage(m);
}

bool TsComboBox::Focused() const {
  // The box also counts as focused while its inner edit holds focus, or while the skin data
  // records focus from WM_SETFOCUS or CM_ENTER.
  if (TsSkinnedControl::Focused()) return true;
  const HWND edit = HandleAllocated() ? EditHandle() : nullptr;
  return (edit && GetFocus() == edit) || SkinData()->FFocused;
}

bool TsComboBox::EditEditable() const {
  // True only when the inner edit has focus, the box is enabled and it is not read-only.
  return HandleAllocated() && GetFocus() == EditHandle() && Enabled() && !readOnly_;
}

void TsComboBox::EditWndProc(TMessage& m) {
  // A read-only edit drops key, clipboard and undo messages.
  if (readOnly_) {
    switch (m.Msg) {
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_CHAR:
      case WM_SYSKEYUP:
      case WM_CUT:
      case WM_PASTE:
      case WM_CLEAR:
      case WM_UNDO:
      case CN_KEYDOWN:
      case CN_CHAR:
      case CN_SYSKEYDOWN:
      case CN_SYSCHAR:
        m.Result = 0;
        return;
      default:
        break;
    }
  }
  // The edit is kept out of sight in skinned drop-down styles whenever it cannot be typed in.
  if (SkinData()->Skinned() && Style() != csSimple && !EditEditable()) {
    // The closed box shows the text; the edit stays out of sight until typed in.
    if (m.Msg == WM_PAINT) {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint validate the region, so WM_PAINT is not sent again.
      BeginPaint(EditHandle(), &ps);
      EndPaint(EditHandle(), &ps);
      m.Result = 0;
      return;
    }
    if (m.Msg == WM_ERASEBKGND || m.Msg == WM_NCPAINT) {
      // A result of 1 reports the background as erased, so the system draws none.
      m.Result = 1;
      return;
    }
  }
  TsSkinnedControl::EditWndProc(m);
}

}  // namespace skin
