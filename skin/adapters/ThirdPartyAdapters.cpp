/*
 * Maps a numeric control kind to the adapter class that skins it, and plugs these makers into the
 * forms layer through the hooks InstallThirdPartyAdapters registers. Each window maker builds a
 * TacMainWnd through MakeAdapter and wraps it in AdaptedWindow, which owns the adapter and answers
 * only whether it is destroyed and which window it holds. An auto-scrolling form gets a scroll-bar
 * adapter wrapped in FormScrollBars, which does not own it and detaches the bars when it is
 * destroyed. The MDI client adapter is wired with callbacks into its provider's menu line, menu
 * and system menu.
 */
#include "skin/adapters/ThirdPartyAdapters.h"

#include "skin/adapters/ButtonWnd.h"
#include "skin/adapters/ComboBoxWnd.h"
#include "skin/adapters/DialogProviders.h"
#include "skin/adapters/EditWnd.h"
#include "skin/adapters/GridWnd.h"
#include "skin/adapters/ListViewWnd.h"
#include "skin/adapters/SmallWnd.h"
#include "skin/adapters/SpinWnd.h"
#include "skin/adapters/TabWnd.h"
#include "skin/adapters/ToolBarWnd.h"
#include "skin/adapters/TrackWnd.h"
#include "skin/adapters/VirtualTreeWnd.h"
#include "skin/adapters/MDIWnd.h"
#include "skin/adapters/FlatScrollBars.h"
#include "skin/adapters/ScrollWnd.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/forms/CtrlAdapter.h"
#include "skin/forms/FormScrollBars.h"
#include "skin/forms/MDIForm.h"
#include "skin/forms/sSkinProvider.h"

namespace skin::adapters {
namespace {

// Builds an adapter of class T for the window with repaint on, and takes over the raw pointer
// MakeAdapter returns as a unique_ptr to the TacMainWnd base.
template <class T>
std::unique_ptr<TacMainWnd> Make(HWND window, const std::wstring& section, TsSkinManager* manager,
                                 TsCommonData* skinData) {
  return std::unique_ptr<TacMainWnd>(MakeAdapter<T>(window, true, section, manager, skinData));
}

// The forms layer's view of an adapter it owns.
class AdaptedWindow final : public TacAdaptedWindow {
 public:
  // Takes sole ownership, so destroying this wrapper destroys the adapter too. Both queries
  // dereference adapter_ directly, so it must not be null.
  explicit AdaptedWindow(std::unique_ptr<TacMainWnd> adapter) : adapter_(std::move(adapter)) {}
  bool Destroyed() const override { return adapter_->Destroyed; }
  HWND Window() const override { return adapter_->CtrlHandle; }

 private:
  std::unique_ptr<TacMainWnd> adapter_;
};

// The provider's view of its form's scroll-bar adapter.
class FormScrollBars final : public TacFormScrollBars {
 public:
  // Holds the adapter without owning it: this class only dereferences the pointer and never frees
  // it.
  explicit FormScrollBars(TacScrollWnd* adapter) : adapter_(adapter) {}
  ~FormScrollBars() override {
    // The form keeps its window: the bars' strips go back to the system.
    const HWND wnd = adapter_->CtrlHandle;
    // The window handle may be null. Visibility is asked only for a live handle, and that answer
    // is passed to DetachScrollBars as its third argument.
    DetachScrollBars(wnd, true, wnd && IsWindowVisible(wnd), adapter_);
  }
  bool Destroyed() const override { return adapter_->Destroyed; }
  HWND Window() const override { return adapter_->CtrlHandle; }
  int HorzBarSize() const override { return Size(adapter_->HorzBar.get()); }
  int VertBarSize() const override { return Size(adapter_->VertBar.get()); }
  void Refresh(bool repaint) override { RefreshScrollBars(adapter_, repaint); }
  void PaintTo(HDC dc) override {
    if (dc) PaintScrollBars(adapter_, adapter_->CtrlHandle, dc);
  }

 private:
  // A bar counts only while it exists and is visible; otherwise its size is 0, so a hidden bar
  // takes no room.
  static int Size(const TacScrollBar* bar) {
    return bar && bar->ScrollVisible ? GetScrollBarSize(bar, true, true) : 0;
  }
  TacScrollWnd* adapter_;
};

}  // namespace

// Kinds 0 and 18 both give an edit adapter. Kind 17 and any value outside 0..20 give null, so
// callers must test the result.
std::unique_ptr<TacMainWnd> MakeThirdPartyAdapter(int kind, HWND window, const std::wstring& section,
                                                  TsSkinManager* manager, TsCommonData* skinData) {
  switch (kind) {
    case 0: return Make<TacEditWnd>(window, section, manager, skinData);
    case 1: return Make<TacBtnWnd>(window, section, manager, skinData);
    case 2: return Make<TacBitBtnWnd>(window, section, manager, skinData);
    case 3: return Make<TacCheckBoxWnd>(window, section, manager, skinData);
    case 4: return Make<TacComboBoxWnd>(window, section, manager, skinData);
    case 5: return Make<TacGridWnd>(window, section, manager, skinData);
    case 6: return Make<TacGroupBoxWnd>(window, section, manager, skinData);
    case 7: return Make<TacListViewWnd>(window, section, manager, skinData);
    case 8: return Make<TacPanelWnd>(window, section, manager, skinData);
    case 9: return Make<TacTreeViewWnd>(window, section, manager, skinData);
    case 10: return Make<TacWWComboBoxWnd>(window, section, manager, skinData);
    case 11: return Make<TacGridEhWnd>(window, section, manager, skinData);
    case 12: return Make<TacVirtualTreeViewWnd>(window, section, manager, skinData);
    case 13: return Make<TacPageControlWnd>(window, section, manager, skinData);
    case 14: return Make<TacTabControlWnd>(window, section, manager, skinData);
    case 15: return Make<TacToolBarVCLWnd>(window, section, manager, skinData);
    case 16: return Make<TacStatusBarWnd>(window, section, manager, skinData);
    case 18: return Make<TacEditWnd>(window, section, manager, skinData);
    case 19: return Make<TacSpinWnd>(window, section, manager, skinData);
    case 20: return Make<TacSBWnd>(window, section, manager, skinData);
    default: return nullptr;  // 17, speed buttons: no window adapter
  }
}

// Registers the makers the forms layer calls back into, plus the flat scroll-bar switch. Each
// window maker returns null, rather than an empty wrapper, when no adapter was made.
void InstallThirdPartyAdapters() {
  SetWindowAdapterMaker([](int kind, HWND window, const std::wstring& section, TsSkinManager* manager,
                           TsCommonData* skinData) -> std::unique_ptr<TacAdaptedWindow> {
    auto adapter = MakeThirdPartyAdapter(kind, window, section, manager, skinData);
    if (!adapter) return nullptr;
    return std::make_unique<AdaptedWindow>(std::move(adapter));
  });
  SetRawWindowAdapterMaker([](HWND window, TsSkinManager* manager) -> std::unique_ptr<TacAdaptedWindow> {
    // Raw child windows go through MakeRawChildAdapter with only the window and manager, with no
    // section or skin data; a null adapter comes back as null.
    std::unique_ptr<TacMainWnd> adapter(MakeRawChildAdapter(window, manager));
    if (!adapter) return nullptr;
    return std::make_unique<AdaptedWindow>(std::move(adapter));
  });
  // An auto-scrolling form's own bars, over the provider in its procedure.
  FormScrollServices().Make = [](HWND form, TsSkinManager* manager,
                                 TsCommonData* skinData) -> std::unique_ptr<TacFormScrollBars> {
    // The form's own bars use a scroll adapter with an empty section and repaint on;
    // FormScrollBars keeps only a raw pointer to it.
    return std::make_unique<FormScrollBars>(MakeAdapter<TacScrollWnd>(form, true, L"", manager, skinData));
  };
  // Skinned forms drop the system's flat scroll bars, and unskinned ones get them back.
  FormScrollServices().FlatScrollBars = [](HWND form, bool skinned) {
    if (skinned) UninitializeFlatScrollBars(form);
    else InitializeFlatScrollBars(form);
  };
  // The MDI client of a skinned main form: the area behind the children
  // takes the form's skinned picture.
  SetMDIClientAdapterMaker([](HWND client, TsSkinManager* manager, classlib::TCustomForm* form,
                              TsSkinProvider* provider) -> std::unique_ptr<TacAdaptedWindow> {
    // The MDI client adapter is built with the CHECKBOX section and no skin data of its own;
    // Attach then hands it the provider's skin data and the form.
    std::unique_ptr<TacMDIWnd> adapter(MakeAdapter<TacMDIWnd>(client, true, L"CHECKBOX", manager, nullptr));
    adapter->Attach(form, provider->SkinData(), provider);
    // The adapter lives in the provider's MDI support: it never outlives it.
    adapter->OnMenuLineChange = [provider] {
      // The MDI form and the system menu may be absent, so each callback tests its pointer before
      // calling through it.
      if (TsMDIForm* mdi = provider->MDIForm()) mdi->UpdateMenuLine();
    };
    adapter->OnMenuChanged = [provider] { provider->MenuLineChanged(); };
    adapter->OnSystemMenuChange = [provider] {
      if (TsSystemMenu* menu = provider->SystemMenu()) menu->UpdateItems(false);
    };
    return std::make_unique<AdaptedWindow>(std::move(adapter));
  });
}

}  // namespace skin::adapters
