#pragma once
// Replaces several files together, so that a whole (a card's files) is saved
// entirely or not at all. Every new content is first written to a temporary
// file beside its target; only when all are written are they put in place,
// each old file moved aside first, and a failure at any step puts every old
// file back. A target that exists but is read-only stops the update before
// anything changes.
#include <optional>
#include <string>
#include <vector>

namespace classlib {

class TFileSetUpdate {
 public:
  // `keepOriginal`: the file's present bytes are kept beside it first
  // (KeepCopyBeside), when it exists.
  void Replace(const std::wstring& name, std::string bytes, bool keepOriginal = false);
  // Removed with the others, when it exists.
  void Remove(const std::wstring& name);

  // Raises EInOutError naming the file that failed; every file is then as
  // it was and no temporary or kept file is left. Answers the copies kept.
  std::vector<std::wstring> Commit();
  // The file a failed Commit could not write or move.
  const std::wstring& FailedFile() const { return failedFile_; }

 private:
  struct Change {
    std::wstring name;
    std::optional<std::string> bytes;  // none: remove
    bool keepOriginal = false;
  };
  std::vector<Change> changes_;
  std::wstring failedFile_;
};

}  // namespace classlib
