/*
 * Serves a skin's files by name from one of three places: a folder on disk, named entries held in
 * memory, or the image entries of an unpacked container. Read always copies the bytes out. View
 * lends them in place where they already lie in memory, and otherwise copies them into the
 * caller's holder. Open builds a stream over what View gives, except for container entries still
 * packed, which inflate from the container's source as they are read. The in-memory and container
 * kinds match names without regard to case.
 */
#include "skin/core/SkinFiles.h"

#include "classlib/core/ConvertText.h"
#include "classlib/core/FileUtilsIO.h"
#include "skin/core/PackedSkin.h"
#include "skin/core/ZDecompressionStream.h"

namespace skin {

std::wstring TsSkinFolderFiles::Resolve(const std::wstring& name) const {
  // A name such as "C:\skins\a.bmp" is used as it stands; "a.bmp" becomes skinPath_ followed by
  // "a.bmp".
  return name.find(L':') == std::wstring::npos ? skinPath_ + name : name;
}

bool TsSkinFolderFiles::Read(const std::wstring& name, std::string& bytes) const {
  // An empty name fails at once, without touching the disk.
  return !name.empty() && classlib::TryReadFileBytes(Resolve(name), bytes);
}

// The default View copies through Read into holder, so bytes stays valid only while holder lives
// and is unchanged.
bool TsSkinFiles::View(const std::wstring& name, std::string& holder, std::string_view& bytes) const {
  if (!Read(name, holder)) return false;
  bytes = holder;
  return true;
}

std::unique_ptr<classlib::TStream> TsSkinFiles::Open(const std::wstring& name, std::string& holder) const {
  std::string_view bytes;
  if (!View(name, holder, bytes)) return nullptr;
  // The memory stream reads the viewed bytes where they lie, in holder or in an entry, without
  // copying them.
  return std::make_unique<classlib::TReadOnlyMemoryStream>(bytes);
}

const std::string* TsSkinMemoryFiles::Find(const std::wstring& name) const {
  const std::wstring upperName = classlib::AnsiUpperCase(name);
  for (const auto& [entryName, entryBytes] : entries_)
    if (classlib::AnsiUpperCase(entryName) == upperName) return &entryBytes;
  return nullptr;
}

bool TsSkinMemoryFiles::Read(const std::wstring& name, std::string& bytes) const {
  const std::string* found = Find(name);
  if (found) bytes = *found;
  return found != nullptr;
}

// The holder goes unused here: the view points straight into the stored entry's bytes.
bool TsSkinMemoryFiles::View(const std::wstring& name, std::string&, std::string_view& bytes) const {
  const std::string* found = Find(name);
  if (found) bytes = *found;
  return found != nullptr;
}

namespace {

// The image entry named `name`, or null.
const TacImageItem* FindPacked(const TacSkinConvertor& convertor, const std::wstring& name) {
  const std::wstring upperName = classlib::AnsiUpperCase(name);
  for (const TacImageItem& item : convertor.Images)
    if ((item.Data || item.PackedAt >= 0) && classlib::AnsiUpperCase(item.Name) == upperName) return &item;
  return nullptr;
}

// An entry left packed, inflating from the container's source. ReadPackedSkin
// has checked that it inflates to exactly its declared size, which is
// therefore its Size without inflating it all.
class TPackedEntryStream : public TZDecompressionStream {
 public:
  TPackedEntryStream(classlib::TStream& source, int64_t size) : TZDecompressionStream(source), size_(size) {}
  int64_t Size() override { return size_; }

 private:
  int64_t size_;
};

std::unique_ptr<classlib::TStream> OpenPacked(const TacSkinConvertor& convertor, const TacImageItem& item) {
  classlib::TStream& source = *convertor.Source();
  // The container's one source stream is moved to the entry's start before the decompression
  // stream is built over it.
  source.SetPosition(item.PackedAt);
  return std::make_unique<TPackedEntryStream>(source, item.UnpackedSize);
}

}  // namespace

bool TsSkinPackedFiles::Read(const std::wstring& name, std::string& bytes) const {
  const TacImageItem* found = FindPacked(convertor_, name);
  if (!found) return false;
  if (found->Data) {
    bytes.assign(found->Data->Bytes().begin(), found->Data->Bytes().end());
  } else {
    // Sized first to the declared unpacked size, then filled by inflating exactly that many bytes
    // from the entry.
    bytes.assign(static_cast<size_t>(found->UnpackedSize), '\0');
    OpenPacked(convertor_, *found)->ReadBuffer(bytes.data(), found->UnpackedSize);
  }
  return true;
}

// Unpacked entries stay with the convertor for the whole load: images decode
// straight from them.
bool TsSkinPackedFiles::View(const std::wstring& name, std::string& holder, std::string_view& bytes) const {
  const TacImageItem* found = FindPacked(convertor_, name);
  if (!found) return false;
  if (found->Data)
    bytes = std::string_view(reinterpret_cast<const char*>(found->Data->Memory()), found->Data->Bytes().size());
  else if (Read(name, holder))
    bytes = holder;
  return true;
}

std::unique_ptr<classlib::TStream> TsSkinPackedFiles::Open(const std::wstring& name, std::string& holder) const {
  const TacImageItem* found = FindPacked(convertor_, name);
  // Unpacked entries and unknown names go to the base Open, which views the data in memory or
  // returns null.
  if (found && !found->Data) return OpenPacked(convertor_, *found);
  return TsSkinFiles::Open(name, holder);
}

}  // namespace skin
