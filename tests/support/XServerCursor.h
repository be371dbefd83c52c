#pragma once
// The cursor the X server shows now, read on the host by
// tests/support/x_cursor.py: what Wine's X driver defined, which the
// system's own answers (GetCursor, GetCursorInfo) do not tell. For screen
// tests (tests/support/ScreenTests.h), which run under Wine only.
#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "tests/support/BuiltFiles.h"

namespace test_support {

struct TXCursor {
  int width = 0, height = 0, xHot = -1, yHot = -1;
  bool operator==(const TXCursor&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const TXCursor& c) {
    return out << c.width << "x" << c.height << " hot " << c.xHot << "," << c.yHot;
  }
};

// Wine's own conversions between its paths and the host's.
inline std::string HostPath(const std::wstring& path) {
  using Convert = char*(CDECL*)(LPCWSTR);
  const auto convert =
      reinterpret_cast<Convert>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
  char* host = convert ? convert(path.c_str()) : nullptr;
  if (!host) return {};
  std::string result = host;
  HeapFree(GetProcessHeap(), 0, host);
  return result;
}

inline std::wstring WinePath(const std::string& hostPath) {
  using Convert = WCHAR*(CDECL*)(LPCSTR);
  const auto convert =
      reinterpret_cast<Convert>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name"));
  WCHAR* path = convert ? convert(hostPath.c_str()) : nullptr;
  if (!path) return {};
  std::wstring result = path;
  HeapFree(GetProcessHeap(), 0, path);
  return result;
}

// Empty (width 0) when the host could not tell. The host program writes to
// a file: Wine hands a host program no pipe for its output.
inline TXCursor XServerCursor() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring answer = std::wstring(temp) + L"x-cursor-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(answer.c_str());
  const std::string script = std::string(testfiles::SourceDir()) + "/tests/support/x_cursor.py";
  const std::string line = "python3 " + script + " " + HostPath(answer);
  std::wstring command(line.begin(), line.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(WinePath("/usr/bin/python3").c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process))
    return {};
  // The handle of a host process tells nothing of its end: the answer's
  // file appears whole when it is done.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 1000 && GetFileAttributesW(answer.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(5);
  std::ifstream in{std::filesystem::path(answer)};
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  DeleteFileW(answer.c_str());
  TXCursor cursor;
  if (std::sscanf(text.c_str(), "%d %d %d %d", &cursor.width, &cursor.height, &cursor.xHot, &cursor.yHot) != 4) return {};
  return cursor;
}

}  // namespace test_support
#endif
