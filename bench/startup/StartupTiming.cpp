/*
 * Times one start of a program: StartedProcess creates the process in its own folder and, when
 * destroyed, terminates it and waits for it to end, while TimeToVisibleWindow polls EnumWindows
 * for a visible top-level window owned by the new process. Elapsed time comes from the performance
 * counter, sampled once before creation and again after each search. The process is ended on every
 * path out, thrown errors included.
 */
#include "bench/startup/StartupTiming.h"

#include <windows.h>

#include <psapi.h>

#include <stdexcept>

namespace startup_bench {
namespace {

// Passed to the enumeration callback through the LPARAM; found starts false and only the callback
// sets it.
struct WindowSearch {
  DWORD processId;
  bool found;
};

// Returning FALSE stops EnumWindows at the first visible window of the process; any other window
// lets the walk go on.
BOOL CALLBACK NoteVisibleWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  search->found = true;
  return FALSE;
}

bool HasVisibleWindow(DWORD processId) {
  WindowSearch search{processId, false};
  EnumWindows(NoteVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Counter ticks over ticks per second: with a frequency of 10,000,000 and a difference of
// 25,000,000 ticks the result is 2500 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Ends the process however its start went, so the next run starts alone.
class StartedProcess {
 public:
  explicit StartedProcess(const std::wstring& exePath) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The path is quoted so a folder with spaces stays one argument; CreateProcessW needs a
    // writable command-line buffer, hence data().
    std::wstring commandLine = L"\"" + exePath + L"\"";
    // The working folder is everything before the last backslash, the program's own folder.
    const std::wstring folder = exePath.substr(0, exePath.find_last_of(L'\\'));
    if (!CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &info_))
      throw std::runtime_error("cannot start " + Narrow(exePath));
  }
  ~StartedProcess() {
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, INFINITE);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;

  DWORD Id() const { return info_.dwProcessId; }
  // Once the process waits for input (its first paint done, or 5 s).
  double PeakMiBWhenIdle() const {
    // The wait's result is not checked, so memory is read after 5 s even if the process never
    // became idle; a failed read gives 0.
    WaitForInputIdle(info_.hProcess, 5000);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(info_.hProcess, &counters, sizeof counters)) return 0;
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
  }
  // True when the process ended within the wait.
  bool Ended(DWORD waitMs) const { return WaitForSingleObject(info_.hProcess, waitMs) == WAIT_OBJECT_0; }

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace

TStartRun TimeToVisibleWindow(const std::wstring& exePath, unsigned timeoutMs) {
  LARGE_INTEGER start, now;
  // The clock starts before CreateProcessW, so process creation counts in the time.
  QueryPerformanceCounter(&start);
  StartedProcess process(exePath);
  for (;;) {
    const bool visible = HasVisibleWindow(process.Id());
    QueryPerformanceCounter(&now);
    // The peak is read inside the return expression, before the destructor of process terminates
    // it.
    if (visible) return {Milliseconds(start, now), process.PeakMiBWhenIdle()};
    if (Milliseconds(start, now) > timeoutMs)
      throw std::runtime_error(Narrow(exePath) + " showed no window in time");
    // The 1 ms wait also serves as the delay between window searches.
    if (process.Ended(1)) throw std::runtime_error(Narrow(exePath) + " ended without showing a window");
  }
}

}  // namespace startup_bench
