#include "skin/common/AppIcons.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/ProgramResource.h"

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

// A group's image drawn for a size, as LoadImageW picks and scales it.
HICON GroupIcon(HMODULE module, std::vector<uint8_t>& directory, int width, int height) {
  const int id = LookupIconIdFromDirectoryEx(directory.data(), TRUE, width, height, LR_DEFAULTCOLOR);
  HRSRC info = id ? FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3) /* RT_ICON */) : nullptr;
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  auto* bits = static_cast<BYTE*>(loaded ? LockResource(loaded) : nullptr);
  if (!bits) return nullptr;
  return CreateIconFromResourceEx(bits, SizeofResource(module, info), TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
}

// The program file's first icon group, the one the shell shows for it, at
// the system's small and large sizes: each size takes the group's image
// drawn for it, made when first asked for (the title bars need only the
// small one, and each image costs about a millisecond to make). Null when
// the file carries no icon.
class AppIcons {
 public:
  AppIcons() {
    HMODULE module = GetModuleHandleW(nullptr);
    FirstGroup first;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, TakeFirstGroup,
                       reinterpret_cast<LONG_PTR>(&first));
    if (!first.found) return;
    // The group's directory is read from the program's file: it lies at the
    // end of the resources, past the form descriptions, and reading it
    // through the mapped image kept up to two 64 KiB windows of them
    // resident. The images lie at their start, beside the resource directory.
    const std::unique_ptr<classlib::TStream> stream =
        classlib::OpenProgramResourceOfType(first.Resource(), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    if (stream) directory_ = stream->ReadRemaining();
  }

  classlib::TIcon* Small() { return Made(small_, SM_CXSMICON, SM_CYSMICON); }
  classlib::TIcon* Large() { return Made(large_, SM_CXICON, SM_CYICON); }

 private:
  struct TSize {
    bool made = false;
    std::unique_ptr<classlib::TIcon> icon;
  };

  classlib::TIcon* Made(TSize& size, int widthMetric, int heightMetric) {
    if (!size.made && !directory_.empty()) {
      size.icon = IconOf(GroupIcon(GetModuleHandleW(nullptr), directory_, GetSystemMetrics(widthMetric),
                                   GetSystemMetrics(heightMetric)));
    }
    size.made = true;
    return size.icon.get();
  }

  std::vector<uint8_t> directory_;
  TSize small_, large_;
};

AppIcons& Icons() {
  static AppIcons icons;
  return icons;
}

}  // namespace

classlib::TIcon* AppSmallIcon() { return Icons().Small(); }
classlib::TIcon* AppLargeIcon() { return Icons().Large(); }

}  // namespace skin
