// The form's own face in the image and in its client area: the section over
// the parent's background (a parented form shows its parent through a
// see-through section), the simple form's flat colour with its border, and
// where the image lies on the screen.
#include <algorithm>

#include "classlib/controls/Forms.h"
#include "skin/common/ParentBackground.h"
#include "skin/common/ParentBorders.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/core/SkinCommand.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/ProviderDC.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/SectionBackground_Gdi.h"

namespace skin {

using namespace classlib;

TColor TsSkinProvider::FormColor() const {
  const TsGeneralData* section = skinData_->Section();
  if (!section || !Skinned() || skinData_->CustomColor()) return ColorToRGB(form_->Color());
  return formActive_ && section->States > 1 ? section->HotColor : section->Color;
}

void TsSkinProvider::FormOrigin(POINT& p) const {
  p = POINT{0, 0};
  HWND wnd = FormHandle();
  if (!wnd) return;
  if (form_->FormStyle() != fsMDIChild) {
    // The window's corner, less where the window lies in a border window's picture.
    RECT r{};
    GetWindowRect(wnd, &r);
    const POINT inImage = ImageOrigin();
    p = POINT{r.left - inImage.x, r.top - inImage.y};
    return;
  }
  // An MDI child's image starts its frame and caption before its client.
  ClientToScreen(wnd, &p);
  p.x -= FrameWidthOf(wnd, ExtBorder(), true);
  p.y -= InnerFrameWidth(wnd, ExtBorder(), true) + (IsIconic(wnd) ? 0 : ProviderCaptionHeight(true));
}

void TsSkinProvider::ImagePoint(int x, int y, POINT& p) const {
  FormOrigin(p);
  p = POINT{x - p.x, y - p.y};
}

void TsSkinProvider::PaintFormBackground(TBitmap* image, const TRect& frame, int state) {
  // A parented form paints over its parent's background at its place.
  TacCacheInfo ci = EmptyCacheInfo;
  if (TWinControl* parent = form_->Parent()) {
    TacBGInfo bg;
    bg.PleaseDraw = false;
    QueryControlBackground(bg, parent, false);
    BgInfoToCacheInfo(bg, ci);
  }
  const TPoint offset{form_->Left(), form_->Top()};
  const bool plain = PlainBorder();
  if (skinData_->CtrlSkinState & StateSimpleBackground) {
    // One colour (the whole form rectangle, so that nothing of an earlier
    // picture stays where the client will be filled) and the border mask
    // over the parent's background.
    paint::FillRect32(image, frame, FormColor(), 255);
    if (borderForm_ && (plain || !skinData_->BorderMask())) return;
    TRect inner{};
    PaintBorderFromParent(image->Canvas()->Handle(), frame, FrameWithBorderWidth(true), *skinData_, state, inner);
    return;
  }
  // A frameless top-level form (or the border picture's frame) shows only
  // the section's background: no border mask along its client's edges.
  const bool frameless = form_->BorderStyle() == bsNone && form_->FormStyle() != fsMDIChild &&
                         !(GetWindowLongPtrW(FormHandle(), GWL_STYLE) & WS_CHILD);
  if (frameless && (!form_->Parent() || plain)) {
    paint::PaintSectionBackground(skinData_->SkinIndex, skinData_->SkinSection(), ci, state, frame, offset, image,
                                  Manager(), paint::TStateTextures{skinData_->Texture, skinData_->HotTexture},
                                  kSkinKeyColor);
    return;
  }
  PaintSectionItem(*skinData_, ci, true, state, frame, offset, image, true);
}

void TsSkinProvider::PaintSimpleClient(HDC dc, const RECT& client) {
  if (form_->FormStyle() != fsMDIForm) {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(FormColor()));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  }
  // The skin's border where it is wider than the window's frame reaches into
  // the client area: those strips come from the image.
  const TsMaskData* border = skinData_->BorderMask();
  TBitmap* image = skinData_->CacheBmp();
  HWND wnd = FormHandle();
  if (!border || !drawNonClientArea_ || !image || image->Empty() || !wnd || !HasBorder()) return;
  const int left = ClientOffsetX(), top = ClientOffsetY();  // the client's place in the image
  const int frameLeft = ExBorderMargins().left, frameTop = ExBorderMargins().top;
  const int frameRight = image->Width() - ExBorderMargins().right;
  const int frameBottom = image->Height() - ExBorderMargins().bottom;
  const int reachLeft = frameLeft + border->WL - left, reachTop = frameTop + border->WT - top;
  const int reachRight = (left + client.right) - (frameRight - border->WR);
  const int reachBottom = (top + client.bottom) - (frameBottom - border->WB);
  ImageDC from(image);
  const auto strip = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0) BitBlt(dc, x, y, w, h, from.Handle(), left + x, top + y, SRCCOPY);
  };
  strip(0, 0, client.right, reachTop);
  strip(0, 0, reachLeft, client.bottom);
  strip(client.right - reachRight, 0, reachRight, client.bottom);
  strip(0, client.bottom - reachBottom, client.right, reachBottom);
}

}  // namespace skin
