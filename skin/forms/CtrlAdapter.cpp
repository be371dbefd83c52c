/*
 * Keeps a list of adapter items that skin a form's third-party controls, meaning those whose class
 * name the skin manager lists under a control kind. AdaptChildControls walks a form's components
 * and then its controls, recursing into each windowed child. Along the way it turns accepted
 * windowed controls into items, recolours plain labels and gives child forms their own skin
 * provider. Each item owns its skin data, a watch that forgets the control when the control is
 * freed, and a window adapter built by a pluggable maker. Items whose adapter is gone are dropped
 * by CleanItems, and BroadcastMessage sends a message to each live adapter.
 */
#include "skin/forms/CtrlAdapter.h"

#include <algorithm>

#include "classlib/controls/Forms.h"
#include "classlib/controls/GraphicControl.h"
#include "classlib/controls/Label.h"
#include "skin/common/SkinCommandSend.h"
#include "skin/controls/sLabels.h"
#include "skin/forms/DwmEntries.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/manager/sSkinManager.h"

namespace skin {

using namespace classlib;

namespace {

// The skin data class code of an adapter item.
constexpr int kSkinItemClassCode = 227;

// A function-local static, so it exists on first use; until SetWindowAdapterMaker installs a maker
// it is empty, and AttachAdapter then builds no window adapter.
TacWindowAdapterMaker& AdapterMaker() {
  static TacWindowAdapterMaker maker;
  return maker;
}

// Re-entrance guards: a message arriving while a walk creates windows and
// calls back is ignored, not queued.
bool adapting = false;
// Set while RemoveAllItems frees items; FormAdapterItemsGoing reports it, and it makes a nested
// RemoveAllItems return at once.
bool removingAll = false;

// A nonzero reply to scIsSkinned means the control skins itself, so every entry point skips it.
bool AnswersSkinned(TWinControl* ctrl) { return SendSkinCommandNoParam(ctrl, scIsSkinned) != 0; }

}  // namespace

bool FormAdapterItemsGoing() { return removingAll; }

// Empty until SetRawWindowAdapterMaker installs a maker; AddRawWindow does nothing while it is
// empty.
static TacRawWindowAdapterMaker& RawAdapterMaker() {
  static TacRawWindowAdapterMaker maker;
  return maker;
}

void SetWindowAdapterMaker(TacWindowAdapterMaker maker) { AdapterMaker() = std::move(maker); }
void SetRawWindowAdapterMaker(TacRawWindowAdapterMaker maker) { RawAdapterMaker() = std::move(maker); }

// Lists are scanned in kind order and the first exact match wins, so a class listed under kinds 1
// and 3 gives 1; with no manager or no match the result is -1.
int ThirdPartyKindOf(const TsSkinManager* manager, const std::wstring& className) {
  if (!manager) return -1;
  for (int kind = 0; kind < ControlKindCount; ++kind) {
    const TStringList& list = manager->ThirdLists(kind);
    for (int i = 0; i < list.Count(); ++i)
      if (list.Strings(i) == className) return kind;
  }
  return -1;
}

// --- TacAdapterItem

class TacItemControlWatch final : public TComponent {
 public:
  // The watch has no owner component; the item holds it through watch_ and frees it in its
  // destructor.
  explicit TacItemControlWatch(TacAdapterItem* item) : TComponent(nullptr), item_(item) {}

 protected:
  // When the watched control is removed, the item's Ctrl and the skin data's owner are both
  // cleared so that neither keeps pointing at the freed control; other components and operations
  // are ignored.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != opRemove || component != item_->Ctrl) return;
    item_->Ctrl = nullptr;
    if (item_->SkinData && item_->SkinData->OwnerControl() == component) item_->SkinData->SetOwnerControl(nullptr);
  }

 private:
  TacAdapterItem* item_;
};

// The skin data is created with the item as its owner, and class code 227 marks it as an adapter
// item.
TacAdapterItem::TacAdapterItem(TacCtrlAdapter* adapter)
    : SkinData(std::make_unique<TsCommonData>(this, true)), Adapter(adapter) {
  SkinData->COC = kSkinItemClassCode;
}

// The window adapter was made with a pointer to SkinData, so it is destroyed before that data.
TacAdapterItem::~TacAdapterItem() {
  Wnd.reset();
  SkinData.reset();
  watch_.reset();
}

// The item keeps Ctrl and the owner control even when no manager, maker or known kind follows; it
// is then left without Wnd, and AddWinControlItem or CleanItems drops it.
void TacAdapterItem::AttachAdapter(TWinControl* ctrl) {
  if (!ctrl || ctrl->Tag() == AuxiliaryWindowTag || !ctrl->HandleAllocated() || !ctrl->Parent() ||
      AnswersSkinned(ctrl))
    return;
  Ctrl = ctrl;
  // The adapter then binds through the control's WindowProc and reads and
  // sets its colours, font and opaque style.
  SkinData->SetOwnerControl(ctrl);
  // The watch is created once and reused when the item is attached again.
  if (!watch_) watch_ = std::make_unique<TacItemControlWatch>(this);
  ctrl->FreeNotification(watch_.get());
  TsSkinManager* manager = SkinData->SkinManager();
  if (!manager || !AdapterMaker()) return;
  const int kind = ThirdPartyKindOf(manager, ctrl->ClassName());
  if (kind < 0 || kind == ThirdKindSpeedButton) return;
  // Default sections apply only when none was set: PANEL_LOW for scroll controls and CHECKBOX for
  // scroll bars.
  if (SkinData->SkinSection().empty()) {
    if (kind == ThirdKindScrollControl) SkinData->SetSkinSection(L"PANEL_LOW");
    else if (kind == ThirdKindScrollBar) SkinData->SetSkinSection(L"CHECKBOX");
  }
  // While the maker runs, Attaching makes CleanItems keep this item even though Wnd is still
  // empty.
  Attaching = true;
  Wnd = AdapterMaker()(kind, ctrl->Handle(), SkinData->SkinSection(), manager, SkinData.get());
  Attaching = false;
}

// --- TacCtrlAdapter

TacCtrlAdapter::TacCtrlAdapter(TsSkinProvider* provider) : provider_(provider) {}

// Items without a live adapter go first, then every remaining item, each taken out of the list
// before it is freed.
TacCtrlAdapter::~TacCtrlAdapter() {
  CleanItems();
  RemoveAllItems();
}

TsSkinManager* TacCtrlAdapter::Manager() const {
  return provider_ && provider_->SkinData() ? provider_->SkinData()->SkinManager() : nullptr;
}

// Lets the provider's OnSkinItem veto an item or change its section; with no provider or handler,
// both values stay as passed.
void TacCtrlAdapter::CallSkinItem(TComponent* item, bool& canBeAdded, std::wstring& section) {
  if (provider_ && provider_->OnSkinItem) provider_->OnSkinItem(item, canBeAdded, section);
}

TacAdapterItem* TacCtrlAdapter::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

TacAdapterItem* TacCtrlAdapter::FindItem(const TWinControl* ctrl) const {
  for (const auto& item : items_)
    if (item->Ctrl == ctrl) return item.get();
  return nullptr;
}

// Returns at once while a walk is running, without a manager, or when the rules lack srThirdParty;
// a null root means the provider's form.
void TacCtrlAdapter::AdaptChildControls(TWinControl* root) {
  TsSkinManager* manager = Manager();
  if (adapting || !manager || !manager->SkinningRules().Contains(srThirdParty)) return;
  adapting = true;
  if (!root && provider_) root = provider_->Form();
  if (!root) {
    adapting = false;
    return;
  }
  CleanItems();
  // Components are visited before controls, so the same control can come twice; FindItem keeps a
  // second visit from adding a duplicate.
  for (int i = 0; i < root->ComponentCount(); ++i) AdaptOne(root->Components(i), true);
  for (int i = 0; i < root->ControlCount(); ++i) AdaptOne(root->Controls(i), false);
  adapting = false;
}

// The adapting flag is cleared around the recursive call, because AdaptChildControls would
// otherwise return at once; it is set again afterwards.
void TacCtrlAdapter::AdaptOne(TComponent* c, bool componentPass) {
  if (!c) return;
  if (AcceptsControl(c)) {
    if (auto* win = dynamic_cast<TWinControl*>(c)) AddWinControlItem(win, L"");
    else RecolourLabel(c, componentPass);
  }
  auto* win = dynamic_cast<TWinControl*>(c);
  if (win && win->HandleAllocated() && win->Parent()) {
    adapting = false;
    AdaptChildControls(win);
    adapting = true;
  }
}

// The component pass takes any TCustomLabel and honours KeepLabelTag, while the control pass takes
// only TLabel.
void TacCtrlAdapter::RecolourLabel(TComponent* c, bool componentPass) {
  auto* label = componentPass ? dynamic_cast<TCustomLabel*>(c) : dynamic_cast<TLabel*>(c);
  // The library's own labels derive from TLabel too: they keep their colours.
  if (!label || dynamic_cast<TsCustomLabel*>(c)) return;
  if (componentPass && label->Tag() == KeepLabelTag) return;
  // Transparent as its property would make it, without a repaint; the
  // property keeps what the form set, for the skin's removal.
  label->ControlStyle().Exclude(csOpaque);
  TsSkinManager* manager = Manager();
  if (!manager) return;
  // A skin without a font colour answers the key colour: the label keeps its own.
  const TColor colour = manager->GetGlobalFontColor();
  if (colour != SkinKeyColor) label->Font()->SetColor(colour);
}

// Windowed controls need a handle and must not skin themselves. Graphic controls pass only if they
// are labels and OnSkinItem allows them. Forms pass unless OnSkinItem refuses, being offered the
// FORM section. Other windowed controls need a third-party kind, and non-control components are
// refused.
bool TacCtrlAdapter::AcceptsControl(TComponent* ctrl) {
  if (!ctrl || ctrl->Tag() == AuxiliaryWindowTag) return false;
  if (auto* win = dynamic_cast<TWinControl*>(ctrl)) {
    if (!win->HandleAllocated() || AnswersSkinned(win)) return false;
  }
  if (dynamic_cast<TGraphicControl*>(ctrl)) {
    if (!dynamic_cast<TCustomLabel*>(ctrl)) return false;
    bool canBeAdded = true;
    std::wstring section;
    CallSkinItem(ctrl, canBeAdded, section);
    return canBeAdded;
  }
  if (dynamic_cast<TForm*>(ctrl)) {
    bool canBeAdded = true;
    std::wstring section = L"FORM";
    CallSkinItem(ctrl, canBeAdded, section);
    return canBeAdded;
  }
  if (!dynamic_cast<TWinControl*>(ctrl)) return false;
  return ThirdPartyKindOf(Manager(), ctrl->ClassName()) >= 0;
}

// An empty section falls back to FORM.
void TacCtrlAdapter::AdaptChildForm(TWinControl* form, const std::wstring& section) {
  auto* provider = new TsSkinProvider(form);  // owned by the form
  provider->SkinData()->SetSkinSection(section.empty() ? std::wstring(L"FORM") : section);
  provider->InitFormSkinning();
  if (form->HandleAllocated()) acDwmSetTransitions(form->Handle(), true);
}

// OnSkinItem is asked again here, and its section is the one kept; a form becomes a child form
// with its own provider rather than an item.
void TacCtrlAdapter::AddWinControlItem(TWinControl* ctrl, const std::wstring& skinSection) {
  if (!ctrl || ctrl->Tag() == AuxiliaryWindowTag || !ctrl->Parent() || AnswersSkinned(ctrl)) return;
  bool canBeAdded = true;
  std::wstring section = skinSection;
  CallSkinItem(ctrl, canBeAdded, section);
  if (!canBeAdded) return;
  if (dynamic_cast<TForm*>(ctrl)) {
    AdaptChildForm(ctrl, section);
    return;
  }
  TacAdapterItem* item = FindItem(ctrl);
  const bool found = item != nullptr;
  // The new item goes into the list before attaching, so any code that re-enters during attachment
  // can see it.
  if (!found) {
    items_.push_back(std::make_unique<TacAdapterItem>(this));
    item = items_.back().get();
    item->Ctrl = ctrl;
  }
  // An empty section stays empty: the window adapter then picks its default.
  if (!section.empty()) item->SkinData->SetSkinSection(section);
  // An existing item is rebuilt only when its adapter window has been destroyed; otherwise it is
  // left as it is.
  if (found) {
    if (item->Wnd && item->Wnd->Destroyed()) {
      item->Wnd.reset();
      if (ctrl->Parent()) item->AttachAdapter(ctrl);
    }
    return;
  }
  if (ctrl->Parent()) item->AttachAdapter(ctrl);
  // Making the adapter sends messages that may have re-entered this list:
  // the new item is removed by identity, never as "the last one".
  if (!item->Wnd) RemoveByIdentity(item);
}

// A window that already has a live adapter is skipped; if the maker returns nothing, the new item
// is never listed and is freed on return.
void TacCtrlAdapter::AddRawWindow(HWND window) {
  TsSkinManager* manager = Manager();
  if (!window || !manager || !RawAdapterMaker() || !manager->SkinningRules().Contains(srThirdParty)) return;
  for (const auto& item : items_)
    if (item->Wnd && !item->Wnd->Destroyed() && item->Wnd->Window() == window) return;
  auto item = std::make_unique<TacAdapterItem>(this);
  item->Attaching = true;
  item->Wnd = RawAdapterMaker()(window, manager);
  item->Attaching = false;
  if (item->Wnd) items_.push_back(std::move(item));
}

// Does nothing if re-entrant code has already removed the item.
void TacCtrlAdapter::RemoveByIdentity(TacAdapterItem* item) {
  auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
  if (it != items_.end()) RemoveItem(static_cast<int>(it - items_.begin()));
}

// The last item is swapped into the hole, so order is not kept and the last item's index changes;
// the removed item is destroyed only after the list is consistent again.
void TacCtrlAdapter::RemoveItem(int index) {
  if (index < 0 || index >= Count()) return;
  std::unique_ptr<TacAdapterItem> gone = std::move(items_[static_cast<std::size_t>(index)]);
  items_[static_cast<std::size_t>(index)] = std::move(items_.back());
  items_.pop_back();
  gone.reset();
}

// Items without a live adapter or without a parent are skipped, and message.Result holds the reply
// of the last adapter sent to.
void TacCtrlAdapter::BroadcastMessage(TMessage& message) {
  // Sending may free items (a restored control's window goes): index each time.
  for (int i = 0; i < Count(); ++i) {
    TacAdapterItem* item = items_[static_cast<std::size_t>(i)].get();
    if (!item->Wnd || item->Wnd->Destroyed()) continue;
    if (item->Ctrl ? !item->Ctrl->Parent() : !GetParent(item->Wnd->Window())) continue;
    message.Result = SendSkinMessage(item->Wnd->Window(), message);
  }
}

// Keeps items that are attaching or have a live adapter, in their order; the rest are erased first
// and destroyed afterwards, so their destructors never see a half-edited list.
void TacCtrlAdapter::CleanItems() {
  std::vector<std::unique_ptr<TacAdapterItem>> gone;
  auto keep = std::stable_partition(items_.begin(), items_.end(), [](const auto& item) {
    return item->Attaching || (item->Wnd && !item->Wnd->Destroyed());
  });
  std::move(keep, items_.end(), std::back_inserter(gone));
  items_.erase(keep, items_.end());
  gone.clear();
}

// Items are taken from the back one at a time, each removed from the list before it is destroyed.
void TacCtrlAdapter::RemoveAllItems() {
  if (removingAll) return;
  removingAll = true;
  while (!items_.empty()) {
    std::unique_ptr<TacAdapterItem> last = std::move(items_.back());
    items_.pop_back();
    last.reset();
  }
  removingAll = false;
}

}  // namespace skin
