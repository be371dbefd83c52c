/*
 * Paints controls, skins included, into bitmaps and device contexts. CopyControlImage draws a
 * control into a bitmap through RenderInto; a hidden control instead gets the parent background
 * under it. RenderInto recurses through windowed and MDI children, parents before children.
 * Skinned windows paint through WM_PRINT, with the print DC announced by scSetPrintDC before and
 * cleared after; other windows paint through PaintTo. PaintGraphicControls draws a parent's
 * graphic children into one off-screen bitmap over the parent's background, then copies each child
 * to the target DC, with a file-level flag that stops re-entry.
 */
#include "skin/common/ControlImages.h"

#include <algorithm>
#include <vector>

#include "classlib/controls/Forms.h"
#include "classlib/controls/GraphicControl.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/ParentBackground.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/paint/PixelFills_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// A child whose top-left pixel in the memory picture has this value after painting is not copied
// to the target.
constexpr COLORREF KeyColour = 0xFF00FF;

// WM_PRINT into DC, the control told of the print DC around it.
void PrintSkinned(TControl* control, HDC dc) {
  // The print DC is announced before WM_PRINT and cleared after, so the control's state carries
  // the printing flag only for this paint.
  const auto dcParam = reinterpret_cast<LPARAM>(dc);
  if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->HandleAllocated()) {
    SendSkinCommandToWnd(windowed->Handle(), scSetPrintDC, dcParam);
    SendMessageW(windowed->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), 0);
    SendSkinCommandToWnd(windowed->Handle(), scSetPrintDC, 0);
  } else {
    PerformSkinCommand(control, scSetPrintDC, dcParam);
    control->Perform(WM_PRINT, reinterpret_cast<WPARAM>(dc), 0);
    PerformSkinCommand(control, scSetPrintDC, 0);
  }
}

void FillRectWithColour(HDC dc, const RECT& r, TColor colour) {
  // Only the low 24 bits of the colour reach the brush. The brush is deleted once the fill is
  // done.
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(colour) & 0xFFFFFF);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The background of the parent under a hidden control.
void CopyParentBackground(HDC dc, TControl* control, int x, int y) {
  TacBGInfo bg;
  // The parent's image is read at the control's position plus the background offset; otherwise the
  // area is filled with the parent's plain colour.
  QueryControlBackground(bg, control->Parent(), false);
  const RECT r{x, y, x + control->Width(), y + control->Height()};
  if (bg.Kind == bgImage && bg.Bmp)
    BitBlt(dc, x, y, control->Width(), control->Height(), bg.Bmp->Canvas()->Handle(), bg.Offset.X + control->Left(),
           bg.Offset.Y + control->Top(), SRCCOPY);
  else
    FillRectWithColour(dc, r, bg.Color);
}

void RenderInto(HDC dc, TControl* control, int x, int y, TsSkinnedForm* provider);

// An MDI frame's children stand in its client window, not among its
// controls: each at its place, clipped to that window, the bottom of the
// z-order first so that the active one ends on top. (x, y): the frame's
// client origin in DC.
void RenderMdiChildren(HDC dc, TCustomForm& frame, int x, int y) {
  HWND area = frame.ClientHandle();
  // Returns when the frame has no MDI client window or no handle.
  if (!area || !frame.HandleAllocated()) return;
  RECT r{};
  GetClientRect(area, &r);
  // The client window's client rectangle is mapped into frame coordinates; the two corners are its
  // two points.
  MapWindowPoints(area, frame.Handle(), reinterpret_cast<POINT*>(&r), 2);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, x + r.left, y + r.top, x + r.right, y + r.bottom);
  for (int i = frame.MDIChildCount() - 1; i >= 0; --i) {
    TCustomForm* child = frame.MDIChildren(i);
    if (!child || !child->Visible() || Destroying(child)) continue;
    RECT place{};
    GetWindowRect(child->Handle(), &place);
    POINT at{place.left, place.top};
    // The child's screen position becomes a point in the frame's client coordinates.
    ScreenToClient(frame.Handle(), &at);
    RenderInto(dc, child, x + at.x, y + at.y, nullptr);
  }
  RestoreDC(dc, saved);
}

// Clips to the control's rectangle unless the provider has an external border window. A graphic
// control is printed with the viewport shifted to (x, y). A windowed control that is not skinned
// paints itself and its children through PaintTo. A skinned one is printed, then its MDI children,
// then each visible windowed child, recursively, at its Left and Top inside the client area.
void RenderInto(HDC dc, TControl* control, int x, int y, TsSkinnedForm* provider) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  TsExtBorder* border = provider ? provider->ExtBorder() : nullptr;
  const bool extBorders = border && border->BorderWindow();
  const int saved = SaveDC(dc);
  if (!extBorders) IntersectClipRect(dc, x, y, x + control->Width(), y + control->Height());
  if (!windowed) {
    // The viewport shift is undone by RestoreDC.
    OffsetViewportOrgEx(dc, x, y, nullptr);
    PrintSkinned(control, dc);
    RestoreDC(dc, saved);
    return;
  }
  // A form's client area lies inside its frame.
  POINT client{0, 0};
  if (dynamic_cast<TCustomForm*>(windowed) && windowed->HandleAllocated()) {
    if (provider) {
      client = POINT{provider->ClientOffsetX(), provider->ClientOffsetY()};
    } else {
      RECT wr{};
      GetWindowRect(windowed->Handle(), &wr);
      POINT topLeft{0, 0};
      ClientToScreen(windowed->Handle(), &topLeft);
      // A window whose top-left is at (100, 50) with its client area at (108, 81) gives a client
      // offset of (8, 31).
      client = POINT{topLeft.x - wr.left, topLeft.y - wr.top};
    }
  }
  if (!windowed->HandleAllocated() || !SendBoolSkinCommand(windowed->Handle(), scIsSkinned)) {
    // Painted the class library's way, children included.
    windowed->PaintTo(dc, x + client.x, y + client.y);
    RestoreDC(dc, saved);
    return;
  }
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  // The origin is set relative to the current one and put back exactly after the print.
  SetViewportOrgEx(dc, origin.x + x, origin.y + y, nullptr);
  PrintSkinned(windowed, dc);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  if (auto* frame = dynamic_cast<TCustomForm*>(windowed); frame && frame->FormStyle() == fsMDIForm)
    RenderMdiChildren(dc, *frame, x + client.x, y + client.y);
  for (int i = 0; i < windowed->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i));
    if (child && child->Visible() && !Destroying(child))
      RenderInto(dc, child, x + client.x + child->Left(), y + client.y + child->Top(), nullptr);
  }
  RestoreDC(dc, saved);
}

// Set while PaintGraphicControls runs. A call made meanwhile, for the same or another parent,
// returns at once.
bool paintingGraphics = false;

// A child takes part only if it is a graphic control that is not being destroyed, is visible or
// being designed, has a non-zero size, and lacks csNoDesignVisible. Its rectangle, in parent
// coordinates, must also touch the DC's clip region.
bool TakesPart(TControl* child, HDC dc) {
  if (!dynamic_cast<TGraphicControl*>(child) || Destroying(child)) return false;
  if (!child->Visible() && !child->ComponentState().Contains(csDesigning)) return false;
  if (child->Width() < 1 || child->Height() < 1 || child->ControlStyle().Contains(csNoDesignVisible)) return false;
  const RECT r{child->Left(), child->Top(), child->Left() + child->Width(), child->Top() + child->Height()};
  return RectVisible(dc, &r) != FALSE;
}

}  // namespace

void CopyControlImage(TBitmap& bmp, TControl* control, int x, TsSkinnedForm* provider, int y) {
  // Nothing is drawn for a null control or an empty bitmap.
  if (!control || bmp.Empty()) return;
  HDC dc = bmp.Canvas()->Handle();
  if (!control->Visible() && control->Parent() && !provider) {
    CopyParentBackground(dc, control, x, y);
    return;
  }
  RenderInto(dc, control, x, y, provider);
  TsExtBorder* border = provider ? provider->ExtBorder() : nullptr;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (border && border->BorderWindow() && windowed && windowed->HandleAllocated()) {
    RECT client{};
    GetClientRect(windowed->Handle(), &client);
    OffsetRect(&client, provider->ClientOffsetX(), provider->ClientOffsetY());
    // With a bitmap 300 high and an offset client bottom of 320, the fill stops at 299.
    client.bottom = std::min<LONG>(client.bottom, bmp.Height() - 1);
    paint::FillAlphaRect(&bmp, TRect{client.left, client.top, client.right, client.bottom}, 255, false);
  }
}

// offset maps parent coordinates into dc. With onlyVisible false, even a hidden parent is painted.
void PaintGraphicControls(HDC dc, TWinControl* parent, bool onlyVisible, POINT offset) {
  if (paintingGraphics || !parent) return;
  // Clears the flag on every return that follows; the return at the line above leaves it
  // untouched.
  struct Clear {
    ~Clear() { paintingGraphics = false; }
  } clear;
  paintingGraphics = true;
  if (!(parent->Visible() || parent->ComponentState().Contains(csDesigning) || !onlyVisible)) return;
  if (parent->ControlCount() == 0) return;
  RECT clip{};
  // When nothing of the DC is visible, a handled parent is told its cache is partial, and nothing
  // is painted.
  if (GetClipBox(dc, &clip) == NULLREGION || clip.right <= clip.left || clip.bottom <= clip.top) {
    if (parent->HandleAllocated()) SendSkinCommandToWnd(parent->Handle(), scSetCachePartial, 0);
    return;
  }
  TacBGInfo bg;
  QueryControlBackground(bg, parent, false);
  const int width = parent->Width();
  const int height = parent->Height();
  auto* form = dynamic_cast<TCustomForm*>(parent);
  HDC memory = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  std::vector<TControl*> painted;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    if (!TakesPart(child, dc)) continue;
    if (form && form->FormStyle() == fsMDIForm && child->Align() != alNone)
      PerformSkinCommand(child, scLockRedraw, 0);
    // The memory DC and bitmap are created at the parent's size, at least 1 by 1, only once a
    // child takes part. With no such child nothing is allocated, and the function returns below.
    if (!memory) {
      memory = CreateCompatibleDC(dc);
      bitmap = CreateCompatibleBitmap(dc, std::max(width, 1), std::max(height, 1));
      oldBitmap = SelectObject(memory, bitmap);
    }
    const RECT r{child->Left(), child->Top(), child->Left() + child->Width(), child->Top() + child->Height()};
    // A child that is not opaque gets the parent's background under it first.
    if (!child->ControlStyle().Contains(csOpaque)) {
      if (bg.Kind == bgImage && bg.Bmp)
        BitBlt(memory, r.left, r.top, child->Width(), child->Height(), bg.Bmp->Canvas()->Handle(),
               r.left + bg.Offset.X, r.top + bg.Offset.Y, SRCCOPY);
      else
        FillRectWithColour(memory, r, bg.Color);
    }
    const int saved = SaveDC(memory);
    // The child paints in its own coordinates from (0, 0), clipped to its size.
    SetViewportOrgEx(memory, r.left, r.top, nullptr);
    IntersectClipRect(memory, 0, 0, child->Width(), child->Height());
    // csPaintCopy is passed down from the parent for this one paint only.
    const bool paintCopy = parent->ControlState().Contains(csPaintCopy);
    if (paintCopy) child->ControlState().Include(csPaintCopy);
    child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
    if (paintCopy) child->ControlState().Exclude(csPaintCopy);
    RestoreDC(memory, saved);
    painted.push_back(child);
  }
  if (!memory) return;
  for (TControl* child : painted) {
    const int left = child->Left();
    const int top = child->Top();
    // The child's own top-left pixel in the memory picture tells whether it painted.
    const bool inside = left >= 0 && top >= 0 && left < width && top < height;
    if (inside && GetPixel(memory, left, top) == KeyColour) continue;
    BitBlt(dc, left + offset.x, top + offset.y, child->Width(), child->Height(), memory, left, top, SRCCOPY);
  }
  // The old bitmap is selected back before the bitmap and DC are deleted.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace skin
