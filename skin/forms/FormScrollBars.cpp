// The form's own skinned scroll bars: made while an auto-scrolling form is
// skinned and draws its frame, gone otherwise.
#include "skin/forms/FormScrollBars.h"

#include "skin/forms/sSkinProvider.h"

namespace skin {

using namespace classlib;

TacFormScrollServices& FormScrollServices() {
  static TacFormScrollServices services;
  return services;
}

void TsSkinProvider::UpdateFormScrollBars() {
  if (Destroying() || !form_->HandleAllocated() || !form_->AutoScroll() || (stateBits_ & sfsScrollRebuild)) return;
  stateBits_ |= sfsScrollRebuild;
  struct Clear {
    std::uint32_t& bits;
    ~Clear() { bits &= ~sfsScrollRebuild; }
  } clear{stateBits_};
  HWND wnd = form_->Handle();
  const TacFormScrollServices& services = FormScrollServices();
  if (Skinned() && drawNonClientArea_) {
    if (services.FlatScrollBars) services.FlatScrollBars(wnd, true);
    // An adapter whose window went (the form's window was made anew) is replaced.
    if (scrollWnd_ && (scrollWnd_->Destroyed() || scrollWnd_->Window() != wnd)) scrollWnd_.reset();
    if (!scrollWnd_ && services.Make) scrollWnd_ = services.Make(wnd, Manager(), skinData_.get());
  } else {
    FreeFormScrollBars();
  }
}

bool TsSkinProvider::FormBarsVisible() const { return VertScrollBarSize() > 0 || HorzScrollBarSize() > 0; }

void TsSkinProvider::FreeFormScrollBars() {
  if (!scrollWnd_) return;
  scrollWnd_.reset();
  const TacFormScrollServices& services = FormScrollServices();
  if (services.FlatScrollBars && form_->HandleAllocated() && !Destroying())
    services.FlatScrollBars(form_->Handle(), false);
}

}  // namespace skin
