/*
 * Paints static windows from a cache. The parent's skinned background is drawn into the
 * window-sized cache, the subclass's PaintText adds the caption, link text, icon or bitmap, and
 * PaintInto copies the result into the target DC; edged statics get only a 2-pixel frame.
 * SkinnedMessage sends paint, print, erase and change messages down that path, while statics with
 * a tab stop or a static edge go to the base adapter through StaticMessage. Changes of text,
 * position or enabling set BGChanged before a full redraw, so the cache is rebuilt against the
 * current background.
 */
#include "skin/adapters/StaticWnd.h"

#include "classlib/controls/Application.h"
#include "skin/adapters/AdapterKinds.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/common/SkinDataText.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"

namespace skin::adapters {

using namespace classlib;

namespace {

constexpr UINT kRedrawErase = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// The text flags of a static: its own alignment type, the right-aligned
// extended style, no prefix when asked and right-to-left reading.
UINT StaticTextFlags(HWND wnd) {
  // Word breaks, tab expansion and no clipping form the base; alignment is added below, so a
  // left-aligned static gets neither DT_CENTER nor DT_RIGHT.
  UINT flags = DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP;
  const LONG_PTR style = StyleOf(wnd);
  if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
  if (StaticType(static_cast<std::uint32_t>(style)) == SS_CENTER) flags |= DT_CENTER;
  if (StaticType(static_cast<std::uint32_t>(style)) == SS_RIGHT || (ExStyleOf(wnd) & WS_EX_RIGHT)) flags |= DT_RIGHT;
  // Right-to-left reading comes from the window's extended style or from the application-wide
  // setting, whichever is on.
  if ((ExStyleOf(wnd) & WS_EX_RTLREADING) || (Application && Application->UseRightToLeftReading()))
    flags |= DT_RTLREADING;
  return flags;
}

}  // namespace

// --- TacStaticWnd

TacStaticWnd::~TacStaticWnd() { UndoBinding(); }

bool TacStaticWnd::KeepsOwnLook() const {
  // Either style alone is enough; Painting is false for such statics.
  return (StyleOf(CtrlHandle) & WS_TABSTOP) || (ExStyleOf(CtrlHandle) & WS_EX_STATICEDGE);
}

void TacStaticWnd::ChangedAndRedraw(TMessage& message, bool redrawOff) {
  // With redrawOff, the previous procedure's own drawing of the change stays off the screen;
  // redrawing is turned back on before the single skinned redraw.
  if (redrawOff) SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
  CallPrev(message);
  if (message.Msg == WM_SETTEXT) ReadCaption();
  SkinData->BGChanged = true;
  if (redrawOff) SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(CtrlHandle, nullptr, nullptr, kRedrawErase);
}

bool TacStaticWnd::Painting() const { return TacMainWnd::Painting() && !KeepsOwnLook(); }

void TacStaticWnd::StaticMessage(TMessage& message) {
  // The qualified TacStaticWnd call is not virtual, so subclasses that end in StaticMessage get
  // the plain static handling rather than their own again.
  if (KeepsOwnLook()) TacMainWnd::SkinnedMessage(message);
  else TacStaticWnd::SkinnedMessage(message);
}

void TacStaticWnd::SkinnedMessage(TMessage& message) {
  // Read once. A hidden static still has its paint validated and its non-client paint suppressed,
  // but its erase and change messages go to the base handling.
  const bool visible = Visible(CtrlHandle);
  switch (message.Msg) {
    case WM_PAINT:
      return PaintVisible(message, visible);
    case WM_PRINT:
      return PaintStatic(message);
    case WM_NCPAINT:
      return Answer(message, 0);
    case WM_ERASEBKGND:
      if (!visible) break;
      return Answer(message, 1);
    case WM_MOVE:
    case WM_ENABLE:
    case WM_SETTEXT:
      if (!visible) break;
      return ChangedAndRedraw(message, message.Msg == WM_SETTEXT);
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacStaticWnd::PaintVisible(TMessage& message, bool visible) {
  PAINTSTRUCT ps{};
  // BeginPaint and EndPaint run even when nothing is drawn, so the update region is validated and
  // WM_PAINT is not sent again.
  BeginPaint(CtrlHandle, &ps);
  if (visible) PaintStatic(message);
  EndPaint(CtrlHandle, &ps);
  message.Result = 0;
}

void TacStaticWnd::PaintStatic(TMessage& message) { PaintInto(message, false); }

void TacStaticWnd::PaintInto(TMessage& message, bool frameOnly) {
  GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
  // A WParam of zero means no DC came with the message, so the window DC is taken here and
  // released at the end.
  const bool own = message.WParam == 0;
  HDC dc = own ? GetWindowDC(CtrlHandle) : reinterpret_cast<HDC>(message.WParam);
  const int saved = SaveDC(dc);
  SkinData->BGChanged = true;
  PrepareAdapterCache(SkinData, CtrlHandle, false);
  TBitmap* cache = SkinData->CacheBmp();
  // Nothing is drawn without a cache or during an update; with frameOnly, PaintText's result is
  // ignored and only the frame is copied.
  if (cache && !SkinData->Updating()) {
    const bool copy = PaintText();
    if (frameOnly) paint::CopyFrameBits(dc, 0, 0, WndSize.x, WndSize.y, cache->Canvas()->Handle(), 0, 0, 2);
    else if (copy) BitBlt(dc, 0, 0, WndSize.x, WndSize.y, cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  RestoreDC(dc, saved);
  if (own) ReleaseDC(CtrlHandle, dc);
}

bool TacStaticWnd::PaintText() {
  if (Caption.empty()) return true;
  TBitmap* cache = SkinData->CacheBmp();
  TCanvas* canvas = cache->Canvas();
  canvas->Brush()->SetStyle(bsClear);
  SetSystemFont(canvas, 5);
  PaintSkinDataText(canvas, Caption, true, false, *SkinData, StaticTextFlags(CtrlHandle),
                    TRect{0, 0, cache->Width(), cache->Height()});
  return true;
}

// --- TacLinkWnd

bool TacLinkWnd::PaintText() {
  // The link is drawn without its anchor tags, and its rectangle reaches 4 pixels past the cache's
  // right edge.
  const std::wstring text = StripLinkTags(Caption);
  if (text.empty()) return true;
  TBitmap* cache = SkinData->CacheBmp();
  TCanvas* canvas = cache->Canvas();
  SetSystemFont(canvas, 5);
  TFontStyles style = canvas->Font()->Style();
  style.Include(fsUnderline);
  canvas->Font()->SetStyle(style);
  canvas->Brush()->SetStyle(bsClear);
  PaintSkinDataText(canvas, text, true, false, *SkinData, DT_NOCLIP | DT_EXPANDTABS | DT_WORDBREAK,
                    TRect{0, 0, cache->Width() + 4, cache->Height()});
  return true;
}

bool TacLinkWnd::Painting() const {
  return TacMainWnd::Painting() && !(ExStyleOf(CtrlHandle) & WS_EX_STATICEDGE);
}

void TacLinkWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      if (!Visible(CtrlHandle)) break;
      // The link is painted while erasing; its WM_PAINT below only validates, because visible is
      // passed as false.
      PaintStatic(message);
      return Answer(message, 1);
    case WM_MOVE:
      SkinData->BGChanged = true;
      CallPrev(message);
      RedrawWindow(CtrlHandle, nullptr, nullptr, kRedrawErase);
      return;
    case WM_SETTEXT:
      CallPrev(message);
      ReadCaption();
      SkinData->BGChanged = true;
      RedrawWindow(CtrlHandle, nullptr, nullptr, kRedrawErase);
      return;
    case WM_PAINT:
      return PaintVisible(message, false);
    case WM_NCPAINT:
      return Answer(message, 0);
    default:
      break;
  }
  // Other messages take the static path, which itself falls back to the base adapter for tab stops
  // and static edges.
  StaticMessage(message);
}

// --- TacIconWnd

void TacIconWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                        TsCommonData* skinData) {
  TacStaticWnd::Create(handle, repaint, skinSection, skinManager, skinData);
  IsBitmap = IsBitmapStatic(static_cast<std::uint32_t>(StyleOf(handle)));
}

bool TacIconWnd::PaintText() {
  TBitmap* cache = SkinData->CacheBmp();
  if (IsBitmap) {
    // Image is made on the first paint only. If the static has no bitmap then, Image stays empty
    // and later paints return false without asking again.
    if (!Image) {
      Image = std::make_unique<TBitmap>();
      auto shown = reinterpret_cast<HBITMAP>(SendMessageW(CtrlHandle, STM_GETIMAGE, IMAGE_BITMAP, 0));
      // A copy: the bitmap stays the static's, which still shows and frees it.
      if (shown) {
        if (HBITMAP copy = static_cast<HBITMAP>(CopyImage(shown, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)))
          Image->SetHandle(copy);
      }
    }
    // False means the cache is not copied, so PaintInto leaves the window as it is.
    if (Image->Empty()) return false;
    const int w = std::min(cache->Width(), Image->Width()), h = std::min(cache->Height(), Image->Height());
    // 32-bit images are blended over the background with their alpha; others are copied opaque,
    // clipped to the smaller of cache and image.
    if (Image->PixelFormat() == pf32bit)
      paint::CopyAlphaBitmap(TRect{0, 0, w, h}, TRect{0, 0, w, h}, cache, Image.get(), EmptyCacheInfo, false, clNone,
                             0, false);
    else
      BitBlt(cache->Canvas()->Handle(), 0, 0, w, h, Image->Canvas()->Handle(), 0, 0, SRCCOPY);
    return true;
  }
  auto icon = reinterpret_cast<HICON>(SendMessageW(CtrlHandle, STM_GETICON, 0, 0));
  if (!icon) return false;
  DrawIconEx(cache->Canvas()->Handle(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  return true;
}

// --- TacEdgeWnd

bool TacEdgeWnd::Painting() const { return TacMainWnd::Painting(); }

void TacEdgeWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      // The window paints itself first, and the frame is then drawn over its edge.
      CallPrev(message);
      return PaintStatic(message);
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      return Answer(message, 0);
    default:
      return StaticMessage(message);
  }
}

void TacEdgeWnd::PaintStatic(TMessage& message) { PaintInto(message, true); }

}  // namespace skin::adapters
