// Cold decoding: each measured decode runs in a fresh process, as a user
// meets it when one picture is opened. The program starts itself as a child
// per run: one child writes the six pictures of PngDecodePictures.h as
// files; then, round by round, one child per decoder (ours and each peer, in
// an order that rotates every round) reads a file into memory and decodes
// it once. A child reports the decode's milliseconds (file already in
// memory); the parent reads its peak resident memory from the kernel. The
// table gives medians and the medians of the per-round ratios ours / peer.
//
//   png_cold_bench [rounds]     (default 9; pin it: taskset -c N)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/png/PngDecodePictures.h"
#include "bench/support/ColdRuns.h"
#include "classlib/core/Stream.h"
#include "png/PngMemoryDecoder.h"

namespace {

namespace fs = std::filesystem;
using bench_support::TColdRun;

constexpr const char* kOurs = "ours";

// Reads the whole file into `into`, a vector or a memory stream's bytes.
void ReadFile(const std::string& path, uint8_t* into, size_t size) {
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(into), std::streamsize(size));
}

int MakeFiles(const std::string& folder) {
  for (const std::string& name : pngbench::DecodePictureNames()) {
    const std::vector<uint8_t> file = pngbench::EncodeDecodePicture(pngbench::MakeDecodePicture(name));
    std::ofstream(folder + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  }
  bench_support::ReportChildMilliseconds(0);
  return 0;
}

int DecodeOnce(const std::string& decoder, const std::string& path) {
  using Clock = std::chrono::steady_clock;
  const size_t size = fs::file_size(path);
  double ms = 0;
  if (decoder == kOurs) {
    classlib::TMemoryStream stream;
    stream.SetSize(static_cast<int64_t>(size));
    ReadFile(path, stream.Memory(), size);
    const auto start = Clock::now();
    const png::TPngMemoryImage image = png::DecodePng(stream);
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!image.Pixels) return 1;
  } else {
    std::vector<uint8_t> file(size);
    ReadFile(path, file.data(), size);
    for (pngbench::TPeer peer : pngbench::kPeers) {
      if (decoder != pngbench::PeerName(peer)) continue;
      const auto start = Clock::now();
      const pngbench::TPeerImage image = pngbench::DecodeWithPeer(peer, file.data(), file.size());
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (!image.Pixels) return 1;
    }
  }
  bench_support::ReportChildMilliseconds(ms);
  return 0;
}

int RunChild(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[2], "make") == 0) return MakeFiles(argv[3]);
  if (argc == 5 && std::strcmp(argv[2], "decode") == 0) return DecodeOnce(argv[3], argv[4]);
  std::fprintf(stderr, "unknown child run\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], bench_support::kColdChildFlag) == 0) return RunChild(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

  char folderTemplate[] = "/tmp/tessarilo-png-cold-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (!folder) return 2;
  bench_support::RunColdChild({"make", folder});

  std::vector<std::string> decoders = {kOurs};
  for (pngbench::TPeer peer : pngbench::kPeers) decoders.push_back(pngbench::PeerName(peer));
  std::printf("cold PNG decode, %d rounds, one fresh process per decode\n", rounds);
  bench_support::PrintPairedHeader(stdout);
  for (const std::string& name : pngbench::DecodePictureNames()) {
    const std::string path = std::string(folder) + "/" + name + ".png";
    std::vector<bench_support::TPairedRuns> paired(decoders.size() - 1);
    for (int round = 0; round < rounds; ++round) {
      std::vector<TColdRun> runs(decoders.size());
      for (size_t k = 0; k < decoders.size(); ++k) {
        const size_t d = (k + static_cast<size_t>(round)) % decoders.size();
        runs[d] = bench_support::RunColdChild({"decode", decoders[d], path});
      }
      for (size_t p = 1; p < decoders.size(); ++p) paired[p - 1].Add(runs[0], runs[p]);
    }
    for (size_t p = 1; p < decoders.size(); ++p)
      bench_support::PrintPairedRow(stdout, name, decoders[p], paired[p - 1]);
  }
  fs::remove_all(folder);
  return 0;
}
