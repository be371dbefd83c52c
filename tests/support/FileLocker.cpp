// Holds a file open without sharing, as another program may (a sync tool, a
// virus scanner, an editor's exclusive open), until told to let go: the
// tests' stand-in for a locked file, in a process of its own.
//
// Arguments: the file, the name of the event it sets once the file is held,
// and the name of the event that ends the hold. Exit code 0 after a hold, 1
// when the file could not be opened, 2 for wrong arguments.
#include <windows.h>
#include <shellapi.h>

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 4) return 2;
  HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
  HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
  if (ready == nullptr || release == nullptr) return 2;
  HANDLE held = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  SetEvent(ready);
  WaitForSingleObject(release, INFINITE);
  CloseHandle(held);
  return 0;
}
