// Under Wine: a photo chosen for the card, the whole road from the file to
// the fitted picture painted in the picture box (ShowNewPicture, as the open
// dialog's OK and a drop call it, then the window's painting), for photos of
// 12, 24 and 48 megapixels saved as JPEG (quality 90), PNG (our writer's
// defaults) and BMP (24 bits), made here from the JPEG benchmarks' photo.
// Each run is a fresh process holding the main window with a card picked and
// a small picture of the same kind already shown once; it times the road and
// takes the peak working set it adds over the working set before it. For
// each JPEG, libjpeg-turbo's own decode of the same file (read, then decoded
// whole to 24-bit rows through its plain API) runs alternately with ours,
// round by round, in processes of its own. Goals: the JPEG road at most 1.3
// times the reference's time, and for every kind at most one 32-bit copy of
// the whole picture added. Printed, not asserted.
//   cmake --build --preset windows --target run_picture_road_wine_bench
//   (rounds: TESSARILO_BENCH_ROUNDS, 5 by default)
#include <gtest/gtest.h>
#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "app/picture/CardPictureFit.h"
#include "bench/jpeg/JpegBenchPhoto.h"
#include "bench/jpeg/LibjpegHarness.h"
#include "bench/support/PairedRuns.h"
#include "classlib/graphics/Bitmap.h"
#include "png/PngObject.h"

namespace app_test {

namespace {

using Clock = std::chrono::steady_clock;

// The child's task: "road" or "libjpeg", the picture, the warm-up picture
// and the result file, separated by '|'.
constexpr wchar_t kChildTask[] = L"TESSARILO_PICTURE_ROAD_TASK";

struct TSize {
  int Width, Height;
  const char* Name;
};
constexpr TSize kSizes[] = {{4000, 3000, "12 MP"}, {6000, 4000, "24 MP"}, {8000, 6000, "48 MP"}};
constexpr const wchar_t* kKinds[] = {L"jpg", L"png", L"bmp"};

struct TMemory {
  double WorkingMiB = 0, PeakMiB = 0;
};
TMemory Memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  constexpr double kMiB = 1024.0 * 1024.0;
  return {static_cast<double>(counters.WorkingSetSize) / kMiB, static_cast<double>(counters.PeakWorkingSetSize) / kMiB};
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The photo in each kind, as files named <stem>.jpg, .png and .bmp.
void WritePhoto(const fs::path& folder, const std::wstring& stem, int width, int height) {
  const classlib::JpegImageData photo = jpegbench::MakePhoto(width, height);
  WriteFile(folder / (stem + L".jpg"), classlib::EncodeJpeg(photo.View(), 90));
  classlib::TBitmap bitmap;
  bitmap.SetPixelFormat(classlib::pf24bit);
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    std::memcpy(bitmap.ScanLine(y), photo.pixels.data() + photo.stride * static_cast<std::size_t>(y), photo.stride);
  bitmap.SaveToFile((folder / (stem + L".bmp")).wstring());
  png::TPNGObject png;
  png.AssignHandle(bitmap.Handle(), false, 0);
  png.SaveToFile((folder / (stem + L".png")).wstring());
}

// What a page of memory touched for the first time costs now: the decodes'
// whole buffers pay it for every page, so it says how busy the machine is.
double FirstTouchMicroseconds() {
  constexpr std::size_t kBytes = std::size_t{64} << 20, kPage = 4096;
  auto* block = static_cast<volatile char*>(VirtualAlloc(nullptr, kBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  const auto start = Clock::now();
  for (std::size_t at = 0; at < kBytes; at += kPage) block[at] = 1;
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  VirtualFree(const_cast<char*>(block), 0, MEM_RELEASE);
  return us / (kBytes / kPage);
}

std::vector<std::wstring> Split(const std::wstring& text) {
  std::vector<std::wstring> parts(1);
  for (wchar_t c : text) {
    if (c == L'|') parts.emplace_back();
    else parts.back().push_back(c);
  }
  return parts;
}

// Runs this program's child case with `task`; its output goes nowhere.
bench_support::TColdRun RunChild(const std::wstring& task, const fs::path& result) {
  std::error_code ignored;
  fs::remove(result, ignored);
  SetEnvironmentVariableW(kChildTask, task.c_str());
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(self) +
                             L"\" --gtest_also_run_disabled_tests --gtest_filter=PictureRoadChild.DISABLED_Run";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = nowhere;
  PROCESS_INFORMATION info{};
  // A machine busy with other builds now and then refuses a new process.
  BOOL started = FALSE;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) Sleep(1000);
    started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
  }
  SetEnvironmentVariableW(kChildTask, nullptr);
  CloseHandle(nowhere);
  if (!started) {
    ADD_FAILURE() << "cannot start a child: error " << GetLastError();
    return {};
  }
  WaitForSingleObject(info.hProcess, INFINITE);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  bench_support::TColdRun run;
  std::ifstream(result) >> run.Milliseconds >> run.PeakMiB;
  if (run.Milliseconds <= 0) ADD_FAILURE() << "a child failed: " << fs::path(task).string();
  return run;
}

void PrintRow(const std::string& picture, double fileMiB, const bench_support::TPairedRuns& runs, bool withPeer,
              double copyMiB) {
  using bench_support::Median;
  if (withPeer)
    std::printf("%-14s %8.1f %9.1f %9.1f %6.2f %9.1f %9.1f %9.1f\n", picture.c_str(), fileMiB, Median(runs.OursMs),
                Median(runs.PeerMs), runs.TimeRatio(), Median(runs.OursMiB), Median(runs.PeerMiB), copyMiB);
  else
    std::printf("%-14s %8.1f %9.1f %9s %6s %9.1f %9s %9.1f\n", picture.c_str(), fileMiB, Median(runs.OursMs), "-",
                "-", Median(runs.OursMiB), "-", copyMiB);
  std::fflush(stdout);
}

}  // namespace

TEST(PictureRoadWineBench, PhotosOfEveryKindAgainstLibjpeg) {
  const char* roundsText = std::getenv("TESSARILO_BENCH_ROUNDS");
  const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 5;
  const fs::path folder =
      fs::temp_directory_path() / (L"tessarilo-picture-road-" + std::to_wstring(GetCurrentProcessId()));
  fs::create_directories(folder);
  const fs::path result = folder / L"result.txt";
  WritePhoto(folder, L"warm", 64, 48);

  std::printf("the road from a chosen photo to the fitted picture painted, %d rounds, one fresh process a run;\n"
              "ms: medians; time: median of the rounds' ratios; MiB: peak working set added (median);\n"
              "goals: JPEG time at most 1.3, added at most the 32-bit copy\n",
              rounds);
  std::printf("a page touched for the first time: %.1f us\n", FirstTouchMicroseconds());
  std::printf("%-14s %8s %9s %9s %6s %9s %9s %9s\n", "picture", "file MiB", "road ms", "libjpeg", "time",
              "road MiB", "libj MiB", "32-bit");
  for (const TSize& size : kSizes) {
    const std::wstring stem = std::to_wstring(size.Width) + L"x" + std::to_wstring(size.Height);
    WritePhoto(folder, stem, size.Width, size.Height);
    const double copyMiB = 4.0 * size.Width * size.Height / (1024.0 * 1024.0);
    for (const wchar_t* kind : kKinds) {
      const fs::path picture = folder / (stem + L"." + kind);
      const std::wstring tail =
          L"|" + picture.wstring() + L"|" + (folder / (std::wstring(L"warm.") + kind)).wstring() + L"|" + result.wstring();
      const bool jpeg = std::wstring(kind) == L"jpg";
      bench_support::TPairedRuns runs;
      for (int round = 0; round < rounds; ++round) {
        bench_support::TColdRun ours, peer;
        if (jpeg && round % 2 == 1) peer = RunChild(L"libjpeg" + tail, result);
        ours = RunChild(L"road" + tail, result);
        if (jpeg && round % 2 == 0) peer = RunChild(L"libjpeg" + tail, result);
        if (!jpeg) peer = ours;
        if (ours.Milliseconds > 0 && peer.Milliseconds > 0) runs.Add(ours, peer);  // a failed run is told above
      }
      const std::string name = std::string(size.Name) + " " + fs::path(kind).string();
      PrintRow(name, static_cast<double>(fs::file_size(picture)) / (1024.0 * 1024.0), runs, jpeg, copyMiB);
    }
    for (const wchar_t* kind : kKinds) fs::remove(folder / (stem + L"." + kind));
  }
  std::printf("a page touched for the first time: %.1f us\n", FirstTouchMicroseconds());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// One run, started by the case above.
using PictureRoadChild = AppTestFolder;

TEST_F(PictureRoadChild, DISABLED_Run) {
  const DWORD length = GetEnvironmentVariableW(kChildTask, nullptr, 0);
  ASSERT_GT(length, 0u);
  std::wstring task(length, L'\0');
  task.resize(GetEnvironmentVariableW(kChildTask, task.data(), length));
  const std::vector<std::wstring> parts = Split(task);
  ASSERT_EQ(parts.size(), 4u);
  const std::wstring &kind = parts[0], &picture = parts[1], &warmUp = parts[2];
  double ms = 0;
  TMemory before, after;
  if (kind == L"libjpeg") {
    ASSERT_NE(jpegbench::DecodeWithLibjpeg(ReadFile(warmUp)), nullptr);
    before = Memory();
    const auto start = Clock::now();
    const auto pixels = jpegbench::DecodeWithLibjpeg(ReadFile(picture));
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    after = Memory();
    ASSERT_NE(pixels, nullptr);
  } else {
    MakeCard(L"Karta");
    app::TForm1& form = Form();
    form.Show();
    Pick(L"Karta");
    const auto paint = [&] { RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };
    form.ShowNewPicture(warmUp);
    form.sBitBtn12->Click();
    paint();
    before = Memory();
    const auto start = Clock::now();
    form.ShowNewPicture(picture);
    paint();
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    after = Memory();
    ASSERT_TRUE(boxes_.empty());
    ASSERT_EQ(form.Image1->Height(), app::kPictureBoxSize);
  }
  // A peak below the one before the road would tell nothing: say so.
  const double added = after.PeakMiB > before.PeakMiB ? after.PeakMiB - before.WorkingMiB : -1;
  std::ofstream(fs::path(parts[3])) << ms << ' ' << added << '\n';
}

}  // namespace app_test
