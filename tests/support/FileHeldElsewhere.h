#pragma once
// A file held open without sharing by another process (file_locker.exe,
// beside the test program) for as long as this object lives or until
// Release: every open of it here fails as a sharing violation meanwhile, as
// on Windows while a sync tool or a virus scanner holds it.
#include <windows.h>

#include <filesystem>
#include <string>

namespace test_support {

class FileHeldElsewhere {
 public:
  explicit FileHeldElsewhere(const std::filesystem::path& file) {
    static int count = 0;
    const std::wstring events =
        L"TessariloFileHeld-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
    ready_ = CreateEventW(nullptr, TRUE, FALSE, (events + L"-held").c_str());
    release_ = CreateEventW(nullptr, TRUE, FALSE, (events + L"-release").c_str());
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring locker = (std::filesystem::path(self).parent_path() / L"file_locker.exe").wstring();
    std::wstring commandLine = L"\"" + locker + L"\" \"" + file.wstring() + L"\" " + events + L"-held " + events +
                               L"-release";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(locker.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process_))
      return;
    // Held once the event is set; the locker's end first means it could not.
    const HANDLE waits[] = {ready_, process_.hProcess};
    held_ = WaitForMultipleObjects(2, waits, FALSE, 10000) == WAIT_OBJECT_0;
  }
  ~FileHeldElsewhere() {
    Release();
    CloseHandle(ready_);
    CloseHandle(release_);
  }
  FileHeldElsewhere(const FileHeldElsewhere&) = delete;
  FileHeldElsewhere& operator=(const FileHeldElsewhere&) = delete;

  bool Held() const { return held_; }

  // Lets go of the file and waits until the locker has ended.
  void Release() {
    if (!process_.hProcess) return;
    SetEvent(release_);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 3);
      WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
    held_ = false;
  }

 private:
  HANDLE ready_ = nullptr;
  HANDLE release_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool held_ = false;
};

}  // namespace test_support
