/*
 * Paints a tool bar and a status bar entirely from the skin. The tool bar keeps a background cache
 * sized to its window. PaintClient copies that cache, draws every button over the copy through
 * PaintButton (separator, face, image, drop-down arrow, caption in one or two lines, disabled
 * fade) and blits the client part. PaintFrame draws the cache around the client area, but only for
 * bars with a client edge. The status bar rebuilds its cache on every paint from the parent's
 * background, panel masks or dividers, and the part texts. ToolButtonText and StatusBarTexts read
 * control texts after asking their length.
 */
#include "skin/adapters/ToolBarWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterPaint.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/HotWindow.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/BitmapGlyph.h"
#include "skin/paint/DisabledKind_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/SectionItem_Gdi.h"
#include "skin/paint/TextHelpers_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

TsSkinManager* Default() { return TsSkinManager::DefaultManager(); }

// Gives -1 when there is no default manager, so callers can treat any negative index as "no
// section".
int SectionIndex(const wchar_t* name) {
  TsSkinManager* m = Default();
  return m ? m->GetSkinIndex(name) : -1;
}

// A mask is usable only when its index is valid for the skin and its frame is non-empty in both
// directions. Otherwise this returns null, which callers take as nothing to draw.
const TsMaskData* MaskOf(TsSkinManager* manager, int index) {
  if (!manager || !manager->IsValidImgIndex(index)) return nullptr;
  const TsMaskData& mask = manager->Skin()->Masks[static_cast<std::size_t>(index)];
  return MaskFrameWidth(mask) > 0 && MaskFrameHeight(mask) > 0 ? &mask : nullptr;
}

// The caption split at the last word that fits the width: the first line
// and the rest (empty when everything fits or no word boundary fits).
std::pair<std::wstring, std::wstring> SplitCaption(HDC dc, const std::wstring& text, int width) {
  // Measures the first n characters in the DC's current font, so the font must be selected before
  // the split is asked.
  auto fits = [&](std::size_t n) {
    SIZE s{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(n), &s);
    return s.cx <= width;
  };
  if (fits(text.size())) return {text, L""};
  std::size_t cut = std::wstring::npos;
  // Walks the spaces left to right, keeps the last one whose prefix still fits, and stops at the
  // first that does not. Example: "Save all files" where "Save all" fits but the whole does not
  // gives cut 8, so the lines are "Save all" and "files".
  for (std::size_t i = text.find(L' '); i != std::wstring::npos; i = text.find(L' ', i + 1)) {
    if (!fits(i)) break;
    cut = i;
  }
  // With no space, or with even the first word too wide, the whole caption comes back as one line.
  if (cut == std::wstring::npos) return {text, L""};
  return {text.substr(0, cut), text.substr(cut + 1)};
}

// Draws the skin's DIVIDER section into the rectangle. It does nothing when the skin has no
// DIVIDER section, the rectangle is empty, or its BORDERSMASK has no usable frame.
void DividerInto(TBitmap* target, const TRect& r) {
  TsSkinManager* manager = Default();
  const int divider = SectionIndex(L"DIVIDER");
  if (divider < 0 || r.IsEmpty()) return;
  if (!MaskOf(manager, manager->GetMaskIndex(divider, L"DIVIDER", L"BORDERSMASK"))) return;
  paint::PaintSectionItemByIndex(divider, L"DIVIDER", MakeCacheInfo(target, 0, 0), true, 0, r, TPoint{r.Left, r.Top},
                                 target, manager, paint::TStateTextures{});
}

}  // namespace

std::wstring ToolButtonText(HWND toolBar, int commandId) {
  // The first send asks for the length. The buffer gets one extra slot for the terminator. The
  // second answer is clamped to 0..length before trimming, so a failed or short read never leaves
  // trailing zeros or grows the string past the asked length.
  const LRESULT length = SendMessageW(toolBar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(commandId), 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT read = SendMessageW(toolBar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(commandId),
                                    reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(read, 0, length)));
  return text;
}

std::vector<std::wstring> StatusBarTexts(HWND statusBar) {
  auto read = [&](WPARAM part) {
    const LRESULT info = SendMessageW(statusBar, SB_GETTEXTLENGTHW, part, 0);
    // LOWORD keeps only the length, because the high word of the SB_GETTEXTLENGTH answer carries
    // drawing flags.
    const std::size_t length = LOWORD(info);
    std::wstring text(length + 1, L'\0');
    // SB_GETTEXT has no capacity: the buffer holds the length just asked.
    SendMessageW(statusBar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    // Trimming to wcslen drops the terminator and anything after an early zero.
    text.resize(std::min(length, std::wcslen(text.c_str())));
    return text;
  };
  if (SendMessageW(statusBar, SB_ISSIMPLE, 0, 0)) {
    // Some systems answer the simple text only for a part that exists.
    std::wstring text = read(SB_SIMPLEID);
    // An empty simple text falls back to part 0, and simple mode always yields exactly one string.
    return {text.empty() ? read(0) : text};
  }
  const int count = static_cast<int>(SendMessageW(statusBar, SB_GETPARTS, 0, 0));
  std::vector<std::wstring> texts;
  // The part count is clamped to 0..256, so a failing or odd answer gives at most 256 reads.
  for (int i = 0; i < std::clamp(count, 0, 256); ++i) texts.push_back(read(static_cast<WPARAM>(i)));
  return texts;
}

// --- TacToolBarWnd

bool TacToolBarWnd::UpdatingNow() {
  // Painting is held off while the parent answers 1 to scIsLocked or the skin data is in an
  // update.
  HWND parent = GetParent(CtrlHandle);
  return (parent && SendSkinCommandToWnd(parent, scIsLocked, 0) == 1) || SkinData->Updating();
}

// The window position is refreshed on every call. The cache is rebuilt only when BGChanged is set,
// the cache is missing, or its width no longer matches the window, so a height change alone keeps
// the old cache.
void TacToolBarWnd::PrepareCache() {
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  if (!SkinData->BGChanged && SkinData->CacheBmp() && SkinData->CacheBmp()->Width() == WndSize.x) return;
  SkinData->BGChanged = true;
  GetClientRect(CtrlHandle, &ClientRect);
  PrepareAdapterCache(SkinData, CtrlHandle, false);
  // Border is half the height difference between window and client; for example, a 30-pixel window
  // over a 26-pixel client gives 2.
  Border = (WndSize.y - ClientRect.bottom) / 2;
  SkinData->BGChanged = false;
}

void TacToolBarWnd::PaintFrame() {
  // Only bars with a client edge have a frame to draw; all others return here.
  if (!(GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) || UpdatingNow()) return;
  PrepareCache();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || cache->Width() <= 0) return;
  HDC dc = GetWindowDC(CtrlHandle);
  const RECT inner = GetClientRectInWindow(CtrlHandle);
  const int saved = SaveDC(dc);
  // Clipping out the client rectangle lets the full cache be blitted while only the frame ring
  // changes. SaveDC and RestoreDC drop the clip before the DC is released.
  ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  BitBlt(dc, 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
  ReleaseDC(CtrlHandle, dc);
}

// Draws one button into target at its item rectangle shifted by Border. A hidden button, a failed
// query or an empty rectangle draws nothing.
void TacToolBarWnd::PaintButton(int index, TBitmap* target) {
  TBBUTTON button{};
  if (!SendMessageW(CtrlHandle, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return;
  if (button.fsState & TBSTATE_HIDDEN) return;
  RECT ir{};
  if (!SendMessageW(CtrlHandle, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ir))) return;
  const TRect r{ir.left + Border, ir.top + Border, ir.right + Border, ir.bottom + Border};
  if (r.IsEmpty()) return;
  TsSkinManager* manager = Default();
  if (button.fsStyle & BTNS_SEP) {
    // A separator becomes a 4-pixel divider centred on its slot, inset 2 pixels top and bottom.
    // For example, a slot from 100 to 108 gives a divider from 103 to 107.
    const int left = r.Left + r.Width() / 2 - 1;
    DividerInto(target, TRect{left, r.Top + 2, left + 4, r.Bottom - 2});
    return;
  }
  const int section = SectionIndex(L"TOOLBUTTON");
  if (section < 0) return;
  const bool enabled = (button.fsState & TBSTATE_ENABLED) != 0;
  const bool pressed = (button.fsState & TBSTATE_PRESSED) != 0;
  int state = 0;
  if (enabled) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(CtrlHandle, &cursor);
    // State is 2 when pressed, 1 when the cursor is over the button, else 0. The hit test uses ir,
    // the unshifted item rectangle, which is in client coordinates like the cursor. Disabled
    // buttons stay at 0.
    state = pressed ? 2 : PtInRect(&ir, cursor) ? 1 : 0;
  }
  const int w = r.Width(), h = r.Height();
  // The button is composed in its own bitmap, so the glyph, image and text use local coordinates
  // and reach the target in one blit.
  std::unique_ptr<TBitmap> bmp(paint::NewBitmap32(w, h));
  const TacCacheInfo under = MakeCacheInfo(target, 0, 0);
  // The face is painted with the target as the background source, offset to the button's position.
  paint::PaintSectionItemByIndex(section, L"TOOLBUTTON", under, true, state, TRect{0, 0, w, h}, TPoint{r.Left, r.Top},
                                 bmp.get(), manager, paint::TStateTextures{});

  // The image, and the arrow of a whole drop-down button beside it.
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(CtrlHandle, TB_GETIMAGELIST, 0, 0));
  int iw = 0, ih = 0;
  if (images) ImageList_GetIconSize(images, &iw, &ih);
  // A pressed button moves its image and text one pixel right and down.
  const int shift = state == 2 ? 1 : 0;
  int imageRoom = w;
  // A whole drop-down button draws the skin's second scroll-button glyph 2 pixels from the right
  // edge, and the image is then centred in the narrower room left of it. With no usable glyph, the
  // image keeps the full width.
  if (button.fsStyle & BTNS_WHOLEDROPDOWN) {
    const TsMaskData* arrow = MaskOf(manager, manager->Skin()->ConstData.ScrollButtons[1].Glyph);
    if (arrow) {
      const int aw = MaskFrameWidth(*arrow), ah = MaskFrameHeight(*arrow);
      paint::PaintMaskGlyph(bmp.get(), TPoint{w - 2 - aw, (h - ah) / 2}, state, 1, *arrow,
                            MakeCacheInfo(bmp.get(), 0, 0));
      imageRoom = w - 2 - aw;
    }
  }
  // An image is drawn only for an index inside the list. For example, 16-pixel icons on a 40-pixel
  // button are placed at x 12, y 4, plus the pressed shift.
  const bool hasImage = images && button.iBitmap >= 0 && button.iBitmap < ImageList_GetImageCount(images);
  if (hasImage)
    ImageList_DrawEx(images, button.iBitmap, bmp->Canvas()->Handle(), (imageRoom - iw) / 2 + shift, 4 + shift, iw, ih,
                     CLR_NONE, CLR_NONE, ILD_TRANSPARENT);

  const std::wstring caption = ToolButtonText(CtrlHandle, button.idCommand);
  if (!caption.empty()) {
    TCanvas* canvas = bmp->Canvas();
    const auto font = reinterpret_cast<HFONT>(SendMessageW(CtrlHandle, WM_GETFONT, 0, 0));
    // The control's font, or the default GUI font when it has none, must be on the canvas before
    // SplitCaption measures with it.
    canvas->Font()->SetHandle(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    canvas->Brush()->SetStyle(bsClear);
    // The text starts 1 pixel under the image when there is one, otherwise 2 pixels from the top.
    TRect tr{2 + shift, (hasImage ? 4 + ih + 1 : 2) + shift, w - 2, h - 2};
    const TsGeneralData* own = SkinData->Section();
    paint::TSkinTextParams text;
    // A normal button uses the bar's own section when that section gives its own font; hot and
    // pressed buttons always use TOOLBUTTON.
    text.SkinIndex = state == 0 && own && own->GiveOwnFont ? SkinData->SkinIndex : section;
    text.SkinManager = manager;
    // The text state only tells normal apart from hot or pressed.
    text.State = state > 0 ? 1 : 0;
    const auto [first, second] = SplitCaption(canvas->Handle(), caption, tr.Width());
    // A caption that fits, or cannot be split, is drawn as one word-wrapped block. Otherwise it
    // becomes two single-line strips, the first one text line high.
    if (second.empty()) {
      text.Text = first;
      text.R = tr;
      text.Flags = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_END_ELLIPSIS;
      paint::PaintSkinText(canvas, text);
    } else {
      TEXTMETRICW tm{};
      GetTextMetricsW(canvas->Handle(), &tm);
      text.Text = first;
      text.R = TRect{tr.Left, tr.Top, tr.Right, tr.Top + tm.tmHeight};
      text.Flags = DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
      paint::PaintSkinText(canvas, text);
      text.Text = second;
      text.R = TRect{tr.Left, tr.Top + tm.tmHeight, tr.Right, tr.Bottom};
      text.Flags = DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
      paint::PaintSkinText(canvas, text);
    }
  }
  // A disabled button is blended toward the background under it before the copy into the target.
  if (!enabled) paint::ApplyDisabledKind(bmp.get(), paint::dgBlended, kSkinKeyColor, under, TPoint{r.Left, r.Top});
  BitBlt(target->Canvas()->Handle(), r.Left, r.Top, w, h, bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Buttons are drawn onto a copy, so the cache stays a plain background for the next paint and a
// hover change needs no cache rebuild.
void TacToolBarWnd::PaintClient(HDC dc) {
  if (!dc || UpdatingNow()) return;
  PrepareCache();
  TBitmap* cache = SkinData->CacheBmp();
  if (!cache || cache->Width() <= 0) return;
  std::unique_ptr<TBitmap> copy(paint::NewBitmap32(cache->Width(), cache->Height()));
  BitBlt(copy->Canvas()->Handle(), 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  const int count = static_cast<int>(SendMessageW(CtrlHandle, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) PaintButton(i, copy.get());
  // The blit starts at (Border, Border) in the copy and is narrowed by twice the border, so only
  // the client part reaches the DC at (0, 0).
  BitBlt(dc, 0, 0, WndSize.x - 2 * Border, WndSize.y - 2 * Border, copy->Canvas()->Handle(), Border, Border, SRCCOPY);
}

void TacToolBarWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  // Only an update that this adapter began itself is ended here, with a full redraw of frame,
  // client and children; every other command goes to the base.
  if (code == scEndUpdate && SkinData->OwnUpdating()) {
    SkinData->SetUpdating(false);
    RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return;
  }
  TacMainWnd::SkinnedCommand(message, code);
}

void TacToolBarWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_NCPAINT:
      PaintFrame();
      // The frame is drawn here and the message is not passed on.
      return Answer(message, 0);
    case WM_PRINT:
      PaintClient(reinterpret_cast<HDC>(message.WParam));
      return Answer(message, 0);
    case WM_PAINT:
      // An invisible bar leaves WM_PAINT to the base.
      if (!IsWindowVisible(CtrlHandle)) break;
      PaintMessageDC(CtrlHandle, message.WParam, [this](HDC dc) { PaintClient(dc); });
      return Answer(message, 0);
    case WM_ERASEBKGND:
      // Erase is answered as done, because PaintClient covers the whole client area.
      return Answer(message, 1);
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      // A resize marks the cache stale, lets the base handle the message, and then repaints the
      // frame at once.
      SkinData->BGChanged = true;
      TacMainWnd::SkinnedMessage(message);
      SendMessageW(CtrlHandle, WM_NCPAINT, 0, 0);
      return;
    case WM_MOUSEMOVE:
      return MouseMove(message);
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacToolBarWnd::MouseMove(TMessage& message) {
  TacMainWnd::SkinnedMessage(message);
  // The window and its hot button follow the mouse unless the manager
  // turns hot tracking off.
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  if (Destroyed || !manager || manager->HotTrackingOff() || !IsWindowEnabled(CtrlHandle)) return;
  // Makes the bar the hot window if it is not already, then invalidates without erasing on each
  // move. The hovered state is read from the cursor at paint time, so it follows the mouse.
  if (!IsHotWindow(CtrlHandle)) SetHotWindow(*manager, CtrlHandle);
  InvalidateRect(CtrlHandle, nullptr, FALSE);
}

// --- TacStatusBarWnd

void TacStatusBarWnd::PrepareCache() {
  // The status bar cache is rebuilt in full on each call: the background from the parent's cache
  // first, then panel masks or dividers, then texts.
  TBitmap* cache = WindowSizedCache(*this);
  TacCacheInfo ci;
  GetParentCacheHwnd(CtrlHandle, ci);
  PaintSectionItem(*SkinData, ci, true, 0, TRect{0, 0, WndSize.x, WndSize.y}, TPoint{WndPos.x, WndPos.y}, cache,
                   false);

  const bool simple = SendMessageW(CtrlHandle, SB_ISSIMPLE, 0, 0) != 0;
  std::vector<TRect> panels;
  if (simple) {
    // Simple mode is one panel across the whole width, 1 pixel in from the top, right and bottom.
    panels.push_back(TRect{0, 1, WndSize.x - 1, WndSize.y - 1});
  } else {
    const int count = std::clamp(static_cast<int>(SendMessageW(CtrlHandle, SB_GETPARTS, 0, 0)), 0, 256);
    for (int i = 0; i < count; ++i) {
      RECT r{};
      SendMessageW(CtrlHandle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      // Each part's rectangle is shrunk by 1 pixel on every side.
      panels.push_back(TRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    }
  }
  const std::vector<std::wstring> texts = StatusBarTexts(CtrlHandle);
  const TsMaskData* panelMask =
      SkinManager ? MaskOf(SkinManager, SkinManager->GetMaskIndex(SkinData->SkinIndex, SkinData->SkinSection(),
                                                                  L"STATUSPANELMASK"))
                  : nullptr;
  TCanvas* canvas = cache->Canvas();
  const auto font = reinterpret_cast<HFONT>(SendMessageW(CtrlHandle, WM_GETFONT, 0, 0));
  canvas->Font()->SetHandle(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  canvas->Brush()->SetStyle(bsClear);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const TRect& p = panels[i];
    if (p.IsEmpty()) continue;
    if (panelMask) {
      paint::PaintMaskRect(cache, p, true, MakeCacheInfo(cache, 0, 0), *panelMask, 0, false, SkinManager);
    } else if (!simple && i + 1 < panels.size()) {
      DividerInto(cache, TRect{p.Right - 1, 1, p.Right + 1, WndSize.y - 1});
    }
    // Texts are matched to panels by index, and a panel with no text or an empty text gets none
    // drawn.
    if (i < texts.size() && !texts[i].empty()) {
      paint::TSkinTextParams text;
      text.Text = texts[i];
      text.R = TRect{p.Left + 2, p.Top, p.Right - 2, p.Bottom};
      text.Flags = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
      text.SkinIndex = SkinData->SkinIndex;
      text.SkinManager = SkinManager;
      paint::PaintSkinText(canvas, text);
    }
  }
  SkinData->BGChanged = false;
}

void TacStatusBarWnd::Paint(HDC dc) {
  // A null DC means the window DC, which is taken and released here. WM_PAINT with no DC goes
  // through PaintThroughErase instead.
  const bool own = !dc;
  if (own) dc = GetWindowDC(CtrlHandle);
  PrepareCache();
  TBitmap* cache = SkinData->CacheBmp();
  BitBlt(dc, 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  if (own) ReleaseDC(CtrlHandle, dc);
}

void TacStatusBarWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      if (message.WParam) Paint(reinterpret_cast<HDC>(message.WParam));
      else PaintThroughErase(CtrlHandle);
      return Answer(message, 0);
    case WM_ERASEBKGND:
    case WM_PRINT:
      Paint(reinterpret_cast<HDC>(message.WParam));
      // Erase and print both paint the whole bar and answer 1.
      return Answer(message, 1);
    case WM_NCPAINT:
      // The frame gets no drawing of its own.
      return Answer(message, 0);
    case WM_SIZE:
      TacMainWnd::SkinnedMessage(message);
      // After the base handles the resize, the bar is invalidated with erase so the rebuilt cache
      // covers it, unless the adapter was destroyed meanwhile.
      if (!Destroyed) RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
      return;
    default:
      return TacMainWnd::SkinnedMessage(message);
  }
}

// --- TacToolBarVCLWnd

void TacToolBarVCLWnd::SharedMessage(TMessage& message) {
  // Only common skin commands from this adapter's own manager are looked at, and every message
  // still reaches the base afterwards.
  if (message.Msg == SkinCommandMessage && !Destroyed && SkinData && SkinCommandCode(message.WParam) <= MaxCommonCode) {
    const std::uint16_t code = SkinCommandCode(message.WParam);
    if ((code == scRemoveSkin || code == scRefresh) && message.LParam == reinterpret_cast<LPARAM>(SkinManager))
      DropDownButton = nullptr;
  }
  TacMainWnd::SharedMessage(message);
}

}  // namespace skin::adapters
