#pragma once
// The extended border: a layered, borderless window behind a skinned form,
// larger than it by the skin's extended-border margins, showing the frame's
// shadow and outer frame with per-pixel alpha. It keeps itself in place and
// under its form, answers sizing and caption input that reaches out into
// the shadow by handing it to the form, and lets clicks on the transparent
// shadow through to the window below (alpha-0 pixels are not click-through
// everywhere: a one-pixel hole in the window region is what works).
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "classlib/controls/Messages.h"
#include "skin/common/LayeredImages.h"
#include "skin/common/SkinnedFormState.h"
#include "skin/forms/BorderGeometry.h"

namespace skin {

class TacBorderForm;
class TsSkinProvider;

// Told every place in the z-order the border asks for its window and its
// owner's (Wine keeps an owned window's place whatever is asked, so tests
// read the request). Returns the observer it replaces.
using TZOrderObserver = std::function<void(HWND wnd, HWND insertAfter)>;
TZOrderObserver SetZOrderObserver(TZOrderObserver observer);

// The border window: the library's layered window, owned by the form's
// window, its messages handled by the border form.
class TacBorderWindow : public TacLayeredWindow {
 public:
  TacBorderWindow(TacBorderForm* border, HWND ownerWindow);

 protected:
  void CreateParams(classlib::TCreateParams& params) override;
  void WndProc(classlib::TMessage& message) override;

 private:
  friend class TacBorderForm;
class TsSkinProvider;
  void Inherited(classlib::TMessage& message) { TacLayeredWindow::WndProc(message); }
  TacBorderForm* border_;
  HWND ownerWindow_;
};

class TacBorderForm : public classlib::TPersistent, public TsExtBorder {
 public:
  explicit TacBorderForm(TsSkinnedForm* owner);
  ~TacBorderForm() override;

  // The skin's values the border reads (the skin's own, unless set).
  struct TSkinValues {
    TBorderMargins Margins;
    int AlignOffset = 0;
    int BorderWidth = 0;   // BORDERWIDTH; 0: the window's own frame width
    int TitleHeight = 30;  // TITLEHEIGHT, 30 when 0 or missing
    int Shadow = 0;        // EXTSHADOW: the shadow a form moved to the screen's edge keeps on it
  };
  TSkinValues Values;
  // Reads the values of the owner's skin manager; the margins only when
  // the manager has extended borders (else they are kept).
  void ReadSkinValues();

  // Creates the hidden border window (tag -98, owned by the form's window).
  void CreateBorderWindow();
  TacBorderWindow* AForm() const { return aForm_.get(); }

  // --- TsExtBorder
  HWND BorderWindow() const override;
  HRGN MakeRgn(int width, int height) const override;
  void UpdateExBorders(bool repaint, std::uint8_t alpha) override;
  // After the owner changed only its place in the z-order: right behind it,
  // or among the topmost windows.
  void FollowOwnerZOrder(bool topmost);
  bool Suspended() const override { return suspended_; }
  void SetSuspended(bool value) override { suspended_ = value; }
  std::unique_ptr<classlib::TWinControl> DetachBorderWindow() override;
  void FreeBorderWindow() override;
  RECT Margins() const override;
  int TopOffset() const override;
  std::unique_ptr<classlib::TBitmap> BorderedPicture(classlib::TBitmap* formPicture) override;
  void PushAlpha(std::uint8_t alpha) override;
  int LeftOffset() const override;
  // The picture pushed: the skin's extended frame laid around the form's
  // skinned image, the form at (LeftOffset, TopOffset). Null before the
  // first update.
  classlib::TBitmap* Image() const { return image_.get(); }
  // The whole form's picture kept while an animation runs; null otherwise.
  classlib::TBitmap* AnimationPicture() const { return wholeForm_.get(); }

  // The top and height (or left and width) a double-click on a sizing band
  // kept before stretching the form.
  RECT KeptRect() const { return keptRect_; }
  // Where a translucent move last put the border window (snapped), once:
  // false when it was not moved since.
  bool TakeMovePosition(POINT& position);

  // The hit code of a screen point over the border window; -1 over the shadow.
  int HitTest(POINT screenPoint);
  // Puts back the region a pass-through cut.
  void RestoreRgn();
  // The border window's region (the system owns one it accepts).
  void SetRegion(HRGN region);
  bool RegionChanged() const { return regionChanged_; }

  // The caption button under a point of the border window (hit code, 0
  // none): the owner's title buttons, given by the owner.
  std::function<int(POINT borderPoint)> ButtonAt;
  // Whether a point of the border window lies on the owner's caption icon
  // (the sizing bands come first).
  std::function<bool(POINT borderPoint)> IconAt;
  // Makes the owner's caption button of the hit code hot (-1: none).
  std::function<void(int code)> OnHotButton;
  void SetHotButton(int code);
  // An override of the whole hit test: a non-zero Result is the answer.
  std::function<void(classlib::TMessage&)> OnExtHitTest;
  // Where the form's client area lies in the border image (for the hole).
  std::function<RECT()> ClientHole;
  // The owner's skinned caption height (TITLEHEIGHT unless given).
  std::function<int()> SkinCaptionHeight;
  // Whether blur-behind was last switched on for the border window.
  bool BlurBehind() const { return blurBehind_; }
  // The owner's window when it is no form of the class library (a skinned
  // system dialog); null: the owner's form.
  HWND OwnerWnd = nullptr;
  // The owner paints the whole picture itself, extended border included,
  // into its skin data's cache; an owner that keeps it elsewhere gives it
  // here. It is pushed as it stands and its size is the border window's.
  std::function<classlib::TBitmap*()> WholeImage;

  void BorderWndProc(classlib::TMessage& message);

 private:
  HWND OwnerWindow() const;
  int FrameWidth() const;
  TBorderHitInput HitInput(POINT borderPoint) const;
  void PassThrough(POINT screenPoint);
  // The pass-through is over once the cursor no longer lies over the
  // shadow: the holes it cut are filled again (checked on a timer, as the
  // cursor may leave the border window without a message to it).
  void EndPassThroughWhenLeft(POINT screenPoint);
  // The owner's whole picture (its skin data's cache unless WholeImage
  // gives another), and its rectangle.
  classlib::TBitmap* OwnerPicture() const;
  RECT FrameRect() const;
  // The skin's frame width (BORDERWIDTH, else the window's own) and the
  // owner's skinned caption height.
  int SkinFrameWidth() const;
  int CaptionHeight() const;
  // Makes image_ (what is pushed) of FormPicture, or of the owner's picture when null.
  void ComposeImage(classlib::TBitmap* formPicture = nullptr);
  void CutCorners(HRGN region) const;
  // Brings a stay-on-top or topmost owner to the top of its band again; the
  // insert-after for the border (null: right behind the owner).
  HWND KeepOwnerOnTop(HWND wnd);
  void UpdateBlurBehind(HWND border);
  void DoubleClick(int hitCode);
  void SnapMove(WINDOWPOS& position);
  void OwnerShowWindow(classlib::TMessage& message);
  // The main form hides: the border window takes the whole form's picture
  // and stays up for the hiding animation. False when no animation is due.
  bool CarryHideAnimation(TsSkinProvider& provider);

  TsSkinnedForm* owner_;
  std::unique_ptr<TacBorderWindow> aForm_;
  std::unique_ptr<classlib::TBitmap> image_;
  // The whole form's picture an animation is shown with.
  std::unique_ptr<classlib::TBitmap> wholeForm_;
  bool blurBehind_ = false;
  // The blur-behind region, kept for the picture's size and state.
  HRGN blurRegion_ = nullptr;
  SIZE blurSize_{0, 0};
  bool blurActive_ = false;
  bool inPositionChange_ = false;
  // The top and height (or left and width) kept by a double-click on a
  // sizing band.
  RECT keptRect_{};
  POINT movedTo_{};
  bool moved_ = false;
  bool updating_ = false;
  bool suspended_ = false;
  bool regionChanged_ = false;
  bool mouseBusy_ = false;
};

}  // namespace skin
