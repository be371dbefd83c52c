// The JPEG image class cold under Wine: the 4000 x 3000 photo of
// JpegBenchPhoto.h loaded once per fresh process by TJPEGImage (a file in a
// memory stream, decoded into the image's bitmap), alternating round by
// round with libjpeg-turbo through its own API into a fresh buffer. The
// program starts itself as a child per run; the child writes the decode's
// milliseconds and its peak working set into a result file.
//   cmake --build --preset windows --target run_jpeg_image_cold_wine_bench
#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/jpeg/JpegBenchPhoto.h"
#include "bench/jpeg/LibjpegHarness.h"
#include "bench/support/PairedRuns.h"
#include "classlib/core/Stream.h"
#include "classlib/graphics/JpegImage.h"

namespace {

namespace fs = std::filesystem;

// The vector is sized from the file's size and filled in one read.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

double PeakMiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  // The peak working set covers this process from its start, so in a child it counts only that
  // child's reading and decoding.
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Runs in the child. It reads the JPEG, decodes it once with the named decoder and times only the
// decode. It writes "milliseconds peak-MiB" to the result file and returns 0 only when the decode
// succeeded.
int DecodeOnce(const std::wstring& decoder, const fs::path& jpeg, const fs::path& result) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::uint8_t> file = ReadFile(jpeg);
  double ms = 0;
  bool decoded = false;
  if (decoder == L"ours") {
    classlib::TMemoryStream stream;
    stream.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    stream.SetPosition(0);
    // Swapping with an empty vector frees the vector's copy of the file, so our peak working set
    // does not count the file twice (vector and stream).
    std::vector<std::uint8_t>().swap(file);  // the stream holds the file now
    classlib::TJPEGImage image;
    const auto start = Clock::now();
    image.LoadFromStream(stream);
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Success is judged by the decoded width matching the photo's width.
    decoded = image.Width() == jpegbench::kWidth;
  } else {
    const auto start = Clock::now();
    // Any decoder name other than "ours" takes the libjpeg path, timed from the same in-memory
    // file.
    decoded = jpegbench::DecodeWithLibjpeg(file) != nullptr;
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  // The result is written even after a failed decode; the parent rejects such a run by its exit
  // code.
  std::ofstream(result) << ms << ' ' << PeakMiB() << '\n';
  return decoded ? 0 : 1;
}

// Starts this same program with --cold-child, the decoder name and both paths, each path quoted so
// spaces survive. It waits for the child to exit and reads back the two numbers the child wrote.
bench_support::TColdRun RunChild(const std::wstring& decoder, const fs::path& jpeg, const fs::path& result) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --cold-child " + decoder + L" \"" + jpeg.wstring() +
                             L"\" \"" + result.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    std::fprintf(stderr, "cannot start a child\n");
    std::exit(2);
  }
  WaitForSingleObject(info.hProcess, INFINITE);
  // Starting at 1 means a failed GetExitCodeProcess still counts as a failed child.
  DWORD code = 1;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  bench_support::TColdRun run;
  std::ifstream(result) >> run.Milliseconds >> run.PeakMiB;
  // A non-zero exit or a time that is not positive ends the whole benchmark rather than skewing
  // the medians.
  if (code != 0 || run.Milliseconds <= 0) {
    std::fprintf(stderr, "a child failed\n");
    std::exit(2);
  }
  return run;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Child mode needs exactly the flag, the decoder, the JPEG path and the result path.
  if (argc == 5 && std::wcscmp(argv[1], L"--cold-child") == 0) return DecodeOnce(argv[2], argv[3], argv[4]);
  // The first argument sets the rounds, at least 1 (a non-number reads as 0 and becomes 1);
  // without it, 11 rounds run.
  const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 11;
  // The folder name carries the process id, so two benchmarks running at once do not share files.
  const fs::path folder = fs::temp_directory_path() / (L"tessarilo-jpeg-cold-" + std::to_wstring(GetCurrentProcessId()));
  fs::create_directories(folder);
  const fs::path jpeg = folder / L"photo.jpg";
  const fs::path result = folder / L"result.txt";
  {
    const std::vector<std::uint8_t> bytes = jpegbench::EncodePhoto();
    std::ofstream(jpeg, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  bench_support::TPairedRuns paired;
  for (int round = 0; round < rounds; ++round) {
    bench_support::TColdRun ours, peer;
    // Even rounds run ours first and odd rounds the peer first, so neither decoder always starts
    // second on a warmer system.
    if (round % 2 == 0) {
      ours = RunChild(L"ours", jpeg, result);
      peer = RunChild(L"libjpeg", jpeg, result);
    } else {
      peer = RunChild(L"libjpeg", jpeg, result);
      ours = RunChild(L"ours", jpeg, result);
    }
    paired.Add(ours, peer);
  }
  std::printf("cold JPEG load into the image class under Wine, %d rounds, one fresh process per decode\n", rounds);
  bench_support::PrintPairedHeader(stdout);
  bench_support::PrintPairedRow(stdout, "Photo_4000x3000", "libjpeg-turbo", paired);
  // The error_code form keeps a failed cleanup from throwing after the table has been printed.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
