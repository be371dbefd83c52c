/*
 * Plays the show animations of skinned forms and dialogs and the change animation after a new
 * skin. A show builds a picture of the window and places a layered window directly above the
 * target. That window is the extended border's own window, or else a new auxiliary one. Frames of
 * growing alpha are pushed into it, and then the z-order is swapped so the real window, redrawn,
 * takes over from behind. For controls that are not forms, the change animation keeps one cover
 * window and one still screen picture in file-level state. ShowOutputWindow captures them, and
 * AnimChange cross-fades from the still picture to the new one, then drops the picture.
 */
#include "skin/common/WindowAnimations.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "skin/common/AnimationScopes.h"
#include "skin/common/Composition.h"
#include "skin/common/ControlImages.h"
#include "skin/common/LayeredImages.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/common/sCommonData.h"
#include "skin/core/AnimFrames.h"
#include "skin/paint/LayeredWindows_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

using BitmapPtr = std::unique_ptr<TBitmap>;

BitmapPtr NewBitmap(int width, int height) { return BitmapPtr(paint::NewBitmap32(width, height)); }

// Sets every pixel's alpha to 255, so a picture drawn without alpha is not pushed as transparent.
void MakeOpaque(TBitmap& bmp) { paint::FillAlphaRect(&bmp, TRect{0, 0, bmp.Width(), bmp.Height()}, 255, false); }

// Frames 0..Steps of a show on a layered window: the alpha grows, and in
// mode atAero the picture grows from an eighth inside its edges.
void RunShowFrames(HWND layered, TBitmap& image, POINT position, int steps, std::uint8_t maxAlpha, TacAnimType mode,
                   bool dialog) {
  const int width = image.Width();
  const int height = image.Height();
  BitmapPtr frame;
  // The scratch frame exists only for a zoom with steps; otherwise the picture itself is pushed on
  // each frame.
  if (mode == atAero && steps > 0) frame = NewBitmap(width, height);
  // Pushes steps + 1 frames and sleeps between them but not after the last. For example, steps 4
  // gives five pushes and four sleeps, and steps 0 gives a single push of frame 0.
  for (int i = 0; i <= steps; ++i) {
    TBitmap& shown = frame ? DrawZoomFrame(*frame, image, ZoomInRect(i, steps, width, height)) : image;
    PushToLayeredWindow(layered, shown, ShowFrameAlpha(i, steps, maxAlpha, dialog), position);
    if (i < steps) Sleep(AnimFrameMs);
  }
}

// The window directly above Target in the z-order (the layered window goes
// there), or topmost for a topmost target.
HWND InsertAfterFor(HWND target) {
  // A topmost target could never be covered by a non-topmost window, so the layered window goes
  // topmost too.
  if (GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_TOPMOST) return HWND_TOPMOST;
  HWND above = GetWindow(target, GW_HWNDPREV);
  return above ? above : HWND_TOP;
}

void PlaceLayered(HWND layered, HWND target, POINT position, SIZE size) {
  ShowWindow(layered, SW_SHOWNOACTIVATE);
  // SWP_NOSENDCHANGING keeps the layered window from receiving WM_WINDOWPOSCHANGING while it is
  // placed, and its show does not activate it.
  SetWindowPos(layered, InsertAfterFor(target), position.x, position.y, size.cx, size.cy,
               SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

std::unique_ptr<TacLayeredWindow> NewAuxiliaryWindow(POINT position, SIZE size) {
  // The window has no parent, and its handle is created at once so Handle() is valid before it is
  // placed.
  std::unique_ptr<TacLayeredWindow> aux(New<TacLayeredWindow>(nullptr));
  aux->SetBounds(position.x, position.y, size.cx, size.cy);
  aux->HandleNeeded();
  return aux;
}

// A window put directly behind another without moving it.
void PutBehind(HWND wnd, HWND front) {
  SetWindowPos(wnd, front, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
}

// The layered window a form's picture is shown in: its extended border's
// window, else a new auxiliary window over the form.
struct FormLayer {
  std::unique_ptr<TacLayeredWindow> aux;
  HWND wnd = nullptr;
  POINT position{};
  SIZE size{};
};

// The position comes from the target's window rectangle, and the size from the picture, not from
// the window. With a border window the position moves up and left by the border offsets, because
// the bordered picture starts outside the form. The aux member owns an auxiliary window and
// destroys it along with the FormLayer.
FormLayer LayerOver(HWND target, TsExtBorder* border, const TBitmap& image) {
  FormLayer layer;
  RECT wr{};
  GetWindowRect(target, &wr);
  layer.position = POINT{wr.left, wr.top};
  layer.size = SIZE{image.Width(), image.Height()};
  if (border && border->BorderWindow()) {
    layer.wnd = border->BorderWindow();
    layer.position.x -= border->LeftOffset();
    layer.position.y -= border->TopOffset();
  } else {
    layer.aux = NewAuxiliaryWindow(layer.position, layer.size);
    layer.wnd = layer.aux->Handle();
  }
  PlaceLayered(layer.wnd, target, layer.position, layer.size);
  return layer;
}

// The form's picture as the animations show it: skinned frame, controls,
// opaque without extended borders.
BitmapPtr FormPicture(TCustomForm& form, TsSkinnedForm* provider, bool withBorder) {
  if (withBorder && provider) {
    // The border window shows the form inside its extended frame.
    BitmapPtr image = provider->CreateFormImage(false);
    TsExtBorder* border = provider->ExtBorder();
    // If either the form image or the border is missing the result is null, and the callers then
    // return without animating.
    return image && border ? border->BorderedPicture(image.get()) : nullptr;
  }
  BitmapPtr image = NewBitmap(form.Width(), form.Height());
  // The cached frame is repainted before CopyControlImage draws the form through the provider.
  if (provider && provider->DrawNonClientArea()) provider->PaintNonClientArea();
  CopyControlImage(*image, &form, 0, provider, 0);
  MakeOpaque(*image);
  return image;
}

// The one cover window of the change animation and its still picture.
class TOutputWindow : public TCustomControl {
 public:
  explicit TOutputWindow(TComponent* owner) : TCustomControl(owner) {
    SetText(L"acOutputWindow");
    SetVisible(false);
    SetColor(static_cast<TColor>(0xFF00FF));
    SetTag(AuxiliaryWindowTag);
  }
  ~TOutputWindow() override;
  HWND topmostOwner = nullptr;

 protected:
  // Without a parent the cover becomes a popup owned by the application window. It is made topmost
  // when the control it covers is topmost, so it can still lie above that control.
  void CreateParams(TCreateParams& params) override {
    TCustomControl::CreateParams(params);
    if (!Parent() && !ParentWindow()) {
      params.Style = WS_POPUP;
      if (topmostOwner && (GetWindowLongW(topmostOwner, GWL_EXSTYLE) & WS_EX_TOPMOST))
        params.ExStyle |= WS_EX_TOPMOST;
      params.WndParent = Application->Handle();
    }
  }
  // Erase and non-client paint are swallowed, so the window's colour is never painted over the
  // still picture.
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_ERASEBKGND) {
      message.Result = 1;
      return;
    }
    if (message.Msg == WM_NCPAINT) {
      message.Result = 0;
      return;
    }
    TCustomControl::WndProc(message);
  }
};

// This state is shared by all calls: there is one cover window, and stillImage holds the screen
// picture from ShowOutputWindow until AnimChange resets it.
TOutputWindow* outputWindow = nullptr;
BitmapPtr stillImage;

// The control that owns the cover frees it with itself.
TOutputWindow::~TOutputWindow() {
  // Clearing the pointer when the owning control frees the cover keeps the functions below from
  // using a destroyed window.
  if (outputWindow == this) outputWindow = nullptr;
}

}  // namespace

void AnimShowForm(TsSkinnedForm& provider, std::uint16_t time, std::uint8_t maxAlpha, TacAnimType mode) {
  TsCommonData* data = provider.SkinData();
  TCustomForm* form = provider.Form();
  // Without a non-empty cache or a window handle the function returns, and then AfterAnimation is
  // not called either.
  if (!data || !data->CacheBmp() || data->CacheBmp()->Empty() || !form || !form->HandleAllocated()) return;
  AnimationFlagScope flag;
  const HWND target = form->Handle();
  RedrawOnExit redraw(target);
  TsExtBorder* border = provider.ExtBorder();
  const bool withBorder = border && border->BorderWindow();
  BitmapPtr image = FormPicture(*form, &provider, withBorder);
  if (!image || image->Empty()) return;
  FormLayer layer = LayerOver(target, border, *image);
  const HWND layered = layer.wnd;
  RunShowFrames(layered, *image, layer.position, AnimSteps(time), maxAlpha, mode, false);
  // An alpha-blended form gets the final alpha, so the real window matches the last frame.
  if (form->AlphaBlend()) form->SetAlphaBlendValue(maxAlpha);
  // The order matters. The target goes behind the last frame and is redrawn there, unseen, and
  // only then is the layered window put behind it. Under composition the sleep leaves one frame
  // for the redrawn window to appear first.
  PutBehind(target, layered);
  redraw.Release();
  SetAnimationRunning(false);
  RedrawWindow(target, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
  if (acDwmCompositionEnabled()) Sleep(AnimFrameMs);
  PutBehind(layered, target);
  // An auxiliary window is destroyed; a border window is rendered again and pushed at full alpha
  // instead.
  if (layer.aux) layer.aux.reset();
  else border->UpdateExBorders(false, 255);
  provider.AfterAnimation();
}

void AnimShowDlg(TsAnimatedDialog& dialog, std::uint16_t time, std::uint8_t maxAlpha, TacAnimType mode) {
  AnimationFlagScope flag;
  TBitmap* cache = dialog.CacheBmp();
  const HWND target = dialog.Window();
  if (!cache || cache->Empty() || !target) return;
  RedrawOnExit redraw(target);
  TsExtBorder* border = dialog.ExtBorder();
  const bool withBorder = border && border->BorderWindow();
  RECT wr{};
  GetWindowRect(target, &wr);
  const POINT offset = withBorder ? dialog.ExtBorderOffset() : POINT{0, 0};
  const POINT position{wr.left - offset.x, wr.top - offset.y};
  const SIZE size{cache->Width(), cache->Height()};
  std::unique_ptr<TacLayeredWindow> aux;
  // The auxiliary window is assigned inside the conditional, so aux owns it until the function
  // returns.
  const HWND layered = withBorder ? border->BorderWindow() : (aux = NewAuxiliaryWindow(position, size))->Handle();
  dialog.PaintNonClientArea();
  BitmapPtr image = NewBitmap(size.cx, size.cy);
  HDC dc = image->Canvas()->Handle();
  // The cache is copied first. Then the client is painted at the client offsets, clipped to the
  // client size, and SaveDC/RestoreDC undo the origin and the clip afterwards.
  BitBlt(dc, 0, 0, size.cx, size.cy, cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  RECT client{};
  GetClientRect(target, &client);
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, dialog.ClientOffsetX(), dialog.ClientOffsetY(), nullptr);
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  dialog.PaintClientArea(dc);
  RestoreDC(dc, saved);
  // With a border, only the client rectangle is made opaque and the frame keeps its own alpha. For
  // example, offsets (8, 30) and a 400x300 client give the rectangle 8,30 to 408,330.
  if (withBorder)
    paint::FillAlphaRect(image.get(),
                         TRect{dialog.ClientOffsetX(), dialog.ClientOffsetY(), dialog.ClientOffsetX() + client.right,
                               dialog.ClientOffsetY() + client.bottom},
                         255, false);
  else
    MakeOpaque(*image);
  PlaceLayered(layered, target, position, size);
  RunShowFrames(layered, *image, position, AnimSteps(time), maxAlpha, mode, true);
  SetWindowRgn(layered, nullptr, FALSE);
  redraw.Release();
  SetAnimationRunning(false);
  // The border is suspended while the dialog redraws and resets its region. After that it renders
  // again and pushes at full alpha.
  if (withBorder) {
    border->SetSuspended(true);
    RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    dialog.ApplyWindowRegion(false);
    border->SetSuspended(false);
    border->UpdateExBorders(true, 255);
  } else {
    RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  }
  PutBehind(layered, target);
}

// The picture is taken from the screen, so it shows whatever is visible at the control's
// rectangle. The bitmap is kept when its size already matches.
void ShowOutputWindow(TWinControl* control) {
  if (!control || !control->HandleAllocated()) return;
  RECT wr{};
  GetWindowRect(control->Handle(), &wr);
  const int width = control->Width();
  const int height = control->Height();
  if (!stillImage || stillImage->Width() != width || stillImage->Height() != height)
    stillImage = NewBitmap(width, height);
  HDC screen = GetDC(nullptr);
  BitBlt(stillImage->Canvas()->Handle(), 0, 0, width, height, screen, wr.left, wr.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  if (!outputWindow) outputWindow = New<TOutputWindow>(control);
  outputWindow->topmostOwner = control->Handle();
  // A child control gets the cover as a sibling placed in parent coordinates. A top-level control
  // gets it as a popup placed in screen coordinates.
  if (TWinControl* parent = control->Parent()) {
    outputWindow->SetParent(parent);
    outputWindow->SetBounds(control->Left(), control->Top(), width, height);
    // Directly above the control: below the sibling that lies above it.
    const HWND above = GetWindow(control->Handle(), GW_HWNDPREV);
    // When the cover is already the window directly above the control, its z-order is left as it
    // is.
    if (above != outputWindow->Handle())
      SetWindowPos(outputWindow->Handle(), above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(outputWindow->Handle(), SW_SHOWNA);
  } else {
    outputWindow->SetParent(nullptr);
    outputWindow->SetBounds(wr.left, wr.top, width, height);
    HWND above = GetWindow(control->Handle(), GW_HWNDPREV);
    SetWindowPos(outputWindow->Handle(), above ? above : HWND_TOP, wr.left, wr.top, width, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  // The still picture shows at once, before the control changes.
  HDC dc = GetWindowDC(outputWindow->Handle());
  BitBlt(dc, 0, 0, width, height, stillImage->Canvas()->Handle(), 0, 0, SRCCOPY);
  ReleaseDC(outputWindow->Handle(), dc);
}

HWND AnimationCoverWindow() {
  // This is null while the cover is hidden or has no handle.
  return outputWindow && outputWindow->HandleAllocated() && IsWindowVisible(outputWindow->Handle())
             ? outputWindow->Handle()
             : nullptr;
}

void AnimChange(TWinControl* control, std::uint16_t time, std::uint8_t maxAlpha, TacAnimType mode) {
  if (!control || !control->HandleAllocated()) return;
  const HWND target = control->Handle();
  auto* form = dynamic_cast<TForm*>(control);
  // Forms fade their new picture in through a layered window. Other controls, or any control when
  // layered windows are unavailable, cross-fade on the cover.
  if (form && paint::LayeredWindowsAvailable()) {
    AnimationFlagScope flag;
    RedrawOnExit redraw(target);
    TsSkinnedForm* provider = SkinnedFormOf(form);
    TsExtBorder* border = provider ? provider->ExtBorder() : nullptr;
    const bool withBorder = border && border->BorderWindow();
    BitmapPtr image = FormPicture(*form, provider, withBorder);
    if (!image || image->Empty()) return;
    FormLayer layer = LayerOver(target, border, *image);
    RunShowFrames(layer.wnd, *image, layer.position, AnimSteps(time), maxAlpha, mode, false);
    // The region is recomputed after the frames, so the window takes the corner cut-outs of the
    // new skin.
    if (provider && provider->DrawNonClientArea()) {
      provider->InitRegionRects();
      provider->ApplyWindowRegion(true);
    }
    redraw.Release();
    RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return;
  }
  // A cover that is already showing is reused together with its still picture. The function stops
  // if there is no cover or no picture.
  if (!AnimationCoverWindow()) ShowOutputWindow(control);
  if (!AnimationCoverWindow() || !stillImage) return;
  AnimationFlagScope flag;
  // Only a visible control is redrawn on exit.
  RedrawOnExit redraw(control->Visible() ? target : nullptr);
  const int width = control->Width();
  const int height = control->Height();
  BitmapPtr fresh = NewBitmap(width, height);
  CopyControlImage(*fresh, control, 0, nullptr, 0);
  const HWND cover = outputWindow->Handle();
  HDC dc = GetWindowDC(cover);
  // Releases the cover's window DC on every way out of the function.
  struct ReleaseDc {
    HWND wnd;
    HDC dc;
    ~ReleaseDc() { ReleaseDC(wnd, dc); }
  } releaseDc{cover, dc};
  const int steps = AnimSteps(time);
  // The cross-fade runs only when the still picture has the control's size; otherwise the new
  // picture replaces it at once. The mix bitmap starts null, is drawn only after BlendBitmaps has
  // set it, and is deleted after the loop.
  if (steps > 0 && stillImage->Width() == width && stillImage->Height() == height) {
    TBitmap* mix = nullptr;
    for (int frame = 0; frame <= steps; ++frame) {
      paint::BlendBitmaps(mix, stillImage.get(), fresh.get(), static_cast<std::uint16_t>(CrossFadeWeight(frame, steps)),
                          nullptr);
      if (mix) BitBlt(dc, 0, 0, width, height, mix->Canvas()->Handle(), 0, 0, SRCCOPY);
      if (frame < steps) Sleep(AnimFrameMs);
    }
    delete mix;
  }
  // The last thing drawn is always the full new picture.
  BitBlt(dc, 0, 0, width, height, fresh->Canvas()->Handle(), 0, 0, SRCCOPY);
  SetAnimationRunning(false);
  if (control->Visible()) {
    redraw.Release();
    RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    // The cover is hidden unless the control is a form that has WS_EX_LAYERED.
    if (!(form && (GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_LAYERED)))
      SetWindowPos(cover, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The still picture is dropped, so the next cover captures the screen afresh.
  stillImage.reset();
}

}  // namespace skin
