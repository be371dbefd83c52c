// Decoding a 4000 x 3000 photo: our decoder (file read into memory, decoded
// into a fresh 36 MB buffer of BGR rows, as the JPEG image class loads a
// file) against the djpeg program of the same libjpeg-turbo, started per
// iteration, writing to /dev/null: once as PPM, which streams rows and never
// holds the image, and once as BMP, which holds the whole image as we do.
// All are timed by the wall clock; ours should be within 10 % of djpeg.
// Besides: a chosen picture's road (the file decoded row by row straight
// into the card picture's fit) against libjpeg-turbo decoding the same file
// through its own API into a buffer touched before, so that what a fresh
// buffer's pages cost (under Wine on a busy machine, most of a decode) is
// left out of both; the road's goal is 1.3 times libjpeg-turbo.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/picture/CardPictureFile.h"
#include "bench/jpeg/JpegBenchPhoto.h"
#include "bench/jpeg/LibjpegHarness.h"
#include "classlib/graphics/JpegCodec.h"

namespace {

// The photo, encoded at quality 90, in a temporary file for the process.
class PhotoFile {
 public:
  PhotoFile()
      : path_(std::filesystem::temp_directory_path() /
              ("tessarilo-jpeg-bench-" + std::to_string(getpid()) + ".jpg")) {
    const std::vector<std::uint8_t> jpeg = jpegbench::EncodePhoto();
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    size_ = jpeg.size();
  }
  ~PhotoFile() { std::filesystem::remove(path_); }

  const std::filesystem::path& Path() const { return path_; }
  std::size_t Size() const { return size_; }

 private:
  std::filesystem::path path_;
  std::size_t size_ = 0;
};

const PhotoFile& Photo() {
  static const PhotoFile photo;
  return photo;
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

void BM_DecodeJpegOurs(benchmark::State& state) {
  const PhotoFile& photo = Photo();
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(photo.Path());
    classlib::JpegImageData image = classlib::DecodeJpeg(bytes);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["file_bytes"] = double(photo.Size());
}

void BM_ChosenPictureRoad(benchmark::State& state) {
  const PhotoFile& photo = Photo();
  for (auto _ : state) {
    const app::TFittedPicture fitted = app::FitPictureJpeg(ReadWholeFile(photo.Path()));
    benchmark::DoNotOptimize(fitted.Bitmap->Bits());
  }
}

void BM_DecodeLibjpegIntoTouchedBuffer(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(std::size_t{jpegbench::kWidth} * 3 * jpegbench::kHeight, 1);
  for (auto _ : state) {
    jpegbench::DecodeWithLibjpegInto(ReadWholeFile(Photo().Path()), pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}

// What a fresh buffer of the decoded image's size costs by itself: the part
// of our time that djpeg's streamed output does not pay.
void BM_FreshOutputBuffer(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::uint8_t> pixels(std::size_t{jpegbench::kWidth} * 3 * jpegbench::kHeight);
    benchmark::DoNotOptimize(pixels.data());
  }
}

void BM_DecodeJpegDjpeg(benchmark::State& state, const char* outputFormat) {
  const PhotoFile& photo = Photo();
  const std::string path = photo.Path().string();
  std::vector<std::string> args = {"djpeg", outputFormat, "-outfile", "/dev/null", path};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawnp(&child, "djpeg", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("djpeg could not be started");
      break;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("djpeg failed");
      break;
    }
  }
}

BENCHMARK(BM_DecodeJpegOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreshOutputBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChosenPictureRoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeLibjpegIntoTouchedBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeJpegDjpeg, ppm_streamed, "-pnm")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeJpegDjpeg, bmp_whole_image, "-bmp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
