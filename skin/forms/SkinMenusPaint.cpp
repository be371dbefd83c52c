// Measuring and painting of skinned pop-up items: each item is composed in
// a small 32-bit bitmap over the pop-up's background image and copied in
// one blit.
#include <algorithm>
#include <cmath>
#include <optional>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "classlib/menus/ImageList.h"
#include "classlib/menus/MenusFont.h"
#include "classlib/menus/MenusSubmenuArrow.h"
#include "skin/common/MainWindowHook.h"
#include "skin/core/CacheInfo.h"
#include "skin/forms/MenuScrollStrips.h"
#include "skin/forms/SkinMenusLayout.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/Blends.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/SymbolGlyphs_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// The frame the system draws around a pop-up's items: item coordinates
// start this far inside the window on every side.
constexpr int kSystemFrame = 3;

// Callers test Empty() afterwards; clamping turns a negative width or height, such as an item
// narrower than the extra line, into an empty bitmap before SetSize sees it.
std::unique_ptr<TBitmap> Bitmap32(int width, int height) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(std::max(width, 0), std::max(height, 0));
  return bmp;
}

std::wstring WithoutAmpersands(std::wstring text) {
  std::erase(text, L'&');
  return text;
}

// Null for an index the skin doesn't hold, so callers take a fallback look instead of reading
// Masks out of range.
const TsMaskData* Mask(const TsSkinManager& manager, int index) {
  return manager.IsValidImgIndex(index) ? &manager.Skin()->Masks[static_cast<size_t>(index)] : nullptr;
}

int TextHeightW(TCanvas* canvas) {
  // 1.25 times the height of "W", halves to the even neighbour.
  return static_cast<int>(std::nearbyint(canvas->TextHeight(L"W") * 1.25));
}

}  // namespace

// Says whether the pop-up that starts with `first` shows the extra line, and fills extraSection_,
// extraCaption_ and extraGlyph_ for PaintExtraLine. The defaults are set before the handler, so it
// overrides only what it wants. extraEventBusy_ stops a handler that measures items from asking
// again, and Done clears it even when the handler throws.
bool TsSkinableMenus::AskExtraLine(TMenuItem* first) {
  if (!first || extraEventBusy_) return false;
  if (manager_ && manager_->ComponentState().Contains(csDesigning)) return false;
  if (first->Name() == L"SkinSelectItem") return false;
  extraSection_ = L"EXTRALINE";
  extraGlyph_.reset();
  extraCaption_ = L"Use OnGetExtraLineData event";
  bool visible = true;
  if (OnGetMenuExtraLineData) {
    extraEventBusy_ = true;
    struct Done {
      bool& busy;
      ~Done() { busy = false; }
    } done{extraEventBusy_};
    OnGetMenuExtraLineData(first, extraSection_, extraCaption_, extraGlyph_, visible);
  }
  // The caption is drawn with TextOutW, which shows '&' as it is, so every ampersand is removed, a
  // doubled one too.
  extraCaption_ = WithoutAmpersands(extraCaption_);
  if (!visible) extraGlyph_.reset();
  return visible;
}

// Paints the extra line into the left edge of the pop-up's background image, inside the border:
// the section's background first, then the glyph and the caption stacked upward from 12 pixels
// above the bottom. Example: a height of 300 puts the glyph's bottom edge at 288, and a 32-pixel
// glyph then moves the caption's start to 248.
void TsSkinableMenus::PaintExtraLine(TacMenuInfo& info, int border) {
  TBitmap* bmp = info.Bmp.get();
  const int section = manager_->GetSkinIndex(extraSection_);
  const int width = ExtraLineWidth(info), height = bmp->Height() - 2 * border;
  if (manager_->IsValidSkinIndex(section) && width > 0 && height > 0) {
    auto strip = Bitmap32(width, height);
    paint::PaintSectionItemByIndex(section, extraSection_, MakeCacheInfo(bmp, border, border), true, 0,
                                   TRect{0, 0, width, height}, TPoint{0, 0}, strip.get(), manager_,
                                   paint::TStateTextures{});
    int bottom = height - 12;
    if (extraGlyph_ && !extraGlyph_->Empty()) {
      strip->Canvas()->Draw((width - extraGlyph_->Width()) / 2, bottom - extraGlyph_->Height(), extraGlyph_.get());
      bottom -= extraGlyph_->Height() + 8;
    }
    if (!extraCaption_.empty()) {
      const TFont* font = menuSupport_.ExtraLineFont();
      LOGFONTW lf{};
      lf.lfHeight = const_cast<TFont*>(font)->Size();
      lf.lfWeight = FW_NORMAL;
      lf.lfItalic = font->Style().Contains(fsItalic);
      lf.lfUnderline = font->Style().Contains(fsUnderline);
      lf.lfStrikeOut = font->Style().Contains(fsStrikeOut);
      lf.lfCharSet = static_cast<BYTE>(font->Charset());
      // An escapement and orientation of -2700 tenths of a degree turn the text so it starts at
      // `bottom` and runs up the strip. Centring uses tmHeight because the cell's height now lies
      // across the strip.
      lf.lfEscapement = lf.lfOrientation = -2700;
      lstrcpynW(lf.lfFaceName, font->Name().c_str(), LF_FACESIZE);
      HFONT rotated = CreateFontIndirectW(&lf);
      const HDC dc = strip->Canvas()->Handle();
      const HGDIOBJ old = SelectObject(dc, rotated);
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, manager_->Skin()->Sections[static_cast<size_t>(section)].Props[0].FontColor);
      TextOutW(dc, (width - tm.tmHeight) / 2, bottom, extraCaption_.c_str(), static_cast<int>(extraCaption_.size()));
      SelectObject(dc, old);
      DeleteObject(rotated);
    }
    BitBlt(bmp->Canvas()->Handle(), border, border, width, height, strip->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  // The glyph serves one paint only; the next AskExtraLine has to supply it again.
  extraGlyph_.reset();
}

// Example: a "W" 13 pixels high gives 16.25, which rounds to 16. A normal item with a 20-pixel
// glyph is then 20 + 2 × Margin high, and a caption item 16 + 2 × Margin whatever its glyph.
int TsSkinableMenus::ItemHeight(TCanvas* canvas, TMenuItem* item) {
  SelectMenuFont(*canvas, false);
  switch (PopupItemKind(item->Caption())) {
    case smDivider: return 2;
    case smCaption: return TextHeightW(canvas) + 2 * Margin;
    default: return std::max(TextHeightW(canvas), static_cast<int>(ItemGlyphSize(*item).cy)) + 2 * Margin;
  }
}

// Called by the menu for each item and by PopupWidth for each visible sibling. A known menu record
// answers whether there is an extra line; otherwise the parent's first item asks the handler.
void TsSkinableMenus::MeasureItem(TObject* sender, TCanvas* canvas, int& width, int& height) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !canvas || item->ComponentState().Contains(csDestroying)) return;
  SetMenuItemsMeasured(true);
  TMenuItem* parent = item->Parent();
  const TacMenuInfo* info = GetMenuInfo(item, 0, 0);
  const TsMenuItemType kind = PopupItemKind(item->Caption());
  const bool extraLine =
      info ? info->HasExtraLine : (parent && parent->Count() > 0 ? AskExtraLine(parent->Items(0)) : false);
  SelectMenuFont(*canvas, item->Default());
  TakeFormCharset(*item, *canvas->Font());
  std::wstring text;
  if (kind == smCaption) text = L"-" + item->Caption() + L"-";
  else if (kind == smNormal) text = item->Caption() + ShortCutToText(item->ShortCut());
  // DT_CALCRECT widens r.right to the single line's width. A divider has no text and measures
  // zero, so its width is the glyph, margin and spacing terms alone.
  RECT r{0, 0, 1, 0};
  if (!text.empty())
    DrawTextW(canvas->Handle(), text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE);
  else r.right = 0;
  width = PopupItemWidth(ItemGlyphSize(*item).cx, r.right - r.left, Margin, Spacing);
  // Only first-column items carry the extra line's width, so later columns are not pushed right by
  // it.
  if (extraLine && menuSupport_.UseExtraLine && InFirstColumn(*item)) width += menuSupport_.ExtraLineWidth;
  height = ItemHeight(canvas, item);
}

// The whole pop-up's width: each column is its widest item plus 12, and each break closes the
// column before it with a 4-pixel gap. Hidden items count nowhere. Example: items 100 wide, a
// break, then items 80 wide give (112 + 4) + 92 = 208.
int TsSkinableMenus::PopupWidth(TCanvas* canvas, TMenuItem* item) {
  TMenuItem* parent = item->Parent();
  int total = 0, column = 0;
  for (int i = 0; parent && i < parent->Count(); ++i) {
    TMenuItem* sub = parent->Items(i);
    if (!sub->Visible()) continue;
    if (sub->Break() != mbNone) {
      total += column + 4;
      column = 0;
    }
    int w = 0, h = 0;
    MeasureItem(sub, canvas, w, h);
    column = std::max(column, w + 12);
  }
  return column + total;
}

// The tallest column's height, where each break starts a new sum. Example: three items 20 high, a
// break, then two more give max(60, 40) = 60.
int TsSkinableMenus::PopupHeight(TCanvas* canvas, TMenuItem* item) {
  TMenuItem* parent = item->Parent();
  int result = 0, column = 0;
  for (int i = 0; parent && i < parent->Count(); ++i) {
    TMenuItem* sub = parent->Items(i);
    if (!sub->Visible()) continue;
    if (sub->Break() != mbNone) {
      result = std::max(result, column);
      column = 0;
    }
    column += ItemHeight(canvas, sub);
  }
  return std::max(result, column);
}

// Draws one pop-up item. The canvas stays locked for the whole paint, and Finish runs the item's
// own OnDrawItem and unlocks on every return, the early ones included. The menu record, which
// holds the background image, is looked up for the window's size, or for a measured size when the
// DC has no window yet.
void TsSkinableMenus::DrawItem(TObject* sender, TCanvas* canvas, const TRect& rect, TOwnerDrawState state) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !canvas || !manager_ || !manager_->Active() || !manager_->Skin()) return;
  canvas->Lock();
  struct Finish {
    TMenuItem* item;
    TCanvas* canvas;
    const TRect& rect;
    TOwnerDrawState state;
    ~Finish() {
      if (item->OnDrawItem()) item->OnDrawItem()(item, canvas, rect, state.Contains(odSelected));
      canvas->Unlock();
    }
  } finish{item, canvas, rect, state};

  const HWND wnd = WindowFromDC(canvas->Handle());
  int width = 0, height = 0;
  if (wnd) {
    RECT wr{};
    GetWindowRect(wnd, &wr);
    width = wr.right - wr.left;
    height = wr.bottom - wr.top;
  } else {
    TBitmap measuring;
    measuring.SetSize(1, 1);
    // Without a window the size comes from measuring the siblings on a 1 × 1 bitmap plus a border
    // on each side, so a record can be built before the window exists.
    width = PopupWidth(measuring.Canvas(), item) + 2 * BorderWidth;
    height = PopupHeight(measuring.Canvas(), item) + 2 * BorderWidth;
  }
  TacMenuInfo* info = GetMenuInfo(item, width, height, wnd);
  if (!info) return;
  const int extra = InFirstColumn(*item) ? ExtraLineWidth(*info) : 0;
  // Item rectangles are in client coordinates; the offset maps them into the window's image, and 3
  // pixels of system frame are assumed when there is no window.
  const POINT offset = wnd ? MenuClientOffset(wnd) : POINT{kSystemFrame, kSystemFrame};
  TBitmap* bmp = info->Bmp.get();
  // Selecting an item that must scroll into view makes the system draw its
  // arrow strips just before the item: the skin's go over them afterwards.
  struct Strips {
    HWND wnd;
    TacMenuInfo* info;
    TsSkinManager* manager;
    ~Strips() {
      if (wnd) PaintMenuScrollStrips(wnd, *info, manager);
    }
  } strips{wnd, info, manager_};
  if (wnd) {
    const TRect drawn{rect.Left + offset.x, rect.Top + offset.y, rect.Right + offset.x, rect.Bottom + offset.y};
    MeasureMenuScrolling(wnd, *item, drawn, *info);
  }

  // The window's frame is copied from the record's image a piece at a time as items draw. The
  // first visible item copies the top strip and the left column (extra line plus border), and the
  // last visible item copies the bottom strip. Every item copies the right border beside its own
  // row.
  if (wnd && bmp && !bmp->Empty()) {
    if (HDC dc = GetWindowDC(wnd)) {
      const HDC src = bmp->Canvas()->Handle();
      const int b = BorderWidth;
      if (IsFirstVisible(*item)) {
        BitBlt(dc, 0, 0, bmp->Width(), b, src, 0, 0, SRCCOPY);
        BitBlt(dc, 0, 0, extra + std::max(SkinBorderWidth(), b), bmp->Height(), src, 0, 0, SRCCOPY);
      }
      if (IsLastVisible(*item)) BitBlt(dc, 0, bmp->Height() - b, bmp->Width(), b, src, 0, bmp->Height() - b, SRCCOPY);
      BitBlt(dc, bmp->Width() - b, offset.y + rect.Top, b, rect.Height(), src, bmp->Width() - b, offset.y + rect.Top,
             SRCCOPY);
      ReleaseDC(wnd, dc);
    }
  } else if (!wnd && Application->HandleAllocated()) {
    MSG queued;
    if (!PeekMessageW(&queued, Application->Handle(), WM_PREPAREMENUWINDOW, WM_PREPAREMENUWINDOW + 1, PM_NOREMOVE))
      PostMessageW(Application->Handle(), WM_PREPAREMENUWINDOW, 0, reinterpret_cast<LPARAM>(item));
  }

  // Column gaps, the space under a column's last item and left of a break,
  // whatever kind of item borders them (a caption item may start a column).
  if (bmp && !bmp->Empty()) {
    const HDC dst = canvas->Handle(), src = bmp->Canvas()->Handle();
    const int innerBottom = bmp->Height() - kSystemFrame - offset.y;
    const TMenuItem* next = NextVisible(*item);
    if ((next && next->Break() != mbNone) || (!next && innerBottom > rect.Bottom))
      BitBlt(dst, rect.Left, rect.Bottom, rect.Width(), innerBottom - rect.Bottom, src, rect.Left + offset.y,
             rect.Bottom + offset.y, SRCCOPY);
    if (item->Break() != mbNone)
      BitBlt(dst, rect.Left - 4, rect.Top, 4, innerBottom - rect.Top, src, rect.Left - 4 + offset.y,
             rect.Top + offset.y, SRCCOPY);
  }
  // Dividers and caption items check the record themselves; only normal items need the background
  // image here.
  switch (PopupItemKind(item->Caption())) {
    case smDivider: DrawDivider(item, canvas, rect, info, offset.y); return;
    case smCaption: DrawCaption(item, canvas, rect, info, offset.y); return;
    default: break;
  }
  if (!bmp || bmp->Empty()) return;
  DrawNormal(item, canvas, rect, state, *info, extra, offset.y);
}

// Composes a normal item in a 32-bit bitmap (background, check or glyph, caption, shortcut,
// submenu arrow) and copies it to the canvas right of the extra line.
void TsSkinableMenus::DrawNormal(TMenuItem* item, TCanvas* canvas, const TRect& rect, TOwnerDrawState state,
                                 TacMenuInfo& info, int extra, int offset) {
  TBitmap* bmp = info.Bmp.get();
  const HDC dst = canvas->Handle();
  const HDC src = bmp->Canvas()->Handle();
  const bool rtl = RightToLeft(item);
  const bool enabled = item->Enabled();
  const bool selected = state.Contains(odSelected);
  const bool hot = enabled && (selected || state.Contains(odHotLight));
  // One bitmap for every item repaint (made again only for another size).
  std::unique_ptr<TBitmap> own;
  TBitmap* itemBmp = itemBmp_.get();
  // A draw nested inside another, such as a handler painting an item, finds itemBmpBusy_ set and
  // works in a temporary bitmap, leaving the shared one alone. Otherwise the new bitmap becomes
  // itemBmp_ and `own` is left empty.
  if (!itemBmp || itemBmpBusy_) {
    own = Bitmap32(0, 0);
    itemBmp = own.get();
    if (!itemBmpBusy_) itemBmp_ = std::move(own), itemBmp = itemBmp_.get();
  }
  itemBmp->SetSize(std::max(rect.Width() - extra, 0), rect.Height());
  // An item no wider than the extra line leaves nothing to draw, and returns before the busy flag
  // is touched.
  if (itemBmp->Empty()) return;
  const bool wasBusy = itemBmpBusy_;
  itemBmpBusy_ = true;
  // Puts the busy flag back to its earlier value on every exit, so an outer draw stays marked busy
  // after a nested one ends.
  struct Release {
    bool& busy;
    bool was;
    ~Release() { busy = was; }
  } release{itemBmpBusy_, wasBusy};
  TCanvas* ic = itemBmp->Canvas();
  const int itemSection = manager_->GetSkinIndex(L"MENUITEM");
  const bool itemSkinned = manager_->IsValidSkinIndex(itemSection);
  // With a MENUITEM section, the look only names that section for the text. Otherwise the fallback
  // uses the MAINMENU section's colours, highlighted only for an enabled selected item.
  const TFallbackItemLook look =
      itemSkinned ? TFallbackItemLook{itemSection}
                  : FallbackItemLook(*manager_, manager_->GetSkinIndex(L"MAINMENU"), enabled && selected);
  const TRect whole{0, 0, itemBmp->Width(), itemBmp->Height()};
  if (itemSkinned) {
    paint::PaintSectionItemByIndex(itemSection, L"MENUITEM", MakeCacheInfo(bmp, offset, offset), true,
                                   enabled && selected ? 1 : 0, whole, TPoint{rect.Left + extra, rect.Top}, itemBmp,
                                   manager_, paint::TStateTextures{});
  } else if (look.Highlighted) {
    paint::FillRect32(itemBmp, whole, look.HighlightColor, 255);
  } else {
    BitBlt(ic->Handle(), 0, 0, itemBmp->Width(), itemBmp->Height(), src, rect.Left + extra + offset, rect.Top + offset,
           SRCCOPY);
  }
  if (look.TextSection < 0) ic->Font()->SetColor(look.TextColor);

  const TSize glyph = ItemGlyphSize(*item);
  TCustomImageList* images = item->GetImageList();
  const bool listImage = images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count();
  const bool checked = state.Contains(odChecked);
  const int smallSection = manager_->GetSkinIndex(L"SPEEDBUTTON_SMALL");
  // When the item is checked, the SPEEDBUTTON_SMALL section in state 2 is painted one pixel larger
  // than its picture on each side.
  auto checkedFrame = [&](int x, int y, int w, int h) {
    if (checked && manager_->IsValidSkinIndex(smallSection))
      paint::PaintSectionItemByIndex(smallSection, L"SPEEDBUTTON_SMALL", MakeCacheInfo(itemBmp, 0, 0), true, 2,
                                     TRect{x - 1, y - 1, x + w + 1, y + h + 1}, TPoint{x - 1, y - 1}, itemBmp,
                                     manager_, paint::TStateTextures{});
  };
  // A checked item without a picture of its own gets the skin's check mask: RADIOCHECKED or CHECK
  // first, then BOXCHECKED.
  if (checked && !item->HasBitmap() && !listImage) {
    // The check looks hot on the selected item only, as its background does.
    const int checkState = enabled && selected ? 1 : 0;
    int mask = manager_->FindMaskIndex(L"GLOBALINFO", item->RadioItem() ? L"RADIOCHECKED" : L"CHECK");
    if (!manager_->IsValidImgIndex(mask)) mask = manager_->FindMaskIndex(L"GLOBALINFO", L"BOXCHECKED");
    if (const TsMaskData* m = Mask(*manager_, mask)) {
      const int fw = MaskFrameWidth(*m);
      const int fh = MaskFrameHeight(*m);
      const int x = rtl ? itemBmp->Width() - 2 - fw + Margin : Margin;
      GdiFlush();
      paint::PaintMaskGlyph(itemBmp, TPoint{x, (rect.Height() - fh) / 2}, checkState, 1, *m,
                            MakeCacheInfo(itemBmp, 0, 0));
    } else {
      // A skin without check glyphs: a tick (a dot for a radio item) in the
      // glyph column, in the text's colours; a checked item never looks
      // unchecked.
      itemFontKey_ = -1;  // the mark's font replaces the menu font
      ic->Font()->SetHeight(-std::min<int>(glyph.cy, rect.Height()));
      paint::TSkinTextParams p;
      p.R = rtl ? TRect{itemBmp->Width() - Margin - glyph.cx, 0, itemBmp->Width() - Margin, rect.Height()}
                : TRect{Margin, 0, Margin + glyph.cx, rect.Height()};
      p.Flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
      p.Enabled = enabled;
      p.State = checkState;
      p.SkinIndex = look.TextSection;
      p.SkinManager = manager_;
      paint::PaintSymbolGlyph(ic, item->RadioItem() ? paint::TSymbolGlyph::Radio : paint::TSymbolGlyph::Check, p);
    }
  } else if (item->HasBitmap()) {
    TBitmap* picture = item->Bitmap();
    // The picture is centred vertically, and its left gap equals its top gap.
    const int y = (itemBmp->Height() - glyph.cy) / 2;
    const int x = rtl ? rect.Right - y - glyph.cx - extra : y;
    checkedFrame(x, y, glyph.cx, glyph.cy);
    // A 32-bit glyph keeps the background under its key-colour pixels.
    if (picture->PixelFormat() == pf32bit) {
      GdiFlush();
      paint::CopyBmpWithKey(itemBmp, picture, x, kSkinKeyColor, y);
    } else {
      ic->Draw(x, y, picture);
    }
  } else if (listImage) {
    const int y = (itemBmp->Height() - images->Height()) / 2;
    const int x = rtl ? itemBmp->Width() - y - images->Width() : y;
    checkedFrame(x, y, images->Width(), images->Height());
    images->Draw(*ic, x, y, item->ImageIndex(), true);
  } else if (const TMenu* menu = item->GetParentMenu(); menu && menu->Name().rfind(L"acSysMenu", 0) == 0) {
    std::optional<paint::TSymbolGlyph> mark;
    switch (item->Tag()) {
      case SC_MINIMIZE: mark = paint::TSymbolGlyph::Minimize; break;
      case SC_MAXIMIZE: mark = paint::TSymbolGlyph::Maximize; break;
      case SC_RESTORE: mark = paint::TSymbolGlyph::Restore; break;
      case SC_CLOSE: mark = paint::TSymbolGlyph::Close; break;
      default: break;
    }
    if (mark) {
      itemFontKey_ = -1;  // the glyph font replaces the menu font
      paint::SelectSymbolFont(*ic->Font(), *mark);
      ic->Font()->SetSize(10);
      // Every character of a face is as high as its cell.
      const int h = ic->TextHeight(L"0");
      paint::TSkinTextParams p;
      p.R = rtl ? TRect{rect.Right - 4 - h, (rect.Height() - h) / 2, rect.Right - 4, (rect.Height() + h) / 2}
                : TRect{4, (rect.Height() - h) / 2, 14 + h, (rect.Height() + h) / 2};
      p.Flags = rtl ? DT_RIGHT : DT_LEFT;
      p.Enabled = enabled;
      p.State = hot ? 1 : 0;
      p.SkinIndex = look.TextSection;
      p.SkinManager = manager_;
      paint::PaintSymbolGlyph(ic, *mark, p);
    }
  }

  // Text: the menu font in the form's charset, bold for the default item.
  // Making a font is the dearest step of a repaint: the reused bitmap keeps
  // the menu font while bold and charset stay the same.
  // Never negative: -1 stands for "no menu font selected" (a glyph drew last).
  const int fontKey = ((FormCharset(*item) + 1) << 1) | (state.Contains(odDefault) ? 1 : 0);
  // A temporary bitmap always gets the menu font. Example: a form charset of 204 on a default item
  // gives the key (205 << 1) | 1 = 411, and an item without a form gives 0 or 1.
  if (own || fontKey != itemFontKey_) {
    SelectMenuFont(*ic, state.Contains(odDefault));
    TakeFormCharset(*item, *ic->Font());
    itemFontKey_ = own ? -1 : fontKey;
  }
  const TColor fontColor = ic->Font()->Color();
  bool ownColor = false;
  // If the handler changes the font colour, ownColor becomes true and textParams passes section -1
  // in place of the look's section.
  if (OnGetPopupItemData) {
    itemFontKey_ = -1;  // the handler may change the font
    TacMenuItemData data{ic->Font()};
    OnGetPopupItemData(item, state, data);
    ownColor = ic->Font()->Color() != fontColor;
  }
  // The caption starts after the glyph column: the glyph's width, a margin on each side and the
  // spacing.
  const int indent = glyph.cx + 2 * Margin + Spacing;
  TRect textRect{0, 0, itemBmp->Width(), itemBmp->Height()};
  if (rtl) textRect.Right -= indent;
  else textRect.Left += indent;
  std::wstring caption = item->Caption(), afterTab;
  UINT align = Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
  // A tab splits the caption: the part before it is left-aligned and the part after it is
  // right-aligned near the end. A leading backspace character instead right-aligns the rest,
  // padded with six spaces.
  if (const size_t tab = caption.find(L'\t'); tab != std::wstring::npos) {
    afterTab = caption.substr(tab + 1);
    caption.resize(tab);
    align = DT_LEFT;
  } else if (!caption.empty() && caption.front() == L'\b') {
    caption = caption.substr(1) + L"      ";
    align = DT_RIGHT;
  }
  UINT flags = align | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
  if (rtl) {
    flags |= DT_RIGHT | DT_RTLREADING;
    textRect.Right -= ExtraLineWidth(info);
  }
  if (state.Contains(odNoAccel)) flags |= DT_HIDEPREFIX;
  auto textParams = [&](const std::wstring& text, const TRect& r, UINT f) {
    paint::TSkinTextParams p;
    p.Text = text;
    p.R = r;
    p.Flags = f;
    p.Enabled = enabled;
    p.State = hot ? 1 : 0;
    p.SkinIndex = ownColor ? -1 : look.TextSection;
    p.SkinManager = manager_;
    return p;
  };
  auto paintText = [&](const std::wstring& text, const TRect& r, UINT f) {
    paint::PaintSkinText(ic, textParams(text, r, f));
  };
  paintText(caption, textRect, flags);
  TRect lastRect = textRect;
  // The shortcut sits 8 pixels from the right edge, or 6 from the left in right-to-left layout.
  // Text after a tab then ends 8 pixels before the shortcut's right edge, or before the text
  // rectangle's right edge when there is no shortcut.
  if (const std::wstring shortCut = ShortCutToText(item->ShortCut()); !shortCut.empty()) {
    const int w = ic->TextWidth(shortCut);
    lastRect = rtl ? TRect{6, 0, 6 + w, itemBmp->Height()}
                   : TRect{itemBmp->Width() - 8 - w, 0, itemBmp->Width() - 8, itemBmp->Height()};
    paintText(shortCut, lastRect, DT_SINGLELINE | DT_VCENTER);
  }
  if (!afterTab.empty()) {
    TRect r = lastRect;
    r.Right -= 8;
    paintText(afterTab, r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  }
  if (item->Count() > 0) {
    // The submenu arrow in the item's text colour, at the menu font's size.
    TRect arrow{4, 0, itemBmp->Width() - 4, itemBmp->Height()};
    paint::PaintSymbolGlyph(ic, paint::TSymbolGlyph::SubmenuArrow,
                            textParams(L"", arrow, (rtl ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER));
    itemFontKey_ = -1;  // the glyph font replaced the menu font
    MarkSubmenuArrowDrawn();
  }
  if (OnDrawItem) OnDrawItem(item, ic, TRect{0, 0, itemBmp->Width(), itemBmp->Height()}, state, smNormal);
  // A disabled item is blended with the background image at its own place in the pop-up.
  if (!enabled) {
    GdiFlush();
    const int x = rect.Left + offset + extra, y = rect.Top + offset;
    paint::BlendTransRect(paint::ViewOf(itemBmp), 0, 0, 0xFF00FF, 0.4,
                          TRect{x, y, x + itemBmp->Width() - 1, y + itemBmp->Height() - 1}, paint::ViewOf(bmp));
  }
  BitBlt(dst, rect.Left + extra, rect.Top, itemBmp->Width(), itemBmp->Height(), ic->Handle(), 0, 0, SRCCOPY);
  // The parent's first item also repaints the whole extra-line column from the background, at full
  // height.
  if (extra > 0 && item->Parent() && item->Parent()->Items(0) == item)
    BitBlt(dst, 0, 0, extra, bmp->Height(), src, offset, offset, SRCCOPY);
}

// Draws a separator. The line runs from past the extra line, margin and spacing (or from 2 pixels
// past the record's text indent, when that lies further right) to one margin before the right
// edge.
void TsSkinableMenus::DrawDivider(TMenuItem* item, TCanvas* canvas, const TRect& rect, TacMenuInfo* info,
                                  int offset) {
  (void)item;
  if (!info || !info->Bmp || info->Bmp->Empty()) return;
  const int extra = ExtraLineWidth(*info);
  const HDC src = info->Bmp->Canvas()->Handle();
  TRect line{extra + Margin + Spacing, 0, rect.Width() - Margin, rect.Height()};
  if (extra + info->TextIndent > line.Left) line.Left = extra + info->TextIndent + 2;
  const int section = manager_->GetSkinIndex(L"DIVIDERV");
  const TsMaskData* mask =
      manager_->IsValidSkinIndex(section) ? Mask(*manager_, manager_->GetMaskIndex(section, L"DIVIDERV", L"BORDERSMASK"))
                                          : nullptr;
  // A skin without a DIVIDERV border mask gets the background plus a 1-pixel pen line along the
  // item's top edge in the skin's border colour, with the system shadow colour used in place of
  // 0xFF00FF.
  if (!mask) {
    BitBlt(canvas->Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), src, rect.Left + offset,
           rect.Top + offset, SRCCOPY);
    TColor color = manager_->SkinData().BorderColor;
    if (color == 0xFF00FF) color = static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW));
    HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(color));
    const HGDIOBJ old = SelectObject(canvas->Handle(), pen);
    MoveToEx(canvas->Handle(), rect.Left + line.Left, rect.Top, nullptr);
    LineTo(canvas->Handle(), rect.Left + line.Right, rect.Top);
    SelectObject(canvas->Handle(), old);
    DeleteObject(pen);
    return;
  }
  // Otherwise the mask is painted over a copy of the background in a bitmap, which then goes to
  // the canvas in one blit.
  auto bmp = Bitmap32(rect.Width(), rect.Height());
  if (bmp->Empty()) return;
  BitBlt(bmp->Canvas()->Handle(), 0, 0, rect.Width(), rect.Height(), src, rect.Left + offset, rect.Top + offset,
         SRCCOPY);
  if (line.Right > line.Left)
    paint::PaintMaskRect(bmp.get(), line, false, MakeCacheInfo(bmp.get(), 0, 0), *mask, 1, false, manager_);
  BitBlt(canvas->Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Draws a caption item: the background first, then the MENUCAPTION section (TOOLBAR when the skin
// lacks it) inside a 1-pixel frame right of the extra line, then the CaptionItemText word centred
// in the caption font. The section is painted only when that inner area is at least 1 pixel each
// way.
void TsSkinableMenus::DrawCaption(TMenuItem* item, TCanvas* canvas, const TRect& rect, TacMenuInfo* info,
                                  int offset) {
  if (!info || !info->Bmp || info->Bmp->Empty()) return;
  auto bmp = Bitmap32(rect.Width(), rect.Height());
  if (bmp->Empty()) return;
  const int extra = ExtraLineWidth(*info);
  const HDC src = info->Bmp->Canvas()->Handle();
  const HDC dc = bmp->Canvas()->Handle();
  // The whole item from the background first: the extra line's columns and
  // the 1-pixel frame stay as the background shows them.
  BitBlt(dc, 0, 0, rect.Width(), rect.Height(), src, rect.Left + offset, rect.Top + offset, SRCCOPY);
  std::wstring name = L"MENUCAPTION";
  int section = manager_->GetSkinIndex(name);
  if (!manager_->IsValidSkinIndex(section)) section = manager_->GetSkinIndex(name = L"TOOLBAR");
  if (manager_->IsValidSkinIndex(section) && rect.Width() - 1 > extra + 1 && rect.Height() > 2)
    paint::PaintSectionItemByIndex(section, name, MakeCacheInfo(info->Bmp.get(), offset + 1, offset + 1), true, 0,
                                   TRect{extra + 1, 1, rect.Width() - 1, rect.Height() - 1},
                                   TPoint{extra + rect.Left, rect.Top}, bmp.get(), manager_, paint::TStateTextures{});
  TCanvas* c = bmp->Canvas();
  c->SetFont(CaptionFont());
  paint::TSkinTextParams p;
  p.Text = CaptionItemText(item->Caption());
  p.R = TRect{extra, 0, rect.Width(), rect.Height()};
  p.Flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_HIDEPREFIX;
  p.SkinIndex = section;
  p.SkinManager = manager_;
  paint::PaintSkinText(c, p);
  BitBlt(canvas->Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), dc, 0, 0, SRCCOPY);
}

}  // namespace skin
