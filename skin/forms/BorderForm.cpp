#include "skin/forms/BorderForm.h"

#include <algorithm>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "skin/common/Composition.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/sCommonData.h"
#include "skin/core/ExtBorderValues.h"
#include "skin/core/MaskFrameSize.h"
#include "skin/forms/CaptionLeave.h"
#include "skin/forms/DwmEntries.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/MaskRegions.h"
#include "skin/paint/NinePieces.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"
#include "skin/paint/PixelRows.h"
#include "skin/paint/PixelView_Gdi.h"
#include "skin/paint/LayeredWindows_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// How often a pass-through looks whether the cursor has left the shadow.
constexpr UINT_PTR kPassThroughTimer = 0xAC41;
constexpr UINT kPassThroughCheck = 100;

// The owner's state bits an animation sets: while one runs the window
// belongs to it and the border keeps no client hole.
constexpr std::uint32_t kAnimationBits = 0x1180;
constexpr std::uint32_t kHidingBit = 0x200;
constexpr std::uint32_t kMinimizingBit = 0x100;
constexpr std::uint32_t kSyncBit = sfsBorderSync;

int Positive(int value, int fallback) { return value > 0 ? value : fallback; }

TZOrderObserver& ZOrderObserver() {
  static TZOrderObserver observer;
  return observer;
}

// A place in the z-order asked for the owner or the border window.
void PlaceInZOrder(HWND wnd, HWND insertAfter, UINT flags) {
  if (ZOrderObserver()) ZOrderObserver()(wnd, insertAfter);
  SetWindowPos(wnd, insertAfter, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE);
}

TsSkinManager* ManagerOf(TsSkinnedForm* owner) {
  TsCommonData* data = owner ? owner->SkinData() : nullptr;
  return data ? data->SkinManager() : nullptr;
}

// The extended border's picture (the skin's mask or the drawn shadow); null without one.
const TsMaskData* ExBorderMask(const TsSkinManager* manager) {
  return manager && manager->Skin() ? ExtBorderMaskOf(*manager->Skin()) : nullptr;
}

}  // namespace

TZOrderObserver SetZOrderObserver(TZOrderObserver observer) {
  TZOrderObserver old = std::move(ZOrderObserver());
  ZOrderObserver() = std::move(observer);
  return old;
}

// --- TacBorderWindow

TacBorderWindow::TacBorderWindow(TacBorderForm* border, HWND ownerWindow)
    : TacLayeredWindow(nullptr), border_(border), ownerWindow_(ownerWindow) {
  SetTag(AuxiliaryWindowTag);
}

void TacBorderWindow::CreateParams(TCreateParams& params) {
  TacLayeredWindow::CreateParams(params);
  // Owned by the form: it follows the form's minimizing and z-order.
  params.WndParent = ownerWindow_;
}

void TacBorderWindow::WndProc(TMessage& message) { border_->BorderWndProc(message); }

// --- TacBorderForm

TacBorderForm::TacBorderForm(TsSkinnedForm* owner) : owner_(owner) { ReadSkinValues(); }

TacBorderForm::~TacBorderForm() {
  FreeBorderWindow();
  if (blurRegion_) DeleteObject(blurRegion_);
}

void TacBorderForm::ReadSkinValues() {
  TsCommonData* data = owner_ ? owner_->SkinData() : nullptr;
  TsSkinManager* manager = data ? data->SkinManager() : nullptr;
  if (!manager || !manager->Skin()) return;
  const TsSkinData& skin = manager->SkinData();
  // Another skin's picture may be as large with other corners: its blur is made anew.
  if (blurRegion_) DeleteObject(blurRegion_);
  blurRegion_ = nullptr;
  Values.AlignOffset = skin.AlignOffset;
  Values.BorderWidth = std::max<int>(0, skin.BorderWidth);
  Values.TitleHeight = Positive(skin.TitleHeight, 30);
  Values.Shadow = skin.ExtShadow;
  if (manager->ExtBorderImage(false)) {
    const TsExtBorderMargins m = manager->ExtBorderMargins();
    Values.Margins = TBorderMargins{m.Left, m.Top, m.Right, m.Bottom};
  }
}

HWND TacBorderForm::OwnerWindow() const {
  if (OwnerWnd) return IsWindow(OwnerWnd) ? OwnerWnd : nullptr;
  TCustomForm* form = owner_ ? owner_->Form() : nullptr;
  return form && form->HandleAllocated() ? form->Handle() : nullptr;
}

int TacBorderForm::FrameWidth() const {
  // By the window's style: a scroll bar or an edge beside the client is no
  // part of the frame the skin's frame replaces.
  HWND wnd = OwnerWindow();
  return wnd ? FrameWidthOf(wnd, nullptr, false) : 0;
}

int TacBorderForm::SkinFrameWidth() const { return Values.BorderWidth > 0 ? Values.BorderWidth : FrameWidth(); }

int TacBorderForm::CaptionHeight() const { return SkinCaptionHeight ? SkinCaptionHeight() : Values.TitleHeight; }

void TacBorderForm::CreateBorderWindow() {
  if (aForm_) return;
  aForm_ = std::make_unique<TacBorderWindow>(this, OwnerWindow());
  aForm_->HandleNeeded();
}

HWND TacBorderForm::BorderWindow() const {
  return aForm_ && aForm_->HandleAllocated() ? aForm_->Handle() : nullptr;
}

std::unique_ptr<TWinControl> TacBorderForm::DetachBorderWindow() { return std::move(aForm_); }

void TacBorderForm::FreeBorderWindow() { aForm_.reset(); }

RECT TacBorderForm::Margins() const {
  return RECT{Values.Margins.Left, Values.Margins.Top, Values.Margins.Right, Values.Margins.Bottom};
}

int TacBorderForm::TopOffset() const {
  // The skin's title ends where the window's caption ends: on the row above
  // the client (or the menu line).
  HWND wnd = OwnerWindow();
  const bool captioned = wnd && (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  const bool tool = wnd && (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  const int system = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
  const int title = captioned ? CaptionHeight() - system - FrameWidth() : 0;
  return Values.Margins.Top + title;
}

int TacBorderForm::LeftOffset() const { return SkinFrameWidth() - FrameWidth() + Values.Margins.Left; }

TBitmap* TacBorderForm::OwnerPicture() const {
  if (WholeImage) return WholeImage();
  return owner_ && owner_->SkinData() ? owner_->SkinData()->CacheBmp() : nullptr;
}

RECT TacBorderForm::FrameRect() const {
  TBitmap* whole = OwnerPicture();
  return whole && !whole->Empty() ? RECT{0, 0, whole->Width(), whole->Height()} : RECT{0, 0, 0, 0};
}

void TacBorderForm::CutCorners(HRGN region) const {
  const TsMaskData* mask = ExBorderMask(ManagerOf(owner_));
  if (!mask) return;
  // The key pixels of the frame's corners are not the window's: cut where
  // the frame lies in the picture.
  const RECT frame = FrameRect();
  std::vector<TRect> cuts;
  paint::CollectCornerRects(cuts, frame.right - frame.left, *mask, false, 0);
  paint::CollectCornerRects(cuts, frame.right - frame.left, *mask, true, (frame.bottom - frame.top) - mask->WB);
  for (const TRect& c : cuts) {
    HRGN cut = CreateRectRgn(c.Left + frame.left, c.Top + frame.top, c.Right + frame.left, c.Bottom + frame.top);
    CombineRgn(region, region, cut, RGN_DIFF);
    DeleteObject(cut);
  }
}

HRGN TacBorderForm::MakeRgn(int width, int height) const {
  HWND border = BorderWindow();
  if (!border) return nullptr;
  if (width == 0 && height == 0) {  // the current size
    RECT r{};
    GetWindowRect(border, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
  }
  HWND wnd = OwnerWindow();
  const bool maximized = wnd && IsZoomed(wnd);
  TBorderBox box{0, 0, width, height};
  if (maximized)
    box = MaximizedBorderBox(Values.Margins, FrameWidth(), SkinFrameWidth() - FrameWidth(), width, height);
  HRGN region = CreateRectRgn(box.Left, box.Top, box.Right, box.Bottom);
  if (!maximized) CutCorners(region);
  const std::uint32_t state = owner_ ? owner_->StateBits() : 0;
  if (!(state & (kAnimationBits | kHidingBit)) && ClientHole) {
    // The form's client area is the form's own: a hole, so that the border
    // window never covers it. A difference, not a toggle: the hole stays a
    // hole whatever the base is.
    const RECT hole = ClientHole();
    HRGN cut = CreateRectRgn(hole.left, hole.top, hole.right, hole.bottom);
    CombineRgn(region, region, cut, RGN_DIFF);
    DeleteObject(cut);
  }
  return region;
}

void TacBorderForm::SetRegion(HRGN region) {
  HWND border = BorderWindow();
  // The system owns a region it accepted; one it refused is still ours.
  if (!border || !SetWindowRgn(border, region, FALSE)) {
    if (region) DeleteObject(region);
  }
}

void TacBorderForm::RestoreRgn() {
  if (!regionChanged_) return;
  if (HWND border = BorderWindow()) KillTimer(border, kPassThroughTimer);
  regionChanged_ = false;
  SetRegion(MakeRgn(0, 0));
}

void TacBorderForm::ComposeImage(TBitmap* formPicture) {
  // The owner's picture holds the whole extended frame, shadow included,
  // with the window at (LeftOffset, TopOffset): key pixels are no picture
  // (the region cuts them) and the system wants premultiplied colours.
  TBitmap* whole = formPicture ? formPicture : OwnerPicture();
  if (!whole || whole->Empty()) return;
  const int width = whole->Width(), height = whole->Height();
  if (!image_) image_.reset(paint::NewBitmap32(width, height));
  else if (image_->Width() != width || image_->Height() != height) image_->SetSize(width, height);
  BitBlt(image_->Canvas()->Handle(), 0, 0, width, height, whole->Canvas()->Handle(), 0, 0, SRCCOPY);
  GdiFlush();
  const paint::TPixelView view = paint::ViewOf(image_.get());
  for (int y = 0; y < view.Height; ++y) {
    std::uint32_t* row = view.Row32(y);
    for (int x = 0; x < view.Width; ++x) {
      if (row[x] == paint::KeyPixel) row[x] = 0;
      // Opaque pixels stay exactly as painted.
      const std::uint32_t a = row[x] >> 24;
      if (a == 255) continue;
      auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (scale((row[x] >> 16) & 0xFF) << 16) | (scale((row[x] >> 8) & 0xFF) << 8) |
               scale(row[x] & 0xFF);
    }
  }
}

void TacBorderForm::PushAlpha(std::uint8_t alpha) {
  HWND border = BorderWindow();
  RECT r{};
  if (!border || !image_ || image_->Empty() || !GetWindowRect(border, &r)) return;
  PushToLayeredWindow(border, *image_, alpha, POINT{r.left, r.top});
}

std::unique_ptr<TBitmap> TacBorderForm::BorderedPicture(TBitmap* formPicture) {
  if (!formPicture || formPicture->Empty()) return nullptr;
  ComposeImage(formPicture);
  if (!image_ || image_->Empty()) return nullptr;
  std::unique_ptr<TBitmap> copy(paint::NewBitmap32(image_->Width(), image_->Height()));
  BitBlt(copy->Canvas()->Handle(), 0, 0, image_->Width(), image_->Height(), image_->Canvas()->Handle(), 0, 0, SRCCOPY);
  return copy;
}

void TacBorderForm::UpdateBlurBehind(HWND border) {
  TsSkinManager* manager = ManagerOf(owner_);
  // Without composition there is nothing to blur (and nothing to switch off).
  if (!acDwmCompositionEnabled()) {
    blurBehind_ = false;
    return;
  }
  const bool wanted = manager && manager->Effects()->AllowAeroBluring() && manager->Skin() && manager->SkinData().AeroBlur;
  if (!wanted || !image_) {
    if (blurBehind_) acDwmEnableBlurBehind(border, false, nullptr);
    blurBehind_ = false;
    return;
  }
  // Blur all but the pure black of the four corner areas (each the size of
  // the margins): there the shadow shows what lies below. Made once for a
  // size and state of the picture, in runs of a row.
  const int w = image_->Width(), h = image_->Height();
  const bool active = GetActiveWindow() == OwnerWindow();
  if (!blurRegion_ || blurSize_.cx != w || blurSize_.cy != h || blurActive_ != active) {
    if (blurRegion_) DeleteObject(blurRegion_);
    blurRegion_ = CreateRectRgn(0, 0, w, h);
    blurSize_ = SIZE{w, h};
    blurActive_ = active;
    const TBorderMargins& m = Values.Margins;
    const paint::TPixelView view = paint::ViewOf(image_.get());
    const RECT corners[4] = {{0, 0, m.Left, m.Top}, {w - m.Right, 0, w, m.Top}, {0, h - m.Bottom, m.Left, h},
                             {w - m.Right, h - m.Bottom, w, h}};
    HRGN run = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& c : corners)
      for (int y = std::max<int>(0, c.top); y < std::min<int>(h, c.bottom); ++y) {
        const std::uint32_t* row = view.Row32(y);
        const int right = std::min<int>(w, c.right);
        for (int x = std::max<int>(0, c.left); x < right; ++x) {
          if (row[x] != 0) continue;
          int end = x + 1;
          while (end < right && row[end] == 0) ++end;
          SetRectRgn(run, x, y, end, y + 1);
          CombineRgn(blurRegion_, blurRegion_, run, RGN_DIFF);
          x = end;
        }
      }
    DeleteObject(run);
  }
  acDwmEnableBlurBehind(border, true, blurRegion_);  // the call copies it
  blurBehind_ = true;
}

void TacBorderForm::UpdateExBorders(bool repaint, std::uint8_t alpha) {
  if (suspended_ || updating_ || Application->Terminated()) return;
  HWND wnd = OwnerWindow();
  RECT ownerRect{};
  if (!wnd || !GetWindowRect(wnd, &ownerRect)) return;
  TsCommonData* data = owner_->SkinData();
  // Nothing while the owner prints itself into another device context.
  if (!data || data->Updating() || data->PrintDC) return;
  const std::uint32_t state = owner_->StateBits();
  // The border window hides with a hidden form, and with one minimized out
  // of sight (the system leaves owned windows on the screen; a minimize
  // flight carries its own picture). A form minimized to its title on the
  // screen keeps it: the title is drawn in the border window's picture.
  if ((!IsWindowVisible(wnd) || MinimizedOutOfSight(wnd)) && !(state & (kAnimationBits | kHidingBit))) {
    if (HWND border = BorderWindow(); border && IsWindowVisible(border))
      SetWindowPos(border, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // A hidden form keeps no frame picture: what changes in its title
    // meanwhile (repainting nothing) is drawn when it shows again.
    if (!IsWindowVisible(wnd) && dynamic_cast<TsSkinProvider*>(owner_)) {
      data->EmptyCache();
      data->BGChanged = true;
    }
    return;
  }
  CreateBorderWindow();
  HWND border = BorderWindow();
  if (!border) return;
  updating_ = true;
  const HWND insertAfter = KeepOwnerOnTop(wnd);
  if (data->BGChanged) {
    owner_->PaintNonClientArea();
    repaint = true;
  }
  // While an animation owns the window the border shows the whole form,
  // controls included, from a picture kept for the animation's length; a
  // new one only when the window has grown beyond it.
  TBitmap* formPicture = nullptr;
  if (((state & kAnimationBits) || AnimationRunning()) && !WholeImage) {
    const TBitmap* cache = OwnerPicture();
    const int wholeW = cache ? cache->Width() : 0, wholeH = cache ? cache->Height() : 0;
    if (!wholeForm_ || wholeForm_->Width() < wholeW || wholeForm_->Height() < wholeH) {
      wholeForm_ = owner_->CreateFormImage(false);
      repaint = true;
    }
    formPicture = wholeForm_.get();
  } else {
    wholeForm_.reset();
  }
  const RECT frame = FrameRect();
  const int w = frame.right, h = frame.bottom;
  const POINT position{ownerRect.left - LeftOffset(), ownerRect.top - TopOffset()};
  RECT current{};
  GetWindowRect(border, &current);
  const bool sameSize = current.right - current.left == w && current.bottom - current.top == h;
  UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
  if (state & kSyncBit) flags |= SWP_NOZORDER;
  if (!repaint) flags |= SWP_NOREDRAW;
  if ((!repaint && sameSize && image_) || mouseBusy_ || w <= 0 || h <= 0) {
    // Only moved: its place in the z-order is kept.
    SetWindowPos(border, nullptr, position.x, position.y, 0, 0, flags | SWP_NOSIZE | SWP_NOZORDER);
    if (IsWindowVisible(border)) {
      updating_ = false;
      return;
    }
  } else {
    ComposeImage(formPicture);
    // The system's own transitions would animate the form under its border.
    acDwmSetTransitions(wnd, true);
    UpdateBlurBehind(border);
    // A translucent move shows the whole form in the border window: its
    // region (no client hole) comes before the picture.
    const bool moving = (state & 0x80) != 0;
    if (moving) SetRegion(MakeRgn(w, h));
    PushToLayeredWindow(border, *image_, alpha, position);
    if (!moving) SetRegion(MakeRgn(w, h));
    regionChanged_ = false;
  }
  // Behind the form (an iconic form's border above the window before it),
  // or among the topmost windows with a topmost form.
  HWND after = insertAfter ? insertAfter : (IsIconic(wnd) || (state & kSyncBit)) ? GetWindow(wnd, GW_HWNDPREV) : wnd;
  if (IsWindowVisible(border)) {
    PlaceInZOrder(border, after, flags);
  } else {
    // Showing an owned window may briefly hide its owner's state from the
    // system; the visible bit is taken off for the call and put back
    // exactly as it was.
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    const bool wasVisible = (style & WS_VISIBLE) != 0;
    if (wasVisible) SetWindowLongPtrW(wnd, GWL_STYLE, style & ~WS_VISIBLE);
    PlaceInZOrder(border, after, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (wasVisible) SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) | WS_VISIBLE);
  }
  updating_ = false;
}

void TacBorderForm::FollowOwnerZOrder(bool topmost) {
  HWND wnd = OwnerWindow();
  HWND border = BorderWindow();
  if (!wnd || !border || updating_) return;
  PlaceInZOrder(border, topmost ? HWND_TOPMOST : wnd,
                SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

HWND TacBorderForm::KeepOwnerOnTop(HWND wnd) {
  constexpr UINT kReassert = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
  const bool topmost = (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (auto* provider = dynamic_cast<TsSkinProvider*>(owner_)) {
    // The active stay-on-top form comes to the top of its band again; the
    // border goes right behind it.
    if (provider->Form()->FormStyle() == fsStayOnTop && GetActiveWindow() == wnd) {
      PlaceInZOrder(wnd, HWND_TOP, kReassert);
      return nullptr;
    }
    if (!topmost) return nullptr;
    PlaceInZOrder(wnd, HWND_TOPMOST, kReassert);
    return HWND_TOPMOST;
  }
  if (!topmost) return nullptr;
  if (GetActiveWindow() == wnd) PlaceInZOrder(wnd, HWND_TOPMOST, kReassert);
  return HWND_TOPMOST;
}

void TacBorderForm::SetHotButton(int code) {
  if (OnHotButton) OnHotButton(code);
}

TBorderHitInput TacBorderForm::HitInput(POINT p) const {
  TBorderHitInput in;
  in.M = Values.Margins;
  in.AlignOffset = Values.AlignOffset;
  in.FrameWidth = FrameWidth();
  RECT r{};
  GetWindowRect(BorderWindow(), &r);
  in.Width = r.right - r.left;
  in.Height = r.bottom - r.top;
  in.CaptionHeight = CaptionHeight();
  HWND wnd = OwnerWindow();
  in.Maximized = wnd && IsZoomed(wnd);
  in.Sizable = wnd && (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_THICKFRAME);
  in.ButtonCode = ButtonAt ? ButtonAt(p) : 0;
  in.OnIcon = IconAt && IconAt(p);
  if (auto* provider = dynamic_cast<TsSkinProvider*>(owner_)) {
    // The menu line's rows answer as the menu; the grip's square sizes.
    if (const int row = provider->MenuLineHeight(); row > 0)
      in.MenuLineHeight = row * std::max(1, provider->MenuRows());
    TsSkinManager* manager = ManagerOf(owner_);
    const int grip = manager ? manager->ConstData().GripImage : -1;
    if (provider->GripShown() && manager && manager->IsValidImgIndex(grip))
      in.GripSize = MaskFrameWidth(manager->Skin()->Masks[static_cast<std::size_t>(grip)]);
  }
  return in;
}

int TacBorderForm::HitTest(POINT screenPoint) {
  if (OnExtHitTest) {
    TMessage m{WM_NCHITTEST, 0, MAKELPARAM(screenPoint.x, screenPoint.y), 0};
    OnExtHitTest(m);
    if (m.Result != 0) return static_cast<int>(m.Result);
  }
  HWND wnd = OwnerWindow();
  HWND border = BorderWindow();
  if (!wnd || !border || !IsWindowEnabled(wnd)) return -1;
  RECT r{};
  GetWindowRect(border, &r);
  const POINT p{screenPoint.x - r.left, screenPoint.y - r.top};
  const int code = BorderHitTest(HitInput(p), p.x, p.y);
  // The caption band reaches over the top margin: where the picture shows
  // nothing there (an alpha of 0) the click belongs to the window below.
  if ((code == HTCAPTION || code == HTMENU) && image_ && p.x >= 0 && p.y >= 0 && p.x < image_->Width() &&
      p.y < image_->Height() && (paint::ViewOf(image_.get()).Row32(p.y)[p.x] >> 24) == 0)
    return -1;
  return code;
}

void TacBorderForm::PassThrough(POINT screenPoint) {
  HWND border = BorderWindow();
  RECT r{};
  GetWindowRect(border, &r);
  // Start from the window's whole rectangle when it has no region (an
  // animation runs): a toggle there would leave a one-pixel window. A
  // difference also keeps a repeated message from filling the hole again.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(border, region) == ERROR) SetRectRgn(region, 0, 0, r.right - r.left, r.bottom - r.top);
  HRGN pixel = CreateRectRgn(screenPoint.x - r.left, screenPoint.y - r.top, screenPoint.x - r.left + 1,
                             screenPoint.y - r.top + 1);
  CombineRgn(region, region, pixel, RGN_DIFF);
  DeleteObject(pixel);
  SetRegion(region);
  regionChanged_ = true;
  SetTimer(border, kPassThroughTimer, kPassThroughCheck, nullptr);
}

void TacBorderForm::EndPassThroughWhenLeft(POINT screenPoint) {
  HWND border = BorderWindow();
  if (!regionChanged_ || !border) return;
  RECT r{};
  GetWindowRect(border, &r);
  if (PtInRect(&r, screenPoint) && HitTest(screenPoint) == -1) return;
  KillTimer(border, kPassThroughTimer);
  RestoreRgn();
}

void TacBorderForm::DoubleClick(int hitCode) {
  auto* provider = dynamic_cast<TsSkinProvider*>(owner_);
  HWND wnd = OwnerWindow();
  if (!provider || !wnd) return;
  TsSystemMenu* menu = provider->SystemMenu();
  switch (hitCode) {
    case HTCAPTION:
      if (IsZoomed(wnd) || IsIconic(wnd)) {
        if (!menu || menu->EnabledRestore()) SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else if (!menu || menu->EnabledMax()) {
        SendMessageW(wnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      }
      if (menu) menu->UpdateItems(false);
      return;
    case HTSYSMENU:
      SendMessageW(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    default:
      break;
  }
  // A sizable form stretches over the work area's height (top or bottom
  // band) or width (left or right band); the next double-click puts back
  // what it kept.
  const bool vertical = hitCode == HTTOP || hitCode == HTBOTTOM;
  if ((!vertical && hitCode != HTLEFT && hitCode != HTRIGHT) || provider->Form()->BorderStyle() != bsSizeable ||
      IsZoomed(wnd))
    return;
  const std::uint32_t bit = vertical ? 0x2000 : 0x4000;
  RECT r{};
  GetWindowRect(wnd, &r);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const int topOffset = TopOffset() - Values.Margins.Top, sideOffset = LeftOffset() - Values.Margins.Left;
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (owner_->StateBits() & bit) {
    owner_->SetStateBits(owner_->StateBits() & ~bit);
    if (vertical) SetWindowPos(wnd, nullptr, r.left, keptRect_.top, r.right - r.left, keptRect_.bottom - keptRect_.top, flags);
    else SetWindowPos(wnd, nullptr, keptRect_.left, r.top, keptRect_.right - keptRect_.left, r.bottom - r.top, flags);
    return;
  }
  if (vertical) {
    keptRect_.top = r.top;
    keptRect_.bottom = r.bottom;
    SetWindowPos(wnd, nullptr, r.left, work.top + topOffset, r.right - r.left,
                 work.bottom - work.top - topOffset - sideOffset, flags);
  } else {
    keptRect_.left = r.left;
    keptRect_.right = r.right;
    SetWindowPos(wnd, nullptr, work.left + sideOffset, r.top, work.right - work.left - 2 * sideOffset, r.bottom - r.top,
                 flags);
  }
  // Set once stretched: the form's next move puts the kept size back.
  owner_->SetStateBits(owner_->StateBits() | bit);
}

void TacBorderForm::SnapMove(WINDOWPOS& position) {
  auto* provider = dynamic_cast<TsSkinProvider*>(owner_);
  HWND wnd = OwnerWindow();
  HWND border = BorderWindow();
  if (!provider || !wnd || !border || !(provider->StateBits() & 0x80) || (position.flags & SWP_NOMOVE)) return;
  // The move ends with the form where its border was last put.
  movedTo_ = POINT{position.x, position.y};
  moved_ = true;
  if (!provider->ScreenSnap() || IsZoomed(wnd)) return;
  RECT r{};
  GetWindowRect(border, &r);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(border, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  // Measured on the form's frame: the border window's edges less the
  // margins, plus the reach of the sizing bands.
  const TBorderMargins& m = Values.Margins;
  const int a = Values.AlignOffset;
  const int width = ((position.flags & SWP_NOSIZE) ? r.right - r.left : position.cx) - m.Left - m.Right + 2 * a;
  const int height = ((position.flags & SWP_NOSIZE) ? r.bottom - r.top : position.cy) - m.Top - m.Bottom + 2 * a;
  int x = position.x + m.Left - a, y = position.y + m.Top - a;
  const int buffer = provider->SnapBuffer();
  SnapToEdge(x, work.right, buffer, width);
  SnapToEdge(y, work.bottom, buffer, height);
  SnapToEdge(x, work.left, buffer, 0);
  SnapToEdge(y, work.top, buffer, 0);
  position.x = x - m.Left + a;
  position.y = y - m.Top + a;
  movedTo_ = POINT{position.x, position.y};
}

bool TacBorderForm::TakeMovePosition(POINT& position) {
  if (!moved_) return false;
  moved_ = false;
  position = movedTo_;
  return true;
}

void TacBorderForm::OwnerShowWindow(TMessage& message) {
  auto* provider = dynamic_cast<TsSkinProvider*>(owner_);
  if (!provider) {
    aForm_->Inherited(message);
    return;
  }
  // Only the main form's border follows the system's showing and hiding of
  // owned windows; the provider shows and hides the others itself.
  if (provider->Form() != Application->MainForm() || !paint::LayeredWindowsAvailable() ||
      !provider->DrawNonClientArea()) {
    message.Result = 0;
    return;
  }
  if (message.WParam == 0) {
    const std::uint32_t state = provider->StateBits();
    if (state & kMinimizingBit) {
      message.Result = 0;
      return;
    }
    if (state & kHidingBit) return;
    if (CarryHideAnimation(*provider)) return;
  }
  aForm_->Inherited(message);
}

bool TacBorderForm::CarryHideAnimation(TsSkinProvider& provider) {
  TsSkinManager* manager = ManagerOf(owner_);
  HWND border = BorderWindow();
  TsCommonData* data = provider.SkinData();
  HWND wnd = OwnerWindow();
  // A form going to the taskbar is not hiding: its owned windows go with it.
  if (!manager || !border || !wnd || IsIconic(wnd) || !data || !data->CacheBmp() || !provider.AllowAnimation())
    return false;
  const TacFormHide& hide = *manager->AnimEffects()->FormHide();
  if (!hide.Active() || hide.Time() == 0) return false;
  // The border window stays up (the message is not passed on, so the system
  // does not hide it with its owner) and shows the whole form in its frame:
  // the hiding animation runs on it.
  provider.IncludeState(kHidingBit);
  std::unique_ptr<TBitmap> whole = provider.CreateFormImage(false);
  if (whole) {
    data->CacheBmp()->Assign(whole.get());
    data->BGChanged = false;
  }
  std::unique_ptr<TBitmap> picture = BorderedPicture(data->CacheBmp());
  if (!picture) return true;
  RECT r{};
  GetWindowRect(wnd, &r);
  PushToLayeredWindow(border, *picture, 255, POINT{r.left - LeftOffset(), r.top - TopOffset()});
  SetRegion(MakeRgn(picture->Width(), picture->Height()));
  regionChanged_ = false;
  SetWindowPos(border, HWND_TOP, 0, 0, 0, 0, 0x65B);
  return true;
}

void TacBorderForm::BorderWndProc(TMessage& message) {
  TacBorderWindow* window = aForm_.get();
  HWND wnd = OwnerWindow();
  const POINT screen{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
  switch (message.Msg) {
    case WM_MOUSEACTIVATE:
      message.Result = MA_NOACTIVATE;
      if (wnd && IsWindowEnabled(wnd)) SetForegroundWindow(wnd);
      return;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      message.Result = 1;
      return;
    case WM_SETCURSOR: {
      POINT p{};
      GetCursorPos(&p);
      const TBorderCursor cursor = BorderCursorOf(HitTest(p));
      const wchar_t* id = nullptr;
      switch (cursor) {
        case TBorderCursor::Arrow: id = IDC_ARROW; break;
        case TBorderCursor::SizeWE: id = IDC_SIZEWE; break;
        case TBorderCursor::SizeNS: id = IDC_SIZENS; break;
        case TBorderCursor::SizeNWSE: id = IDC_SIZENWSE; break;
        case TBorderCursor::SizeNESW: id = IDC_SIZENESW; break;
        case TBorderCursor::Default: break;
      }
      if (id) {
        SetCursor(LoadCursorW(nullptr, id));
        message.Result = 1;
        return;
      }
      break;
    }
    case WM_NCHITTEST: {
      window->Inherited(message);
      // Over the shadow the client answer stands: the mouse messages come as
      // client messages and go through below. On the frame all input comes
      // as non-client messages, which go to the form.
      // Over the shadow no caption button stays hot.
      if (HitTest(screen) != -1) message.Result = 19;  // HTBORDER
      else SetHotButton(-1);
      EndPassThroughWhenLeft(screen);
      return;
    }
    case WM_NCMOUSEMOVE: {
      const int hit = HitTest(screen);
      message.Result = hit;
      const bool button = hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTCLOSE || hit == HTHELP ||
                          (hit >= htUserButton && hit < htTitleItem);
      SetHotButton(button ? hit : 0);
      // The mouse may leave the border window straight from the button,
      // where no other move of the border's comes: its leave ends the hover.
      if (button) TrackCaptionLeave(BorderWindow());
      return;
    }
    case WM_NCMOUSELEAVE:
      // The owner's hot button goes back, unless the mouse is on it again.
      if (wnd) SendMessageW(wnd, WM_NCMOUSELEAVE, 0, 0);
      return;
    case WM_NCLBUTTONDBLCLK:
      if (dynamic_cast<TsSkinProvider*>(owner_)) {
        DoubleClick(HitTest(screen));
        return;
      }
      break;
    case WM_SHOWWINDOW:
      OwnerShowWindow(message);
      return;
    case WM_WINDOWPOSCHANGING:
      if (auto* position = reinterpret_cast<WINDOWPOS*>(message.LParam)) SnapMove(*position);
      break;
    case WM_WINDOWPOSCHANGED: {
      auto* provider = dynamic_cast<TsSkinProvider*>(owner_);
      // A fading caption button would be drawn where the form no longer is;
      // a change of z-order alone leaves it running.
      const auto* position = reinterpret_cast<const WINDOWPOS*>(message.LParam);
      if (provider && position && (~position->flags & (SWP_NOMOVE | SWP_NOSIZE))) provider->StopTitleAnimations();
      window->Inherited(message);
      if (!provider || inPositionChange_ || provider->Form()->FormStyle() != fsStayOnTop ||
          provider->Form()->ComponentState().Contains(csDestroying) || !wnd)
        return;
      // A stay-on-top form's border stays with it: topmost itself when the
      // desktop composes and the form is the active main form.
      inPositionChange_ = true;
      const bool topmost = acDwmCompositionEnabled() && provider->Form() == Application->MainForm() &&
                           GetActiveWindow() == wnd;
      SetWindowPos(BorderWindow(), topmost ? HWND_TOPMOST : wnd, 0, 0, 0, 0, 0x65B & ~SWP_SHOWWINDOW);
      inPositionChange_ = false;
      return;
    }
    case WM_NCLBUTTONDOWN:
      updating_ = false;
      // The caption pressed on the border itself: the form moves with the
      // border window (the owner's translucent move), nothing else.
      if (auto* provider = dynamic_cast<TsSkinProvider*>(owner_);
          provider && HitTest(screen) == HTCAPTION && provider->StartMoveFromBorder()) {
        message.Result = 0;
        return;
      }
      [[fallthrough]];
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
      if (wnd) {
        const int hit = HitTest(screen);
        const WPARAM code = message.Msg == WM_NCLBUTTONDOWN && hit == HTSYSMENU ? HTSYSMENU : static_cast<WPARAM>(-1);
        message.Result = SendMessageW(wnd, message.Msg, code, message.LParam);
      }
      return;
    case WM_NCRBUTTONDOWN:
      if (wnd) message.Result = SendMessageW(wnd, message.Msg, static_cast<WPARAM>(HitTest(screen)), message.LParam);
      return;
    case WM_TIMER:
      if (message.WParam == kPassThroughTimer) {
        POINT p{};
        GetCursorPos(&p);
        EndPassThroughWhenLeft(p);
        return;
      }
      break;
    default:
      if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSEFIRST + 9) {
        POINT p{};
        GetCursorPos(&p);
        if (HitTest(p) == -1 && !mouseBusy_) {
          mouseBusy_ = true;
          PassThrough(p);
          mouseBusy_ = false;
        } else {
          EndPassThroughWhenLeft(p);
        }
        return;
      }
      break;
  }
  if (window) window->Inherited(message);
}

}  // namespace skin
