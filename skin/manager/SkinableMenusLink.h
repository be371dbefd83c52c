#pragma once
// The skinned menus live in the form-skinning layer, above the manager that
// owns them. The manager holds them through this link and makes them with
// the factory that layer registers (until then it has none and menus stay
// plain).
#include <functional>
#include <memory>

namespace classlib {
class TPopupMenu;
}

namespace skin {

class TsSkinManager;

class TsMenusLink {
 public:
  virtual ~TsMenusLink() = default;
  // Hooks or unhooks every menu of the application by the manager's
  // SkinnedPopups and whether its skin is loaded and active.
  virtual void UpdateActive() = 0;
  // A whole pop-up menu drawn by the skin (Value) or by the system: a menu
  // attached or filled after the skin came up is hooked when it opens.
  virtual void HookPopupMenu(classlib::TPopupMenu* menu, bool value) = 0;
  // The manager has been read from its form description.
  virtual void ManagerLoaded() {}
};

// The pop-up menu of a control (or form) about to open on a right click,
// hooked by the manager's skinned menus with the manager's Active.
void HookContextPopup(TsSkinManager* manager, classlib::TPopupMenu* menu);

using TsMenusFactory = std::function<std::unique_ptr<TsMenusLink>(TsSkinManager& manager)>;
// Registered once by the form-skinning layer; managers made earlier make
// their menus object on first use.
void SetMenusFactory(TsMenusFactory factory);
const TsMenusFactory& MenusFactory();

}  // namespace skin
