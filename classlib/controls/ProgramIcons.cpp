#include "classlib/controls/ProgramIcons.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/ProgramResource.h"

namespace classlib {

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

std::unique_ptr<TIcon> IconOf(HANDLE handle) {
  if (!handle) return nullptr;
  auto icon = std::make_unique<TIcon>();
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
// drawn for it, made when first asked for (each image costs about a
// millisecond to make). Null when the file carries no icon.
class ProgramIcons {
 public:
  ProgramIcons() {
    HMODULE module = GetModuleHandleW(nullptr);
    FirstGroup first;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, TakeFirstGroup,
                       reinterpret_cast<LONG_PTR>(&first));
    if (!first.found) return;
    // The group's directory is read from the program's file: it lies at the
    // end of the resources, past the form descriptions, and reading it
    // through the mapped image kept up to two 64 KiB windows of them
    // resident. The images lie at their start, beside the resource directory.
    const std::unique_ptr<TStream> stream =
        OpenProgramResourceOfType(first.Resource(), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    if (stream) directory_ = stream->ReadRemaining();
  }

  TIcon* Small() { return Made(small_, SM_CXSMICON, SM_CYSMICON); }
  TIcon* Large() { return Made(large_, SM_CXICON, SM_CYICON); }

 private:
  struct TSize {
    bool made = false;
    std::unique_ptr<TIcon> icon;
  };

  TIcon* Made(TSize& size, int widthMetric, int heightMetric) {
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

ProgramIcons& Icons() {
  static ProgramIcons icons;
  return icons;
}

}  // namespace

TIcon* ProgramSmallIcon() { return Icons().Small(); }
TIcon* ProgramLargeIcon() { return Icons().Large(); }

namespace {
HICON HandleOf(TIcon* icon) { return icon && !icon->Empty() ? icon->Handle() : nullptr; }
}  // namespace

HICON ProgramClassIcon() { return HandleOf(ProgramLargeIcon()); }

void SetWindowIcons(HWND window, TIcon* own) {
  const HICON big = own && !own->Empty() ? own->Handle() : HandleOf(ProgramLargeIcon());
  const HICON small = own && !own->Empty() ? own->Handle() : HandleOf(ProgramSmallIcon());
  if (big) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

}  // namespace classlib
