/*
 * Queues replacements and removals, and Commit applies them in phases. It first refuses any
 * read-only target, then writes every new content to "<name>.~tmp", then keeps copies of the
 * originals that asked for it. Only then does it move each existing target to "<name>.~old" and
 * put its temporary file in its place. failedFile_ is set before each step, so a failure names the
 * file being worked on. On an EInOutError the steps are undone backwards, the temporary and kept
 * files are removed, and the error is rethrown with the queue kept. On success the ".~old" files
 * are deleted and the queue is cleared.
 */
#include "classlib/core/FileSetUpdate.h"

#include <filesystem>
#include <system_error>

#include "classlib/core/FileUtilsIO.h"
#include "classlib/core/FileUtilsPath.h"

namespace fs = std::filesystem;

namespace classlib {
namespace {

bool Exists(const std::wstring& name) {
  std::error_code error;
  return fs::exists(ToFsPath(name), error);
}

// The read-only attribute on Windows, the write permission elsewhere.
bool IsReadOnly(const std::wstring& name) {
  std::error_code error;
  const fs::file_status status = fs::status(ToFsPath(name), error);
  return !error && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void Rename(const std::wstring& from, const std::wstring& to, const std::wstring& failing) {
  std::error_code error;
  fs::rename(ToFsPath(from), ToFsPath(to), error);
  if (error) throw EInOutError(L"Cannot write file \"" + failing + L"\"");
}

void RemoveQuietly(const std::wstring& name) {
  std::error_code ignored;
  fs::remove(ToFsPath(name), ignored);
}

}  // namespace

void TFileSetUpdate::Replace(const std::wstring& name, std::string bytes, bool keepOriginal) {
  changes_.push_back({name, std::move(bytes), keepOriginal});
}

void TFileSetUpdate::Remove(const std::wstring& name) { changes_.push_back({name, std::nullopt, false}); }

std::vector<std::wstring> TFileSetUpdate::Commit() {
  failedFile_.clear();
  // This check runs before any file is written, so a refusal here leaves nothing to undo.
  for (const Change& change : changes_)
    if (Exists(change.name) && IsReadOnly(change.name)) {
      failedFile_ = change.name;
      throw EInOutError(L"Cannot write file \"" + change.name + L"\"");
    }

  std::vector<std::wstring> temporaries, kept;
  // Steps done so far, undone backwards on a failure.
  struct Placed {
    const Change* change;
    bool movedAside = false, placed = false;
  };
  // An entry is recorded before its renames. If the first rename throws, both flags stay false and
  // the undo skips that entry.
  std::vector<Placed> done;
  try {
    for (const Change& change : changes_) {
      failedFile_ = change.name;
      // A removal has no temporary file; its target is only moved aside below.
      if (!change.bytes) continue;
      temporaries.push_back(change.name + L".~tmp");
      WriteFileFlushed(temporaries.back(), *change.bytes);
    }
    for (const Change& change : changes_) {
      failedFile_ = change.name;
      // Copies are taken while every original still stands at its own name.
      if (change.keepOriginal && Exists(change.name)) kept.push_back(KeepCopyBeside(change.name));
    }
    for (const Change& change : changes_) {
      failedFile_ = change.name;
      done.push_back({&change});
      // For a removal, the file moved to ".~old" here is deleted after the loop, and that deletion
      // is what removes it.
      if (Exists(change.name)) {
        Rename(change.name, change.name + L".~old", change.name);
        done.back().movedAside = true;
      }
      if (change.bytes) {
        Rename(change.name + L".~tmp", change.name, change.name);
        done.back().placed = true;
      }
    }
  } catch (const EInOutError&) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      std::error_code ignored;
      // The placed file goes back to ".~tmp" so that ".~old" can take its name again; the
      // temporaries loop then deletes it.
      if (it->placed) fs::rename(ToFsPath(it->change->name), ToFsPath(it->change->name + L".~tmp"), ignored);
      if (it->movedAside) fs::rename(ToFsPath(it->change->name + L".~old"), ToFsPath(it->change->name), ignored);
    }
    for (const std::wstring& name : temporaries) RemoveQuietly(name);
    for (const std::wstring& name : kept) RemoveQuietly(name);
    throw;
  }
  // ".~old" files are deleted only once every change is in place.
  for (const Placed& step : done)
    if (step.movedAside) RemoveQuietly(step.change->name + L".~old");
  failedFile_.clear();
  changes_.clear();
  return kept;
}

}  // namespace classlib
