/*
 * Compares two paths by the file they reach; a missing file or any filesystem error counts as not
 * the same.
 */
#include "app/fillin/DocumentFile.h"

#include <filesystem>
#include <system_error>

#include "classlib/core/FileUtilsPath.h"

namespace fs = std::filesystem;

namespace app {

bool IsSameFile(const std::wstring& a, const std::wstring& b) {
  std::error_code error;
  return fs::equivalent(classlib::ToFsPath(a), classlib::ToFsPath(b), error) && !error;
}

}  // namespace app
