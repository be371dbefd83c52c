/*
 * Shared engine of the skinned buttons, explicitly instantiated for TButton and TBitBtn. Painting
 * maps the button's state to a skin state, has the derived PrepareCache render it into the skin
 * cache bitmap, and copies that bitmap to the window. WndProc is the hub: skin commands, focus,
 * hover, press and release, size changes and owner-draw notices set stateChanged_ and BGChanged,
 * start or stop fades, and repaint. Skins with shaped borders also get a window region, built
 * through PaintBorder and DrawBorder and handed to the window by Paint. MouseDown and MouseUp only
 * record a pending press, which WndProc applies after the system button has processed the message.
 */
#include "skin/controls/sButtonBase.h"

#include <vsstyle.h>

#include <algorithm>

#include "classlib/controls/Actions.h"
#include "classlib/controls/Application.h"
#include "classlib/graphics/Colors.h"
#include "skin/common/BackgroundQueries.h"
#include "skin/common/ControlUtils.h"
#include "skin/common/ParentBorders.h"
#include "skin/common/RedrawBracket.h"
#include "skin/common/SectionItemPaint.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/common/ThemeEntries.h"
#include "skin/core/ControlClassCodes.h"
#include "skin/core/SkinCommand.h"
#include "skin/manager/sSkinManager.h"
#include "skin/paint/ColorAdjust.h"
#include "skin/paint/DcHelpers_Gdi.h"
#include "skin/paint/DisabledKind_Gdi.h"
#include "skin/paint/GlowWindows_Gdi.h"
#include "skin/paint/MaskPaint_Gdi.h"
#include "skin/paint/MaskRegions_Gdi.h"
#include "skin/paint/PixelView_Gdi.h"

namespace skin {

using namespace classlib;

namespace {

// Shared by every button of the process, set around single synchronous calls.
bool releaseRedraw = false;  // a release repaints the pressed look first
// Because these flags are process-wide, a nested call made during the set flag sees it no matter
// which button it belongs to.
bool focusRedraw = false;    // a focus change is being redrawn

void CloseGlowOf(TsCommonData* skinData) {
  // GlowID is reset to -1 even when no glow was open.
  if (skinData->GlowID != -1) paint::CloseGlow(skinData->GlowID);
  skinData->GlowID = -1;
}

bool FadeActive(const TsFadeTimer* timer) { return timer && timer->Enabled(); }

}  // namespace

int ButtonSectionState(int buttonState, int sectionStates) {
  // A default button uses the hot look when the section has fewer than 4 states. Any state is then
  // clamped into the section's range, so a one-state section always gives 0.
  if (buttonState == kButtonDefault && sectionStates < 4) buttonState = kButtonHot;
  return std::max(0, std::min(buttonState, sectionStates - 1));
}

template <class Base, int C>
TsButtonBase<Base, C>::TsButtonBase(TComponent* owner)
    : TsSkinnedControl<Base, C>(owner), imageChangeLink_(std::make_unique<TChangeLink>()) {
  this->ControlStyle().Exclude(csOpaque);
  this->ControlStyle().Exclude(csDoubleClicks);
  // The cache bitmap exists from construction, so paint paths can reach its canvas before the
  // first PrepareCache.
  this->SkinData()->InitCacheBmp();
  // The image list reports its changes through this link. A repaint happens only while a list is
  // attached.
  imageChangeLink_->SetOnChange([this](TObject*) {
    if (images_) this->SkinData()->Invalidate(false);
  });
}

template <class Base, int C>
TsButtonBase<Base, C>::~TsButtonBase() {
  // The link is unregistered and the fade and region are released before the members that hold
  // them go away.
  if (images_) images_->UnRegisterChanges(imageChangeLink_.get());
  StopFade(fadeTimer_);
  DropRegion();
}

template <class Base, int C>
void TsButtonBase<Base, C>::SetImages(TCustomImageList* value) {
  if (images_ == value) return;
  // Change registration and free notification move together from the old list to the new one.
  if (images_) {
    images_->UnRegisterChanges(imageChangeLink_.get());
    images_->RemoveFreeNotification(this);
  }
  images_ = value;
  if (images_) {
    images_->RegisterChanges(imageChangeLink_.get());
    images_->FreeNotification(this);
  }
  this->SkinData()->Invalidate(false);
}

template <class Base, int C>
void TsButtonBase<Base, C>::Notification(TComponent* component, TOperation operation) {
  TsSkinnedControl<Base, C>::Notification(component, operation);
  // A freed list loses the change link and the pointer, so later paints see no images.
  if (operation == opRemove && component == images_) {
    images_->UnRegisterChanges(imageChangeLink_.get());
    images_ = nullptr;
  }
}

template <class Base, int C>
void TsButtonBase<Base, C>::DropRegion() {
  // kNoRegionYet is a marker and not a GDI object, so it is never passed to DeleteObject. A region
  // handed to the window is nulled in Paint, so it is not deleted here.
  if (region_ && region_ != kNoRegionYet) DeleteObject(region_);
  region_ = nullptr;
}

template <class Base, int C>
void TsButtonBase<Base, C>::SetRegion(HRGN region) {
  // Any region still owned is freed before the new one takes its place.
  DropRegion();
  region_ = region;
}

template <class Base, int C>
void TsButtonBase<Base, C>::SetDisabledKind(TsDisabledKind value) {
  if (disabledKind_ == value) return;
  disabledKind_ = value;
  this->SkinData()->Invalidate(false);
}

template <class Base, int C>
void TsButtonBase<Base, C>::ChangeAndInvalidate(bool& field, bool value) {
  if (field == value) return;
  field = value;
  this->SkinData()->Invalidate(false);
}

template <class Base, int C>
void TsButtonBase<Base, C>::SetShowFocus(bool value) {
  ChangeAndInvalidate(showFocus_, value);
}

template <class Base, int C>
void TsButtonBase<Base, C>::SetReflected(bool value) {
  ChangeAndInvalidate(reflected_, value);
}

template <class Base, int C>
int TsButtonBase<Base, C>::CurrentState() const {
  const TsCtrlSkinData* skinData = this->SkinData();
  if (this->HandleAllocated()) {
    // A press counts when the system reports BST_PUSHED, or while PressChanged forces a redraw
    // with releaseRedraw set.
    const bool pushed =
        (SendMessageW(const_cast<TsButtonBase*>(this)->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0 || releaseRedraw;
    // The button's state is asked at every paint: the key state (a round
    // trip to the window server under Wine) only when it decides.
    if (pushed && (skinData->FMouseAbove || (GetKeyState(VK_LBUTTON) & 0x8000) == 0)) return kButtonPressed;
  }
  // Precedence: system press, then Down or open menu, then hot (not at design time), then default,
  // then normal.
  if (HeldDown()) return kButtonPressed;
  if (!Designing() && skinData->ShowsHot()) return kButtonHot;
  if (this->Default()) return kButtonDefault;
  return kButtonNormal;
}

template <class Base, int C>
int TsButtonBase<Base, C>::SkinState() const {
  const TsGeneralData* section = this->SkinData()->Section();
  // A missing section counts as one state, so the skin state is always 0.
  return ButtonSectionState(CurrentState(), section ? section->States : 1);
}

template <class Base, int C>
void TsButtonBase<Base, C>::CreateParams(TCreateParams& params) {
  Base::CreateParams(params);
  // The low four bits of a button style hold its type. They are cleared and replaced by
  // WindowButtonStyle().
  params.Style = (params.Style & ~0xFu) | WindowButtonStyle();
}

template <class Base, int C>
void TsButtonBase<Base, C>::Loaded() {
  TsSkinnedControl<Base, C>::Loaded();
  // The cache canvas takes the font streamed in while loading.
  if (TBitmap* cache = this->SkinData()->CacheBmp()) cache->Canvas()->SetFont(this->Font());
}

template <class Base, int C>
void TsButtonBase<Base, C>::SetButtonStyle(bool isDefault) {
  // Only a real change of the default look reaches the base and repaints.
  if (isDefault == this->Active()) return;
  Base::SetButtonStyle(isDefault);
  this->SkinData()->Invalidate(false);
}

template <class Base, int C>
bool TsButtonBase<Base, C>::ShapedBorder() const {
  const TsMaskData* mask = this->SkinData()->BorderMask();
  // CornerType 2 is the mask kind DrawBorder treats as shaped corners with a window region.
  return mask && mask->CornerType == 2;
}

template <class Base, int C>
TColor TsButtonBase<Base, C>::SectionFontColor(int skinState) const {
  const TsGeneralData* section = this->SkinData()->Section();
  if (!section) return ColorToRGB(this->Font()->Color());
  return section->Props[skinState == 0 ? 0 : 1].FontColor;
}

template <class Base, int C>
void TsButtonBase<Base, C>::PaintBackground(TacCacheInfo& ci, int skinState) {
  TsCtrlSkinData* skinData = this->SkinData();
  // The parent's cache information is fetched first, so the background can show the parent where
  // the skin is transparent. The control's position offsets it into the parent.
  GetParentCache(skinData, ci);
  skinData->InitCacheBmp();
  TBitmap* cache = skinData->CacheBmp();
  cache->Canvas()->SetFont(this->Font());
  PaintSkinDataBackground(*skinData, ci, skinState, TRect{0, 0, this->Width(), this->Height()},
                          TPoint{this->Left(), this->Top()}, cache);
}

template <class Base, int C>
void TsButtonBase<Base, C>::DrawBorder(const TacCacheInfo& ci, int skinState) {
  TsCtrlSkinData* skinData = this->SkinData();
  const TsMaskData* mask = skinData->BorderMask();
  // No mask means no border. In state 0, bit 2 of DrawMode also skips the border.
  if (!mask || (skinState == 0 && (mask->DrawMode & 2) != 0)) return;
  TBitmap* cache = skinData->CacheBmp();
  TacCacheInfo shifted = ci;
  // The cache info is shifted into the parent's coordinates, matching the position given to the
  // background.
  shifted.X += this->Left();
  shifted.Y += this->Top();
  paint::PaintMaskRect(cache, TRect{0, 0, this->Width(), this->Height()}, true, shifted, *mask, skinState, true,
                       skinData->SkinManager());
  // Shaped corners: their transparent pixels leave the window region.
  if (mask->CornerType == 2 && region_ && region_ != kNoRegionYet)
    paint::CopyMaskCornersWithRegion(cache, region_, true, *mask, skinState);
}

template <class Base, int C>
bool TsButtonBase<Base, C>::PaintBorder(const TacCacheInfo& ci, int skinState, bool draw) {
  const TsMaskData* mask = this->SkinData()->BorderMask();
  if (!mask) return false;
  // When the state has changed on a shaped border, a fresh full rectangle region starts, and
  // DrawBorder then cuts the corners out of it. During an animation or fade the existing region
  // stays.
  if (stateChanged_ && mask->CornerType == 2 && !AnimationRunning() && !FadeActive(fadeTimer_))
    SetRegion(CreateRectRgn(0, 0, this->Width(), this->Height()));
  // With draw false, only the region step runs.
  if (draw) DrawBorder(ci, skinState);
  return true;
}

template <class Base, int C>
void TsButtonBase<Base, C>::PaintBorderOver(const TacCacheInfo& ci, int skinState) {
  DrawBorder(ci, skinState);
}

template <class Base, int C>
void TsButtonBase<Base, C>::ApplyHueAndSaturation() {
  TsCtrlSkinData* skinData = this->SkinData();
  TBitmap* cache = skinData->CacheBmp();
  if (skinData->HUEOffset() != 0) paint::AdjustBitmapHue(paint::ViewOf(cache), skinData->HUEOffset());
  if (skinData->Saturation() != 0) paint::AdjustBitmapSaturation(paint::ViewOf(cache), skinData->Saturation());
}

template <class Base, int C>
bool TsButtonBase<Base, C>::ActionDisabled() const {
  return this->Action() && !this->Action()->Enabled();
}

template <class Base, int C>
void TsButtonBase<Base, C>::ActionChange(TObject* sender, bool checkDefaults) {
  Base::ActionChange(sender, checkDefaults);
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) this->SetEnabled(action->Enabled());
}

template <class Base, int C>
void TsButtonBase<Base, C>::FinishCache(const TacCacheInfo& ci) {
  TsCtrlSkinData* skinData = this->SkinData();
  // Enabled buttons whose action is also enabled get the focus frame. Otherwise the disabled
  // effect is blended with the parent's colour.
  if (this->Enabled() && !ActionDisabled())
    PaintFocusFrame(*skinData, skinData->CacheBmp(), TRect{0, 0, this->Width(), this->Height()});
  else
    paint::ApplyDisabledKind(skinData->CacheBmp(), disabledKind_, GetControlColor(this->Parent()), ci,
                             TPoint{this->Left(), this->Top()});
  // The cache is now current. paintedState_ is what CN_DRAWITEM compares against to notice a state
  // the system changed.
  skinData->BGChanged = false;
  skinData->CachePartial = false;
  paintedState_ = CurrentState();
}

template <class Base, int C>
void TsButtonBase<Base, C>::DrawSystemFace(const DRAWITEMSTRUCT& item, bool pressed) {
  RECT r = item.rcItem;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  // The theme part state is chosen in order: disabled, pressed, hot, default or focused, normal.
  const int themed = disabled  ? PBS_DISABLED
                     : pressed ? PBS_PRESSED
                     : this->SkinData()->FMouseAbove ? PBS_HOT
                     : ActiveLook() || focused      ? PBS_DEFAULTED
                                                    : PBS_NORMAL;
  // When the themed part draws, nothing classic is drawn.
  if (DrawThemedButtonPart(this->Handle(), item.hDC, BP_PUSHBUTTON, themed, r)) return;
  // Classic look: a default or focused button gets a 1-pixel window frame and the face shrinks
  // inside it.
  if (ActiveLook() || focused) {
    paint::FillFrameColor(item.hDC, TRect{r.left, r.top, r.right, r.bottom}, paint::TFrameWidths{1, 1, 1, 1},
                          clWindowFrame);
    InflateRect(&r, -1, -1);
  }
  // A pressed classic button is only a flat shadow frame, with no DrawFrameControl.
  if (pressed) {
    paint::FillFrameColor(item.hDC, TRect{r.left, r.top, r.right, r.bottom}, paint::TFrameWidths{1, 1, 1, 1},
                          clBtnShadow);
    return;
  }
  DrawFrameControl(item.hDC, &r, DFC_BUTTON,
                   DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (disabled ? static_cast<UINT>(DFCS_INACTIVE) : 0u));
}

template <class Base, int C>
void TsButtonBase<Base, C>::DrawSystemFocus(const DRAWITEMSTRUCT& item, bool split) {
  if (!ActiveLook() || !(item.itemState & ODS_FOCUS)) return;
  RECT f = item.rcItem;
  // The focus rectangle sits 4 pixels inside the item. Without the split strip's 14 pixels it
  // stays off the arrow.
  InflateRect(&f, -4, -4);
  if (split) f.right -= 14;
  DrawFocusRect(item.hDC, &f);
}

template <class Base, int C>
void TsButtonBase<Base, C>::RepaintState() {
  TsCtrlSkinData* skinData = this->SkinData();
  // Marking both state and background as changed makes Paint rebuild the cache, and the region too
  // for shaped borders.
  stateChanged_ = true;
  skinData->BGChanged = true;
  this->Repaint();
}

template <class Base, int C>
void TsButtonBase<Base, C>::PressChanged(bool down) {
  TsCtrlSkinData* skinData = this->SkinData();
  TsSkinManager* manager = skinData->SkinManager();
  // No hint pops up over a button while its press is shown.
  const bool hints = Application->ShowHint();
  Application->SetShowHint(false);
  if (down) {
    stateChanged_ = true;
    // Clearing the updating flag keeps Paint from treating the button as busy during the press
    // fade.
    skinData->SetUpdating(false);
    skinData->BGChanged = false;
    FadeToState(fadeTimer_, skinData, true, paint::fdIn,
                IsEventAnimated(paint::aeMouseDown, animatEvents_, manager));
  } else {
    // When a release comes before the press fade finishes, the fade stops and the pressed look is
    // drawn synchronously with releaseRedraw forcing the pressed state. It is held for 30 ms, then
    // faded out.
    if (fadeTimer_ && fadeTimer_->Step < fadeTimer_->Iterations) {
      // The pressed look shows at once before the release fades out.
      fadeTimer_->SetEnabled(false);
      skinData->BGChanged = true;
      releaseRedraw = true;
      RedrawWindow(this->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      releaseRedraw = false;
      Sleep(30);
    }
    skinData->SetUpdating(false);
    stateChanged_ = true;
    skinData->BGChanged = false;
    FadeToState(fadeTimer_, skinData, true, paint::fdOut, IsEventAnimated(paint::aeMouseUp, animatEvents_, manager));
  }
  // The hint setting is restored whichever branch ran.
  Application->SetShowHint(hints);
}

template <class Base, int C>
void TsButtonBase<Base, C>::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (Skinned() && this->Enabled() && !Designing()) {
    this->SkinData()->SetUpdating(false);
    // mouseClicked_ records that the press began on this button, so MouseUp can ignore releases of
    // presses made elsewhere.
    mouseClicked_ = true;
    // The look follows once the system button has taken the press.
    if (button == mbLeft && !down_) pendingPress_ = 1;
  }
  Base::MouseDown(button, shift, x, y);
}

template <class Base, int C>
void TsButtonBase<Base, C>::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (!Destroying(this) && Skinned() && this->Enabled() && !Designing()) {
    // A release whose press went elsewhere is none of the button's business.
    if (!mouseClicked_) {
      if (UnpressedReleaseStopsFade()) StopFade(fadeTimer_);
      return;
    }
    mouseClicked_ = false;
    // pendingPress_ 1 means press and 2 means release. WndProc reads it after the system has
    // processed the mouse message.
    if (button == mbLeft) pendingPress_ = 2;
  }
  Base::MouseUp(button, shift, x, y);
}

template <class Base, int C>
void TsButtonBase<Base, C>::FocusChanged(TMessage& message, bool gained) {
  TsCtrlSkinData* skinData = this->SkinData();
  if (gained) {
    // A focus gain that arrives while another focus redraw is in progress just passes through, so
    // the nested redraw does not run twice.
    if (!this->Enabled() || Destroying(this) || focusRedraw) {
      Base::WndProc(message);
      return;
    }
    focusRedraw = true;
    // Redraw is off while the system handles focus, so it paints nothing of its own. The skinned
    // look then comes from a fade step or an invalidate.
    WithRedrawOff(this->Handle(), [&] { Base::WndProc(message); });
    focusRedraw = false;
    if (FadeActive(fadeTimer_)) DoFadeStep(fadeTimer_);
    else skinData->Invalidate(false);
    return;
  }
  if (!this->Enabled() || Destroying(this)) {
    Base::WndProc(message);
    return;
  }
  // Losing focus stops the fade, clears the skin focus flag, marks the state changed and closes
  // any glow.
  StopFade(fadeTimer_);
  WithRedrawOff(this->Handle(), [&] { Base::WndProc(message); });
  skinData->FFocused = false;
  stateChanged_ = true;
  skinData->Invalidate(false);
  CloseGlowOf(skinData);
}

template <class Base, int C>
void TsButtonBase<Base, C>::WndProc(TMessage& m) {
  TsCtrlSkinData* skinData = this->SkinData();
  // A focus loss during destruction is swallowed before any painting code runs.
  if (m.Msg == WM_KILLFOCUS && Destroying(this)) return;
  // State-changing skin commands act only when LParam names this control's own skin manager.
  const bool fromManager = m.LParam == reinterpret_cast<LPARAM>(skinData->SkinManager());
  if (m.Msg == SkinCommandMessage) {
    switch (SkinCommandCode(m.WParam)) {
      case scNewSkin:
        if (!fromManager) break;
        stateChanged_ = true;
        StopFade(fadeTimer_);
        CommonWndProc(m, skinData);
        // The wait the removal of a skin began ends with the new one.
        skinData->SetUpdating(false);
        skinData->Invalidate(false);
        return;
      case scRemoveSkin:
        if (!fromManager || Destroying(this)) break;
        StopFade(fadeTimer_);
        CommonWndProc(m, skinData);
        DropRegion();
        if (this->HandleAllocated()) SetWindowRgn(this->Handle(), nullptr, FALSE);
        this->Repaint();
        return;
      case scRefresh:
        if (!fromManager) break;
        StopFade(fadeTimer_);
        if (this->HandleAllocated()) SetWindowRgn(this->Handle(), nullptr, FALSE);
        CommonWndProc(m, skinData);
        stateChanged_ = true;
        if (!skinData->PrintDC) this->Repaint();
        return;
      case scFadeStep:
        StopFade(fadeTimer_);
        // The fade is over: the window shows the state the cache holds, also
        // when a fade restarted at its end drew no last frame, and a change
        // that came while it ran.
        if (!Destroying(this)) this->Repaint();
        return;
      case scPrepareCache:
        if (Skinned()) PrepareCache();
        break;
      case scSetParentBG:
        if (!ControlIsReady(this) || !Skinned()) break;
        // The flag as it stood asks for the parent's image now.
        if (skinData->ForceParentBG) PrepareCache();
        CommonWndProc(m, skinData);
        return;
      case scPaintFadeFrame:
        // A fade frame shows now: a region made for a look not shown goes.
        DropRegion();
        break;
      default:
        break;
    }
  }
  // wasAbove is read before CommonWndProc, so CM_MOUSEENTER below starts a hover only when the
  // mouse was not already above.
  const bool wasAbove = skinData->FMouseAbove;
  if (m.Msg == WM_UPDATEUISTATE && ControlIsReady(this) && Skinned() && (this->Visible() || Designing())) {
    m.Result = UIStateAnswer();
    return;
  }
  // Messages that CommonWndProc fully handles end here.
  if (CommonWndProc(m, skinData)) return;

  // Unskinned path: hover still tracks FMouseAbove and fires the events, and owner-draw goes to
  // DrawUnskinned.
  if (!ControlIsReady(this) || !Skinned()) {
    if (!Destroying(this) && (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)) {
      skinData->FMouseAbove = m.Msg == CM_MOUSEENTER;
      if (RepaintsUnskinnedHover()) this->Repaint();
      if (this->Enabled() && !Designing()) {
        const TNotifyEvent& event = m.Msg == CM_MOUSEENTER ? OnMouseEnter : OnMouseLeave;
        if (event) event(this);
      }
    }
    if (m.Msg == CN_DRAWITEM && !Destroying(this)) {
      DrawUnskinned(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam));
      m.Result = 1;
      return;
    }
    Base::WndProc(m);
    return;
  }

  // At design time a hidden button still counts as visible.
  const bool visible = this->Visible() || Designing();
  switch (m.Msg) {
    case SkinCommandMessage:
      if (SkinCommandCode(m.WParam) == scEndUpdate) {
        if (skinData->Updating()) {
          skinData->SetUpdating(false);
          this->Repaint();
        }
        return;
      }
      break;
    case WM_PRINT:
      stateChanged_ = true;
      skinData->SetUpdating(false);
      Paint(reinterpret_cast<HDC>(m.WParam), true);
      return;
    case WM_ERASEBKGND:
      if (!visible) break;
      // The cache is copied only to a real DC, when it is current, not fading and not empty. In
      // every case the result is 0 and the base never erases.
      if (m.WParam && !skinData->BGChanged && !FadeActive(fadeTimer_) && !skinData->CacheBmp()->Empty())
        CopyWinControlCache(this, skinData, TRect{0, 0, this->Width(), this->Height()}, 0, 0, false,
                            reinterpret_cast<HDC>(m.WParam), TRect{0, 0, this->Width(), this->Height()});
      m.Result = 0;
      return;
    case WM_PAINT:
      if (!visible) break;
      // Without a parent the update region is just validated, so WM_PAINT does not repeat.
      if (this->Parent()) Paint(reinterpret_cast<HDC>(m.WParam), false);
      else ValidateRect(this->Handle(), nullptr);
      return;
    case WM_WINDOWPOSCHANGING:
      stateChanged_ = true;
      break;
    case WM_WINDOWPOSCHANGED:
      stateChanged_ = true;
      skinData->BGChanged = true;
      break;
    case WM_SIZE:
      stateChanged_ = true;
      if (SizeClosesGlows()) paint::CloseAllGlows(false);
      break;
    case WM_MOVE:
      // A section with transparency shows the parent through the button, so a move needs a fresh
      // background.
      if (const TsGeneralData* section = skinData->Section();
          section && (section->Props[0].Transparency > 0 ||
                      (skinData->IsHot() && section->Props[1].Transparency > 0))) {
        skinData->BGChanged = true;
        this->Repaint();
      }
      break;
    // WM_ENABLE is swallowed. The repaint follows from CM_ENABLEDCHANGED after the base has run.
    case WM_ENABLE:
      return;
    case WM_SETFOCUS:
    case CM_ENTER:
      if (!this->Visible() || Designing()) break;
      FocusChanged(m, true);
      return;
    case WM_KILLFOCUS:
    case CM_EXIT:
      if (!this->Visible() || Designing()) break;
      FocusChanged(m, false);
      return;
    case CM_MOUSEENTER:
      // A hover starts once per entry, and not while a menu is in progress.
      if (this->Enabled() && !Designing() && !wasAbove && !MenuInProgress()) {
        if (OnMouseEnter) OnMouseEnter(this);
        skinData->FMouseAbove = true;
        skinData->BGChanged = false;
        FadeToState(fadeTimer_, skinData, false, paint::fdIn,
                    IsEventAnimated(paint::aeMouseEnter, animatEvents_, skinData->SkinManager()));
      }
      break;
    case CM_MOUSELEAVE:
      if (this->Enabled() && !Designing()) {
        if (OnMouseLeave) OnMouseLeave(this);
        skinData->FMouseAbove = false;
        skinData->BGChanged = false;
        FadeToState(fadeTimer_, skinData, false, paint::fdOut,
                    IsEventAnimated(paint::aeMouseLeave, animatEvents_, skinData->SkinManager()));
      }
      break;
    case CM_DIALOGCHAR:
      if (m.WParam == VK_SPACE && this->Enabled() && this->Focused()) {
        StopFade(fadeTimer_);
        CloseGlowOf(skinData);
        RepaintState();
      }
      break;
    case CM_FOCUSCHANGED:
      if (this->Visible() && !focusRedraw) {
        WithRedrawOff(this->Handle(), [&] { Base::WndProc(m); });
        return;
      }
      break;
    case CM_TEXTCHANGED:
      if (!Destroying(this)) {
        skinData->Invalidate(false);
        return;
      }
      break;
    case CM_UIACTIVATE:
      skinData->SetUpdating(false);
      break;
    case CN_DRAWITEM:
      // The system never draws a skinned button; a state it changed by
      // itself (dragging out of a press, Space) is shown from the cache.
      m.Result = 1;
      // State changes the button makes itself during mouse handling or a fade are skipped.
      // Otherwise a state that differs from the painted one is repainted.
      if (!systemChange_ && !FadeActive(fadeTimer_) && CurrentState() != paintedState_) RepaintState();
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: {
      // systemChange_ covers the base's handling of the message and is reset even if it throws.
      systemChange_ = true;
      pendingPress_ = 0;
      try {
        Base::WndProc(m);
      } catch (...) {
        systemChange_ = false;
        throw;
      }
      systemChange_ = false;
      // MouseDown and MouseUp run inside Base::WndProc and record pendingPress_. It is acted on
      // here, unless the button went away during the click.
      const int pending = pendingPress_;
      pendingPress_ = 0;
      if (pending && !Destroying(this) && this->HandleAllocated()) PressChanged(pending == 1);
      return;
    }
    case WM_KEYUP:
      Base::WndProc(m);
      // A Space release changes the pushed state without the mouse, so the look is rebuilt.
      if (m.WParam == VK_SPACE && !Destroying(this)) RepaintState();
      return;
    default:
      break;
  }

  // These follow-ups run only after the base has processed the message, and not once destruction
  // has begun.
  Base::WndProc(m);
  if (Destroying(this)) return;
  switch (m.Msg) {
    case CM_ENABLEDCHANGED:
      if (!visible) break;
      // A disabled button stops its fade, so the disabled look is not overdrawn by fade frames.
      if (!this->Enabled()) StopFade(fadeTimer_);
      skinData->SetUpdating(false);
      skinData->Invalidate(false);
      break;
    case CM_VISIBLECHANGED:
      skinData->BGChanged = true;
      skinData->SetUpdating(false);
      if (visible) this->Repaint();
      break;
    case WM_SETFONT:
      if (!visible) break;
      skinData->SetUpdating(false);
      skinData->Invalidate(false);
      break;
    case CM_CANCELMODE:
      CloseGlowOf(skinData);
      break;
    case CM_ACTIONUPDATE:
      // Enabled follows the action on every action update.
      if (this->Action()) this->SetEnabled(this->Action()->Enabled());
      break;
    default:
      break;
  }
}

template <class Base, int C>
void TsButtonBase<Base, C>::PaintHandler(TMessage& message) {
  // Printing (PaintTo, the card screenshot) shows the skinned image too.
  if (Skinned() && ControlIsReady(this) && message.Msg == WM_PRINTCLIENT && message.WParam) {
    Paint(reinterpret_cast<HDC>(message.WParam), true);
    return;
  }
  Base::PaintHandler(message);
}

template <class Base, int C>
void TsButtonBase<Base, C>::Paint(HDC givenDC, bool printing) {
  TsCtrlSkinData* skinData = this->SkinData();
  // While an animation runs, ordinary paints are validated and skipped. Only the print DC is
  // painted.
  if (AnimationRunning() && (!givenDC || givenDC != skinData->PrintDC)) {
    if (!givenDC) ValidateRect(this->Handle(), nullptr);
    return;
  }
  PAINTSTRUCT ps{};
  HDC dc = givenDC;
  if (!dc) dc = BeginPaint(this->Handle(), &ps);
  // When busy, nothing is drawn, but BeginPaint and EndPaint still validate the window. Printing
  // is never busy.
  const bool busy = !printing && (skinData->Updating() || FadeActive(fadeTimer_));
  if (!busy) {
    TWinControl* parent = this->Parent();
    // A button that was partly outside its parent last time, or whose parent reports a partial
    // cache, needs its background rebuilt.
    if (partlyHidden_ || (parent && SendSkinCommand(parent, scIsCachePartial, 0) == 1)) skinData->BGChanged = true;
    if (parent) {
      const TRect client = parent->ClientRect();
      partlyHidden_ = this->Left() < client.Left || this->Top() < client.Top || this->Left() + this->Width() > client.Right ||
                      this->Top() + this->Height() > client.Bottom;
    }
    // On the first paint, or while a skin loads, SetWindowRgn redraws the window.
    const bool redraw = region_ == kNoRegionYet || SkinLoading();
    if (region_ == kNoRegionYet) region_ = nullptr;
    // Shaped borders rebuild the cache and region whenever the state has changed, then take the
    // parent's image into all four corners.
    if (stateChanged_ && ShapedBorder() && !Designing()) {
      PrepareCache();
      CopyParentCorners(*skinData, SkinState(), 0xF);
      if (dc != skinData->PrintDC && !printing && region_) {
        // The window owns the region from here on.
        SetWindowRgn(this->Handle(), region_, redraw);
        region_ = nullptr;
      }
      const TRect bounds = this->BoundsRect();
      // When the button shrinks, the parent repaints the old top-right, bottom-right and
      // bottom-left corner areas where old corners may linger, unless its background varies.
      // Example: old Right 100 with WR 5 repaints x 95 to 100.
      if (parent && parent->HandleAllocated() && lastBounds_.Right > lastBounds_.Left &&
          (bounds.Width() < lastBounds_.Width() || bounds.Height() < lastBounds_.Height()) &&
          SendSkinCommand(parent, scBGVaries, 0) == 0) {
        if (const TsMaskData* mask = skinData->BorderMask()) {
          const TRect& l = lastBounds_;
          const RECT areas[] = {{l.Right - mask->WR, l.Top, l.Right, l.Top + mask->WT},
                                {l.Right - mask->WR, l.Bottom - mask->WB, l.Right, l.Bottom},
                                {l.Left, l.Bottom - mask->WB, l.Left + mask->WL, l.Bottom}};
          for (const RECT& area : areas) InvalidateRect(parent->Handle(), &area, TRUE);
        }
      }
      lastBounds_ = bounds;
      stateChanged_ = false;
    } else if (skinData->BGChanged || skinData->CacheBmp()->Empty()) {
      PrepareCache();
    }
    TBitmap* cache = skinData->CacheBmp();
    const int saved = SaveDC(dc);
    // The whole cache is copied at the origin. SaveDC and RestoreDC keep the DC's state as it was.
    BitBlt(dc, 0, 0, this->Width(), this->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
  }
  if (!givenDC) EndPaint(this->Handle(), &ps);
}

// The template members are defined in this file, so only these two instantiations exist.
template class TsButtonBase<TButton, COC_TsButton>;
template class TsButtonBase<TBitBtn, COC_TsBitBtn>;

}  // namespace skin
