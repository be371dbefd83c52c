/*
 * Paints skinned combo boxes. The face is built in the skin data's cache bitmap, either as a strip
 * for simple combos or as the adapter cache for the other kinds, and drop-down lists get the
 * selected item's text drawn into it. The cache is then copied to the window and the drop button
 * is painted over it from the "COMBOBTN" section. WM_PAINT goes through PaintBox after the
 * previous procedure has painted, and WM_PRINT goes through PrintFace. The combo's own list is
 * bound to a scroll adapter on its first WM_CTLCOLORLISTBOX and later coloured from its skin
 * section with one cached brush.
 */
#include "skin/adapters/ComboBoxWnd.h"

#include <algorithm>

#include "classlib/controls/ComboBox.h"
#include "classlib/controls/WinControl.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterKinds.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/HotWindow.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinDataText.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

// Width of the frame around the face: the text area is inset by it, CopyFrameBits gets it, and
// MarginLeft is reset to it after WM_NCCALCSIZE.
constexpr int kFrameBand = 3;

// Only WS_EX_RTLREADING mirrors the layout here; a mirrored combo has its button at the left edge.
bool RightToLeft(HWND wnd) { return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0; }
TComboKind KindOf(HWND wnd) { return ComboKindOf(static_cast<std::uint32_t>(StyleOf(wnd))); }

// Null when GetComboBoxInfo fails, so no list handle can match it then.
HWND OwnListOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

}  // namespace

// A function-local static, so one flag is shared by every combo adapter; set on CBN_DROPDOWN and
// cleared on CBN_CLOSEUP.
bool& ComboDroppedDown() {
  static bool value = false;
  return value;
}

// --- TacComboBoxWnd

TacComboBoxWnd::~TacComboBoxWnd() {
  // The list adapter is freed with false, so the list's frame style is left as it is.
  UndoBinding();
  FreeListAdapter(false);
  ButtonData.reset();
  if (listBrush_) DeleteObject(listBrush_);
  listBrush_ = nullptr;
}

void TacComboBoxWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                            TsCommonData* skinData) {
  TacEditWnd::Create(handle, repaint, skinSection, skinManager, skinData);
  InCtlColor = false;
  // The button gets its own common data in the "COMBOBTN" section; its skin manager is set only
  // when this adapter has one.
  ButtonData = std::make_unique<TsCommonData>(nullptr, true);
  if (SkinManager) ButtonData->SetSkinManager(SkinManager);
  ButtonData->SetSkinSection(L"COMBOBTN");
}

// Window coordinates, inset 2 px from top, bottom and the near side; width is zero without a
// button. Example: a 120x24 window with a 17 px scroll width gives left 120-17-2 = 101 and
// {101,2,118,22}; mirrored, {2,2,19,22}.
void TacComboBoxWnd::GetButtonRect(RECT& r) {
  const SIZE size = WindowSize(CtrlHandle);
  const int width = ComboHasButton(static_cast<std::uint32_t>(StyleOf(CtrlHandle))) ? GetSystemMetrics(SM_CXVSCROLL)
                                                                                      : 0;
  const int left = RightToLeft(CtrlHandle) ? 2 : size.cx - width - 2;
  r = RECT{left, 2, left + width, size.cy - 2};
}

std::wstring TacComboBoxWnd::SelectedText() const {
  const LRESULT index = SendMessageW(CtrlHandle, CB_GETCURSEL, 0, 0);
  // With no selection the window caption stands in for the item text.
  if (index == CB_ERR) return Caption;
  // The length first: an item may be of any length.
  const LRESULT length = SendMessageW(CtrlHandle, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length <= 0) return std::wstring();
  // One extra character for the terminator CB_GETLBTEXT writes.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT read =
      SendMessageW(CtrlHandle, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  // Trimmed to the count copied, clamped to 0..length, so a larger reply never grows the string;
  // CB_ERR leaves it empty.
  text.resize(read == CB_ERR ? 0 : static_cast<std::size_t>(std::clamp<LRESULT>(read, 0, length)));
  return text;
}

// The button area of the cache is copied to a scratch bitmap first, so the section is painted over
// the face already there; the glyph is centred on top and the result goes to dc. Nothing is
// painted for an empty button, an empty cache or no skin.
void TacComboBoxWnd::PaintButton(HDC dc) {
  RECT b{};
  GetButtonRect(b);
  const int bw = b.right - b.left, bh = b.bottom - b.top;
  TBitmap* cache = SkinData->CacheBmp();
  if (bw <= 0 || bh <= 0 || !cache || cache->Empty() || !SkinManager || !SkinManager->Skin()) return;
  // 2 while the dropped list is visible, 1 when hot, else 0.
  const int state = (ListWnd && IsWindowVisible(ListWnd)) ? 2
                    : (SkinData->IsHot() || IsHotWindow(CtrlHandle)) ? 1
                                                                    : 0;
  std::unique_ptr<TBitmap> scratch(paint::NewBitmap32(bw, bh));
  BitBlt(scratch->Canvas()->Handle(), 0, 0, bw, bh, cache->Canvas()->Handle(), b.left, b.top, SRCCOPY);
  const TacCacheInfo ci = MakeCacheInfo(scratch.get(), 0, 0);
  if (ButtonData->Section()) PaintSectionItem(*ButtonData, ci, true, state, TRect{0, 0, bw, bh}, TPoint{0, 0},
                                              scratch.get(), true);
  const int glyph = SkinManager->GetMaskIndex(ButtonData->SkinIndex, L"COMBOBTN", L"GLYPHMASK");
  if (glyph >= 0 && SkinManager->IsValidImgIndex(glyph)) {
    const TsMaskData& mask = SkinManager->Skin()->Masks[static_cast<std::size_t>(glyph)];
    // Height falls back to 16 when the mask has neither bitmap nor rect height. Example: a 17x20
    // button with a 9x16 glyph puts it at (4,2).
    const int gw = MaskFrameWidth(mask), gh = mask.Bmp || mask.R.Height() > 0 ? MaskFrameHeight(mask) : 16;
    paint::PaintMaskGlyph(scratch.get(), TPoint{(bw - gw) / 2, (bh - gh) / 2}, state, 1, mask, ci);
  }
  BitBlt(dc, b.left, b.top, bw, bh, scratch->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TacComboBoxWnd::RepaintButton() {
  if (!IsWindowVisible(CtrlHandle)) return;
  // The window DC, because GetButtonRect is in window, not client, coordinates.
  HDC dc = GetWindowDC(CtrlHandle);
  PaintButton(dc);
  ReleaseDC(CtrlHandle, dc);
}

void TacComboBoxWnd::PrepareSimpleCache() {
  const SIZE size = WindowSize(CtrlHandle);
  // Only the selection field is cached: its item height (index -1) plus 8, so an item height of 16
  // gives a 24 px strip.
  const int height = static_cast<int>(SendMessageW(CtrlHandle, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 8;
  SkinData->InitCacheBmp();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || size.cx <= 0) return;
  cache->SetSize(size.cx, height);
  const TColor border = SkinBorderColor(SkinManager);
  // In dialog mode with a real border colour the strip is a window-coloured fill with a 1 px
  // frame; otherwise the section is painted against the parent's cache at the control's position.
  if (DlgMode && border != kSkinKeyColor) {
    paint::FillRectColor(cache->Canvas()->Handle(), TRect{0, 0, size.cx, height}, clWindow);
    paint::FillFrameColor(cache->Canvas()->Handle(), TRect{0, 0, size.cx, height}, paint::TFrameWidths{1, 1, 1, 1},
                          border);
  } else {
    TacCacheInfo ci = EmptyCacheInfo;
    GetParentCacheHwnd(CtrlHandle, ci);
    PaintSectionItem(*SkinData, ci, true, SkinData->IsHot() ? 1 : 0, TRect{0, 0, size.cx, height},
                     TPoint{WndPos.x, WndPos.y}, cache, true);
  }
  SkinData->BGChanged = false;
}

void TacComboBoxWnd::PaintListText() {
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || KindOf(CtrlHandle) != TComboKind::DropDownList) return;
  RECT b{};
  GetButtonRect(b);
  const SIZE size = WindowSize(CtrlHandle);
  // The text runs between the frame band and the button's near edge.
  RECT r = RightToLeft(CtrlHandle) ? RECT{b.right, kFrameBand, size.cx - kFrameBand, size.cy - kFrameBand}
                                   : RECT{kFrameBand, kFrameBand, b.left, size.cy - kFrameBand};
  TCanvas* canvas = cache->Canvas();
  if (TControl* owner = SkinData->OwnerControl()) canvas->SetFont(owner->Font());
  else SetSystemFont(canvas, 5);
  const std::wstring text = SelectedText();
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (RightToLeft(CtrlHandle) ? DT_RTLREADING | DT_RIGHT : 0);
  // Focused: highlight fill, text shifted one pixel, then the focus rectangle at the unshifted
  // place.
  if (GetFocus() == CtrlHandle) {
    paint::FillRectColor(canvas->Handle(), TRect{r.left, r.top, r.right, r.bottom}, clHighlight);
    OffsetRect(&r, 1, 1);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    SetTextColor(canvas->Handle(), static_cast<COLORREF>(ColorToRGB(clHighlightText)));
    DrawTextW(canvas->Handle(), text.c_str(), static_cast<int>(text.size()), &r, flags);
    OffsetRect(&r, -1, -1);
    DrawFocusRect(canvas->Handle(), &r);
  } else {
    canvas->Brush()->SetStyle(bsClear);
    PaintSkinDataText(canvas, text, IsWindowEnabled(CtrlHandle) != FALSE, false, *SkinData, flags,
                      TRect{r.left, r.top, r.right, r.bottom});
  }
}

// Applies skin parameters if not yet done, then builds the cache, draws the text, fills corners
// and copies it; the button is painted last, over the copy.
void TacComboBoxWnd::PrintFace(HDC dc) {
  MeasureGeometry();
  if (!ParamsChanged) {
    SkinData->SetUpdating(true);
    ApplySkinParams();
    SkinData->SetUpdating(false);
  }
  if (Destroyed) return;
  SkinData->BGChanged = true;
  if (KindOf(CtrlHandle) == TComboKind::Simple) PrepareSimpleCache();
  else PrepareAdapterCache(SkinData, CtrlHandle, DlgMode);
  PaintListText();
  FillCacheCorners(SkinData, 0, this);
  CopyCacheTo(SkinData, dc);
  PaintButton(dc);
}

HBRUSH TacComboBoxWnd::BrushOf(TColor colour) {
  // One brush is kept and recreated only when the colour differs; the old one is deleted first and
  // the destructor frees the last.
  if (!listBrush_ || listBrushColour_ != colour) {
    if (listBrush_) DeleteObject(listBrush_);
    listBrush_ = CreateSolidBrush(static_cast<COLORREF>(colour));
    listBrushColour_ = colour;
  }
  return listBrush_;
}

void TacComboBoxWnd::CtlColorListBox(TMessage& message) {
  // InCtlColor makes the nested WM_CTLCOLORLISTBOX reaching SkinnedMessage go to the base class
  // instead of back here.
  InCtlColor = true;
  TacEditWnd::SkinnedMessage(message);
  InCtlColor = false;
  const auto list = reinterpret_cast<HWND>(message.LParam);
  // Only the combo's own list is taken: a handle from anywhere else is
  // answered as the combo answers it and never adapted.
  if (!list || list != OwnListOf(CtrlHandle)) return;
  if (!ListWnd) {
    ListWnd = list;
    if (!ListAdapter) {
      // For a combo with no owner control, AdapterDialogChildren is set to DlgMode only while the
      // adapter is made, then restored.
      const bool raw = !SkinData->OwnerControl();
      const bool saved = AdapterDialogChildren();
      if (raw) AdapterDialogChildren() = DlgMode;
      ListAdapter = MakeComboListAdapter(list, KindOf(CtrlHandle) == TComboKind::Simple,
                                         SendMessageW(CtrlHandle, CB_GETCOUNT, 0, 0) > 0, L"EDIT", SkinManager,
                                         nullptr);
      if (raw) AdapterDialogChildren() = saved;
    }
  }
  // Stays -1 if the list does not answer, which the index check below rejects.
  std::int32_t index = -1;
  SendSkinCommandToWnd(ListWnd, scGetSkinIndex, reinterpret_cast<LPARAM>(&index));
  // Dialog mode, no manager or no valid section keeps the base class's colours and result.
  if (DlgMode || !SkinManager || !SkinManager->IsValidSkinIndex(index)) return;
  const TsGeneralData& section = SkinManager->Skin()->Sections[static_cast<std::size_t>(index)];
  auto dc = reinterpret_cast<HDC>(message.WParam);
  const TColor font = section.Props[0].FontColor;
  // clNone and -1 both mean no font colour, so the text colour is left alone.
  if (font != clNone && font != -1) SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(font)));
  const TColor colour = ColorToRGB(section.Props[0].Color);
  SetBkColor(dc, static_cast<COLORREF>(colour));
  // The returned brush has the same colour as SetBkColor, so fill and text background match.
  message.Result = reinterpret_cast<LRESULT>(BrushOf(colour));
}

void TacComboBoxWnd::FreeListAdapter(bool restoreFrame) {
  // With restoreFrame, a live list's thick frame is swapped for a plain border.
  if (restoreFrame && ListWnd && IsWindow(ListWnd)) {
    const LONG_PTR style = GetWindowLongPtrW(ListWnd, GWL_STYLE);
    SetWindowLongPtrW(ListWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_THICKFRAME)) | WS_BORDER);
  }
  if (ListAdapter) {
    TacScrollWnd* adapter = ListAdapter;
    ListAdapter = nullptr;
    DetachScrollBars(ListWnd, true, false, adapter);
  }
  // Cleared in every case, so the next WM_CTLCOLORLISTBOX binds the list again.
  ListWnd = nullptr;
}

void TacComboBoxWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  // Read before the base call; removal and reindexing act only on commands carrying this adapter's
  // manager, while mouse enter and leave repaint the button for any.
  const bool own = message.LParam == reinterpret_cast<LPARAM>(SkinManager);
  TacEditWnd::SkinnedCommand(message, code);
  if (code == scRemoveSkin && own) {
    FreeListAdapter(true);
  } else if ((code == scNewSkin || code == scRefresh) && own) {
    if (ButtonData) ButtonData->UpdateIndexes();
  } else if (code == scMouseEnter || code == scMouseLeave) {
    RepaintButton();
  }
}

void TacComboBoxWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_CTLCOLORLISTBOX:
      if (InCtlColor) break;
      CtlColorListBox(message);
      return;
    case WM_ERASEBKGND:
      // Background erasing is swallowed; the whole face is drawn in WM_PAINT.
      message.Result = 1;
      return;
    case WM_PAINT:
      // A hidden combo is painted only while printing; otherwise the base class handles it.
      if (!IsWindowVisible(CtrlHandle) && !(SkinData->CtrlSkinState & StatePrinting)) break;
      return PaintBox(message);
    case WM_PRINT:
      PrintFace(reinterpret_cast<HDC>(message.WParam));
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_EXIT:
      return FocusChanged(message);
    case CM_MOUSEENTER:
      if (SkinData->FMouseAbove) break;
      SkinData->FMouseAbove = true;
      SkinData->BGChanged = true;
      TacEditWnd::SkinnedMessage(message);
      if (TControl* owner = SkinData->OwnerControl()) owner->Repaint();
      return;
    case CM_MOUSELEAVE: {
      if (!SkinData->FMouseAbove) break;
      // Focus is recorded before the hit test; the leave is ignored while the cursor is still
      // inside the window rectangle.
      SkinData->FFocused = GetFocus() == CtrlHandle || (GetFocus() && IsChild(CtrlHandle, GetFocus()));
      RECT r{};
      GetWindowRect(CtrlHandle, &r);
      POINT cursor{};
      GetCursorPos(&cursor);
      if (PtInRect(&r, cursor)) break;
      SkinData->FMouseAbove = false;
      SkinData->BGChanged = true;
      TacEditWnd::SkinnedMessage(message);
      if (TControl* owner = SkinData->OwnerControl()) owner->Repaint();
      return;
    }
    case WM_COMMAND:
    case CN_COMMAND:
      // WM_COMMAND is looked at only for drop-down combos, CN_COMMAND for any kind; both then go
      // on to the base class.
      if (message.Msg == WM_COMMAND && KindOf(CtrlHandle) != TComboKind::DropDown) break;
      if (HIWORD(message.WParam) == CBN_DROPDOWN) {
        ComboDroppedDown() = true;
      } else if (HIWORD(message.WParam) == CBN_CLOSEUP) {
        ComboDroppedDown() = false;
        SkinData->BGChanged = true;
        RepaintButton();
      }
      break;
    case WM_DRAWITEM:
      CallPrev(message);
      if (TControl* owner = SkinData->OwnerControl()) owner->Repaint();
      return;
    case WM_NCCALCSIZE:
      TacEditWnd::SkinnedMessage(message);
      MarginLeft = kFrameBand;
      return;
    case WM_LBUTTONUP:
      TacEditWnd::SkinnedMessage(message);
      // Repainted after the base handling so the button shows its released state.
      RepaintButton();
      return;
    default:
      break;
  }
  TacEditWnd::SkinnedMessage(message);
}

void TacComboBoxWnd::PaintBox(TMessage& message) {
  if (!ParamsChanged) ApplySkinParams();
  MeasureGeometry();
  const auto given = reinterpret_cast<HDC>(message.WParam);
  // The previous procedure paints first and the skinned face is copied over it; a DC fetched here
  // is released at the end, a given one is not.
  CallPrev(message);
  HDC dc = given ? given : GetWindowDC(CtrlHandle);
  if (KindOf(CtrlHandle) == TComboKind::Simple) {
    PrepareSimpleCache();
  } else {
    SkinData->BGChanged = true;
    PrepareAdapterCache(SkinData, CtrlHandle, DlgMode);
    FillCacheCorners(SkinData, 0, this);
  }
  if (TBitmap* cache = SkinData->CacheBmp(); cache && !cache->Empty()) {
    const SIZE size = WindowSize(CtrlHandle);
    // A simple combo copies only the cache's height, the selection strip, so its list below stays
    // uncovered.
    paint::CopyFrameBits(dc, 0, 0, size.cx, KindOf(CtrlHandle) == TComboKind::Simple ? cache->Height() : size.cy,
                         cache->Canvas()->Handle(), 0, 0, kFrameBand);
    if (KindOf(CtrlHandle) != TComboKind::Simple) PaintButton(dc);
  }
  if (!given) ReleaseDC(CtrlHandle, dc);
}

void TacComboBoxWnd::FocusChanged(TMessage& message) {
  auto* owner = dynamic_cast<TWinControl*>(SkinData->OwnerControl());
  // Focused when focus is on the owner's window or one of its children; false without an allocated
  // owner.
  SkinData->FFocused = owner && owner->HandleAllocated() && GetFocus() &&
                       (GetFocus() == owner->Handle() || IsChild(owner->Handle(), GetFocus()));
  SkinData->BGChanged = true;
  CallPrev(message);
  // A hot, focusable tab-stop owner gets WM_NCPAINT so its frame is redrawn.
  if (GetSkinHotState(SkinData) == 1 && owner && owner->CanFocus() && owner->TabStop())
    SendMessageW(owner->Handle(), WM_NCPAINT, 0, 0);
  RepaintButton();
}

// --- TacWWComboBoxWnd

TacWWComboBoxWnd::~TacWWComboBoxWnd() {
  UndoBinding();
  EditData.reset();
}

void TacWWComboBoxWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                              TsCommonData* skinData) {
  TacComboBoxWnd::Create(handle, repaint, skinSection, skinManager, skinData);
  const auto* combo = dynamic_cast<const TComboBox*>(SkinData->OwnerControl());
  // HasButton is true with no combo owner, or when its style is drop-down or drop-down list.
  HasButton = !combo || combo->Style() == csDropDown || combo->Style() == csDropDownList;
}

void TacWWComboBoxWnd::GetButtonRect(RECT& r) {
  const SIZE size = WindowSize(CtrlHandle);
  // Same geometry as the base class, with the button width taken from HasButton instead of the
  // window style.
  const int width = HasButton ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  const int left = RightToLeft(CtrlHandle) ? 2 : size.cx - width - 2;
  r = RECT{left, 2, left + width, size.cy - 2};
}

void TacWWComboBoxWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_CTLCOLORLISTBOX:
      // Its list keeps the colours its own procedure gives.
      CallPrev(message);
      return;
    default:
      break;
  }
  TacComboBoxWnd::SkinnedMessage(message);
}

}  // namespace skin::adapters
