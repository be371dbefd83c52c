#pragma once
// Where a skin's images come from: the files of a skin folder, or the
// entries of a packed skin held in memory. The loader asks by the name the
// description writes.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/core/Stream.h"

namespace skin {

class TacSkinConvertor;

class TsSkinFiles {
 public:
  virtual ~TsSkinFiles() = default;
  // False when there is no such file or entry.
  virtual bool Read(const std::wstring& name, std::string& bytes) const = 0;
  // The bytes of `name` where they already lie in memory, else read into
  // `holder`, which keeps them while `bytes` is in use. False when there is
  // no such file or entry.
  virtual bool View(const std::wstring& name, std::string& holder, std::string_view& bytes) const;
  // A stream over the bytes of `name`, at its start, whose Size is cheap; null
  // when there is no such file or entry. It reads from `holder` when they had
  // to be read whole; `holder` must outlive it.
  virtual std::unique_ptr<classlib::TStream> Open(const std::wstring& name, std::string& holder) const;
};

// Files of a folder: a name without ":" is taken relative to `skinPath`
// (which ends with a path delimiter), one with ":" as it stands.
class TsSkinFolderFiles : public TsSkinFiles {
 public:
  explicit TsSkinFolderFiles(std::wstring skinPath) : skinPath_(std::move(skinPath)) {}
  bool Read(const std::wstring& name, std::string& bytes) const override;
  // The file name that `name` stands for.
  std::wstring Resolve(const std::wstring& name) const;

 private:
  std::wstring skinPath_;
};

// Named entries held in memory (a packed skin's images): names compare
// without regard to case, the first matching entry winning.
class TsSkinMemoryFiles : public TsSkinFiles {
 public:
  using Entry = std::pair<std::wstring, std::string>;
  TsSkinMemoryFiles() = default;
  explicit TsSkinMemoryFiles(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  void Add(std::wstring name, std::string bytes) { entries_.emplace_back(std::move(name), std::move(bytes)); }
  bool Read(const std::wstring& name, std::string& bytes) const override;
  bool View(const std::wstring& name, std::string& holder, std::string_view& bytes) const override;

 private:
  const std::string* Find(const std::wstring& name) const;

  std::vector<Entry> entries_;
};

// The image entries of an unpacked container, matched as TsSkinMemoryFiles
// matches; the convertor must outlive this object.
class TsSkinPackedFiles : public TsSkinFiles {
 public:
  explicit TsSkinPackedFiles(const TacSkinConvertor& convertor) : convertor_(convertor) {}
  bool Read(const std::wstring& name, std::string& bytes) const override;
  bool View(const std::wstring& name, std::string& holder, std::string_view& bytes) const override;
  // An entry kept packed inflates as it is read.
  std::unique_ptr<classlib::TStream> Open(const std::wstring& name, std::string& holder) const override;

 private:
  const TacSkinConvertor& convertor_;
};

}  // namespace skin
