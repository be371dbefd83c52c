#pragma once
// Cases that read what the screen shows, which only a real X display has
// (the suite's Wine runs headless): registered only when the run has one
// (TESSARILO_WINE_DISPLAY=1, as scripts/xvfb.sh sets), so a headless run
// neither runs nor skips them. CTest's "<program>.screen" runs them on a
// private Xvfb screen with no window manager (scripts/screen-tests.sh).
#ifdef _WIN32
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/skin/paint/DcPixels.h"
#include "tests/support/MemoryDC.h"
#include "tests/support/Pictures.h"

namespace test_support {

inline bool OnXDisplay() {
  const char* display = std::getenv("TESSARILO_WINE_DISPLAY");
  return display && std::strcmp(display, "1") == 0;
}

// The screen's pixels in R (0x00RRGGBB, rows top down), as the X server holds them.
inline std::vector<std::uint32_t> ScreenPixels(const RECT& r) {
  const SIZE size{r.right - r.left, r.bottom - r.top};
  MemoryDC copy(size.cx, size.cy);
  HDC screen = GetDC(nullptr);
  BitBlt(copy.Handle(), 0, 0, size.cx, size.cy, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  std::vector<std::uint32_t> pixels = skin::paint::testing::PixelsOf(copy.Handle(), POINT{0, 0}, size);
  for (std::uint32_t& p : pixels) p &= 0xFFFFFFu;
  return pixels;
}

// Set in a copy of the program that runs in a virtual desktop of its own.
inline bool InVirtualDesktop() {
  const char* inside = std::getenv("TESSARILO_IN_VIRTUAL_DESKTOP");
  return inside && std::strcmp(inside, "1") == 0;
}

// Runs the case TEST ("Suite.Name") in a copy of the program started in a
// virtual desktop of its own (Wine's explorer makes it a window on the X
// display), and reports the copy's failures as the case's.
inline void RunInVirtualDesktop(const std::string& test) {
  wchar_t exe[MAX_PATH]{}, temp[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  GetTempPathW(MAX_PATH, temp);
  const std::wstring id = std::to_wstring(GetCurrentProcessId());
  const std::wstring report = std::wstring(temp) + L"tessarilo-desktop-" + id + L".xml";
  DeleteFileW(report.c_str());
  std::wstring command = L"explorer.exe /desktop=Tessarilo" + id + L",1000x700 \"" + exe + L"\" --gtest_filter=" +
                         std::wstring(test.begin(), test.end()) + L" --gtest_output=xml:" + report;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  SetEnvironmentVariableW(L"TESSARILO_IN_VIRTUAL_DESKTOP", L"1");
  const BOOL started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableW(L"TESSARILO_IN_VIRTUAL_DESKTOP", nullptr);
  ASSERT_TRUE(started) << GetLastError();
  const DWORD waited = WaitForSingleObject(process.hProcess, 180000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_EQ(waited, WAIT_OBJECT_0) << "the virtual desktop did not end";
  std::ifstream in(std::filesystem::path(report), std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(in)), {});
  in.close();
  DeleteFileW(report.c_str());
  ASSERT_NE(xml.find("<testcase"), std::string::npos) << "the copy in the virtual desktop ran no case";
  EXPECT_EQ(xml.find("<failure"), std::string::npos) << xml;
}

}  // namespace test_support

// A case that reads the screen: TESSARILO_SCREEN_F(Fixture, Name) { body },
// registered as "OnScreenFixture.Name" when the run has an X display.
#define TESSARILO_SCREEN_F(fixture, name) TESSARILO_CASE_F_WHEN(::test_support::OnXDisplay(), OnScreen, fixture, name)

// A case that reads what a desktop shows that keeps minimized windows on
// the screen as their titles (as Windows shows a minimized window without a
// taskbar button): TESSARILO_DESKTOP_SCREEN_F(Fixture, Name) { body },
// registered as "OnDesktopFixture.Name" when the run has an X display. The
// body runs in a copy of the program in a Wine virtual desktop.
#define TESSARILO_DESKTOP_SCREEN_F(fixture, name)                                                          \
  class fixture##_##name##_OnDesktop : public fixture {                                                     \
    void TestBody() override {                                                                              \
      if (::test_support::InVirtualDesktop()) InDesktop();                                                  \
      else ::test_support::RunInVirtualDesktop("OnDesktop" #fixture "." #name);                           \
    }                                                                                                       \
    void InDesktop();                                                                                       \
  };                                                                                                        \
  [[maybe_unused]] static const bool fixture##_##name##_OnDesktop_registered =                              \
      ::test_support::RegisterCaseWhen<fixture, fixture##_##name##_OnDesktop>(                              \
          ::test_support::OnXDisplay(), "OnDesktop" #fixture, #name, __FILE__, __LINE__);                   \
  void fixture##_##name##_OnDesktop::InDesktop()

#endif
