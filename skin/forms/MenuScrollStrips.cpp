/*
 * Finds out whether a skinned pop-up menu window scrolls and repaints its two arrow strips from
 * the pop-up's background image. MeasureMenuScrolling fills ScrollStrip, MoreAbove and MoreBelow
 * of a TacMenuInfo from the item layout the system reports. MenuScrollStrip turns ScrollStrip into
 * window rectangles, and PaintMenuScrollStrips uses both, so measuring has to come first. Nothing
 * is painted while ScrollStrip is 0.
 */
#include "skin/forms/MenuScrollStrips.h"

#include <algorithm>

#include "classlib/graphics/Bitmap.h"
#include "skin/core/CacheInfo.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskPaint_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// The system's frame inside a menu window: items start this far in.
constexpr int kSystemFrame = 3;

// The item's position in the window's menu; -1 when it is not there.
int PositionOf(HMENU menu, const TMenuItem& item) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mi)) continue;
    // A parent item is matched by its submenu handle, a command item by its command ID.
    if (mi.hSubMenu ? mi.hSubMenu == const_cast<TMenuItem&>(item).Handle() : mi.wID == item.Command()) return i;
  }
  return -1;
}

// An item's rectangle as the system lays it out unscrolled (the top strip
// included), in window coordinates.
bool UnscrolledRect(HWND wnd, HMENU menu, int position, RECT& r) {
  RECT window{};
  if (!GetWindowRect(wnd, &window) || !GetMenuItemRect(wnd, menu, static_cast<UINT>(position), &r)) return false;
  OffsetRect(&r, -window.left, -window.top);
  return true;
}

}  // namespace

void MeasureMenuScrolling(HWND wnd, const TMenuItem& item, const TRect& drawn, TacMenuInfo& info) {
  // Reset first so that every early return leaves the record marked as not scrolling.
  info.ScrollStrip = 0;
  info.MoreAbove = info.MoreBelow = false;
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(wnd, MN_GETHMENU, 0, 0));
  const int count = menu ? GetMenuItemCount(menu) : 0;
  RECT first{}, last{}, own{};
  const int position = menu ? PositionOf(menu, item) : -1;
  if (count <= 0 || position < 0 || !UnscrolledRect(wnd, menu, 0, first) ||
      !UnscrolledRect(wnd, menu, count - 1, last) || !UnscrolledRect(wnd, menu, position, own))
    return;
  // The first item's unscrolled top lies below the system frame plus the top strip, so the gap is
  // the strip's height; 0 or less means no scrolling.
  const int strip = first.top - kSystemFrame;
  if (strip <= 0) return;
  RECT window{};
  GetWindowRect(wnd, &window);
  const int height = window.bottom - window.top;
  // How far the items are shifted: the item's rectangle from GetMenuItemRect minus where it was
  // actually drawn.
  const int scrolled = own.top - drawn.Top;
  info.ScrollStrip = strip;
  info.MoreAbove = scrolled > 0;
  // Example: strip 16, window height 300, scrolled 0, last.bottom 500; 500 exceeds 300 - 3 - 16 =
  // 281, so items lie hidden below.
  info.MoreBelow = last.bottom - scrolled > height - kSystemFrame - strip;
}

TRect MenuScrollStrip(HWND wnd, const TacMenuInfo& info, bool top) {
  RECT window{};
  if (info.ScrollStrip <= 0 || !GetWindowRect(wnd, &window)) return TRect{};
  const int w = window.right - window.left, h = window.bottom - window.top;
  // With width 200, height 300 and strip 16, the top strip is {3,3,197,19} and the bottom one
  // {3,281,197,297}.
  return top ? TRect{kSystemFrame, kSystemFrame, w - kSystemFrame, kSystemFrame + info.ScrollStrip}
             : TRect{kSystemFrame, h - kSystemFrame - info.ScrollStrip, w - kSystemFrame, h - kSystemFrame};
}

void PaintMenuScrollStrips(HWND wnd, const TacMenuInfo& info, TsSkinManager* manager) {
  if (!wnd || !manager || info.ScrollStrip <= 0 || !info.Bmp || info.Bmp->Empty()) return;
  HDC dc = GetWindowDC(wnd);
  if (!dc) return;
  for (const bool top : {true, false}) {
    const TRect r = MenuScrollStrip(wnd, info, top);
    if (r.Width() <= 0 || r.Height() <= 0) continue;
    TBitmap strip;
    strip.SetPixelFormat(pf32bit);
    strip.SetSize(r.Width(), r.Height());
    // The background comes from Bmp at the same coordinates, since Bmp has the window's size.
    BitBlt(strip.Canvas()->Handle(), 0, 0, r.Width(), r.Height(), info.Bmp->Canvas()->Handle(), r.Left, r.Top, SRCCOPY);
    const int index = manager->FindMaskIndex(top ? L"SCROLLBTNTOP" : L"SCROLLBTNBOTTOM", L"GLYPHMASK");
    if (manager->IsValidImgIndex(index)) {
      const TsMaskData& mask = manager->Skin()->Masks[static_cast<std::size_t>(index)];
      const int fw = MaskFrameWidth(mask);
      const int fh = MaskFrameHeight(mask);
      const bool more = top ? info.MoreAbove : info.MoreBelow;
      // GdiFlush completes the batched copy before the glyph is painted onto the strip.
      GdiFlush();
      // The arrow is centred, using frame 1 where more items lie hidden and frame 0 at the end.
      // Without the mask, the strip is plain background covering the system's arrows.
      paint::PaintMaskGlyph(&strip, TPoint{(r.Width() - fw) / 2, (r.Height() - fh) / 2}, more ? 1 : 0, 1, mask,
                            MakeCacheInfo(&strip, 0, 0));
    }
    BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), strip.Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  ReleaseDC(wnd, dc);
}

}  // namespace skin
