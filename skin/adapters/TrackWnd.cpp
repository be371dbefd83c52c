/*
 * Paints track bars and scroll-bar controls from the skin. The track adapter rebuilds its cache on
 * each paint: the parent's background under its own section, then the channel, tick rows and thumb
 * from the TRACKBAR section, and a fade when disabled. The thumb is resampled and mirrored as
 * needed. The scroll-bar adapter measures its buttons, track halves and thumb through
 * SmallBarParts and paints them from the scroll sections into a fresh bitmap. It also counts the
 * WM_SETREDRAW locks that pass through it, so clicks and recreation can hide intermediate drawing
 * and then release every lock it saw.
 */
#include "skin/adapters/TrackWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "skin/adapters/AdapterPaint.h"
#include "skin/adapters/AdapterSupport.h"
#include "skin/adapters/BarGeometry.h"
#include "skin/adapters/ScrollWnd.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/BitmapGlyph.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/DisabledKind_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/Resample_Gdi.h"
#include "skin/paint/ResampleFilters.h"

namespace skin::adapters {

using namespace classlib;

namespace {

constexpr UINT kCmRecreateNotice = 0xB037;
constexpr std::uint8_t kThumbResampleFilter = 6;

TBarRect ToBar(const RECT& r) { return TBarRect{r.left, r.top, r.right, r.bottom}; }
TRect ToRect(const TBarRect& r) { return TRect{r.Left, r.Top, r.Right, r.Bottom}; }

// Turns the bitmap over: top to bottom, or left to right.
void Mirror(TBitmap* bmp, bool leftToRight) {
  // Works only on 32-bit views; bitmaps in any other format are left as they are.
  const paint::TPixelView v = paint::ViewOf(bmp);
  if (!v.Is32()) return;
  if (leftToRight) {
    for (int y = 0; y < v.Height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(v.Row(y));
      // Left to right reverses each row's pixels in place.
      std::reverse(row, row + v.Width);
    }
  } else {
    // Top to bottom swaps whole rows pairwise from the outside in, leaving the middle row of an
    // odd height where it is.
    for (int y = 0; y < v.Height / 2; ++y)
      std::swap_ranges(v.Row(y), v.Row(y) + 4 * static_cast<std::ptrdiff_t>(v.Width), v.Row(v.Height - 1 - y));
  }
}

// The tick side of a track bar's style: 0 bottom or right, 1 top or left,
// 2 both.
int TickSide(LONG_PTR style) {
  // TBS_BOTH wins over TBS_TOP. TBS_TOP and TBS_LEFT share one bit, so this test serves both
  // orientations.
  if (style & TBS_BOTH) return 2;
  return (style & TBS_TOP) ? 1 : 0;
}

// A mask counts only with a valid index and a non-empty frame in both directions; otherwise this
// returns null.
const TsMaskData* ValidMask(TsSkinManager* manager, int index) {
  if (!manager || !manager->IsValidImgIndex(index)) return nullptr;
  const TsMaskData& mask = manager->Skin()->Masks[static_cast<std::size_t>(index)];
  return MaskFrameWidth(mask) > 0 && MaskFrameHeight(mask) > 0 ? &mask : nullptr;
}

}  // namespace

// --- TacTrackWnd

bool TacTrackWnd::IsVertical() const { return (GetWindowLongPtrW(CtrlHandle, GWL_STYLE) & TBS_VERT) != 0; }

// Refreshes the whole cache on every call. TrackIndex is looked up afresh, and without a TRACKBAR
// section only the background and the disabled fade are drawn.
void TacTrackWnd::PrepareCache() {
  TBitmap* cache = WindowSizedCache(*this);
  TacCacheInfo ci;
  GetParentCacheHwnd(CtrlHandle, ci);
  const TPoint offset{WndPos.x, WndPos.y};
  PaintSectionItem(*SkinData, ci, true, Pressed, TRect{0, 0, WndSize.x, WndSize.y}, offset, cache, false);
  TrackIndex = SkinManager ? SkinManager->GetSkinIndex(L"TRACKBAR") : -1;
  if (TrackIndex >= 0) {
    RECT reported{}, thumbRect{};
    SendMessageW(CtrlHandle, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&reported));
    SendMessageW(CtrlHandle, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumbRect));
    // The reported channel is reshaped by TrackChannel for the orientation. PaintChannel then
    // narrows it in place, and the ticks are placed against that narrowed rectangle.
    TRect channel = ToRect(TrackChannel(ToBar(reported), IsVertical()));
    PaintChannel(channel);
    const TRect thumb = ToRect(NormalisedRect(ToBar(thumbRect)));
    if (!(GetWindowLongPtrW(CtrlHandle, GWL_STYLE) & TBS_NOTICKS)) PaintTicks(channel, thumb);
    PaintThumb(thumb);
  }
  // A disabled bar is faded toward the parent's colour last, over the channel, ticks and thumb
  // alike.
  if (!IsWindowEnabled(CtrlHandle)) paint::FadeToBackground(cache, GetWndColor(ParentWnd), ci, offset);
  SkinData->BGChanged = false;
}

// Narrows the channel across the bar to one pixel less than the mask frame, centres it in the
// reported rectangle, and writes it back to the caller. Example: a horizontal channel 10 high with
// an 8-pixel frame becomes 7 high, starting 1 pixel lower.
void TacTrackWnd::PaintChannel(TRect& channel) {
  const TsMaskData* mask =
      ValidMask(SkinManager, SkinManager->GetMaskIndex(TrackIndex, L"TRACKBAR", L"SLIDERCHANNEL"));
  if (!mask || channel.IsEmpty()) return;
  TBitmap* cache = SkinData->CacheBmp();
  if (IsVertical()) {
    const int w = std::min(MaskFrameWidth(*mask) - 1, channel.Width());
    channel.Left += (channel.Width() - w) / 2;
    channel.Right = channel.Left + w;
  } else {
    const int h = std::min(MaskFrameHeight(*mask) - 1, channel.Height());
    channel.Top += (channel.Height() - h) / 2;
    channel.Bottom = channel.Top + h;
  }
  // A hot bar draws the mask in state 1.
  paint::PaintMaskRect(cache, channel, true, MakeCacheInfo(cache, 0, 0), *mask, SkinData->IsHot() ? 1 : 0, false,
                       SkinManager);
}

void TacTrackWnd::PaintTicks(const TRect& channel, const TRect& thumb) {
  const bool vertical = IsVertical();
  const int count = static_cast<int>(SendMessageW(CtrlHandle, TBM_GETNUMTICS, 0, 0));
  // Tick positions come from TrackTicks, given the channel's start and length along the bar, the
  // thumb's size along it, and the control's tick count. TickStep keeps the step.
  const TTicks ticks = vertical ? TrackTicks(channel.Top, channel.Height(), thumb.Height(), count)
                                : TrackTicks(channel.Left, channel.Width(), thumb.Width(), count);
  TickStep = ticks.Step;
  const int side = TickSide(GetWindowLongPtrW(CtrlHandle, GWL_STYLE));
  // Tick rows stand off from the channel by half the thumb's overhang plus 2. Example: a
  // horizontal thumb 20 high over a 4-high channel gives a gap of 10.
  const int gap = vertical ? (thumb.Width() - channel.Width()) / 2 + 2 : (thumb.Height() - channel.Height()) / 2 + 2;
  // The rows of ticks: before the channel (top or left) and after it.
  std::vector<int> rows;
  // A top or left row ends gap pixels before the channel and is TickLength long; a bottom or right
  // row starts gap pixels after the channel.
  if (side == 1 || side == 2) rows.push_back((vertical ? channel.Left : channel.Top) - gap - TickLength);
  if (side == 0 || side == 2) rows.push_back((vertical ? channel.Right : channel.Bottom) + gap);
  TBitmap* cache = SkinData->CacheBmp();
  const TsMaskData* mask = ValidMask(
      SkinManager, SkinManager->GetMaskIndex(TrackIndex, L"TRACKBAR", vertical ? L"TICKVERT" : L"TICKHORZ"));
  HDC dc = cache->Canvas()->Handle();
  for (int row : rows) {
    for (int at : ticks.Positions) {
      if (mask) {
        // A masked tick is placed so it ends at the tick position; for example, a 3-wide mask at x
        // 50 starts at 47.
        const TPoint pos = vertical ? TPoint{row, at - MaskFrameHeight(*mask)} : TPoint{at - MaskFrameWidth(*mask), row};
        paint::PaintMaskGlyph(cache, pos, Pressed, 1, *mask, MakeCacheInfo(cache, 0, 0));
        continue;
      }
      // An etched tick: shadow at the top-left, white at the bottom-right.
      RECT r = vertical ? RECT{row, at, row + TickLength, at + 2} : RECT{at, row, at + 2, row + TickLength};
      TRect tr{r.left, r.top, r.right, r.bottom};
      int width = 1;
      paint::DrawFrame3D(dc, tr, ColorToRGB(clBtnShadow), width, clWhite);
    }
  }
}

// Nothing is drawn with the no-thumb style or a rectangle that ThumbDrawable rejects. A vertical
// bar prefers SLIDERVMASK and falls back to SLIDERMASK.
void TacTrackWnd::PaintThumb(const TRect& thumb) {
  if ((GetWindowLongPtrW(CtrlHandle, GWL_STYLE) & TBS_NOTHUMB) ||
      !ThumbDrawable(TBarRect{thumb.Left, thumb.Top, thumb.Right, thumb.Bottom}))
    return;
  const bool vertical = IsVertical();
  const TsMaskData* mask = nullptr;
  if (vertical) mask = ValidMask(SkinManager, SkinManager->GetMaskIndex(TrackIndex, L"TRACKBAR", L"SLIDERVMASK"));
  if (!mask) mask = ValidMask(SkinManager, SkinManager->GetMaskIndex(TrackIndex, L"TRACKBAR", L"SLIDERMASK"));
  if (!mask) return;
  TBitmap* cache = SkinData->CacheBmp();
  const int fw = MaskFrameWidth(*mask), fh = MaskFrameHeight(*mask);
  const int w = thumb.Width(), h = thumb.Height();
  const int across = vertical ? w : h;
  // The mask is drawn at its own size, centred, when the thumb is 23 pixels across or exactly the
  // frame size; any other size goes through resampling.
  const bool resize = !(across == 23 || (w == fw && h == fh));
  // Only the top-or-left tick side mirrors the glyph; bottom or right ticks and both sides draw it
  // as is.
  const bool mirror = TickSide(GetWindowLongPtrW(CtrlHandle, GWL_STYLE)) == 1;
  if (!resize && !mirror) {
    paint::PaintMaskGlyph(cache, TPoint{thumb.Left + (w - fw) / 2, thumb.Top + (h - fh) / 2}, Pressed, 1, *mask,
                          MakeCacheInfo(cache, 0, 0));
    return;
  }
  // The thumb's background is cut from the cache, scaled to the mask frame and turned over, and
  // the glyph is drawn centred. The bitmap is then turned back and scaled to the thumb, so the
  // glyph ends mirrored and sized while the background regains its orientation.
  std::unique_ptr<TBitmap> part(paint::NewBitmap32(w, h));
  BitBlt(part->Canvas()->Handle(), 0, 0, w, h, cache->Canvas()->Handle(), thumb.Left, thumb.Top, SRCCOPY);
  if (resize) paint::ResampleBitmap(part.get(), part.get(), fw, fh, kThumbResampleFilter);
  if (mirror) Mirror(part.get(), vertical);
  paint::PaintMaskGlyph(part.get(), TPoint{(part->Width() - fw) / 2, (part->Height() - fh) / 2}, Pressed, 1, *mask,
                        MakeCacheInfo(part.get(), 0, 0));
  if (mirror) Mirror(part.get(), vertical);
  if (resize) paint::ResampleBitmap(part.get(), part.get(), w, h, kThumbResampleFilter);
  BitBlt(cache->Canvas()->Handle(), thumb.Left, thumb.Top, w, h, part->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// With no DC given, BeginPaint and EndPaint bracket the work and GetDC supplies the drawing DC;
// with a DC given, only that DC is used.
void TacTrackWnd::Paint(HDC given) {
  PAINTSTRUCT ps{};
  const bool begun = !given;
  if (begun) BeginPaint(CtrlHandle, &ps);
  // Skipped during a skin update, and for a hidden window unless a DC was supplied.
  if (!SkinData->Updating() && (IsWindowVisible(CtrlHandle) || given)) {
    // ParentWnd is filled from GetParent when empty, and the parent is sent scTrackBarPaint before
    // the cache is rebuilt.
    if (ParentWnd || (ParentWnd = GetParent(CtrlHandle))) SendSkinCommandToWnd(ParentWnd, scTrackBarPaint, 0);
    HDC dc = given ? given : GetDC(CtrlHandle);
    PrepareCache();
    TBitmap* cache = SkinData->CacheBmp();
    BitBlt(dc, 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
    if (!given) ReleaseDC(CtrlHandle, dc);
  }
  if (begun) EndPaint(CtrlHandle, &ps);
}

void TacTrackWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_NCPAINT:
    case WM_ERASEBKGND:
      return Answer(message, 1);
    case WM_PAINT:
      return PaintMessage(message);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // Pressed is 1 between button down and button up and selects the section, tick and thumb
      // state; the message still reaches the base.
      Pressed = message.Msg == WM_LBUTTONDOWN ? 1 : 0;
      break;
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

// --- TacSBWnd

void TacSBWnd::Create(HWND handle, bool repaint, const std::wstring& skinSection, TsSkinManager* skinManager,
                      TsCommonData* skinData) {
  // Lock counting is switched back on each time the adapter is created.
  StopCounting = false;
  // The bar paints from the well-known scroll-bar sections; its own section
  // (the track's, unless the caller names one) makes it count as skinned.
  const bool vertical = (GetWindowLongPtrW(handle, GWL_STYLE) & SBS_VERT) != 0;
  // A caller's section wins. Otherwise a vertical bar takes SCROLLBAR1V and a horizontal one
  // SCROLLBAR1H.
  const std::wstring section = !skinSection.empty() ? skinSection : vertical ? L"SCROLLBAR1V" : L"SCROLLBAR1H";
  TacMainWnd::Create(handle, repaint, section, skinManager, skinData);
}

// Fills the five part rectangles from the window size, the scroll info, the system button size and
// any skin button lengths, and leaves the split itself to SmallBarParts.
void TacSBWnd::MeasureParts() {
  const SIZE extent = WindowSize(CtrlHandle);
  const TRect size{0, 0, extent.cx, extent.cy};
  const bool vertical = (GetWindowLongPtrW(CtrlHandle, GWL_STYLE) & SBS_VERT) != 0;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(CtrlHandle, SB_CTL, &si);
  TSmallBarInput in;
  in.Length = vertical ? size.Height() : size.Width();
  in.Button = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  // A skin button that asks for its own length (RESERVEDBOOLEAN) gets at
  // least its border mask's frame.
  auto skinLength = [&](int which) {
    const TsSectionConst& part = SkinManager->Skin()->ConstData.ScrollButtons[static_cast<std::size_t>(which)];
    // A missing section, or one without ReservedBoolean, gives a skin length of 0.
    if (part.Section < 0 || !SkinManager->Skin()->Sections[static_cast<std::size_t>(part.Section)].ReservedBoolean)
      return 0;
    const TsMaskData* mask = ValidMask(SkinManager, part.Border);
    if (!mask) return 0;
    return vertical ? StripFrameHeight(*mask) : StripFrameWidth(*mask);
  };
  // Indexes 0 and 1 are the top and bottom buttons, 2 and 3 the left and right ones, the same
  // order Paint uses.
  in.FirstSkin = skinLength(vertical ? 0 : 2);
  in.SecondSkin = skinLength(vertical ? 1 : 3);
  in.Min = si.nMin;
  in.Max = si.nMax;
  // nPage is unsigned, so any value above the int range is capped at 0x7FFFFFFF.
  in.Page = static_cast<std::int32_t>(std::min<UINT>(si.nPage, 0x7FFFFFFF));
  in.Pos = GetScrollPos(CtrlHandle, SB_CTL);
  in.Enabled = IsWindowEnabled(CtrlHandle) != FALSE;
  const TSmallBarParts p = SmallBarParts(in);
  auto span = [&](int from, int to) {
    return vertical ? TRect{0, from, size.Width(), to} : TRect{from, 0, to, size.Height()};
  };
  // The buttons run from each end to FirstEnd and from SecondStart. The track halves meet at Split
  // and each reaches an end of the bar.
  FirstButton = span(0, p.FirstEnd);
  SecondButton = span(p.SecondStart, in.Length);
  TrackBefore = span(0, p.Split);
  TrackAfter = span(p.Split, in.Length);
  Thumb = span(p.ThumbStart, p.ThumbStart + p.ThumbLength);
}

// Draws into a fresh window-sized bitmap each time, with both track halves first, then both
// buttons, then the thumb on top, and blits the result. SaveDC and RestoreDC bracket the call even
// when nothing is painted.
void TacSBWnd::Paint(HDC given) {
  PAINTSTRUCT ps{};
  const bool begun = !given;
  if (begun) BeginPaint(CtrlHandle, &ps);
  HDC dc = given ? given : GetDC(CtrlHandle);
  const int saved = SaveDC(dc);
  if (!SkinData->Updating() && SkinManager && SkinManager->Skin()) {
    MeasureParts();
    // MeasureParts runs before the position refresh; the position only feeds the background
    // offsets.
    GetWindowPosInParent(CtrlHandle, ParentWnd, WndRect, WndPos, WndSize, ParentRect);
    const bool vertical = (GetWindowLongPtrW(CtrlHandle, GWL_STYLE) & SBS_VERT) != 0;
    const bool enabled = IsWindowEnabled(CtrlHandle) != FALSE;
    const TsConstData& k = SkinManager->Skin()->ConstData;
    std::unique_ptr<TBitmap> bmp(paint::NewBitmap32(WndSize.x, WndSize.y));
    TacCacheInfo ci;
    GetParentCacheHwnd(CtrlHandle, ci);
    const TPoint at{WndPos.x, WndPos.y};
    auto offset = [&](const TRect& r) { return TPoint{at.X + r.Left, at.Y + r.Top}; };
    // The track state is BarState when set, otherwise 1 when hot, and is forced to 0 on a disabled
    // bar.
    const int trackState = (BarState ? BarState : (SkinData->IsHot() ? 1 : 0)) * (enabled ? 1 : 0);
    PaintScrollPart(SkinManager, k.ScrollBars[vertical ? 1 : 0], vertical ? L"SCROLLBAR1V" : L"SCROLLBAR1H", ci,
                    trackState, TrackBefore, offset(TrackBefore), bmp.get(), false);
    PaintScrollPart(SkinManager, k.ScrollBars[vertical ? 3 : 2], vertical ? L"SCROLLBAR2V" : L"SCROLLBAR2H", ci,
                    trackState, TrackAfter, offset(TrackAfter), bmp.get(), false);
    PaintScrollPart(SkinManager, k.ScrollButtons[vertical ? 0 : 2], vertical ? L"SCROLLBTNTOP" : L"SCROLLBTNLEFT", ci,
                    FirstState, FirstButton, offset(FirstButton), bmp.get(), true);
    PaintScrollPart(SkinManager, k.ScrollButtons[vertical ? 1 : 3],
                    vertical ? L"SCROLLBTNBOTTOM" : L"SCROLLBTNRIGHT", ci, SecondState, SecondButton,
                    offset(SecondButton), bmp.get(), true);
    // A disabled bar or an empty thumb rectangle shows no thumb.
    if (enabled && !Thumb.IsEmpty())
      PaintScrollPart(SkinManager, k.ScrollSliders[vertical ? 0 : 1], vertical ? L"SCROLLSLIDERV" : L"SCROLLSLIDERH",
                      ci, ThumbState, Thumb, offset(Thumb), bmp.get(), true);
    BitBlt(dc, 0, 0, WndSize.x, WndSize.y, bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  RestoreDC(dc, saved);
  if (!given) ReleaseDC(CtrlHandle, dc);
  if (begun) EndPaint(CtrlHandle, &ps);
}

void TacSBWnd::ReleaseLocks() {
  // Each WM_SETREDRAW 1 takes one lock away as it passes through us; the
  // count never goes below 0, so this ends after at most that many sends.
  for (std::int32_t left = RedrawLocks; left > 0 && RedrawLocks > 0; --left)
    SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
  // The count is zeroed whatever the sends did; with StopCounting set, for example, they leave it
  // untouched.
  RedrawLocks = 0;
}

void TacSBWnd::RedrawNow() {
  InvalidateRect(CtrlHandle, nullptr, FALSE);
  UpdateWindow(CtrlHandle);
}

void TacSBWnd::SkinnedCommand(TMessage& message, std::uint16_t code) {
  // New, removed or refreshed skins are acted on only when they come from this adapter's manager;
  // any other falls through to the base at the end.
  const bool ownManager = message.LParam == reinterpret_cast<LPARAM>(SkinManager);
  switch (code) {
    case scEndUpdate:
      // Any end of update clears the flag, repaints at once and answers 0, whoever began the
      // update.
      SkinData->SetUpdating(false);
      RedrawNow();
      return Answer(message, 0);
    case scNewSkin:
    case scRemoveSkin:
    case scRefresh:
      if (!ownManager) break;
      TacMainWnd::SkinnedMessage(message);
      // A refresh marks the background stale after the base has handled it.
      if (code == scRefresh) SkinData->BGChanged = true;
      return;
    case scLockRedraw:
      // A size or move has ended: the bar is painted again, and the
      // command goes on.
      if (TControl* owner = SkinData->OwnerControl()) owner->Repaint();
      break;
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacSBWnd::SkinnedMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_SETREDRAW:
      // WParam 0 adds a lock and any other value removes one, never going below 0; StopCounting
      // freezes the count. The message goes on to the base either way.
      if (!StopCounting) RedrawLocks = message.WParam == 0 ? RedrawLocks + 1 : std::max(RedrawLocks - 1, 0);
      break;
    case WM_PAINT:
      return PaintMessage(message);
    case WM_NCPAINT:
      return Answer(message, 0);
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      // A button press first lifts every counted lock, so the click starts on a bar that can
      // redraw.
      ReleaseLocks();
      return Click(message);
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
      return Click(message);
    case kCmRecreateNotice:
      return Recreate(message);
    case CM_ENABLEDCHANGED:
      TacMainWnd::SkinnedMessage(message);
      InvalidateRect(CtrlHandle, nullptr, FALSE);
      return;
    case CN_CTLCOLORSCROLLBAR:
      // The colour query is not passed to the base. The redraw lock it sends is counted through
      // the WM_SETREDRAW case like any other.
      SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
      return;
    default:
      break;
  }
  TacMainWnd::SkinnedMessage(message);
}

void TacSBWnd::Click(TMessage& message) {
  // The control handles the mouse unseen; the bar is painted after.
  SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
  TacMainWnd::SkinnedMessage(message);
  SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
  RedrawNow();
}

// Recreation hides drawing, lets the base handle the notice, clears every lock and repaints, then
// restores as many locks as were counted before. Example: with 2 remembered, two WM_SETREDRAW
// FALSE sends follow, and the counter takes them back to 2.
void TacSBWnd::Recreate(TMessage& message) {
  const std::int32_t remembered = RedrawLocks;
  SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
  TacMainWnd::SkinnedMessage(message);
  ReleaseLocks();
  RedrawNow();
  for (std::int32_t i = 0; i < remembered; ++i) SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
}

}  // namespace skin::adapters
