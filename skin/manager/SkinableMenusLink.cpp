/*
 * Holds the one menus factory the form-skinning layer registers, and passes a right-click pop-up
 * menu to the manager's menus object, hooked by the manager's Active.
 */
#include "skin/manager/SkinableMenusLink.h"

#include "skin/manager/sSkinManager.h"

namespace skin {
namespace {

TsMenusFactory& Factory() {
  static TsMenusFactory factory;
  return factory;
}

}  // namespace

void SetMenusFactory(TsMenusFactory factory) { Factory() = std::move(factory); }

const TsMenusFactory& MenusFactory() { return Factory(); }

void HookContextPopup(TsSkinManager* manager, classlib::TPopupMenu* menu) {
  if (!manager || !menu) return;
  // Menus() may make the object through the factory here; with no factory registered the menu
  // stays plain.
  if (TsMenusLink* menus = manager->Menus()) menus->HookPopupMenu(menu, manager->Active());
}

}  // namespace skin
