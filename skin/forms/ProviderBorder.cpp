// The extended border window of a provider's form: made while the skin,
// the manager and the form want it, told where the form's caption buttons
// and client area lie, and dropped with the skin or the provider.
#include <algorithm>

#include "classlib/controls/Application.h"
#include "skin/common/Composition.h"
#include "skin/forms/BorderForm.h"
#include "skin/forms/FormAnimations.h"
#include "skin/forms/FormMetrics.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

TsExtBorder* TsSkinProvider::ExtBorder() const { return borderForm_.get(); }

bool TsSkinProvider::BorderFormWanted() const {
  HWND wnd = FormHandle();
  TsSkinManager* manager = Manager();
  if (!wnd || !manager || !Skinned() || !drawNonClientArea_ || !ExtBordersWanted(*this)) return false;
  if (!manager->ExtBorderImage(false)) return false;
  const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
  if (form_->Parent() || (style & WS_CHILD) || form_->FormStyle() == fsMDIChild) return false;
  return (style & WS_CAPTION) == WS_CAPTION && form_->BorderStyle() != bsNone;
}

void TsSkinProvider::UpdateBorderForm() {
  if (!BorderFormWanted()) {
    DropBorderForm();
    return;
  }
  if (borderForm_) {
    borderForm_->ReadSkinValues();
    return;
  }
  borderForm_ = std::make_unique<TacBorderForm>(this);
  TacBorderForm* border = borderForm_.get();
  border->ButtonAt = [this](POINT p) { return BorderButtonAt(p); };
  // The border window shows the image as it stands: its points are the image's.
  border->IconAt = [this](POINT p) { return ShowsSysIcon() && Inside(iconRect_, p); };
  border->SkinCaptionHeight = [this] { return ProviderCaptionHeight(true); };
  border->OnHotButton = [this](int code) { SetHotButton(code, true); };
  border->ClientHole = [this]() {
    RECT client{};
    GetClientRect(FormHandle(), &client);
    const POINT at = ClientOriginInImage();
    // The form's own skinned bars stand beside the client: they show too.
    RECT hole{at.x, at.y, at.x + client.right + VertScrollBarSize(), at.y + client.bottom + HorzScrollBarSize()};
    // So does its menu line, which the form paints itself (hot items too);
    // while the system repaints its own bar on activation the border keeps
    // it covered.
    if (const int row = MenuLineHeight(); row > 0 && !(stateBits_ & sfsInNcActivate))
      hole.top -= row * std::max(1, MenuRows());
    return hole;
  };
  border->OnExtHitTest = [this](TMessage& message) {
    if (OnExtHitTest) OnExtHitTest(message);
  };
  // The frame's measures change with the border form: the image and the
  // caption layout are made again.
  skinData_->BGChanged = true;
  captionLayoutChanged_ = true;
}

void TsSkinProvider::DropBorderForm() {
  if (!borderForm_) return;
  // The caption buttons' fades point at the border form.
  StopTitleAnimations();
  borderForm_.reset();
  skinData_->BGChanged = true;
  captionLayoutChanged_ = true;
}

void TsSkinProvider::ShrinkBorderAhead(int width, int height) {
  HWND border = borderForm_ ? borderForm_->BorderWindow() : nullptr;
  HWND wnd = FormHandle();
  RECT b{}, f{};
  if (!border || !wnd || !GetWindowRect(border, &b) || !GetWindowRect(wnd, &f)) return;
  // The border window stays wider and taller than its form by its margins.
  const int w = width + (b.right - b.left) - (f.right - f.left), h = height + (b.bottom - b.top) - (f.bottom - f.top);
  if (w <= 0 || h <= 0) return;
  borderForm_->SetRegion(borderForm_->MakeRgn(w, h));
}

bool TsSkinProvider::StartMoveFromBorder() {
  TsSkinManager* manager = Manager();
  if (!manager || !borderForm_ || Zoomed() || Iconic() || !drawNonClientArea_) return false;
  const TacBlendOnMoving& blend = *manager->AnimEffects()->BlendOnMoving();
  // Without composition the border window carries the form while it moves,
  // translucent or not; with it only a translucent move is worth it.
  if (!blend.Active() || (acDwmCompositionEnabled() && (blend.BlendValue() == 255 || !allowBlendOnMoving_)))
    return false;
  formActive_ = true;
  SetFocus(FormHandle());
  StartBlendOnMoving();
  return true;
}

int TsSkinProvider::HitCodeAt(POINT screenPoint) {
  return borderForm_ && borderForm_->BorderWindow() ? borderForm_->HitTest(screenPoint) : FrameHitTest(screenPoint);
}

int TsSkinProvider::BorderButtonAt(POINT borderPoint) {
  if (!borderForm_ || !systemMenu_ || !sysMenuHidden_) return 0;
  if (skinData_->BGChanged || CacheInvalid()) PlaceTitleButtons();
  // The border window shows the image as it stands: its points are the image's.
  const POINT p = borderPoint;
  if (Inside(SystemButton(HTCLOSE).Rect, p)) return systemMenu_->VisibleClose() ? HTCLOSE : 0;
  if (systemMenu_->VisibleMax() && Inside(SystemButton(HTMAXBUTTON).Rect, p))
    return systemMenu_->EnabledMax() || (systemMenu_->EnabledRestore() && !Iconic()) ? HTMAXBUTTON : HTCAPTION;
  if ((systemMenu_->VisibleMin() || Iconic()) && Inside(SystemButton(HTMINBUTTON).Rect, p))
    return systemMenu_->EnabledMin() || Iconic() ? HTMINBUTTON : HTCAPTION;
  if ((GetWindowLongPtrW(FormHandle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP) && Inside(SystemButton(HTHELP).Rect, p))
    return HTHELP;
  for (int i = 0; i < titleButtons_->Count(); ++i) {
    const TsTitleButton* button = titleButtons_->Items(i);
    if (button->Visible() && Inside(button->BtnData.Rect, p)) return button->Enabled() ? htUserButton + i : 0;
  }
  return 0;
}

}  // namespace skin
