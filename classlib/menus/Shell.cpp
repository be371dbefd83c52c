#include "classlib/menus/Shell.h"

#include <windows.h>
#include <shellapi.h>

#include <cwctype>

#include "classlib/core/Utf8.h"

namespace classlib {
namespace {

TShellOpenHandler& Handler() {
  static TShellOpenHandler handler;
  return handler;
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= text.size() || std::towlower(text[i]) != prefix[i]) return false;
  return true;
}

}  // namespace

std::wstring ShellOpenTarget(const std::wstring& target) {
  if (StartsWithNoCase(target, L"www.")) return L"http://" + target;
  return target;
}

bool ShellOpen(const std::wstring& target, int showCommand) {
  const std::wstring opened = ShellOpenTarget(target);
  // A set handler takes over and receives the target with any added scheme.
  if (Handler()) return Handler()(opened, showCommand);
  // The system shows no error of its own (in its language, with a shell
  // path): a failure is the caller's to tell.
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  // SEE_MASK_FLAG_NO_UI suppresses the shell's error dialog.
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = opened.c_str();
  info.nShow = showCommand;
  return ShellExecuteExW(&info) != FALSE;
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler) {
  // The old handler is moved out and then the slot is overwritten, so no stale copy remains.
  TShellOpenHandler old = std::move(Handler());
  Handler() = std::move(handler);
  return old;
}

void RedirectShellOpenToLog(const std::wstring& logFile) {
  SetShellOpenHandler([logFile](const std::wstring& target, int) {
    const std::string line = WideToUtf8(target) + "\r\n";
    // OPEN_ALWAYS creates a missing file, and FILE_APPEND_DATA writes at its end. The file is
    // opened and closed for each target.
    const HANDLE file = CreateFileW(logFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL done = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    // True only when the whole line was written.
    return done && written == line.size();
  });
}

}  // namespace classlib
