#include "skin/common/AppIcons.h"

#include <windows.h>

#include <memory>
#include <string>

namespace skin {

namespace {

// The first icon group of a module, by number or by name.
struct FirstGroup {
  bool found = false;
  WORD id = 0;
  std::wstring name;
  LPCWSTR Resource() const { return name.empty() ? MAKEINTRESOURCEW(id) : name.c_str(); }
};

BOOL CALLBACK TakeFirstGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
  auto* group = reinterpret_cast<FirstGroup*>(param);
  group->found = true;
  if (IS_INTRESOURCE(name)) group->id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  else group->name = name;
  return FALSE;
}

std::unique_ptr<classlib::TIcon> IconOf(HANDLE handle) {
  if (!handle) return nullptr;
  auto icon = std::make_unique<classlib::TIcon>();
  icon->SetHandle(static_cast<HICON>(handle));
  return icon;
}

// The program file's first icon group, the one the shell shows for it, at
// the system's small and large sizes: each size takes the group's image
// drawn for it. Null when the file carries no icon.
struct AppIcons {
  AppIcons() {
    HMODULE module = GetModuleHandleW(nullptr);
    FirstGroup first;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, TakeFirstGroup,
                       reinterpret_cast<LONG_PTR>(&first));
    if (!first.found) return;
    const LPCWSTR group = first.Resource();
    small = IconOf(LoadImageW(module, group, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    large = IconOf(LoadImageW(module, group, IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  }
  std::unique_ptr<classlib::TIcon> small, large;
};

AppIcons& Icons() {
  static AppIcons icons;
  return icons;
}

}  // namespace

classlib::TIcon* AppSmallIcon() { return Icons().small.get(); }
classlib::TIcon* AppLargeIcon() { return Icons().large.get(); }

}  // namespace skin
