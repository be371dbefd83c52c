// The non-client hit test of a skinned form and the size grip.
#include <windowsx.h>

#include <algorithm>

#include "skin/forms/FormMetrics.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskPaint_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

bool Contains(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

}  // namespace

// Returns the 1-based number of the title button under p, or 0 when it is on none. Visible system
// buttons are counted first (close, maximize, minimize, help), then every user button, hidden ones
// included. With maximize and minimize shown and no help, close is 1, maximize 2, minimize 3 and
// the first user button 4. Without sysMenuHidden_, only user buttons count, from 1.
int TsSkinProvider::TitleButtonAt(POINT p) {
  if (ExtBorder()) return 0;
  // Skinning is set up on the first hit test that needs it; if there is still no system menu
  // afterwards, nothing is hit.
  if (!systemMenu_) InitFormSkinning();
  if (!systemMenu_) return 0;
  int n = 0, found = 0;
  if (sysMenuHidden_) {
    n = 1;
    // Over the close button the search goes on, so a user button lying over it still wins; found
    // keeps 1 as the result to fall back on.
    if (Contains(SystemButton(HTCLOSE).Rect, p)) found = 1;
    else {
      const bool max = systemMenu_->VisibleMax();
      if (max) {
        n = 2;
        if (Contains(SystemButton(HTMAXBUTTON).Rect, p)) return 2;
      }
      if (systemMenu_->VisibleMin()) {
        n = max ? 3 : 2;
        if (Contains(SystemButton(HTMINBUTTON).Rect, p)) return n;
      }
      if (form_->BorderIcons().Contains(biHelp)) {
        ++n;
        if (Contains(SystemButton(HTHELP).Rect, p)) return n;
      }
    }
  }
  // The other system buttons were not tested, so n is recounted to the total the else branch would
  // reach. User-button numbers stay the same whichever system button the point is on.
  if (found == 1) {
    n = 1 + (systemMenu_->VisibleMax() ? 1 : 0) + (systemMenu_->VisibleMin() ? 1 : 0) +
        (form_->BorderIcons().Contains(biHelp) ? 1 : 0);
  }
  for (int i = 0; i < titleButtons_->Count(); ++i) {
    ++n;
    const TsTitleButton* button = titleButtons_->Items(i);
    if (button->Visible() && Contains(button->BtnData.Rect, p)) return n;
  }
  return found;
}

int TsSkinProvider::ButtonHitAt(POINT p) {
  if (!systemMenu_) InitFormSkinning();
  if (!systemMenu_ || ExtBorder()) return HTCLIENT;
  // The order of TitleButtonAt: the maximize, minimize and help buttons win
  // over user buttons, and a user button over the close button wins over it.
  bool onClose = false;
  if (sysMenuHidden_) {
    onClose = Contains(SystemButton(HTCLOSE).Rect, p);
    if (!onClose) {
      // A maximize button that can neither maximize nor restore a non-iconic form answers
      // HTCAPTION, so pressing it drags the form like the caption.
      if (systemMenu_->VisibleMax() && Contains(SystemButton(HTMAXBUTTON).Rect, p))
        return systemMenu_->EnabledMax() || (systemMenu_->EnabledRestore() && !Iconic()) ? HTMAXBUTTON : HTCAPTION;
      // An iconic form's minimize button always counts; otherwise it counts only while minimizing
      // is enabled.
      if (systemMenu_->VisibleMin() && Contains(SystemButton(HTMINBUTTON).Rect, p))
        return Iconic() || systemMenu_->EnabledMin() ? HTMINBUTTON : HTCAPTION;
      if (form_->BorderIcons().Contains(biHelp) && Contains(SystemButton(HTHELP).Rect, p)) return HTHELP;
    }
  }
  for (int i = 0; i < titleButtons_->Count(); ++i) {
    const TsTitleButton* button = titleButtons_->Items(i);
    // User buttons get codes upward from htUserButton by their index, and hidden buttons still
    // take up an index.
    if (button->Visible() && Contains(button->BtnData.Rect, p)) return htUserButton + i;
  }
  return onClose ? HTCLOSE : HTCLIENT;
}

// Tests in this order: title buttons, sizing bands, caption, menu line with the MDI buttons, then
// the grip. The first test that matches decides the code.
int TsSkinProvider::FrameHitTest(POINT screenPoint) {
  HWND wnd = FormHandle();
  if (!wnd) return HTNOWHERE;
  RECT bounds{};
  GetWindowRect(wnd, &bounds);
  const POINT p{screenPoint.x - bounds.left, screenPoint.y - bounds.top};
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  // Button rectangles are placed again first when the background changed or the cache is stale, so
  // the test sees the current layout.
  if (skinData_->BGChanged || CacheInvalid()) PlaceTitleButtons();
  const int button = ButtonHitAt(p);
  if (button != HTCLIENT) return button;
  // Bands, half-open: the last row and column belong to the frame.
  const int w = FrameWidthOf(wnd, ExtBorder(), true);
  const int inner = InnerFrameWidth(wnd, ExtBorder(), true);
  // Bands exist only on a restored, sizable form without an external border. The top band is only
  // the inner frame width thick; the other sides use the full frame width. On a 400-pixel-wide
  // form with w 4, x 396 to 399 is the right band, and it becomes HTTOPRIGHT when p.y lies in the
  // top band.
  if (!Zoomed() && IsSizableWnd(wnd) && !ExtBorder()) {
    int code = 0;
    if (p.y < inner) code = HTTOP;
    else if (p.y >= height - w) code = HTBOTTOM;
    if (p.x < w) code = code == HTTOP ? HTTOPLEFT : code == HTBOTTOM ? HTBOTTOMLEFT : HTLEFT;
    else if (p.x >= width - w) code = code == HTTOP ? HTTOPRIGHT : code == HTBOTTOM ? HTBOTTOMRIGHT : HTRIGHT;
    if (code) return code;
  }
  const int c = SystemCaptionHeight(form_);
  // The caption band is measured from the window's top edge with the inner frame included.
  if (p.y >= 0 && p.y < c + inner) {
    if (Contains(iconRect_, p)) return HTSYSMENU;
    return HTCAPTION;
  }
  // The menu line, with a maximized MDI child's buttons at its right end
  // (their places, like the grip's, are the image's).
  const POINT origin = ImageOrigin();
  // The window point moved into image coordinates, where the MDI buttons and the grip are placed.
  const POINT ip{p.x + origin.x, p.y + origin.y};
  const int rowHeight = MenuLineHeight();
  // At least one menu row is assumed even when MenuRows gives 0.
  if (rowHeight > 0 && p.y >= 0 && p.y < c + inner + std::max(1, MenuRows()) * rowHeight) {
    if (MdiButtonsVisible()) {
      if (skinData_->BGChanged || CacheInvalid()) PlaceMdiButtons(CaptionBottom());
      for (int code : {htMdiClose, htMdiRestore, htMdiMinimize})
        if (Contains(SystemButton(code).Rect, ip)) return code;
    }
    return HTMENU;
  }
  if (GripAt(ip)) return HTBOTTOMRIGHT;
  return HTCLIENT;
}

bool TsSkinProvider::GripAt(POINT imagePoint) const {
  TsSkinManager* manager = Manager();
  // A valid grip image is required even for the scroll-bar corner case below.
  if (!manager || !manager->IsValidImgIndex(manager->ConstData().GripImage)) return false;
  if (GripShown()) {
    const POINT grip = GripPosition(manager->ConstData().GripImage);
    // Only the grip's top-left corner is compared, so every point to the right of it and below it
    // hits.
    if (imagePoint.x >= grip.x && imagePoint.y >= grip.y) return true;
  }
  // The square between the ends of the form's two skinned bars sizes the
  // form as the grip does.
  HWND wnd = FormHandle();
  const int v = VertScrollBarSize(), h = HorzScrollBarSize();
  if (!wnd || v <= 0 || h <= 0 || Zoomed() || !IsSizableWnd(wnd)) return false;
  RECT client{};
  GetClientRect(wnd, &client);
  const POINT at = ClientOriginInImage();
  // The corner starts at the client area's right and bottom edges in image coordinates, v wide and
  // h high.
  const RECT corner{at.x + client.right, at.y + client.bottom, at.x + client.right + v, at.y + client.bottom + h};
  return Contains(corner, imagePoint);
}

void TsSkinProvider::OnNcHitTest(TMessage& message) {
  // Deferred load work runs first so the metrics used below are current.
  if (loadedPending_) PrepareOnLoaded();
  if (ProviderCaptionHeight(true) == 0 || !drawNonClientArea_) {
    CallOld(message);
    return;
  }
  const POINT screen{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  const int code = FrameHitTest(screen);
  // The system gives an MDI child its system menu back on its own: over
  // the child's buttons it must not draw its own ones.
  if (form_->FormStyle() == fsMDIChild && (code == HTMINBUTTON || code == HTMAXBUTTON || code == HTCLOSE))
    HideSysMenuStyle(true);
  // Frame, caption, menu and client codes go back to the default handler unless the point is on
  // the grip. Any other code found is answered directly.
  switch (code) {
    case HTNOWHERE: case HTCLIENT: case HTCAPTION: case HTMENU:
    case HTLEFT: case HTRIGHT: case HTTOP: case HTTOPLEFT: case HTTOPRIGHT: case HTBOTTOM: case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT: {
      RECT bounds{};
      GetWindowRect(FormHandle(), &bounds);
      const POINT origin = ImageOrigin();
      // The same conversion to image coordinates that FrameHitTest uses.
      if (GripAt(POINT{screen.x - bounds.left + origin.x, screen.y - bounds.top + origin.y})) {
        message.Result = HTBOTTOMRIGHT;
        return;
      }
      CallOld(message);
      return;
    }
    default:
      // Title, system-menu, user-button and MDI-button codes are returned as found.
      message.Result = code;
      return;
  }
}

// ---- Size grip -------------------------------------------------------------------

void TsSkinProvider::PaintSizeGripInto(TBitmap* image) {
  TsSkinManager* manager = Manager();
  if (!manager || !manager->IsValidImgIndex(manager->ConstData().GripImage)) return;
  const TsMaskData& mask = manager->Skin()->Masks[static_cast<size_t>(manager->ConstData().GripImage)];
  const POINT p = GripPosition(manager->ConstData().GripImage);
  // Glyph frame 0 of the grip mask, drawn at the grip position in image coordinates.
  paint::PaintMaskGlyph(image, Point(p.x, p.y), 0, 1, mask, MakeCacheInfo(image, 0, 0));
}

void TsSkinProvider::PaintSizeGrip(HDC dc) {
  TsSkinManager* manager = Manager();
  TBitmap* image = skinData_->CacheBmp();
  // Needs a non-empty cache image to paint into and copy from.
  if (!manager || !image || image->Empty() || !manager->IsValidImgIndex(manager->ConstData().GripImage)) return;
  const TsMaskData& mask = manager->Skin()->Masks[static_cast<size_t>(manager->ConstData().GripImage)];
  const POINT p = GripPosition(manager->ConstData().GripImage);
  const int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
  // The grip is painted into the cache image first. Only its rectangle is then copied to dc at the
  // same coordinates, so dc must be laid out like the image.
  PaintSizeGripInto(image);
  TCanvas* canvas = image->Canvas();
  // The canvas stays locked while its handle is in use by BitBlt.
  canvas->Lock();
  BitBlt(dc, p.x, p.y, w, h, canvas->Handle(), p.x, p.y, SRCCOPY);
  canvas->Unlock();
}

}  // namespace skin
