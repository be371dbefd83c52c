// The hide fade: a layered copy of a window faded (or shrunk) out on the
// library's hide timer.
#include <windows.h>

#include "classlib/controls/Application.h"
#include "classlib/controls/Forms.h"
#include "skin/common/AnimationScopes.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/LayeredImages.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/common/WindowAnimations.h"
#include "skin/common/sCommonData.h"
#include "skin/core/AnimFrames.h"
#include "skin/core/AppHooks.h"
#include "skin/core/ThreadedTimer.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/GlowWindows_Gdi.h"
#include "skin/paint/PixelCopies_Gdi.h"
#include "skin/paint/PixelFills_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

using BitmapPtr = std::unique_ptr<TBitmap>;

// A 32-bit bitmap owned by the returned pointer.
BitmapPtr NewBitmap(int width, int height) { return BitmapPtr(paint::NewBitmap32(width, height)); }

// A pixel copy through BitBlt at the source's full size.
BitmapPtr CopyOf(TBitmap& source) {
  BitmapPtr copy = NewBitmap(source.Width(), source.Height());
  BitBlt(copy->Canvas()->Handle(), 0, 0, source.Width(), source.Height(), source.Canvas()->Handle(), 0, 0, SRCCOPY);
  return copy;
}

// Plays one hide animation at a time. Start takes ownership of a layered window and its picture.
// Each TimeHandler tick then pushes the next frame, until step passes steps and everything is
// released.
class TacHideTimer : public TacThreadedTimer {
 public:
  explicit TacHideTimer(TComponent* owner) : TacThreadedTimer(owner, nullptr, true) {}
  ~TacHideTimer() override { Release(); }

  void Start(std::unique_ptr<TWinControl> wnd, BitmapPtr bmp, std::uint8_t maxAlpha, TacAnimType mode, int steps) {
    // A hide already under way is dropped: its window and bitmaps are freed before the new ones
    // are taken.
    Release();
    wnd_ = std::move(wnd);
    source_ = std::move(bmp);
    maxAlpha_ = maxAlpha;
    mode_ = mode;
    steps_ = steps;
    step_ = 0;
    const HWND handle = wnd_->Handle();
    RECT r{};
    GetWindowRect(handle, &r);
    // The window's screen position is kept so that every frame is pushed at the same place.
    position_ = POINT{r.left, r.top};
    MakeLayered(handle);
    // The first frame is shown at full maxAlpha before the window becomes visible and topmost.
    PushToLayeredWindow(handle, *source_, maxAlpha_, position_);
    ShowWindow(handle, SW_SHOWNOACTIVATE);
    SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    frame_ = NewBitmap(source_->Width(), source_->Height());
    // When timer ticks can no longer arrive, the steps run here in a loop with AnimFrameMs sleeps,
    // until TimeHandler releases the window.
    if (ApplicationTerminating() || Application->Terminated() || !InnerTimer()) {
      // No timer ticks any more: the fade runs here to its end.
      while (wnd_) {
        TimeHandler();
        if (wnd_) Sleep(AnimFrameMs);
      }
      return;
    }
    SetInterval(AnimFrameMs);
    SetEnabled(true);
  }

  bool Running() const { return wnd_ != nullptr; }

 protected:
  void TimeHandler() override {
    // A window whose handle is gone ends the animation.
    if (!wnd_ || !wnd_->HandleAllocated()) {
      Finish();
      return;
    }
    // Aero mode draws a shrinking zoom of the source into frame_; the other modes push the source
    // unchanged while only the alpha falls.
    TBitmap& shown = mode_ == atAero
                         ? DrawZoomFrame(*frame_, *source_, ZoomOutRect(step_, steps_, source_->Width(), source_->Height()))
                         : *source_;
    PushToLayeredWindow(wnd_->Handle(), shown, HideFrameAlpha(step_, steps_, maxAlpha_), position_);
    // Step runs from 0 to steps inclusive, so steps+1 frames are shown. For example, steps 10
    // shows frames 0 to 10 and finishes after the eleventh.
    if (++step_ > steps_) Finish();
  }

 private:
  void Finish() {
    SetInterval(65535);
    SetEnabled(false);
    Release();
  }
  void Release() {
    wnd_.reset();
    source_.reset();
    frame_.reset();
  }

  std::unique_ptr<TWinControl> wnd_;
  BitmapPtr source_;
  BitmapPtr frame_;
  POINT position_{};
  std::uint8_t maxAlpha_ = 255;
  TacAnimType mode_ = atFading;
  int steps_ = 0;
  int step_ = 0;
};

// Made on first use with the application as owner, then reused for every hide.
TacHideTimer* hideTimer = nullptr;

// A layered window over a window's place, for a hide without a prepared one.
std::unique_ptr<TWinControl> CoverOver(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  // Only the bounds are set and the handle created; the window stays hidden until Start shows it.
  std::unique_ptr<TWinControl> cover(New<TacLayeredWindow>(nullptr));
  cover->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  cover->HandleNeeded();
  return cover;
}

}  // namespace

void AnimHideWindow(std::unique_ptr<TWinControl> wnd, BitmapPtr bmp, std::uint16_t time, TacAnimType mode,
                    std::uint8_t maxAlpha) {
  const int steps = AnimSteps(time);
  // A zero step count, a missing window or an empty picture plays nothing, and the window is freed
  // on return.
  if (steps == 0 || !wnd || !bmp || bmp->Empty()) return;
  if (!hideTimer) hideTimer = New<TacHideTimer>(Application);
  hideTimer->Start(std::move(wnd), std::move(bmp), maxAlpha, mode, steps);
}

// Drops the pointer without freeing the timer, so the next hide creates a new one.
void ForgetHideTimer() { hideTimer = nullptr; }

bool HideAnimationRunning() { return hideTimer && hideTimer->Running(); }

void AnimHideForm(TsSkinnedForm& provider) {
  paint::CloseAllGlows(false);
  TCustomForm* form = provider.Form();
  TsCommonData* data = provider.SkinData();
  // MDI children, forms without a window and forms with no cached picture are not animated.
  if (!form || !form->HandleAllocated() || form->FormStyle() == fsMDIChild || !data || !data->CacheBmp() ||
      data->CacheBmp()->Empty())
    return;
  TsSkinManager* manager = data->SkinManager();
  if (!manager) return;
  AnimationFlagScope flag;
  // When non-client drawing is on but not yet done, it is painted before the cache is copied.
  if (provider.DrawNonClientArea() && !provider.HasState(sfsNonClientReady)) provider.PaintNonClientArea();
  std::unique_ptr<TWinControl> wnd;
  BitmapPtr image = CopyOf(*data->CacheBmp());
  // With an extended border window, the bordered picture and the detached border window are used
  // instead of a cover.
  if (TsExtBorder* border = provider.ExtBorder(); border && border->BorderWindow()) {
    BitmapPtr bordered = border->BorderedPicture(image.get());
    if (!bordered) return;
    image = std::move(bordered);
    wnd = border->DetachBorderWindow();
    // Nothing will show the form again.
    if (Application->Terminated()) provider.DropBorderForm();
  } else {
    wnd = provider.TakeCoverWindow();
    if (!wnd) wnd = CoverOver(form->Handle());
    // The whole picture is made opaque (alpha 255) for the layered window.
    paint::FillAlphaRect(image.get(), TRect{0, 0, image->Width(), image->Height()}, 255, false);
  }
  const TacFormHide& hide = *manager->AnimEffects()->FormHide();
  AnimHideWindow(std::move(wnd), std::move(image), hide.Time(), hide.Mode(), 255);
}

BitmapPtr CopyWndImage(TsAnimatedDialog& dialog, bool fromScreen) {
  const HWND wnd = dialog.Window();
  RECT wr{};
  // With no window, or when its rectangle cannot be read, there is no picture.
  if (!wnd || !GetWindowRect(wnd, &wr)) return nullptr;
  const RECT client = GetClientRectInWindow(wnd);
  // From the screen, the whole window is copied through its window DC and only the client part is
  // made opaque.
  if (fromScreen) {
    BitmapPtr image = NewBitmap(wr.right - wr.left, wr.bottom - wr.top);
    HDC dc = GetWindowDC(wnd);
    BitBlt(image->Canvas()->Handle(), 0, 0, image->Width(), image->Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(wnd, dc);
    paint::FillAlphaRect(image.get(), TRect{client.left, client.top, client.right, client.bottom}, 255, false);
    return image;
  }
  TBitmap* cache = dialog.CacheBmp();
  if (!cache || cache->Empty()) return nullptr;
  BitmapPtr image = CopyOf(*cache);
  HDC dc = image->Canvas()->Handle();
  const int saved = SaveDC(dc);
  // The viewport is moved to the client offset and clipped to the client size, so the dialog
  // paints its client area over the cached frame.
  SetViewportOrgEx(dc, dialog.ClientOffsetX(), dialog.ClientOffsetY(), nullptr);
  IntersectClipRect(dc, 0, 0, client.right - client.left, client.bottom - client.top);
  dialog.PaintClientArea(dc);
  RestoreDC(dc, saved);
  return image;
}

void AnimHideDlg(TsAnimatedDialog& dialog) {
  paint::CloseAllGlows(false);
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  const HWND target = dialog.Window();
  if (!manager || !target) return;
  AnimationFlagScope flag;
  // Without a cache, the picture is taken from the screen.
  BitmapPtr image = CopyWndImage(dialog, !dialog.CacheBmp());
  if (!image) return;
  std::unique_ptr<TWinControl> wnd;
  if (TsExtBorder* border = dialog.ExtBorder(); border && border->BorderWindow()) wnd = border->DetachBorderWindow();
  else wnd = CoverOver(target);
  const TacFormHide& hide = *manager->AnimEffects()->DialogHide();
  AnimHideWindow(std::move(wnd), std::move(image), hide.Time(), hide.Mode(), 255);
}

}  // namespace skin
