/*
 * Reads and writes whole files through plain stdio. WriteFileFlushed writes through a
 * TemporaryFile guard, which deletes the file unless the write, flush and close all succeed.
 * WriteFileAtomic builds on it with a rename over the target, and KeepCopyBeside builds on
 * WriteNewFile's exclusive creation. A single hook shared by the whole process reports write
 * progress for tests.
 */
#include "classlib/core/FileUtilsIO.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "classlib/core/FileUtilsPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace classlib {
namespace {

constexpr std::size_t kBlockSize = 4096;

// A function-local static created on first use. Every WriteFileFlushed call sees the hook that
// SetWriteProgressHook last stored.
WriteProgressHook& CurrentWriteProgressHook() {
  static WriteProgressHook hook;
  return hook;
}

// Plain stdio rather than a file stream: a stream would, on first use,
// initialise the runtime's whole locale machinery for one byte copy.
// `mode` is "rb" or "wb".
std::FILE* OpenBinary(const fs::path& path, const char (&mode)[3]) {
#ifdef _WIN32
  // _wfopen takes the mode as wide text, so the two ASCII mode characters are widened.
  const wchar_t wide[3] = {static_cast<wchar_t>(mode[0]), static_cast<wchar_t>(mode[1]), 0};
  return _wfopen(path.c_str(), wide);
#else
  return std::fopen(path.c_str(), mode);
#endif
}

// Flushes the runtime's buffer and the system's cache of the file to the
// disk, so the rename never publishes a file whose bytes are not stored.
bool FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Removes the temporary file unless the write got through.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
  // If an exception leaves WriteFileFlushed before Commit, whether from a failed write or from the
  // hook, the file is closed and deleted here.
  ~TemporaryFile() {
    if (file_) std::fclose(file_);
    if (!committed_) {
      std::error_code ignored;
      fs::remove(path_, ignored);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool Open() { return (file_ = OpenBinary(path_, "wb")) != nullptr; }
  std::FILE* File() const { return file_; }
  bool Close() {
    const bool closed = std::fclose(file_) == 0;
    // Clearing the pointer keeps the destructor from closing the file a second time.
    file_ = nullptr;
    return closed;
  }
  void Commit() { committed_ = true; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

[[noreturn]] void RaiseWriteError(const std::wstring& name) {
  throw EInOutError(L"Cannot write file \"" + name + L"\"");
}

}  // namespace

bool TryReadFileBytes(const std::wstring& name, std::string& bytes) {
  const fs::path path = ToFsPath(name);
  std::error_code error;
  // A folder or a missing name fails here, before anything is opened.
  if (!fs::is_regular_file(path, error)) return false;
  std::FILE* file = OpenBinary(path, "rb");
  if (!file) return false;
  std::string content;
  const auto size = fs::file_size(path, error);
  // The size only reserves space. Reading goes on until fread returns 0, so a file that grows
  // meanwhile is still read whole.
  if (!error) content.reserve(static_cast<std::size_t>(size));
  char block[kBlockSize];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, got);
  // fread returns 0 at both the end and on an error, so ferror tells the two apart.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  // On failure `bytes` keeps its previous content.
  bytes = std::move(content);
  return true;
}

std::string ReadFileBytes(const std::wstring& name) {
  std::string bytes;
  if (!TryReadFileBytes(name, bytes)) throw EInOutError(L"Cannot open file \"" + name + L"\"");
  return bytes;
}

void WriteFileFlushed(const std::wstring& name, std::string_view bytes) {
  TemporaryFile file(ToFsPath(name));
  if (!file.Open()) RaiseWriteError(name);
  std::size_t written = 0;
  // 10000 bytes are written as blocks of 4096, 4096 and 1808, and the hook sees 4096, 8192 and
  // 10000. Empty bytes still create an empty, flushed file without calling the hook.
  while (written < bytes.size()) {
    const std::size_t block = std::min(kBlockSize, bytes.size() - written);
    if (std::fwrite(bytes.data() + written, 1, block, file.File()) != block) RaiseWriteError(name);
    written += block;
    if (CurrentWriteProgressHook()) CurrentWriteProgressHook()(written);
  }
  // The flush must come before the close, because the descriptor is gone afterwards.
  if (!FlushToDisk(file.File()) || !file.Close()) RaiseWriteError(name);
  // The file is marked committed only after a successful close, so the guard keeps it.
  file.Commit();
}

void WriteFileAtomic(const std::wstring& name, std::string_view bytes) {
  const std::wstring temporary = name + L".~tmp";
  try {
    WriteFileFlushed(temporary, bytes);
  } catch (const EInOutError&) {
    // The error names the target rather than the temporary file, which the guard has already
    // deleted.
    RaiseWriteError(name);
  }
  std::error_code error;
  fs::rename(ToFsPath(temporary), ToFsPath(name), error);
  if (error) {
    // A failed rename leaves the target's old content untouched.
    fs::remove(ToFsPath(temporary), error);
    RaiseWriteError(name);
  }
}

bool WriteNewFile(const std::wstring& name, std::string_view bytes) {
  const fs::path path = ToFsPath(name);
#ifdef _WIN32
  // O_EXCL makes the existence test and the creation one step, so a file that appeared meanwhile
  // makes this fail.
  const int descriptor = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
  const int descriptor = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
#endif
  if (descriptor < 0) return false;
  std::FILE* file =
#ifdef _WIN32
      _fdopen(descriptor, "wb");
#else
      fdopen(descriptor, "wb");
#endif
  // If fdopen fails, the stream never owned the descriptor, so it is closed here and the new empty
  // file is deleted.
  if (!file) {
#ifdef _WIN32
    _close(descriptor);
#else
    close(descriptor);
#endif
    std::error_code ignored;
    fs::remove(path, ignored);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose also closes the descriptor the stream took over.
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  std::error_code ignored;
  fs::remove(path, ignored);
  return false;
}

std::wstring KeepCopyBeside(const std::wstring& name) {
  const std::string bytes = ReadFileBytes(name);
  // Numbers 1 to 99 are tried: 1 adds no digit ("Dane.ini.oryginal"), then 2 gives
  // "Dane.ini.oryginal2", and so on.
  for (int number = 1; number < 100; ++number) {
    const std::wstring copy = name + kKeptCopySuffix + (number == 1 ? std::wstring() : std::to_wstring(number));
    if (WriteNewFile(copy, bytes)) return copy;
    std::error_code error;
    // If the write failed and the name is still free, the cause was not a name already taken, so
    // further numbers are not tried.
    if (!fs::exists(ToFsPath(copy), error)) break;
  }
  throw EInOutError(L"Cannot keep a copy of \"" + name + L"\"");
}

void SetWriteProgressHook(WriteProgressHook hook) { CurrentWriteProgressHook() = std::move(hook); }

}  // namespace classlib
