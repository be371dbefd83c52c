#include "skin/core/SkinFiles.h"

#include "classlib/core/ConvertText.h"
#include "classlib/core/FileUtilsIO.h"
#include "skin/core/PackedSkin.h"

namespace skin {

std::wstring TsSkinFolderFiles::Resolve(const std::wstring& name) const {
  return name.find(L':') == std::wstring::npos ? skinPath_ + name : name;
}

bool TsSkinFolderFiles::Read(const std::wstring& name, std::string& bytes) const {
  return !name.empty() && classlib::TryReadFileBytes(Resolve(name), bytes);
}

bool TsSkinFiles::View(const std::wstring& name, std::string& holder, std::string_view& bytes) const {
  if (!Read(name, holder)) return false;
  bytes = holder;
  return true;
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

bool TsSkinMemoryFiles::View(const std::wstring& name, std::string&, std::string_view& bytes) const {
  const std::string* found = Find(name);
  if (found) bytes = *found;
  return found != nullptr;
}

namespace {

// The bytes of the packed entry named `name`, or null.
const std::vector<std::uint8_t>* FindPacked(const TacSkinConvertor& convertor, const std::wstring& name) {
  const std::wstring upperName = classlib::AnsiUpperCase(name);
  for (const TacImageItem& item : convertor.Images)
    if (item.Data && classlib::AnsiUpperCase(item.Name) == upperName) return &item.Data->Bytes();
  return nullptr;
}

}  // namespace

bool TsSkinPackedFiles::Read(const std::wstring& name, std::string& bytes) const {
  const std::vector<std::uint8_t>* found = FindPacked(convertor_, name);
  if (found) bytes.assign(found->begin(), found->end());
  return found != nullptr;
}

// The unpacked entries stay with the convertor for the whole load: images
// decode straight from them.
bool TsSkinPackedFiles::View(const std::wstring& name, std::string&, std::string_view& bytes) const {
  const std::vector<std::uint8_t>* found = FindPacked(convertor_, name);
  if (found) bytes = std::string_view(reinterpret_cast<const char*>(found->data()), found->size());
  return found != nullptr;
}

}  // namespace skin
