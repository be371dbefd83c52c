// Cold JPEG decoding: the 4000 x 3000 photo of JpegBenchPhoto.h decoded once
// per fresh process, round by round alternating our decoder (classlib's
// DecodeJpeg, into the buffer the JPEG image class takes its rows from)
// and libjpeg-turbo through its own API into a fresh whole-image buffer
// (malloc, BGR rows of the same stride, nothing cleared first). The program
// starts itself as a child per run; a child reports the decode's
// milliseconds (file already in memory), the parent reads its peak resident
// memory from the kernel. Medians and medians of the per-round ratios.
//
//   jpeg_cold_bench [rounds]     (default 15; pin it: taskset -c N)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/jpeg/JpegBenchPhoto.h"
#include "bench/jpeg/LibjpegHarness.h"
#include "bench/support/ColdRuns.h"
#include "classlib/graphics/JpegCodec.h"

namespace {

namespace fs = std::filesystem;

int MakeFile(const std::string& path) {
  const std::vector<std::uint8_t> jpeg = jpegbench::EncodePhoto();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  bench_support::ReportChildMilliseconds(0);
  return 0;
}

int DecodeOnce(const std::string& decoder, const std::string& path) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::uint8_t> file(fs::file_size(path));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(file.data()), std::streamsize(file.size()));
  const auto start = Clock::now();
  bool decoded = false;
  if (decoder == "ours") {
    const classlib::JpegImageData image = classlib::DecodeJpeg(file);
    decoded = !image.pixels.empty();
  } else {
    decoded = jpegbench::DecodeWithLibjpeg(file) != nullptr;
  }
  bench_support::ReportChildMilliseconds(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  return decoded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], bench_support::kColdChildFlag) == 0) {
    if (argc == 4 && std::strcmp(argv[2], "make") == 0) return MakeFile(argv[3]);
    if (argc == 5 && std::strcmp(argv[2], "decode") == 0) return DecodeOnce(argv[3], argv[4]);
    return 2;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::string path = (fs::temp_directory_path() / ("tessarilo-jpeg-cold-" + std::to_string(getpid()) + ".jpg")).string();
  bench_support::RunColdChild({"make", path});
  bench_support::TPairedRuns paired;
  for (int round = 0; round < rounds; ++round) {
    bench_support::TColdRun ours, peer;
    if (round % 2 == 0) {
      ours = bench_support::RunColdChild({"decode", "ours", path});
      peer = bench_support::RunColdChild({"decode", "libjpeg", path});
    } else {
      peer = bench_support::RunColdChild({"decode", "libjpeg", path});
      ours = bench_support::RunColdChild({"decode", "ours", path});
    }
    paired.Add(ours, peer);
  }
  std::printf("cold JPEG decode, %d rounds, one fresh process per decode\n", rounds);
  bench_support::PrintPairedHeader(stdout);
  bench_support::PrintPairedRow(stdout, "Photo_4000x3000", "libjpeg-turbo", paired);
  fs::remove(path);
  return 0;
}
